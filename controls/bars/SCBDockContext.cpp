/*
 * Runs the drag of a docking bar from the press to the drop. StartDrag works out the rectangles
 * the bar would take and enters Track, a message loop that holds the mouse capture and returns
 * only when the drag is over. A release of the left button goes to EndDrag, which docks the bar if
 * a side takes it; Escape, a right press or the loss of the capture abandons the drag.
 */
#include "controls/bars/SCBDockContext.h"

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/WindowMessages.h"

void CSCBDockContext::StartDrag(CPoint point)
{
    InitLoop();
    m_bDragging = TRUE;
    CRect window;
    m_pBar->GetWindowRect(window);
    const CPoint corner = window.TopLeft();
    m_rectDragHorz = CRect(corner, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK));
    m_rectDragVert = CRect(corner, m_pBar->CalcDynamicLayout(0, LM_VERTDOCK));
    CRect floating(corner, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    floating.InflateRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    floating.DeflateRect(2, 2);
    m_rectFrameDragHorz = m_rectFrameDragVert = floating;
    MoveDragRectsOver(point);
    m_ptLast = point;
    Move(point);
    Track();
}

BOOL CSCBDockContext::Track()
{
    // Another window already holds the mouse, so the drag is given up before it starts.
    if (::GetCapture() != nullptr) {
        CancelLoop();
        return FALSE;
    }
    ::SetCapture(m_pBar->m_hWnd);
    while (::GetCapture() == m_pBar->m_hWnd) {
        MSG message;
        if (!::GetMessage(&message, nullptr, 0, 0)) {
            // The loop has swallowed WM_QUIT, so it is posted again for the outer message loop to
            // end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        const bool key = message.message == WM_KEYDOWN || message.message == WM_KEYUP;
        if (message.message == WM_MOUSEMOVE) {
            Move(message.pt);
        } else if (message.message == WM_LBUTTONUP) {
            EndDrag();
            return TRUE;
        } else if (message.message == WM_RBUTTONDOWN || (key && message.wParam == VK_ESCAPE)) {
            break;
        } else if (key) {
            if (m_bDragging)
                OnKey(static_cast<int>(message.wParam), message.message == WM_KEYDOWN);
        } else {
            // Other messages are still dispatched, which lets windows paint during the drag.
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    CancelLoop();
    return FALSE;
}

void CSCBDockContext::EndDrag()
{
    CancelLoop();
    // Let go where no side takes it, a bar stays where it was: it is never floated by a drag.
    if (m_dwOverDockStyle == 0)
        return;
    const CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) != 0 ? m_rectDragVert : m_rectDragHorz;
    CDockBar* dockBar = nullptr;
    // The style names only a side; this call also finds the dock bar there.
    if (CanDock(rect, m_dwOverDockStyle, &dockBar) == 0)
        return;
    // Only the frame's side dock bars take a drag.
    RememberDockPlace(dockBar, rect);
    m_pDockSite->DockControlBar(m_pBar, static_cast<UINT>(dockBar->GetDlgCtrlID()), rect);
    m_pDockSite->RecalcLayout();
}
