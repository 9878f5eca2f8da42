#pragma once
// A delta over the engine's cells: per slot, the lessons and exclusive uses it deletes and adds, laid
// over a parent delta, or over the current state when it has none. A delta records only what it adds
// on top of its parent. The reads here change nothing, so that workers may share a parent.
//
// The cell operations build a delta: each answers with result bits, and a compound one ORs the bits of
// its steps and stops at the first stop bit. A refused step may leave the earlier steps of a compound
// operation recorded: callers that try alternatives set an undo mark and go back to it, which restores
// only the slots and amounts changed since. The operations read only the model (groups, records,
// exclusive objects) and the parent, so they take no lock.
// (AutoCellsDelAdd.cpp: the delta itself, its reads, replay and renaming; AutoCellsDelAddLessons.cpp:
// lessons, blocks and chains; AutoCellsDelAddUses.cpp: exclusive uses; AutoCellsDelAddConflicts.cpp:
// the removal of conflicting placements.)

#include "engine/containers/AutoFlatMap.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMapIDCellEx.h"
#include "engine/containers/AutoShared.h"
#include "engine/time/AutoTimeSlot.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class CAutoCells;
class CAutoCellsRecording;
class CAutoExCollection;
class CAutoGroup;

// The changes at one slot, each in record order. A record is never both deleted and added here.
// Deltas copied from one another share their slots' changes until one of them changes a slot.
struct CAutoCellDelAdd : CAutoSharedCount {
    using Records = CAutoFlatMap<CAutoIDInfo*, CAutoCellNotes, CAutoRecordOrder>;

    CAutoCellDelAdd() { m_addedCells.TallyHolders(); }

    CAutoMapIDCellEx m_deletedCells;
    CAutoMapIDCellEx m_addedCells;
    Records m_deletedRecords;
    Records m_addedRecords;
    // The innermost undo mark under which the slot's changes were last saved.
    int m_undoMark = 0;
    // Given anew whenever the changes are handed out to be changed, and unique in the process: equal
    // stamps, equal changes (a copy keeps its stamp). 0 for none.
    uint64_t m_stamp = 0;

    // The record's entry among the lessons deleted (added) here.
    bool Deletes(CAutoIDInfo* record) const { return HoldsEntry(m_deletedRecords, record); }
    bool Adds(CAutoIDInfo* record) const { return HoldsEntry(m_addedRecords, record); }

private:
    static bool HoldsEntry(const Records& records, CAutoIDInfo* record)
    {
        const auto found = records.find(record);
        return found != records.end() && found->second.m_first != 0;
    }
};

class CAutoCellsDelAdd {
public:
    // Result bits.
    static constexpr int kAdded = 0x001;
    static constexpr int kDeleted = 0x002;
    // An exclusive-use deletion took back what this delta had added, an addition what it had deleted.
    static constexpr int kUseGivenBack = 0x004;
    static constexpr int kUseTakenBack = 0x008;
    static constexpr int kAlreadyThere = 0x010;
    static constexpr int kNothingThere = 0x020;
    // A fixed lesson, or one the delta or its parent added.
    static constexpr int kCannotDelete = 0x040;
    // The delta or its parent deleted the lesson there.
    static constexpr int kCannotAdd = 0x080;
    static constexpr int kInvalid = 0x100;
    static constexpr int kForbidden = 0x200;
    static constexpr int kStopMask = 0x3C0;

    static bool IsStop(int result) { return (result & kStopMask) != 0; }
    // The bits ORed into the result; the new result.
    static int AccumulateResult(int bits, int& result) { return result |= bits; }

    using AffectedGroups = std::unordered_set<CAutoGroup*>;
    using SharedChanges = CAutoShared<CAutoCellDelAdd>;
    // By slot key: by time scale, then day, then lesson.
    using Slots = CAutoFlatMap<uint32_t, SharedChanges>;

    explicit CAutoCellsDelAdd(CAutoCellsDelAdd* parent) : m_pParent(parent) {}
    // Both check flags 1, whatever the other's.
    CAutoCellsDelAdd(const CAutoCellsDelAdd& other) : m_pParent(nullptr) { CopyFrom(other); }
    CAutoCellsDelAdd& operator=(const CAutoCellsDelAdd&) = delete;
    virtual ~CAutoCellsDelAdd() = default;

    // The check flags and the parent stay. Like CopyFrom, not while an undo mark lives.
    void Clear();
    // The other's changes (each slot's shared until either delta changes it), amounts, counts, run
    // stamp and parent (shared); the check flags stay.
    void CopyFrom(const CAutoCellsDelAdd& other);

    // An undo mark over the delta for as long as it lives: Undo goes back to the state at its making.
    // Marks nest; one that ends without Undo leaves its changes to the mark around it.
    class UndoMark {
    public:
        explicit UndoMark(CAutoCellsDelAdd& cells);
        UndoMark(const UndoMark&) = delete;
        UndoMark& operator=(const UndoMark&) = delete;
        ~UndoMark();
        // The mark stays, for the next alternative.
        void Undo();

    private:
        CAutoCellsDelAdd& m_cells;
    };

    // A placement clears its delta and undoes alternatives thousands of times a choice: while a loan
    // lives, the changes of slots that Clear and Undo take away go to its spares as they are, and the
    // next slots changed and the copies of shared changes come from them. A spare is emptied only
    // for a new slot: a copy writes over its cells in place, and a replayed block's slots come back
    // to the same storage. The spares are the placement's, so that the many choices it keeps hold none.
    using SpareDeltas = std::vector<SharedChanges>;
    class SpareDeltasLoan {
    public:
        SpareDeltasLoan(CAutoCellsDelAdd& cells, SpareDeltas& spares) : m_cells(cells)
        {
            cells.m_pSpareDeltas = &spares;
        }
        SpareDeltasLoan(const SpareDeltasLoan&) = delete;
        SpareDeltasLoan& operator=(const SpareDeltasLoan&) = delete;
        ~SpareDeltasLoan() { m_cells.m_pSpareDeltas = nullptr; }

    private:
        CAutoCellsDelAdd& m_cells;
    };

    void AdvanceRun() { ++m_runStamp; }
    // With create, an empty entry is made when there is none.
    CAutoCellDelAdd* GetOrCreateDelta(const CAutoTimeSlot& slot, bool create);
    // Inline: the operations read the slot they changed last again and again.
    const CAutoCellDelAdd* FindDelta(const CAutoTimeSlot& slot) const { return FindChanges(slot.GetKey()); }
    bool IsEmpty() const
    {
        NoteWholeRead();
        return m_slots.empty();
    }
    // Ascending: by time scale, then day, then lesson.
    void GetSortedKeys(std::vector<uint32_t>& out) const;
    // This delta's amount of the record and its parents'.
    int GetAmount(CAutoIDInfo* record) const;
    // This delta alone, without its parent.
    bool IsDeletedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    bool IsAddedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    // Every group whose cells at the slot the chain of deltas changes.
    void CollectAffectedGroups(const CAutoTimeSlot& slot, AffectedGroups& out) const;
    // The same in two parts, each appended with repeats: the records whose groups are affected (this
    // delta's last: those of its lessons deleted, lessons added, cells deleted, then cells added), and
    // the groups of the exclusive objects; AppendRecordGroups adds the records' groups (the records
    // sorted on the way).
    void AppendAffected(const CAutoTimeSlot& slot, std::vector<CAutoIDInfo*>& records,
                        std::vector<CAutoGroup*>& groups) const;
    static void AppendRecordGroups(std::vector<CAutoIDInfo*>& records, std::vector<CAutoGroup*>& groups);
    // Every trace of the record, here and in the parents, goes to the other.
    void RenameRecord(CAutoIDInfo* oldRecord, CAutoIDInfo* newRecord);
    // One slot's recorded changes, with their notes: uses deleted, lessons deleted, lessons added,
    // uses added.
    int ReplayDelta(const CAutoCellDelAdd& changes, const CAutoTimeSlot& slot);
    // Every slot of the other, with the conflict checks off.
    int ReplayMove(const CAutoCellsDelAdd& other);

    // The group's cells at the slot as the parent and then this delta leave them.
    void CollectCellsAt(const CAutoGroup& group, const CAutoTimeSlot& slot, CAutoMapIDCellEx& out) const;
    // The same for every slot overlapping the slot in time; the count of cells.
    int CollectOverlappingCells(const CAutoGroup& group, const CAutoTimeSlot& slot, CAutoCells& out) const;
    // The apart chain's members are taken as no members of the group, as CAutoGroup's count takes them.
    int CountOverlappingCells(const CAutoGroup& group, const CAutoTimeSlot& slot,
                              const CAutoIDInfo* apartChain = nullptr) const;
    bool IsPresentAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    // The record's cell at a slot overlapping this one holds the object for the owner.
    bool IsExclusiveUsedAt(const CAutoExCollection* owner, const CAutoGroup& group, CAutoIDInfo* record,
                           const CAutoTimeSlot& slot, CAutoExObjectInfo* object) const;
    // The block of the record's length, or the run of its span days, that holds its lesson at the slot.
    bool FindLessonBlock(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoTimeSlot& first,
                         CAutoTimeSlot& last) const;
    bool FindDayBlock(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoTimeSlot& first,
                      CAutoTimeSlot& last) const;

    // The record's amount and the total change by the sign times the day's weight.
    void AddAmount(CAutoIDInfo* record, const CAutoTimeSlot& slot, int sign);
    void SubtractAmount(CAutoIDInfo* record, const CAutoTimeSlot& slot) { AddAmount(record, slot, -1); }

    int AddLesson(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoCellNotes notes);
    int DeleteLesson(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoCellNotes notes);
    // A whole placement: the block on each span day, the chain's other members, and for a Successively
    // chain the members that follow on the next days.
    int AddLessonBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoCellNotes& notes);
    int DeleteLessonBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoCellNotes& notes);
    // The other members of a Simultaneously or Consecutively chain beside the record's block at the slot.
    int AddChainMembers(CAutoIDInfo* record, const CAutoTimeSlot& slot);
    int DeleteChainMembers(CAutoIDInfo* record, const CAutoTimeSlot& slot);
    int AddLessons(const CAutoCellDelAdd::Records& records, const CAutoTimeSlot& slot);
    int DeleteLessons(const CAutoCellDelAdd::Records& records, const CAutoTimeSlot& slot);

    int AddExclusiveUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object, CAutoCellNotes notes);
    int DeleteExclusiveUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                           CAutoCellNotes notes);
    // Over the record's length from the slot on.
    int AddExclusiveUseBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                             const CAutoCellNotes& notes);
    // Over the block that holds the use in the object's own group.
    int DeleteExclusiveUseBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                                const CAutoCellNotes& notes);
    int AddCellExclusiveUses(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoExObjects& objects);
    int DeleteCellExclusiveUses(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoExObjects& objects);
    int DeleteCellExclusiveUsesBlock(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoExObjects& objects);
    int AddCellsExclusiveUses(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot);
    int DeleteCellsExclusiveUses(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot);

    // The placements of the cells of the record's lesson group at the slot.
    int DeleteConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot, bool withChain);
    int DeleteConflictingCells(const CAutoCells& cells);
    // The whole placement of every cell, with chain its span days and chain members too.
    int DeleteCells(const CAutoMapIDCellEx& cells, const CAutoTimeSlot& slot, bool withChain);
    // Lessons of shared resources of the other kind (online or frontal) closer than the switch time.
    int RemoveOnlineGapConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // Lessons of shared resources in rooms farther from the object than the minutes between them.
    int RemoveTravelConflicts(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object);

    CAutoCellsDelAdd* GetParent() const { return m_pParent; }
    // For an empty delta taken up again over another parent.
    void SetParent(CAutoCellsDelAdd* parent) { m_pParent = parent; }
    const Slots& GetSlots() const
    {
        NoteWholeRead();
        return m_slots;
    }

    // 1: an addition removes whatever it conflicts with; 0 while a recorded delta is replayed.
    int m_checkConflicts = 1;
    // 1: additions honour the forbidden and blocked patterns.
    int m_checkPatterns = 1;
    // Per record: lessons added minus lessons deleted, each weighted by its day; no entry at 0.
    CAutoFlatMap<CAutoIDInfo*, int, CAutoRecordOrder> m_amounts;
    int m_totalAmount = 0;
    // Cells removed because of conflicts.
    int m_removedCount = 0;
    int m_runStamp = 0;

private:
    friend class CAutoCellsRecording;

    // A member of a Consecutively or Successively chain other than the first stands for the chain,
    // which starts its offset in lessons or days earlier: the record and slot become the first
    // member's; false when that start is no slot.
    static bool MoveToChainStart(CAutoIDInfo*& record, CAutoTimeSlot& slot);
    // The operation at the count of lessons from the slot on, on its day, until a stop bit.
    template <class Operation>
    static int ForEachLesson(const CAutoTimeSlot& first, int count, Operation operation)
    {
        int result = 0;
        for (CAutoTimeSlot slot = first; slot.m_lesson < first.m_lesson + count; ++slot.m_lesson) {
            if (IsStop(AccumulateResult(operation(slot), result)))
                break;
        }
        return result;
    }
    // The same over the record's block in the group that holds its lesson at the slot; 32 without one.
    template <class Operation>
    int ForEachLessonOfBlock(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                             Operation operation)
    {
        CAutoTimeSlot first;
        CAutoTimeSlot last;
        if (!FindLessonBlock(group, record, slot, first, last))
            return kNothingThere;
        return ForEachLesson(first, last.m_lesson - first.m_lesson + 1, operation);
    }
    // The slot less the record's offset in a Consecutively chain: where the chain starts.
    static CAutoTimeSlot GetChainStart(const CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // The operation on every entry of the map, in its order, until a stop bit; the bits of all.
    template <class Map, class Operation>
    static int ForEachEntry(const Map& map, Operation operation)
    {
        int result = 0;
        for (const auto& [key, value] : map) {
            if (IsStop(AccumulateResult(operation(key, value), result)))
                break;
        }
        return result;
    }
    // Whether the test holds for a place of the group overlapping the slot in time.
    template <class Test>
    static bool AnyOverlappingPlace(const CAutoGroup& group, const CAutoTimeSlot& slot, Test test);
    // A member's lesson at the slot as the parent and then this delta leave the group's cells.
    bool HoldsLessonAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    // The record's cell at the slot as the parent and then this delta leave the group's cells: the
    // group's own while they leave it alone, else one made in the scratch cell; null for none.
    const CAutoCellEx* FindCellAt(const CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                  CAutoCellEx& scratch) const;
    // The placements of the object's other users at the slot that leave it too little room for the
    // record's use; invalid where the record uses it there already, or shares it with a member of its
    // Simultaneously chain where not both require it.
    int DeleteUsersInTheWay(CAutoIDInfo* record, const CAutoTimeSlot& slot, CAutoExObjectInfo* object,
                            const CAutoCellNotes& notes);
    // The changes at the slot keep the record's use of the object at the net amount.
    void SetNetUse(CAutoCellDelAdd& changes, CAutoIDInfo* record, CAutoExObjectInfo* object,
                   const CAutoCellNotes& notes, int amount);

    // The changes at the slot of the key; null for none. The slot changed last needs no search.
    const CAutoCellDelAdd* FindChanges(uint32_t key) const
    {
        const CAutoCellDelAdd* changes = m_pLastChanges && key == m_lastKey ? m_pLastChanges : SearchChanges(key);
        if (m_pRecording)
            NoteRead(key, changes);
        return changes;
    }
    const CAutoCellDelAdd* SearchChanges(uint32_t key) const;
    // The recording's notes, out of line.
    void NoteRead(uint32_t key, const CAutoCellDelAdd* changes) const;
    void NoteWholeRead() const;
    // The record's amount and the total changed by the weighted change; the same for changes in
    // record order, in one pass.
    void ChangeAmount(CAutoIDInfo* record, int change);
    void ChangeAmounts(const std::vector<std::pair<CAutoIDInfo*, int>>& changes);
    // The slot's changes become a copy of the other's, saved for undo and stamped as any change is.
    void ReplaceChanges(uint32_t key, const CAutoCellDelAdd& changes);
    // The amounts as they were before the saved changes from the first on, which go.
    void RestoreAmounts(size_t first);
    // The slot's changes as they stand (null for none), shared with the undo log to be put back by
    // Undo, unless the innermost mark has them.
    void SaveForUndo(uint32_t key, const SharedChanges* changes);
    // The slot's changes, to be changed. A slot without any gets none, an empty entry, or a spare as
    // it stands for a copy to write over.
    enum Made { kNone, kEmptied, kCopiedOver };
    CAutoCellDelAdd* HandOutChanges(uint32_t key, Made made);
    // The slot's changes as the delta's own, to be changed: a copy where they are shared.
    CAutoCellDelAdd& OwnChanges(SharedChanges& changes);
    // From the spares lent, else new, holding whatever they held, or emptied; and back to them as
    // they are where no other delta shares them, else let go.
    SharedChanges TakeSpareDelta();
    SharedChanges TakeEmptyDelta();
    void KeepSpareDelta(SharedChanges changes);

    Slots m_slots;
    CAutoCellsDelAdd* m_pParent;
    // The slot changed last, for the reads that follow its change at the same slot (a chain's members
    // come one after another to one slot). Set only by changes, so that readers sharing a parent write
    // nothing; gone whenever a slot's changes are replaced or taken away.
    uint32_t m_lastKey = 0;
    CAutoCellDelAdd* m_pLastChanges = nullptr;

    // The undo marks, innermost last: where each began in the two logs, the counts then and its number.
    struct UndoState {
        size_t slots;
        size_t amounts;
        int totalAmount;
        int removedCount;
        int number;
    };
    // A slot's changes before the first change under a mark; null where it had none.
    struct SavedSlot {
        uint32_t key;
        SharedChanges changes;
    };
    std::vector<UndoState> m_undoMarks;
    std::vector<SavedSlot> m_savedSlots;
    // Every change of an amount under a mark, with the amount before it.
    std::vector<std::pair<CAutoIDInfo*, int>> m_savedAmounts;
    int m_nextUndoMark = 1;
    SpareDeltas* m_pSpareDeltas = nullptr;
    // Notes the reads and amount changes while it records.
    CAutoCellsRecording* m_pRecording = nullptr;
};
