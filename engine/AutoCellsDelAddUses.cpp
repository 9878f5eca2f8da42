/*
 * Books and releases the objects that lessons use, as net changes per slot. An added use first has
 * to pass the patterns, then users beyond the object's capacity and lessons out of travel reach
 * are removed, and at last the amount is merged with what the slot's changes already hold. The
 * lesson itself must be present for a use to be added or deleted, so lessons are added before
 * their uses and deleted after them. The remaining methods spread these two operations over
 * blocks, cells and whole maps of cells.
 */
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "model/ObjSet.h"

#include <cstdlib>

namespace {

// The slot's day and lesson lie inside the engine's tables of its time scale.
bool IsInDayTables(const CAutoEngine& engine, const CAutoTimeSlot& slot)
{
    return slot.m_day >= 0 && slot.m_day < engine.GetDayCount() && slot.m_lesson >= 0 &&
           slot.m_lesson < engine.GetDayLessonCount(slot.m_timeScale, slot.m_day);
}

// How much of the object the record's cell among the cells holds for the owner.
int UseAmountFor(const CAutoMapIDCellEx& cells, CAutoIDInfo* record, CAutoExObjectInfo* object,
                 const CAutoExCollection* owner)
{
    const CAutoCellEx* cell = cells.Find(record);
    CAutoCellNotes notes;
    // A use held for another owner counts as 0, just like a missing cell or a missing object.
    return cell && cell->m_objects.Lookup(object, notes) && notes.m_pOwner == owner ? notes.m_amount : 0;
}

// What the changes at a slot add of the record's use of the object for the owner, less what they
// delete.
int NetUseOf(const CAutoCellDelAdd& changes, CAutoIDInfo* record, CAutoExObjectInfo* object,
             const CAutoExCollection* owner)
{
    // Positive when the changes add use, negative when they delete it, and 0 when the slot's
    // changes leave this use as it was.
    return UseAmountFor(changes.m_addedCells, record, object, owner) -
           UseAmountFor(changes.m_deletedCells, record, object, owner);
}

// A collection of objects that are all used, not alternatives.
bool IsRequiredCollection(const CAutoExCollection* collection)
{
    // A null collection, as for an object found in none, counts as not required.
    return collection && collection->m_objects.m_chooseOne == 0;
}

}  // namespace

// Keeps the use on one side: a positive net goes to the added cells, a negative one to the deleted
// cells, and the opposite side is set to 0. A net of -2 is stored as amount 2 among the deleted
// cells; a net of 0 leaves no amount on either side.
void CAutoCellsDelAdd::SetNetUse(CAutoCellDelAdd& changes, CAutoIDInfo* record, CAutoExObjectInfo* object,
                                 const CAutoCellNotes& notes, int amount)
{
    CAutoMapIDCellEx& gains = amount > 0 ? changes.m_addedCells : changes.m_deletedCells;
    CAutoMapIDCellEx& loses = amount > 0 ? changes.m_deletedCells : changes.m_addedCells;
    loses.SetExclusive(record, object, 0);
    if (amount == 0) {
        gains.SetExclusive(record, object, 0);
        return;
    }
    CAutoCellNotes stored = notes;
    stored.m_amount = std::abs(amount);
    gains.SetEntry(record, object, stored);
}

int CAutoCellsDelAdd::AddExclusiveUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                      CAutoCellNotes notes)
{
    const CAutoEngine& engine = *record->m_pEngine;
    if (!IsInDayTables(engine, slot))
        return kInvalid;
    const auto scale = static_cast<size_t>(slot.m_timeScale);
    // The object's own pattern is asked first; the blocked slots of its group follow once the use
    // is known to be new and the lesson present.
    if (m_checkPatterns != 0 && object->m_occupancy.at(scale).TestBit(slot.m_day, slot.m_lesson) != 0)
        return kForbidden;
    notes.m_third = m_runStamp;
    CAutoCellDelAdd* changes = GetOrCreateDelta(slot, true);
    const CAutoGroup& own = *object->m_pGroup;
    if (IsExclusiveUsedAt(notes.m_pOwner, own, record, slot, object))
        return kAlreadyThere;
    // A use cannot stand without its lesson, so AddLesson has to come first.
    if (!IsPresentAt(*record->m_pLessonGroup, record, slot))
        return kInvalid;
    if (m_checkPatterns != 0 && own.m_blocked.at(scale).TestBit(slot.m_day, slot.m_lesson) != 0)
        return kForbidden;
    int result = 0;
    // Most objects have no other user at the slot, and then no cells to collect.
    if (CountOverlappingCells(own, slot) > 0 &&
        IsStop(AccumulateResult(DeleteUsersInTheWay(record, slot, object, notes), result)))
        return result;
    if (m_checkConflicts != 0 && object->m_nMaxTravelTime != 0 &&
        IsStop(AccumulateResult(RemoveTravelConflicts(record, slot, object), result)))
        return result;
    // If the changes had deleted 1, held is -1 and adding 1 brings the net to 0: the deletion is
    // undone and kUseTakenBack is returned. Starting from 0, the same call stores 1 and returns
    // kAdded.
    const int held = NetUseOf(*changes, record, object, notes.m_pOwner);
    SetNetUse(*changes, record, object, notes, held + notes.m_amount);
    return result | (held < 0 ? kUseTakenBack : kAdded);
}

int CAutoCellsDelAdd::DeleteUsersInTheWay(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                          const CAutoCellNotes& notes)
{
    // The lessons that use the object or one of its parts.
    CAutoCells users(record->m_pEngine->GetDayCount());
    CollectOverlappingCells(*object->m_pGroup, slot, users);
    // The same use for the same owner was already answered with kAlreadyThere, so what is found
    // here is another use by this record, through a different owner or an overlapping part or
    // time.
    if (users.ContainsRecord(record))
        return kInvalid;
    if (record->GetChainKind() == CObjSet::SET_SIMULTANEOUS) {
        // Members of a Simultaneously chain share an object that each of them requires.
        const bool required = IsRequiredCollection(record->m_exCollections.FindByObject(object));
        // A chain partner is dropped from the users only if both sides require the object, and
        // then it neither counts against the capacity nor gets deleted. If either side merely has
        // it as an alternative, the addition is refused.
        for (CAutoIDInfo* member = record->m_pFirst; member; member = member->m_pNext) {
            if (member == record || !users.ContainsRecord(member))
                continue;
            if (!required || !IsRequiredCollection(member->m_exCollections.FindByObject(object)))
                return kInvalid;
            users.RemoveRecord(member);
        }
    }
    // Counted after the chain partners have been dropped, so m_removedCount grows by the cells
    // handed over for deletion.
    const int count = users.CountCells();
    // Reaching the capacity exactly is allowed: with capacity 3 and 2 in use, adding 1 fits.
    // Adding 2 does not, and then all remaining users are deleted, not just enough of them to make
    // room.
    if (m_checkConflicts == 0 || object->m_bActive == 0 || count == 0 ||
        object->m_nCapacity >= users.GetExclusiveAmount(object) + notes.m_amount)
        return 0;
    const int result = DeleteConflictingCells(users);
    if (!IsStop(result))
        m_removedCount += count;
    return result;
}

int CAutoCellsDelAdd::DeleteExclusiveUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                         CAutoCellNotes notes)
{
    if (!IsInDayTables(*record->m_pEngine, slot))
        return kInvalid;
    notes.m_third = m_runStamp;
    CAutoCellDelAdd* changes = GetOrCreateDelta(slot, true);
    if (!IsExclusiveUsedAt(notes.m_pOwner, *object->m_pGroup, record, slot, object))
        return kNothingThere;
    if (!IsPresentAt(*record->m_pLessonGroup, record, slot))
        return kInvalid;
    // The mirror of adding: if the changes had added 1, held is 1 and deleting 1 cancels it,
    // giving kUseGivenBack. From 0 the net becomes -1 and is stored as a deletion.
    const int held = NetUseOf(*changes, record, object, notes.m_pOwner);
    SetNetUse(*changes, record, object, notes, held - notes.m_amount);
    return held > 0 ? kUseGivenBack : kDeleted;
}

// Counts m_length lessons on from the slot, so the slot has to be the block's first lesson.
int CAutoCellsDelAdd::AddExclusiveUseBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                           const CAutoCellNotes& notes)
{
    return ForEachLesson(slot, record->m_length,
                         [&](const CAutoTimeSlot& s) { return AddExclusiveUse(record, s, object, notes); });
}

// Looks for the block in the object's group, whereas DeleteLessonBlock looks in the record's
// lesson group.
int CAutoCellsDelAdd::DeleteExclusiveUseBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                              const CAutoCellNotes& notes)
{
    return ForEachLessonOfBlock(*object->m_pGroup, record, slot,
                                [&](const CAutoTimeSlot& s) { return DeleteExclusiveUse(record, s, object, notes); });
}

int CAutoCellsDelAdd::AddCellExclusiveUses(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoExObjects& objects)
{
    return ForEachEntry(objects.GetObjects(), [&](CAutoExObjectInfo* object, const CAutoCellNotes& notes) {
        return AddExclusiveUse(record, slot, object, notes);
    });
}

int CAutoCellsDelAdd::DeleteCellExclusiveUses(CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                              const CAutoExObjects& objects)
{
    return ForEachEntry(objects.GetObjects(), [&](CAutoExObjectInfo* object, const CAutoCellNotes& notes) {
        return DeleteExclusiveUse(record, slot, object, notes);
    });
}

// The objects come from a single cell but are released over the block; a lesson that does not use
// one of them answers kNothingThere. DeleteCells calls this just before DeleteLessonBlock.
int CAutoCellsDelAdd::DeleteCellExclusiveUsesBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                                   const CAutoExObjects& objects)
{
    return ForEachEntry(objects.GetObjects(), [&](CAutoExObjectInfo* object, const CAutoCellNotes& notes) {
        return DeleteExclusiveUseBlock(record, slot, object, notes);
    });
}

// The records' lessons must already be at the slot, so AddLessons has to run before this for the
// same changes.
int CAutoCellsDelAdd::AddCellsExclusiveUses(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot)
{
    return ForEachEntry(cells.GetCells(), [&](CAutoIDInfo* record, const std::unique_ptr<CAutoCellEx>& cell) {
        return AddCellExclusiveUses(record, slot, cell->m_objects);
    });
}

// Has to run before DeleteLessons at the same slot, since a use whose lesson is gone is answered
// with kInvalid and stays booked.
int CAutoCellsDelAdd::DeleteCellsExclusiveUses(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot)
{
    return ForEachEntry(cells.GetCells(), [&](CAutoIDInfo* record, const std::unique_ptr<CAutoCellEx>& cell) {
        return DeleteCellExclusiveUses(record, slot, cell->m_objects);
    });
}
