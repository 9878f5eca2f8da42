/*
 * Floats a control bar in a small popup frame and keeps the frame's size and title in step with
 * the dock bar inside it. Create makes the window first and the dock bar as its child;
 * RecalcLayout fits the window to the dock bar's layout. Caption presses and double clicks go to
 * the first bar's dock context, or to the base class when there is none. OnSysCommand records the
 * dragged edge while the base call runs, and OnWindowPosChanging uses it to replace the proposed
 * size by one the bar takes.
 */
#include "platform/mfc/MiniDockFrameWnd.h"

#include "platform/mfc/DockContext.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/windows/SizeMoveLoop.h"
#include "platform/ui/messages/WindowMessages.h"

#include <utility>

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_SYSCOMMAND()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

namespace {

// Corners do not count here, so a corner drag is measured by its width.
bool SizesAcross(UINT edge)
{
    return edge == WMSZ_TOP || edge == WMSZ_BOTTOM;
}

bool MovesNearEdge(UINT edge, bool horizontal)
{
    return horizontal ? edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT
                      : edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}

}  // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle)
{
    DWORD side = barStyle & CBRS_ALIGN_ANY;
    if (side == 0)
        side = CBRS_ALIGN_TOP;
    // A frame that fails is left to its maker, as LoadFrame leaves it.
    m_bLoading = TRUE;
    BOOL made = Create(nullptr, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_THICKFRAME, CRect(0, 0, 0, 0), parent);
    if (made && !m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | side, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        made = FALSE;
    }
    m_bLoading = FALSE;
    return made;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL notify)
{
    CString title;
    m_wndDockBar.GetWindowText(title);
    CString shown;
    GetWindowText(shown);
    if (shown != title)
        SetWindowText(title);
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    // Growing a client rectangle at the origin gives it negative left and top values, so the later
    // steps use its width and height. With edges of 3 and a caption of 17, 200 x 30 becomes (-3,
    // -20, 203, 33), a window of 206 x 53.
    CRect fitted(CPoint(0, 0), size);
    CalcBorders(fitted, GetStyle());
    CRect window;
    GetWindowRect(window);
    if (window.Size() != fitted.Size())
        SetWindowPos(nullptr, 0, 0, fitted.Width(), fitted.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CMiniFrameWnd::RecalcLayout(notify);
}

CControlBar* CMiniDockFrameWnd::FirstBar() const
{
    // The array can hold null slots, so the first bar need not be at index 0.
    for (INT_PTR index = 0; index < m_wndDockBar.m_arrBars.GetSize(); ++index)
        if (m_wndDockBar.m_arrBars[index] != nullptr)
            return m_wndDockBar.m_arrBars[index];
    return nullptr;
}

void CMiniDockFrameWnd::OnClose()
{
    if (FirstBar() == nullptr) {
        DestroyWindow();
        return;
    }
    // Each bar is hidden through its own dock site and stays in the array; this path does not
    // destroy the frame itself.
    for (INT_PTR index = 0; index < m_wndDockBar.m_arrBars.GetSize(); ++index)
        if (CControlBar* const bar = m_wndDockBar.m_arrBars[index]; bar != nullptr)
            bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    CControlBar* const bar = FirstBar();
    if (hitTest != HTCAPTION || bar == nullptr || bar->m_pDockContext == nullptr) {
        CMiniFrameWnd::OnNcLButtonDown(hitTest, point);
        return;
    }
    // The drag may dock the bar elsewhere, and this frame goes once it is empty: nothing of it is
    // touched after.
    bar->m_pDockContext->StartDrag(point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
    CControlBar* const bar = FirstBar();
    if (hitTest != HTCAPTION || bar == nullptr || bar->m_pDockContext == nullptr) {
        CMiniFrameWnd::OnNcLButtonDblClk(hitTest, point);
        return;
    }
    bar->m_pDockContext->ToggleDocking();
}

void CMiniDockFrameWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    // The low four bits of a size command name the edge: 0xF002 is SC_SIZE with WMSZ_RIGHT (2).
    // Sizing from the keyboard starts with 0 there, so the bar is not asked for a layout.
    const UINT outer = std::exchange(m_nSizingEdge, (command & 0xFFF0) == SC_SIZE ? command & 0x000F : 0);
    CMiniFrameWnd::OnSysCommand(command, lParam);
    m_nSizingEdge = outer;
}

void CMiniDockFrameWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    CMiniFrameWnd::OnWindowPosChanging(position);
    CControlBar* const bar = FirstBar();
    if (m_nSizingEdge == 0 || bar == nullptr || (position->flags & SWP_NOSIZE) != 0)
        return;
    // The bar says what size it takes for the length the edge asks; a bar of a fixed size keeps it.
    CRect borders(0, 0, 0, 0);
    // Grown from an empty rectangle, this holds just what the frame adds around its client area.
    // It comes off the proposed size before the bar is asked and goes back on afterwards.
    CalcBorders(borders, GetStyle());
    const bool across = SizesAcross(m_nSizingEdge);
    const int length = across ? position->cy - borders.Height() : position->cx - borders.Width();
    const CSize size = (bar->m_dwStyle & CBRS_SIZE_DYNAMIC) != 0
                           ? bar->CalcDynamicLayout(length, across ? LM_LENGTHY : 0)
                           : bar->LayoutSize(FALSE, (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    const int width = size.cx + borders.Width();
    const int height = size.cy + borders.Height();
    // A drag of the left or top edge must leave the opposite edge in place. With x 100, cx 200 and
    // an accepted width of 180, x becomes 120 and the right edge stays at 300.
    if (MovesNearEdge(m_nSizingEdge, true))
        position->x += position->cx - width;
    if (MovesNearEdge(m_nSizingEdge, false))
        position->y += position->cy - height;
    position->cx = width;
    position->cy = height;
}
