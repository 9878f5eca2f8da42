#pragma once
// A window's show state: normal, minimised or maximised, which WS_MINIMIZE and WS_MAXIMIZE tell.
// A minimised window keeps its rectangle and leaves the screen: the mouse finds it no more, and
// placement code that reads its rectangle reads the one it had. A maximised window covers the work
// area of its monitor, as WM_GETMINMAXINFO answers, placed through SetWindowPos so that
// WM_WINDOWPOSCHANGING sees and may change where it goes. Either keeps the rectangle of the normal
// state to go back to. Each change sends WM_SIZE with SIZE_MINIMIZED (and no size), SIZE_MAXIMIZED or
// SIZE_RESTORED. ShowWindow (WindowState.h) takes the states; activation is not changed here.

#include "platform/ui/WindowTypes.h"

struct MINMAXINFO {
    POINT ptReserved;
    // The maximised window's size and its top-left corner on the screen.
    POINT ptMaxSize;
    POINT ptMaxPosition;
    // The smallest and largest sizes that the user's sizing gives (SizeMoveLoop.h).
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    // In screen coordinates for a top-level window, in the parent's client coordinates for a child.
    RECT rcNormalPosition;
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;

BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

// showCmd: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL; rcNormalPosition: the rectangle of
// the normal state, the window's own in that state. The other fields are not used.
BOOL GetWindowPlacement(HWND window, LPWINDOWPLACEMENT placement);
// Gives the window the normal rectangle, then shows it with showCmd (ShowWindow). A top-level window's
// rectangle is first put inside the work area of the nearest monitor, as large as fits, so that a
// placement kept from a monitor that has gone still shows. FALSE with ERROR_INVALID_PARAMETER for a
// record of another length or a command that ShowWindow does not take.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

enum class ShowState { Normal, Minimized, Maximized };

// Puts the window in the state, shown when show says so; nothing but the showing when it is in the
// state already.
void ChangeShowState(HWND window, ShowState state, bool show);
// The state that SW_RESTORE gives: a minimised window's state before, else normal.
ShowState RestoredState(HWND window);

// The window's answer to WM_GETMINMAXINFO, whose record comes filled with the defaults (which
// DefWindowProc leaves as they are): the work area of the nearest monitor, grown by the frame on
// every side for a WS_THICKFRAME window; tracking from SM_CXMINTRACK x SM_CYMINTRACK to
// SM_CXMAXTRACK x SM_CYMAXTRACK.
MINMAXINFO AskMinMaxInfo(HWND window);
// A maximised window takes the maximised rectangle again, as after a change of the monitors.
void FitMaximised(HWND window);
