#pragma once
// The keyboard focus and the mouse capture are each thread's own: one window of the thread, or
// none, gets the keys that come for the thread's windows, and a thread sees, sets and releases only
// its own capture. There is one mouse: the newest capture of all threads gets all mouse input
// wherever the cursor is, as its thread takes it (InputRetrieval.h).

#include "platform/ui/WindowTypes.h"

// Returns the focus before. WM_KILLFOCUS (wParam: the new focus) goes to the window that loses the
// focus, then WM_SETFOCUS (wParam: the old focus) to the one that gets it. The window must be the
// calling thread's (ERROR_ACCESS_DENIED); null takes the focus away.
HWND SetFocus(HWND window);
HWND GetFocus();

// Returns the window that had the thread's capture. WM_CAPTURECHANGED (lParam: the new window) goes
// to the window that loses it; another thread's capture stays. The window must be the calling
// thread's (ERROR_ACCESS_DENIED).
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// The window is destroyed or hidden: when the thread's capture is the window or inside it, it is
// released with WM_CAPTURECHANGED.
void ReleaseCaptureInside(HWND window);
