// Where the cell grid's rows, columns, cells and ranges lie in its client area, and the maps between
// pixels and units.

#include "grid/cell/GridBase.h"
#include "grid/cell/GridScale.h"

#include "platform/gdi/DcMapping.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <cstdint>

namespace {

// Units keep other information in their high half; snapping leaves it alone.
int SnapLow(int value, int step)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t low = (bits & 0xFFFFu) / static_cast<std::uint32_t>(step) * static_cast<std::uint32_t>(step);
    return static_cast<int>((bits & 0xFFFF0000u) | low);
}

// From a point limited to one rectangle to the other rectangle; (0, 0) from an empty one.
CPoint MapLinear(const CRect& from, const CRect& to, CPoint point)
{
    if (from.Width() == 0 || from.Height() == 0)
        return CPoint(0, 0);
    const int x = std::clamp(static_cast<int>(point.x), static_cast<int>(from.left), static_cast<int>(from.right));
    const int y = std::clamp(static_cast<int>(point.y), static_cast<int>(from.top), static_cast<int>(from.bottom));
    return CPoint(to.left + GridScale(x - from.left, to.Width(), from.Width()),
                  to.top + GridScale(y - from.top, to.Height(), from.Height()));
}

}  // namespace

CRect CGridBase::GetWindowArea() const
{
    CRect area(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&area);
    return area;
}

CRect CGridBase::GetLayoutArea() const
{
    if (!GetSafeHwnd())
        return CRect(0, 0, 0, 0);
    CRect window;
    GetWindowRect(&window);
    CRect area(0, 0, window.Width(), window.Height());
    const DWORD style = GetStyle();
    if (style & WS_THICKFRAME)
        area.DeflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    else if (style & WS_BORDER)
        area.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    return area;
}

int CGridBase::GetScrollPosition(bool vertical) const
{
    return m_scrollBars.GetScrollPos(vertical ? SB_VERT : SB_HORZ);
}

int CGridBase::LineStart(int index, bool rows) const
{
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    if (index < fixed)
        return m_nGridLineWidth + LinesSize(0, index - 1, rows);
    const int start = m_nGridLineWidth + LinesSize(0, fixed - 1, rows);
    const int first = rows ? m_visibleRange.GetFirstRow() : m_visibleRange.GetFirstCol();
    if (index >= first)
        return start + LinesSize(first, index - 1, rows);
    return start - LinesSize(index, first - 1, rows);
}

int CGridBase::GetColLeft(int col) const
{
    return LineStart(col, false);
}

int CGridBase::GetRowTop(int row) const
{
    return LineStart(row, true);
}

CRect CGridBase::GetRangeRect(const CGridCellRange& range, bool withExtra)
{
    if (!range.IsValid())
        return CRect(0, 0, 0, 0);
    if (range.IsUnits()) {
        const CRect units = range.GetUnitsRect();
        return GetUnitsRangeRect(units.left, units.top, units.right, units.bottom, withExtra);
    }
    return CRect(GetColLeft(range.GetFirstCol()), GetRowTop(range.GetFirstRow()),
                 GetColLeft(range.GetLastCol()) + GetColWidth(range.GetLastCol(), withExtra),
                 GetRowTop(range.GetLastRow()) + GetRowHeight(range.GetLastRow(), withExtra));
}

CRect CGridBase::GetUnitsRangeRect(int left, int top, int right, int bottom, bool withExtra)
{
    if (left >= right || top >= bottom)
        return CRect(0, 0, 0, 0);
    // The lines along which the units run are walked; across them each line's own units are mapped.
    const bool cols = IsColumnsFirst();
    const int first = cols ? FindColAtUnits(left, top, false) : FindRowAtUnits(left, top, false);
    const int last = cols ? FindColAtUnits(right, bottom, true) : FindRowAtUnits(right, bottom, true);
    if (first == -1 || last < first)
        return CRect(0, 0, 0, 0);
    const int start = LineStart(first, !cols);
    int end = start;
    int low = 0;
    int high = 0;
    for (int line = first; line <= last; ++line) {
        end += LineSize(line, !cols, false, line < last || withExtra);
        const CPoint from = cols ? GetPointAtUnits(m_colUnitsLeft[line], top, false)
                                 : GetPointAtUnits(left, m_rowUnitsTop[line], false);
        const CPoint to = cols ? GetPointAtUnits(m_colUnitsRight[line], bottom, true)
                               : GetPointAtUnits(right, m_rowUnitsBottom[line], true);
        const int lowHere = cols ? from.y : from.x;
        const int highHere = cols ? to.y : to.x;
        low = line == first ? lowHere : std::min(low, lowHere);
        high = line == first ? highHere : std::max(high, highHere);
    }
    CRect rect = cols ? CRect(start, low, end, high) : CRect(low, start, high, end);
    if (rect.right == rect.left)
        rect.right = rect.left + 1;
    if (rect.bottom == rect.top)
        rect.bottom = rect.top + 1;
    return rect;
}

CPoint CGridBase::MapPointToUnits(const CRect& pixels, const CRect& units, CPoint point)
{
    return MapLinear(pixels, units, point);
}

CPoint CGridBase::MapUnitsToPoint(const CRect& pixels, const CRect& units, CPoint unitsPoint)
{
    return MapLinear(units, pixels, unitsPoint);
}

CPoint CGridBase::GetPointAtUnits(int x, int y, bool fromEnd)
{
    const CGridCellIndices cell = GetCellAtUnits(x, y, fromEnd);
    if (!cell.IsSet())
        return CPoint(0, 0);
    const CRect units = GetRangeUnitsRect(cell.m_nRow, cell.m_nCol, -1, -1);
    const CRect pixels = GetRangeRect(CGridCellRange(cell.m_nRow, cell.m_nCol), false);
    return MapUnitsToPoint(pixels, units, CPoint(x, y));
}

int CGridBase::HitLine(int position, bool rows, bool clampToGrid, bool endEdge) const
{
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    const int count = rows ? m_nRows : m_nCols;
    if (position < 0)
        return clampToGrid ? fixed : -1;
    const CRect area = GetWindowArea();
    if (position >= (rows ? area.bottom : area.right) && !clampToGrid)
        return -1;
    const int fixedSize = LinesSize(0, fixed - 1, rows);
    int edge = m_nGridLineWidth;
    if (position < fixedSize) {
        for (int i = 0; i < fixed; ++i) {
            edge += LineSize(i, rows, false, true);
            if (edge > position)
                return i;
        }
        return fixed;
    }
    edge += fixedSize;
    for (int i = fixed + GetScrollPosition(rows); i < count; ++i) {
        edge += LineSize(i, rows, false, true);
        if (edge > position || (endEdge && edge == position))
            return i;
    }
    return clampToGrid ? count - 1 : -1;
}

void CGridBase::HitTest(CGridCellIndices& cell, CPoint point, bool merged, bool clampToGrid, bool endEdge)
{
    cell = CGridCellIndices(HitLine(point.y, true, clampToGrid, endEdge), HitLine(point.x, false, clampToGrid, endEdge), -1);
    if (merged && cell.IsSet()) {
        const CGridRowCol first = GetMergedRange(CGridRowCol(cell.m_nRow, cell.m_nCol)).m_first;
        cell.m_nRow = first.m_nRow;
        cell.m_nCol = first.m_nCol;
    }
}

CPoint CGridBase::GetUnitsAtPoint(CPoint point, bool clampToGrid, bool endEdge, CSize unitsOffset, bool snapToEdge,
                                  int forcedRow, int forcedCol)
{
    const CPoint outside(-1, -1);
    const CPoint withoutUnits(-1, 1);
    CGridCellIndices cell;
    HitTest(cell, point, false, clampToGrid, endEdge);
    int row = forcedRow != -1 ? forcedRow : cell.m_nRow;
    int col = forcedCol != -1 ? forcedCol : cell.m_nCol;
    if (row < m_nFixedRows || col < m_nFixedCols || row >= m_nRows || col >= m_nCols)
        return outside;
    if (!HasCellUnits(row, col)) {
        if (!clampToGrid)
            return withoutUnits;
        // Along a forced line only: toward its start for an end edge, else toward its end.
        const int step = endEdge ? -1 : 1;
        if (forcedRow != -1) {
            while (!HasCellUnits(row, col) && col + step >= m_nFixedCols && col + step < m_nCols)
                col += step;
        } else if (forcedCol != -1) {
            while (!HasCellUnits(row, col) && row + step >= m_nFixedRows && row + step < m_nRows)
                row += step;
        }
        if (!HasCellUnits(row, col))
            return withoutUnits;
    }
    CRect pixels = GetRangeRect(CGridCellRange(row, col), false);
    pixels.right -= m_nGridLineWidth;
    pixels.bottom -= m_nGridLineWidth;
    const CRect units = CellUnits(row, col);
    CPoint position = MapPointToUnits(pixels, units, point);
    if (position == CPoint(0, 0))
        return outside;
    position.x += unitsOffset.cx;
    position.y += unitsOffset.cy;
    if (m_nSnapX >= 1 && m_nSnapY >= 1) {
        position.x = SnapLow(position.x, m_nSnapX);
        position.y = SnapLow(position.y, m_nSnapY);
    }
    if (snapToEdge) {
        const bool across = m_bUnitsAcross != 0;
        LONG& value = across ? position.x : position.y;
        const int start = across ? units.left : units.top;
        const int end = across ? units.right : units.bottom;
        const int middle = (start + end) / 2;
        if (!endEdge) {
            const int next = std::min((across ? col : row) + 1, (across ? m_nCols : m_nRows) - 1);
            const CRect& nextUnits = across ? CellUnits(row, next) : CellUnits(next, col);
            value = value <= middle ? start : (across ? nextUnits.left : nextUnits.top);
        } else {
            const int previous = std::max((across ? col : row) - 1, across ? m_nFixedCols : m_nFixedRows);
            const CRect& previousUnits = across ? CellUnits(row, previous) : CellUnits(previous, col);
            value = value > middle ? end : (across ? previousUnits.right : previousUnits.bottom);
        }
    }
    return position;
}

int CGridBase::LastLineWithin(int first, int start, int limit, bool rows, bool partly) const
{
    const int count = rows ? m_nRows : m_nCols;
    int edge = start;
    int line = first;
    for (; line < count; ++line) {
        edge += LineSize(line, rows, false, true);
        if (partly ? edge >= limit : edge > limit)
            break;
    }
    return partly ? std::min(line, count - 1) : std::min(line - 1, count - 1);
}

CGridCellRange CGridBase::GetVisibleRange(CRect rect) const
{
    if (rect.IsRectEmpty())
        rect = GetWindowArea();
    const int firstRow = m_nFixedRows + GetScrollPosition(true);
    const int firstCol = m_nFixedCols + GetScrollPosition(false);
    CGridCellRange range;
    range.SetFirstRow(firstRow);
    range.SetFirstCol(firstCol);
    range.SetLastRow(LastLineWithin(firstRow, m_nGridLineWidth + GetFixedRowsHeight(), rect.Height(), true, true));
    range.SetLastCol(LastLineWithin(firstCol, m_nGridLineWidth + GetFixedColsWidth(), rect.Width(), false, true));
    return range;
}

CGridCellRange CGridBase::GetCellsInRect(CRect rect) const
{
    CGridCellRange range;
    range.SetFirstRow(0);
    range.SetFirstCol(0);
    range.SetLastRow(LastLineWithin(0, m_nGridLineWidth, rect.Height(), true, false));
    range.SetLastCol(LastLineWithin(0, m_nGridLineWidth, rect.Width(), false, false));
    return range;
}

void CGridBase::RefreshVisibleRange()
{
    m_visibleRange = GetVisibleRange(CRect());
}

int CGridBase::GetMaxScrollPos(bool vertical) const
{
    const int fixed = vertical ? m_nFixedRows : m_nFixedCols;
    const int count = vertical ? m_nRows : m_nCols;
    const CRect area = GetWindowArea();
    int result = count - fixed - 1;
    int space = (vertical ? area.Height() : area.Width()) - LinesSize(0, fixed - 1, vertical);
    for (int line = count - 1; line >= fixed; --line) {
        const int size = LineSize(line, vertical, false, true) + (vertical ? GetRowExtra(line, false) : GetColExtra(line, false));
        if (size >= space)
            break;
        space -= size;
        --result;
    }
    return result + 1;
}

namespace {

// Showing or hiding a bar resizes the grid on its own thread, inside the update; another thread's grids
// resize as they must.
thread_local int t_updatingScrollBars = 0;

// Fill from the first body line the size left after the fixed lines, with lines that fit completely.
int PageOf(const CGridBase& grid, bool rows, int size)
{
    const int fixed = rows ? grid.GetFixedRowCount() : grid.GetFixedColCount();
    const int count = rows ? grid.GetRowCount() : grid.GetColCount();
    int space = size - (rows ? grid.GetFixedRowsHeight() : grid.GetFixedColsWidth());
    int page = 0;
    for (int line = fixed; line < count; ++line) {
        space -= rows ? grid.GetRowHeight(line, true) : grid.GetColWidth(line, true);
        if (space < 0)
            break;
        ++page;
    }
    return std::max(page, 1);
}

}  // namespace

bool CGridBase::IsUpdatingScrollBars()
{
    return t_updatingScrollBars != 0;
}

void CGridBase::UpdateScrollBars()
{
    struct CFlag {
        CFlag() { t_updatingScrollBars = 1; }
        ~CFlag() { t_updatingScrollBars = 0; }
    } const flag;
    CRect area = GetLayoutArea();
    const auto fits = [&](bool rows) {
        const CGridCellRange cells = GetCellsInRect(area);
        return rows ? cells.GetLastRow() >= m_nRows - 1 : cells.GetLastCol() >= m_nCols - 1;
    };
    const bool rowsFit = fits(true);
    const bool colsFit = fits(false);
    m_nVScrollRange = rowsFit ? 0 : m_nRows - m_nFixedRows - 1;
    m_nHScrollRange = colsFit ? 0 : m_nCols - m_nFixedCols - 1;
    if (!rowsFit)
        area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (!colsFit)
        area.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    // One bar can make the other needed.
    if (!rowsFit && colsFit && !fits(false))
        m_nHScrollRange = m_nCols - m_nFixedCols - 1;
    if (!colsFit && rowsFit && !fits(true))
        m_nVScrollRange = m_nRows - m_nFixedRows - 1;
    if (m_nVScrollRange > 0)
        m_nVScrollRange = std::min(m_nVScrollRange, GetMaxScrollPos(true));
    if (m_nHScrollRange > 0)
        m_nHScrollRange = std::min(m_nHScrollRange, GetMaxScrollPos(false));
    for (const bool vertical : {true, false}) {
        const int range = vertical ? m_nVScrollRange : m_nHScrollRange;
        SCROLLINFO info{};
        info.cbSize = sizeof(SCROLLINFO);
        if (range < 1 || m_bEmptyMode) {
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            m_scrollBars.SetScrollInfo(vertical ? SB_VERT : SB_HORZ, &info, TRUE);
            continue;
        }
        const int page = PageOf(*this, vertical, vertical ? area.Height() : area.Width());
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = range + page - 1;
        info.nPage = static_cast<UINT>(page);
        m_scrollBars.SetScrollInfo(vertical ? SB_VERT : SB_HORZ, &info, TRUE);
        if (!vertical && !m_bKeepPosition)
            m_scrollBars.SetScrollPos(SB_HORZ, 0, TRUE);
    }
}

void CGridBase::SetupDC(CDC* dc)
{
    dc->SetViewportOrg(0, 0);
    dc->SetMapMode(MM_TEXT);
}

void CGridBase::PrepareDC(CDC* dc)
{
    SetupDC(dc);
    m_pSavedFont = dc->SelectObject(m_pTextFont);
    m_savedTextColor = dc->SetTextColor(m_textColor);
}

void CGridBase::RestoreDC(CDC* dc)
{
    SetupDC(dc);
    dc->SelectObject(m_pSavedFont);
    dc->SetTextColor(m_savedTextColor);
}
