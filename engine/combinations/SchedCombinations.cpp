// The combinations search: its start for each kind, the level loop on the worker, the steps of a
// chain, and Apply.

#include "engine/combinations/SchedCombinations.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "engine/AutoEngineView.h"
#include "engine/combinations/SchedCombinationsWindow.h"
#include "engine/combinations/SchedEnroll.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/mfc/values/String.h"
#include "platform/win/processes/Thread.h"
#include "schedule/SchedRelatedCells.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellLength.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"

#include <algorithm>
#include <utility>

namespace {

// The document's read lock for one piece of the worker's work: edits wait for it, and it is never
// held while the worker posts or goes down a level.
class CombinationsReading {
public:
    explicit CombinationsReading(CVantorDoc& document) : m_document(document) { m_document.ReadLock(); }
    ~CombinationsReading() { m_document.ReadUnlock(); }
    CombinationsReading(const CombinationsReading&) = delete;
    CombinationsReading& operator=(const CombinationsReading&) = delete;

private:
    CVantorDoc& m_document;
};

// What the piece returns, read under the document's read lock.
template <typename Piece>
auto ReadPiece(CVantorDoc& document, const Piece& piece)
{
    // The lock goes only after the return value has been built, and auto returns by value, so a
    // piece hands back a result of its own and not a reference into data that an edit may change.
    const CombinationsReading reading(document);
    return piece();
}

// Each cell of the chain alone, under a read lock of its own.
template <typename Visit>
void ReadCellByCell(CVantorDoc& document, const CSchedCellPtr& cells, const Visit& visit)
{
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        // The chain is walked and copied between two locks, so it must be one that belongs to the
        // search; an edit can run after each visit.
        const CSchedCell alone(*cell);
        ReadPiece(document, [&] { visit(alone); });
    }
}

// Chains built by the search keep sorting and merging off, so that cells stay separate and in the
// order they were added.
CSchedCellPtr UnsortedChain()
{
    CSchedCellPtr chain;
    chain.SetSorted(false);
    chain.SetMerging(false);
    return chain;
}

// Ranges are half open and days are compared by object pointer: 480 to 525 and 525 to 570 on one
// day do not overlap, 480 to 540 and 525 to 570 do.
bool Overlap(const CSchedTime& a, const CSchedTime& b)
{
    return a.m_obj.m_pObj == b.m_obj.m_pObj && a.m_start < b.m_end && b.m_start < a.m_end;
}

// Where a chain's lessons stand: the filed cells of each whole lesson, or, for a lesson that an earlier
// step lifted out, the place it was lifted from, which the cell still names.
CSchedCellPtr StoredCells(CSchedRelatedCells& related, const CSchedCellPtr& lessons, const CSchedBrowse& browse)
{
    const CSchedCellPtr expanded = related.ExpandCells(lessons.GetFirst(), &browse);
    CSchedCellPtr stored = UnsortedChain();
    for (const CSchedCell* cell = expanded.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CSchedCell alone(*cell);
        // The lookup runs over the schedules that related was built on. For a step these already
        // show the parent's changes, so a lesson lifted out earlier yields nothing here and its
        // own cell is kept instead.
        const CSchedCellPtr filed = related.ResolveCells(&alone, false);
        stored.AddCells(filed.IsEmpty() ? &alone : filed.GetFirst());
    }
    return stored;
}

// The whole lessons of the cells, one cell each.
CSchedCellPtr WholeLessons(CSchedRelatedCells& related, const CSchedCellPtr& cells, const CSchedBrowse& browse)
{
    CSchedCellPtr copy = UnsortedChain();
    copy.AddCells(cells.GetFirst());
    return related.CompactCells(copy.GetFirst(), &browse);
}

}  // namespace

// The enrolment bit is taken out of the kinds and kept in m_enrol, because the rest of the search
// compares m_kinds for equality with a single kind, which a leftover bit would defeat.
CSchedCombinations::CSchedCombinations(CAutoEngineView& view, int kinds, CSchedCombinationsWindow* window)
    : m_document(*view.GetDoc()), m_window(window), m_kinds(kinds & ~kEnrolment), m_enrol((kinds & kEnrolment) != 0),
      m_root(*this, nullptr)
{
}

CSchedCombinations::~CSchedCombinations()
{
    // The worker uses the root and adds to m_kept, so it must have ended before any of them is
    // released. The wait has no time limit; the worker leaves at its next look at the stop flag.
    StopThreads(kWaitInfinite);
    // A combination lies over the one before it in the list.
    for (auto& kept : m_kept)
        kept.reset();
    m_kept.clear();
    if (m_window != nullptr)
        m_window->DetachSearch(*this);
}

// Passed as a callback into the long conflict checks. The caller must hold the read lock and holds
// it again on return, but an edit may have run in between, so what was read before the call can be
// out of date after it.
void CSchedCombinations::LetEditsIn()
{
    // Taking the lock again costs more than most objects' checks: it is let go only for an edit.
    if (!m_document.IsWriterWaiting())
        return;
    m_document.ReadUnlock();
    m_document.ReadLock();
}

// Only raises the flag. The loops poll it, and the feasibility check and the enrolment job get its
// address, so the worker ends at the next look and not at once.
void CSchedCombinations::OnStopRequested()
{
    m_stop = true;
}

// Each start calls this first: the pending lessons are compacted with m_browse, and the days and
// the daily time window of the search come from m_filter.
void CSchedCombinations::Begin(const CSchedBrowse& browse)
{
    m_browse = browse;
    m_filter = m_browse.GetFilter();
}

void CSchedCombinations::StartForCells(const CSchedBrowse& browse, const CSchedCellPtr& cells)
{
    Begin(browse);
    CSchedRelatedCells related(m_document.GetSchedules(), m_document);
    CSchedCellPtr lessons = UnsortedChain();
    lessons.AddCells(cells.GetFirst());
    // The span cells of the given lessons are added before compacting, so that a lesson reaching
    // over more than the chosen cells is pending as a whole.
    lessons.AddCells(related.GetSpanCells(cells.GetFirst(), &m_browse, false).GetFirst());
    m_root.m_pending = WholeLessons(related, lessons, m_browse);
    Start();
}

// Makes one gap for each pair of time range and object: two ranges and three objects give six
// pending cells. A gap has no activity and names its object in m_blockedFor, which is how
// SearchFrom tells it from a lesson.
void CSchedCombinations::StartForEmptyCells(const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter)
{
    Begin(browse);
    m_root.m_pending = UnsortedChain();
    CSchedTimes times;
    filter.GetTimes(times, true);
    for (POSITION position = times.GetHeadPosition(); position != nullptr;) {
        const CSchedTime& range = times.GetNext(position);
        for (int i = 0; i < objects.GetCount(); ++i) {
            CSchedCell gap;
            gap.m_blockedFor = *objects.GetPtrAt(i);
            gap.m_time = range;
            m_root.m_pending.AddCell(gap);
        }
    }
    Start();
}

void CSchedCombinations::StartForActivity(const CSchedBrowse& browse, const CDataObj& activity)
{
    Begin(browse);
    CDataObj scheduled = activity;
    if (auto* own = dynamic_cast<CObjActivity*>(activity.m_pObj)) {
        // The members of a simultaneous set have to be placed together, so an activity of such a
        // set is replaced by the set, whose children then all become pending.
        if (CObjSet* set = own->GetEffectiveSet(); set != nullptr && set->m_setType == CObjSet::SET_SIMULTANEOUS)
            scheduled = set->m_selfRef;
    }
    CDataObjs activities(scheduled);
    if (scheduled.GetKind() == kKindSet)
        activities = *scheduled.m_pObj->GetChildren();
    m_root.m_pending = UnsortedChain();
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto* member = dynamic_cast<CObjActivity*>(activities.GetPtrAt(i)->m_pObj);
        if (member == nullptr)
            continue;
        CSchedCell cell(member->m_selfRef);
        // Only activities counted in periods get joined counters. The joined days count the days
        // after the first, so a span of 3 is stored as 2.
        if (!member->m_inMinutes) {
            if (member->m_length > 0)
                cell.SetJoinedPeriods(member->m_length);
            if (member->m_span > 1)
                cell.SetJoinedDays(member->m_span - 1);
        }
        m_root.m_pending.AddCell(cell);
    }
    Start();
}

// The cells are taken as they are, without compacting to whole lessons, since a room is chosen for
// the cell itself and its time stays.
void CSchedCombinations::StartForRooms(const CSchedBrowse& browse, const CSchedCellPtr& cells)
{
    Begin(browse);
    m_root.m_pending = UnsortedChain();
    m_root.m_pending.AddCells(cells.GetFirst());
    Start();
}

void CSchedCombinations::Start()
{
    // The id must be known before the worker starts, because each progress or result post carries
    // it.
    if (m_window != nullptr) {
        m_window->AttachSearch(*this);
        m_searchId = m_window->GetSearchId();
    }
    const DWORD worker = LaunchWorkerThread(StartThread2(nullptr, &FindCombinationsThread, GetCurrentVantorAppThread(),
                                                         this, &EndCombinationsThread));
    // A search that could not start has ended too.
    if (worker == 0)
        EndCombinationsThread(nullptr, this);
}

// Runs when the worker ends, or directly from Start when none could be launched. Level -1 tells
// the window that the search is over; Run itself posts levels from 0 up.
int CSchedCombinations::EndCombinationsThread(CVantorAppThread* /*thread*/, CSchedCombinations* search)
{
    if (search->m_window != nullptr)
        search->m_window->PostProgress(-1, search->m_searchId);
    return 0;
}

int CSchedCombinations::FindCombinationsThread(CVantorAppThread* thread, CSchedCombinations* search)
{
    const CVantorAppThreadAddRemoveToMap entry(thread);
    SetThreadName(GetCurrentThreadId(), "[Client] FindCombinationsThread");
    search->Run();
    return 0;
}

// Deepens level by level, each time from the root again, so that shorter chains are reported
// before longer ones. Level 0 looks for chains of one step; level 2 goes through depths 2, 1 and
// 0, which is three steps.
void CSchedCombinations::Run()
{
    if (m_enrol) {
        const CombinationsReading reading(m_document);
        // The met requests of the unchanged timetable are the base that Report subtracts each
        // chain's count from.
        m_root.m_enrolment = CSchedEnroll::CountMetRequests(m_document, m_students, GetEnrolmentObjects());
    }
    for (int level = 0; level < kLevels && !IsStopped(); ++level) {
        m_level = level;
        if (m_window != nullptr)
            m_window->PostProgress(level, m_searchId);
        SearchFrom(level, m_root);
    }
}

// Depth is the number of steps that may still follow the next one. With three pending groups at
// depth 1, only two steps are left, 3 - 1 is greater than 1, and the branch is dropped before any
// place is tried.
void CSchedCombinations::SearchFrom(int depth, CSchedCombination& combination)
{
    if (IsFull() || combination.m_pending.IsEmpty())
        return;
    CSchedCellPtr group;
    int groups = 0;
    {
        // The block ends the lock before the search goes on, since the methods below take read
        // locks of their own and recurse.
        const CombinationsReading reading(m_document);
        group = m_kinds == kRooms ? combination.GetRoomChoiceCells(groups)
                                  : combination.GetNextGroup(combination.m_pending, groups);
    }
    // Each step left places one group at most.
    if (group.IsEmpty() || groups - 1 > depth)
        return;
    // A first cell without an activity marks the group as a gap, which is filled with lessons; any
    // other group is itself moved or given another room.
    if (!group.GetFirst()->m_activity.IsSet())
        FillGroup(depth, combination, group);
    else if (m_kinds == kRooms)
        ChangeRooms(depth, combination, group);
    else
        MoveGroup(depth, combination, group, groups);
}

void CSchedCombinations::MoveGroup(int depth, CSchedCombination& combination, const CSchedCellPtr& group, int groups)
{
    if (combination.m_pending.IsEmpty())
        return;
    // Day by day, so that an edit waits for one day's reading at most.
    for (int d = 0; d < m_filter.m_days.GetCount() && !IsStopped(); ++d) {
        // The tries of a day are collected under one read lock and placed after it is released, so
        // each placement checks the conflicts again in PlaceStep instead of relying on the status
        // found here.
        const std::vector<CTry> tries = CollectMoves(depth, combination, group, groups, *m_filter.m_days.GetPtrAt(d));
        for (const CTry& placement : tries) {
            if (IsStopped())
                return;
            TryPlacement(depth, combination, placement, CSchedCellPtr());
        }
    }
}

// Fills one feasibility table for the whole group on this day and then reads the status of each
// possible start from it, which spares a conflict check per target.
std::vector<CSchedCombinations::CTry> CSchedCombinations::CollectMoves(int depth, CSchedCombination& combination,
                                                                       const CSchedCellPtr& group, int groups,
                                                                       const CDataObj& day)
{
    std::vector<CTry> tries;
    const CombinationsReading reading(m_document);
    CSchedFilter onDay = m_filter;
    onDay.m_days = CDataObjs(day);
    CSchedComparisonTable table(onDay, CSchedComparisonSectionList::kCombineOr);
    combination.GetConflicts().FillFeasibility(group, table, group.GetFirst(), &m_browse.m_objects, nullptr, &m_stop, true,
                                               [this] { LetEditsIn(); });
    const CSchedCellLength length = m_document.GetChainLength(group, CDataObj());
    const auto consider = [&](std::vector<CSchedTime> targets, int status) {
        // A free place for the last group before the last step ends a chain shorter than this
        // level's, which a lower level reported.
        if (depth > 0 && groups == 1 && status == 0)
            return;
        if (IsTargetAcceptable(depth, group, targets, status))
            tries.push_back({group, std::move(targets), status});
    };
    if (length.byMinutes && length.minutes > 0) {
        const CSchedComparisonSectionList& sections = *table.GetSectionList(day, true);
        for (const CSchedComparisonSection& section : sections.GetSections()) {
            // Starts advance by the lesson's own length from the start of each section. A section
            // from 480 to 600 and a lesson of 45 minutes give 480, 525 and 570; the value is asked
            // for the full target, here 570 to 615.
            for (int start = section.m_time.m_start; start < section.m_time.m_end && !IsStopped(); start += length.minutes) {
                const CSchedTime target(day, start, start + length.minutes);
                consider({target}, table.GetValue(target));
            }
        }
    } else if (!length.byMinutes && length.lessons > 0) {
        const CSchedCellLength lessons = m_document.GetChainLength(group, day);
        // The last start still leaves room for the whole lesson: with 8 entries in the array and a
        // double lesson, j runs from 0 to 6.
        for (int j = 0; lessons.lessonArray != nullptr && j <= lessons.lessonArray->GetSize() - length.lessons && !IsStopped();
             ++j) {
            std::vector<CSchedTime> targets;
            if (!GetLessonTimes(group, length, day, j, targets))
                continue;
            // A lesson over several days is tried on the following days too.
            if (std::ranges::any_of(targets, [&day](const CSchedTime& time) { return time.m_obj.m_pObj != day.m_pObj; })) {
                // The table above covers this day only, so targets on other days need a table of
                // their own, which GetStatus builds.
                const int status = GetStatus(combination, group, targets);
                consider(std::move(targets), status);
                continue;
            }
            int status = 0;
            for (const CSchedTime& target : targets) {
                const int value = table.GetValue(target);
                // A value of -1 for one target spoils the whole placement and sticks; otherwise
                // the flags of all targets are gathered, as the lessons are placed together.
                status = value == -1 || status == -1 ? -1 : status | value;
            }
            consider(std::move(targets), status);
        }
    }
    return tries;
}

// Works the other way round from MoveGroup: the place is given, and the lessons its owner has on
// each day of the filter are tried there, group by group.
void CSchedCombinations::FillGroup(int depth, CSchedCombination& combination, const CSchedCellPtr& gap)
{
    const CSchedTime range = gap.GetTimeRange(CDataObj());
    const CDataObj& owner = gap.GetFirst()->m_blockedFor;
    for (int d = 0; d < m_filter.m_days.GetCount() && !IsStopped(); ++d) {
        const CDataObj& day = *m_filter.m_days.GetPtrAt(d);
        std::vector<CTry> tries;
        {
            const CombinationsReading reading(m_document);
            const CSchedCellLength gapLength = m_document.GetChainLength(gap, range.m_obj);
            CSchedSchedules& schedules = combination.GetSchedules();
            CSchedRelatedCells related(schedules, m_document);
            CSchedCellQuery query;
            query.browse = &m_browse;
            CSchedCellPtr lessons = schedules.GetCells(owner, CSchedTime(day, m_filter.m_start, m_filter.m_end), query);
            // Blocked and fixated cells go before the linked ones are added, so nothing is linked
            // to a lesson that cannot move. A fixated cell that comes in through a link makes
            // GetNextGroup return an empty group, which is skipped below.
            lessons.RemoveBlocked();
            lessons.RemoveFixated();
            lessons.AddCells(related.GetLinkedCells(lessons.GetFirst(), &m_browse, false).GetFirst());
            CSchedCellPtr chain = WholeLessons(related, lessons, m_browse);
            while (!chain.IsEmpty() && !IsStopped()) {
                int groups = 0;
                CSchedCellPtr taken;
                const CSchedCellPtr group = combination.GetNextGroup(chain, groups, &taken);
                // The number of cells must fall in each round. If removing the taken group leaves
                // it unchanged, the loop would meet the same group again without end, so it stops.
                const int left = chain.GetCount(true);
                chain.RemoveCells(taken.GetFirst());
                if (taken.IsEmpty() || chain.GetCount(true) >= left)
                    break;
                // Linked cells may bring in groups of another day; such a group is passed over
                // here.
                if (group.IsEmpty() || group.GetTimeRange(CDataObj()).m_obj.m_pObj != day.m_pObj)
                    continue;
                const CSchedCellLength length = m_document.GetChainLength(group, CDataObj());
                if (length.byMinutes && length.minutes > 0) {
                    // A lesson counted in minutes is tried only at the start of the gap, not at
                    // each later minute inside it.
                    const std::vector<CSchedTime> targets{CSchedTime(range.m_obj, range.m_start, range.m_start + length.minutes)};
                    const int status = GetStatus(combination, group, targets);
                    if (IsTargetAcceptable(depth, group, targets, status))
                        tries.push_back({group, targets, status});
                    continue;
                }
                if (length.byMinutes || length.lessons <= 0 || gapLength.lessonArray == nullptr || gapLength.lessons <= 0)
                    continue;
                // If no lesson is found and these values stay as they are, the loop below has no
                // round, because -1 minus the length plus 1 is below 0.
                int first = 0;
                int last = -1;
                gapLength.lessonArray->FindLessons(range, first, last);
                // For a gap over lessons 2 to 4 and a double lesson, j takes 2 and 3. The inner
                // loop also starts l lessons earlier, so that a later part of the group falls on
                // j: for j = 2 the starts are 2 and 1.
                for (int j = first; j <= last - length.lessons + 1 && !IsStopped(); ++j) {
                    CDataObj target = range.m_obj;
                    const int days = std::max(1, length.count);
                    // A lesson over several days is tried with the gap as its first day, then as
                    // its second and so on: each round moves the first day back by one, and the
                    // loop ends when there is no such earlier day.
                    for (int k = 0; k < days; ++k) {
                        for (int l = 0; l < length.lessons && j - l >= 0; ++l) {
                            std::vector<CSchedTime> targets;
                            if (!GetLessonTimes(group, length, target, j - l, targets))
                                continue;
                            const int status = GetStatus(combination, group, targets);
                            if (IsTargetAcceptable(depth, group, targets, status))
                                tries.push_back({group, std::move(targets), status});
                        }
                        if (k + 1 < days
                            && !m_document.FindAdjacentDayLesson(*group.GetFirst(), &m_browse, target, -1, CString(), false,
                                                                 nullptr))
                            break;
                    }
                }
            }
        }
        for (const CTry& placement : tries) {
            if (IsStopped())
                return;
            TryPlacement(depth, combination, placement, gap);
        }
    }
}

// Keeps the time and changes only the room. Collisions are not tested here: PlaceStep lifts out
// the lessons that already hold the new room, and later steps have to find rooms for them.
void CSchedCombinations::ChangeRooms(int depth, CSchedCombination& combination, const CSchedCellPtr& group)
{
    if (combination.m_pending.IsEmpty())
        return;
    std::vector<CSchedCellPtr> copies;
    {
        const CombinationsReading reading(m_document);
        CSchedCell& cell = *group.GetFirst();
        CObjActivity& activity = *cell.GetActivity();
        const CDataObjs& rooms = activity.GetRefs(kKindRoom);
        const bool open = (rooms.GetFlags() & (CObjActivity::kListChoice | CObjActivity::kListOpen)) != 0;
        // An activity whose rooms are given without a choice or open flag has nothing to choose
        // from.
        if (!rooms.IsEmpty() && !open)
            return;
        CDataObjs candidates = rooms;
        // Without rooms of its own the activity is asked for candidates; when it has none, all
        // objects of the browse are taken and narrowed down by the activity.
        if (rooms.IsEmpty() && (!activity.CollectCandidateRooms(candidates, &cell) || candidates.IsEmpty())) {
            candidates = m_browse.m_objects;
            activity.FilterCandidates(candidates, &cell);
        }
        const CDataObjs current = cell.GetObjects(kKindRoom);
        for (int i = 0; i < candidates.GetCount(); ++i) {
            const CDataObj& room = *candidates.GetPtrAt(i);
            // Only rooms that the browse shows are offered, and a room the cell already has would
            // be a step that changes nothing.
            if (m_browse.m_objects.Find(room) < 0 || current.Find(room) >= 0)
                continue;
            CSchedCell copy(cell);
            copy.SetChoices(kKindRoom, CDataObjs(room));
            copies.emplace_back(copy, false);
        }
    }
    for (const CSchedCellPtr& to : copies) {
        if (IsStopped())
            return;
        AddStep(depth, combination, group, CSchedCellPtr(), to, CSchedCellPtr());
    }
}

// Lists the times of all periods of a lesson that starts at this index, over all its days. On
// false the list may be partly filled and must not be used.
bool CSchedCombinations::GetLessonTimes(const CSchedCellPtr& cells, const CSchedCellLength& length, const CDataObj& day,
                                        int lesson, std::vector<CSchedTime>& times)
{
    times.clear();
    const int days = std::max(1, length.count);
    const CSchedLessonArray* lessons = m_document.GetChainLength(cells, day).lessonArray;
    if (lessons == nullptr || lesson < 0 || lesson >= lessons->GetSize())
        return false;
    // Following days are matched by lesson name, not by index, as their arrays may differ: a
    // lesson at index 2 on one day may stand at index 3 on the next.
    const CString name = (*lessons)[lesson].m_strName;
    CDataObj at = day;
    int index = lesson;
    for (int r = 0; r < days; ++r) {
        for (int j = index; j < index + length.lessons; ++j) {
            // A run of lessons may neither pass the end of the day nor include a break, so a
            // double lesson cannot start right before one.
            if (j >= lessons->GetSize() || lessons->IsBreak(j))
                return false;
            const CSchedTime time = lessons->GetLessonTime(at, j);
            if (std::ranges::find(times, time) == times.end())
                times.push_back(time);
        }
        if (r + 1 == days)
            break;
        // Moves at to the next day and lessons to that day's array; both are used by the next
        // round.
        if (!m_document.FindAdjacentDayLesson(*cells.GetFirst(), &m_browse, at, 1, name, false, &lessons) || lessons == nullptr)
            return false;
        const CSchedLesson* found = lessons->FindByName(name);
        if (found == nullptr)
            return false;
        index = static_cast<int>(found - lessons->GetData());
    }
    return true;
}

// Checks just the given times with a small table of its own. It passes no callback to let edits
// in, so the caller's read lock is held throughout. One -1 decides the result; otherwise 0x100 and
// 0x200 become 0x300.
int CSchedCombinations::GetStatus(CSchedCombination& combination, const CSchedCellPtr& group,
                                  const std::vector<CSchedTime>& times)
{
    CSchedFilter filter;
    for (const CSchedTime& time : times)
        filter.AddTime(time);
    CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
    combination.GetConflicts().FillFeasibility(group, table, group.GetFirst(), &m_browse.m_objects, nullptr, &m_stop, true);
    int status = 0;
    for (const CSchedTime& time : times) {
        const int value = table.GetValue(time);
        if (value == -1)
            return -1;
        status |= value;
    }
    return status;
}

bool CSchedCombinations::IsTargetAcceptable(int depth, const CSchedCellPtr& group, const std::vector<CSchedTime>& times,
                                            int status) const
{
    // The group's own place is never a target.
    const CSchedTime current = group.GetTimeRange(CDataObj());
    if (std::ranges::any_of(times, [&current](const CSchedTime& time) { return Overlap(time, current); }))
        return false;
    // The conflict flags lie above the low eight bits: 0x300 gives 3, while 0x05 gives 0 and
    // counts as free. A status of -1 stays -1 with all bits set, so it is refused at every depth.
    const int conflicts = status >> 8;
    // The last step must be free; others may collide with lessons that later steps place again.
    if (depth == 0)
        return conflicts == 0;
    // These conflicts do not go away when another lesson is moved, so no later step could cure
    // them.
    if ((conflicts & (CONFLICT_SAME_ACTIVITY | CONFLICT_UNAVAILABLE | CONFLICT_UNAVAILABLE_EX)) != 0)
        return false;
    // At least one conflict must be of a kind for which PlaceStep lifts lessons out. Any other
    // conflict alone would stay, with nothing displaced to resolve it.
    return conflicts == 0 || (conflicts & (CONFLICT_DOUBLE_BOOKED | CONFLICT_MAY_NOT_OVERLAP)) != 0;
}

// Makes a full copy of the group for each target: two cells and three targets give six cells. With
// a gap to fill, the same times are also noted for the gap's owner, so that PlaceStep can take
// them off the pending gap.
void CSchedCombinations::TryPlacement(int depth, CSchedCombination& combination, const CTry& placement,
                                      const CSchedCellPtr& fill)
{
    if (IsFull())
        return;
    CSchedCellPtr to = UnsortedChain();
    CSchedCellPtr fillCells = UnsortedChain();
    for (const CSchedTime& target : placement.targets) {
        CSchedCellPtr copy = UnsortedChain();
        copy.AddCells(placement.group.GetFirst());
        // Each copy now stands for one target time, so the counters that made one cell stand for
        // several periods or days must not multiply it again.
        copy.ResetJoinedCounters();
        copy.SetTime(target);
        to.AddCells(copy.GetFirst());
        if (!fill.IsEmpty()) {
            CSchedCell filled;
            filled.m_blockedFor = fill.GetFirst()->m_blockedFor;
            filled.m_time = target;
            fillCells.AddCell(filled);
        }
    }
    AddStep(depth, combination, placement.group, fill, to, fillCells);
}

void CSchedCombinations::AddStep(int depth, CSchedCombination& parent, const CSchedCellPtr& from, const CSchedCellPtr& fill,
                                 const CSchedCellPtr& to, const CSchedCellPtr& fillCells)
{
    if (IsFull() || to.GetTimeRange(CDataObj()).m_end > kLastMinute)
        return;
    // The step has schedules of its own over the parent's, so one that fails or leads nowhere is
    // simply dropped and the parent stays as it was.
    auto step = std::make_unique<CSchedCombination>(*this, &parent);
    if (!PlaceStep(*step, parent, from, fill, to, fillCells) || IsStopped())
        return;
    if (m_enrol)
        ReadPiece(m_document, [&] { Enrol(*step); });
    if (IsStopped())
        return;
    // A chain counts only when its last step leaves nothing pending. One that is complete with
    // steps to spare is not reported again, because an earlier level has found it.
    if (depth == 0 && step->m_pending.IsEmpty())
        Report(*step);
    else if (depth > 0 && !step->m_pending.IsEmpty())
        SearchFrom(depth - 1, *step);
    // A step is kept when a reported chain runs through it, as the window holds a pointer to the
    // chain's last step. Deeper steps return first and so stand before their parents in the list;
    // releasing from the front frees a child before the parent it lies over.
    if (step->m_reported >= 1)
        m_kept.push_back(std::move(step));
}

// The order matters: the group leaves its old place first, so that it does not collide with
// itself, then the colliding lessons are found and lifted out, and only then is the group put at
// its new place.
bool CSchedCombinations::PlaceStep(CSchedCombination& step, CSchedCombination& parent, const CSchedCellPtr& from,
                                   const CSchedCellPtr& fill, const CSchedCellPtr& to, const CSchedCellPtr& fillCells)
{
    // Each piece reads under a read lock of its own: a step of a large school takes longer than an
    // edit may wait.
    CSchedSchedules& schedules = step.GetSchedules();
    CSchedRelatedCells related(schedules, m_document);
    const CSchedCellPtr stored = ReadPiece(m_document, [&] {
        CSchedCellPtr cells = StoredCells(related, from, m_browse);
        schedules.RemoveCells(cells.GetFirst(), CString());
        return cells;
    });
    if (IsStopped())
        return false;
    const CSchedCellPtr displaced = ReadPiece(m_document, [&] {
        CSchedCellPtr cells = step.GetConflicts().GetConflictingCells(
            to.GetFirst(), CONFLICT_DOUBLE_BOOKED | CONFLICT_CAPACITY_EXCEEDED | CONFLICT_MAY_NOT_OVERLAP,
            [this] { LetEditsIn(); });
        // Parallel and linked lessons are lifted out with the colliding ones, so that no part of a
        // set stays behind alone.
        cells.AddCells(related.GetParallelCells(cells.GetFirst(), false, false, true).GetFirst());
        cells.AddCells(related.GetLinkedCells(cells.GetFirst(), &m_browse, false).GetFirst());
        return cells;
    });
    if (!ReadPiece(m_document, [&] { return CanDisplace(parent, displaced, to); }))
        return false;
    ReadCellByCell(m_document, displaced, [&schedules](const CSchedCell& cell) { schedules.RemoveCells(&cell, CString()); });
    ReadCellByCell(m_document, to, [&schedules](const CSchedCell& cell) { schedules.AddCells(&cell); });
    // A second pass, so that each update sees all the moved cells in place and not only those
    // added before it.
    ReadCellByCell(m_document, to, [&schedules](const CSchedCell& cell) { schedules.UpdateCells(true, &cell); });
    if (IsStopped())
        return false;
    const CombinationsReading reading(m_document);
    step.m_pending = UnsortedChain();
    // What is left to do is the parent's list, less what this step placed or filled, plus the
    // lessons it lifted out.
    step.m_pending.AddCells(parent.m_pending.GetFirst());
    if (!fill.IsEmpty()) {
        // What the moved lessons fill of a gap is filled; the rest stays to be filled.
        for (const CSchedCell* cell = fillCells.GetFirst(); cell != nullptr; cell = cell->m_next)
            step.m_pending.RemoveCellTime(*cell);
        // Only the gap's owner matters here. If a lesson from 600 to 645 moves into the gap and
        // the owner still has one at 645, then 600 to 645 becomes a new gap; if it was the last of
        // the day, nothing is added.
        const CSchedTime left = from.GetTimeRange(CDataObj());
        const CDataObj& owner = fill.GetFirst()->m_blockedFor;
        // Fill Gap: the place the lessons left is a gap while the owner has lessons after it.
        if (m_kinds == kFillGap
            && !schedules.GetCells(owner, CSchedTime(left.m_obj, left.m_start, m_filter.m_end), CSchedCellQuery()).IsEmpty()) {
            CSchedCell gap;
            gap.m_blockedFor = owner;
            gap.m_time = left;
            step.m_pending.AddCell(gap);
        }
    } else {
        for (const CSchedCell* cell = from.GetFirst(); cell != nullptr; cell = cell->m_next)
            step.m_pending.RemoveCellTime(*cell);
    }
    if (!displaced.IsEmpty())
        step.m_pending.AddCells(WholeLessons(related, displaced, m_browse).GetFirst());
    // The filed cells are kept, not the compacted group, since CanDisplace compares places with
    // them and Apply removes exactly these from the document.
    step.m_from = stored;
    step.m_to = to;
    step.m_displaced = displaced;
    return true;
}

// Looks through all earlier steps up to the root, which keeps a chain from going in circles. The
// step's own old place is not covered here but in IsTargetAcceptable.
bool CSchedCombinations::CanDisplace(const CSchedCombination& parent, const CSchedCellPtr& displaced, const CSchedCellPtr& to)
{
    if (displaced.HasFixated())
        return false;
    // No lesson goes back, even in part, to a place the chain took it from.
    for (const CSchedCombination* step = &parent; step != nullptr; step = step->GetParent()) {
        for (const CSchedCell* cell = to.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (step->m_from.HasOverlappingMatch(*cell, 0))
                return false;
        }
    }
    return true;
}

// A chain is a swap when the place its first lesson left is wholly taken again by the chain. If
// 480 to 570 was left and two steps take 480 to 525 and 525 to 570, nothing remains; with only the
// first of them, 525 to 570 remains and it is a plain move.
bool CSchedCombinations::IsSwap(const CSchedCombination& combination)
{
    const CSchedCombination* first = &combination;
    // Climbs to the step right below the root, the first that moved anything.
    while (first->GetParent() != nullptr && first->GetParent()->GetParent() != nullptr)
        first = first->GetParent();
    const CSchedTime place = first->m_from.GetTimeRange(CDataObj());
    CSchedComparisonSectionList left(CSchedComparisonSectionList::kCombineOr, CDataObj());
    left.Add(CSchedComparisonSection(place, 1));
    for (const CSchedCombination* step = &combination; step->GetParent() != nullptr; step = step->GetParent()) {
        const CSchedTime taken = step->m_to.GetTimeRange(CDataObj());
        if (taken.m_obj.m_pObj == place.m_obj.m_pObj)
            left.RemoveRange(taken);
    }
    return left.IsEmpty();
}

// Enrols the students anew over the step's schedules, limited to the activities that the chain has
// moved so far, each listed once.
void CSchedCombinations::Enrol(CSchedCombination& step)
{
    CDataObjs activities;
    for (const CSchedCombination* at = &step; at->GetParent() != nullptr; at = at->GetParent()) {
        for (const CSchedCellPtr* chain : {&at->m_from, &at->m_to}) {
            const CDataObjs own = chain->GetActivities();
            for (int i = 0; i < own.GetCount(); ++i) {
                if (activities.Find(*own.GetPtrAt(i)) < 0)
                    activities.Add(*own.GetPtrAt(i));
            }
        }
    }
    // The job works on a copy, so the list stays the same for the next step and for Apply.
    CDataObjs students = m_students;
    CSchedEnroll job(m_document, step.GetSchedules(), students, GetEnrolmentObjects(), false, &activities);
    job.m_timeLimit = 3;
    job.m_stopFlag = &m_stop;
    step.m_enrolment = job.Run();
    step.m_enrolmentShort = job.m_notFullySatisfied;
}

void CSchedCombinations::Report(CSchedCombination& step)
{
    // The two kinds share one search and differ only here: one leaves swaps out, the other reports
    // nothing else. Other kinds pass unfiltered.
    if ((m_kinds == kMoves && IsSwap(step)) || (m_kinds == kSwaps && !IsSwap(step)))
        return;
    // Counts up to and including the root, whose count is therefore the total: the third reported
    // chain gets order 3. It must happen before the post, and it is also what makes AddStep keep
    // the steps.
    for (CSchedCombination* at = &step; at != nullptr; at = at->GetParent())
        ++at->m_reported;
    step.m_order = m_root.m_reported;
    // The last value is the number of met requests lost: 120 at the root and 117 after the chain
    // give 3, and a gain is negative.
    if (m_window != nullptr)
        m_window->PostCombinationFound({m_level, m_searchId, &step, m_enrol ? m_root.m_enrolment - step.m_enrolment : 0});
}

// Replays the chain on the document's schedules from the first step to the last. Displaced lessons
// need no removal of their own: in a reported chain nothing is pending, so each is moved by a
// later step whose m_from names its old place.
void CSchedCombinations::Apply(const CSchedCombination& combination, const RECT& rect)
{
    std::vector<const CSchedCombination*> chain;
    for (const CSchedCombination* step = &combination; step->GetParent() != nullptr; step = step->GetParent())
        chain.insert(chain.begin(), step);
    CSchedSchedules& schedules = m_document.GetSchedules();
    for (const CSchedCombination* step : chain) {
        schedules.RemoveCells(step->m_from.GetFirst(), CString());
        schedules.AddCells(step->m_to.GetFirst());
    }
    // The counts found during the search belonged to the steps' own schedules, so the enrolment is
    // run again now that the document holds the new timetable.
    if (m_enrol && m_window != nullptr)
        m_window->RunEnrollment(m_students, rect, GetEnrolmentObjects());
}
