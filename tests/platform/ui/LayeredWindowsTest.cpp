/*
 * Renders the composed screen and samples single pixels to check how layered, shaped and minimised
 * windows show, and asks which window lies under the same points. An overlay covers a window of
 * one colour exactly, so each sampled pixel tells whether the overlay hid it, let it through or
 * blended with it. Attributes have to be set on the overlay before it shows at all.
 */
#include "platform/gdi/Region.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr COLORREF kBelow = RGB(20, 40, 200);
constexpr COLORREF kMark = RGB(250, 10, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kPlace{1500, 900, 1600, 1000};
// Inside the overlay's corner mark, and in its white.
constexpr POINT kInMark{1501, 901};
// In overlay coordinates this is (50, 50), in the white that the colour key turns into a hole.
constexpr POINT kInHole{1550, 950};

// The image keeps red in the high byte of its three and a COLORREF keeps it in the low one, so the
// channels are taken apart and put together again.
COLORREF ScreenAt(const PixelImage& screen, POINT point)
{
    const std::uint32_t pixel = screen.At(point.x, point.y);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Within 1 per channel of the colours blended with the opacity.
::testing::AssertionResult Blends(COLORREF seen, COLORREF over, COLORREF under, int opacity)
{
    const auto channel = [&](BYTE (*part)(COLORREF)) {
        // Adding 127 before dividing by 255 rounds to the nearest value. For red, 250 over 20 at
        // opacity 92 gives (23000 + 3260 + 127) / 255 = 103.
        const int expected = (part(over) * opacity + part(under) * (255 - opacity) + 127) / 255;
        return std::abs(part(seen) - expected) <= 1;
    };
    // Wrapped in lambdas because GetRValue and its like are macros and cannot be passed as
    // function pointers.
    const auto red = [](COLORREF colour) { return GetRValue(colour); };
    const auto green = [](COLORREF colour) { return GetGValue(colour); };
    const auto blue = [](COLORREF colour) { return GetBValue(colour); };
    if (channel(red) && channel(green) && channel(blue))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen " << std::hex << seen << " for opacity " << std::dec << opacity;
}

// A window of one colour, with a white overlay above it whose corner carries a mark.
class LayeredWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        below = belowFill.Create(nullptr, WS_POPUP | WS_VISIBLE, kPlace);
        // Created hidden and shown afterwards without being activated, so it lies above the window
        // of the same size made before it.
        overlay = overlayFill.Create(nullptr, WS_POPUP, kPlace, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
        ShowWindow(overlay, SW_SHOWNA);
        DrainMessages();
    }

    void TearDown() override
    {
        DestroyWindow(overlay);
        DestroyWindow(below);
    }

    FilledWindow belowFill{kBelow};
    FilledWindow overlayFill{kWhite, {}, kMark};
    HWND below = nullptr;
    HWND overlay = nullptr;
};

TEST_F(LayeredWindowsTest, AKeyedOverlayShowsTheWindowBelowInItsHolesAndBlendsElsewhere)
{
    PixelImage screen = RenderScreen();
    EXPECT_EQ(ScreenAt(screen, kInMark), kBelow) << "nothing shows before the attributes are set";
    EXPECT_EQ(WindowFromPoint(kInMark), below);

    // White becomes fully transparent through the colour key, and everything else is drawn at 92
    // of 255.
    ASSERT_TRUE(SetLayeredWindowAttributes(overlay, kWhite, 92, LWA_COLORKEY | LWA_ALPHA));
    screen = RenderScreen();
    EXPECT_EQ(ScreenAt(screen, kInHole), kBelow);
    EXPECT_TRUE(Blends(ScreenAt(screen, kInMark), kMark, kBelow, 92));
    EXPECT_EQ(WindowFromPoint(kInMark), overlay);
    EXPECT_EQ(WindowFromPoint(kInHole), below) << "the mouse goes through a hole";
    // Posted input follows the same hit test as WindowFromPoint: the press falls through the hole,
    // and the release lands on the mark.
    EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, kInHole, MK_LBUTTON), below);
    EXPECT_EQ(PostMouseInput(WM_LBUTTONUP, kInMark, 0), overlay);
    DrainMessages();

    // Without the layered style neither the key nor the opacity applies, so the hole shows its
    // white.
    SetWindowLongPtr(overlay, GWL_EXSTYLE, GetWindowLongPtr(overlay, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    screen = RenderScreen();
    EXPECT_EQ(ScreenAt(screen, kInHole), kWhite) << "opaque again without the style";
    EXPECT_EQ(ScreenAt(screen, kInMark), kMark);
}

TEST_F(LayeredWindowsTest, AnInvisibleHostLetsClicksThroughAndAFadeStepsDownSteadily)
{
    // At opacity 0 the overlay is passed over by the hit test too, not only by the drawing.
    ASSERT_TRUE(SetLayeredWindowAttributes(overlay, 0, 0, LWA_ALPHA));
    EXPECT_EQ(ScreenAt(RenderScreen(), kInHole), kBelow);
    EXPECT_EQ(WindowFromPoint(kInHole), below);

    std::vector<int> reds;
    // The steps 250, 225 and so on down to 0 make 11 values. The counter is an int because the
    // loop ends at -25, which a BYTE could not hold.
    for (int alpha = 250; alpha >= 0; alpha -= 25) {
        ASSERT_TRUE(SetLayeredWindowAttributes(overlay, 0, static_cast<BYTE>(alpha), LWA_ALPHA));
        const COLORREF seen = ScreenAt(RenderScreen(), kInMark);
        EXPECT_TRUE(Blends(seen, kMark, kBelow, alpha));
        reds.push_back(GetRValue(seen));
    }
    ASSERT_EQ(reds.size(), 11u);
    for (std::size_t step = 1; step < reds.size(); ++step)
        EXPECT_LT(reds[step], reds[step - 1]) << "step " << step;
}

TEST_F(LayeredWindowsTest, AttributesNeedTheStyleAndKnownFlags)
{
    SetLastError(ERROR_SUCCESS);
    // The lower window was created without WS_EX_LAYERED, so it cannot take these attributes.
    EXPECT_FALSE(SetLayeredWindowAttributes(below, 0, 128, LWA_ALPHA));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    // The flag 0x10 is neither LWA_COLORKEY nor LWA_ALPHA.
    EXPECT_FALSE(SetLayeredWindowAttributes(overlay, 0, 128, 0x10));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ComposedScreen, AWindowWithARegionShowsTheDesktopOutsideIt)
{
    FilledWindow fill(kBelow);
    const HWND window = fill.Create(nullptr, WS_POPUP | WS_VISIBLE, kPlace);
    // The region is in window coordinates and covers (1500, 900) to (1550, 950) on the screen.
    // (1510, 910) is inside it; (1560, 960) is outside, though still within the window's
    // rectangle. After a successful call the system owns the region, so the test does not delete
    // it.
    SetWindowRgn(window, CreateRectRgn(0, 0, 50, 50), TRUE);
    DrainMessages();
    const PixelImage screen = RenderScreen();
    EXPECT_EQ(ScreenAt(screen, POINT{1510, 910}), kBelow);
    EXPECT_EQ(ScreenAt(screen, POINT{1560, 960}), kDesktopColour);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(ScreenAt(RenderScreen(), POINT{1510, 910}), kDesktopColour) << "a minimised window is not on the screen";
    DestroyWindow(window);
}

}  // namespace
