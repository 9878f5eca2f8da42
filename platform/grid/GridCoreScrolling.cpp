/*
 * Scrolls by whole lines: a scroll code becomes a new top row or left column, which the geometry's
 * setter stores. Both directions share the same code through an Axis, filled afresh by Rows or
 * Cols for each call. The setter reports a layout change, which comes back here to set the bars,
 * so Scroll does not touch them itself.
 */
#include "platform/grid/GridCoreScrolling.h"

#include "platform/ui/scrolling/ScrollBars.h"

#include <algorithm>
#include <functional>

// A snapshot of one direction, good for a single call: the top line and the room are out of date
// once the layout changes.
struct CGXGridCoreScrolling::Axis {
    int bar = SB_VERT;
    UINT setting = 0;
    // The first scrolling line, the last line, the top (or left) one.
    int first = 1;
    int last = 0;
    int top = 1;
    // The room the scrolling lines have, after the frozen ones.
    int room = 0;
    // The last line that may be the top one: with the page bit, the one from which the last line
    // shows whole.
    int lastTop = 1;
    std::function<int(int)> size;
    // The setter is virtual, so a call through this pointer still reaches a derived grid's
    // override.
    BOOL (CGXGridCoreGeometry::*set)(int, UINT) = nullptr;
    int (CGXGridCoreScrolling::*step)(int, int) const = nullptr;
};

CGXGridCoreScrolling::Axis CGXGridCoreScrolling::Rows() const
{
    const int first = GetCells().GetFrozenRows() + 1;
    const UINT setting = GetParam().m_verticalScroll;
    // With all rows frozen, the row found can lie before the first scrolling one; max keeps the
    // bar's range from turning negative.
    const int lastTop = std::max(first, setting & kGridScrollPage ? TopRowShowing(GetRowCount()) : GetRowCount());
    return {SB_VERT, setting, first, GetRowCount(), GetTopRow(), GetScrollingRowRoom(), lastTop,
        [this](int row) { return GetRowHeight(row); }, &CGXGridCoreGeometry::SetTopRow,
        &CGXGridCoreScrolling::RowScrollStep};
}

CGXGridCoreScrolling::Axis CGXGridCoreScrolling::Cols() const
{
    const int first = GetCells().GetFrozenCols() + 1;
    const UINT setting = GetParam().m_horizontalScroll;
    const int lastTop = std::max(first, setting & kGridScrollPage ? LeftColShowing(GetColCount()) : GetColCount());
    return {SB_HORZ, setting, first, GetColCount(), GetLeftCol(), GetScrollingColRoom(), lastTop,
        [this](int col) { return GetColWidth(col); }, &CGXGridCoreGeometry::SetLeftCol,
        &CGXGridCoreScrolling::ColScrollStep};
}

void CGXGridCoreScrolling::SetGridScrollRange(int, int, int, BOOL) {}

void CGXGridCoreScrolling::SetGridScrollPos(int, int, BOOL) {}

void CGXGridCoreScrolling::UpdateBar(const Axis& axis, BOOL redraw)
{
    // Bar positions count from the first scrolling line: with first 3, last top 40 and top 10, the
    // range is 0 to 37 and the position 7. Scroll adds the first line back to a thumb position.
    const bool scrolls = (axis.setting & kGridScrollBar) && axis.last >= axis.first;
    SetGridScrollRange(axis.bar, 0, scrolls ? axis.lastTop - axis.first : 0, redraw);
    SetGridScrollPos(axis.bar, scrolls ? axis.top - axis.first : 0, redraw);
}

void CGXGridCoreScrolling::UpdateScrollbars(BOOL redraw)
{
    UpdateBar(Rows(), redraw);
    UpdateBar(Cols(), redraw);
    OnScrollBarsUpdated();
}

void CGXGridCoreScrolling::OnLayoutChanged()
{
    UpdateScrollbars();
}

// Passes over lines of no size. When no further line shows it gives back the starting one, which
// Scroll takes as no movement.
int CGXGridCoreScrolling::NextShown(int from, int step, int first, int last, const auto& size)
{
    for (int line = from + step; line >= first && line <= last; line += step) {
        if (size(line) > 0)
            return line;
    }
    return from;
}

int CGXGridCoreScrolling::RowScrollStep(int topRow, int step) const
{
    return NextShown(topRow, step, GetCells().GetFrozenRows() + 1, GetRowCount(),
        [this](int row) { return GetRowHeight(row); });
}

int CGXGridCoreScrolling::ColScrollStep(int leftCol, int step) const
{
    return NextShown(leftCol, step, GetCells().GetFrozenCols() + 1, GetColCount(),
        [this](int col) { return GetColWidth(col); });
}

BOOL CGXGridCoreScrolling::Scroll(const Axis& axis, UINT code, UINT position)
{
    if (axis.last < axis.first)
        return FALSE;
    int to = axis.top;
    switch (code) {
    case SB_LINEDOWN:
        to = (this->*axis.step)(axis.top, 1);
        break;
    case SB_LINEUP:
        to = (this->*axis.step)(axis.top, -1);
        break;
    case SB_PAGEDOWN: {
        // The first line that does not show whole becomes the top one.
        int used = 0;
        for (to = axis.top; to < axis.last && used + axis.size(to) <= axis.room; ++to)
            used += axis.size(to);
        // A top line taller than the room would otherwise hold the page in place for good.
        if (to == axis.top)
            to = (this->*axis.step)(axis.top, 1);
        break;
    }
    case SB_PAGEUP: {
        // The line above the top one shows whole at the end.
        int used = 0;
        for (to = axis.top; to - 1 >= axis.first && used + axis.size(to - 1) <= axis.room; --to)
            used += axis.size(to - 1);
        // Likewise when the line above is too tall to fit, so that paging up still moves by one
        // line.
        if (to == axis.top)
            to = (this->*axis.step)(axis.top, -1);
        break;
    }
    case SB_TOP:
        to = axis.first;
        break;
    case SB_BOTTOM:
        to = axis.lastTop;
        break;
    case SB_THUMBTRACK:
        // Without live tracking the grid stays put during the drag and moves on the final thumb
        // position.
        if (!GetParam().m_bLiveThumbTracking)
            return FALSE;
        to = axis.first + static_cast<int>(position);
        break;
    case SB_THUMBPOSITION:
        to = axis.first + static_cast<int>(position);
        break;
    default:
        return FALSE;
    }
    to = std::clamp(to, axis.first, std::max(axis.first, axis.last));
    // An unchanged top line gives FALSE without calling the setter, which spares a full redraw.
    return to != axis.top && (this->*axis.set)(to, kGridInvalidate);
}

BOOL CGXGridCoreScrolling::OnGridVScroll(UINT code, UINT position)
{
    return Scroll(Rows(), code, position);
}

BOOL CGXGridCoreScrolling::OnGridHScroll(UINT code, UINT position)
{
    return Scroll(Cols(), code, position);
}
