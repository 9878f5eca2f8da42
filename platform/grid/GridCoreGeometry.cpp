#include "platform/grid/GridCoreGeometry.h"

#include <algorithm>

namespace {

// Within this many pixels before a row's bottom or a column's right edge, a header press resizes.
constexpr int kGridBorderGrip = 2;

}  // namespace

BOOL CGXGridCoreGeometry::Changed(BOOL done, UINT redraw)
{
    if (!done)
        return FALSE;
    OnLayoutChanged();
    RedrawRange(CGXRange::Table(), redraw);
    return done;
}

BOOL CGXGridCoreGeometry::SetDefaultRowHeight(int height)
{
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
    m_zoom = percent;
    return Changed(TRUE, redraw);
}

int CGXGridCoreGeometry::GetRowHeight(int row) const
{
    if (row < 0 || row > GetRowCount())
        return -1;
    if (GetCells().IsRowHidden(row))
        return 0;
    const int height = GetCells().GetRowHeight(row);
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
    return Changed(GetCells().InsertRows(before, count), redraw);
}

BOOL CGXGridCoreGeometry::RemoveRows(int first, int last, UINT redraw)
{
    return Changed(GetCells().RemoveRows(first, last), redraw);
}

BOOL CGXGridCoreGeometry::MoveRows(int first, int last, int to, UINT redraw)
{
    return Changed(GetCells().MoveRows(first, last, to), redraw);
}

BOOL CGXGridCoreGeometry::InsertCols(int before, int count, UINT redraw)
{
    return Changed(GetCells().InsertCols(before, count), redraw);
}

BOOL CGXGridCoreGeometry::RemoveCols(int first, int last, UINT redraw)
{
    return Changed(GetCells().RemoveCols(first, last), redraw);
}

BOOL CGXGridCoreGeometry::MoveCols(int first, int last, int to, UINT redraw)
{
    return Changed(GetCells().MoveCols(first, last, to), redraw);
}

BOOL CGXGridCoreGeometry::SetCoveredCells(const CGXRange& block, UINT redraw)
{
    return Changed(GetCells().SetCoveredCells(block), redraw);
}

BOOL CGXGridCoreGeometry::RemoveCoveredCells(int row, int col, UINT redraw)
{
    return Changed(GetCells().RemoveCoveredCells(row, col), redraw);
}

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

CGXGridCoreGeometry::Span CGXGridCoreGeometry::LineSpan(
    int line, int frozen, int first, int count, int origin, int limit, const auto& size)
{
    if (line < 0 || line > count || (line > frozen && line < first))
        return {};
    int at = origin;
    for (int before = 0; before <= frozen && before < line && at < limit; ++before)
        at += size(before);
    for (int before = first; before < line && at < limit; ++before)
        at += size(before);
    return at < limit ? Span{at, at + size(line)} : Span{};
}

int CGXGridCoreGeometry::LastVisible(int frozen, int first, int count, int origin, int limit, const auto& size)
{
    int last = 0;
    int at = origin;
    const auto visit = [&](int line) {
        if (size(line) > 0)
            last = line;
        at += size(line);
    };
    for (int line = 0; line <= std::min(frozen, count) && at < limit; ++line)
        visit(line);
    for (int line = first; line <= count && at < limit; ++line)
        visit(line);
    return last;
}

int CGXGridCoreGeometry::LineAt(int point, int frozen, int first, int count, int origin, int limit, const auto& size)
{
    if (point < origin || point >= limit)
        return -1;
    int at = origin;
    const auto holds = [&](int line) {
        at += size(line);
        return point < at;
    };
    for (int line = 0; line <= std::min(frozen, count) && at < limit; ++line) {
        if (holds(line))
            return line;
    }
    for (int line = first; line <= count && at < limit; ++line) {
        if (holds(line))
            return line;
    }
    return -1;
}

CGXGridCoreGeometry::Span CGXGridCoreGeometry::RowSpan(int row) const
{
    const CRect grid = GetGridRect();
    return LineSpan(row, GetCells().GetFrozenRows(), GetTopRow(), GetRowCount(), grid.top, grid.bottom,
        [this](int line) { return GetRowHeight(line); });
}

CGXGridCoreGeometry::Span CGXGridCoreGeometry::ColSpan(int col) const
{
    const CRect grid = GetGridRect();
    return LineSpan(col, GetCells().GetFrozenCols(), GetLeftCol(), GetColCount(), grid.left, grid.right,
        [this](int line) { return GetColWidth(line); });
}

int CGXGridCoreGeometry::GetLastVisibleRow() const
{
    const CRect grid = GetGridRect();
    return LastVisible(GetCells().GetFrozenRows(), GetTopRow(), GetRowCount(), grid.top, grid.bottom,
        [this](int line) { return GetRowHeight(line); });
}

int CGXGridCoreGeometry::GetLastVisibleCol() const
{
    const CRect grid = GetGridRect();
    return LastVisible(GetCells().GetFrozenCols(), GetLeftCol(), GetColCount(), grid.left, grid.right,
        [this](int line) { return GetColWidth(line); });
}

bool CGXGridCoreGeometry::IsRowFullyVisible(int row) const
{
    const Span span = RowSpan(row);
    return span.Shows() && span.end <= GetGridRect().bottom;
}

bool CGXGridCoreGeometry::IsColFullyVisible(int col) const
{
    const Span span = ColSpan(col);
    return span.Shows() && span.end <= GetGridRect().right;
}

CRect CGXGridCoreGeometry::CalcRectFromRowCol(int row, int col) const
{
    const Span rows = RowSpan(row);
    const Span cols = ColSpan(col);
    if (!rows.Shows() || !cols.Shows())
        return {};
    return {cols.start, rows.start, cols.end, rows.end};
}

CRect CGXGridCoreGeometry::GetCellRect(int row, int col) const
{
    const CGXRange block = GetCells().GetCoveredCells(row, col);
    return block.m_bValid ? CalcRectFromRange(block) : CalcRectFromRowCol(row, col);
}

CRect CGXGridCoreGeometry::CalcRectFromRange(const CGXRange& range) const
{
    const CGXRange cells = range.AsCells(0, 0, GetRowCount(), GetColCount());
    if (!cells.m_bValid)
        return {};
    // Only the lines that show are walked: the frozen ones and those from the top row on.
    const auto shown = [](int first, int last, int frozen, int top, int lastVisible, const auto& span) {
        Span joined;
        const auto add = [&](int from, int to) {
            for (int line = std::max(from, first); line <= std::min(to, last); ++line) {
                if (const Span part = span(line); part.Shows())
                    joined = joined.Shows() ? Span{joined.start, part.end} : part;
            }
        };
        add(0, frozen);
        add(top, lastVisible);
        return joined;
    };
    const Span rows = shown(cells.m_nTop, cells.m_nBottom, GetCells().GetFrozenRows(), GetTopRow(), GetLastVisibleRow(),
        [this](int line) { return RowSpan(line); });
    const Span cols = shown(cells.m_nLeft, cells.m_nRight, GetCells().GetFrozenCols(), GetLeftCol(), GetLastVisibleCol(),
        [this](int line) { return ColSpan(line); });
    if (!rows.Shows() || !cols.Shows())
        return {};
    return {cols.start, rows.start, cols.end, rows.end};
}

CRect CGXGridCoreGeometry::GetInnerRect(int, int, const CRect& cell, const CGXStyle& style) const
{
    const auto draws = [&](int side) { return style.m_borders[side] && style.m_borders[side]->m_nStyle != PS_NULL ? 1 : 0; };
    return {cell.left + draws(kGridBorderLeft), cell.top + draws(kGridBorderTop), cell.right - draws(kGridBorderRight),
        cell.bottom - draws(kGridBorderBottom)};
}

GridHit CGXGridCoreGeometry::HitTest(POINT point, int& row, int& col) const
{
    const CRect grid = GetGridRect();
    row = LineAt(point.y, GetCells().GetFrozenRows(), GetTopRow(), GetRowCount(), grid.top, grid.bottom,
        [this](int line) { return GetRowHeight(line); });
    col = LineAt(point.x, GetCells().GetFrozenCols(), GetLeftCol(), GetColCount(), grid.left, grid.right,
        [this](int line) { return GetColWidth(line); });
    if (row < 0 || col < 0) {
        row = col = -1;
        return GridHit::none;
    }
    const bool inColHeader = row <= GetCells().GetHeaderRows();
    const bool inRowHeader = col <= GetCells().GetHeaderCols();
    if (inColHeader && inRowHeader)
        return GridHit::corner;
    if (inRowHeader)
        return RowSpan(row).end - point.y <= kGridBorderGrip ? GridHit::rowBorder : GridHit::rowHeader;
    if (inColHeader)
        return ColSpan(col).end - point.x <= kGridBorderGrip ? GridHit::colBorder : GridHit::colHeader;
    return GridHit::cell;
}
