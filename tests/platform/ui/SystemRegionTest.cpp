/*
 * Checks the region that GetRandomRgn reports for SYSRGN, in screen coordinates. One test reads it
 * inside WM_PAINT, where the area to repaint narrows it, and the other through GetDC, where the
 * whole visible window counts. Both place the window far from the origin, so client coordinates
 * could not pass for screen ones.
 */
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SystemRegion, APaintContextsRegionIsTheUpdateRegionWithinTheVisibleOneOnTheScreen)
{
    std::vector<RECT> seen;
    // Not a value that the call is expected to return, so it shows if WM_PAINT never ran.
    int answer = -2;
    ScriptedWindow parentScript([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        answer = GetRandomRgn(dc, region, SYSRGN);
        // The separate rectangles are read because a bounding box would hide the gap left by the
        // child. They are copied before the region is deleted.
        seen = GdiHandleTable::Find<Region>(region)->Pixels().Rects();
        DeleteObject(region);
        EndPaint(window, &paint);
        return 0;
    });
    ScriptedWindow childScript;
    const HWND parent = parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{9100, 9200, 9150, 9240});
    childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 0, 30, 40});
    // Uses up the first full paint, so the next one covers just the invalid rectangle.
    DrainMessages();
    const RECT invalid{10, 10, 40, 20};
    InvalidateRect(parent, &invalid, FALSE);
    DrainMessages();
    EXPECT_EQ(answer, 1);
    // The invalid x range 10 to 40 loses the child's 20 to 30, leaving 10 to 20 and 30 to 40.
    // Adding the origin (9100, 9200) gives these two.
    EXPECT_EQ(seen, (std::vector<RECT>{{9110, 9210, 9120, 9220}, {9130, 9210, 9140, 9220}}));
    DestroyWindow(parent);
}

TEST(SystemRegion, OnlyTheSystemRegionIsAskedFor)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{9100, 9200, 9150, 9240});
    const HDC dc = GetDC(window);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetRandomRgn(dc, region, 1), -1);
    EXPECT_EQ(GetRandomRgn(dc, nullptr, SYSRGN), -1);
    EXPECT_EQ(GetRandomRgn(dc, region, SYSRGN), 1);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box, (RECT{9100, 9200, 9150, 9240}));
    DeleteObject(region);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
