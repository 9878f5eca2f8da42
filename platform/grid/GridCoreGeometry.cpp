/*
 * Turns the cells' stored sizes, hidden lines and frozen counts into pixel positions, and passes
 * layout edits on to the cell store. An edit runs the store's call first and hands its result to
 * Changed or Remapped, so that a refused edit has no further effect. Questions about place go the
 * other way: they walk the lines from the grid rectangle's edge into a list of those that show,
 * then look up cells, ranges or points in it. That list is built anew for each question, so
 * nothing here has to be invalidated when a size, the zoom or the top row changes.
 */
#include "platform/grid/GridCoreGeometry.h"

#include <algorithm>

namespace {

// Within this many pixels before a row's bottom or a column's right edge, a header press resizes.
constexpr int kGridBorderGrip = 2;

}  // namespace

// Ends the edits of this class with the result of the store's call, or TRUE where the edit was
// made here. The layout hook runs before the redraw and whatever the redraw argument says, so
// scroll bars follow even an edit that asks for no drawing.
BOOL CGXGridCoreGeometry::Changed(BOOL done, UINT redraw)
{
    if (!done)
        return FALSE;
    OnLayoutChanged();
    RedrawRange(CGXRange::Table(), redraw);
    return done;
}

// The hook runs once the store holds the new order but before Changed, so whatever keeps row or
// column numbers can renumber them before the bars and the drawing read the layout.
BOOL CGXGridCoreGeometry::Remapped(BOOL done, bool rows, const GridLineRemap& remap, UINT redraw)
{
    if (done)
        OnLinesRemapped(rows, remap);
    return Changed(done, redraw);
}

void CGXGridCoreGeometry::OnLinesRemapped(bool, const GridLineRemap&) {}

BOOL CGXGridCoreGeometry::SetDefaultRowHeight(int height)
{
    // Zero is allowed and makes every row without a height of its own vanish. A negative default
    // must not get in, as GetRowHeight falls back on it for negative stored heights.
    if (height < 0)
        return FALSE;
    m_defaultRowHeight = height;
    return Changed(TRUE, kGridInvalidate);
}

BOOL CGXGridCoreGeometry::SetDefaultColWidth(int width)
{
    if (width < 0)
        return FALSE;
    m_defaultColWidth = width;
    return Changed(TRUE, kGridInvalidate);
}

BOOL CGXGridCoreGeometry::SetZoom(int percent, UINT redraw)
{
    if (percent <= 0)
        return FALSE;
    // Stored sizes stay unzoomed and are scaled on reading, so zooming back and forth loses
    // nothing to rounding.
    m_zoom = percent;
    return Changed(TRUE, redraw);
}

int CGXGridCoreGeometry::GetRowHeight(int row) const
{
    // Row 0 is the header, so the valid numbers run from 0 to the row count inclusive.
    if (row < 0 || row > GetRowCount())
        return -1;
    if (GetCells().IsRowHidden(row))
        return 0;
    const int height = GetCells().GetRowHeight(row);
    // A negative stored height means the default one. The division drops the fraction: 20 at 150
    // percent gives 30, at 33 percent 6, and a height of 1 at 50 percent gives 0, which then shows
    // no more than a hidden row.
    return (height < 0 ? m_defaultRowHeight : height) * m_zoom / 100;
}

int CGXGridCoreGeometry::GetColWidth(int col) const
{
    if (col < 0 || col > GetColCount())
        return -1;
    if (GetCells().IsColHidden(col))
        return 0;
    const int width = GetCells().GetColWidth(col);
    return (width < 0 ? m_defaultColWidth : width) * m_zoom / 100;
}

BOOL CGXGridCoreGeometry::SetRowHeight(int first, int last, int height, UINT redraw)
{
    // A height of -1 is let through, as it puts the rows back to the default height. The whole
    // span is checked before the loop, so a refused call leaves no row changed.
    if (first < 0 || first > last || last > GetRowCount() || height < -1)
        return FALSE;
    for (int row = first; row <= last; ++row)
        GetCells().SetRowHeight(row, height);
    return Changed(TRUE, redraw);
}

BOOL CGXGridCoreGeometry::SetColWidth(int first, int last, int width, UINT redraw)
{
    if (first < 0 || first > last || last > GetColCount() || width < -1)
        return FALSE;
    for (int col = first; col <= last; ++col)
        GetCells().SetColWidth(col, width);
    return Changed(TRUE, redraw);
}

BOOL CGXGridCoreGeometry::HideRows(int first, int last, bool hide, UINT redraw)
{
    return Changed(GetCells().HideRows(first, last, hide), redraw);
}

BOOL CGXGridCoreGeometry::HideCols(int first, int last, bool hide, UINT redraw)
{
    return Changed(GetCells().HideCols(first, last, hide), redraw);
}

BOOL CGXGridCoreGeometry::SetRowCount(int rows, UINT redraw)
{
    return Changed(GetCells().SetRowCount(rows), redraw);
}

BOOL CGXGridCoreGeometry::SetColCount(int cols, UINT redraw)
{
    return Changed(GetCells().SetColCount(cols), redraw);
}

BOOL CGXGridCoreGeometry::SetFrozenRows(int frozen, int header, UINT redraw)
{
    return Changed(GetCells().SetFrozenRows(frozen, header), redraw);
}

BOOL CGXGridCoreGeometry::SetFrozenCols(int frozen, int header, UINT redraw)
{
    return Changed(GetCells().SetFrozenCols(frozen, header), redraw);
}

BOOL CGXGridCoreGeometry::InsertRows(int before, int count, UINT redraw)
{
    // The remap is made from the arguments alone, whether or not the store accepts them; Remapped
    // reads it only after a success.
    return Remapped(GetCells().InsertRows(before, count), true, GridLineRemap::Insert(before, count), redraw);
}

BOOL CGXGridCoreGeometry::RemoveRows(int first, int last, UINT redraw)
{
    return Remapped(GetCells().RemoveRows(first, last), true, GridLineRemap::Remove(first, last), redraw);
}

BOOL CGXGridCoreGeometry::MoveRows(int first, int last, int to, UINT redraw)
{
    return Remapped(GetCells().MoveRows(first, last, to), true, GridLineRemap::Move(first, last, to), redraw);
}

BOOL CGXGridCoreGeometry::InsertCols(int before, int count, UINT redraw)
{
    return Remapped(GetCells().InsertCols(before, count), false, GridLineRemap::Insert(before, count), redraw);
}

BOOL CGXGridCoreGeometry::RemoveCols(int first, int last, UINT redraw)
{
    return Remapped(GetCells().RemoveCols(first, last), false, GridLineRemap::Remove(first, last), redraw);
}

BOOL CGXGridCoreGeometry::MoveCols(int first, int last, int to, UINT redraw)
{
    return Remapped(GetCells().MoveCols(first, last, to), false, GridLineRemap::Move(first, last, to), redraw);
}

BOOL CGXGridCoreGeometry::SetCoveredCells(const CGXRange& block, UINT redraw)
{
    return Changed(GetCells().SetCoveredCells(block), redraw);
}

BOOL CGXGridCoreGeometry::RemoveCoveredCells(int row, int col, UINT redraw)
{
    return Changed(GetCells().RemoveCoveredCells(row, col), redraw);
}

// The stored row is brought into range on reading, not when counts change: with a stored row of 1
// and 3 frozen rows this gives 4, and unfreezing them gives 1 again. When all rows are frozen, say
// 5 of 5, it gives 6, past the last row, and the walk over the scrolling rows then finds none. The
// inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
int CGXGridCoreGeometry::GetTopRow() const
{
    const int first = GetCells().GetFrozenRows() + 1;
    return std::clamp(m_topRow, first, std::max(first, GetRowCount()));
}

int CGXGridCoreGeometry::GetLeftCol() const
{
    const int first = GetCells().GetFrozenCols() + 1;
    return std::clamp(m_leftCol, first, std::max(first, GetColCount()));
}

BOOL CGXGridCoreGeometry::SetTopRow(int row, UINT redraw)
{
    // When every row is frozen no row passes this test, so the stored top row stays as it was.
    if (row <= GetCells().GetFrozenRows() || row > GetRowCount())
        return FALSE;
    m_topRow = row;
    return Changed(TRUE, redraw);
}

BOOL CGXGridCoreGeometry::SetLeftCol(int col, UINT redraw)
{
    if (col <= GetCells().GetFrozenCols() || col > GetColCount())
        return FALSE;
    m_leftCol = col;
    return Changed(TRUE, redraw);
}

std::vector<CGXGridCoreGeometry::Shown> CGXGridCoreGeometry::ShownLines(
    int frozen, int first, int count, int origin, int limit, const auto& size)
{
    std::vector<Shown> shown;
    int at = origin;
    const auto visit = [&](int line) {
        const int end = at + size(line);
        // A line of no size is left out, so each entry covers at least one pixel.
        if (end > at)
            shown.push_back({line, at, end});
        at = end;
    };
    for (int line = 0; line <= std::min(frozen, count) && at < limit; ++line)
        visit(line);
    for (int line = first; line <= count && at < limit; ++line)
        visit(line);
    return shown;
}

// The pointer leads into the caller's list, so the list must be held in a variable for as long as
// the result is used.
const CGXGridCoreGeometry::Shown* CGXGridCoreGeometry::Find(const std::vector<Shown>& shown, int line)
{
    const auto found = std::find_if(shown.begin(), shown.end(), [line](const Shown& each) { return each.line == line; });
    return found == shown.end() ? nullptr : &*found;
}

std::vector<CGXGridCoreGeometry::Shown> CGXGridCoreGeometry::GetShownRows() const
{
    const CRect grid = GetGridRect();
    return ShownLines(GetCells().GetFrozenRows(), GetTopRow(), GetRowCount(), grid.top, grid.bottom,
        [this](int line) { return GetRowHeight(line); });
}

std::vector<CGXGridCoreGeometry::Shown> CGXGridCoreGeometry::GetShownCols() const
{
    const CRect grid = GetGridRect();
    return ShownLines(GetCells().GetFrozenCols(), GetLeftCol(), GetColCount(), grid.left, grid.right,
        [this](int line) { return GetColWidth(line); });
}

int CGXGridCoreGeometry::GetLastVisibleRow() const
{
    const std::vector<Shown> rows = GetShownRows();
    return rows.empty() ? 0 : rows.back().line;
}

int CGXGridCoreGeometry::GetLastVisibleCol() const
{
    const std::vector<Shown> cols = GetShownCols();
    return cols.empty() ? 0 : cols.back().line;
}

bool CGXGridCoreGeometry::IsRowFullyVisible(int row) const
{
    const std::vector<Shown> lines = GetShownRows();
    const Shown* const shown = Find(lines, row);
    // The end is exclusive, so a row that ends exactly at the grid's bottom is whole. The top
    // needs no test, since no line starts before the grid's edge.
    return shown && shown->end <= GetGridRect().bottom;
}

bool CGXGridCoreGeometry::IsColFullyVisible(int col) const
{
    const std::vector<Shown> lines = GetShownCols();
    const Shown* const shown = Find(lines, col);
    return shown && shown->end <= GetGridRect().right;
}

int CGXGridCoreGeometry::FirstShowing(int line, int frozen, int room, const auto& size)
{
    int first = line;
    for (int used = size(line); first - 1 > frozen && used + size(first - 1) <= room; --first)
        used += size(first - 1);
    return first;
}

// Turns negative when the header and frozen rows are taller than the grid; then no earlier row
// fits and TopRowShowing gives back the row it was asked for.
int CGXGridCoreGeometry::GetScrollingRowRoom() const
{
    int room = GetGridRect().Height();
    for (int row = 0; row <= std::min(GetCells().GetFrozenRows(), GetRowCount()); ++row)
        room -= GetRowHeight(row);
    return room;
}

int CGXGridCoreGeometry::GetScrollingColRoom() const
{
    int room = GetGridRect().Width();
    for (int col = 0; col <= std::min(GetCells().GetFrozenCols(), GetColCount()); ++col)
        room -= GetColWidth(col);
    return room;
}

int CGXGridCoreGeometry::TopRowShowing(int row) const
{
    return FirstShowing(row, GetCells().GetFrozenRows(), GetScrollingRowRoom(),
        [this](int line) { return GetRowHeight(line); });
}

int CGXGridCoreGeometry::LeftColShowing(int col) const
{
    return FirstShowing(col, GetCells().GetFrozenCols(), GetScrollingColRoom(),
        [this](int line) { return GetColWidth(line); });
}

// Lines scrolled away between the frozen and the scrolling ones take no space: for rows 1 to 8
// with one frozen row and top row 5, the rectangle runs from the start of row 1 to the end of row
// 8, with row 5 directly below row 1.
CRect CGXGridCoreGeometry::Joined(const std::vector<Shown>& rows, const std::vector<Shown>& cols, const CGXRange& cells)
{
    // The lines show in order, so the range's first and last ones that show bound it.
    const auto span = [](const std::vector<Shown>& shown, int first, int last) -> std::pair<int, int> {
        const auto in = [&](const Shown& each) { return each.line >= first && each.line <= last; };
        const auto from = std::find_if(shown.begin(), shown.end(), in);
        if (from == shown.end())
            return {0, 0};
        return {from->start, std::find_if(shown.rbegin(), shown.rend(), in)->end};
    };
    const auto [top, bottom] = span(rows, cells.m_nTop, cells.m_nBottom);
    const auto [left, right] = span(cols, cells.m_nLeft, cells.m_nRight);
    // A range with no line showing in one direction gets the span 0 to 0 there, and so an empty
    // rectangle.
    if (bottom <= top || right <= left)
        return {};
    return {left, top, right, bottom};
}

CRect CGXGridCoreGeometry::CalcRectFromRowCol(int row, int col) const
{
    return Joined(GetShownRows(), GetShownCols(), CGXRange(row, col));
}

CRect CGXGridCoreGeometry::GetCellRect(int row, int col) const
{
    // A block partly scrolled away still gives the rectangle of its rows and columns that show,
    // even when the cell asked for is not among them.
    const CGXRange block = GetCells().GetCoveredCells(row, col);
    return block.m_bValid ? CalcRectFromRange(block) : CalcRectFromRowCol(row, col);
}

CRect CGXGridCoreGeometry::CalcRectFromRange(const CGXRange& range) const
{
    const CGXRange cells = range.AsCells(0, 0, GetRowCount(), GetColCount());
    return cells.m_bValid ? Joined(GetShownRows(), GetShownCols(), cells) : CRect();
}

// Each side with a visible pen takes one pixel, whatever the pen's width: a cell of 0, 0, 64, 20
// with right and bottom pens leaves 0, 0, 63, 19.
CRect CGXGridCoreGeometry::GetInnerRect(int, int, const CRect& cell, const CGXStyle& style) const
{
    const auto draws = [&](int side) { return style.m_borders[side] && style.m_borders[side]->m_nStyle != PS_NULL ? 1 : 0; };
    return {cell.left + draws(kGridBorderLeft), cell.top + draws(kGridBorderTop), cell.right - draws(kGridBorderRight),
        cell.bottom - draws(kGridBorderBottom)};
}

// Starts are inclusive and ends exclusive, so a point on the edge between two lines belongs to the
// later one. Past the last line in either direction both numbers become -1, even if the other
// direction found a line.
GridHit CGXGridCoreGeometry::HitTest(POINT point, int& row, int& col) const
{
    const auto at = [](const std::vector<Shown>& shown, int point) -> const Shown* {
        const auto found = std::find_if(
            shown.begin(), shown.end(), [point](const Shown& each) { return point >= each.start && point < each.end; });
        return found == shown.end() ? nullptr : &*found;
    };
    const std::vector<Shown> rows = GetShownRows();
    const std::vector<Shown> cols = GetShownCols();
    const Shown* const rowAt = at(rows, point.y);
    const Shown* const colAt = at(cols, point.x);
    if (!rowAt || !colAt) {
        row = col = -1;
        return GridHit::none;
    }
    row = rowAt->line;
    col = colAt->line;
    // The header counts decide here, not the frozen ones, so frozen rows and columns beyond the
    // headers count as plain cells.
    const bool inColHeader = row <= GetCells().GetHeaderRows();
    const bool inRowHeader = col <= GetCells().GetHeaderCols();
    // Tested first, so that the header rows and columns offer no border to drag where they cross.
    if (inColHeader && inRowHeader)
        return GridHit::corner;
    if (inRowHeader)
        return rowAt->end - point.y <= kGridBorderGrip ? GridHit::rowBorder : GridHit::rowHeader;
    if (inColHeader)
        return colAt->end - point.x <= kGridBorderGrip ? GridHit::colBorder : GridHit::colHeader;
    return GridHit::cell;
}
