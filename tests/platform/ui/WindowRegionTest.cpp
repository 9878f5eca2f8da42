/*
 * Gives a window a rounded region and checks that hit testing, painting and rendering follow the
 * shape, and that the region passes into the window's ownership. Two filled windows share one
 * rectangle with the shaped one on top, so a point in a cut corner must find the lower one. The
 * fixture renders the shaped window before it sets the region, then drains the messages so that
 * each test starts with the painting done.
 */
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr COLORREF kShapedColour = RGB(200, 30, 30);
constexpr COLORREF kBelowShapedColour = RGB(30, 200, 30);
constexpr RECT kShapedRect{9000, 9000, 9040, 9030};

// A window with a rounded region over one of the same size without.
class WindowRegionTest : public testing::Test {
protected:
    void SetUp() override
    {
        below = belowFill.Create(nullptr, WS_POPUP | WS_VISIBLE, kShapedRect);
        shaped = shapedFill.Create(nullptr, WS_POPUP | WS_VISIBLE, kShapedRect);
        // Fills the whole surface, corners included, while there is no region yet. The painting
        // test relies on the old colour still being in the corner.
        ASSERT_TRUE(RenderWindow(shaped));
        // The region's coordinates count from the window's corner, so screen point 9039, 9029 is
        // tested as 39, 29. The handle isn't kept or deleted here because the window takes it
        // over.
        ASSERT_NE(SetWindowRgn(shaped, CreateRoundRectRgn(0, 0, 40, 30, 20, 20), TRUE), 0);
        DrainMessages();
    }
    void TearDown() override
    {
        DestroyWindow(shaped);
        DestroyWindow(below);
        DrainMessages();
    }

    // Reads the window's own surface, which still has pixels outside the region, whereas
    // RenderWindow gives those as transparent.
    std::uint32_t SurfacePixelOfShaped(int x, int y) const
    {
        return BackEnd::Current().Surface(shaped)->Copy(RECT{x, y, x + 1, y + 1}).At(0, 0);
    }

    FilledWindow belowFill{kBelowShapedColour};
    FilledWindow shapedFill{kShapedColour};
    HWND below = nullptr;
    HWND shaped = nullptr;
};

}  // namespace

TEST_F(WindowRegionTest, TheMouseOutsideTheRegionReachesTheWindowBelow)
{
    EXPECT_EQ(WindowFromPoint(POINT{9020, 9015}), shaped);
    EXPECT_EQ(WindowFromPoint(POINT{9000, 9000}), below) << "a cut corner";
    EXPECT_EQ(WindowFromPoint(POINT{9039, 9029}), below);
    EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{9001, 9001}, 0), below);
    // The corners are cut with a radius of 10. Point 1, 1 lies in the cut, while 20, 1 is on the
    // straight part of the top edge.
    EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{9020, 9001}, 0), shaped);
    // Let go, or the thread's key state holds the button for the tests that follow.
    PostMouseInput(WM_LBUTTONUP, POINT{9020, 9001}, 0);
    DrainMessages();
}

TEST_F(WindowRegionTest, PaintingStaysInsideTheRegionAndRenderingIsTransparentOutside)
{
    // A colour unlike the first one, so that new painting can be told from what the surface held
    // before.
    shapedFill.SetColour(RGB(30, 30, 200));
    InvalidateRect(shaped, nullptr, TRUE);
    DrainMessages();
    EXPECT_EQ(SurfacePixelOfShaped(20, 15), PixelOf(RGB(30, 30, 200)));
    EXPECT_EQ(SurfacePixelOfShaped(0, 0), PixelOf(kShapedColour)) << "painted before the region, left alone";
    const auto image = RenderWindow(shaped);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(0, 0), 0u);
    EXPECT_EQ(image->At(39, 29), 0u);
    EXPECT_EQ(image->At(20, 0), PixelOf(RGB(30, 30, 200)));
}

TEST_F(WindowRegionTest, TheWindowOwnsItsRegionAndHandsOutCopies)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is made for it.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(shaped, copy), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(copy, 0, 0));
    EXPECT_TRUE(PtInRegion(copy, 20, 15));
    // Had the window handed out its own region, the box read below would start at 100 instead of
    // 0.
    OffsetRgn(copy, 100, 0);
    const HRGN again = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(shaped, again), COMPLEXREGION);
    RECT box{};
    GetRgnBox(again, &box);
    EXPECT_EQ(box, (RECT{0, 0, 40, 30}));

    const HRGN given = CreateRectRgn(0, 0, 10, 10);
    ASSERT_NE(SetWindowRgn(shaped, given, FALSE), 0);
    // The handle no longer works for the caller after the window took it, so it is left out of the
    // deletions at the end.
    EXPECT_EQ(GetRgnBox(given, &box), ERROR) << "the window took it";
    ASSERT_NE(SetWindowRgn(shaped, nullptr, TRUE), 0);
    EXPECT_EQ(GetWindowRgn(shaped, again), ERROR);
    EXPECT_EQ(WindowFromPoint(POINT{9000, 9000}), shaped) << "whole again";
    DeleteObject(copy);
    DeleteObject(again);
}
