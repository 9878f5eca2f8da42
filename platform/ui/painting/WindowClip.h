#pragma once
// Where a window's device contexts draw (Painting.h gives the rules), worked out under the window
// table's lock.

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/windows/WindowTable.h"

struct WindowClip {
    HWND topLevel = nullptr;
    POINT origin;        // the context's (0, 0) in the top-level window's image
    PixelRegion region;  // in the image
};

// flags: the DCX_ flags. While LockWindowUpdate holds the window back the region is empty, and the
// pixels it would have held are added to what the lock holds.
WindowClip ClipOf(const WindowTable::Guard& guard, const Window& window, DWORD flags);
