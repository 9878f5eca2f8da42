/*
 * Takes lessons off the timetable that stand in the way of a placement, at one slot or, for online
 * gaps and travel times, elsewhere on the same day. The deletions pass through DeleteCells, which
 * widens a collected cell to its block and, if asked, to its days and chain, then deletes it or
 * goes round again through DeleteConflicts with withChain false. Results are bit flags gathered on
 * the way up, and a stop flag ends the walk.
 */
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoCollectedCells.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "model/ObjSet.h"

#include <algorithm>

namespace {

// Every other slot of the slot's day in the group's time scales, ascending.
template <class Visit>
int ForEachOtherSlotOfDay(const CAutoEngine& engine, const CAutoGroup& group, const CAutoTimeSlot& slot, Visit visit)
{
    // A visitor returns 0 when it has nothing to report; other flags add up over the slots until
    // one of them means stop.
    int result = 0;
    for (int i = 0; i < group.m_timeScales.GetCount(); ++i) {
        const int scale = group.m_timeScales.GetAt(i);
        const int lessons = engine.GetDayLessonCount(scale, slot.m_day);
        for (int lesson = 0; lesson < lessons; ++lesson) {
            const CAutoTimeSlot other(lesson, slot.m_day, scale);
            if (other == slot)
                continue;
            result |= visit(other);
            if (CAutoCellsDelAdd::IsStop(result))
                return result;
        }
    }
    return result;
}

}  // namespace

// With withChain false the work stays with the collected cells' own blocks on this day, which lets
// DeleteCells and DeleteChainMembers call back here without circling through the chain.
int CAutoCellsDelAdd::DeleteConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot, bool withChain)
{
    CAutoCollectedCells cells;
    CollectCellsAt(*record->m_pLessonGroup, slot, cells.Get());
    return DeleteCells(cells.Get(), slot, withChain);
}

// Leaves m_removedCount alone: AddLesson and DeleteUsersInTheWay add their own count once this
// returns without a stop.
int CAutoCellsDelAdd::DeleteConflictingCells(const CAutoCells& cells)
{
    int result = 0;
    for (int day = 0; day < cells.GetDays(); ++day) {
        for (const CAutoSlotCell* place = cells.GetDayHead(day); place; place = place->m_pNext) {
            if (IsStop(AccumulateResult(DeleteCells(place->m_cells, place->m_slot, true), result)))
                return result;
        }
    }
    return result;
}

int CAutoCellsDelAdd::DeleteCells(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot, bool withChain)
{
    int result = 0;
    for (const auto& [owner, cell] : cells.GetCells()) {
        // Collected before an earlier entry's placement took it along: nothing is left of it.
        if (IsDeletedAt(owner, slot)) {
            AccumulateResult(kNothingThere, result);
            continue;
        }
        // These two may move to the chain's start, while owner and slot keep naming the collected
        // cell for the comparison in the loop.
        CAutoIDInfo* record = owner;
        CAutoTimeSlot place = slot;
        if (withChain && !MoveToChainStart(record, place))
            return AccumulateResult(kInvalid, result);
        const CAutoEngine& grid = *record->m_pEngine;
        CAutoTimeSlot first;
        CAutoTimeSlot last;
        // The slot may lie inside a longer lesson. For a block on lessons 2 to 4 met at lesson 3,
        // place becomes lesson 2, differs from slot and goes through DeleteConflicts, where slot
        // and block start then agree and the deletion is done.
        if (record->m_length > 1) {
            if (!FindLessonBlock(*record->m_pLessonGroup, record, place, first, last))
                continue;
            place = first;
        }
        if (withChain && record->m_span > 1) {
            if (!FindDayBlock(*record->m_pLessonGroup, record, place, first, last))
                continue;
            place = first;
        }
        const int kind = record->GetChainKind();
        const bool withMembers = withChain && (kind == CObjSet::SET_SIMULTANEOUS || kind == CObjSet::SET_CONSECUTIVE);
        // A Successively chain's members follow each other on the next days.
        for (CAutoIDInfo* member = record; member;
             member = withChain && kind == CObjSet::SET_SUCCESSIVE ? member->m_pNext : nullptr) {
            // place runs on from member to member: in a Successively chain starting on day 0,
            // spans of 2 and 1 cover days 0 and 1, then day 2.
            const int days = withChain ? std::max(1, member->m_span) : 1;
            for (int d = 0; d < days; ++d) {
                if (member == owner && place == slot) {
                    // The uses go before the lesson, because DeleteExclusiveUse answers kInvalid
                    // for a use whose lesson is no longer present.
                    if (IsStop(AccumulateResult(DeleteCellExclusiveUsesBlock(member, place, cell->m_objects), result)) ||
                        IsStop(AccumulateResult(DeleteLessonBlock(member, place, cell->m_notes), result)))
                        return result;
                } else if (IsStop(AccumulateResult(DeleteConflicts(member, place, false), result))) {
                    return result;
                }
                if (withMembers && IsStop(AccumulateResult(DeleteChainMembers(member, place), result)))
                    return result;
                place.NextDays(grid, 1);
            }
        }
    }
    return result;
}

int CAutoCellsDelAdd::RemoveOnlineGapConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    const CAutoEngine& engine = *record->m_pEngine;
    if (!engine.m_bOnline || !record->m_pOnlineNeighbourhood)
        return 0;
    const CAutoGroup& online = *record->m_pOnlineNeighbourhood;
    const CSchedTime& time = engine.GetLessonTime(slot);
    return ForEachOtherSlotOfDay(engine, online, slot, [&](const CAutoTimeSlot& other) {
        // A gap equal to the limit is enough: with m_nOnlineGap at 30, a slot 29 minutes away is
        // searched and one 30 minutes away is left alone.
        if (CAutoEngine::GetGapMinutes(time, engine.GetLessonTime(other)) >= engine.m_nOnlineGap)
            return 0;
        CAutoCollectedCells cells;
        CollectCellsAt(online, other, cells.Get());
        int result = 0;
        for (const auto& [neighbour, cell] : cells.Get().GetCells()) {
            // This also passes over the record's own lessons.
            if (neighbour->m_online == record->m_online)
                continue;
            if (IsStop(AccumulateResult(DeleteConflicts(neighbour, other, true), result)))
                break;
            ++m_removedCount;
        }
        return result;
    });
}

int CAutoCellsDelAdd::RemoveTravelConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object)
{
    const CAutoEngine& engine = *record->m_pEngine;
    if (!record->m_pNeighbourhood)
        return 0;
    // Asked for each use added, where the breaks are mostly longer than any walk.
    const CAutoDayLesson& lesson = engine.GetLessonRecord(slot);
    const CAutoGroup& own = *object->m_pGroup;
    bool near = false;
    // One time scale with a lesson closer than the longest travel time is enough to need the full
    // search.
    for (int i = 0; i < own.m_timeScales.GetCount() && !near; ++i)
        near = lesson.m_nearestMinutes[static_cast<size_t>(own.m_timeScales.GetAt(i))] < object->m_nMaxTravelTime;
    if (!near)
        return 0;
    const CSchedTime& time = lesson.m_time;
    return ForEachOtherSlotOfDay(engine, own, slot, [&](const CAutoTimeSlot& other) {
        const int gap = CAutoEngine::GetGapMinutes(time, engine.GetLessonTime(other));
        // Skipping here relies on m_nMaxTravelTime being no smaller than any entry of
        // m_travelTimes.
        if (gap >= object->m_nMaxTravelTime)
            return 0;
        CAutoCollectedCells cells;
        CollectCellsAt(*record->m_pNeighbourhood, other, cells.Get());
        int result = 0;
        for (const auto& [neighbour, cell] : cells.Get().GetCells()) {
            const auto& uses = cell->m_objects.GetObjects();
            // With a gap of 10 minutes, a used object 15 minutes away is too far and one 10
            // minutes away is not. Objects without an entry in m_travelTimes raise no conflict.
            const bool tooFar = std::any_of(uses.begin(), uses.end(), [&](const auto& use) {
                const auto travel = object->m_travelTimes.find(use.first);
                return travel != object->m_travelTimes.end() && gap < travel->second;
            });
            if (!tooFar)
                continue;
            // The stop flag stays in result, so leaving this loop also ends the walk over the
            // day's slots.
            if (IsStop(AccumulateResult(DeleteConflicts(neighbour, other, true), result)))
                break;
            ++m_removedCount;
        }
        return result;
    });
}
