/*
 * Turns mouse input on a drop's field into calls on its owner and paints the field in one of two
 * looks. A press goes through Toggle to the owner's ShowDropDown, with the active area in screen
 * coordinates as the anchor. OnMouseMove keeps the hover flags and the capture, and the fade level
 * reaches the painting through m_nFade, set there or in OnFadeStep. Painting also feeds back: the
 * button rectangle that PaintNormal stores is what the next mouse move is tested against.
 */
#include "controls/drop/CtrlDropUp.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlChildBackground.h"
#include "controls/CtrlTip.h"
#include "controls/CtrlToolBar.h"
#include "controls/paint/DropFieldFace.h"
#include "controls/scroll/WheelSteps.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextWithNote.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr DWORD kHoverElement = 0;
// The top of the m_nFade scale; PaintNormal multiplies the level by ten, so 10 gives a blend
// weight of 100.
constexpr int kFullHover = 10;
constexpr int kFadeOutStep = 3;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlDropUp, CWnd)

BEGIN_MESSAGE_MAP(CCtrlDropUp, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlDropUp::OnFadeStep)
    ON_MESSAGE(WM_APP_TIP_QUERY, &CCtrlDropUp::OnTipQuery)
END_MESSAGE_MAP()

CRect CCtrlDropUp::GetActiveRect() const
{
    // Until the button has a face rectangle that is not empty, the whole client area counts as
    // active in caption mode too.
    if (m_bCaptionMode && !m_button.m_lastFaceRect.IsRectEmpty())
        return m_button.m_lastFaceRect;
    CRect client;
    GetClientRect(&client);
    return client;
}

HWND CCtrlDropUp::GetNotifyWindow() const
{
    // A child window has no owner in Windows' sense, so for a child field this falls through to
    // the parent.
    if (const HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
        return owner;
    return ::GetParent(m_hWnd);
}

void CCtrlDropUp::UpdateHover()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Called directly with the current position, so the capture is taken or released here as well,
    // not just the highlight.
    OnMouseMove(0, CPoint(cursor));
}

void CCtrlDropUp::Repaint()
{
    Invalidate();
    UpdateWindow();
}

void CCtrlDropUp::Toggle(CPoint point)
{
    CRect area = GetActiveRect();
    // In caption mode the field can be wider than its button; a press beside the button does
    // nothing.
    if (!area.PtInRect(point))
        return;
    MapWindowPoints(nullptr, &area);
    m_pOwner->ShowDropDown(!m_pOwner->IsDropped(), area.left, area.top, area.right, area.bottom, false);
}

void CCtrlDropUp::OnLButtonDown(UINT, CPoint point)
{
    Default();
    Toggle(point);
}

void CCtrlDropUp::OnLButtonDblClk(UINT, CPoint point)
{
    // Windows reports the second of two quick presses as a double click, so it has to toggle as
    // well; otherwise a quick second click would be lost.
    Default();
    Toggle(point);
}

void CCtrlDropUp::OnRButtonDown(UINT, CPoint point)
{
    Default();
    if (const HWND notify = GetNotifyWindow()) {
        ::SendMessage(notify, WM_APP_CAPTION_CONTEXT_MENU, reinterpret_cast<WPARAM>(m_hWnd),
            MAKELPARAM(point.x, point.y));
    }
    // The message is sent, not posted, so its handler may have destroyed this window by now. If
    // the window is still there, the cursor may have moved while the handler ran, with no mouse
    // move arriving here, so the hover state is taken afresh.
    if (::IsWindow(m_hWnd))
        UpdateHover();
}

void CCtrlDropUp::OnMouseMove(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    // With the capture held, moves outside the field arrive here too, so being over it is tested
    // by screen position and not assumed.
    const bool over = IsPointOverWindow(m_hWnd, screen) != nullptr;
    const bool hot = over && (!m_bCaptionMode || GetActiveRect().PtInRect(point));
    const bool hotButton = over && m_rcDropButton.PtInRect(point);
    // Only a change repaints. Going from the text to the drop button changes hotButton but not
    // hot: the field repaints and no new fade starts. With m_bNoHover set the flags stay as they
    // are, while the capture below is still handled.
    if (!m_bNoHover && (hot != m_bHot || hotButton != m_bHotButton)) {
        if (hot != m_bHot) {
            // Without a fade thread the level jumps straight to 10 or 0. With one, m_nFade is left
            // alone here and follows the values that OnFadeStep receives.
            if (!g_pFadeThread)
                m_nFade = hot ? kFullHover : 0;
            else if (hot)
                g_pFadeThread->StartFade(m_hWnd, kHoverElement, false, kFullHover, kFullHover, 1);
            else
                g_pFadeThread->StartFade(m_hWnd, kHoverElement, true, 0, kFullHover, kFadeOutStep);
        }
        // Both flags must be set before Repaint, which paints at once through UpdateWindow and
        // reads m_bHot and m_bHotButton.
        m_bHot = hot;
        m_bHotButton = hotButton;
        Repaint();
    }
    if (over) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
}

BOOL CCtrlDropUp::OnMouseWheel(UINT, short delta, CPoint)
{
    if (CCtrlDropCtrl* const page = m_pOwner->GetCurCtrl())
        page->Apply(WheelSteps(delta));
    // Handled even with no current page, so the wheel does not pass on to the parent window.
    return TRUE;
}

void CCtrlDropUp::OnEnable(BOOL)
{
    Default();
    Repaint();
}

LRESULT CCtrlDropUp::OnFadeStep(WPARAM, LPARAM value)
{
    m_nFade = static_cast<int>(value);
    Repaint();
    return 0;
}

LRESULT CCtrlDropUp::OnTipQuery(WPARAM tool, LPARAM)
{
    // In caption mode the tip belongs to the button's face alone; otherwise the rectangle already
    // in the tool info stands.
    if (m_bCaptionMode)
        reinterpret_cast<CCtrlTipToolInfo*>(tool)->rect = GetActiveRect();
    return 0;
}

// Painting covers the whole field.
BOOL CCtrlDropUp::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

CString CCtrlDropUp::DisplayText() const
{
    CString text;
    GetWindowText(text);
    // The window text itself keeps its tabs; only the painted copy has spaces, in both looks.
    text.Replace(L'\t', L' ');
    return text;
}

void CCtrlDropUp::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    if (m_bCaptionMode)
        PaintCaptionMode(dc, client);
    else
        PaintNormal(dc, client);
}

void CCtrlDropUp::PaintParentBackground(CGrfxDC& dc, const CRect& client)
{
    // FromHandlePermanent gives null for a window with no lasting object of its own. Both casts
    // then give null too, and the field falls back to the plain window colour.
    CWnd* const parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (auto* const painter = dynamic_cast<CCtrlChildBackground*>(parent)) {
        painter->PaintChildBackground(dc, client);
        return;
    }
    auto* const toolBar = dynamic_cast<CCtrlToolBar*>(parent);
    if (toolBar == nullptr) {
        dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
        return;
    }
    toolBar->PaintBackgroundBehind(dc, *this);
}

void CCtrlDropUp::PaintCaptionMode(CGrfxDC& dc, const CRect& client)
{
    PaintParentBackground(dc, client);
    m_button.SetText(DisplayText());
    m_button.m_hoverLevel = m_bNoHover ? 0 : m_nFade;
    m_button.Draw(dc, client, false, !IsWindowEnabled(), false);
}

void CCtrlDropUp::PaintNormal(CGrfxDC& dc, CRect rect)
{
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, window);
    const bool faded = m_nFade > 0;
    if (faded && !m_bNoHover) {
        // This object lives only inside the block, so the previous graphics must be put back
        // before the block ends, or dc would keep a dangling pointer.
        Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        dc.PaintThemedElement(nullptr, nullptr, MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false, 6,
            true, false, false, m_nFade, nullptr);
        dc.RestoreGraphics(previous);
    }

    const bool enabled = IsWindowEnabled() != FALSE;
    COLORREF text = GetThemeColor(enabled ? THEME_TEXT : THEME_FRAME);
    COLORREF arrow = GetThemeColor(enabled ? THEME_TEXT : THEME_ACCENT);
    // Arrow and text are blended with white in step with the highlight: level 3 passes a weight of
    // 30, level 10 a weight of 100.
    if (faded) {
        arrow = BlendColor(arrow, RGB(255, 255, 255), m_nFade * 10);
        text = BlendColor(text, RGB(255, 255, 255), m_nFade * 10);
    }
    // The returned button rectangle is kept for OnMouseMove. The frame is left out as long as any
    // highlight remains, so also during the fade-out; the bevel goes only while the mouse is over
    // the field but not on its button.
    m_rcDropButton = DrawDropFieldFace(dc, rect,
        DropFieldLook{.field = window,
            .frame = GetThemeColor(enabled ? THEME_ACCENT : THEME_FRAME),
            .button = GetThemeColor(THEME_FRAME),
            .arrow = arrow,
            .framed = !faded,
            .bevelled = !m_bHot || m_bHotButton,
            .buttonLeft = g_bRightToLeft});

    CRect textRect = DropFieldTextRect(rect, CSize(4, 2), g_bRightToLeft);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (g_bRightToLeft)
        format |= DT_RIGHT | DT_RTLREADING;
    // Taken as it paints: a change of language empties the font cache.
    CFont* const previousFont = dc.SelectFont(GetGrfxFontByDesc(m_pOwner->GetFontDesc())->GetFontForDC(nullptr));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    DrawTextWithNote(dc.m_pDC, DisplayText(), textRect, format, 0);
    dc.SelectFont(previousFont);
}
