/*
 * Turns the mouse, focus and enable messages of an owner-drawn button into a few state fields,
 * which DrawItem reads to paint it. OnMouseMove decides whether the cursor is over the button, and
 * MouseEnter and StopTracking set the look, the highlight and the capture from that; UpdateHover
 * runs the same path where the last known position may be stale. Fades run in g_pFadeThread, whose
 * steps come back to OnFadeStep. A click goes from OnLButtonDown through m_pressed to OnLButtonUp
 * and SendClick, whose command may destroy the window.
 */
#include "controls/CtrlButton.h"

#include "controls/BaseDialog.h"
#include "controls/CtrlChildBackground.h"
#include "controls/CtrlToolBar.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/win/Resources.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr DWORD kHoverElement = 0;
constexpr DWORD kBadgeElement = 1;
constexpr int kFullHover = 10;
constexpr int kHoverFadeStep = 3;
constexpr int kBadgeFull = 10;
constexpr int kBadgeTurn = 11;  // a pulse fades in past full, so that the turn is told from the start
constexpr int kFontWeightFrom = 600;
constexpr int kCheckedLift = 10;
constexpr UINT kTipIcon = 3466;

// Raises each channel by 10 with a cap at 255: 200 becomes 210 and 250 becomes 255. Uncapped, 260
// would lose its high bits in RGB and come out as 4.
COLORREF Lifted(COLORREF colour)
{
    const auto lift = [](int channel) { return std::min(channel + kCheckedLift, 255); };
    return RGB(lift(GetRValue(colour)), lift(GetGValue(colour)), lift(GetBValue(colour)));
}

}  // namespace

HCURSOR HandCursor()
{
    static const HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCE(kHandCursorId));
    return cursor;
}

IMPLEMENT_DYNAMIC(CCtrlButton, CButton)

BEGIN_MESSAGE_MAP(CCtrlButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlButton::OnFadeStep)
END_MESSAGE_MAP()

CCtrlButton::CCtrlButton()
    : faceColor(GetThemeColor(THEME_WINDOW))
    , textColor(GetThemeColor(THEME_TEXT))
{
}

void CCtrlButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    m_disabled = (GetStyle() & WS_DISABLED) != 0;
    UpdatePainter();
}

void CCtrlButton::UpdatePainter()
{
    // SetImage can run before the window exists; the painter then gets the image alone, and
    // PreSubclassWindow or the next paint brings the text.
    if (m_hWnd) {
        CString text;
        GetWindowText(text);
        painter.SetText(text);
    }
    painter.SetImage(m_image);
}

void CCtrlButton::SetImage(const CGrfxImage& image, int sizeClass)
{
    m_image = image;
    if (sizeClass != 0)
        m_image.SetSizeClass(sizeClass);
    if (m_image.GetSizeClass() == 0)
        m_image.SetSizeClass(2);
    m_imageSize = m_image.GetSize().cx;
    UpdatePainter();
}

void CCtrlButton::SetImageLayout(int layout)
{
    imageLayout = layout;
}

// A value of 700 sets bold and keeps the size; 120 with bold 0 sets the size to 120 and takes bold
// away. ButtonFont sets m_fontMade, so a call after the first classic paint or measurement changes
// nothing.
void CCtrlButton::SetFont(const CString& faces, int value, int bold)
{
    if (m_fontMade)
        return;
    m_fontDesc.face = faces;
    const bool weight = value >= kFontWeightFrom;
    if (!weight)
        m_fontDesc.size = value;
    m_fontDesc.bold = weight || bold != 0;
}

CFont* CCtrlButton::ButtonFont()
{
    m_fontMade = true;
    return GetGrfxFontByDesc(m_fontDesc)->GetFontForDC(nullptr);
}

// The new state is stored before the parent is told, so a handler that asks GetCheck sees it. A
// check of 2 counts as checked, yet with selectPainter it clears the painter's selection.
LRESULT CCtrlButton::SetCheck(int check, bool redraw, bool selectPainter)
{
    m_checked = check != 0;
    if (selectPainter)
        painter.SetSelected(check == 1);
    if (redraw)
        Repaint();
    const HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return 0;
    return ::SendMessage(parent, WM_APP_BUTTON_NOTIFY, m_checked ? 1 : 0, 0);
}

int CCtrlButton::GetCheck() const
{
    return m_checked ? 1 : 0;
}

CSize CCtrlButton::GetIdealSize()
{
    if (painterMode)
        return painter.CalcSize(100000, 100000);
    CString text;
    GetWindowText(text);
    const CSize extent = CalcTextSize(ButtonFont(), text, -1, nullptr);
    // DrawClassic takes these 6 and 2 pixels off again as margins: 3 at each side, 1 above and 1
    // below.
    return CSize(extent.cx + 6, extent.cy + 2);
}

void CCtrlButton::UpdateHover()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    OnMouseMove(0, CPoint(cursor));
}

// The first fade runs towards 0 and is not counted. Flash(2) fades out, then ContinueFlash spends
// one turn on fading in and one on fading out, which ends with the count and the badge both at 0.
void CCtrlButton::Flash(int count)
{
    m_pulseCount = count;
    if (g_pFadeThread)
        g_pFadeThread->StartFade(m_hWnd, kBadgeElement, true, 0, kBadgeFull, 1);
}

void CCtrlButton::ContinueFlash()
{
    if (m_pulseCount <= 0 || !g_pFadeThread)
        return;
    if (painter.m_badgeLevel == 0) {
        --m_pulseCount;
        g_pFadeThread->StartFade(m_hWnd, kBadgeElement, false, 0, kBadgeTurn, 1);
    } else if (painter.m_badgeLevel == kBadgeTurn) {
        // The fade in ran to 11; the level goes back to 10, where the fade out starts, so that the
        // same turn is not counted twice.
        painter.m_badgeLevel = kBadgeFull;
        --m_pulseCount;
        g_pFadeThread->StartFade(m_hWnd, kBadgeElement, true, 0, kBadgeFull, 1);
    }
}

void CCtrlButton::SendClick()
{
    const HWND self = m_hWnd;
    // While the flag is set, OnCaptureChanged checks the hover again, since the command's handler
    // may open a menu or dialog that takes the capture.
    m_inClick = true;
    const HWND target = commandWindow ? commandWindow->m_hWnd : ::GetParent(self);
    if (target)
        ::SendMessage(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(self));
    m_inClick = false;
    // The handler may have destroyed the window, and UpdateHover needs one.
    if (::IsWindow(self))
        UpdateHover();
}

void CCtrlButton::SetTip(const CDataStringID& text)
{
    if (m_tip.m_hWnd == nullptr) {
        m_tip.Create(this);
        m_tip.pointerSide = CCtrlTip::kAbove;
        m_tip.SetImage(GetPhraseImage(kTipIcon, 2));
    }
    m_tip.AddTool(this, 1, text, CRect(0, 0, 0, 0));
}

BOOL CCtrlButton::PreTranslateMessage(MSG* message)
{
    if (m_hWnd != nullptr && m_tip.m_hWnd != nullptr)
        m_tip.RelayEvent(message, false);
    return CButton::PreTranslateMessage(message);
}

void CCtrlButton::Repaint()
{
    Invalidate();
    UpdateWindow();
}

// The record lives on this stack frame and the message is sent, not posted, so the parent must
// copy whatever it wants to keep. The point can be negative while the capture is held, so its
// halves are to be read as signed.
void CCtrlButton::TellParent(UINT message, UINT flags, CPoint point)
{
    const HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    MSG record;
    record.hwnd = m_hWnd;
    record.message = message;
    record.wParam = flags;
    record.lParam = MAKELPARAM(point.x, point.y);
    record.time = static_cast<DWORD>(::GetMessageTime());
    ::GetCursorPos(&record.pt);
    ::SendMessage(parent, WM_APP_BUTTON_STATE_CHANGED, reinterpret_cast<WPARAM>(&record), 0);
}

void CCtrlButton::MouseEnter()
{
    m_visualState = m_pressed ? kPressed : kHover;
    // A level above 0 on entry means that the last fade out may still run. It is stopped, or its
    // next step would dim the highlight that is set to full below.
    if (!noHoverEffects && m_hoverLevel > 0 && g_pFadeThread)
        g_pFadeThread->StopFade(m_hWnd, kHoverElement, kFullHover);
    m_hoverLevel = kFullHover;
    Repaint();
}

void CCtrlButton::MouseLeave()
{
    m_visualState = kNormal;
    // Leaving drops the press, so a release outside, or after coming back, sends no command.
    m_pressed = false;
    if (!noHoverEffects && m_hoverLevel > 0) {
        if (g_pFadeThread)
            g_pFadeThread->StartFade(m_hWnd, kHoverElement, true, 0, kFullHover, kHoverFadeStep);
        else
            m_hoverLevel = 0;
    }
    if (handCursor)
        SendMessage(BM_SETIMAGE, IMAGE_CURSOR, 0);
    Repaint();
}

void CCtrlButton::StopTracking()
{
    MouseLeave();
    // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // during a click that leads through UpdateHover back to OnMouseMove, which would otherwise end
    // the tracking a second time.
    m_tracking = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CCtrlButton::OnMouseMove(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    POINT screen = point;
    ClientToScreen(&screen);
    // The rectangle alone is not enough: under capture, moves arrive even where another window
    // covers the button, and a disabled button must not light up.
    const bool inside = client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd && IsWindowEnabled();
    if (inside) {
        // A capture that another window of the thread holds is left alone; the highlight then
        // lights without it.
        if (!::GetCapture())
            SetCapture();
        if (!m_tracking) {
            m_tracking = true;
            MouseEnter();
        }
    } else if (::GetCapture() == m_hWnd || m_tracking) {
        StopTracking();
    }
    TellParent(WM_MOUSEMOVE, flags, point);
}

void CCtrlButton::OnLButtonDown(UINT flags, CPoint point)
{
    // Returns before m_pressed is set, so the release that follows finds no press and sends no
    // second command. The parent gets no press record here.
    if (commandOnPress) {
        SendClick();
        return;
    }
    // Set ahead of Default, in which the system button takes the focus: OnSetFocus then finds the
    // press and keeps the pressed look instead of the normal one.
    m_pressed = true;
    m_visualState = kPressed;
    Default();
    Invalidate();
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Runs OnMouseMove with the cursor's present position: it starts tracking if no move came
    // before the press, and cancels the press if the cursor has already left.
    SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(cursor.x, cursor.y));
    TellParent(WM_LBUTTONDOWN, flags, point);
}

// The release is not passed to Default, so the system button adds no click of its own to
// SendClick's. Either branch repaints, as SetFocus leads to OnSetFocus.
void CCtrlButton::OnLButtonUp(UINT flags, CPoint point)
{
    const HWND self = m_hWnd;
    if (m_pressed) {
        m_pressed = false;
        m_visualState = kHover;
        if (::GetFocus() == self)
            Repaint();
        else
            SetFocus();
        SendClick();
    }
    if (::IsWindow(self))
        TellParent(WM_LBUTTONUP, flags, point);
}

// The second press of a quick pair arrives here instead of in OnLButtonDown. Setting m_pressed
// lets its release send a command as well; with noHoverEffects it stays false and that release
// sends none.
void CCtrlButton::OnLButtonDblClk(UINT, CPoint)
{
    if (noHoverEffects) {
        Default();
        return;
    }
    m_pressed = true;
    if (::GetFocus() != m_hWnd) {
        SetFocus();
        return;
    }
    m_visualState = kPressed;
    Repaint();
    Default();
    m_visualState = kNormal;
}

void CCtrlButton::OnRButtonDown(UINT, CPoint point)
{
    if (const HWND parent = ::GetParent(m_hWnd)) {
        ::SendMessage(parent, WM_APP_BUTTON_RBUTTONDOWN, reinterpret_cast<WPARAM>(m_hWnd),
            MAKELPARAM(point.x, point.y));
    }
    // The parent may have run a menu before it replied, so the cursor can be elsewhere by now.
    UpdateHover();
}

void CCtrlButton::OnSetFocus(CWnd*)
{
    Default();
    m_visualState = m_pressed ? kPressed : kNormal;
    Repaint();
}

void CCtrlButton::OnKillFocus(CWnd*)
{
    Default();
    m_visualState = kNormal;
    Repaint();
}

void CCtrlButton::OnEnable(BOOL enable)
{
    m_disabled = !enable;
    Default();
    // A button disabled under the mouse fails the test in OnMouseMove and stops tracking; one
    // enabled there lights up without waiting for a move.
    UpdateHover();
}

void CCtrlButton::OnShowWindow(BOOL show, UINT)
{
    Default();
    // A hidden button must not keep the mouse captured.
    if (!show && (::GetCapture() == m_hWnd || m_tracking))
        StopTracking();
}

BOOL CCtrlButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!handCursor)
        return static_cast<BOOL>(Default());
    ::SetCursor(HandCursor());
    return TRUE;
}

void CCtrlButton::OnCaptureChanged(CWnd*)
{
    Default();
    if (m_inClick)
        UpdateHover();
}

// DrawItem paints everything.
BOOL CCtrlButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CCtrlButton::OnFadeStep(WPARAM element, LPARAM value)
{
    if (element == kHoverElement) {
        m_hoverLevel = static_cast<int>(value);
    } else if (element == kBadgeElement) {
        painter.SetBadgeLevel(static_cast<int>(value));
        // Comes after the new level is stored, because ContinueFlash looks for the turning points
        // 0 and 11 in it.
        ContinueFlash();
    }
    Repaint();
    return 0;
}

void CCtrlButton::PaintParentBackground(CGrfxDC& dc, const CRect& rect)
{
    // Finds parents that have a lasting C++ object; a temporary wrapper would be a plain CWnd and
    // fail all the casts below. Nothing is painted then.
    CWnd* const parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    CRect offset = rect;
    if (parent)
        MapWindowPoints(parent, &offset);
    // The first match paints. The dialog takes the area in its own coordinates: for a button at
    // (20, 10), a rect of 0, 0, 75, 23 becomes 20, 10, 95, 33. The other two get the button's own.
    if (auto* const painter = dynamic_cast<CCtrlChildBackground*>(parent)) {
        painter->PaintChildBackground(dc, rect);
    } else if (auto* const dialog = dynamic_cast<CBaseDialog*>(parent)) {
        dialog->PaintBackground(dc.m_pDC, offset);
    } else if (auto* const toolBar = dynamic_cast<CCtrlToolBar*>(parent)) {
        toolBar->PaintBackgroundBehind(dc, *this);
    }
}

void CCtrlButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    const CRect rect(item->rcItem);
    CGrfxDC dc(m_hWnd, true, CDC::FromHandle(item->hDC), rect, 0);
    if (transparent)
        PaintParentBackground(dc, rect);
    else
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, faceColor);

    m_disabled = (GetStyle() & WS_DISABLED) != 0;
    // Done before either mode paints, since DrawClassic and CaptionColor read the level too.
    if (noHoverEffects || handCursor || m_disabled)
        m_hoverLevel = 0;

    if (!painterMode) {
        DrawClassic(dc, rect);
        return;
    }
    painter.m_checked = m_checked;
    // The painter gets 0 while m_hoverLevel keeps its value, so the highlight can show again once
    // the check is taken off.
    painter.m_hoverLevel = noHoverWhileChecked && m_checked ? 0 : m_hoverLevel;
    // Fetches the window text at each paint, so a changed caption needs no separate call.
    UpdatePainter();
    painter.Draw(dc, rect, m_pressed && !noHoverEffects, m_disabled, false);
}

COLORREF CCtrlButton::CaptionColor() const
{
    // The highlight outranks the checked and pressed colours. Levels 0 to 10 are scaled by ten, so
    // level 4 passes 40.
    if (m_hoverLevel > 0)
        return BlendColor(textColor, RGB(255, 255, 255), m_hoverLevel * 10);
    if (!m_checked && m_visualState == kNormal)
        return textColor;
    const bool pressedColor = pressedColorWhenTransparent[0] || pressedColorWhenTransparent[1];
    return transparent && !pressedColor ? textColor : pressedTextColor;
}

void CCtrlButton::DrawClassic(CGrfxDC& dc, CRect rect)
{
    CDC* const target = dc.m_pDC;
    UINT format = DT_SINGLELINE;
    if (g_bRightToLeft)
        format |= DT_RIGHT | DT_RTLREADING;
    if (imageLayout == kImageRight || imageLayout == kImageLeading)
        format |= DT_VCENTER;
    else if (imageLayout == kImageAboveCaption)
        format |= DT_BOTTOM;
    const int saved = dc.SaveDC();

    if (!transparent) {
        const COLORREF face = m_checked ? Lifted(faceColor) : faceColor;
        dc.SetBkColor(face);
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, face);
    }
    dc.SetBkMode(TRANSPARENT);

    if (m_hoverLevel > 0) {
        Gdiplus::Graphics graphics(target->GetSafeHdc());
        // The local Graphics is lent to dc for this block; the previous one must be back before
        // the local is destroyed at the closing brace.
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        const Gdiplus::ARGB fill = ArgbFromColorRef(hoverFillColor, 255);
        dc.PaintThemedElement(nullptr, hoverFillColor == static_cast<COLORREF>(-1) ? nullptr : &fill,
            MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false, 6, true, false, false, m_hoverLevel,
            nullptr);
        dc.RestoreGraphics(previous);
    }

    rect.DeflateRect(3, 1);
    const COLORREF caption = CaptionColor();
    m_disabled = (GetStyle() & WS_DISABLED) != 0;
    if (!m_disabled && m_pressed)
        rect.OffsetRect(1, 1);

    dc.SelectFont(ButtonFont());
    CString text;
    GetWindowText(text);
    const CSize extent = dc.GetTextExtent(text);
    const int s = m_imageSize;
    CRect textRect = rect;
    CRect imageRect = rect;
    // For a 100 by 24 button the deflated rect is 3, 1, 97, 23. With a 16-pixel image, kImageRight
    // puts the image at x 81, y 4 and ends the caption at 81; kImageLeading starts the caption at
    // 24, or, right to left, ends it at 76 with the image at 81.
    switch (imageLayout) {
    case kImageRight:
        imageRect.left = rect.right - s;
        imageRect.top = (rect.top + rect.bottom - s) / 2;
        textRect.right = rect.right - s;
        break;
    case kImageLeading:
        imageRect.top = (rect.top + rect.bottom - s) / 2;
        if (g_bRightToLeft) {
            textRect.right = rect.right - s - 5;
            imageRect.left = textRect.right + 5;
        } else {
            textRect.left = rect.left + s + 5;
        }
        break;
    case kImageBelowCaption: imageRect.top += extent.cy + 5; break;
    default: break;
    }

    // A disabled button shows no image, though its caption keeps the room left for it.
    if (CGrfxImageList* const list = m_image.GetImageList(); list && !m_disabled) {
        const int size = m_image.GetSizeClass() != 0 ? m_image.GetSize().cx : m_imageSize;
        list->DrawOnDC(target, m_image.GetIndex(), imageRect.left, imageRect.top, size, false,
            static_cast<COLORREF>(-1), false, 0);
    }

    if (imageLayout != kImageOnly) {
        // The shadow is drawn first, one pixel down and right, so that the caption proper covers
        // it.
        if (m_disabled) {
            CRect shadow = textRect;
            shadow.OffsetRect(1, 1);
            dc.SetTextColor(disabledShadowColor);
            target->DrawText(text, &shadow, format);
            dc.SetTextColor(GetThemeColor(THEME_FRAME));
        } else {
            dc.SetTextColor(caption);
        }
        target->DrawText(text, &textRect, format);
    }
    dc.RestoreDC(saved);
}
