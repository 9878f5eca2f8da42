/*
 * Runs an owner-drawn button that tracks hover through the mouse capture and opens a colour popup.
 * A click reaches OpenPopup as a reflected BN_CLICKED. From then on the popup sends previews and
 * one ending back as messages, which the button turns into a new m_color and WM_COMMAND
 * notifications for its parent. m_open and m_popup tell whether a popup is alive; while m_popup is
 * set, key presses go to it. DrawItem paints from m_color, m_hot and m_pressed, so code that
 * changes one of these repaints afterwards.
 */
#include "controls/color/CtrlColor.h"

#include "controls/ControlMessages.h"
#include "controls/paint/DropFieldFace.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kHoverElementType = 6;
constexpr int kFullHover = 10;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlColor, CButton)

BEGIN_MESSAGE_MAP(CCtrlColor, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CCtrlColor::OpenPopup)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP_COLOR_PREVIEW, &CCtrlColor::OnColorPreview)
    ON_MESSAGE(WM_APP_COLOR_SELECT_OK, &CCtrlColor::OnColorSelectOk)
    ON_MESSAGE(WM_APP_COLOR_SELECT_CANCEL, &CCtrlColor::OnColorSelectCancel)
END_MESSAGE_MAP()

CCtrlColor::CCtrlColor()
    : background(GetThemeColor(THEME_WINDOW))
    , m_color(::GetSysColor(COLOR_BTNFACE))
{
}

// While the class is still whole, so that an open popup goes with the window.
CCtrlColor::~CCtrlColor()
{
    if (m_hWnd)
        DestroyWindow();
}

void CCtrlColor::PreSubclassWindow()
{
    // MFC calls this for a window it creates as well as for one it attaches to, so both kinds get
    // the style and the size.
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
    SetWindowSize();
}

void CCtrlColor::SetWindowSize()
{
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE);
    const int edgeY = ::GetSystemMetrics(SM_CYEDGE);
    // The larger of the thumb sizes and five edges stands for one arrow. With edges of 2 and
    // thumbs of 17 it is max(10, 17) = 17, and the least width is 2 * 2 + 2 * 17 = 38. A wider
    // button keeps its width, while the height is replaced in any case.
    const int arrow = std::max(
        std::max(5 * edgeX, ::GetSystemMetrics(SM_CXHTHUMB)), std::max(5 * edgeY, ::GetSystemMetrics(SM_CYVTHUMB)));
    const int height = DropFieldHeight();
    CRect window;
    GetWindowRect(&window);
    const int width = std::max<int>(window.Width(), 2 * edgeX + 2 * arrow);
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCtrlColor::SetColor(COLORREF colour)
{
    m_color = colour;
    if (m_hWnd)
        Repaint();
}

void CCtrlColor::SetText(CString& text, LPCWSTR value)
{
    text = value ? CString(value) : CString();
}

void CCtrlColor::SetDefaultText(LPCWSTR text)
{
    SetText(m_texts.automatic, text);
}

void CCtrlColor::SetCustomText(LPCWSTR text)
{
    SetText(m_texts.custom, text);
}

void CCtrlColor::SetRandomBrightText(LPCWSTR text)
{
    SetText(m_texts.randomBright, text);
}

void CCtrlColor::SetRandomDarkText(LPCWSTR text)
{
    SetText(m_texts.randomDark, text);
}

void CCtrlColor::SetNoColorText(LPCWSTR text)
{
    SetText(m_texts.noColor, text);
}

void CCtrlColor::OpenPopup()
{
    if (m_open)
        return;
    // The button looks hot for as long as the popup is open, even when it was opened by a key or
    // by a call.
    m_hot = true;
    Repaint();
    // Set before the popup is built, so that a second call arriving during construction returns at
    // once.
    m_open = true;
    CRect window;
    GetWindowRect(&window);
    auto* const popup = new CCtrlColorPopup(
        g_bRightToLeft ? window.right : window.left, window.bottom, m_color, this, m_texts, blackWhiteNoColor);
    if (!popup->m_hWnd) {
        delete popup;
        m_open = false;
        UpdateHover();
        return;
    }
    m_popup = popup;
    // This message carries the colour in wParam and the control ID in lParam, unlike the
    // WM_COMMAND notifications of NotifyParent.
    if (const HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_APP_COLOR_DROPDOWN, m_color, GetDlgCtrlID());
}

void CCtrlColor::NotifyParent(UINT code)
{
    // The code takes the high word of wParam and the control ID the low word. No colour travels
    // with it, so a parent asks GetColor.
    if (const HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), 0);
}

LRESULT CCtrlColor::OnColorPreview(WPARAM colour, LPARAM)
{
    // Without trackSelection the parent still hears of the preview, but GetColor keeps returning
    // the colour from before.
    if (trackSelection)
        SetColor(static_cast<COLORREF>(colour));
    NotifyParent(WM_APP_COLOR_PREVIEW);
    return 0;
}

LRESULT CCtrlColor::OnColorSelectOk(WPARAM colour, LPARAM)
{
    PopupEnded(true, static_cast<COLORREF>(colour));
    return 0;
}

LRESULT CCtrlColor::OnColorSelectCancel(WPARAM colour, LPARAM)
{
    PopupEnded(false, static_cast<COLORREF>(colour));
    return 0;
}

void CCtrlColor::PopupEnded(bool ok, COLORREF colour)
{
    // A popup that the button let go of as its window went.
    if (!m_open)
        return;
    // Both are cleared before the parent is told, so that its handlers find the button closed and
    // keys go to the button again.
    m_open = false;
    m_popup = nullptr;
    // On a cancel the popup passes the colour it was opened with, which undoes the previews taken
    // under trackSelection.
    SetColor(colour);
    // A handler in the parent may destroy the button's window. The copied handle still shows that
    // afterwards.
    const HWND self = m_hWnd;
    NotifyParent(WM_APP_COLOR_CLOSEUP);
    NotifyParent(ok ? WM_APP_COLOR_SELECT_OK : WM_APP_COLOR_SELECT_CANCEL);
    if (::IsWindow(self))
        UpdateHover();
}

bool CCtrlColor::ShowsSwatch() const
{
    if (m_color == kColorNoSwatch || m_color == kColorNoSwatchOther)
        return false;
    // Only exact black and white count: RGB(1, 1, 1) still gets a swatch.
    return !(blackWhiteNoColor && (m_color == RGB(0, 0, 0) || m_color == RGB(255, 255, 255)));
}

void CCtrlColor::Repaint()
{
    // UpdateWindow paints before returning, so the new state shows even if the caller goes on to
    // open a popup or notify the parent.
    Invalidate();
    UpdateWindow();
}

void CCtrlColor::GiveCaptureBack()
{
    // Cleared as it is read, so that the capture goes back to the earlier holder only once. With
    // no such window left, the capture is released only if the button still has it, which leaves
    // another window's capture alone.
    const HWND previous = std::exchange(m_previousCapture, nullptr);
    if (previous && ::IsWindow(previous))
        ::SetCapture(previous);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CCtrlColor::TrackHover(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    POINT screen = point;
    ClientToScreen(&screen);
    // The rectangle alone is not enough: where another window covers the button, the mouse counts
    // as having left it.
    if (client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd) {
        // Taken only when not held already; otherwise the button would record itself as the
        // previous holder.
        if (::GetCapture() != m_hWnd)
            m_previousCapture = ::SetCapture(m_hWnd);
        if (!m_hot) {
            m_hot = true;
            Repaint();
        }
    } else if (m_hot || ::GetCapture() == m_hWnd) {
        m_hot = false;
        // A press ends when the mouse leaves, so the swatch is not drawn shifted when the mouse
        // returns.
        m_pressed = false;
        GiveCaptureBack();
        Repaint();
    }
}

void CCtrlColor::UpdateHover()
{
    // After the popup ends, the mouse may be anywhere, with no move message to tell. The hover
    // test is run on the actual cursor position instead.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    TrackHover(CPoint(cursor));
}

void CCtrlColor::OnMouseMove(UINT, CPoint point)
{
    Default();
    TrackHover(point);
}

void CCtrlColor::OnLButtonDown(UINT, CPoint)
{
    // Set before Default, so that drawing done while the press is handled already shows the
    // shifted swatch.
    m_pressed = true;
    Default();
    Repaint();
}

void CCtrlColor::OnLButtonUp(UINT, CPoint)
{
    // Cleared and painted first, because Default may not return until the popup has been opened.
    m_pressed = false;
    Repaint();
    // The click comes back as BN_CLICKED, which opens the popup.
    Default();
}

// The popup never has the focus: the button hands it the keys while it is open.
void CCtrlColor::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    // The key message's lParam is put together again, with the repeat count in the low word and
    // the flags in the high word.
    if (m_popup)
        m_popup->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeats, flags));
    else
        Default();
}

// A key that ended the popup must not click the button as it comes up.
void CCtrlColor::OnKeyUp(UINT, UINT, UINT)
{
    if (!m_popup)
        Default();
}

UINT CCtrlColor::OnGetDlgCode()
{
    // In a dialog, Return, Escape and the arrows would otherwise be used for navigation and never
    // reach the popup.
    if (m_popup)
        return static_cast<UINT>(DLGC_WANTALLKEYS);
    return static_cast<UINT>(Default());
}

// DrawItem paints everything.
BOOL CCtrlColor::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlColor::OnDestroy()
{
    // The popup goes with the button; its cancel finds the button closed and stays unheard.
    m_open = false;
    // The pointer is cleared before the call, since the popup object deletes itself as its window
    // goes.
    if (CCtrlColorPopup* const popup = std::exchange(m_popup, nullptr))
        popup->DestroyWindow();
    m_previousCapture = nullptr;
    CButton::OnDestroy();
}

void CCtrlColor::DrawItem(LPDRAWITEMSTRUCT item)
{
    const CRect client(item->rcItem);
    CGrfxDC dc(m_hWnd, true, CDC::FromHandle(item->hDC), client, 0);
    dc.FillRect(client.left, client.top, client.right, client.bottom, background);
    if (m_hot) {
        Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
        // The GDI+ object lives only in this block, so the earlier one is put back before it is
        // destroyed.
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        dc.PaintThemedElement(nullptr, nullptr, MakeGdipRect(client.left, client.top, client.right, client.bottom),
            false, kHoverElementType, true, false, false, kFullHover, nullptr);
        dc.RestoreGraphics(previous);
    }
    // In a client area of 60 by 22 with margins of 5, the swatch spans 5 to 55 across and 5 to 17
    // down. A swatchWidth of 20 narrows it to 5 to 25, or to 35 to 55 in a right-to-left layout.
    CRect swatch(client.left + swatchMargins.left, client.top + swatchMargins.top,
        client.right - swatchMargins.right, client.bottom - swatchMargins.bottom);
    if (swatchWidth != -1) {
        if (g_bRightToLeft)
            swatch.left = swatch.right - swatchWidth;
        else
            swatch.right = swatch.left + swatchWidth;
    }
    if (m_hot && m_pressed)
        swatch.OffsetRect(1, 1);
    if (!ShowsSwatch())
        return;
    dc.FillRect(swatch.left, swatch.top, swatch.right, swatch.bottom, m_color);
    dc.DrawFrame(swatch, GetThemeColor(THEME_LINE), 1);
}
