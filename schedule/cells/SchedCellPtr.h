#pragma once
// The handle through which the program passes a chain of placed lessons. Handles share one chain: a
// copy shares it (one pointer copy and one count update), and the last handle to let go deletes its
// cells. Sharing is plain, not copy-on-write: a change through one handle is seen through all of them.
// The count is a plain integer: a chain is guarded by the lock of whatever holds its handles, and
// crosses threads only as copies made under that lock.
//
// A handle keeps its chain sorted by the cells' order unless told otherwise, and merges an inserted
// cell into the first equal cell whose range it meets when asked to; a cell that takes in an earlier
// range moves up to its place in order. An empty handle has no holder, or a holder whose first cell
// is null (another handle emptied the shared chain); both count as empty.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjProperties.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedCell.h"

class CSchedCellPtr {
public:
    // Bits of the handle's flags.
    enum : BYTE {
        kMerging = 0x1,
        kSorted = 0x2,
    };

    // Options of ContainsSimilar and IsSimilar.
    enum : int {
        kSimilarStandInsByObjects = 0x01,  // a pair in which an activity stands for another compares by objects
        kSimilarAnyRanges = 0x02,          // the ranges need not meet
        kSimilarUnderOneParent = 0x04,     // time objects of one parent (days of one week) count as one
        kSimilarSetLike = 0x10,
        kSimilarSubjectLike = 0x20,
        kSimilarDatedLike = 0x40,
        kSimilarRemovedObjects = 0x80,     // the removed objects must be equal too, not only the change marks
    };

    // Sorted, not merging.
    CSchedCellPtr() = default;
    // Sorted, over copies of the chain's cells (none for null).
    CSchedCellPtr(const CSchedCell* first, bool merge);
    CSchedCellPtr(const CSchedCell& cell, bool merge);
    // Share the other's chain and take its flags.
    CSchedCellPtr(const CSchedCellPtr& other) noexcept;
    CSchedCellPtr& operator=(const CSchedCellPtr& other) noexcept;
    virtual ~CSchedCellPtr();

    // Lets go of the chain, deleting it when no other handle shares it.
    void Release() noexcept;
    CSchedCell* GetFirst() const { return m_shared != nullptr ? m_shared->first : nullptr; }
    bool IsEmpty() const { return GetFirst() == nullptr; }
    bool IsSingle() const;
    // Display copies count only when asked.
    int GetCount(bool withDisplayCopies) const;
    // How many handles share the chain; 0 without one.
    int GetShareCount() const { return m_shared != nullptr ? m_shared->count : 0; }
    bool IsMerging() const { return (m_flags & kMerging) != 0; }
    bool IsSorted() const { return (m_flags & kSorted) != 0; }
    void SetMerging(bool merge) { SetFlag(kMerging, merge); }
    void SetSorted(bool sorted) { SetFlag(kSorted, sorted); }

    // Release, then insert copies.
    void SetCells(const CSchedCell* first);
    void SetCell(const CSchedCell& cell);
    // A chain of copies of every cell, in order, owned by the caller.
    CSchedCell* CopyCells() const;
    // The same, the chain itself when no other handle shares it, which leaves this handle empty.
    CSchedCell* DetachCells();
    // Copies of the chain's cells (only the blocked ones when asked) on the time object when it is set;
    // null when none is copied.
    static CSchedCell* CopyChainCells(const CSchedCell* first, const CDataObj& timeObj, bool onlyBlocked);

    // Inserts a copy of the cell at its place in order, or at the end of an unsorted chain; a merging
    // chain lets its first cell that can merge with the cell (under the options) take its range instead.
    void AddCell(const CSchedCell& cell, int options = 0);
    void AddCells(const CSchedCell* first, int options = 0);
    // AddCells of the other's chain, which the other gives up: taken over whole, without copies, by a
    // handle without a chain that does not merge when the other alone holds it in this handle's order.
    void TakeCells(CSchedCellPtr&& other);
    // Each cell of the other chain merges into the first cell here that can take it, merging or not,
    // or is inserted.
    void MergeCells(const CSchedCellPtr& other);

    // A cell matches under the options when CSchedCell::IsEqual holds, and with kCovering when the
    // matching cell's range also holds the given one's.
    CSchedCell* FindMatch(const CSchedCell& cell, int options) const;
    // Every cell of each chain matches one of the other; two empty handles are equal.
    bool IsEqual(const CSchedCellPtr& other, int options = 0) const;
    // Every cell of the other chain matches one here; an empty other is covered by anything, an empty
    // chain covers only an empty one.
    bool Covers(const CSchedCellPtr& other, int options) const;
    // Some cell matches and its range overlaps the cell's.
    bool HasOverlappingMatch(const CSchedCell& cell, int options) const;
    // Every cell here has a similar cell in the other chain: on the same time object, with a range that
    // meets its own, and equal but for the blocked-for objects and with the same change marks, or alike
    // by the likeness tests the options ask for. Both ways for IsSimilar.
    bool ContainsSimilar(const CSchedCellPtr& other, int options) const;
    bool IsSimilar(const CSchedCellPtr& other, int options) const;
    // The sorting order of chains, negative when this one comes first: an empty chain first, then by
    // the start and the end of the whole range, chains with changes first, chains with a dated
    // activity last, and by the smallest activity order, activities without one last.
    int Compare(const CSchedCellPtr& other) const;

    // Selections: new sorted handles of copies, which do not merge unless said otherwise.
    // Copies of the cell cut to its overlap with each cell here that matches it; merging as this one.
    CSchedCellPtr ClipToCell(const CSchedCell& cell) const;
    // ClipToCell for each cell of the chain, into one handle; empty when this one is.
    CSchedCellPtr ClipToCells(const CSchedCell* first) const;
    // The cells whose range overlaps the time.
    CSchedCellPtr SelectInRange(const CSchedTime& time) const;
    // SelectInRange, cut to the time.
    CSchedCellPtr ClipToTime(const CSchedTime& time) const;
    // The cells of the activity, or those that involve the object.
    CSchedCellPtr SelectByObject(const CDataObj& ref) const;
    CSchedCellPtr SelectFlagged(BYTE mask) const;
    CSchedCellPtr SelectUnflagged(BYTE mask) const;
    CSchedCellPtr SelectDisplayCopies() const { return SelectFlagged(CSchedCell::kDisplayCopy); }
    CSchedCellPtr SelectWithoutObjects(int kind) const;

    // Cuts the cell's range out of every matching cell that it meets: a cell keeps the parts before and
    // after (split in two when both are left) or goes. A chain left empty releases the handle.
    void RemoveCell(const CSchedCell& cell, int options = 0);
    void RemoveCells(const CSchedCell* first, int options = 0);
    // RemoveCell without options; true when a matching cell met the range.
    bool RemoveCellTime(const CSchedCell& cell);
    // Cuts the range out of every cell, whatever it holds; true when one met it.
    bool CutTime(const CSchedTime& time);
    // Keeps of each cell with a valid range the pieces the filter admits, one cell per piece.
    void RestrictToFilter(const CSchedFilter& filter);
    // Fixes (or frees) the part of each matching cell with an activity that lies in the cell's range,
    // splitting off the parts outside it, which keep the flags they had; true when a cell was touched.
    bool SetFixatedInRange(const CSchedCell& cell, bool fixate);
    // What RemoveCellsWhere deletes: cells whose activity is deleted, is not dated or is dated, cells in
    // the current department, cells of which the department (when given) is not one.
    struct RemovalCriteria {
        bool deletedActivity = false;
        bool undatedActivity = false;
        bool datedActivity = false;
        bool inCurrentDepartment = false;
        CString department;
    };
    // Deletes the cells that meet any criterion asked for; true when one went.
    bool RemoveCellsWhere(const RemovalCriteria& criteria);
    bool RemoveDeletedActivityCells();
    bool RemoveDepartmentCells();
    // Not empty, and every cell (some cell) is in the current department.
    bool AllInDepartment() const;
    bool AnyInDepartment() const;
    // Deletes the cells carrying any bit of the mask; true when one went.
    bool RemoveFlagged(BYTE mask);
    bool RemoveBlocked() { return RemoveFlagged(CSchedCell::kBlocked); }
    bool RemoveFixated() { return RemoveFlagged(CSchedCell::kFixated); }
    bool RemoveDisplayCopies() { return RemoveFlagged(CSchedCell::kDisplayCopy); }

    // The cells' flags; a handle is const as a pointer is, its cells are not.
    void SetFlags(BYTE mask) const;
    void ClearFlags(BYTE mask) const;
    int CountFlagged(BYTE mask) const;
    bool HasAnyFlag(BYTE mask) const;
    // Not empty, and every cell carries a bit of the mask.
    bool HasAllFlags(BYTE mask) const;

    // Queries over the chain. A day reference passes the cells on that day, an activity reference its
    // cells, any other reference every cell; with no cell passing the time is unset and on no object.
    // The earliest start and the first time object in order; the latest end and the last time object.
    CSchedTime GetStart(const CDataObj& filter) const;
    CSchedTime GetEnd(const CDataObj& filter) const;
    // The start's object and start, with the end's end.
    CSchedTime GetTimeRange(const CDataObj& filter) const;
    // The earlier cell wins a tie; null when empty.
    CSchedCell* GetEarliestStartCell() const;
    CSchedCell* GetLatestEndCell() const;
    // Each range once, in chain order.
    CSchedTimes GetTimes() const;
    // True for an empty chain.
    bool AllTimesValid() const;
    bool AllSameTime() const;
    // Every range added to an empty filter, each range once among its times.
    CSchedFilter GetFilter() const;
    // The union of the cells' objects of the kind.
    CDataObjs GetObjects(int kind) const;
    bool ContainsActivity(const CDataObj& activity) const;
    // The smallest collection order number of the cells' activities; -1 without activities.
    int GetMinActivityOrder() const;
    // Some cell's activity is dated (CSchedCell::HasDatedActivity).
    bool HasDatedActivity() const;
    // The first answer other than 0 of a cell's activity to CObjActivity::CanUse of the object; 0 when
    // none gives one.
    int GetObjectRefState(const CDataObj& ref) const;
    bool HasChanges() const;
    bool HasText() const;
    // The notes, each once in chain order, joined by ", " (one that holds a separator in quotes).
    CString GetTexts() const;
    // The cells' user properties, one entry per property id, the values of several cells united as a
    // selection's values are (CObjProperty::Unite).
    CObjProperties GetProperties() const;
    // The set of some cell's activity is of the type.
    bool HasParentSetType(int setType) const;

    // Changes to every cell. The time's object where it is set, its start and end where they are.
    void SetTime(const CSchedTime& time) const;
    void SetTimeObject(const CDataObj& obj) const { SetTime(CSchedTime(obj, -1, -1)); }
    void SetActivity(const CDataObj& activity) const;
    void SetBlockedFor(const CDataObj& ref) const;
    void SetSource(const CDataObj& source) const;
    void AppendText(const CString& text) const;
    void ClearRemovedObjects() const;
    // Without making an extension.
    void ResetJoinedCounters() const;

    // Any cell, and every cell of a chain that is not empty.
    bool HasBlocked() const { return HasAnyFlag(CSchedCell::kBlocked); }
    bool IsBlocked() const { return HasAllFlags(CSchedCell::kBlocked); }
    bool HasFixated() const { return HasAnyFlag(CSchedCell::kFixated); }
    bool IsFixated() const { return HasAllFlags(CSchedCell::kFixated); }
    bool HasDisplayCopies() const { return HasAnyFlag(CSchedCell::kDisplayCopy); }
    bool IsDisplayCopy() const { return HasAllFlags(CSchedCell::kDisplayCopy); }

    CDataObjs GetActivities() const { return GetObjects(kKindActivity); }
    // The first parent of some cell's activity is the object.
    bool ContainsActivityParent(const CDataObj& parent) const;
    // An activity's cells, a set's activities' cells, or cells whose objects of the kind, or their
    // ancestors, hold the object; false for the empty reference.
    bool ContainsObject(const CDataObj& ref) const;
    bool HasCellWithoutObjects(int kind) const;
    // Some cell lacks a choice of the kind (-1: of any kind) that its activity offers to choose.
    bool HasMissingChoice(int kind) const;

    // The cells' choices of the kind, as CSchedCell does it.
    void SetChoices(int kind, const CDataObjs& list) const;
    void ReplaceChoices(int kind, const CDataObjs& oldList, const CDataObjs& newList) const;
    void DropChoices(int kind, bool keep, const CDataObjs* except) const;
    void IntersectChoices(int kind, const CDataObjs& list) const;

    // Pairs each cell of the other (planned) chain with a cell of this (changed) chain on the same range:
    // one standing for its activity and sharing subjects or people, else one sharing people (of the
    // kinds teacher, group and student other than kind), else one sharing subjects. A pair marks on the
    // changed cell the objects it lost and gained and the texts and values that differ. With
    // addUnmatched the planned cells left without a partner are inserted here.
    void MarkChanges(int kind, const CSchedCellPtr& other, bool addUnmatched);
    // Marks each unmarked cell with an activity here against its match in the other chain, or marks
    // everything when it has none.
    void MarkChangesAgainst(const CSchedCellPtr& other);

private:
    // Unlinks and deletes the cells that remove answers true for, releasing an emptied chain; true when
    // one went.
    template <class Predicate>
    bool RemoveWhere(Predicate remove);
    // A new handle of copies of the cells that pass.
    template <class Predicate>
    CSchedCellPtr Select(Predicate passes) const;
    // The first cell here that can merge with the cell takes its range; false when none can.
    bool Absorb(const CSchedCell& cell, int options);
    // A copy of the cell at its place in order, or at the end of an unsorted chain.
    void Insert(const CSchedCell& cell);
    // Links the cell, which the chain then owns, in at that place.
    void Link(CSchedCell* cell);
    // AddCells into an empty sorted chain that does not merge.
    void CopyInOrder(const CSchedCell* first);
    // Into clips, the cell cut to each overlap with a matching cell here.
    void AddClipsOf(const CSchedCell& cell, CSchedCellPtr& clips) const;
    void SetFlag(BYTE bit, bool on) { m_flags = static_cast<BYTE>(on ? m_flags | bit : m_flags & ~bit); }
    // The holder's first cell, made when the handle has no holder.
    CSchedCell*& Holder();
    // Where the chain starts; null without a holder.
    CSchedCell** FirstLink() const { return m_shared != nullptr ? &m_shared->first : nullptr; }
    // Release when a removal left the chain empty.
    void ReleaseIfEmpty();
    // Cuts the range out of the cells that match (all of them without a cell to match); true when a
    // cell that qualifies met the range.
    bool Cut(const CSchedTime& time, const CSchedCell* match, int options);

    // The chain and the handles sharing it, in one allocation.
    struct Shared {
        CSchedCell* first = nullptr;
        int count = 1;
    };

    BYTE m_flags = kSorted;
    Shared* m_shared = nullptr;
};
