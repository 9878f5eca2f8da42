// The units layer of the cell grid: placing units on cells, rows and columns, reading them back and
// finding the cells at a units position.

#include "grid/cell/GridBase.h"

#include <algorithm>

namespace {

// Bits of m_nUnitsLayoutFlags, where 0 means the regular units. The first placement sets the bit
// of its direction; a vary bit joins it once the cells of one line disagree.
constexpr int kRowsPlaced = 1;
constexpr int kColsPlaced = 2;
constexpr int kRowsVary = 4;
constexpr int kColsVary = 8;

}  // namespace

void CGridBase::SetCellColUnits(int row, int col, int left, int right)
{
    PlaceCellUnits(false, row, col, left, right);
}

void CGridBase::SetCellRowUnits(int col, int row, int top, int bottom)
{
    PlaceCellUnits(true, row, col, top, bottom);
}

void CGridBase::SetColUnits(int col, int left, int right)
{
    // Goes over the fixed rows too. As the cells of the column get the same units, this alone does
    // not make its layout vary.
    for (int row = 0; row < m_nRows; ++row)
        SetCellColUnits(row, col, left, right);
}

void CGridBase::SetRowUnits(int row, int top, int bottom)
{
    for (int col = 0; col < m_nCols; ++col)
        SetCellRowUnits(col, row, top, bottom);
}

// Writes the units of one cell in one direction, then widens the units of its line and the extents
// of the grid to hold them. The line arrays thus keep the smallest start and the largest end among
// their cells.
void CGridBase::PlaceCellUnits(bool rows, int row, int col, int start, int end)
{
    CRect& cell = CellUnits(row, col);
    CArray<int, int>& lineStart = rows ? m_rowUnitsTop : m_colUnitsLeft;
    CArray<int, int>& lineEnd = rows ? m_rowUnitsBottom : m_colUnitsRight;
    LONG& extentStart = rows ? m_unitsExtents.top : m_unitsExtents.left;
    LONG& extentEnd = rows ? m_unitsExtents.bottom : m_unitsExtents.right;
    // The regular units of a count change give way, in this direction, to the first placement.
    if (m_nUnitsLayoutFlags == 0) {
        // Here -1 means that no extent is known yet, while 0 in the line arrays means that nothing
        // has been placed.
        extentStart = extentEnd = -1;
        for (INT_PTR i = 0; i < lineStart.GetSize(); ++i)
            lineStart[i] = lineEnd[i] = 0;
        for (INT_PTR i = 0; i < m_cellUnits.GetSize(); ++i) {
            CRect& units = m_cellUnits[i];
            (rows ? units.top : units.left) = 0;
            (rows ? units.bottom : units.right) = 0;
        }
        // With the flags no longer 0, later placements add to the earlier ones instead of clearing
        // them.
        m_nUnitsLayoutFlags = rows ? kRowsPlaced : kColsPlaced;
    }
    (rows ? cell.top : cell.left) = start;
    (rows ? cell.bottom : cell.right) = end;
    const int line = rows ? row : col;
    const int vary = rows ? kRowsVary : kColsVary;
    // The first value is taken as it comes; a different one later marks the direction as varying.
    // If row 2 gets top 10 in one column and 14 in another, its start stays 10 and kRowsVary is
    // set.
    if (lineStart[line] == 0) {
        lineStart[line] = start;
    } else if (lineStart[line] != start) {
        lineStart[line] = std::min(lineStart[line], start);
        m_nUnitsLayoutFlags |= vary;
    }
    if (lineEnd[line] == 0) {
        lineEnd[line] = end;
    } else if (lineEnd[line] != end) {
        lineEnd[line] = std::max(lineEnd[line], end);
        m_nUnitsLayoutFlags |= vary;
    }
    // Extents are only widened here: placing a cell again with smaller units does not shrink them.
    if (extentStart == -1 || extentStart >= start)
        extentStart = start;
    if (extentEnd == -1 || extentEnd <= end)
        extentEnd = end;
}

void CGridBase::SetRowWeight(int row, int weight)
{
    m_rowWeights.SetAt(row, weight);
}

void CGridBase::SetColWeight(int col, int weight)
{
    m_colWeights.SetAt(col, weight);
}

// Only the far edges are tested, because 0 is a valid left or top while an end of 0 marks a cell
// without units. The cell is read before the header test, so both indices must be valid.
bool CGridBase::HasCellUnits(int row, int col) const
{
    const CRect& units = CellUnits(row, col);
    return row >= m_nFixedRows && col >= m_nFixedCols && units.right != 0 && units.bottom != 0;
}

CRect CGridBase::GetRangeUnits(const CGridCellRange& range) const
{
    // The most exact form a range carries wins: its own units, then cell indices with an area, and
    // last the units of the cells it covers.
    if (range.IsUnits())
        return range.GetUnitsRect();
    const CGridCellIndices indices = range.GetCellIndices();
    if (range.HasCellIndices() && indices.HasArea())
        return CRect(indices.m_nLeft, indices.m_nTop, indices.m_nRight, indices.m_nBottom);
    return GetRangeUnitsRect(range.GetFirstRow(), range.GetFirstCol(), range.GetLastRow(), range.GetLastCol());
}

CGridCellRange CGridBase::ResolveRange(const CGridCellRange& /*range*/) const
{
    return CGridCellRange();
}

CRect CGridBase::GetRangeSpanUnits(const CGridCellRange& range) const
{
    // In a regular layout the range plays no part and the whole extents are returned.
    if (IsRegularLayout())
        return GetUnitsExtents();
    const CGridCellRange cells = ResolveRange(range);
    if (m_nUnitsLayoutFlags & kRowsVary)
        return GetRangeUnitsRect(m_nFixedRows, cells.GetFirstCol(), m_nRows - 1, cells.GetLastCol());
    return GetRangeUnitsRect(cells.GetFirstRow(), m_nFixedCols, cells.GetLastRow(), m_nCols - 1);
}

int CGridBase::FindAtUnits(bool rows, int across, int value, bool fromEnd) const
{
    // With a line across, the units of its cells; otherwise those of the lines themselves.
    const auto start = [&](int i) {
        if (across == -1)
            return (rows ? m_rowUnitsTop : m_colUnitsLeft)[i];
        const CRect& units = rows ? CellUnits(i, across) : CellUnits(across, i);
        return rows ? units.top : units.left;
    };
    const auto end = [&](int i) {
        if (across == -1)
            return (rows ? m_rowUnitsBottom : m_colUnitsRight)[i];
        const CRect& units = rows ? CellUnits(i, across) : CellUnits(across, i);
        return rows ? units.bottom : units.right;
    };
    const int first = rows ? m_nFixedRows : m_nFixedCols;
    const int count = rows ? m_nRows : m_nCols;
    if (!fromEnd) {
        for (int i = count - 1; i >= first; --i) {
            // An end of 0 marks a line without units, which would otherwise match through its
            // start of 0.
            if (end(i) != 0 && start(i) <= value)
                return i;
        }
        // A position before the first line falls back to that line, so this direction does not
        // return -1; the search with fromEnd can.
        return first;
    }
    int found = -1;
    for (int i = first; i < count; ++i) {
        if (end(i) == 0)
            continue;
        // The start has to lie strictly before the value, because an end position is exclusive. In
        // a gap between two lines, the line before the gap is kept.
        if (start(i) < value)
            found = i;
        if (end(i) >= value)
            break;
    }
    return found;
}

int CGridBase::FindRowAtUnits(int /*x*/, int y, bool fromEnd) const
{
    return FindAtUnits(true, -1, y, fromEnd);
}

int CGridBase::FindColAtUnits(int x, int /*y*/, bool fromEnd) const
{
    return FindAtUnits(false, -1, x, fromEnd);
}

// Asks the cells of one column instead of the rows' own units, which matters where a row has
// different units from column to column.
int CGridBase::FindCellRowAtUnits(int col, int /*x*/, int y, bool fromEnd) const
{
    return FindAtUnits(true, col, y, fromEnd);
}

int CGridBase::FindCellColAtUnits(int row, int x, int /*y*/, bool fromEnd) const
{
    return FindAtUnits(false, row, x, fromEnd);
}

bool CGridBase::IsColumnsFirst() const
{
    // Rows placed cell by cell vary inside a column, so the column is found first.
    return m_nUnitsLayoutFlags == 0 || (m_nUnitsLayoutFlags & kRowsPlaced);
}

// Finds the outer line by its own units and the inner one by the cells of that outer line. If
// there is no outer line, both indices are -1.
CGridCellIndices CGridBase::GetCellAtUnits(int x, int y, bool fromEnd) const
{
    if (IsColumnsFirst()) {
        const int col = FindColAtUnits(x, y, fromEnd);
        return CGridCellIndices(col == -1 ? -1 : FindCellRowAtUnits(col, x, y, fromEnd), col, -1);
    }
    const int row = FindRowAtUnits(x, y, fromEnd);
    return CGridCellIndices(row, row == -1 ? -1 : FindCellColAtUnits(row, x, y, fromEnd), -1);
}

CGridCellRange CGridBase::GetRangeAtUnits(int left, int top, int right, int bottom) const
{
    const bool colsFirst = IsColumnsFirst();
    const int outerFirst = colsFirst ? FindColAtUnits(left, top, false) : FindRowAtUnits(left, top, false);
    const int outerLast = colsFirst ? FindColAtUnits(right, bottom, true) : FindRowAtUnits(right, bottom, true);
    // Also catches units without length: from 10 to 10, the first line found lies after the last.
    if (outerFirst == -1 || outerLast < outerFirst)
        return CGridCellRange();
    int innerFirst = -1;
    int innerLast = -1;
    // The outer lines can place the same units on different inner lines, so the result covers them
    // together: rows 3 to 5 in one column and 4 to 6 in the next give 3 to 6.
    for (int outer = outerFirst; outer <= outerLast; ++outer) {
        const int first = colsFirst ? FindCellRowAtUnits(outer, left, top, false)
                                    : FindCellColAtUnits(outer, left, top, false);
        const int last = colsFirst ? FindCellRowAtUnits(outer, right, bottom, true)
                                   : FindCellColAtUnits(outer, right, bottom, true);
        if (innerFirst == -1 || first < innerFirst)
            innerFirst = first;
        innerLast = std::max(innerLast, last);
    }
    if (colsFirst)
        return CGridCellRange(innerFirst, outerFirst, innerLast, outerLast);
    return CGridCellRange(outerFirst, innerFirst, outerLast, innerLast);
}

bool CGridBase::IsUnitsLayout() const
{
    return m_bForcedUnits || !IsRegularLayout();
}

// Placed units alone keep the layout regular; it takes cells that disagree within a line to end
// that.
bool CGridBase::IsRegularLayout() const
{
    return (m_nUnitsLayoutFlags & (kRowsVary | kColsVary)) == 0;
}

// The orientation is taken over on each call, but zoom and minimum sizes survive as long as the
// layout id stays the same.
void CGridBase::SetUnitsOrientation(int layoutId, bool across, bool second)
{
    m_bUnitsAcross = across;
    m_bUnitsOrientation2 = second;
    if (layoutId == m_nUnitsLayoutId)
        return;
    // A new kind of timetable starts fitted to the window.
    m_nUnitsLayoutId = layoutId;
    // Zero is the fitted state that Zoom starts from.
    m_nZoomWidth = m_nZoomHeight = 0;
    m_nMinBodyColWidth = m_nMinBodyRowHeight = 0;
}

// A range can be split if it covers more than one unit or line in the direction of the cut: units
// 4 to 6 can be, 4 to 5 cannot. Ranges given by cell indices stay whole.
bool CGridBase::CanSplitRange(const CGridCellRange& range) const
{
    const bool across = (m_nUnitsLayoutFlags & kRowsVary) != 0;
    if (!across && !(m_nUnitsLayoutFlags & kColsVary))
        return false;
    if (range.IsUnits()) {
        const CRect units = range.GetUnitsRect();
        return across ? units.left + 1 < units.right : units.top + 1 < units.bottom;
    }
    if (range.HasCellIndices())
        return false;
    return across ? range.GetFirstCol() < range.GetLastCol() : range.GetFirstRow() < range.GetLastRow();
}

// Cuts the ranges into pieces one unit or one line wide and returns whether at least one was cut.
// Units 3 to 6 cut by columns leave the list as 4 to 5, 5 to 6, 3 to 4.
bool CGridBase::SplitRanges(CGridCellRanges& ranges) const
{
    const bool byCols = (m_nUnitsLayoutFlags & kRowsPlaced) != 0;
    const bool byRows = (m_nUnitsLayoutFlags & kColsPlaced) != 0;
    bool cut = false;
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        // The walk has moved on before the pieces go in, so it does not visit them. The reference
        // stays valid, since inserting into a CList does not move its entries.
        CGridCellRange& range = ranges.GetNext(pos);
        if (range.HasCellIndices() && !range.IsUnits())
            continue;
        // The pieces after the first go in front of the range, which keeps the first.
        if (range.IsUnits()) {
            const CRect units = range.GetUnitsRect();
            if (byCols && units.Width() > 1) {
                for (int x = units.left + 1; x < units.right; ++x)
                    ranges.InsertBefore(current, CGridCellRange::Units(x, units.top, x + 1, units.bottom));
                range.SetUnits(units.left, units.top, units.left + 1, units.bottom);
                cut = true;
            } else if (byRows && units.Height() > 1) {
                for (int y = units.top + 1; y < units.bottom; ++y)
                    ranges.InsertBefore(current, CGridCellRange::Units(units.left, y, units.right, y + 1));
                range.SetUnits(units.left, units.top, units.right, units.top + 1);
                cut = true;
            }
        } else if (byCols && range.GetFirstCol() < range.GetLastCol()) {
            for (int col = range.GetFirstCol() + 1; col <= range.GetLastCol(); ++col)
                ranges.InsertBefore(current, CGridCellRange(range.GetFirstRow(), col, range.GetLastRow(), col));
            // Shortened after the loop, which still reads the last column from the range.
            range.SetLastCol(range.GetFirstCol());
            cut = true;
        } else if (byRows && range.GetFirstRow() < range.GetLastRow()) {
            for (int row = range.GetFirstRow() + 1; row <= range.GetLastRow(); ++row)
                ranges.InsertBefore(current, CGridCellRange(row, range.GetFirstCol(), row, range.GetLastCol()));
            range.SetLastRow(range.GetFirstRow());
            cut = true;
        }
    }
    return cut;
}

// Appends a pixel rectangle and a units rectangle per cell, row by row, so entries at the same
// place in the two lists belong together. The lists are not emptied first.
void CGridBase::GetRangeCellRects(int firstRow, int firstCol, int lastRow, int lastCol, int x, int y,
                                  CList<CRect>& pixels, CList<CRect>& units) const
{
    for (int row = firstRow; row <= lastRow; ++row) {
        // The height is taken in the first column and used for the whole row.
        const int height = GetRowHeightInCol(row, firstCol, row < lastRow);
        int left = x;
        for (int col = firstCol; col <= lastCol; ++col) {
            const int width = GetColWidthInRow(row, col, col < lastCol);
            pixels.AddTail(CRect(left, y, left + width, y + height));
            units.AddTail(CellUnits(row, col));
            // Cells adjoin without a gap: from x = 10, widths of 50 and 60 give 10 to 60 and 60 to
            // 120.
            left += width;
        }
        y += height;
    }
}
