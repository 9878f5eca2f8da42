// The cell state flags of CSchedConflicts: what occupies an object at the times of a filter, and the
// flags read back from a comparison table of conflict codes. Nothing here changes the timetable.

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellPtr.h"
#include "schedule/SchedComparisonTable.h"
#include "schedule/SchedConflictKinds.h"
#include "schedule/SchedConflicts.h"
#include "schedule/SchedSchedules.h"

#include <atomic>
#include <vector>

namespace {

// Null means that the caller cannot cancel. Relaxed order is enough because the flag is only a
// request to stop and announces no other data.
bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The filter's time ranges, in order.
std::vector<CSchedTime> FilterRanges(const CSchedFilter& filter)
{
    CSchedTimes times;
    filter.GetTimes(times, true);
    std::vector<CSchedTime> ranges;
    for (POSITION position = times.GetHeadPosition(); position != nullptr;)
        ranges.push_back(times.GetNext(position));
    return ranges;
}

}  // namespace

// Walks the cells in each range of the filter and gathers what takes the time into state, while
// the activity's own fitness for the object is kept apart in result and joined at the end. Without
// a time restriction only the fitness is answered. A cancelled run returns what it has gathered so
// far, which may still be kCellFree.
int CSchedConflicts::GetCellConflicts(const CDataObj& obj, const CSchedFilter& filter, const CDataObj& activity,
                                      CObj* excluded, const std::atomic<bool>* cancel)
{
    int result = 0;
    // An empty activity reference gives a null pointer here, so no fitness is tested.
    if (auto* tried = dynamic_cast<CObjActivity*>(activity.m_pObj);
        tried != nullptr && tried->IsIncompatible(obj, nullptr, nullptr, nullptr))
        result = kCellUnsuitable;
    if (!filter.HasTimeRestriction())
        return result;
    CSchedCellQuery query;
    query.withDescendants = true;
    query.withBlocked = true;
    int state = kCellFree;
    for (const CSchedTime& range : FilterRanges(filter)) {
        if (IsCancelled(cancel))
            break;
        const CSchedCellPtr cells = m_schedules.GetCells(obj, range, query);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // A blocked cell outranks everything: the search ends, and even kCellUnsuitable is
            // left out of the answer.
            if (cell->IsBlocked())
                return kCellBlocked;
            CObjActivity* placed = cell->GetActivity();
            if (placed == nullptr)
                continue;
            if (cell->m_activity.m_pObj == activity.m_pObj) {
                // The activity's own cell counts only while nothing else was found; it does not
                // displace the flags of other activities.
                if (state == kCellFree)
                    state = kCellSameActivity;
                continue;
            }
            if (excluded != nullptr && IsExcludedBy(*placed, *excluded))
                continue;
            if (cell->IsFixated()) {
                // This replaces the flags gathered before, while later cells still add theirs: an
                // undated, a fixated and a dated cell in this order give kCellFixated with
                // kCellDated.
                state = kCellFixated;
                continue;
            }
            // Once something takes the time it is no longer free.
            state = (state == kCellFree ? 0 : state) | (cell->HasDatedActivity() ? kCellDated : kCellUndated);
        }
    }
    return state | result;
}

// Joins the codes of all ranges first and then names a single state, so the order of the tests
// below is the ranking: same activity, unavailable, fixated, undated, dated.
int CSchedConflicts::CellFlagsFromTable(const CSchedFilter& filter, const CSchedComparisonTable& table,
                                        const std::atomic<bool>* cancel)
{
    const std::vector<CSchedTime> ranges = FilterRanges(filter);
    int codes = ranges.empty() ? kCellNoRanges : 0;
    for (const CSchedTime& range : ranges) {
        if (IsCancelled(cancel))
            break;
        // A range outside the table's answers -1, which names no code.
        if (const int value = table.GetValue(range); value > 0)
            codes |= value;
    }
    const int kind = ConflictKindOf(codes);
    if (kind == 0)
        return kCellFree;
    if ((kind & CONFLICT_SAME_ACTIVITY) != 0)
        return kCellSameActivity;
    if ((kind & CONFLICT_UNAVAILABLE) != 0)
        return kCellBlocked;
    if ((kind & CONFLICT_MARK_FIXATED) != 0)
        return kCellFixated;
    // A double booking counts as undated only without the dated mark. If one range brings the
    // booking and another the mark, the joined kind has both and the answer is kCellDated.
    if ((kind & CONFLICT_DOUBLE_BOOKED) != 0 && (kind & CONFLICT_MARK_DATED) == 0)
        return kCellUndated;
    if ((kind & CONFLICT_MARK_DATED) != 0)
        return kCellDated;
    return kCellFree;
}
