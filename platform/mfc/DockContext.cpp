/*
 * Runs the mouse drag of a control bar and the switch between its docked and floating places.
 * StartDrag builds four candidate rectangles, puts them under the mouse and hands over to Track,
 * which pumps messages itself until the drag ends. Each Move shifts all four by the same amount
 * and asks CanDock which side they touch; m_dwOverDockStyle carries the answer to the outline and
 * to EndDrag. The last docked and floating places outlive the drag, and ToggleDocking goes back to
 * them.
 */
#include "platform/mfc/DockContext.h"

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/WindowMessages.h"

#include <array>

namespace {

// The outline's border: thin where the bar would dock, thick where it would float.
constexpr int kDockedBorder = 1;
constexpr int kFloatingBorder = 3;

// CanDock tries the sides in this order, so at a corner where two dock bars are touched the
// earlier one wins.
constexpr std::array<UINT, 4> kSideDockBars{
    AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

// The rectangle moved the least distance that puts the point inside it.
void MoveOver(CRect& rect, CPoint point)
{
    // The right and bottom edges lie outside a rectangle, hence the + 1 below. A rectangle from
    // 100 to 200 with the point at 250 moves by 51, to 151 to 251, and 250 is its last column.
    if (point.x < rect.left)
        rect.OffsetRect(point.x - rect.left, 0);
    else if (point.x >= rect.right)
        rect.OffsetRect(point.x - rect.right + 1, 0);
    if (point.y < rect.top)
        rect.OffsetRect(0, point.y - rect.top);
    else if (point.y >= rect.bottom)
        rect.OffsetRect(0, point.y - rect.bottom + 1);
}

}  // namespace

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar->m_pDockSite) {}

void CDockContext::StartDrag(CPoint point)
{
    // Comes first because it refreshes m_pDockSite, which CanDock searches for dock bars.
    InitLoop();
    m_bDragging = TRUE;
    CRect rect;
    m_pBar->GetWindowRect(rect);
    const CPoint corner = rect.TopLeft();
    CSize horz;
    CSize vert;
    CSize floatHorz;
    CSize floatVert;
    // A dynamic bar gives one floating size, from its last used width, for both orientations. A
    // fixed bar floats at the size it would have docked in that orientation.
    if ((m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) != 0) {
        horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
        vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
        floatHorz = floatVert = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    } else {
        horz = floatHorz = m_pBar->CalcFixedLayout(FALSE, TRUE);
        vert = floatVert = m_pBar->CalcFixedLayout(FALSE, FALSE);
    }
    m_rectDragHorz = CRect(corner, horz);
    m_rectDragVert = CRect(corner, vert);
    m_rectFrameDragHorz = CRect(corner, floatHorz);
    m_rectFrameDragVert = CRect(corner, floatVert);
    // The floating rectangles stand for the whole mini frame, so its borders are counted in; the
    // docked ones stay the bare bar.
    CMiniFrameWnd::CalcBorders(m_rectFrameDragHorz);
    CMiniFrameWnd::CalcBorders(m_rectFrameDragVert);
    // A new shape may be smaller than the bar as it lies now, which would leave the mouse outside
    // the outline.
    MoveDragRectsOver(point);
    m_ptLast = m_ptStart = point;
    // The shift is zero here: the call finds the first side and shows the outline before the mouse
    // has moved.
    Move(point);
    Track();
}

BOOL CDockContext::Track()
{
    if (::GetCapture() != nullptr) {
        CancelLoop();
        return FALSE;
    }
    ::SetCapture(m_pBar->m_hWnd);
    // A dispatched message may take the capture away, so it is tested again before each message.
    while (::GetCapture() == m_pBar->m_hWnd) {
        MSG message;
        const BOOL got = ::GetMessage(&message, nullptr, 0, 0);
        if (got == FALSE) {
            // WM_QUIT was meant for the outer message loop; without posting it again the program
            // would not end.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0)
            break;
        switch (message.message) {
        case WM_MOUSEMOVE: Move(message.pt); break;
        case WM_LBUTTONUP: EndDrag(); return TRUE;
        case WM_RBUTTONDOWN: CancelLoop(); return FALSE;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message.wParam == VK_ESCAPE) {
                CancelLoop();
                return FALSE;
            }
            OnKey(static_cast<int>(message.wParam), message.message == WM_KEYDOWN);
            break;
        default:
            // Other mouse and key input is dropped during the drag. The rest is dispatched, so
            // windows, the outline among them, still paint.
            if (!IsMouseOrKeyMessage(message.message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    }
    CancelLoop();
    return FALSE;
}

void CDockContext::EndDrag()
{
    // Hides the outline and frees the capture before the bar moves. The rectangles and
    // m_dwOverDockStyle are left alone, as the lines below still need them.
    CancelLoop();
    if (m_ptLast == m_ptStart)
        return;
    if (m_dwOverDockStyle != 0) {
        const CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) != 0 ? m_rectDragVert : m_rectDragHorz;
        CDockBar* dockBar = nullptr;
        // m_dwOverDockStyle holds only a side, so the search is run again to get the dock bar
        // itself. If it finds none, the bar floats instead.
        if (CanDock(rect, m_dwOverDockStyle, &dockBar) != 0) {
            RememberDockPlace(dockBar, rect);
            m_pDockSite->DockControlBar(m_pBar, static_cast<UINT>(dockBar->GetDlgCtrlID()), rect);
            m_pDockSite->RecalcLayout();
            return;
        }
    }
    if (m_pDockSite->m_pFloatingFrameClass != nullptr) {
        // The same choice as in FeedbackRect, so the bar floats where the outline was.
        const CRect& frame = (m_pBar->m_dwStyle & CBRS_ORIENT_VERT) != 0 ? m_rectFrameDragVert : m_rectFrameDragHorz;
        m_pDockSite->FloatControlBar(m_pBar, frame.TopLeft(), m_pBar->m_dwStyle & CBRS_ALIGN_ANY);
    }
}

void CDockContext::Move(CPoint point)
{
    const CSize shift = point - m_ptLast;
    for (CRect* const drag : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        drag->OffsetRect(shift);
    m_ptLast = point;
    // Must be set before the outline is shown, since FeedbackRect reads it.
    m_dwOverDockStyle = CanDock();
    m_feedback.ShowAt(FeedbackRect(), m_dwOverDockStyle != 0 ? kDockedBorder : kFloatingBorder);
}

void CDockContext::OnKey(int character, BOOL down)
{
    // A held key repeats WM_KEYDOWN; a repeat changes nothing and ends here.
    if (character != VK_CONTROL || m_bFlip == down)
        return;
    m_bFlip = down;
    if (m_bDragging)
        Move(m_ptLast);
}

void CDockContext::CancelLoop()
{
    m_feedback.Hide();
    m_bDragging = FALSE;
    // The capture may already belong to another window, which must keep it.
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

void CDockContext::ToggleDocking()
{
    if (m_pBar->IsFloating()) {
        // Where the user left the floating frame is where it floats next.
        CRect frame;
        m_pBar->m_pDockBar->GetParent()->GetWindowRect(frame);
        m_ptMRUFloatPos = frame.TopLeft();
        CRect place(m_rectMRUDockPos);
        const CWnd* const dockBar = m_uMRUDockID != 0 ? m_pDockSite->GetControlBar(m_uMRUDockID) : nullptr;
        if (dockBar != nullptr)
            dockBar->ClientToScreen(place);
        // The remembered rectangle is in the dock bar's client area and goes over in screen
        // coordinates. With no remembered dock bar, id 0 lets the frame choose one.
        m_pDockSite->DockControlBar(m_pBar, dockBar != nullptr ? m_uMRUDockID : 0, dockBar != nullptr ? &place : nullptr);
        m_pDockSite->RecalcLayout();
        return;
    }
    CRect rect;
    m_pBar->GetWindowRect(rect);
    if (m_pBar->m_pDockBar != nullptr)
        RememberDockPlace(m_pBar->m_pDockBar, rect);
    if (m_pDockSite->m_pFloatingFrameClass == nullptr)
        return;
    // A bar that never floated floats where it is.
    const CPoint point = m_dwMRUFloatStyle != 0 ? m_ptMRUFloatPos : rect.TopLeft();
    // A float style of 0 means the bar has never floated, because FloatControlBar records the side
    // of the floating dock bar there.
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle != 0 ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
}

void CDockContext::InitLoop()
{
    m_pDockSite = m_pBar->m_pDockSite;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_bFlip = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m_dwOverDockStyle = 0;
    const DWORD position = GetMessagePos();
    // The cast to short keeps the sign: on a monitor left of the primary one, 0xFF9C is -100, not
    // 65436.
    m_ptLast = m_ptStart = CPoint(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
}

void CDockContext::MoveDragRectsOver(CPoint point)
{
    for (CRect* const drag : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        MoveOver(*drag, point);
}

DWORD CDockContext::CanDock(CRect rect, DWORD style, CDockBar** dockBar) const
{
    const DWORD sides = style & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
    for (const UINT id : kSideDockBars) {
        auto* const candidate = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(id));
        if (candidate == nullptr || candidate->m_bFloating || (candidate->m_dwStyle & sides) == 0)
            continue;
        CRect place;
        candidate->GetWindowRect(place);
        // An empty dock bar has no extent across its side; the drag touches its line.
        if (place.Width() == 0)
            ++place.right;
        if (place.Height() == 0)
            ++place.bottom;
        CRect common;
        // An overlap needs some area, so rectangles that only share an edge do not count as
        // touching.
        if (common.IntersectRect(place, rect)) {
            if (dockBar != nullptr)
                *dockBar = candidate;
            return candidate->m_dwStyle & CBRS_ALIGN_ANY;
        }
    }
    return 0;
}

DWORD CDockContext::CanDock() const
{
    if (m_bFlip)
        return 0;
    const DWORD horz = CanDock(m_rectDragHorz, CBRS_ORIENT_HORZ);
    return horz != 0 ? horz : CanDock(m_rectDragVert, CBRS_ORIENT_VERT);
}

CFrameWnd* CDockContext::GetDockingFrame() const
{
    return m_pDockSite;
}

CRect CDockContext::FeedbackRect() const
{
    if ((m_dwOverDockStyle & CBRS_ORIENT_HORZ) != 0)
        return m_rectDragHorz;
    if ((m_dwOverDockStyle & CBRS_ORIENT_VERT) != 0)
        return m_rectDragVert;
    return (m_pBar->m_dwStyle & CBRS_ORIENT_VERT) != 0 ? m_rectFrameDragVert : m_rectFrameDragHorz;
}

void CDockContext::RememberDockPlace(const CDockBar* dockBar, const CRect& screen)
{
    m_uMRUDockID = static_cast<UINT>(dockBar->GetDlgCtrlID());
    m_rectMRUDockPos = screen;
    // Client coordinates keep the place right after the frame has been moved.
    dockBar->ScreenToClient(m_rectMRUDockPos);
}
