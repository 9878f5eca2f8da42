#pragma once
// The keyboard focus is each thread's own: one window of the thread, or none, gets the keys that
// come for the thread's windows. The mouse capture is the process's, as there is one mouse: the
// window that has it gets all mouse input wherever the cursor is, and a thread sees and releases
// only a capture of its own.

#include "platform/ui/WindowTypes.h"

// Returns the focus before. WM_KILLFOCUS (wParam: the new focus) goes to the window that loses the
// focus, then WM_SETFOCUS (wParam: the old focus) to the one that gets it. The window must be the
// calling thread's (ERROR_ACCESS_DENIED); null takes the focus away.
HWND SetFocus(HWND window);
HWND GetFocus();

// Returns the window that had the capture. WM_CAPTURECHANGED (lParam: the new window) goes to the
// window that loses it. The window must be the calling thread's (ERROR_ACCESS_DENIED).
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// The window is destroyed or hidden: when the capture is the window or inside it, it is released
// with WM_CAPTURECHANGED.
void ReleaseCaptureInside(HWND window);
