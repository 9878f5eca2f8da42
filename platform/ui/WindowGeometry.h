#pragma once
// Where windows are: a child window's rectangle is in the client coordinates of its parent, a
// top-level window's in screen coordinates. The client area covers the whole window; frames and
// captions belong to the back end.
//
// SetWindowPos sends WM_WINDOWPOSCHANGING, whose record the window may change, places the window,
// then sends WM_WINDOWPOSCHANGED with SWP_NOMOVE and SWP_NOSIZE set for what did not change;
// DefWindowProc turns that into WM_MOVE and WM_SIZE. A window that moved, changed size or was
// shown is painted again, and so is the part of the parent that it uncovered.

#include "platform/ui/WindowTypes.h"

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
// Activation belongs to the back end; the flag is accepted and changes nothing here.
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// The places in the z-order that SetWindowPos takes besides a sibling to go below.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);

BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);

// FALSE with ERROR_INVALID_FLAGS for other flags, ERROR_INVALID_PARAMETER when the window to go
// below is not a sibling; negative sizes count as 0.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// The deepest shown and enabled window under the point (screen coordinates), the topmost where
// windows overlap; null when there is none.
HWND WindowFromPoint(POINT point);
