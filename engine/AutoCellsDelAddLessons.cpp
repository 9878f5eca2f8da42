/*
 * Places and removes lessons as changes per slot, from a single lesson up to a block with its days
 * and chain. AddLessonBlock goes to the chain's start, clears a member's slots and then fills them
 * through AddLesson, which removes remaining conflicts before it records the lesson. Deletion
 * mirrors this through DeleteLessonBlock and DeleteLesson, while the other chain members are taken
 * off by way of DeleteConflicts. A parent's changes are consulted as well, so that one slot does
 * not both add and delete the same lesson.
 */
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "model/ObjSet.h"

#include <algorithm>

namespace {

// The block of the length from the slot on, on its day.
CAutoTimeSlot BlockEnd(const CAutoTimeSlot& slot, int length)
{
    // Both ends count as part of the block, hence the minus one: length 3 from lesson 3 ends at
    // lesson 5.
    return CAutoTimeSlot(slot.m_lesson + length - 1, slot.m_day, slot.m_timeScale);
}

}  // namespace

// Changes both arguments in place, for Consecutive and Successively chains. The record becomes the
// first member even when false is returned, so after a failure neither argument may be used as a
// position.
bool CAutoCellsDelAdd::MoveToChainStart(CAutoIDInfo*& record, CAutoTimeSlot& slot)
{
    const int kind = record->GetChainKind();
    if ((kind != CObjSet::SET_CONSECUTIVE && kind != CObjSet::SET_SUCCESSIVE) || !record->m_pFirst ||
        record == record->m_pFirst)
        return true;
    const CAutoEngine& grid = *record->m_pEngine;
    const bool valid = kind == CObjSet::SET_CONSECUTIVE ? slot.BackLessons(grid, record->m_offset)
                                                        : slot.PrevDays(grid, record->m_offset) && slot.IsValid(grid);
    record = record->m_pFirst;
    return valid;
}

int CAutoCellsDelAdd::AddLesson(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoCellNotes notes)
{
    const CAutoEngine& engine = *record->m_pEngine;
    // A record whose m_timeScale is -1 accepts a slot of any scale.
    if (!slot.IsValid(engine) || (record->m_timeScale != -1 && slot.m_timeScale != record->m_timeScale))
        return kInvalid;
    if (m_checkPatterns != 0 && record->m_forbidden.TestBit(slot.m_day, slot.m_lesson) != 0)
        return kForbidden;
    notes.m_third = m_runStamp;
    // Asked before conflicts are looked for, so that adding a lesson a second time removes
    // nothing.
    if (IsPresentAt(*record->m_pLessonGroup, record, slot))
        return kAlreadyThere;
    int result = 0;
    // Counted first: most places are free, and their cells need no copies.
    const CAutoIDInfo* chain = record->GetChainKind() == CObjSet::SET_SIMULTANEOUS ? record->m_pChainHead : nullptr;
    if (m_checkConflicts != 0 && record->m_pNeighbourhood &&
        CountOverlappingCells(*record->m_pNeighbourhood, slot, chain) > 0) {
        CAutoCells conflicts(engine.GetDayCount());
        const int count = CollectOverlappingCells(*record->m_pNeighbourhood, slot, conflicts);
        if (count > 0) {
            if (IsStop(AccumulateResult(DeleteConflictingCells(conflicts), result)))
                return result;
            m_removedCount += count;
        }
    }
    if (m_checkConflicts != 0 && engine.m_nOnlineGap > 0 && record->m_pOnlineNeighbourhood &&
        IsStop(AccumulateResult(RemoveOnlineGapConflicts(record, slot), result)))
        return result;
    CAutoCellDelAdd* changes = GetOrCreateDelta(slot, true);
    // A lesson deleted at this slot, here or in the parent, cannot be added again, just as
    // DeleteLesson refuses one that was added. Uses of objects differ: there, opposite changes
    // cancel out in SetNetUse.
    if (m_pParent && m_pParent->IsDeletedAt(record, slot))
        return kCannotAdd;
    if (changes->Deletes(record))
        return result | kCannotAdd;
    // The amount and the entry in m_addedRecords belong together; DeleteLesson keeps
    // SubtractAmount and m_deletedRecords in step in the same way.
    AddAmount(record, slot, 1);
    notes.m_first = 1;
    changes->m_addedRecords[record] = notes;
    return result | kAdded;
}

int CAutoCellsDelAdd::DeleteLesson(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoCellNotes notes)
{
    if (!slot.IsValid(*record->m_pEngine))
        return kInvalid;
    // Holds whatever m_checkPatterns says, and comes before the presence test, so a fixed slot
    // answers kCannotDelete even when the lesson is not there.
    if (record->m_fixed.TestBit(slot.m_day, slot.m_lesson) != 0)
        return kCannotDelete;
    notes.m_third = m_runStamp;
    if (!IsPresentAt(*record->m_pLessonGroup, record, slot))
        return kNothingThere;
    CAutoCellDelAdd* changes = GetOrCreateDelta(slot, true);
    if ((m_pParent && m_pParent->IsAddedAt(record, slot)) || changes->Adds(record))
        return kCannotDelete;
    SubtractAmount(record, slot);
    notes.m_first = 1;
    changes->m_deletedRecords[record] = notes;
    return kDeleted;
}

int CAutoCellsDelAdd::AddLessonBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoCellNotes& notes)
{
    CAutoTimeSlot start = slot;
    if (!MoveToChainStart(record, start))
        return kInvalid;
    const CAutoEngine& grid = *record->m_pEngine;
    const int kind = record->GetChainKind();
    const bool withMembers = kind == CObjSet::SET_SIMULTANEOUS || kind == CObjSet::SET_CONSECUTIVE;
    int result = 0;
    // A Successively chain's members follow each other on the next days.
    for (CAutoIDInfo* member = record; member; member = kind == CObjSet::SET_SUCCESSIVE ? member->m_pNext : nullptr) {
        const int days = std::max(1, member->m_span);
        CAutoTimeSlot day = start;
        for (int d = 0; d < days; ++d) {
            // Checking the block's last lesson as well keeps it from running past the end of the
            // day. A failure on any day returns before a lesson of this member is placed.
            if (!day.IsValid(grid) || !BlockEnd(day, member->m_length).IsValid(grid))
                return AccumulateResult(kInvalid, result);
            // All days are cleared before the first is filled. Clearing takes a lesson's other
            // days and chain along, so clearing day 2 after filling day 1 could remove what was
            // just placed.
            const auto clear = [&](const CAutoTimeSlot& s) { return DeleteConflicts(member, s, true); };
            if (IsStop(AccumulateResult(ForEachLesson(day, member->m_length, clear), result)))
                return result;
            day.NextDays(grid, 1);
        }
        // The second pass needs no validity test of its own, as it visits the same days as the
        // first.
        day = start;
        for (int d = 0; d < days; ++d) {
            const auto place = [&](const CAutoTimeSlot& s) { return AddLesson(member, s, notes); };
            if (IsStop(AccumulateResult(ForEachLesson(day, member->m_length, place), result)) ||
                (withMembers && IsStop(AccumulateResult(AddChainMembers(member, day), result))))
                return result;
            day.NextDays(grid, 1);
        }
        // The next member starts on the day after this one's last.
        start = day;
    }
    return result;
}

int CAutoCellsDelAdd::DeleteLessonBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoCellNotes& notes)
{
    return ForEachLessonOfBlock(*record->m_pLessonGroup, record, slot,
                                [&](const CAutoTimeSlot& s) { return DeleteLesson(record, s, notes); });
}

// Shifts the lesson for Consecutive chains and nothing else, and does not check the outcome:
// lesson 1 with an offset of 2 gives -1, which AddChainMembers then rejects.
CAutoTimeSlot CAutoCellsDelAdd::GetChainStart(const CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    CAutoTimeSlot start = slot;
    if (record->GetChainKind() == CObjSet::SET_CONSECUTIVE)
        start.m_lesson -= record->m_offset;
    return start;
}

int CAutoCellsDelAdd::AddChainMembers(CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    const bool consecutive = record->GetChainKind() == CObjSet::SET_CONSECUTIVE;
    CAutoTimeSlot start = GetChainStart(record, slot);
    // The head's m_length stands for the whole chain. With members of length 2, 1 and 2 and a head
    // length of 5, a third member at lesson 4 with offset 3 gives a start of 1 and an end of 5;
    // the members take lessons 1 to 2, 3, and 4 to 5.
    const CAutoTimeSlot end = consecutive ? BlockEnd(start, record->m_pChainHead->m_length) : start;
    if (!start.IsValid(*record->m_pEngine) || !end.IsValid(*record->m_pEngine))
        return kInvalid;
    int result = 0;
    // Every member takes its place in the chain, the record too, so that the others follow it.
    for (CAutoIDInfo* member = record->m_pFirst; member; member = member->m_pNext) {
        if (member != record) {
            // Carries the member's own time scale, because AddLesson refuses a slot of a different
            // one.
            const CAutoTimeSlot first(start.m_lesson, start.m_day, member->m_timeScale);
            // Goes to AddLesson directly; AddLessonBlock would come back here for the member's
            // chain.
            if (IsStop(AccumulateResult(ForEachLesson(first, member->m_length,
                                                      [&](const CAutoTimeSlot& s) { return AddLesson(member, s, {}); }),
                                        result)))
                return result;
        }
        if (consecutive)
            start.m_lesson += member->m_length;
    }
    return result;
}

int CAutoCellsDelAdd::DeleteChainMembers(CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    const bool consecutive = record->GetChainKind() == CObjSet::SET_CONSECUTIVE;
    CAutoTimeSlot start = GetChainStart(record, slot);
    int result = 0;
    for (CAutoIDInfo* member = record->m_pFirst; member; member = member->m_pNext) {
        // Passing false keeps the call from spreading over the chain again, which this loop
        // already walks.
        if (member != record && IsStop(AccumulateResult(DeleteConflicts(member, start, false), result)))
            return result;
        if (consecutive)
            start.m_lesson += member->m_length;
    }
    return result;
}

// Handles the one slot, without widening to blocks or chains. The entries pass all of AddLesson's
// checks, and their m_third is replaced by the current run stamp.
int CAutoCellsDelAdd::AddLessons(const CAutoCellDelAdd::Records& records, const CAutoTimeSlot& slot)
{
    return ForEachEntry(records, [&](CAutoIDInfo* record, const CAutoCellNotes& notes) {
        return AddLesson(record, slot, notes);
    });
}

int CAutoCellsDelAdd::DeleteLessons(const CAutoCellDelAdd::Records& records, const CAutoTimeSlot& slot)
{
    return ForEachEntry(records, [&](CAutoIDInfo* record, const CAutoCellNotes& notes) {
        return DeleteLesson(record, slot, notes);
    });
}
