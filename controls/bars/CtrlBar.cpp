/*
 * Adds the look of the edge strips and focus tracking to the resizable bar. The base class decides
 * which strips exist and calls the painting with window coordinates; a change of title or of focus
 * repaints them at once.
 */
#include "controls/bars/CtrlBar.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

IMPLEMENT_DYNAMIC(CCtrlBar, CCtrlBarBaseG)

BEGIN_MESSAGE_MAP(CCtrlBar, CCtrlBarBaseG)
    ON_WM_SETTEXT()
END_MESSAGE_MAP()

namespace {

// The handle's dots: their size and where each starts from the strip's middle.
constexpr int kDotSize = 6;
constexpr int kDotStarts[] = {-12, -3, 6};

}  // namespace

void CCtrlBar::PaintNonClient(CDC* dc, CRect rect)
{
    CGrfxDC context(m_hWnd, false, dc, rect, 0);
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    // A left strip is plain; only the top strip gets the handle.
    if ((m_edgeFlags & edgeLeft) != 0)
        context.FillSolidRect(rect.left, rect.top, m_edgeWidth, rect.Height(), window);
    if ((m_edgeFlags & edgeTop) == 0)
        return;
    context.FillSolidRect(rect.left, rect.top, rect.Width(), m_edgeWidth, window);
    Gdiplus::Graphics graphics(context.m_pDC->GetSafeHdc());
    // The context borrows this local object, so the previous one must be put back before it is
    // destroyed.
    Gdiplus::Graphics* const previous = context.SetGraphics(&graphics);
    Gdiplus::SolidBrush brush(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(THEME_FRAME), 255)));
    const int middle = rect.left + rect.Width() / 2;
    // With a middle of 100 the dots span 88 to 94, 97 to 103 and 106 to 112, even around it.
    for (const int start : kDotStarts)
        context.DrawEllipse(nullptr, &brush, middle + start, rect.top + 1, kDotSize, kDotSize);
    context.RestoreGraphics(previous);
}

void CCtrlBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CCtrlBarBaseG::OnUpdateCmdUI(target, disableIfNoHandler);
    // Focus is polled at each command update, and only a change causes a repaint.
    const HWND focus = ::GetFocus();
    const bool active = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (active == m_active)
        return;
    m_active = active;
    RepaintNonClient();
}

int CCtrlBar::OnSetText(LPCTSTR text)
{
    const int result = CCtrlBarBaseG::OnSetText(text);
    RepaintNonClient();
    return result;
}

void CCtrlBar::RepaintNonClient()
{
    // A region of 1 stands for the whole window, so every strip is painted.
    SendMessage(WM_NCPAINT, 1);
}
