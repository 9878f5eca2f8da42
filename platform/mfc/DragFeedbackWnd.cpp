/*
 * Draws a drag's outline as a layered popup that is created at the first ShowAt and afterwards
 * only moved, hidden and shown again. OnPaint fills it with the key colour, which the system
 * leaves out, and draws the border over that.
 */
#include "platform/mfc/DragFeedbackWnd.h"

#include "platform/gdi/Blits.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

namespace {

// Any colour the checker never has: the inside of the outline, left out of the display.
constexpr COLORREF kSeeThrough = RGB(255, 0, 255);

}  // namespace

BEGIN_MESSAGE_MAP(CDragFeedbackWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CDragFeedbackWnd::ShowAt(const CRect& rect, int border)
{
    if (m_hWnd == nullptr && !Make())
        return;
    // Compared before the new thickness is stored. A change of border alone leaves the size as it
    // was, so the window has to be invalidated explicitly.
    const bool repaint = border != m_nBorder;
    m_nBorder = border;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (repaint)
        Invalidate(FALSE);
}

void CDragFeedbackWnd::Hide()
{
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

BOOL CDragFeedbackWnd::Make()
{
    static const LPCTSTR feedbackClass = AfxRegisterWndClass(0);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
            feedbackClass, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    SetLayeredWindowAttributes(m_hWnd, kSeeThrough, 255, LWA_COLORKEY);
    return TRUE;
}

void CDragFeedbackWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, kSeeThrough);
    CBrush* const before = dc.SelectObject(CDC::GetHalftoneBrush());
    // The strips overlap at the corners; PATCOPY overwrites, so the pattern there stays the same.
    dc.PatBlt(rect.left, rect.top, rect.Width(), m_nBorder, PATCOPY);
    dc.PatBlt(rect.left, rect.bottom - m_nBorder, rect.Width(), m_nBorder, PATCOPY);
    dc.PatBlt(rect.left, rect.top, m_nBorder, rect.Height(), PATCOPY);
    dc.PatBlt(rect.right - m_nBorder, rect.top, m_nBorder, rect.Height(), PATCOPY);
    // The shared brush must be out of the device context before that is released.
    dc.SelectObject(before);
}
