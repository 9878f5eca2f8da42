// Scrolling by whole body rows and columns, the wheel and the zoom.

#include "grid/cell/GridBase.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"

#include <algorithm>

namespace {

// One notch of a standard wheel reports this delta; finer wheels may report less at a time, which
// OnMouseWheel rounds up to a whole step.
constexpr int kWheelNotch = 120;
constexpr int kZoomColumnStep = 5;  // pixels per body column and notch
constexpr int kZoomRowStep = 3;

int BarOf(bool vertical)
{
    return vertical ? SB_VERT : SB_HORZ;
}

}  // namespace

void CGridBase::OnVScroll(UINT code, UINT position, CScrollBar* /*scrollBar*/)
{
    Scroll(true, code, static_cast<int>(position));
}

void CGridBase::OnHScroll(UINT code, UINT position, CScrollBar* /*scrollBar*/)
{
    Scroll(false, code, static_cast<int>(position));
}

// Counts back from the line before the first visible one, stopping at the fixed lines. The space
// must exceed the lines counted: with lines of 30 pixels, a space of 100 gives 3, while a space of
// 90 gives 2, because the third line would leave nothing over.
int CGridBase::LinesFittingBefore(int space, bool rows) const
{
    const int fixed = rows ? m_nFixedRows : m_nFixedCols;
    const int first = rows ? m_visibleRange.GetFirstRow() : m_visibleRange.GetFirstCol();
    int counted = 0;
    for (int line = first - 1; line >= fixed; --line) {
        space -= rows ? GetRowHeight(line, true) : GetColWidth(line, true);
        if (space <= 0)
            break;
        ++counted;
    }
    return counted;
}

// Turns a scroll code into the bar position to go to. No value means that the bar stays where it
// is, and Scroll then moves no image. The horizontal codes share their values with the vertical
// ones (SB_LINELEFT is SB_LINEUP, SB_PAGERIGHT is SB_PAGEDOWN), so one switch serves both bars.
std::optional<int> CGridBase::ScrollTarget(bool vertical, UINT code, int thumb) const
{
    const int position = GetScrollPosition(vertical);
    const int limit = vertical ? m_nVScrollRange : m_nHScrollRange;
    const CRect client = GetWindowArea();
    switch (code) {
    case SB_LINEUP:
        return position != 0 ? std::optional(position - 1) : std::nullopt;
    case SB_LINEDOWN:
        return position != limit ? std::optional(position + 1) : std::nullopt;
    case SB_PAGEUP: {
        if (vertical && position == 0)
            return std::nullopt;
        // The page back is measured from the lines that will come into view, as their sizes can
        // differ from those shown now.
        const int space = vertical ? client.bottom - GetFixedRowsHeight() : client.right - GetFixedColsWidth();
        return std::max(0, position - LinesFittingBefore(space, vertical));
    }
    case SB_PAGEDOWN: {
        if (vertical && position == limit)
            return std::nullopt;
        // The step is one less than the number of lines in the visible range, so pages overlap:
        // with rows 5 to 14 visible, the position moves by 9. A single tall row still advances by
        // 1.
        const int step = vertical ? std::max(1, m_visibleRange.GetLastRow() - m_visibleRange.GetFirstRow())
                                  : m_visibleRange.GetLastCol() - m_visibleRange.GetFirstCol();
        return std::min(position + step, limit);
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The position of a drag is passed on without comparing it with the current one, so a drag
        // message repaints even if the thumb has not moved.
        return thumb;
    case SB_TOP:
        return position != 0 ? std::optional(0) : std::nullopt;
    case SB_BOTTOM: {
        int minimum = 0;
        int maximum = limit;
        if (vertical)
            m_scrollBars.GetScrollRange(SB_VERT, &minimum, &maximum);
        return position != maximum ? std::optional(maximum) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void CGridBase::Scroll(bool vertical, UINT code, int thumb)
{
    if (m_bEmptyMode)
        return;
    // What waits to be painted reaches the cell image before the image moves.
    if (GetSafeHwnd())
        UpdateWindow();
    // The selection is marked for painting twice, here at its old place and again below at the
    // place it has after the scroll.
    InvalidateSelection();
    if (const std::optional<int> target = ScrollTarget(vertical, code, thumb)) {
        // Copied before the bar moves, since MoveCellImage needs to know which lines the image
        // showed until now.
        const CGridCellRange before = m_visibleRange;
        m_scrollBars.SetScrollPos(BarOf(vertical), *target, TRUE);
        // A single line step can reuse most of the image. Other targets may lie far off, so their
        // area is painted anew.
        if (code == SB_LINEUP || code == SB_LINEDOWN) {
            MoveCellImage(vertical, code == SB_LINEDOWN, before);
        } else if (vertical && code != SB_TOP && code != SB_BOTTOM) {
            // The header rows stay above the rows; the header row scrolls with the columns.
            CRect below = GetWindowArea();
            below.top = GetFixedRowsHeight() + 1;
            InvalidateArea(&below);
        } else {
            InvalidateArea(nullptr);
        }
    }
    RefreshVisibleRange();
    InvalidateSelection();
    if (m_bArrowsShown)
        InvalidateArea(nullptr);
    if (GetSafeHwnd())
        UpdateWindow();
}

void CGridBase::GetScrollPositions(int& vertical, int& horizontal) const
{
    vertical = GetScrollPosition(true);
    horizontal = GetScrollPosition(false);
}

// A negative value leaves its direction alone. A position that the bar's present limit does not
// admit is ignored, not clamped, so the bars need their range before positions are restored.
void CGridBase::SetScrollPositions(int vertical, int horizontal)
{
    if (vertical < 0 && horizontal < 0)
        return;
    for (const auto& [bar, position] : {std::pair(SB_VERT, vertical), std::pair(SB_HORZ, horizontal)}) {
        if (position >= 0 && position < m_scrollBars.GetScrollLimit(bar))
            m_scrollBars.SetScrollPos(bar, position, TRUE);
    }
    RefreshVisibleRange();
    InvalidateArea(nullptr);
}

// Goes line by line, because sizes vary and the range has to be measured again after a step.
// Scrolling back continues until the range is clear of the fixed lines. The start is tested before
// the end, so a range larger than the window is not pushed back and forth between the two.
void CGridBase::EnsureRangeVisible(const CGridCellRange& range)
{
    const CRect client = GetWindowArea();
    // Steps until the range fits, the bar's end is reached or a step no longer moves.
    const auto stepWhile = [&](bool vertical, UINT code, auto outside) {
        int minimum = 0;
        int maximum = 0;
        m_scrollBars.GetScrollRange(BarOf(vertical), &minimum, &maximum);
        const int end = code == SB_LINEUP ? minimum : maximum;
        while (outside(GetRangeRect(range, true)) && GetScrollPosition(vertical) != end) {
            const int before = GetScrollPosition(vertical);
            // SendMessage returns after the handler has run, so the position read next is already
            // the result of the step.
            SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, code);
            // Without this test the loop could run forever, for example in empty mode, where
            // Scroll returns before it touches the bar.
            if (GetScrollPosition(vertical) == before)
                break;
        }
    };
    const CRect rect = GetRangeRect(range, true);
    if (rect.top < client.top)
        stepWhile(true, SB_LINEUP, [&](const CRect& r) { return r.top < client.top + GetFixedRowsHeight(); });
    else if (rect.bottom > client.bottom)
        stepWhile(true, SB_LINEDOWN, [&](const CRect& r) { return r.bottom > client.bottom; });
    if (rect.left < client.left)
        stepWhile(false, SB_LINELEFT, [&](const CRect& r) { return r.left < client.left + GetFixedColsWidth(); });
    else if (rect.right > client.right)
        stepWhile(false, SB_LINERIGHT, [&](const CRect& r) { return r.right > client.right; });
}

BOOL CGridBase::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*screenPoint*/)
{
    // Division drops part notches, and the limits below restore them in the direction of the turn:
    // 300 gives 2 steps, 40 gives 1 and -40 gives -1. A delta of 0 stays 0.
    int steps = delta / kWheelNotch;
    if (delta > 0)
        steps = std::max(steps, 1);
    else if (delta < 0)
        steps = std::min(steps, -1);
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) {
        Zoom(steps);
        return TRUE;
    }
    if (m_nVScrollRange == 0 && m_nHScrollRange == 0)
        return TRUE;
    for (int step = 0; step < std::abs(steps); ++step) {
        const bool up = steps > 0;
        // The vertical bar has precedence; the wheel moves the columns when the rows have nothing
        // to scroll.
        if (m_nVScrollRange != 0)
            SendMessage(WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN);
        else
            SendMessage(WM_HSCROLL, up ? SB_LINELEFT : SB_LINERIGHT);
    }
    // The cells have moved under a cursor that may be standing still, for which Windows need not
    // report a move with the new cell.
    SendMouseMove();
    return TRUE;
}

void CGridBase::SendMouseMove()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // WM_MOUSEMOVE carries client coordinates, whereas GetCursorPos delivers screen coordinates.
    ScreenToClient(&cursor);
    SendMessage(WM_MOUSEMOVE, KeyState::OfThread().MouseKeys(), MAKELPARAM(cursor.x, cursor.y));
}

void CGridBase::Zoom(int steps)
{
    // No step would take the fitted size as a zoomed one, which the next resize then keeps.
    if (steps == 0 || m_nRows == 0 || m_nCols == 0)
        return;
    // Measured with the bars, which go when the zoom returns to fit.
    const CRect window = GetLayoutArea();
    const int bodyWidth = window.Width() - GetFixedColsWidth();
    const int bodyHeight = window.Height() - GetFixedRowsHeight();
    // Zero stands for a size fitted to the window, so the first zoom step starts from the size the
    // body has at that moment.
    if (m_nZoomWidth == 0)
        m_nZoomWidth = GetBodyWidth();
    if (m_nZoomHeight == 0)
        m_nZoomHeight = GetBodyHeight();
    // The change grows with the number of lines so that each gets the same share: 2 steps with 7
    // body columns add 2 * 7 * 5 = 70 pixels.
    m_nZoomWidth += steps * (m_nCols - m_nFixedCols) * kZoomColumnStep;
    m_nZoomHeight += steps * (m_nRows - m_nFixedRows) * kZoomRowStep;
    // A body narrower than the window goes back to the fitted state, and the minimum width goes
    // with it. Width and height are decided separately, so one can be fitted while the other stays
    // zoomed.
    if (m_nZoomWidth < bodyWidth) {
        m_nZoomWidth = 0;
        m_nMinBodyColWidth = 0;
    }
    if (m_nZoomHeight < bodyHeight) {
        m_nZoomHeight = 0;
        m_nMinBodyRowHeight = 0;
    }
    RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    InvalidateArea(nullptr);
    if (!GetSafeHwnd())
        return;
    SendMouseMove();
    UpdateWindow();
}

void CGridBase::OnSize(UINT type, int cx, int cy)
{
    // Showing or hiding a bar resizes the grid while its bars are set; the size the window was created
    // with is its owner's to lay out.
    if (IsUpdatingScrollBars())
        return;
    CWnd::OnSize(type, cx, cy);
    // Repeated messages with the same size skip the costly layout and just refresh the visible
    // range. The size is stored before the layout starts, and the bars are updated after it.
    if (CSize(cx, cy) != m_handledSize) {
        m_handledSize = CSize(cx, cy);
        // Fitted beside the bars it will show, as the zoom fits.
        RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
        UpdateScrollBars();
    }
    RefreshVisibleRange();
}
