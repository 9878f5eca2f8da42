#pragma once
// Invalidation: a part of a window that must be painted again waits in the queue of the window's
// thread until it is validated; meanwhile the thread's retrievals give WM_PAINT for the window
// whenever nothing else waits, a window before the windows inside it. Only shown windows whose
// drawing is on take paint requests. An invalidation spreads as RepaintTree.h says.

#include "platform/ui/WindowTypes.h"

// Rectangles are in client coordinates, mirrored in a right-to-left window as its contexts are.
//
// A null rectangle stands for the whole client area; the area is cut to the client area. Erasing
// asks BeginPaint to send WM_ERASEBKGND first.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// A null rectangle validates the whole window: its erasing too, and its frame, which is painted
// first (WM_NCPAINT) when it waited.
BOOL ValidateRect(HWND window, const RECT* rect);
// TRUE when a part of the window's client area waits to be painted; the rectangle, when given,
// receives its bounds in client coordinates (all zero when nothing waits).
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when a part of the window or its frame waits to be painted.
BOOL UpdateWindow(HWND window);
