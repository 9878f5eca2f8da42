/*
 * Hands out a slot's changes for writing, takes them back on undo, and answers reads by laying the
 * parent's changes and then its own over a group's cells. Slot changes are counted handles copied
 * on write: copies of a delta and the undo log share one object until HandOutChanges or OwnChanges
 * makes a separate one. Amounts live beside the slots with a log of their own, and Undo winds both
 * logs back to the lengths noted when the mark was made. m_pLastChanges is a shortcut past the
 * slot search, so it has to be dropped wherever slot objects are replaced. Objects given up go to
 * the lent spares, if any, and the next changes are built in them.
 */
#include "engine/AutoCellsDelAdd.h"

#include "engine/AutoCells.h"
#include "engine/AutoCellsRecording.h"
#include "engine/AutoCollectedCells.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <span>

namespace {

// Unique in the process: each thread takes a range of stamps at a time.
uint64_t NextStamp()
{
    constexpr uint64_t kRange = uint64_t{1} << 20;
    // Starts at 1, so that 0 stays free to mean no stamp. The first thread gets 1 to 1048576, the
    // next range starts at 1048577. Relaxed order is enough, since the stamps need to differ but
    // order no other memory.
    static std::atomic<uint64_t> ranges{1};
    thread_local uint64_t next = 0;
    thread_local uint64_t end = 0;
    // Both are 0 on a thread's first call, so that call fetches a range too.
    if (next == end) {
        next = ranges.fetch_add(kRange, std::memory_order_relaxed);
        end = next + kRange;
    }
    return next++;
}

// Moves the entry with its notes to the new key; an entry the new record already had is
// overwritten.
void RenameRecordEntry(CAutoCellDelAdd::Records& records, CAutoIDInfo* oldRecord, CAutoIDInfo* newRecord)
{
    const auto found = records.find(oldRecord);
    if (found == records.end() || oldRecord == newRecord)
        return;
    // Copied, not referenced: the erase below destroys the entry.
    const CAutoCellNotes notes = found->second;
    records.erase(found);
    records[newRecord] = notes;
}

// An entry counts here whatever its notes hold, unlike Deletes and Adds, which also want a nonzero
// m_first.
bool MentionsRecord(const CAutoCellDelAdd& changes, CAutoIDInfo* record)
{
    return changes.m_deletedRecords.contains(record) || changes.m_addedRecords.contains(record) ||
           changes.m_deletedCells.Contains(record) || changes.m_addedCells.Contains(record);
}

}  // namespace

void CAutoCellsDelAdd::Clear()
{
    // Moving out leaves empty handles in the map until the clear below.
    for (auto& [key, changes] : m_slots)
        KeepSpareDelta(std::move(changes));
    m_slots.clear();
    // Its object may now be a spare or gone, and a read with the same key would still find it.
    m_pLastChanges = nullptr;
    m_amounts.clear();
    m_totalAmount = 0;
    m_removedCount = 0;
    m_runStamp = 0;
}

CAutoCellsDelAdd::UndoMark::UndoMark(CAutoCellsDelAdd& cells) : m_cells(cells)
{
    // Notes the present log lengths, so everything logged beyond them belongs to this mark or one
    // inside it. Numbers only rise, so a new mark's number is above every number this delta gave
    // before, and slots saved under ended marks count as unsaved.
    m_cells.m_undoMarks.push_back({m_cells.m_savedSlots.size(), m_cells.m_savedAmounts.size(), m_cells.m_totalAmount,
                                   m_cells.m_removedCount, m_cells.m_nextUndoMark++});
}

CAutoCellsDelAdd::UndoMark::~UndoMark()
{
    m_cells.m_undoMarks.pop_back();
    // Under an outer mark the log entries stay, since its Undo still needs them. With the last
    // mark gone nobody can go back, and the logs are emptied.
    if (m_cells.m_undoMarks.empty()) {
        for (SavedSlot& saved : m_cells.m_savedSlots) {
            // Null where the slot had no changes when it was saved.
            if (saved.changes)
                m_cells.KeepSpareDelta(std::move(saved.changes));
        }
        m_cells.m_savedSlots.clear();
        m_cells.m_savedAmounts.clear();
    }
}

void CAutoCellsDelAdd::UndoMark::Undo()
{
    // Takes the innermost mark, not the one it is called on, so it must be called on the mark made
    // last of those living.
    const UndoState& mark = m_cells.m_undoMarks.back();
    auto& slots = m_cells.m_slots;
    m_cells.m_pLastChanges = nullptr;
    // Newest first, so that a slot saved under several marks ends as the earliest saw it.
    while (m_cells.m_savedSlots.size() > mark.slots) {
        SavedSlot& saved = m_cells.m_savedSlots.back();
        const auto found = slots.find(saved.key);
        // The object being replaced goes to the spares first; if another delta shares it, just
        // this handle is let go.
        if (found != slots.end())
            m_cells.KeepSpareDelta(std::move(found->second));
        // Saved changes go back as the same object, with their old stamp. A null means the slot
        // had no entry, so the entry is erased rather than emptied, and IsEmpty and the key list
        // read as before.
        if (saved.changes)
            slots[saved.key] = std::move(saved.changes);
        else if (found != slots.end())
            slots.erase(found);
        m_cells.m_savedSlots.pop_back();
    }
    m_cells.RestoreAmounts(mark.amounts);
    // The totals are put back from the mark, because RestoreAmounts touches the entries alone.
    m_cells.m_totalAmount = mark.totalAmount;
    m_cells.m_removedCount = mark.removedCount;
}

void CAutoCellsDelAdd::RestoreAmounts(size_t first)
{
    auto& saved = m_savedAmounts;
    // A few go back one by one, newest first; the many of a block's members in one merge.
    constexpr size_t kMergedFrom = 8;
    if (saved.size() - first < kMergedFrom) {
        while (saved.size() > first) {
            const auto [record, amount] = saved.back();
            // An amount of 0 was logged for a record without an entry, so the entry goes.
            if (amount != 0)
                m_amounts[record] = amount;
            else
                m_amounts.erase(record);
            saved.pop_back();
        }
        return;
    }
    const auto begin = saved.begin() + static_cast<std::ptrdiff_t>(first);
    // A record changed more than once goes back to what it held before the first change. A block's
    // members and a replay come in record order already.
    const auto byRecord = [](const auto& a, const auto& b) { return CAutoRecordOrder()(a.first, b.first); };
    // The sort must be stable: among a record's entries the oldest has to stay first, as
    // std::unique keeps the first. With amounts 5, then 7, then 0, the log holds 5 and 7, and 5 is
    // what survives to be restored.
    if (!std::is_sorted(begin, saved.end(), byRecord))
        std::stable_sort(begin, saved.end(), byRecord);
    const auto end = std::unique(begin, saved.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    // Kept per thread, so that its storage serves the next merge.
    thread_local std::vector<std::pair<CAutoIDInfo*, int>> merged;
    m_amounts.MergeSorted(
        std::span(begin, end),
        [](CAutoIDInfo*, int& amount, int before) {
            amount = before;
            return amount != 0;
        },
        merged);
    // Drops the whole tail, including what std::unique left behind its new end.
    saved.erase(begin, saved.end());
}

// Pushing a second handle is what preserves the old state: the object is no longer sole, so
// OwnChanges copies it before the caller writes. It must therefore run before the change.
void CAutoCellsDelAdd::SaveForUndo(uint32_t key, const SharedChanges* changes)
{
    if (m_undoMarks.empty())
        return;
    const int mark = m_undoMarks.back().number;
    // Saved for this mark already. With marks 3 and 4 alive, a slot last saved under 3 is saved
    // again under 4, but a second change under 4 adds nothing to the log.
    if (changes != nullptr && (*changes)->m_undoMark >= mark)
        return;
    // The changes keep the mark they were saved under, which comes back with them.
    m_savedSlots.push_back({key, changes != nullptr ? *changes : SharedChanges()});
}

CAutoCellsDelAdd::SharedChanges CAutoCellsDelAdd::TakeSpareDelta()
{
    // Without a loan, or with the spares used up, a new object is made. A spare still holds its
    // former slot's cells, so the caller must empty it or write over it.
    if (!m_pSpareDeltas || m_pSpareDeltas->empty())
        return SharedChanges::Make();
    SharedChanges changes = std::move(m_pSpareDeltas->back());
    m_pSpareDeltas->pop_back();
    return changes;
}

CAutoCellsDelAdd::SharedChanges CAutoCellsDelAdd::TakeEmptyDelta()
{
    SharedChanges spare = TakeSpareDelta();
    CAutoCellDelAdd& changes = spare.Mutable();
    changes.m_deletedCells.DeleteAll();
    changes.m_addedCells.DeleteAll();
    changes.m_deletedRecords.clear();
    changes.m_addedRecords.clear();
    // A leftover number at or above a living mark's would make SaveForUndo take the new slot for
    // one already saved.
    changes.m_undoMark = 0;
    changes.m_stamp = 0;
    return spare;
}

void CAutoCellsDelAdd::KeepSpareDelta(SharedChanges changes)
{
    // The handle comes by value, so a caller that moves it in leaves this as the last one unless a
    // copy or the undo log shares the object. A shared object must not become a spare, as its next
    // user would write over cells still being read.
    if (m_pSpareDeltas && changes.IsSole())
        m_pSpareDeltas->push_back(std::move(changes));
}

void CAutoCellsDelAdd::CopyFrom(const CAutoCellsDelAdd& other)
{
    if (&other == this)
        return;
    // Into the slots held so far, so that a move copied into again and again keeps its storage. A
    // move copied from one base move for choice after choice shares most of its slots with it
    // already; those it changed for the last choice go back to the spares.
    auto to = m_slots.begin();
    auto from = other.m_slots.begin();
    // Overwrites by position, keys included. Both maps ascend, so the result is in order again
    // once all loops are done; in between the map may be out of order and must not be searched.
    // Copying keys 3, 8 over 3, 7, 9 gives 3, 8, 9, and then 9 is erased.
    for (; to != m_slots.end() && from != other.m_slots.end(); ++to, ++from) {
        to->first = from->first;
        if (to->second != from->second) {
            KeepSpareDelta(std::move(to->second));
            to->second = from->second;
        }
    }
    // Surplus entries go from the back, so the ones just written stay where they are.
    while (m_slots.size() > other.m_slots.size()) {
        const auto last = std::prev(m_slots.end());
        KeepSpareDelta(std::move(last->second));
        m_slots.erase(last);
    }
    // Runs when the other has more slots; their keys lie above all those written so far.
    for (; from != other.m_slots.end(); ++from)
        m_slots.emplace(from->first, from->second);
    m_pLastChanges = nullptr;
    m_amounts = other.m_amounts;
    m_totalAmount = other.m_totalAmount;
    m_removedCount = other.m_removedCount;
    m_runStamp = other.m_runStamp;
    m_pParent = other.m_pParent;
}

// Even without create this counts as a change: existing changes are saved for undo, separated from
// sharers and given a new stamp. For a plain read use FindDelta.
CAutoCellDelAdd* CAutoCellsDelAdd::GetOrCreateDelta(const CAutoTimeSlot& slot, bool create)
{
    return HandOutChanges(slot.GetKey(), create ? kEmptied : kNone);
}

CAutoCellDelAdd* CAutoCellsDelAdd::HandOutChanges(uint32_t key, Made made)
{
    // Whoever asks for the changes may change them. The slot changed last is most often the
    // delta's own, and saved for the innermost mark already.
    const int mark = m_undoMarks.empty() ? 0 : m_undoMarks.back().number;
    CAutoCellDelAdd* changes = m_pLastChanges;
    // The shortcut holds only while the object is saved for the innermost mark and still sole; a
    // CopyFrom into another delta may have shared it since the last change.
    if (changes && key == m_lastKey && changes->m_undoMark >= mark && changes->IsSole()) {
        if (m_pRecording)
            NoteRead(key, changes);
    } else {
        const auto found = m_slots.find(key);
        const bool held = found != m_slots.end();
        // Noted before the change, so that the recording sees what was there, null for nothing.
        if (m_pRecording)
            NoteRead(key, held ? found->second.get() : nullptr);
        if (!held && made == kNone)
            return nullptr;
        // Has to come before OwnChanges: the handle it logs is what makes OwnChanges copy.
        SaveForUndo(key, held ? &found->second : nullptr);
        if (held) {
            changes = &OwnChanges(found->second);
        } else {
            SharedChanges fresh = made == kEmptied ? TakeEmptyDelta() : TakeSpareDelta();
            changes = &m_slots.emplace(key, std::move(fresh)).first->second.Mutable();
        }
    }
    // Set after any copy, which brought the number of the original; the logged object keeps its
    // older one.
    if (mark != 0)
        changes->m_undoMark = mark;
    // A copy also brings the original's stamp, which no longer fits once the caller writes.
    changes->m_stamp = NextStamp();
    m_lastKey = key;
    m_pLastChanges = changes;
    return changes;
}

CAutoCellDelAdd& CAutoCellsDelAdd::OwnChanges(SharedChanges& changes)
{
    // Other holders keep the old object untouched. The copy includes its stamp, so both callers
    // give a new one afterwards.
    if (!changes.IsSole()) {
        SharedChanges own = TakeSpareDelta();
        own.Mutable() = *changes;
        changes = std::move(own);
    }
    return changes.Mutable();
}

const CAutoCellDelAdd* CAutoCellsDelAdd::SearchChanges(uint32_t key) const
{
    const auto found = m_slots.find(key);
    return found == m_slots.end() ? nullptr : found->second.get();
}

void CAutoCellsDelAdd::NoteRead(uint32_t key, const CAutoCellDelAdd* changes) const
{
    // No test for null here: callers check m_pRecording first, whereas NoteWholeRead checks for
    // itself.
    m_pRecording->NoteRead(key, changes);
}

void CAutoCellsDelAdd::NoteWholeRead() const
{
    if (m_pRecording)
        m_pRecording->NoteWholeRead();
}

void CAutoCellsDelAdd::ReplaceChanges(uint32_t key, const CAutoCellDelAdd& changes)
{
    CAutoCellDelAdd* own = HandOutChanges(key, kCopiedOver);
    // The other's mark may count in another delta's numbering and would mislead SaveForUndo here,
    // so the values HandOutChanges set outlast the copy.
    const int mark = own->m_undoMark;
    const uint64_t stamp = own->m_stamp;
    *own = changes;
    own->m_undoMark = mark;
    own->m_stamp = stamp;
}

void CAutoCellsDelAdd::GetSortedKeys(std::vector<uint32_t>& out) const
{
    NoteWholeRead();
    out.clear();
    for (const auto& [key, delta] : m_slots)
        out.push_back(key);
}

int CAutoCellsDelAdd::GetAmount(CAutoIDInfo* record) const
{
    NoteWholeRead();
    int amount = 0;
    // Sums the whole chain of parents, a missing entry counting 0: with -1 here and 2 in the
    // parent the answer is 1.
    for (const CAutoCellsDelAdd* delta = this; delta; delta = delta->m_pParent) {
        const auto found = delta->m_amounts.find(record);
        if (found != delta->m_amounts.end())
            amount += found->second;
    }
    return amount;
}

bool CAutoCellsDelAdd::IsDeletedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    // An entry whose m_first is 0 does not count as deleted, since Deletes tests the notes too.
    const CAutoCellDelAdd* delta = FindDelta(slot);
    return delta && delta->Deletes(record);
}

bool CAutoCellsDelAdd::IsAddedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    const CAutoCellDelAdd* delta = FindDelta(slot);
    return delta && delta->Adds(record);
}

void CAutoCellsDelAdd::CollectAffectedGroups(const CAutoTimeSlot& slot, AffectedGroups& out) const
{
    std::vector<CAutoIDInfo*> records;
    std::vector<CAutoGroup*> groups;
    // Gathers with repeats in vectors through the whole chain; the set at the end removes them.
    AppendAffected(slot, records, groups);
    AppendRecordGroups(records, groups);
    out.clear();
    out.insert(groups.begin(), groups.end());
}

void CAutoCellsDelAdd::AppendAffected(const CAutoTimeSlot& slot, std::vector<CAutoIDInfo*>& records,
                                      std::vector<CAutoGroup*>& groups) const
{
    // The parent comes first, which puts this delta's own records last, as the header promises.
    if (m_pParent)
        m_pParent->AppendAffected(slot, records, groups);
    const CAutoCellDelAdd* changes = FindDelta(slot);
    if (!changes)
        return;
    const auto add = [&groups](CAutoGroup* group) {
        if (group)
            groups.push_back(group);
    };
    for (const CAutoCellDelAdd::Records* changed : {&changes->m_deletedRecords, &changes->m_addedRecords}) {
        for (const auto& [record, notes] : *changed)
            records.push_back(record);
    }
    for (const CAutoMapIDCellEx* cells : {&changes->m_deletedCells, &changes->m_addedCells}) {
        for (const auto& [record, cell] : cells->GetCells()) {
            records.push_back(record);
            // A changed use affects the object's own group and the groups of its first partners.
            // Objects may have no group, which add skips.
            for (const auto& [object, notes] : cell->m_objects.GetObjects()) {
                add(object->m_pGroup);
                for (const auto& [partner, flag] : object->m_firstPartners)
                    add(partner->m_pGroup);
            }
        }
    }
}

void CAutoCellsDelAdd::AppendRecordGroups(std::vector<CAutoIDInfo*>& records, std::vector<CAutoGroup*>& groups)
{
    // A record comes back at every slot of its block, and has a group for each of its students.
    std::sort(records.begin(), records.end());
    // The sort above goes by address, which is enough for std::unique, so groups are appended in
    // no meaningful order and may still repeat.
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const CAutoIDInfo* record : records) {
        for (const auto& [id, group] : record->m_groups) {
            if (group)
                groups.push_back(group);
        }
    }
}

// Writes to the parents as well, so no other thread may be reading them meanwhile.
void CAutoCellsDelAdd::RenameRecord(CAutoIDInfo* oldRecord, CAutoIDInfo* newRecord)
{
    // OwnChanges below may put a new object in place of the one remembered.
    m_pLastChanges = nullptr;
    for (auto& [key, shared] : m_slots) {
        CAutoCellDelAdd& changes = OwnChanges(shared);
        // Every slot gets a new stamp, whether or not it mentions the record.
        changes.m_stamp = NextStamp();
        changes.m_deletedCells.RenameRecord(oldRecord, newRecord);
        changes.m_addedCells.RenameRecord(oldRecord, newRecord);
        RenameRecordEntry(changes.m_deletedRecords, oldRecord, newRecord);
        RenameRecordEntry(changes.m_addedRecords, oldRecord, newRecord);
    }
    const auto found = m_amounts.find(oldRecord);
    if (found != m_amounts.end() && oldRecord != newRecord) {
        const int amount = found->second;
        m_amounts.erase(found);
        // The two amounts are merged: 2 moved onto -2 gives 0, and the entry goes. m_totalAmount
        // stays, as the sum is the same.
        if ((m_amounts[newRecord] += amount) == 0)
            m_amounts.erase(newRecord);
    }
    if (m_pParent)
        m_pParent->RenameRecord(oldRecord, newRecord);
}

int CAutoCellsDelAdd::ReplayDelta(const CAutoCellDelAdd& changes, const CAutoTimeSlot& slot)
{
    int result = 0;
    // Deletions come before additions, so that a place given up in this slot can be taken again by
    // the same replay. The first stop bit ends the chain, with the earlier steps left recorded.
    if (IsStop(AccumulateResult(DeleteCellsExclusiveUses(changes.m_deletedCells, slot), result)) ||
        IsStop(AccumulateResult(DeleteLessons(changes.m_deletedRecords, slot), result)) ||
        IsStop(AccumulateResult(AddLessons(changes.m_addedRecords, slot), result)))
        return result;
    return AccumulateResult(AddCellsExclusiveUses(changes.m_addedCells, slot), result);
}

int CAutoCellsDelAdd::ReplayMove(const CAutoCellsDelAdd& other)
{
    const int checkConflicts = m_checkConflicts;
    // The recorded changes already include the removals its conflicts caused; checking again could
    // remove more.
    m_checkConflicts = 0;
    int result = 0;
    // Must not be this delta itself, whose map the replay changes while it is walked. Objects
    // shared with the other are copied before a write, so what is read here stays as it was.
    for (const auto& [key, changes] : other.m_slots) {
        if (IsStop(AccumulateResult(ReplayDelta(*changes, CAutoTimeSlot::FromKey(key)), result)))
            break;
    }
    m_checkConflicts = checkConflicts;
    return result;
}

void CAutoCellsDelAdd::CollectCellsAt(const CAutoGroup& group, const CAutoTimeSlot& slot, CAutoMapIDCellEx& out) const
{
    const CAutoSlotCell* own = group.m_cells.FindSlot(slot);
    // Asked for every placement tried: the cells between are collected into a map the thread lends.
    CAutoCollectedCells underParent;
    // First the group's own cells with the parent's changes, then that result with this delta's.
    // The own cells are null when the group has no slot cell there.
    group.CollectCellsAt(slot, own ? &own->m_cells : nullptr, underParent.Get(), m_pParent);
    out.DeleteAll();
    group.CollectCellsAt(slot, &underParent.Get(), out, this);
}

int CAutoCellsDelAdd::CollectOverlappingCells(const CAutoGroup& group, const CAutoTimeSlot& slot, CAutoCells& out) const
{
    return group.CollectOverlappingCells(slot, out, m_pParent, this);
}

int CAutoCellsDelAdd::CountOverlappingCells(const CAutoGroup& group, const CAutoTimeSlot& slot,
                                            const CAutoIDInfo* apartChain) const
{
    return group.CountOverlappingCells(slot, m_pParent, this, apartChain);
}

bool CAutoCellsDelAdd::IsPresentAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    // The operations' most frequent read: a group of members keeps a member's lesson whatever it
    // uses, and needs no copy of its cell.
    if (!group.m_pExFilter) {
        // Membership is asked first, as it is the same for every overlapping place and spares the
        // search of them.
        const auto holds = [&](const CAutoTimeSlot& place) { return HoldsLessonAt(group, record, place); };
        return group.IsMember(record) && AnyOverlappingPlace(group, slot, holds);
    }
    // One scratch cell serves all places tried; just whether a cell was found is used, so it may
    // be overwritten.
    CAutoCellEx cell;
    const auto finds = [&](const CAutoTimeSlot& place) { return FindCellAt(group, record, place, cell) != nullptr; };
    return AnyOverlappingPlace(group, slot, finds);
}

bool CAutoCellsDelAdd::IsExclusiveUsedAt(const CAutoExCollection* owner, const CAutoGroup& group, CAutoIDInfo* record,
                                         const CAutoTimeSlot& slot, CAutoExObjectInfo* object) const
{
    CAutoCellEx cell;
    return AnyOverlappingPlace(group, slot, [&](const CAutoTimeSlot& place) {
        const CAutoCellEx* found = FindCellAt(group, record, place, cell);
        CAutoCellNotes notes;
        // The notes mean something only after Lookup has found the object, hence the order of the
        // tests.
        return found && found->m_objects.Lookup(object, notes) && notes.m_pOwner == owner;
    });
}

template <class Test>
bool CAutoCellsDelAdd::AnyOverlappingPlace(const CAutoGroup& group, const CAutoTimeSlot& slot, Test test)
{
    // For the group's single time scale the slot itself is the one place to test; otherwise every
    // place the engine lists as overlapping is tried until one passes.
    if (slot.m_timeScale == group.m_singleTimeScale)
        return test(slot);
    for (const std::vector<CAutoTimeSlot>& places : group.m_pEngine->GetLessonRecord(slot).m_overlaps) {
        if (std::any_of(places.begin(), places.end(), test))
            return true;
    }
    return false;
}

bool CAutoCellsDelAdd::HoldsLessonAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    const CAutoSlotCell* own = group.m_cells.FindSlot(slot);
    bool held = own && own->m_cells.Contains(record);
    // The cast gives both pointers one type, which the braced list needs. The parent must come
    // first, as this delta's changes are relative to it.
    for (const CAutoCellsDelAdd* delta : {static_cast<const CAutoCellsDelAdd*>(m_pParent), this}) {
        const CAutoCellDelAdd* changes = delta ? delta->FindDelta(slot) : nullptr;
        // A lesson held so far can only be lost, one not held only gained. Held by the group,
        // deleted by the parent and added here: true, false, true.
        if (changes)
            held = held ? !changes->m_deletedRecords.contains(record) : changes->m_addedRecords.contains(record);
    }
    return held;
}

// The result may point into the scratch cell, so it lasts until that cell is used again or goes.
const CAutoCellEx* CAutoCellsDelAdd::FindCellAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                                CAutoCellEx& scratch) const
{
    const CAutoSlotCell* own = group.m_cells.FindSlot(slot);
    const CAutoCellEx* cell = own ? own->m_cells.Find(record) : nullptr;
    for (const CAutoCellsDelAdd* delta : {static_cast<const CAutoCellsDelAdd*>(m_pParent), this}) {
        const CAutoCellDelAdd* changes = delta ? delta->FindDelta(slot) : nullptr;
        // Without a cell so far, an object's group finds the record's among the cells added alone,
        // sooner than the changes tell whether they mention it.
        const bool addedAlone = !cell && group.m_pExFilter;
        if (!changes || (!addedAlone && !MentionsRecord(*changes, record)))
            continue;
        // On the second round the cell passed in may already be the scratch cell, when the
        // parent's changes made it.
        cell = group.FindCellUnder(record, cell, changes, scratch);
    }
    return cell;
}

bool CAutoCellsDelAdd::FindLessonBlock(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                       CAutoTimeSlot& first, CAutoTimeSlot& last) const
{
    if (!IsPresentAt(group, record, slot))
        return false;
    // At least 1, since it divides below.
    const int length = std::max(1, record->m_length);
    // A block of one lesson is the lesson, whatever lies before it.
    int before = 0;
    while (length > 1 && slot.m_lesson - before - 1 >= 0 &&
           IsPresentAt(group, record, CAutoTimeSlot(slot.m_lesson - before - 1, slot.m_day, slot.m_timeScale)))
        ++before;
    // Blocks are taken to follow one another from the start of the unbroken run. With length 2 and
    // lessons 1 to 4 held, lesson 4 has 3 before it: 4 - 3 + 3 / 2 * 2 = 3, so the block is 3 to
    // 4.
    const int start = slot.m_lesson - before + before / length * length;
    first = CAutoTimeSlot(start, slot.m_day, slot.m_timeScale);
    last = CAutoTimeSlot(start + length - 1, slot.m_day, slot.m_timeScale);
    // The rest of the block is not checked for presence, just both ends for lying in the grid. On
    // false here the outputs are already set.
    return first.IsValid(*record->m_pEngine) && last.IsValid(*record->m_pEngine);
}

bool CAutoCellsDelAdd::FindDayBlock(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                    CAutoTimeSlot& first, CAutoTimeSlot& last) const
{
    if (!IsPresentAt(group, record, slot))
        return false;
    const CAutoEngine& grid = *record->m_pEngine;
    CAutoTimeSlot earliest = slot;
    int before = 0;
    // The condition itself moves back a day, so when the loop ends it stands beyond the run;
    // earliest keeps the last day that held the lesson.
    for (CAutoTimeSlot back = slot; back.PrevDays(grid, 1) && back.IsValid(grid) && IsPresentAt(group, record, back);) {
        earliest = back;
        ++before;
    }
    const int span = std::max(1, record->m_span);
    const int blocks = before / span;
    first = earliest;
    // With span 2 and two days held before the slot, blocks is 1: first is 2 days after earliest
    // and last is 2 * 2 - 1 = 3 days after it. A step that leaves the grid shows in the validity
    // test at the end.
    first.NextDays(grid, blocks * span);
    last = earliest;
    last.NextDays(grid, span * (blocks + 1) - 1);
    return first.IsValid(grid) && last.IsValid(grid);
}

void CAutoCellsDelAdd::AddAmount(CAutoIDInfo* record, const CAutoTimeSlot& slot, int sign)
{
    // With a day weight of 3 and sign -1 the record's amount and the total both fall by 3.
    ChangeAmount(record, sign * record->m_pEngine->GetDayWeight(slot.m_day));
}

void CAutoCellsDelAdd::ChangeAmounts(const std::vector<std::pair<CAutoIDInfo*, int>>& changes)
{
    thread_local std::vector<std::pair<CAutoIDInfo*, int>> merged;
    const bool marked = !m_undoMarks.empty();
    // The changes must be in record order, as they are merged with the map in a single pass.
    m_amounts.MergeSorted(
        changes,
        [&](CAutoIDInfo* record, int& amount, int change) {
            if (m_pRecording)
                m_pRecording->NoteAmount(record, change);
            // Logged before the addition below, since Undo needs the former amount.
            if (marked)
                m_savedAmounts.emplace_back(record, amount);
            m_totalAmount += change;
            amount += change;
            // False for an amount that came to 0, which the map must not keep.
            return amount != 0;
        },
        merged);
}

void CAutoCellsDelAdd::ChangeAmount(CAutoIDInfo* record, int change)
{
    if (m_pRecording)
        m_pRecording->NoteAmount(record, change);
    m_totalAmount += change;
    // One search for the undo log and the change: a missing entry holds 0.
    const auto entry = m_amounts.try_emplace(record, 0).first;
    // Must precede the addition: going from 2 to 0 logs 2, the entry is erased, and Undo makes it
    // again with 2.
    if (!m_undoMarks.empty())
        m_savedAmounts.emplace_back(record, entry->second);
    entry->second += change;
    // Also takes away the entry try_emplace has just made when the change is 0.
    if (entry->second == 0)
        m_amounts.erase(entry);
}
