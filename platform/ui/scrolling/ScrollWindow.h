#pragma once
// A window's client area scrolled by dx, dy, as a view moves its contents for a new scroll
// position. The area (the whole client area for a null rect, the part of rect inside clip when a
// clip is given) is drawn again through WM_PAINT rather than its pixels moved: the window paints
// its contents at their new place. With a null rect the children move with the contents.

#include "platform/ui/WindowTypes.h"

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);
