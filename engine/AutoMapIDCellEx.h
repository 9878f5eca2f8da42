#pragma once
// The engine cells of one slot: per engine record, the exclusive objects it uses there, in record
// order. The map owns its cells, which stay put while others come and go. Cells that go are kept by
// the thread, emptied with their storage, for the next ones made: a move's slots gain and lose cells
// thousands of times a choice, and the engine holds too many maps for each to keep its own.

#include "engine/AutoCellEx.h"
#include "engine/containers/AutoFlatMap.h"
#include "engine/AutoIDInfo.h"

#include <memory>
#include <vector>

class CAutoMapIDCellEx {
public:
    using Map = CAutoFlatMap<CAutoIDInfo*, std::unique_ptr<CAutoCellEx>, CAutoRecordOrder>;

    CAutoMapIDCellEx() = default;
    CAutoMapIDCellEx(const CAutoMapIDCellEx& other) { CopyFrom(other); }
    CAutoMapIDCellEx& operator=(const CAutoMapIDCellEx& other)
    {
        CopyFrom(other);
        return *this;
    }
    CAutoMapIDCellEx(CAutoMapIDCellEx&&) = default;
    CAutoMapIDCellEx& operator=(CAutoMapIDCellEx&&) = default;

    CAutoCellEx* GetOrCreate(CAutoIDInfo* record);
    // The record's cell (made when missing) holds the object with those notes.
    void SetEntry(CAutoIDInfo* record, CAutoExObjectInfo* object, const CAutoCellNotes& notes);
    // Read only: a tallied map sees every change of its cells.
    const CAutoCellEx* Find(CAutoIDInfo* record) const;
    bool Contains(CAutoIDInfo* record) const { return m_cells.contains(record); }
    void Remove(CAutoIDInfo* record);
    // The from record's cell replaces any cell of the to record.
    void MoveCell(CAutoIDInfo* from, CAutoIDInfo* to);
    void CopyFrom(const CAutoMapIDCellEx& other);
    void DeleteAll();

    // How much of the object the cells hold together.
    int GetExclusiveAmount(CAutoExObjectInfo* object) const;
    // How much of the object the record's cell holds in an entry of that code (its first note).
    int GetExclusiveAmountFor(int code, CAutoIDInfo* record, CAutoExObjectInfo* object) const;
    // 1 or more: the record's cell (made when missing) holds that much of the object; 0: the object
    // leaves the cell, and an emptied cell goes; a negative amount changes nothing.
    void SetExclusive(CAutoIDInfo* record, CAutoExObjectInfo* object, int amount);
    // The cell's entries follow from the old record's collections to the new one's.
    void RenameRecord(CAutoIDInfo* oldRecord, CAutoIDInfo* newRecord);
    // By record number, ascending.
    void GetSortedRecords(std::vector<CAutoIDInfo*>& out) const;

    // From now on, for as long as the cells change only through the map's own changes.
    void TallyHolders();
    // False only where the tally is known and no cell holds the object or one of its second partners.
    bool MayHoldOrPartner(const CAutoExObjectInfo* object) const;

    bool IsEmpty() const { return m_cells.empty(); }
    int GetCount() const { return static_cast<int>(m_cells.size()); }
    const Map& GetCells() const { return m_cells; }

private:
    using Holders = CAutoFlatMap<const CAutoExObjectInfo*, int, CAutoExObjectOrder>;

    using SpareCells = std::vector<std::unique_ptr<CAutoCellEx>>;

    // The thread's spares, asked for once by whoever moves many cells.
    static SpareCells& Spares();
    static std::unique_ptr<CAutoCellEx> TakeSpare(SpareCells& spares);
    static void KeepSpare(SpareCells& spares, std::unique_ptr<CAutoCellEx> cell);
    CAutoCellEx* GetOrCreateCell(CAutoIDInfo* record);
    // Each object of the cell gains (loses) a holder.
    void TallyCell(const CAutoCellEx& cell, int change);
    void TallyHolder(const CAutoExObjectInfo* object, int change);
    // The cell goes to the spares, its objects out of the tally.
    void DropCell(std::unique_ptr<CAutoCellEx> cell);

    Map m_cells;
    // None while the tally is unknown: the state's many maps keep no tally.
    std::unique_ptr<Holders> m_pHolders;
};
