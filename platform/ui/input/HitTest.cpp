/*
 * Finds the part of a window under a screen point by tests whose order decides the answer:
 * outside, client area, scroll bars, sizing border, caption. The window's rectangles, style and
 * shape answer are copied in one visit to the window table, and the later steps work on that copy.
 */
#include "platform/ui/input/HitTest.h"

#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

#include <optional>

namespace {

struct HitGeometry {
    RECT window;
    RECT client;
    DWORD style;
    bool inShape;
};

// Which edges of the frame the point lies on, as the border code.
LRESULT BorderAt(const RECT& window, POINT point)
{
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    // Corners reach further along an edge than the frame is thick. With a 200 by 100 window at
    // 0,0, a frame of 4 and a corner of 20, the point 10,2 is HTTOPLEFT, 50,2 is HTTOP and 2,50 is
    // HTLEFT.
    const int corner = GetSystemMetrics(SM_CYCAPTION);
    const bool left = point.x < window.left + frameX;
    // Right and bottom lie outside the rectangle: with right at 200 and a frame of 4, columns 196
    // to 199 count.
    const bool right = point.x >= window.right - frameX;
    const bool top = point.y < window.top + frameY;
    const bool bottom = point.y >= window.bottom - frameY;
    if (!left && !right && !top && !bottom)
        return HTNOWHERE;
    const bool nearLeft = point.x < window.left + corner;
    const bool nearRight = point.x >= window.right - corner;
    const bool nearTop = point.y < window.top + corner;
    const bool nearBottom = point.y >= window.bottom - corner;
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
}

}  // namespace

LRESULT HitTestByDefault(HWND window, POINT screen)
{
    const auto geometry = WindowTable::WithWindow(window, std::optional<HitGeometry>(), [&](const Window& found) {
        // The shape is asked in coordinates from the window's own corner: origin 100,50 turns the
        // screen point 110,70 into 10,20.
        const POINT origin = found.WindowOrigin();
        return std::optional<HitGeometry>(HitGeometry{found.ScreenRect(), found.ScreenClientRect(), found.Style(),
            found.ShapeHolds(POINT{screen.x - origin.x, screen.y - origin.y})});
    });
    if (!geometry || !geometry->inShape || !PtInRect(&geometry->window, screen))
        return HTNOWHERE;
    if (PtInRect(&geometry->client, screen))
        return HTCLIENT;
    if (const auto bars = ScrollBarFrameOf(window)) {
        const POINT inWindow{screen.x - geometry->window.left, screen.y - geometry->window.top};
        if (const auto bar = ScrollBarAt(*bars, inWindow))
            return bar->vertical ? HTVSCROLL : HTHSCROLL;
    }
    // BorderAt tests each edge from one side only and would take a point left of the window for
    // its left edge, so it depends on the PtInRect test above.
    if (geometry->style & WS_THICKFRAME) {
        if (const LRESULT border = BorderAt(geometry->window, screen); border != HTNOWHERE)
            return border;
    }
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with the whole mask keeps a
    // window with just a border from having a caption.
    if ((geometry->style & WS_CAPTION) == WS_CAPTION && screen.y < geometry->client.top)
        return HTCAPTION;
    return HTNOWHERE;
}
