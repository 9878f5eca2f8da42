#pragma once
// Window regions: the part of a window that shows and takes the mouse, in window coordinates. A
// window's painting is clipped to it (and to those of the windows it is inside), the mouse passes
// through outside it to what lies below, and a top-level window's rendering is transparent there.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

// The window takes the region over: its handle is gone afterwards. A null region gives the window
// back its whole rectangle. With redraw the window is painted again, frame included.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into the one given; the copy's kind, or ERROR for a window without one.
int GetWindowRgn(HWND window, HRGN region);
