/*
 * Scrolls by marking the area for repainting with its background erased, after shifting the child
 * windows by the same distance when no rect limits the scroll.
 */
#include "platform/ui/scrolling/ScrollWindow.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip)
{
    RECT area{};
    if (!GetClientRect(window, &area))
        return FALSE;
    if (rect)
        area = *rect;
    // No overlap with the clip leaves nothing to scroll, which counts as success and moves no
    // child.
    if (clip && !IntersectRect(&area, &area, clip))
        return TRUE;
    if (!rect) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT placed{};
            GetWindowRect(child, &placed);
            // SetWindowPos places a child in its parent's client coordinates: a top of 10 with a
            // dy of -15 becomes -5.
            MapWindowPoints(nullptr, window, reinterpret_cast<LPPOINT>(&placed), 2);
            // A mirrored parent maps the right edge to the left.
            const LONG left = std::min(placed.left, placed.right);
            SetWindowPos(child, nullptr, left + dx, placed.top + dy, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return InvalidateRect(window, &area, TRUE);
}
