/*
 * Keeps the corner arithmetic of merged blocks and the ownership of their content. Copies
 * duplicate the cell object, so no two blocks share one. Intersect may yield corners that describe
 * no block, and SplitByRange relies on that, dropping such results with IsValid. Pieces made by a
 * cut carry corners only, so a caller that wants the content in one must set it.
 */
#include "grid/cell/GridMergedCells.h"

#include <algorithm>

namespace {

// The corners as given, even (-1, -1), which the constructor would take for a single cell.
CGridMergedCells Corners(int firstRow, int firstCol, int lastRow, int lastCol)
{
    CGridMergedCells block;
    block.m_first = CGridRowCol(firstRow, firstCol);
    block.m_last = CGridRowCol(lastRow, lastCol);
    return block;
}

}  // namespace

CGridMergedCells::CGridMergedCells(const CGridRowCol& first, const CGridRowCol& last)
    : m_first(first)
    , m_last(last == CGridRowCol() ? first : last)
{
}

CGridMergedCells::CGridMergedCells(const CGridCellRange& range)
    : m_first(range.GetFirstCellIndices())
    , m_last(range.GetLastCellIndices())
{
}

CGridMergedCells::CGridMergedCells(const CGridMergedCells& other)
    : m_first(other.m_first)
    , m_last(other.m_last)
{
    SetCell(other.m_pCell.get());
}

CGridMergedCells& CGridMergedCells::operator=(const CGridMergedCells& other)
{
    if (&other != this) {
        m_first = other.m_first;
        m_last = other.m_last;
        SetCell(other.m_pCell.get());
    }
    return *this;
}

CGridTextCell* CGridMergedCells::GetCell(bool create)
{
    if (!m_pCell && create)
        m_pCell = std::make_unique<CGridTextCell>();
    return m_pCell.get();
}

void CGridMergedCells::SetCell(const CGridTextCell* cell)
{
    // An existing cell object is overwritten in place, so pointers from GetCell survive a copy but
    // not a null.
    if (!cell)
        m_pCell.reset();
    else if (m_pCell)
        m_pCell->CopyFrom(*cell);
    else
        m_pCell = std::make_unique<CGridTextCell>(*cell);
}

CGridMergedCells CGridMergedCells::Intersect(const CGridMergedCells& other) const
{
    // Blocks over rows 0 to 2 and 4 to 6 give first row 4 and last row 2, which IsValid rejects.
    return Corners(std::max(m_first.m_nRow, other.m_first.m_nRow), std::max(m_first.m_nCol, other.m_first.m_nCol),
                   std::min(m_last.m_nRow, other.m_last.m_nRow), std::min(m_last.m_nCol, other.m_last.m_nCol));
}

void CGridMergedCells::Extend(const CGridMergedCells& other)
{
    if (m_first == CGridRowCol() || m_last == CGridRowCol()) {
        *this = other;
        return;
    }
    // Only the corners grow here; the content stays this block's own. The other block needs real
    // corners, since a -1 would win the minimum.
    m_first = CGridRowCol(std::min(m_first.m_nRow, other.m_first.m_nRow),
                          std::min(m_first.m_nCol, other.m_first.m_nCol));
    m_last = CGridRowCol(std::max(m_last.m_nRow, other.m_last.m_nRow), std::max(m_last.m_nCol, other.m_last.m_nCol));
}

bool CGridMergedCells::SplitBetween(const CGridRowCol& a, const CGridRowCol& b, CPieces& out) const
{
    if (!Contains(a) || !Contains(b)) {
        out.AddTail(*this);
        return false;
    }
    // The row or column of the cell before the line, and of the one after it.
    const auto cut = [&](bool acrossRows, int before, int after) {
        if (acrossRows) {
            out.AddTail(CGridMergedCells(m_first, CGridRowCol(before, m_last.m_nCol)));
            out.AddTail(CGridMergedCells(CGridRowCol(after, m_first.m_nCol), m_last));
        } else {
            out.AddTail(CGridMergedCells(m_first, CGridRowCol(m_last.m_nRow, before)));
            out.AddTail(CGridMergedCells(CGridRowCol(m_first.m_nRow, after), m_last));
        }
    };
    // Rows are tested before columns, so diagonal neighbours are cut across rows. The upper or
    // left piece comes first whichever way round a and b are given.
    if (b.m_nRow == a.m_nRow + 1)
        cut(true, a.m_nRow, b.m_nRow);
    else if (a.m_nRow == b.m_nRow + 1)
        cut(true, b.m_nRow, a.m_nRow);
    else if (b.m_nCol == a.m_nCol + 1)
        cut(false, a.m_nCol, b.m_nCol);
    else if (a.m_nCol == b.m_nCol + 1)
        cut(false, b.m_nCol, a.m_nCol);
    return true;
}

bool CGridMergedCells::SplitByRange(const CGridCellRange& range, CPieces& out) const
{
    const int firstRow = range.GetFirstRow();
    const int firstCol = range.GetFirstCol();
    const int lastRow = range.GetLastRow();
    const int lastCol = range.GetLastCol();
    // The bands above and below take the full width and the side parts only the range's rows, so
    // no cell falls in two pieces. A block (0, 0) to (3, 3) with the range (1, 1) to (2, 2) gives
    // 4 + 4 + 2 + 2 + 4 = 16 cells.
    const CGridMergedCells regions[] = {
        Corners(m_first.m_nRow, m_first.m_nCol, firstRow - 1, m_last.m_nCol),
        Corners(lastRow + 1, m_first.m_nCol, m_last.m_nRow, m_last.m_nCol),
        Corners(firstRow, m_first.m_nCol, lastRow, firstCol - 1),
        Corners(firstRow, lastCol + 1, lastRow, m_last.m_nCol),
        Corners(firstRow, firstCol, lastRow, lastCol),
    };
    bool any = false;
    for (const CGridMergedCells& region : regions) {
        // Clipping matters when the range reaches past the block: a range wholly below it leaves
        // the block whole, as the piece above.
        const CGridMergedCells piece = Intersect(region);
        if (piece.IsValid()) {
            out.AddTail(piece);
            any = true;
        }
    }
    return any;
}
