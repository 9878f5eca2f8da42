/*
 * Connects the grid's logic to a real window: messages go to the inherited OnGrid and Process
 * methods, and what these leave unhandled goes on to the default handling. It also adds automatic
 * scrolling while a selection is dragged past the cells' edges. A mouse move records the point and
 * starts a timer, each tick scrolls and extends the selection, and EndAutoScroll stops it when the
 * pointer returns, the button is let go or the capture is lost.
 */
#include "platform/grid/GridView.h"

#include "platform/mfc/DC.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollInterval = 50;

}  // namespace

IMPLEMENT_DYNCREATE(CGXGridView, CGXView)

BEGIN_MESSAGE_MAP(CGXGridView, CGXView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_HSCROLL()
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CRect CGXGridView::GetGridRect() const
{
    // Without a window there is no client area, and a printed range is not laid out in it, so the
    // base class's rectangle serves for both.
    if (!m_hWnd || IsPrintingRange())
        return CGXGridUserResizeCellsImp::GetGridRect();
    CRect client;
    GetClientRect(&client);
    return client;
}

void CGXGridView::OnDraw(CDC* dc)
{
    OnGridDraw(dc);
}

void CGXGridView::RedrawRange(const CGXRange& range, UINT redraw)
{
    // Nothing is redrawn unless the caller asks for one of these two bits.
    if (!m_hWnd || !(redraw & (kGridInvalidate | kGridUpdateNow)))
        return;
    // A change of the table or of sizes may move every cell, so the whole window shows anew; a
    // covered cell shows as part of its whole block.
    const CRect rect = range.IsTable() ? GetGridRect() : CalcRectFromRange(GetCells().ExpandToCovered(range));
    if (rect.IsRectEmpty())
        return;
    // Erasing is asked for just with a transparent background, whose cells do not clear what lay
    // there before.
    InvalidateRect(&rect, GetParam().m_bTransparentBackground);
    if (redraw & kGridUpdateNow)
        UpdateWindow();
}

bool CGXGridView::HasGridFocus() const
{
    // Without the handle test, a view with no window would match a thread with no focus, as both
    // are null.
    return m_hWnd && ::GetFocus() == m_hWnd;
}

void CGXGridView::OnLButtonDown(UINT flags, CPoint point)
{
    // The capture keeps the moves coming once the pointer leaves the window, which the automatic
    // scrolling depends on.
    if (OnGridLButtonDown(flags, point))
        SetCapture();
}

void CGXGridView::OnMouseMove(UINT flags, CPoint point)
{
    OnGridMouseMove(flags, point);
    if (GetMouseTracking() != kGridTrackSelecting || AutoScrollSteps(point) == CSize(0, 0)) {
        EndAutoScroll();
        return;
    }
    // The point is stored on each such move, also while the timer runs, as a tick brings no
    // position of its own.
    m_autoScrollPoint = point;
    // If the timer can't be had the flag stays false, and the next move tries again.
    if (!m_bAutoScrolling)
        m_bAutoScrolling = SetTimer(kAutoScrollTimer, kAutoScrollInterval, nullptr) != 0;
}

void CGXGridView::OnLButtonUp(UINT flags, CPoint point)
{
    EndAutoScroll();
    OnGridLButtonUp(flags, point);
    // Releasing sends WM_CAPTURECHANGED, whose handler calls EndAutoScroll again; by now that
    // finds nothing to stop.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CGXGridView::OnCaptureChanged(CWnd*)
{
    EndAutoScroll();
}

// Gives -1, 0 or 1 for each axis. With a right edge of 400 and a first cell starting at 50, x of
// 400 gives 1, 399 gives 0 and 49 gives -1. The backward limit is the first cell's start and not
// the window's edge, so a pointer over whatever lies before that cell scrolls back too.
CSize CGXGridView::AutoScrollSteps(CPoint point) const
{
    const CRect grid = GetGridRect();
    const CRect first = CalcRectFromRowCol(GetTopRow(), GetLeftCol());
    const auto step = [&](int at, int end, int firstStart) {
        if (at >= end)
            return 1;
        return !first.IsRectEmpty() && at < firstStart ? -1 : 0;
    };
    return {step(point.x, grid.right, first.left), step(point.y, grid.bottom, first.top)};
}

void CGXGridView::OnTimer(UINT_PTR id)
{
    if (id != kAutoScrollTimer) {
        Default();
        return;
    }
    // Worked out anew on each tick, because the last step may have changed the first cell, and the
    // tracking may have ended since the last move.
    const CSize steps = AutoScrollSteps(m_autoScrollPoint);
    if (GetMouseTracking() != kGridTrackSelecting || steps == CSize(0, 0)) {
        EndAutoScroll();
        return;
    }
    if (steps.cy != 0) {
        // Noted so that EndAutoScroll closes just the directions that did scroll. The step goes
        // out as a scroll message and so takes the same path as a click on the bar.
        m_autoScrolledDown = true;
        SendMessage(WM_VSCROLL, MAKEWPARAM(steps.cy > 0 ? SB_LINEDOWN : SB_LINEUP, 0), 0);
    }
    if (steps.cx != 0) {
        m_autoScrolledAcross = true;
        SendMessage(WM_HSCROLL, MAKEWPARAM(steps.cx > 0 ? SB_LINERIGHT : SB_LINELEFT, 0), 0);
    }
    // The selection reaches the cell that came into view at the edges the pointer is past.
    const CRect shown = CalcRectFromRange(CGXRange(GetTopRow(), GetLeftCol(), GetLastVisibleRow(), GetLastVisibleCol()));
    // An empty rectangle would give std::clamp a lower limit above its upper one, which it does
    // not allow.
    if (!shown.IsRectEmpty()) {
        // The right and bottom edges lie outside a rectangle, hence the 1 taken off: with cells
        // shown from 50 to 400, a pointer at 430 becomes 399. The button flag is supplied because
        // a timer message has none.
        const CPoint edge(std::clamp(static_cast<int>(m_autoScrollPoint.x), shown.left, shown.right - 1),
            std::clamp(static_cast<int>(m_autoScrollPoint.y), shown.top, shown.bottom - 1));
        OnGridMouseMove(MK_LBUTTON, edge);
    }
}

void CGXGridView::EndAutoScroll()
{
    if (!m_bAutoScrolling)
        return;
    // Cleared before any message is sent, so a nested call returns at once.
    m_bAutoScrolling = false;
    KillTimer(kAutoScrollTimer);
    // Each flag is reset as it is read, so one scroll gets one SB_ENDSCROLL.
    if (std::exchange(m_autoScrolledDown, false))
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    if (std::exchange(m_autoScrolledAcross, false))
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void CGXGridView::Key(UINT message, UINT key, UINT repeats, UINT flags)
{
    // Puts the repeat count and flags back into the one parameter they came from. An unused key
    // goes on to Default, without which the system's own Alt keys would stop working.
    if (!ProcessKeys(message, key, MAKELPARAM(repeats, flags)))
        Default();
}

void CGXGridView::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    Key(WM_KEYDOWN, key, repeats, flags);
}

void CGXGridView::OnKeyUp(UINT key, UINT repeats, UINT flags)
{
    Key(WM_KEYUP, key, repeats, flags);
}

void CGXGridView::OnSysKeyDown(UINT key, UINT repeats, UINT flags)
{
    Key(WM_SYSKEYDOWN, key, repeats, flags);
}

void CGXGridView::OnChar(UINT character, UINT, UINT)
{
    if (!ProcessChar(character))
        Default();
}

void CGXGridView::OnSetFocus(CWnd*)
{
    OnGridSetFocus();
}

void CGXGridView::OnKillFocus(CWnd*)
{
    OnGridKillFocus();
}

void CGXGridView::OnSize(UINT, int, int)
{
    OnGridSize();
}

void CGXGridView::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    OnGridVScroll(code, position);
}

void CGXGridView::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    OnGridHScroll(code, position);
}

void CGXGridView::SetGridScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    // Ranges set before the window exists are dropped, as there is no bar to take them.
    if (m_hWnd)
        SetScrollRange(bar, minimum, maximum, redraw);
}

void CGXGridView::SetGridScrollPos(int bar, int position, BOOL redraw)
{
    if (m_hWnd)
        SetScrollPos(bar, position, redraw);
}

int CGXGridView::OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message)
{
    int answer = MA_ACTIVATE;
    return OnGridMouseActivate(hitTest, message, answer) ? answer : CGXView::OnMouseActivate(topLevel, hitTest, message);
}

UINT CGXGridView::OnGetDlgCode()
{
    return OnGridGetDlgCode();
}

BOOL CGXGridView::OnSetCursor(CWnd*, UINT hitTest, UINT message)
{
    // The message carries no position, so it is read from the system in screen coordinates and
    // converted to the client ones that the grid works in.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // When the grid sets no cursor, the default handling picks one, such as the window's own.
    return OnGridSetCursor(hitTest, message, point) ? TRUE : static_cast<BOOL>(Default());
}
