#pragma once
// A block of merged cells of the grid, both corners included, with the cell object that holds the
// content of the whole block. The grid knows it as CGridBase::CMergedCells.

#include "grid/cell/GridCellRange.h"
#include "grid/cell/GridRowCol.h"
#include "grid/cell/GridTextCell.h"
#include "platform/mfc/values/List.h"

#include <memory>

class CGridMergedCells {
public:
    using CPieces = CList<CGridMergedCells>;

    CGridMergedCells() = default;
    // A last of (-1, -1) is the first: the block is one cell.
    CGridMergedCells(const CGridRowCol& first, const CGridRowCol& last);
    explicit CGridMergedCells(const CGridCellRange& range);
    CGridMergedCells(const CGridMergedCells& other);
    CGridMergedCells& operator=(const CGridMergedCells& other);
    ~CGridMergedCells() = default;

    // Without one and with create, a default cell object is made and kept.
    CGridTextCell* GetCell(bool create);
    // Null deletes the cell object; else it becomes a copy of the given one.
    void SetCell(const CGridTextCell* cell);

    int GetRowCount() const { return m_last.m_nRow - m_first.m_nRow + 1; }
    int GetColCount() const { return m_last.m_nCol - m_first.m_nCol + 1; }
    bool Contains(const CGridRowCol& cell) const
    {
        return m_first.m_nRow <= cell.m_nRow && cell.m_nRow <= m_last.m_nRow && m_first.m_nCol <= cell.m_nCol &&
               cell.m_nCol <= m_last.m_nCol;
    }
    bool IsSingleCell() const { return m_first == m_last; }
    bool IsValid() const
    {
        return m_first.m_nRow >= 0 && m_first.m_nCol >= 0 && m_last.m_nRow >= m_first.m_nRow &&
               m_last.m_nCol >= m_first.m_nCol;
    }

    // Not valid when the blocks do not overlap; without a cell object.
    CGridMergedCells Intersect(const CGridMergedCells& other) const;
    // The block that holds both; a record without corners becomes a copy of the other.
    void Extend(const CGridMergedCells& other);
    // Cuts the block between two neighbouring cells into the two pieces on either side and answers true;
    // a block that does not hold both is appended whole and false answered. Two cells of the block that
    // are not neighbours give no piece.
    bool SplitBetween(const CGridRowCol& a, const CGridRowCol& b, CPieces& out) const;
    // Appends the valid pieces above, below, left of, right of and inside the range, in that order, and
    // answers whether there was any.
    bool SplitByRange(const CGridCellRange& range, CPieces& out) const;

    CGridRowCol m_first;
    CGridRowCol m_last;

private:
    std::unique_ptr<CGridTextCell> m_pCell;
};
