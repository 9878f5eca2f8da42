/*
 * Finds the cells that belong with a given chain of cells, and folds a lesson's cells together or
 * apart. The lesson queries turn a cell's time into indexes in its activity's lesson array, then
 * step by index within a day and by lesson name between days, asking the schedules for the
 * activity's cells at each stop. Folding and unfolding work on the given chain instead, trading
 * cells for counts of further periods and days. The set queries share one loop that finds a cell's
 * set and passes both to a callback, and the collectors share another over an object's filtered
 * days. Between calls the object keeps nothing but its two references, which must outlive it.
 */
#include "schedule/SchedRelatedCells.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessonArray.h"

#include <memory>
#include <vector>

namespace {

// The schedules' lock, held for the whole of a query that reads them several times.
std::unique_ptr<CUtilThreadSafeLock> HoldWholeRun(CSchedSchedules& schedules)
{
    // The unset object asks for no particular schedule, and of the result just the lock is kept.
    // Callers must store it in a named variable: a discarded return value would be destroyed, and
    // the lock with it, before their first read. GetLinkedCells calls GetSpanCells while holding
    // it, so one thread has to be able to take it twice.
    return schedules.LockSchedule(CDataObj(), false).lock;
}

// The activity of a cell that the lesson operations take: a cell shown, not blocked, of an activity in
// the institution's collection (a temporary one has none).
CObjActivity* LessonActivityOf(const CSchedCell& cell)
{
    if ((cell.m_flags & (CSchedCell::kBlocked | CSchedCell::kDisplayCopy)) != 0)
        return nullptr;
    CObjActivity* activity = cell.GetActivity();
    return activity != nullptr && activity->m_pObjs != nullptr ? activity : nullptr;
}

// Lesson operations count in periods, so they pass over activities laid out in minutes.
CObjActivity* PeriodActivityOf(const CSchedCell& cell)
{
    // Builds on LessonActivityOf, so blocked cells, display copies and temporary activities come
    // out null here too.
    CObjActivity* activity = LessonActivityOf(cell);
    return activity != nullptr && !activity->m_inMinutes ? activity : nullptr;
}

// The set of the cell's activity when it is of the type.
CObj* SetOfType(const CSchedCell& cell, int setType)
{
    // The cast gives null for a cell without a set as well as for an object of another class, so
    // callers need no test of their own before asking.
    const auto* set = dynamic_cast<const CObjSet*>(cell.GetActivitySet());
    return set != nullptr && set->m_setType == setType ? cell.GetActivitySet() : nullptr;
}

// A cell of the chain not folded yet that is the same lesson as the cell at the time.
CSchedCell* FindUnvisitedSame(CSchedCell* first, const CSchedCell& cell, const CSchedTime& time)
{
    // Searches from the head each time, because the wanted period or day may stand anywhere in the
    // chain. The time is compared apart from IsEqual since the model cell lies at another time;
    // folding relies on IsEqual not comparing times.
    for (CSchedCell* other = first; other != nullptr; other = other->m_next) {
        if ((other->m_flags & CSchedCell::kHandled) == 0 && other->m_time == time && other->IsEqual(cell))
            return other;
    }
    return nullptr;
}

// The copy of the cell at the time.
CSchedCell CellAt(const CSchedCell& cell, const CSchedTime& time)
{
    // Everything but the time is carried over, the joined counters included, which is why
    // ExpandCells resets them at its end.
    CSchedCell copy(cell);
    copy.m_time = time;
    return copy;
}

}  // namespace

CSchedRelatedCells::CSchedRelatedCells(CSchedSchedules& schedules, CSchedDocument& document)
    : m_schedules(schedules), m_document(document)
{
}

bool CSchedRelatedCells::FindCoveredLessons(const CSchedCell& cell, CCoveredLessons& found)
{
    // The array is stored even when the answer is false, so first and last may be used after a
    // true result only. The hold in found keeps the array alive while the caller indexes it.
    found.array = m_document.GetActivityLessonArray(cell.m_activity, cell.m_time);
    bool covered = false;
    // Finding lessons is not enough: covered must be set too, so a cell that does not match lesson
    // bounds exactly is treated as having no periods and gets no neighbours.
    return found.array != nullptr && found.array->FindLessons(cell.m_time, found.first, found.last, &covered)
        && covered;
}

CSchedTime CSchedRelatedCells::FindNamedLesson(const CSchedCell& cell, const CDataObj& day, const CString& name,
                                               int* index, CSchedLessonArrayHold* array)
{
    // The array is fetched anew for the given day, as an activity's lesson times can differ
    // between days; an index from one day must not be used on another.
    CSchedLessonArrayHold lessons = m_document.GetActivityLessonArray(cell.m_activity, CSchedTime(day, -1, -1));
    const CSchedLesson* lesson = lessons != nullptr ? lessons->FindByName(name) : nullptr;
    if (lesson == nullptr)
        return CSchedTime();
    // The index is the distance of the found lesson from the start of the array's storage. Both
    // outputs are left untouched when the name is not found.
    if (index != nullptr)
        *index = static_cast<int>(lesson - lessons->GetData());
    const CSchedTime time(day, lesson->m_start, lesson->m_end);
    // Handed over last, because lesson points into the array that this hold keeps; the time
    // already has its own copy of the bounds.
    if (array != nullptr)
        *array = std::move(lessons);
    return time;
}

CSchedCellPtr CSchedRelatedCells::GetFillingCells(CObjActivity& activity, const CSchedTime& time,
                                                  const CSchedCell& context, bool ownOnly)
{
    CSchedCellPtr found = m_schedules.GetActivityCells(&activity, time, ownOnly, false, true, false, true);
    // A partial fill counts as none. For a period from 480 to 525, cells reaching just from 480 to
    // 500 give an empty result, and that is what ends the callers' walks.
    if (found.IsEmpty() || !(found.GetTimeRange(CDataObj()) == time))
        return CSchedCellPtr();
    // The cells come from a new query, so the context of the cell that led here has to be put on
    // them.
    found.SetBlockedFor(context.m_blockedFor);
    return found;
}

void CSchedRelatedCells::AppendSpanCells(CSchedCellPtr& result, const CSchedCell& cell, CObjActivity& activity,
                                         const CSchedBrowse* browse, bool ownOnly)
{
    CCoveredLessons lessons;
    if (!FindCoveredLessons(cell, lessons))
        return;
    // The name, not the index, identifies the lesson across days, since the same lesson may stand
    // at another position in another day's array.
    const CString name = (*lessons.array)[lessons.first].m_strName;
    for (const int direction : {-1, 1}) {
        // Reset for each direction, as FindAdjacentDayLesson moves day on in place. With the cell
        // on the second of four days, the walk back takes the first day, and the walk forward the
        // third and fourth. If the third is not filled, the fourth is not reached.
        CDataObj day = cell.m_time.m_obj;
        while (m_document.FindAdjacentDayLesson(cell, browse, day, direction, name, false, nullptr)) {
            const CSchedTime time = FindNamedLesson(cell, day, name, nullptr, nullptr);
            if (!time.IsValid())
                break;
            const CSchedCellPtr found = GetFillingCells(activity, time, cell, ownOnly);
            if (found.IsEmpty())
                break;
            result.AddCells(found.GetFirst());
        }
    }
}

CSchedCellPtr CSchedRelatedCells::GetSpanCells(const CSchedCell* first, const CSchedBrowse* browse, bool ownOnly)
{
    const auto held = HoldWholeRun(m_schedules);
    CSchedCellPtr result;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        // A span of 1 means the lesson stays on its own day, so there are no neighbouring days to
        // walk.
        if (CObjActivity* activity = PeriodActivityOf(*cell); activity != nullptr && activity->m_span > 1)
            AppendSpanCells(result, *cell, *activity, browse, ownOnly);
    }
    return result;
}

CSchedCellPtr CSchedRelatedCells::GetLinkedCells(const CSchedCell* first, const CSchedBrowse* browse, bool ownOnly)
{
    const auto held = HoldWholeRun(m_schedules);
    // Covers the other days of the given cells' own periods; the loop below adds the other
    // periods, each with its own other days.
    CSchedCellPtr result = GetSpanCells(first, browse, ownOnly);
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CObjActivity* activity = PeriodActivityOf(*cell);
        CCoveredLessons lessons;
        // Without further periods, or without an exact place in the lesson array, there is no
        // index to walk from, and the cell adds no more than its span cells above.
        if (activity == nullptr || activity->m_length <= 0 || !FindCoveredLessons(*cell, lessons))
            continue;
        // From the periods next to the cell's outwards, as long as the activity fills each one.
        const auto walk = [&](int from, int step) {
            // The bounds test also covers the start: a cell on the first lesson walks back from -1
            // and one on the last walks forward from the array's size, and neither loop runs.
            for (int i = from; i >= 0 && i < lessons.array->GetSize(); i += step) {
                const CSchedCellPtr found =
                    GetFillingCells(*activity, lessons.array->GetLessonTime(cell->m_time.m_obj, i), *cell, ownOnly);
                if (found.IsEmpty())
                    return;
                result.AddCells(found.GetFirst());
                result.AddCells(GetSpanCells(found.GetFirst(), browse, ownOnly).GetFirst());
            }
        };
        // Starts just outside the covered lessons. If a cell covers index 3 and the activity fills
        // 2 to 5, the first walk adds 2 and stops at 1, and the second adds 4 and 5 and stops at
        // 6.
        walk(lessons.first - 1, -1);
        walk(lessons.last + 1, 1);
    }
    return result;
}

void CSchedRelatedCells::AppendFollowingPeriods(CSchedCellPtr& result, const CSchedCell& cell,
                                                const CSchedLessonArray& array, const CDataObj& day, int after,
                                                int count)
{
    // Stops at the end of the day's array, so a count larger than the periods left yields fewer
    // copies rather than an index out of range.
    for (int i = after + 1; i < array.GetSize() && i <= after + count; ++i)
        result.AddCell(CellAt(cell, array.GetLessonTime(day, i)));
}

CSchedCellPtr CSchedRelatedCells::ExpandCells(const CSchedCell* first, const CSchedBrowse* browse)
{
    CSchedCellPtr result;
    // Cells must stay in the order they are added, so that copies follow the cell they came from.
    result.SetSorted(false);
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        result.AddCell(*cell);
        const int periods = cell->GetJoinedPeriods();
        const int days = cell->GetJoinedDays();
        CCoveredLessons lessons;
        // A cell without counts, or whose lessons cannot be found, stays in the result alone.
        if ((periods <= 0 && days <= 0) || !FindCoveredLessons(*cell, lessons))
            continue;
        // With 2 further periods and 1 further day, a one-period cell at index 3 gives copies at 4
        // and 5, then the lesson of its name on the next day and the two after it there: six cells
        // in all.
        AppendFollowingPeriods(result, *cell, *lessons.array, cell->m_time.m_obj, lessons.last, periods);
        const CString name = (*lessons.array)[lessons.first].m_strName;
        CDataObj day = cell->m_time.m_obj;
        // The count is tested first, so day is not moved on once enough days have been added.
        for (int i = 0; i < days && m_document.FindAdjacentDayLesson(*cell, browse, day, 1, name, false, nullptr);
             ++i) {
            int index = 0;
            CSchedLessonArrayHold array;
            const CSchedTime time = FindNamedLesson(*cell, day, name, &index, &array);
            if (!time.IsValid())
                break;
            result.AddCell(CellAt(*cell, time));
            AppendFollowingPeriods(result, *cell, *array, day, index, periods);
        }
    }
    // The copies took over the counts of their source cells. Left in place, they would make a
    // second expansion multiply the lesson's cells.
    result.ResetJoinedCounters();
    return result;
}

void CSchedRelatedCells::FoldLesson(CSchedCell& copy, CSchedCell* first, const CSchedCell& cell,
                                    const CObjActivity& activity, const CCoveredLessons& lessons,
                                    const CSchedBrowse* browse)
{
    // The days of the lesson, each with its lesson times and the index of the lesson's first period.
    struct CLessonDay {
        CDataObj day;
        CSchedLessonArrayHold array;
        int first = 0;
    };
    // The cell's own day comes first, so the number of joined days is the size less one.
    std::vector<CLessonDay> days{{cell.m_time.m_obj, lessons.array, lessons.first}};
    if (activity.m_span > 1) {
        const CString name = (*lessons.array)[lessons.first].m_strName;
        CDataObj day = cell.m_time.m_obj;
        while (m_document.FindAdjacentDayLesson(cell, browse, day, 1, name, false, nullptr)) {
            CLessonDay next{day, nullptr, 0};
            CSchedCell* same = FindUnvisitedSame(first, cell, FindNamedLesson(cell, day, name, &next.first, &next.array));
            if (same == nullptr)
                break;
            // Marked at once, so that CompactCells does not later start a new lesson from this
            // day's cell.
            same->m_flags |= CSchedCell::kHandled;
            days.push_back(next);
        }
    }
    int periods = 0;
    // A further period counts when the lesson has it on every one of its days.
    for (int step = 1; activity.m_length > 0; ++step) {
        std::vector<CSchedCell*> found;
        for (const CLessonDay& lessonDay : days) {
            // The step is counted from each day's own first index, so days whose arrays place the
            // lesson differently are still compared period by period.
            CSchedCell* same =
                FindUnvisitedSame(first, cell, lessonDay.array->GetLessonTime(lessonDay.day, lessonDay.first + step));
            if (same == nullptr)
                break;
            found.push_back(same);
        }
        // Cells are marked only after every day has matched. If the period exists on one of two
        // days, its cell stays unmarked and gets a copy of its own later, so the counts always
        // describe a full block of days by periods.
        if (found.size() < days.size())
            break;
        for (CSchedCell* same : found)
            same->m_flags |= CSchedCell::kHandled;
        ++periods;
    }
    // Two days of three periods become 1 joined day and 2 joined periods, the counts that
    // ExpandCells turns back into cells.
    copy.SetJoinedDays(static_cast<int>(days.size()) - 1);
    copy.SetJoinedPeriods(periods);
}

CSchedCellPtr CSchedRelatedCells::CompactCells(CSchedCell* first, const CSchedBrowse* browse)
{
    const auto held = HoldWholeRun(m_schedules);
    // The mark lives on the caller's cells, so it is cleared both before, against leftovers that
    // would hide cells, and after. Two foldings of one chain must not overlap.
    const auto clearVisited = [first] {
        for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
            cell->m_flags &= static_cast<BYTE>(~CSchedCell::kHandled);
    };
    clearVisited();
    CSchedCellPtr result;
    result.SetSorted(false);
    for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if ((cell->m_flags & CSchedCell::kHandled) != 0)
            continue;
        // Copied before the mark is set, so the result does not carry it. Marking the cell itself
        // keeps the folding from finding it as its own further period.
        CSchedCell copy(*cell);
        cell->m_flags |= CSchedCell::kHandled;
        const CObjActivity* activity = PeriodActivityOf(*cell);
        CCoveredLessons lessons;
        // Folding looks forward only. If a chain holds period 4 before period 3, period 4 is
        // already marked when 3 looks for it, and both stay separate; a lesson's first cell should
        // therefore come first.
        if (activity != nullptr && (activity->m_length >= 1 || activity->m_span >= 2)
            && FindCoveredLessons(*cell, lessons))
            FoldLesson(copy, first, *cell, *activity, lessons, browse);
        result.AddCell(copy);
    }
    clearVisited();
    return result;
}

CSchedCellPtr CSchedRelatedCells::ResolveCells(const CSchedCell* first, bool ownOnly)
{
    const auto held = HoldWholeRun(m_schedules);
    CSchedCellPtr result;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        // Must come before LessonActivityOf, which rejects display copies; here they pass through
        // unchanged.
        if (cell->IsDisplayCopy()) {
            result.AddCell(*cell);
            continue;
        }
        CObjActivity* activity = LessonActivityOf(*cell);
        if (activity == nullptr)
            continue;
        if (!activity->m_inMinutes) {
            result.AddCell(*cell);
            continue;
        }
        // An activity in minutes is looked up again at the cell's time. One given cell can yield
        // several filed cells, or none when no filed cell equals it.
        const CSchedCellPtr filed = m_schedules.GetActivityCells(activity, cell->m_time, ownOnly, true, false, false, true);
        for (const CSchedCell* found = filed.GetFirst(); found != nullptr; found = found->m_next) {
            if (!found->IsEqual(*cell))
                continue;
            CSchedCell resolved(*found);
            // The filed cell does not know the context in which the given one was looked at, so
            // this is carried over by hand.
            resolved.m_blockedFor = cell->m_blockedFor;
            result.AddCell(resolved);
        }
    }
    return result;
}

CSchedCellPtr CSchedRelatedCells::CollectInSets(const CSchedCell* first, int setType, const CSetVisit& visit)
{
    const auto held = HoldWholeRun(m_schedules);
    CSchedCellPtr result;
    // Taken from the whole chain before the loop, so an activity whose cell comes later in the
    // chain is already known as the chain's own.
    const CDataObjs own = first != nullptr ? first->GetChainActivities() : CDataObjs();
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        // Blocked cells are dropped before their set is looked at. A set found here came through
        // the cell's activity, which is why that is dereferenced without a test.
        if (CObj* set = cell->IsBlocked() ? nullptr : SetOfType(*cell, setType))
            visit(*cell, *cell->GetActivity(), *set, own, result);
    }
    result.SetFlags(CSchedCell::kQueryMark);
    return result;
}

CSchedCellPtr CSchedRelatedCells::GetParallelCells(const CSchedCell* first, bool ownOnly, bool widenFirst,
                                                  bool includeFixated)
{
    return CollectInSets(first, CObjSet::SET_SIMULTANEOUS,
                         [&](const CSchedCell& cell, CObjActivity&, CObj& set, const CDataObjs& own,
                             CSchedCellPtr& result) {
                             const CDataObjs& members = *set.GetChildren();
                             for (int i = 0; i < members.GetCount(); ++i) {
                                 const CDataObj& member = *members.GetPtrAt(i);
                                 // Passes over activities already in the chain. With a set of A, B
                                 // and C and a chain holding a cell of A and one of B, just C is
                                 // queried, once at each cell's time.
                                 if (member.IsSet() && own.Find(member) < 0)
                                     result.AddCells(m_schedules
                                                         .GetActivityCells(member.m_pObj, cell.m_time, ownOnly,
                                                                           widenFirst, false, false, includeFixated)
                                                         .GetFirst());
                             }
                         });
}

CSchedCellPtr CSchedRelatedCells::GetSequenceCells(const CSchedCell* first, bool ownOnly)
{
    return CollectInSets(first, CObjSet::SET_CONSECUTIVE, [&](const CSchedCell& cell, CObjActivity& activity, CObj&,
                                                             const CDataObjs& own, CSchedCellPtr& result) {
        // The order of the sequence is that of the siblings in the collection's tree; an activity
        // without a node there has no neighbours and adds nothing.
        const CDataTreeNode* node =
            activity.m_pObjs != nullptr ? activity.FindTreeNode(&activity.m_pObjs->m_tree) : nullptr;
        if (node == nullptr)
            return;
        const CDataObj& day = cell.m_time.m_obj;
        CSchedTime running = cell.m_time;
        // The siblings one way, nearest first, for as long as each has a cell next to the range.
        const auto walk = [&](bool before) {
            for (const CDataTreeNode* sibling = before ? node->GetPrevious() : node->GetNext(); sibling != nullptr;
                 sibling = before ? sibling->GetPrevious() : sibling->GetNext()) {
                CObj* other = sibling->GetItem().GetObject();
                // An activity of the chain is stepped over without ending the walk, so siblings
                // beyond it are still reached.
                if (other == nullptr || own.Find(other->m_selfRef) >= 0)
                    continue;
                const CSchedTime range =
                    before ? CSchedTime(day, 0, running.m_start) : CSchedTime(day, running.m_start, 2880);
                const CSchedCellPtr cells = m_schedules.GetActivityCells(other, range, ownOnly, false, true, false, true);
                const CSchedCell* kept = before ? cells.GetLatestEndCell() : cells.GetEarliestStartCell();
                // A sibling with no cell in the range ends this direction, even if one further
                // away has cells.
                if (kept == nullptr)
                    return;
                result.AddCell(*kept);
                // Widening the range makes the next sibling look beyond this one. Walking back
                // from 600 to 645, a cell from 500 to 545 widens it to 500 to 645, and the next
                // search ends at 500.
                running.Union(kept->m_time);
            }
        };
        walk(true);
        walk(false);
    });
}

void CSchedRelatedCells::ForEachFilteredCell(const CDataObj& object, const CSchedFilter& filter,
                                             const std::function<void(const CSchedCell&)>& visit)
{
    // Takes no lock itself; both collectors hold it around their calls. Blocked cells are asked
    // for as well, so visitors must expect cells without an activity.
    CSchedCellQuery query;
    query.withDescendants = true;
    query.withBlocked = true;
    for (int i = 0; i < filter.m_days.GetCount(); ++i) {
        CSchedTime time = filter.GetObjectTime(filter.m_days.GetAt(i));
        // A negative bound is an unset one: a filter time of 480 to -1 becomes 480 to kMaxMinute,
        // and -1 to -1 the full range from 0.
        time.m_start = time.m_start >= 0 ? time.m_start : 0;
        time.m_end = time.m_end >= 0 ? time.m_end : CSchedTime::kMaxMinute;
        const CSchedCellPtr cells = m_schedules.GetCells(object, time, query);
        // The chain belongs to this day's query, so a visitor must copy what it wants to keep
        // beyond its call.
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            visit(*cell);
    }
}

void CSchedRelatedCells::CollectCellObjects(const CDataObjs& objects, const CSchedFilter& filter, CDataObjs& out)
{
    const auto held = HoldWholeRun(m_schedules);
    for (int i = 0; i < objects.GetCount(); ++i) {
        ForEachFilteredCell(objects.GetAt(i), filter, [&out](const CSchedCell& cell) {
            if (cell.m_activity.IsSet())
                out.Add(cell.m_activity);
            // Counts through the kinds from teacher to last resource, so the resource kinds have
            // to stay consecutive in their enumeration. Results are added to what out already
            // holds.
            for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
                const CDataObjs involved = cell.GetObjects(kind);
                for (int j = 0; j < involved.GetCount(); ++j)
                    out.Add(involved.GetAt(j));
            }
        });
    }
}

void CSchedRelatedCells::CollectCellActivities(const CDataObj& object, const CSchedFilter& filter,
                                               CDataObjs& activities, CDataObjsMap<CDataObjs>* map)
{
    const auto held = HoldWholeRun(m_schedules);
    ForEachFilteredCell(object, filter, [&](const CSchedCell& cell) {
        if (!cell.m_activity.IsSet())
            return;
        activities.Add(cell.m_activity);
        // Lists the object that was asked for, not those in the cell. Calls for several objects
        // may share one map: an activity found under two of them ends up with both.
        if (map != nullptr)
            map->GetOrCreate(cell.m_activity)->Add(object);
    });
}
