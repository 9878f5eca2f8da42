#pragma once
// Where windows are: a child window's rectangle is in the client coordinates of its parent (which
// run from its right edge when the parent lays out right to left), a top-level window's in screen
// coordinates. The client area is what the window's procedure made of its rectangle
// (NonClientArea.h).
//
// SetWindowPos sends WM_WINDOWPOSCHANGING, whose record the window may change, then
// WM_NCCALCSIZE when the size changes or SWP_FRAMECHANGED asks for it, places the window, then
// sends WM_WINDOWPOSCHANGED with SWP_NOMOVE and SWP_NOSIZE set for what did not change of the
// client area; DefWindowProc turns that into WM_MOVE and WM_SIZE. Unless SWP_NOREDRAW says so, a
// window that was shown, moved inside its parent or whose frame changed is invalidated whole, frame
// included; one that changed size only in the part of its client area that is new, unless its
// class has CS_HREDRAW or CS_VREDRAW for the change; and the part of the parent that it left, or
// went over in the z-order, is invalidated with the windows inside the parent under it.

#include "platform/ui/WindowTypes.h"

#include <optional>
#include <span>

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
// A top-level window that is shown, or moved in the z-order, is activated (Activation.h) unless
// the flag says not to; hiding the active window activates the next one.
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// The places in the z-order that SetWindowPos takes besides a sibling to go below. A top-level
// window stays in its band (ZOrderBands.h): HWND_TOPMOST gives it WS_EX_TOPMOST and puts it on top,
// HWND_NOTOPMOST takes the style away and puts it right below the topmost windows (where it is,
// for a window without the style); for a child window both are HWND_TOP.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
// A right-to-left window's client x runs from the right edge of its client area leftwards.
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
// From the client coordinates of one window to another's, a null window standing for the screen.
// Two points are a rectangle: when exactly one of the windows lays out right to left, their x are
// exchanged so that left stays the smaller. Answers the shift of the point (0, 0), x in the low
// word; 0 with the last error set for a window that has gone (call SetLastError(0) first to tell
// that from a shift of 0).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

// FALSE with ERROR_INVALID_FLAGS for other flags, ERROR_INVALID_PARAMETER when the window to go
// below is not a sibling; negative sizes count as 0.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// SetWindowPos to the top of the window's band, moving and sizing nothing.
BOOL BringWindowToTop(HWND window);

// A rectangle between the client coordinates that the window's procedure uses and those measured
// from the left edge of its client area, in which update regions are kept: mirrored when the
// window lays out right to left, either way. Unchanged for a window that has gone.
RECT InClientLayout(HWND window, const RECT& rect);
// The client area in the parent's client coordinates (screen coordinates for a top-level window);
// nothing for a window that has gone.
std::optional<RECT> ClientPlacement(HWND window);
// WM_SIZE (of the kind that the window's show state gives) and WM_MOVE of the client area.
void SendClientSize(HWND window, const RECT& client);
void SendClientMove(HWND window, const RECT& client);

// The deepest shown and enabled window under the point (screen coordinates), the topmost where
// windows overlap; null when there is none.
HWND WindowFromPoint(POINT point);
// As WindowFromPoint, passing over the windows listed and those inside them: the window below them.
HWND WindowFromPointBelow(POINT point, std::span<const HWND> passedOver);
