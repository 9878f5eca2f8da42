/*
 * Brings the timetable of the document into the engine's model. LoadTimetable freezes and empties
 * the groups, then lets each heading record read its activity's cells day by day; every cell is
 * matched to a period and to a record of fitting length, tried on a delta of its own and, if
 * accepted, replayed into one common move, which is applied at the end. Cells that cannot be
 * placed leave a text in m_messages. UpdateFromDocument rebuilds the whole model, and IsAffectedBy
 * tells whether a change of the document touches anything the model reads. Loading and rebuilding
 * must not run during a search.
 */
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/SchedFilter.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace {

constexpr UINT kLoadingPhrase = 3562;
constexpr UINT kLoadConflictPhrase = 5413;
constexpr UINT kLoadBlockedPhrase = 5414;
constexpr UINT kLoadResourcesPhrase = 5415;
constexpr UINT kLoadTooManyPhrase = 5416;
constexpr UINT kLoadSetPhrase = 5927;
constexpr UINT kLoadForbiddenPhrase = 6240;
constexpr UINT kLoadLengthPhrase = 5411;
constexpr UINT kLoadLengthLabelPhrase = 2580;
constexpr UINT kLoadSpanPhrase = 5935;
constexpr UINT kLoadSpanLabelPhrase = 5934;
constexpr UINT kLoadRescheduledPhrase = 5412;
constexpr UINT kLoadOtherResourcesPhrase = 6452;
constexpr UINT kLoadRestoredPhrase = 6453;
constexpr int kLoadStatusEvery = 25;
constexpr int kLoadProgressSpan = 10;
// The cell's kinds of resources.
constexpr int kLoadResourceKinds = 6;
// What objects show of themselves, which the model never reads.
constexpr std::array kUpdateUnreadProperties{kPropName, kPropShortName, kPropColor, kPropNote};

// The day and time of the cell and the activity, as every cell text shows them.
CString LoadCellPlace(const CAutoIDInfo& record, const CSchedCell& cell)
{
    CString place;
    place.Format(L"%s, %s\n%s", static_cast<LPCTSTR>(cell.m_time.GetDayName(false)),
                 static_cast<LPCTSTR>(cell.m_time.Format()), static_cast<LPCTSTR>(record.GetName()));
    return place;
}

CString LoadProblemText(UINT problem, const CAutoIDInfo& record, const CSchedCell& cell)
{
    CString text;
    text.Format(L"%s.\n%s\n%s.", static_cast<LPCTSTR>(GetPhrase(problem)),
                static_cast<LPCTSTR>(LoadCellPlace(record, cell)), static_cast<LPCTSTR>(GetPhrase(kLoadRescheduledPhrase)));
    return text;
}

// As LoadProblemText, with a labelled number between the problem and the place: the length or span
// the record asks for.
CString LoadMeasureText(UINT problem, UINT label, int value, const CAutoIDInfo& record, const CSchedCell& cell)
{
    CString text;
    text.Format(L"%s.\n%s: %d\n%s\n%s.", static_cast<LPCTSTR>(GetPhrase(problem)), static_cast<LPCTSTR>(GetPhrase(label)),
                value, static_cast<LPCTSTR>(LoadCellPlace(record, cell)),
                static_cast<LPCTSTR>(GetPhrase(kLoadRescheduledPhrase)));
    return text;
}

// The cell begins within the period: a cell reaching into it from an earlier one was taken there.
bool StartsIn(const CSchedCell& cell, const CSchedTime& period)
{
    // The end is excluded: with periods 9:00 to 9:45 and 9:45 to 10:30, a cell at 9:45 starts in
    // the second only.
    return cell.m_time.m_start >= period.m_start && cell.m_time.m_start < period.m_end;
}

}  // namespace

void CAutoEngine::ClearAllGroups()
{
    m_groups.ForEach([](CAutoGroup& group) { group.ResetOccupancy(); });
}

void CAutoEngine::RequeueAllGroups()
{
    m_groups.ForEach([](CAutoGroup& group) { group.RefreshInstances(); });
}

// While frozen the groups put off their refreshing, so a caller must switch this off again once
// its changes are in.
void CAutoEngine::SetBulkUpdate(bool on)
{
    m_bBulkUpdate = on;
    m_groups.ForEach([on](CAutoGroup& group) { group.SetFrozen(on); });
}

void CAutoEngine::LoadTimetable(bool showProgress)
{
    // The workers read the model without a lock.
    assert(!m_bSearching);
    // Needed beside the assertion, which is gone in a release build.
    if (m_bSearching)
        return;
    if (showProgress)
        AppendStatusText(CString(L"|{}+{ }+{") + GetPhrase(kLoadingPhrase) + L"...}");
    SetBulkUpdate(true);
    ClearAllGroups();
    // One move gathers all accepted cells, so that later cells are tried against earlier ones. The
    // reference taken here keeps it alive through ApplyMove until the Release below.
    CAutoMove* loading = new CAutoMove(this);
    loading->AddRef();
    LoadedCounts loaded;
    BeginProgressSteps(static_cast<int>(m_infos.size()), kLoadProgressSpan, CString(), 0, 100);
    int count = 0;
    for (const auto& [number, record] : m_infos) {
        // Steps for every record, also for those that do not head their loading, to match the
        // number of steps announced.
        StepProgress(CString());
        if (showProgress && ++count % kLoadStatusEvery == 0)
            SetStatusSuffix(CString(L"{") + std::to_wstring(count).c_str() + L"}");
        if (HeadsItsLoading(*record))
            LoadRecord(*record, *loading, loaded);
    }
    ApplyMove(loading);
    loading->Release();
    // Asked while the groups are still frozen, each refreshes once as they thaw.
    RequeueAllGroups();
    SetBulkUpdate(false);
}

// Does nothing during a search. Otherwise the model is cleared and built again from the document;
// without progress the status shown before is left as it was.
void CAutoEngine::UpdateFromDocument(bool showProgress)
{
    // The workers read the model without a lock.
    if (m_bSearching)
        return;
    // Saved before the rebuild, which writes status texts of its own, and put back afterwards if
    // nothing is to be shown.
    const CString status = m_statusText;
    const CString suffix = m_statusSuffix;
    m_bStatusHeld = !showProgress;
    ClearModel();
    // Cleared before the build, so that the messages afterwards speak of the new model only.
    m_messages.clear();
    BuildModel(showProgress);
    m_bStatusHeld = false;
    if (!showProgress) {
        m_statusText = status;
        m_statusSuffix = suffix;
    }
}

// Errs towards yes: any changed cell, activity, elective or constraint counts, and an object
// counts if it was added or has a changed property outside the unread ones. A new name and color
// alone give false; a name together with any property not on that list gives true.
bool CAutoEngine::IsAffectedBy(const CSchedUndoDepth& change)
{
    if (change.m_allActivities)
        return true;
    const CSchedUndoRecords* const records = change.GetData();
    if (records == nullptr)
        return false;
    if (!records->m_cells.empty() || !records->m_activities.empty() || !records->m_electives.empty() ||
        !records->m_constraints.empty())
        return true;
    return std::ranges::any_of(records->m_objects, [](const auto& entry) {
        const auto& [object, properties] = entry;
        // Asked before the kind, so an added vocabulary object counts while a changed one does
        // not.
        if (object->m_undoAdded)
            return true;
        if (object->m_kind == kKindVocabulary)
            return false;
        for (int index = 0; index < properties.GetCount(); ++index) {
            if (std::ranges::find(kUpdateUnreadProperties, properties.GetAt(index).GetPropertyId()) ==
                std::end(kUpdateUnreadProperties))
                return true;
        }
        return false;
    });
}

// Picks one record for each set of cells, since chain members and split twins are served through
// one of them. Without this the same cells would be loaded several times.
bool CAutoEngine::HeadsItsLoading(const CAutoIDInfo& record)
{
    if (record.m_pChainHead != nullptr && record.m_pChainHead != &record)
        return false;
    // The twins split off later carry higher numbers.
    for (const CAutoIDInfo* twin : {record.m_pSplitTwin, record.m_pSecondTwin}) {
        // Of twins numbered 7, 12 and 13 only 7 heads the loading; LoadFollowingPeriods then
        // chooses among them by length.
        if (twin != nullptr && twin->m_number < record.m_number)
            return false;
    }
    // Without an activity, a time scale or a lesson group there is nothing to look up or to place.
    return record.m_pObject != nullptr && record.m_timeScale >= 0 && record.m_pLessonGroup != nullptr;
}

// Finds the period in which each of the activity's cells begins and hands the cell on. A chain is
// read through the cells of its first member, and the others must have theirs at the matching
// places.
void CAutoEngine::LoadRecord(CAutoIDInfo& record, CAutoMove& move, LoadedCounts& loaded)
{
    const bool chain = record.m_pChainHead == &record;
    CAutoIDInfo* first = chain ? record.m_pFirst : &record;
    if (first == nullptr)
        return;
    const int scale = record.m_timeScale;
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    for (int day = 0; day < m_nDays; ++day) {
        // A day without lessons has no last period to end the span at, since the index below would
        // be -1.
        const int lessons = GetDayLessonCount(scale, day);
        if (lessons == 0)
            continue;
        // The whole day at once: a cell read at one period would be cut to it.
        CSchedTime whole = GetLessonTime(CAutoTimeSlot(0, day, scale));
        whole.m_end = GetLessonTime(CAutoTimeSlot(lessons - 1, day, scale)).m_end;
        const CSchedCellPtr cells = schedules.GetCells(first->m_pObject->m_selfRef, whole, CSchedCellQuery{});
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->GetActivity() != first->m_pObject)
                continue;
            int lesson = 0;
            while (lesson < lessons && !StartsIn(*cell, GetLessonTime(CAutoTimeSlot(lesson, day, scale))))
                ++lesson;
            // The cell begins in none of the day's periods, for example in a break, and is passed
            // over without a message.
            if (lesson == lessons)
                continue;
            const CAutoTimeSlot slot(lesson, day, scale);
            // A chain that is torn apart is not loaded in part: the whole place is reported and
            // left out.
            if (chain && !IsChainTogether(record, slot, *cell))
                m_messages.push_back(LoadProblemText(kLoadSetPhrase, record, *cell));
            else
                LoadCell(*first, slot, *cell, move, loaded);
        }
    }
}

// Asks for the other members only, as the cell passed in is the first member's own.
bool CAutoEngine::IsChainTogether(const CAutoIDInfo& chain, const CAutoTimeSlot& slot, const CSchedCell& cell)
{
    CAutoTimeSlot place;
    CSchedCellPtr cells;
    for (const CAutoIDInfo* member = chain.m_pFirst->m_pNext; member != nullptr; member = member->m_pNext) {
        if (FindChainMemberCell(chain, *member, slot, cell, place, cells) == nullptr)
            return false;
    }
    return true;
}

// Returns the member's cell that matches a cell of the chain's first member, or null. The place
// found is handed back through place. The list that the returned cell belongs to goes into cells,
// which the caller must keep for as long as it uses the cell, and which the next call replaces.
const CSchedCell* CAutoEngine::FindChainMemberCell(const CAutoIDInfo& chain, const CAutoIDInfo& member,
                                                   const CAutoTimeSlot& slot, const CSchedCell& cell, CAutoTimeSlot& place,
                                                   CSchedCellPtr& cells)
{
    // Consecutively members follow in periods, Successively ones in days, the others lie beside.
    place = CAutoTimeSlot(slot.m_lesson, slot.m_day, member.m_timeScale);
    // From period 2 of day 0 an offset of 1 leads to period 3 of day 0 in a consecutive chain and
    // to period 2 of day 1 in a successive one.
    if (chain.m_chainKind == CObjSet::SET_CONSECUTIVE)
        place.m_lesson += member.m_offset;
    else if (chain.m_chainKind == CObjSet::SET_SUCCESSIVE)
        place.m_day += member.m_offset;
    // The offset may lead past the last period or day.
    if (!place.IsValid(*this))
        return nullptr;
    const CSchedTime& time = GetLessonTime(place);
    // Simultaneous members must start exactly with the first member's cell, even if that is not
    // the start of the period; the others must start with their period.
    const CSchedTime& start = chain.m_chainKind == CObjSet::SET_SIMULTANEOUS ? cell.m_time : time;
    cells = m_pDoc->GetSchedules().GetCells(member.m_pObject->m_selfRef, time, CSchedCellQuery{});
    for (const CSchedCell* other = cells.GetFirst(); other != nullptr; other = other->m_next) {
        if (other->GetActivity() == member.m_pObject && other->m_time.m_start == start.m_start)
            return other;
    }
    return nullptr;
}

// Returns true if at least one piece of the cell was placed. The counts in loaded are kept over
// all cells of the timetable, which is how too many lessons are noticed.
bool CAutoEngine::LoadCell(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell, CAutoMove& move,
                           LoadedCounts& loaded)
{
    // A cell whose time refers to another object than the period's does not belong to this scale
    // and is passed over silently.
    if (!slot.IsValid(*this) || !cell.m_time.m_obj.IsSame(GetLessonTime(slot).m_obj))
        return false;
    // Only for its message: the cell is loaded whatever the answer.
    CheckCellResources(record, cell);
    CAutoIDInfo* fitting = nullptr;
    int pieces = 1;
    if (!LoadFollowingPeriods(record, slot, cell, fitting, pieces))
        return false;
    bool placed = false;
    for (CAutoTimeSlot piece = slot; piece.m_lesson < slot.m_lesson + pieces; ++piece.m_lesson) {
        // With a quantity of 4 and a length of 2, two cells fit and the third is refused, as 4 + 2
        // exceeds 4. Further pieces would fare no better, so the loop ends.
        if (loaded[fitting] + fitting->m_length > fitting->m_quantity) {
            m_messages.push_back(LoadProblemText(kLoadTooManyPhrase, *fitting, cell));
            break;
        }
        const UINT refusal = TryLoadPlacement(*fitting, piece, cell, move);
        if (refusal != 0) {
            m_messages.push_back(LoadProblemText(refusal, *fitting, cell));
            // Another piece of the same cell may still find its place.
            continue;
        }
        placed = true;
        loaded[fitting] += fitting->m_length;
        // Marked only once the placement is accepted, so a refused cell leaves no fixed mark
        // behind.
        if (cell.IsFixated())
            fitting->MarkFixed(piece.m_lesson, piece.m_day, piece.m_timeScale, fitting->m_length, cell.IsBlocked());
    }
    return placed;
}

// Decides which record the cell belongs to by the number of periods it covers, and into how many
// pieces it falls. False means that neither the length nor the span fits; the reason is then in
// m_messages.
bool CAutoEngine::LoadFollowingPeriods(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell,
                                       CAutoIDInfo*& fitting, int& pieces)
{
    int periods = 0;
    // A cell from 9:00 to 10:30 over periods starting at 9:00, 9:45 and 10:30 counts 2, since it
    // must end later than a period starts to reach into it. The validity check stops the count at
    // the end of the day.
    for (CAutoTimeSlot next = slot; next.IsValid(*this) && cell.m_time.m_end > GetLessonTime(next).m_start; ++next.m_lesson)
        ++periods;
    fitting = nullptr;
    for (CAutoIDInfo* candidate : {&record, record.m_pSplitTwin, record.m_pSecondTwin}) {
        // The first candidate of the right length wins, the record itself before its twins.
        if (candidate != nullptr && candidate->m_length == periods && fitting == nullptr)
            fitting = candidate;
    }
    // Lessons of one period fill a longer cell one after the other.
    pieces = 1;
    if (fitting == nullptr && record.m_length == 1) {
        fitting = &record;
        // A cell over 3 periods becomes 3 lessons of one period each.
        pieces = periods;
    }
    if (fitting == nullptr) {
        m_messages.push_back(LoadMeasureText(kLoadLengthPhrase, kLoadLengthLabelPhrase, record.m_length, record, cell));
        return false;
    }
    // A lesson over several days has its cell at the same period of each of them.
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    CAutoTimeSlot day = slot;
    // Begins at 1, as the first day's cell is the one in hand; a span of 1 asks for nothing more.
    for (int d = 1; d < fitting->m_span; ++d) {
        bool found = day.NextDays(*this, 1) && day.IsValid(*this);
        if (found) {
            const CSchedCellPtr cells =
                schedules.GetCells(fitting->m_pObject->m_selfRef, GetLessonTime(day), CSchedCellQuery{});
            found = false;
            for (const CSchedCell* other = cells.GetFirst(); other != nullptr && !found; other = other->m_next)
                found = other->GetActivity() == cell.GetActivity();
        }
        if (!found) {
            m_messages.push_back(LoadMeasureText(kLoadSpanPhrase, kLoadSpanLabelPhrase, fitting->m_span, *fitting, cell));
            return false;
        }
    }
    return true;
}

// Reports resources that the cell has chosen but its activity does not list. It stops at the first
// kind with such a resource, so a cell gives one message at most.
bool CAutoEngine::CheckCellResources(const CAutoIDInfo& record, const CSchedCell& cell)
{
    auto* activity = cell.GetActivity();
    if (activity == nullptr)
        return true;
    for (int kind = 0; kind < kLoadResourceKinds; ++kind) {
        const CDataObjs chosen = cell.GetChoices(kind);
        const CDataObjs& own = activity->GetRefs(kind);
        CString names;
        for (int i = 0; i < chosen.GetCount(); ++i) {
            // Entries without an object have no name to show and are left out.
            if (own.Find(chosen.GetAt(i)) >= 0 || chosen.GetAt(i).m_pObj == nullptr)
                continue;
            names += (names.IsEmpty() ? L"" : L", ") + chosen.GetAt(i).m_pObj->GetName();
        }
        if (names.IsEmpty())
            continue;
        CString text;
        text.Format(L"%s.\n%s\n%s: %s\n%s.", static_cast<LPCTSTR>(GetPhrase(kLoadOtherResourcesPhrase)),
                    static_cast<LPCTSTR>(LoadCellPlace(record, cell)), static_cast<LPCTSTR>(GetKindName(kind)),
                    static_cast<LPCTSTR>(names), static_cast<LPCTSTR>(GetPhrase(kLoadRestoredPhrase)));
        m_messages.push_back(text);
        return false;
    }
    return true;
}

// Returns 0 if the cell was taken into the move, otherwise the phrase that tells why not. The
// plain questions to the document come first, then a trial placement with all rooms and equipment,
// whose result flags are gathered with or.
UINT CAutoEngine::TryLoadPlacement(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell,
                                   CAutoMove& move)
{
    if (IsOutsideActivityTimes(*record.m_pObject, slot))
        return kLoadForbiddenPhrase;
    if (IsBlockedFor(record, cell.m_time))
        return kLoadBlockedPhrase;
    // On a delta of its own, so that a refused cell leaves the loading as it was.
    CAutoCellsDelAdd trial(&move);
    int result = trial.AddLessonBlock(&record, slot, CAutoCellNotes());
    result = AddLoadedUses(trial, record, slot, cell, result);
    // The chain's other members take the rooms and equipment of their own cells.
    const CAutoIDInfo* chain = record.m_pChainHead;
    CAutoTimeSlot place;
    CSchedCellPtr cells;
    // Runs only for the first member of a chain, through which the whole chain is loaded; any
    // other record starts with null and skips the loop.
    for (CAutoIDInfo* member = chain != nullptr && chain->m_pFirst == &record ? record.m_pNext : nullptr; member != nullptr;
         member = member->m_pNext) {
        if (const CSchedCell* own = FindChainMemberCell(*chain, *member, slot, cell, place, cells))
            result = AddLoadedUses(trial, *member, place, *own, result);
    }
    // The flags are asked from the most particular reason to the most general, since more than one
    // may be set and only one phrase is returned.
    if ((result & CAutoCellsDelAdd::kForbidden) != 0)
        return kLoadBlockedPhrase;
    // What the loading took already cannot give way.
    if ((result & CAutoCellsDelAdd::kCannotDelete) != 0 || trial.m_removedCount > 0)
        return kLoadConflictPhrase;
    // Whatever else stops a placement is put down to the resources.
    if (CAutoCellsDelAdd::IsStop(result))
        return kLoadResourcesPhrase;
    // Only here does the trial reach the common move; each return above drops it with the local
    // object.
    move.ReplayMove(trial);
    return 0;
}

// Adds the record's use of its exclusive objects to the trial and returns the result with the new
// flags joined to the old. A result that is already a stop comes back unchanged.
int CAutoEngine::AddLoadedUses(CAutoCellsDelAdd& trial, CAutoIDInfo& record, const CAutoTimeSlot& slot,
                               const CSchedCell& cell, int result)
{
    for (int i = 0; i < record.m_exCollections.GetCount() && !CAutoCellsDelAdd::IsStop(result); ++i) {
        const CAutoExObjects& objects = record.m_exCollections.GetAt(i).m_objects;
        for (const auto& [object, notes] : objects.GetObjects()) {
            // A collection without choice takes all its objects; from one with a choice only the
            // objects chosen in the cell are used, which may be none.
            if (objects.m_chooseOne == 0 || IsChosenIn(cell, *object))
                result |= trial.AddExclusiveUseBlock(&record, slot, object, notes);
        }
    }
    return result;
}

bool CAutoEngine::IsChosenIn(const CSchedCell& cell, const CAutoExObjectInfo& object)
{
    const int kind = object.m_obj.GetKind();
    // The range is tested first, as a cell has choices only for the kinds 0 to 5; an object of
    // another kind counts as not chosen.
    return kind >= 0 && kind < kLoadResourceKinds && cell.IsChosen(kind, object.m_obj);
}

// One blocked cell of any activity or resource of the record at this time is enough to refuse it.
bool CAutoEngine::IsBlockedFor(const CAutoIDInfo& record, const CSchedTime& time)
{
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    CDataObjs objects = record.GetActivities();
    record.CollectResources(objects);
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (schedules.HasBlockedCell(objects.GetAt(i), time))
            return true;
    }
    return false;
}
