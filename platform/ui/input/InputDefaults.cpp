/*
 * Gives the default answers to input messages that a window procedure leaves unhandled. Many
 * defaults send a further message instead of acting at once: a right click becomes WM_CONTEXTMENU,
 * a press on the frame becomes WM_SYSCOMMAND, and each passes through the window's own procedure,
 * which may handle it, before it comes back here. Cursor, activation, wheel and context menu
 * messages also travel up the chain of parents.
 */
#include "platform/ui/input/InputDefaults.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBarTracking.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/SizeMoveLoop.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

namespace {

// The parent of a child window; null for a top-level one.
HWND ParentOfChild(HWND window)
{
    // The style is tested first because GetParent returns the owner for an owned popup, which must
    // not get its input.
    return (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
}

// Meant for border codes only, which the caller checks: the default stands for HTTOPRIGHT and
// HTBOTTOMLEFT but would take anything else too.
LPCWSTR SizingCursor(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    default: return IDC_SIZENESW;
    }
}

LRESULT SetCursorByDefault(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The parent is asked first, and TRUE from it ends the matter. A parent that uses this default
    // may set its own cursor but returns FALSE, so the child's choice comes later and stays.
    if (const HWND parent = ParentOfChild(window); parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // SHORT keeps negative codes: HTERROR arrives as 0xFFFE and becomes -2 again.
    const auto hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    if (hit == HTCLIENT) {
        // A class without a cursor leaves the current one alone, so the window can set its own.
        if (const auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(window, GCLP_HCURSOR)))
            SetCursor(cursor);
    } else {
        // System shapes have shared handles, so nothing needs to be destroyed after repeated
        // loads.
        SetCursor(LoadCursorW(nullptr, IsBorderHit(hit) ? SizingCursor(hit) : IDC_ARROW));
    }
    return FALSE;
}

LRESULT MouseActivateByDefault(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (const HWND parent = ParentOfChild(window)) {
        // This default never answers 0 itself, so when all the parents use it, the top-level
        // window's WS_EX_NOACTIVATE decides for its children.
        if (const LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam))
            return answer;
    }
    return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
}

LRESULT ToParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND parent = ParentOfChild(window);
    return parent ? SendMessage(parent, message, wParam, lParam) : 0;
}

LRESULT ContextMenuAt(HWND window, LPARAM point)
{
    // Sent to the window itself first; if it is left unhandled there, InputByDefault passes it on
    // to the parent.
    SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), point);
    return 0;
}

LRESULT ContextMenuOnClick(HWND window, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // WM_RBUTTONUP carries client coordinates, WM_CONTEXTMENU screen coordinates.
    ClientToScreen(window, &point);
    return ContextMenuAt(window, PointParameter(point));
}

LRESULT FocusOnActivation(HWND window, WPARAM wParam)
{
    const HWND focus = GetFocus();
    // The focus stays when it is already on the window or inside it, so a control focused earlier
    // keeps it. Only the low word is the activation state; the high word tells whether the window
    // is minimized.
    if (LOWORD(wParam) != WA_INACTIVE && focus != window && !IsChild(window, focus))
        SetFocus(window);
    return 0;
}

LRESULT SystemCommandByDefault(HWND window, WPARAM wParam, LPARAM point)
{
    // The low four bits carry details of the command: SC_MOVE | HTCAPTION is 0xF012 and is masked
    // to SC_MOVE, 0xF010. The size and move loop gets the unmasked value, with the edge still in
    // it.
    switch (wParam & 0xFFF0) {
    // Sent as a message so that the window can refuse to close.
    case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
    case SC_MOVE:
    case SC_SIZE: RunSizeMoveLoop(window, wParam, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}); break;
    }
    return 0;
}

// A press on the caption moves the window, on a border sizes it.
LRESULT NonClientPressByDefault(HWND window, WPARAM hit, LPARAM point)
{
    // The border codes and the WMSZ_ edges run in the same order, so an offset converts them:
    // HTTOPLEFT is 13, and 13 - 10 + 1 gives 4, WMSZ_TOPLEFT.
    const auto code = static_cast<LRESULT>(hit);
    if (code == HTCAPTION)
        SendMessage(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, point);
    else if (code == HTHSCROLL || code == HTVSCROLL)
        TrackScrollBar(window, code, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    else if (IsBorderHit(code))
        SendMessage(window, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(code - HTLEFT + WMSZ_LEFT), point);
    return 0;
}

LRESULT NonClientDoubleClickByDefault(HWND window, WPARAM hit, LPARAM point)
{
    // The second of two quick presses arrives as a double click; on a scroll bar it must act as
    // another press, or every other click would be lost.
    if (static_cast<LRESULT>(hit) == HTHSCROLL || static_cast<LRESULT>(hit) == HTVSCROLL)
        return NonClientPressByDefault(window, hit, point);
    if (static_cast<LRESULT>(hit) == HTCAPTION && (GetWindowLongPtr(window, GWL_STYLE) & WS_MAXIMIZEBOX))
        SendMessage(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, point);
    return 0;
}

}  // namespace

// An empty result means that the message is not dealt with here, which differs from 0, a finished
// answer.
std::optional<LRESULT> InputByDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HitTestByDefault(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETCURSOR:
        return SetCursorByDefault(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MouseActivateByDefault(window, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        return ToParent(window, message, wParam, lParam);
    case WM_RBUTTONUP:
        return ContextMenuOnClick(window, lParam);
    case WM_SYSKEYDOWN:
        // A negative key state means that the key is down. The point -1 marks a menu asked for by
        // keyboard, with no mouse position.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            return ContextMenuAt(window, -1);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_APPS)
            return ContextMenuAt(window, -1);
        return 0;
    case WM_ACTIVATE:
        return FocusOnActivation(window, wParam);
    case WM_SYSCOMMAND:
        return SystemCommandByDefault(window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return NonClientPressByDefault(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return NonClientDoubleClickByDefault(window, wParam, lParam);
    default:
        return std::nullopt;
    }
}
