#pragma once
// Input as the devices of a back end hand it over: each event goes to the window it is meant for,
// as input in the queue of that window's thread, stamped with the message clock. Tests of the
// headless back end hand over input the same way, as its devices.

#include "platform/ui/WindowTypes.h"

// A mouse message (WM_MOUSEFIRST to WM_MOUSELAST) at a point on the screen goes to the window that
// has the capture, else to the window under the point, with lParam the point in that window's
// client coordinates (screen coordinates for WM_MOUSEWHEEL); wParam is the back end's (buttons and
// keys held, the wheel's turn). Returns the window that gets it: null when none is there, or with
// ERROR_INVALID_PARAMETER for another message.
HWND PostMouseInput(UINT message, POINT screen, WPARAM wParam);

// A key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) for a top-level window goes to
// the focus of the window's thread when the focus is the window or inside it, else to the window
// itself. The character of a key-down (0 for none) goes with it for TranslateMessage. Returns the
// window that gets it; null with ERROR_INVALID_PARAMETER for another message or a window that is
// not top-level.
HWND PostKeyInput(HWND topLevel, UINT message, WPARAM virtualKey, LPARAM keyData, WCHAR character);

// Where the last mouse input put the cursor, in screen coordinates.
BOOL GetCursorPos(LPPOINT point);
POINT CursorPosition();
