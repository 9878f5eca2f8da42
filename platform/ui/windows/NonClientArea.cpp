/*
 * Works out, asks for and paints the frame around a window's client area. FrameParts turns the
 * styles into a list of rings from the outside in, and measuring, growing and painting all walk
 * that same list, so they agree on where the frame ends. AskClientArea puts the question to the
 * window's procedure through WM_NCCALCSIZE, and CalcSizeByDefault is the answer that also takes
 * off the scroll bars. A new kind of border therefore belongs in FrameParts.
 */
#include "platform/ui/windows/NonClientArea.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/scrolling/ScrollBarPainting.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

#include <vector>

namespace {

// One part of the frame: how thick it is on each side, and its colours on the top and left sides
// and on the bottom and right ones.
struct FramePart {
    RECT thickness;
    int topLeft;
    int bottomRight;
};

// The first two arguments are indices for GetSystemMetrics, not sizes; the last two are system
// colour indices.
FramePart Ring(int across, int down, int topLeft, int bottomRight)
{
    const LONG x = GetSystemMetrics(across);
    const LONG y = GetSystemMetrics(down);
    return FramePart{RECT{x, y, x, y}, topLeft, bottomRight};
}

// Outside in.
std::vector<FramePart> FrameParts(DWORD style, DWORD exStyle)
{
    std::vector<FramePart> parts;
    // A sizing or dialog frame takes the place of the thin border. WS_CAPTION includes
    // WS_DLGFRAME, so a captioned window always gets the wide ring.
    if (style & (WS_THICKFRAME | WS_DLGFRAME))
        parts.push_back(Ring(SM_CXFRAME, SM_CYFRAME, COLOR_BTNFACE, COLOR_BTNFACE));
    else if (style & WS_BORDER)
        parts.push_back(Ring(SM_CXBORDER, SM_CYBORDER, COLOR_BTNSHADOW, COLOR_BTNSHADOW));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both are compared; testing for either
    // would give a caption to a window with a mere border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const LONG height = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        parts.push_back(FramePart{RECT{0, height, 0, 0}, COLOR_BTNSHADOW, COLOR_BTNSHADOW});
    }
    if (exStyle & WS_EX_STATICEDGE)
        parts.push_back(Ring(SM_CXBORDER, SM_CYBORDER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT));
    if (exStyle & WS_EX_CLIENTEDGE)
        parts.push_back(Ring(SM_CXEDGE, SM_CYEDGE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT));
    return parts;
}

RECT Inside(const RECT& outer, const RECT& thickness)
{
    return RECT{outer.left + thickness.left, outer.top + thickness.top, outer.right - thickness.right,
        outer.bottom - thickness.bottom};
}

DWORD StyleWord(HWND window, int index)
{
    return static_cast<DWORD>(GetWindowLongPtr(window, index));
}

// Takes an area in the coordinates of the window's rectangle and makes it relative to the window's
// top left corner: left 104 in a window at 100 becomes 4.
RECT InWindow(const RECT& area, const RECT& rect)
{
    RECT inWindow = area;
    OffsetRect(&inWindow, -rect.left, -rect.top);
    return inWindow;
}

void FillWithColour(HDC dc, const RECT& rect, int colour)
{
    // The brush belongs to the system and is not deleted here.
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

}  // namespace

RECT InsideFrame(const RECT& window, DWORD style, DWORD exStyle)
{
    RECT inside = window;
    for (const FramePart& part : FrameParts(style, exStyle))
        inside = Inside(inside, part.thickness);
    return inside;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu*/, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // The reverse of InsideFrame. With a frame of 4, a caption of 20 and a client edge of 2, the
    // rectangle 0, 0, 100, 50 grows to -6, -26, 106, 56. Room for scroll bars is not added, and
    // the menu argument changes nothing.
    for (const FramePart& part : FrameParts(style, exStyle)) {
        rect->left -= part.thickness.left;
        rect->top -= part.thickness.top;
        rect->right += part.thickness.right;
        rect->bottom += part.thickness.bottom;
    }
    return TRUE;
}

RECT AskClientArea(HWND window, const RECT& rect)
{
    RECT client = rect;
    // The procedure overwrites the rectangle in place; the value SendMessage returns is not used.
    SendMessage(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    return InWindow(client, rect);
}

RECT AskClientArea(HWND window, const RECT& before, const RECT& after, const RECT& clientBefore, WINDOWPOS& position)
{
    RECT oldClient = clientBefore;
    // The old client area comes relative to the window, while the message wants it in the same
    // coordinates as the two window rectangles.
    OffsetRect(&oldClient, before.left, before.top);
    NCCALCSIZE_PARAMS sizes{{after, before, oldClient}, &position};
    SendMessage(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&sizes));
    // The first rectangle went in as the new window and comes back as its client area, hence
    // measured from the new position, not the old one.
    return InWindow(sizes.rgrc[0], after);
}

LRESULT CalcSizeByDefault(HWND window, WPARAM wParam, LPARAM lParam)
{
    // Both forms of the message begin with the window's rectangle, so one pointer serves either.
    RECT* const rect =
        wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (!rect)
        return 0;
    const DWORD style = StyleWord(window, GWL_STYLE);
    const DWORD exStyle = StyleWord(window, GWL_EXSTYLE);
    const RECT inside = InsideFrame(*rect, style, exStyle);
    // A window that is not in the table counts as having default scroll bar data.
    const WindowScrollBars bars = WindowTable::WithWindow(
        window, WindowScrollBars(), [](const Window& found) { return found.ScrollBars(); });
    *rect = BesideScrollBars(inside, LayOutScrollBars(inside, style, exStyle, bars));
    return 0;
}

void PaintFrameByDefault(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    const HDC dc = GetWindowDC(window);
    // A window DC has its origin at the window's top left corner, so the screen position is taken
    // out.
    RECT outer{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    for (const FramePart& part : FrameParts(StyleWord(window, GWL_STYLE), StyleWord(window, GWL_EXSTYLE))) {
        const RECT inner = Inside(outer, part.thickness);
        // Top and bottom strips run the full width and the sides fill what is between. For a ring
        // of 4 in a window of 200 by 100, the left strip is 0, 4, 4, 96. A caption has thickness
        // only at the top, so its other three strips are empty.
        FillWithColour(dc, RECT{outer.left, outer.top, outer.right, inner.top}, part.topLeft);
        FillWithColour(dc, RECT{outer.left, inner.top, inner.left, inner.bottom}, part.topLeft);
        FillWithColour(dc, RECT{inner.right, inner.top, outer.right, inner.bottom}, part.bottomRight);
        FillWithColour(dc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, part.bottomRight);
        // The next part is painted inside this one.
        outer = inner;
    }
    PaintScrollBars(window, dc);
    ReleaseDC(window, dc);
}
