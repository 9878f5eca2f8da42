/*
 * Keeps one button's check, pressed look, focus and any press in progress, and answers its
 * messages from them. Handle routes each message: the mouse runs through OnButtonDown, OnMouseMove
 * and OnButtonUp, Space through the key messages, and both end in Click, as BM_CLICK does. State
 * changes go through SetCheck, SetPushed and SetFocused, which store the new value first and then
 * have the button redrawn, so that the drawing reads the new state. An owner-drawn button is
 * redrawn at once through its parent on a press or focus change; the others are invalidated and
 * painted later by OnPaint.
 */
#include "platform/ui/controls/ButtonControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ButtonLook.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"

#include <algorithm>
#include <string>

namespace {

bool IsPushType(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The look that the class draws for the type; none for owner-drawn buttons and unknown types.
std::optional<ButtonLook::Kind> LookOf(DWORD type)
{
    switch (type) {
    case BS_PUSHBUTTON: return ButtonLook::Kind::Push;
    case BS_DEFPUSHBUTTON: return ButtonLook::Kind::DefaultPush;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ButtonLook::Kind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonLook::Kind::Radio;
    case BS_GROUPBOX: return ButtonLook::Kind::GroupBox;
    default: return std::nullopt;
    }
}

// Types are numbers, not flags, so all four bits are compared: BS_OWNERDRAW (0x000B) contains both
// bits of BS_AUTORADIOBUTTON (0x0009), and a plain bit test would take it for a radio button.
bool IsAutoRadio(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

}  // namespace

ButtonControl::ButtonControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

DWORD ButtonControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

DWORD ButtonControl::Type() const
{
    return Style() & BS_TYPEMASK;
}

// SetCheck uses this as a ceiling. With no value, BM_SETCHECK leaves the button as it is.
std::optional<WPARAM> ButtonControl::MostCheck() const
{
    switch (Type()) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_GROUPBOX:
    case BS_OWNERDRAW: return std::nullopt;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return BST_CHECKED;
    default: return BST_INDETERMINATE;
    }
}

bool ButtonControl::Notifies() const
{
    return (Style() & BS_NOTIFY) != 0;
}

void ButtonControl::SetCheck(WPARAM check)
{
    const auto most = MostCheck();
    if (!most)
        return;
    // BST_INDETERMINATE (2) sent to a check box is cut to min(2, 1) = 1, so it checks the box; a
    // type of 0x0005 keeps the 2.
    const WPARAM kept = std::min(check, *most);
    if (kept == m_check)
        return;
    m_check = kept;
    InvalidateRect(m_window, nullptr, FALSE);
}

void ButtonControl::SetPushed(bool pushed)
{
    // Mouse moves during a press call this each time; without this test an owner-drawn button
    // would be drawn again at every move.
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    if (Type() != BS_OWNERDRAW) {
        InvalidateRect(m_window, nullptr, FALSE);
        return;
    }
    DrawByOwnerNow(ODA_SELECT);
}

// Unlike SetPushed this has no test for an unchanged value, so each focus message redraws and,
// with BS_NOTIFY, notifies.
void ButtonControl::SetFocused(bool focused)
{
    m_focused = focused;
    if (Type() != BS_OWNERDRAW) {
        InvalidateRect(m_window, nullptr, FALSE);
    } else {
        DrawByOwnerNow(ODA_FOCUS);
    }
    if (Notifies())
        SendCommandToParent(m_window, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

// The check is settled before the parent hears of the click, so a handler that sends BM_GETCHECK
// reads the new value. Types without an automatic check only notify and leave their check to the
// parent.
void ButtonControl::Click()
{
    switch (Type()) {
    case BS_AUTOCHECKBOX: SetCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(BST_CHECKED);
        UncheckGroupOthers();
        break;
    default: break;
    }
    SendCommandToParent(m_window, BN_CLICKED);
}

// Sends BM_SETCHECK to the other automatic radio buttons between the WS_GROUP at or before this
// one and the next WS_GROUP after it. Without a parent, or when the button is not among the listed
// controls, nothing is unchecked.
void ButtonControl::UncheckGroupOthers() const
{
    const HWND parent = GetParent(m_window);
    if (!parent)
        return;
    const std::vector<HWND> siblings = DialogControls(parent);
    const auto self = std::ranges::find(siblings, m_window);
    if (self == siblings.end())
        return;
    const auto startsGroup = [](HWND window) {
        return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & WS_GROUP) != 0;
    };
    // With A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A and finds the end at
    // D, so A and B are unchecked. The search for the end starts after this button, since its own
    // WS_GROUP begins the group.
    auto first = self;
    while (first != siblings.begin() && !startsGroup(*first))
        --first;
    const auto end = std::find_if(self + 1, siblings.end(), startsGroup);
    for (auto other = first; other != end; ++other) {
        if (*other != m_window && IsAutoRadio(*other))
            SendMessage(*other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The point is in client coordinates. PtInRect leaves out the right and bottom edges: in a button
// 80 wide, x = 79 is inside and x = 80 is not.
bool ButtonControl::Holds(POINT point) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return PtInRect(&client, point) != FALSE;
}

LRESULT ButtonControl::OnButtonDown(POINT point, bool doubleClick)
{
    if (doubleClick && Notifies())
        SendCommandToParent(m_window, BN_DOUBLECLICKED);
    if (GetFocus() != m_window)
        SetFocus(m_window);
    SetCapture(m_window);
    // Set after SetCapture, so that a WM_CAPTURECHANGED reaching this button during that call
    // cannot clear the new press.
    m_tracking = true;
    // A button that holds the capture already may be pressed outside itself.
    SetPushed(Holds(point));
    return 0;
}

LRESULT ButtonControl::OnMouseMove(POINT point)
{
    // Leaving the button only lifts the pressed look; the press goes on, and coming back inside
    // shows it pressed again.
    if (m_tracking)
        SetPushed(Holds(point));
    return 0;
}

LRESULT ButtonControl::OnButtonUp(POINT point)
{
    // A release without a press that began here is no click.
    if (!m_tracking)
        return 0;
    // Letting go of the capture ends the press (WM_CAPTURECHANGED).
    ReleaseCapture();
    // By now the capture is free and the button is shown let go, so the parent can open another
    // window from BN_CLICKED.
    if (Holds(point))
        Click();
    return 0;
}

// Draws outside WM_PAINT, in a context of its own that must be given back. A hidden button is left
// to its next WM_PAINT.
void ButtonControl::DrawByOwnerNow(UINT action) const
{
    if (!IsWindowVisible(m_window))
        return;
    if (const HDC dc = GetDC(m_window)) {
        DrawByOwner(dc, action);
        ReleaseDC(m_window, dc);
    }
}

// The record lives on this stack frame and SendMessage returns only after the parent has handled
// it, so the pointer is good for that call alone. Without a parent nothing is drawn.
void ButtonControl::DrawByOwner(HDC dc, UINT action) const
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(m_window));
    item.itemAction = action;
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (m_focused ? ODS_FOCUS : 0)
                     | (IsWindowEnabled(m_window) ? 0 : ODS_DISABLED);
    item.hwndItem = m_window;
    item.hDC = dc;
    GetClientRect(m_window, &item.rcItem);
    if (const HWND parent = GetParent(m_window))
        SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

LRESULT ButtonControl::OnPaint()
{
    const ControlPaint paint(m_window, m_font);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    const DWORD type = Type();
    if (type == BS_OWNERDRAW) {
        DrawByOwner(dc, ODA_DRAWENTIRE);
        return 0;
    }
    // A type of no look is the program's to paint.
    const auto kind = LookOf(type);
    if (!kind)
        return 0;
    ButtonLook look;
    look.kind = *kind;
    look.client = paint.Client();
    // Asked before any drawing: a parent answering a WM_CTLCOLOR message may also set the text
    // colour in this context, which the text then uses unless the button is disabled.
    look.background = ControlBrush(m_window, IsPushType(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, dc);
    look.text = WindowTextOf(m_window);
    look.check = m_check;
    look.pushed = m_pushed;
    look.focused = m_focused;
    look.enabled = IsWindowEnabled(m_window) != FALSE;
    PaintButtonLook(dc, look);
    return 0;
}

// Dialog navigation reads these codes to find the default button and to tell radio buttons from
// push buttons; a group box answers as static text because it takes no input.
LRESULT ButtonControl::DialogCode() const
{
    switch (Type()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

// An empty result means that the message is not settled here and is left to the caller.
std::optional<LRESULT> ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // The text has to be stored before the repaint is asked for, because OnPaint reads it back
        // from the window.
        const LRESULT answer = DefWindowProc(m_window, message, wParam, lParam);
        InvalidateRect(m_window, nullptr, FALSE);
        return answer;
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return DialogCode();
    case WM_NCHITTEST:
        // A group box only frames the controls inside it: they and the parent take its clicks.
        if (Type() == BS_GROUPBOX)
            return HTTRANSPARENT;
        return std::nullopt;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the whole button
    case WM_ENABLE:
    case WM_STYLECHANGED:
    case WM_SIZE: InvalidateRect(m_window, nullptr, FALSE); return 0;
    case WM_SETFOCUS: SetFocused(true); return 0;
    case WM_KILLFOCUS:
        // Releases the capture only if it is still this button's, as another window may have taken
        // it. The steps below also end a press made with Space, which holds no capture.
        if (m_tracking && GetCapture() == m_window)
            ReleaseCapture();
        // Without this, Space released after the focus came back would count as a click.
        m_spacePressed = false;
        SetPushed(false);
        SetFocused(false);
        return 0;
    case WM_LBUTTONDOWN: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
    case WM_LBUTTONDBLCLK: return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true);
    case WM_MOUSEMOVE: return OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONUP: return OnButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_CAPTURECHANGED:
        // Losing the capture ends a mouse press without a click. The test spares a pressed look
        // that came from Space or BM_SETSTATE.
        if (m_tracking) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        // Key repeat while Space is held changes nothing, since SetPushed ignores an unchanged
        // value. During a mouse press the key is not taken.
        if (wParam == VK_SPACE && !m_tracking) {
            m_spacePressed = true;
            SetPushed(true);
            return 0;
        }
        return std::nullopt;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_spacePressed) {
            m_spacePressed = false;
            SetPushed(false);
            Click();
            return 0;
        }
        return std::nullopt;
    case BM_CLICK: Click(); return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(m_check);
    case BM_SETCHECK: SetCheck(wParam); return 0;
    case BM_GETSTATE:
        // A checked button that is pressed and focused answers 1 | 4 | 8 = 13.
        return static_cast<LRESULT>(m_check | (m_pushed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0));
    case BM_SETSTATE: SetPushed(wParam != 0); return 0;
    case BM_SETSTYLE:
        // Only the low four bits are exchanged: 0x4001 with a wParam of 0 becomes 0x4000, so
        // BS_NOTIFY and the window styles stay.
        SetWindowLongPtr(m_window, GWL_STYLE,
            static_cast<LONG_PTR>((Style() & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case BM_SETIMAGE:
        return reinterpret_cast<LRESULT>(m_image.Set(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(m_image.Get(static_cast<UINT>(wParam)));
    default: return std::nullopt;
    }
}
