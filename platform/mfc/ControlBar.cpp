/*
 * Implements the shared behaviour of a frame's bars: claiming a strip of the client area, drawing
 * borders, showing or hiding at layout time, docking, and passing on control messages. OnCreate
 * ties the bar to its parent frame, and OnDestroy removes it from its dock bar and frame. In a
 * layout pass, WM_SIZEPARENT brings the rectangle still left; OnSizeParent gets a size through
 * LayoutSize, cuts a strip from that rectangle and adds the move to the batch, so bars asked
 * earlier lie further out. m_nStateFlags holds a pending show or hide between DelayShow and that
 * pass.
 */
#include "platform/mfc/ControlBar.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// The strip of the size's thickness along the side of what is left, taken from it. A bar asking for
// more than is left gets what is left, never a negative size.
CRect TakeFromSide(RECT& rest, DWORD side, CSize size)
{
    const bool horz = (side & CBRS_ORIENT_HORZ) != 0;
    const bool nearEdge = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_LEFT;
    // These are references into rest, so the steps below shrink the caller's rectangle itself.
    LONG& nearSide = horz ? rest.top : rest.left;
    LONG& farSide = horz ? rest.bottom : rest.right;
    // The inner max keeps the upper bound at zero or more, as std::clamp needs when the rectangle
    // is already inverted.
    const LONG thickness = std::clamp(horz ? size.cy : size.cx, LONG{0}, std::max(LONG{0}, farSide - nearSide));
    // The copy is made before rest shrinks, so the strip spans the full side and only the size's
    // thickness counts. With rest (0, 0, 200, 100), the bottom side and cy 30, place becomes (0,
    // 70, 200, 100) and rest.bottom becomes 70.
    CRect place(rest);
    if (nearEdge) {
        (horz ? place.bottom : place.right) = nearSide + thickness;
        nearSide += thickness;
    } else {
        (horz ? place.top : place.left) = farSide - thickness;
        farSide -= thickness;
    }
    return place;
}

// What a control tells its parent and the parent may leave to its own owner.
bool IsControlReport(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
        return true;
    default:
        return false;
    }
}

// A tip's question that a bar leaves has been put to its frame already (CWnd::OnNotify); passed on
// through a dock bar, it would reach the frame a second time.
bool IsTipQuestion(UINT message, LPARAM lParam)
{
    // Only for WM_NOTIFY does lParam point to an NMHDR, so the message is tested before the
    // pointer is read.
    const auto* const header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
    return header != nullptr && header->code == TTN_NEEDTEXTW;
}

}  // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETTEXT()
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // Gone as a bar, not as a plain window, so that its dock bar and its frame let go of it.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    return Stretched(CSize(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder), stretch, horz);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL) const
{
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

void CControlBar::DoPaint(CDC* dc)
{
    CRect rect;
    GetClientRect(rect);
    DrawBorders(dc, rect);
}

// The caller's rect comes back as the area inside the borders. Top and bottom go first, so the
// left and right lines run only between them.
void CControlBar::DrawBorders(CDC* dc, CRect& rect)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Each border is a shadow line with a highlight inside it, and leaves the rectangle smaller.
    if ((m_dwStyle & CBRS_BORDER_TOP) != 0) {
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        dc->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
        rect.top += 2;
    }
    if ((m_dwStyle & CBRS_BORDER_BOTTOM) != 0) {
        // With bottom at 20, the highlight takes row 19 and the shadow row 18, and the bottom
        // moves to 18.
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, light);
        dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
        rect.bottom -= 2;
    }
    if ((m_dwStyle & CBRS_BORDER_LEFT) != 0) {
        dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
        dc->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
        rect.left += 2;
    }
    if ((m_dwStyle & CBRS_BORDER_RIGHT) != 0) {
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), light);
        dc->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
        rect.right -= 2;
    }
}

void CControlBar::SetBarStyle(DWORD style)
{
    // The exclusive or is nonzero only when the tips bit flips, so other style changes leave the
    // tips alone. Before there is a window the bit is just stored, and OnCreate acts on it.
    const DWORD previous = std::exchange(m_dwStyle, style & CBRS_ALL);
    if (m_hWnd != nullptr && ((previous ^ m_dwStyle) & CBRS_TOOLTIPS) != 0)
        EnableToolTips((m_dwStyle & CBRS_TOOLTIPS) != 0);
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
    // A context made by an earlier call is kept, even when the sides are changed or cleared.
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
    if (m_dwDockStyle != 0 && m_pDockContext == nullptr)
        m_pDockContext = std::make_unique<CDockContext>(this);
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const
{
    if ((m_nStateFlags & delayHide) != 0)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (GetStyle() & WS_VISIBLE) != 0;
}

void CControlBar::DelayShow(BOOL show)
{
    // The last request wins: earlier ones are dropped, and a flag is set only if the window's
    // state must change. On a hidden bar, DelayShow(TRUE) followed by DelayShow(FALSE) leaves
    // nothing pending.
    m_nStateFlags &= ~(delayHide | delayShow);
    const bool visible = (GetStyle() & WS_VISIBLE) != 0;
    if (show && !visible)
        m_nStateFlags |= delayShow;
    else if (!show && visible)
        m_nStateFlags |= delayHide;
    if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

void CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* layout)
{
    if (layout->hDWP == nullptr || (m_nStateFlags & (delayHide | delayShow)) == 0)
        return;
    // The exchange returns the old flags while clearing both, so handlers run by ShowWindow no
    // longer find a change pending. SW_SHOWNA shows the bar without activating it.
    const bool show = (std::exchange(m_nStateFlags, m_nStateFlags & ~(delayHide | delayShow)) & delayShow) != 0;
    ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

CSize CControlBar::LayoutSize(BOOL stretch, BOOL horz)
{
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) == 0)
        return CalcFixedLayout(stretch, horz);
    // A floating bar has no side to fill, so stretch and horz are ignored and its most recent
    // width is asked for instead.
    if (IsFloating())
        return CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    DWORD mode = horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    if (stretch)
        mode |= LM_STRETCH;
    return CalcDynamicLayout(-1, mode);
}

CSize CControlBar::Stretched(CSize size, BOOL stretch, BOOL horz)
{
    // Only the length changes: (4, 30) stretched horizontally becomes (32767, 30), and
    // TakeFromSide later uses just the 30.
    if (stretch && horz)
        size.cx = kStretchedBarLength;
    else if (stretch)
        size.cy = kStretchedBarLength;
    return size;
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    // Set before the window is made, because WM_CREATE arrives during Create and OnCreate already
    // reads the style.
    m_dwStyle = style & CBRS_ALL;
    static const LPCTSTR barClass = AfxRegisterWndClass(CS_DBLCLKS);
    return CWnd::Create(barClass, nullptr, (style & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

void CControlBar::PostNcDestroy()
{
    // The object may be gone after this, so nothing may touch its members afterwards.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsControlReport(message))
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The bar's own map has the first say; the owner gets the message only if nothing here handled
    // it.
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    CWnd* const owner = GetOwner();
    if (owner == nullptr || IsTipQuestion(message, lParam))
        return DefWindowProc(message, wParam, lParam);
    return owner->SendMessage(message, wParam, lParam);
}

int CControlBar::OnCreate(CREATESTRUCT* creation)
{
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0)
        EnableToolTips();
    // The frame is found once, at creation. Without one the bar never asks for a delayed layout,
    // and mouse presses get the default handling.
    m_pDockSite = GetParentFrame();
    if (m_pDockSite != nullptr)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    // Both registrations are undone before the base handler runs, while the window handle is still
    // valid.
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    CWnd::OnDestroy();
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_pDockContext == nullptr || m_pDockSite == nullptr) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    // The point arrives in client coordinates, while the drag is given screen coordinates.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
}

void CControlBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_pDockContext == nullptr || m_pDockSite == nullptr) {
        CWnd::OnLButtonDblClk(flags, point);
        return;
    }
    m_pDockContext->ToggleDocking();
}

int CControlBar::OnSetText(LPCTSTR text)
{
    // The default handling runs first so that the bar's own window keeps the text as well, and its
    // result is what the sender gets.
    const auto result = static_cast<int>(Default());
    if (IsFloating()) {
        m_pDockBar->SetWindowText(text);
        if (CFrameWnd* const miniFrame = m_pDockBar->GetParentFrame())
            miniFrame->RecalcLayout();
    }
    return result;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* const layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    // A bar waiting to be hidden already counts as invisible, so it takes no room and is hidden
    // here.
    if (!IsVisible() || side == 0) {
        RecalcDelayShow(layout);
        return 0;
    }
    const bool horz = (side & CBRS_ORIENT_HORZ) != 0;
    // The previous pointer is put back after sizing, so a layout nested inside another does not
    // lose the outer one.
    AFX_SIZEPARENTPARAMS* const outer = std::exchange(m_pLayout, layout);
    const CSize size = LayoutSize(layout->bStretch, horz);
    m_pLayout = outer;
    const CRect place = TakeFromSide(layout->rect, side, size);
    RecalcDelayShow(layout);
    // Without a batch the pass only measures: the rectangle has shrunk but no window moves.
    // DeferWindowPos may return a different handle, or null on failure, so its result must replace
    // the old one for the next bar.
    if (layout->hDWP != nullptr)
        layout->hDWP = DeferWindowPos(layout->hDWP, m_hWnd, nullptr, place.left, place.top, place.Width(),
            place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // This tests the real window style rather than IsVisible, so a bar merely waiting to be shown
    // is not updated yet. wParam says whether to disable items that have no handler.
    if ((GetStyle() & WS_VISIBLE) != 0 && m_pDockSite != nullptr)
        OnUpdateCmdUI(m_pDockSite, static_cast<BOOL>(wParam));
    return 0;
}
