#pragma once
// A window's visibility, enabled state and text. A window counts as visible when it and every
// window it is inside have WS_VISIBLE; a disabled window takes no mouse input. The text is kept by
// the window procedure (DefWindowProc keeps it in the window), so these functions send
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, also to windows of other threads.

#include "platform/ui/WindowTypes.h"

#include <string>

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Whether the window had WS_VISIBLE before. Every command but SW_HIDE shows the window; a change
// sends WM_SHOWWINDOW, then places the window as SetWindowPos does with SWP_SHOWWINDOW or
// SWP_HIDEWINDOW. The commands that name a show state put the window in it (WindowPlacement.h):
// SW_SHOWNORMAL and SW_SHOWNOACTIVATE the normal state, SW_RESTORE the state before a minimised
// window was minimised and otherwise the normal state; SW_SHOW and SW_SHOWNA keep the state.
// SW_SHOW, SW_SHOWNORMAL, SW_SHOWMAXIMIZED and SW_RESTORE then activate a top-level window
// (Activation.h); hiding the active window activates the next. Other commands are refused
// (ERROR_INVALID_PARAMETER).
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

// Whether the window was disabled before; a change sends WM_ENABLE.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

BOOL SetWindowText(HWND window, LPCTSTR text);
// Copies at most capacity - 1 characters and a terminating null; returns the characters copied.
int GetWindowText(HWND window, LPTSTR buffer, int capacity);
int GetWindowTextLength(HWND window);
// The whole text, as GetWindowText gives it.
std::wstring WindowTextOf(HWND window);
