/*
 * Shapes a pop-up window with a region and checks the result from outside the window layer. The
 * test reads the region's pixels, hands the region to the window, and compares them with what the
 * X server reports for drawing and for input. Screen pixels and real pointer clicks then show that
 * a second window underneath is both seen and clickable where the region leaves a gap.
 */
#include "platform/gdi/DcState.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// A balloon: a rounded body with a triangle under it that points down.
HRGN BalloonRegion()
{
    const HRGN body = CreateRoundRectRgn(0, 0, 300, 160, 40, 40);
    // The triangle starts at y 159, inside the body that ends at 160, so the union is one piece
    // with no gap.
    const POINT triangle[] = {{60, 159}, {100, 220}, {140, 159}};
    const HRGN tip = CreatePolygonRgn(triangle, 3, ALTERNATE);
    CombineRgn(body, body, tip, RGN_OR);
    // The union is stored in body, so tip is no longer needed; the caller receives body and owns
    // it.
    DeleteObject(tip);
    return body;
}

// The window's shape of the kind as the SHAPE extension reads it back.
std::optional<PixelRegion> ShapeOnDisplay(unsigned long window, xcb_shape_kind_t kind)
{
    // A connection of its own has no order relative to the one that sets the shape, so callers
    // poll until the answer fits.
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    xcb_shape_get_rectangles_reply_t* const reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window), kind), nullptr);
    // Stays empty when the server gives no reply, and an empty result equals no expected region.
    std::optional<PixelRegion> shape;
    if (reply) {
        std::vector<RECT> rects;
        const xcb_rectangle_t* const read = xcb_shape_get_rectangles_rectangles(reply);
        for (int at = 0; at < xcb_shape_get_rectangles_rectangles_length(reply); ++at)
            rects.push_back(RECT{read[at].x, read[at].y, read[at].x + read[at].width, read[at].y + read[at].height});
        shape.emplace(rects);
    }
    std::free(reply);
    xcb_disconnect(connection);
    return shape;
}

// Counts any press recorded so far, so it tells something only for a window not clicked before.
bool Clicked(const FilledWindow& window)
{
    return PumpUntil([&] {
        const auto seen = window.Script().Seen({WM_LBUTTONDOWN});
        return !seen.empty();
    });
}

}  // namespace

TEST(X11ShapeTest, ARegionShapesTheWindowOnTheDisplayAndLetsClicksThroughOutsideIt)
{
    FilledWindow below(RGB(40, 160, 70));
    const HWND under = below.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 450});
    FilledWindow balloon(RGB(250, 240, 150));
    const HWND shaped = balloon.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 330});
    SetWindowText(shaped, L"Balloon");
    unsigned long shown = 0;
    ASSERT_TRUE(PumpUntil([&] { return (shown = XWindowTitled("Balloon")) != 0; }));

    const HRGN region = BalloonRegion();
    // Read before SetWindowRgn, which takes the region over; the handle must not be used or
    // deleted here afterwards.
    const PixelRegion expected = Region::Of(region)->Pixels();
    SetWindowRgn(shaped, region, TRUE);
    // The bounding shape limits what is drawn and the input shape what the pointer hits, so both
    // must match.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        EXPECT_TRUE(PumpUntil([&] { return ShapeOnDisplay(shown, kind) == expected; })) << "kind " << int(kind);
    }
    EXPECT_TRUE(ShowsAsComposed(RECT{100, 100, 400, 330})) << "the balloon inside its region, below it elsewhere";
    // This is (2, 2) in the window, about 25 from the corner arc's centre at (20, 20), beyond its
    // radius of 20.
    EXPECT_TRUE(ShowsPixel(POINT{102, 102}, PixelOf(RGB(40, 160, 70)))) << "outside the rounded corner";
    EXPECT_TRUE(ShowsPixel(POINT{200, 180}, PixelOf(RGB(250, 240, 150)))) << "inside the tip";

    // The window below comes to the top as the click activates it: the balloon is clicked first.
    RunCommand("xdotool mousemove 200 150 click 1");
    EXPECT_TRUE(Clicked(balloon));
    RunCommand("xdotool mousemove 102 102 click 1");
    EXPECT_TRUE(Clicked(below)) << "the corner passes the click through";
    // Still the one press from before: the corner click did not reach the balloon as well.
    EXPECT_EQ(balloon.Script().Seen({WM_LBUTTONDOWN}).size(), 1u);

    // A null region removes the shape, leaving the full 300 by 230 rectangle of the window.
    SetWindowRgn(shaped, nullptr, TRUE);
    EXPECT_TRUE(PumpUntil([&] {
        return ShapeOnDisplay(shown, XCB_SHAPE_SK_BOUNDING) == PixelRegion(RECT{0, 0, 300, 230});
    })) << "whole again";
    DestroyWindow(shaped);
    DestroyWindow(under);
}
