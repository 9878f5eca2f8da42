// CListBase: vertical scrolling by pixels through the themed bars, so that rows of any height
// scroll smoothly and hidden rows take no room; across, the kit's column steps.

#include "grid/list/ListBase.h"

#include "platform/ui/scrolling/ScrollBars.h"

#include <algorithm>

void CListBase::SetGridScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    const UINT setting = bar == SB_VERT ? GetParam().m_verticalScroll : GetParam().m_horizontalScroll;
    if (!m_hWnd || !setting)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = minimum;
    info.nMax = std::max(minimum, maximum);
    if (bar == SB_VERT) {
        // The kit's range counts rows from the first scrolling one; the bar counts their pixels,
        // unscaled, as the themed bars hold 32-bit ranges.
        const int first = GetCells().GetFrozenRows() + 1;
        m_firstScrollRow = first + minimum;
        m_lastScrollRow = first + std::max(minimum, maximum);
        info.nMin = 0;
        info.nMax = RowsHeight(m_firstScrollRow, m_lastScrollRow + 1) + 1;
        info.nPage = static_cast<UINT>(std::max(0, GetGridRect().Height() - RowsHeight(0, GetCells().GetHeaderRows() + 1)));
    }
    if (!m_scrollBars.SetScrollInfo(bar, &info, redraw))
        m_scrollBars.SetScrollRange(bar, info.nMin, info.nMax, redraw);
}

void CListBase::SetGridScrollPos(int bar, int position, BOOL redraw)
{
    const UINT setting = bar == SB_VERT ? GetParam().m_verticalScroll : GetParam().m_horizontalScroll;
    if (!m_hWnd || !setting)
        return;
    const int pixels = bar == SB_VERT ? RowsHeight(m_firstScrollRow, m_firstScrollRow + std::max(position, 0)) : position;
    m_scrollBars.SetScrollPos(bar, pixels, redraw);
}

void CListBase::OnScrollBarsUpdated()
{
    CGXGridView::OnScrollBarsUpdated();
    m_scrollBars.UpdateBars();
}

BOOL CListBase::OnGridVScroll(UINT code, UINT)
{
    const int first = GetCells().GetFrozenRows() + 1;
    const int count = GetRowCount();
    if (count - first < 1)
        return FALSE;
    const int top = GetTopRow();
    int to = top;
    switch (code) {
    case SB_LINEUP:
        to = RowScrollStep(top, -1);
        break;
    case SB_LINEDOWN:
        to = RowScrollStep(top, 1);
        break;
    case SB_PAGEUP: {
        // As many rows above as fit with the top one, at least one.
        const int room = GetScrollingRowRoom();
        int used = GetRowHeight(top);
        while (to > first && used + GetRowHeight(to - 1) < room)
            used += GetRowHeight(--to);
        to = std::min(to, top - 1);
        break;
    }
    case SB_PAGEDOWN: {
        const int bottom = CGXGridView::GetLastVisibleRow();
        if (bottom >= top)
            to = bottom == top ? top + 1 : bottom;
        break;
    }
    case SB_THUMBTRACK:
        if (!GetParam().m_bLiveThumbTracking)
            return FALSE;
        to = ThumbRow();
        break;
    case SB_THUMBPOSITION:
        to = ThumbRow();
        break;
    case SB_TOP:
        to = first;
        break;
    case SB_BOTTOM:
        to = count;
        break;
    default:
        return FALSE;
    }
    to = std::clamp(to, first, count);
    // Rows without height between the two would scroll nothing into view.
    if (to == top || RowsHeight(std::min(to, top), std::max(to, top)) == 0)
        return FALSE;
    InvalidateRangeFrame(nullptr);
    const BOOL scrolled = SetTopRow(to);
    InvalidateRangeFrame(nullptr);
    UpdateWindow();
    return scrolled;
}

BOOL CListBase::ScrollCellIntoView(int row, int col, UINT flags, BOOL floatingCells)
{
    if (!GetCells().IsValidCell(row, col))
        return FALSE;
    const int frozenRows = GetCells().GetFrozenRows();
    // A block reaching into the scrolling part is brought in from its first scrolling row and column.
    if (const CGXRange block = GetCells().GetCoveredCells(row, col); block.m_bValid) {
        if (block.m_nBottom > frozenRows)
            row = std::max(row, frozenRows + 1);
        if (block.m_nRight > GetCells().GetFrozenCols())
            col = std::max(col, GetCells().GetFrozenCols() + 1);
    }
    const UINT redraw = flags & (kGridCellUpdateNow | kGridCellUpdateScroll) ? kGridUpdateNow : kGridInvalidate;
    BOOL scrolled = FALSE;
    if (row > frozenRows && GetRowHeight(row) > 0 && !IsRowFullyVisible(row)) {
        const int half = GetGridRect().Height() / 2;
        int top = row;
        for (int above = 0; top > frozenRows + 1 && above < half;)
            above += GetRowHeight(--top);
        scrolled = SetTopRow(top, redraw);
    }
    // Row 0 is never scrolled, so the kit moves only across.
    return CGXGridView::ScrollCellIntoView(0, col, flags, floatingCells) || scrolled;
}

int CListBase::ThumbRow() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    if (!m_scrollBars.GetScrollInfo(SB_VERT, &info))
        return GetTopRow();
    int row = m_firstScrollRow;
    for (int top = 0; row < m_lastScrollRow && top < info.nTrackPos; ++row)
        top += GetRowHeight(row);
    return row;
}

int CListBase::RowsHeight(int first, int end) const
{
    int height = 0;
    for (int row = std::max(first, 0); row < std::min(end, GetRowCount() + 1); ++row)
        height += GetRowHeight(row);
    return height;
}
