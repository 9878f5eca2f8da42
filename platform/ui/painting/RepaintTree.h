#pragma once
// How an invalidation spreads through the window tree, and how the windows it reached are painted
// at once: the engine under InvalidateRect, RedrawWindow, placement and rendering.
//
// An area invalidated in a window reaches the windows inside it under the area, and their frames
// where it covers them, unless the window has WS_CLIPCHILDREN (which paints around them) and
// reaching every window inside it is not asked for. Windows that are not shown or whose drawing is
// off take nothing.

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/messages/PaintRequests.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <vector>

struct TreeInvalidation {
    EraseRequest erase = EraseRequest::Keep;
    bool frame = false;        // the frames of the window named and of the windows inside it reached
    bool allChildren = false;  // every window inside it, whatever their parents' styles
    bool noChildren = false;   // the window named alone
    bool hidden = false;       // the window named even when it is not shown (rendering it)
    bool validate = false;     // the area stops waiting to be painted instead, frames aside
    bool eraseNow = false;     // the window named erases before the call returns, on its own thread
};

// Invalidates the area, in the window's client coordinates (all of the window when null), and
// returns the windows reached whether or not the area touched them: parents before the windows
// inside them, lower siblings before higher ones. Nothing, with ERROR_INVALID_WINDOW_HANDLE, for a
// window that has gone.
std::optional<std::vector<HWND>> InvalidateTree(HWND window, const PixelRegion* area, const TreeInvalidation& how);
// The part of the parent's client area that a child window left or went over, with every window
// inside the parent under it. The parent erases it at once, or a procedure that validates without
// BeginPaint would keep the pixels of the window that left; a parent of another thread, and the
// windows inside it, erase when they paint.
void InvalidateInParent(HWND parent, const PixelRegion& area);
// In the order given: the erasing and frames that wait (RDW_ERASENOW), then WM_PAINT for the
// windows that wait to be painted (RDW_UPDATENOW).
void UpdateTree(const std::vector<HWND>& windows, bool eraseNow, bool updateNow);
