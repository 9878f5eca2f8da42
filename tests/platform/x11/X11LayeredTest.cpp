/*
 * Checks on an X display how a layered window with a colour key and an alpha shows and takes
 * clicks, with and without a compositor. The fixture struct lays a black overlay over a coloured
 * window and finds the overlay's X window by its title. The tests then ask the X server whether
 * that window is mapped, read screen pixels, and click with xdotool to see which window records
 * the press. Without a compositor, alpha 92 leaves the overlay unmapped and alpha 200 shows it
 * opaque with a hole; with picom the screen must match the layer's own composition.
 */
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace x11::test;

namespace {

constexpr COLORREF kMainColour = RGB(40, 160, 70);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kMainRect{50, 50, 650, 450};
// The overlay's hole, on the screen.
constexpr RECT kHole{150, 150, 250, 250};
// Lies inside kHole, while kDimmed lies inside kMainRect but outside the hole, so the pair tells
// keyed pixels from merely blended ones.
constexpr POINT kInHole{200, 200};
constexpr POINT kDimmed{400, 300};

// A main window and a dark overlay laid over it, layered with the white key and the alpha: white
// only in a hole.
struct Overlaid {
    FilledWindow main{kMainColour};
    FilledWindow overlay{RGB(0, 0, 0)};
    FilledWindow hole{kWhite};
    HWND mainWindow = nullptr;
    HWND overlayWindow = nullptr;
    // The overlay's X window id, looked up once at construction; 0 means that it was not found in
    // time.
    unsigned long shown = 0;

    explicit Overlaid(BYTE alpha)
    {
        mainWindow = main.Create(nullptr, WS_POPUP | WS_VISIBLE, kMainRect);
        // Created without WS_VISIBLE, so that the hole, the title, the key and the alpha are in
        // place before the window first shows.
        overlayWindow = overlay.Create(nullptr, WS_POPUP, kMainRect, WS_EX_LAYERED);
        // A child's position counts from its parent's client area, so the screen rectangle is
        // shifted: 150 - 50 = 100 to 250 - 50 = 200 both ways.
        hole.Create(overlayWindow, WS_CHILD | WS_VISIBLE,
            RECT{kHole.left - kMainRect.left, kHole.top - kMainRect.top, kHole.right - kMainRect.left,
                kHole.bottom - kMainRect.top});
        SetWindowText(overlayWindow, L"Overlay");
        SetLayeredWindowAttributes(overlayWindow, kWhite, alpha, LWA_COLORKEY | LWA_ALPHA);
        ShowWindow(overlayWindow, SW_SHOWNOACTIVATE);
        UpdateWindow(overlayWindow);
        // Waits for the X window to exist, not for it to be mapped: with alpha 92 and no
        // compositor it is found here and yet is not viewable.
        EXPECT_TRUE(PumpUntil([&] { return (shown = XWindowTitled("Overlay")) != 0; }));
    }
    ~Overlaid()
    {
        DestroyWindow(overlayWindow);
        DestroyWindow(mainWindow);
    }
};

// Asks the server over a connection of its own, opened and closed on each call. A window that no
// longer exists gives no reply and counts as not viewable.
bool IsViewable(unsigned long window)
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    xcb_get_window_attributes_reply_t* const attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)), nullptr);
    // Viewable is stricter than mapped: the window's ancestors must be mapped too.
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_disconnect(connection);
    return viewable;
}

bool ClickReaches(POINT point, const FilledWindow& window)
{
    // Counted before the click, so that a press recorded earlier, as by a previous call on the
    // same window, cannot pass for this one.
    const std::size_t before = window.Script().Seen({WM_LBUTTONDOWN}).size();
    RunCommand("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
    return PumpUntil([&] { return window.Script().Seen({WM_LBUTTONDOWN}).size() > before; }, 2000);
}

// Compares the three low bytes and ignores the top one. A difference of 2 passes and 3 fails: 0x28
// is near 0x2A but not 0x2B.
bool Near(std::uint32_t first, std::uint32_t second)
{
    for (const int shift : {0, 8, 16}) {
        // The casts to int come before the subtraction, since an unsigned difference would wrap
        // when the second channel is the larger.
        if (std::abs(static_cast<int>((first >> shift) & 0xFF) - static_cast<int>((second >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

// Until the display shows at the area what the layer composes there, within 2 of each channel.
bool ShowsNearlyAsComposed(const RECT& area)
{
    // Both images are taken anew on each try, so a late paint on either side only delays the
    // match. The area's right and bottom edges are exclusive.
    return PumpUntil([&] {
        const auto shown = ScreenByXwd();
        if (!shown)
            return false;
        const PixelImage composed = RenderScreen();
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (!Near(shown->At(x, y), composed.At(x, y)))
                    return false;
            }
        }
        return true;
    });
}

}  // namespace

TEST(X11LayeredTest, WithoutACompositorAFaintOverlayLeavesTheDisplayAndTheMouseToTheWindowBelow)
{
    const Overlaid overlaid(92);
    EXPECT_FALSE(IsViewable(overlaid.shown));
    EXPECT_TRUE(ShowsPixel(kDimmed, PixelOf(kMainColour)));
    EXPECT_TRUE(ClickReaches(kDimmed, overlaid.main));
    EXPECT_TRUE(ClickReaches(kInHole, overlaid.main));
    // Meaningful only after the two clicks above have arrived at the main window; asked earlier,
    // it would hold simply because nothing had been clicked.
    EXPECT_TRUE(overlaid.overlay.Script().Seen({WM_LBUTTONDOWN}).empty());
}

TEST(X11LayeredTest, WithoutACompositorAnOpaqueKeyedWindowHasHolesThatShowAndClickThrough)
{
    const Overlaid overlaid(200);
    // Polled, as the mapping may reach the server after the constructor has returned.
    EXPECT_TRUE(PumpUntil([&] { return IsViewable(overlaid.shown); }));
    EXPECT_TRUE(ShowsPixel(kDimmed, PixelOf(RGB(0, 0, 0)))) << "opaque";
    EXPECT_TRUE(ShowsPixel(kInHole, PixelOf(kMainColour))) << "the hole shows the window below";
    EXPECT_TRUE(ClickReaches(kInHole, overlaid.main));
    EXPECT_TRUE(ClickReaches(kDimmed, overlaid.overlay));
}

TEST(X11LayeredTest, WithACompositorTheOverlayBlendsAndComesAndGoesWithIt)
{
    if (!Needed("picom"))
        GTEST_SKIP() << "picom is not installed";
    CompositingManager compositor;
    ASSERT_TRUE(compositor.Running()) << "picom came up";
    const Overlaid overlaid(92);
    EXPECT_TRUE(PumpUntil([&] { return IsViewable(overlaid.shown); }));
    // Black at alpha 92 leaves 163/255 of the colour below, so green 160 becomes about 102.
    // Rounding may differ between compositor and layer, hence the tolerance.
    EXPECT_TRUE(ShowsNearlyAsComposed(kMainRect)) << "blended as the layer composes it";
    // A pixel of the key colour is left out whatever the alpha, so here the colour below must
    // match exactly.
    EXPECT_TRUE(ShowsPixel(kInHole, PixelOf(kMainColour))) << "the hole exactly";

    compositor.End();
    EXPECT_TRUE(PumpUntil([&] { return !IsViewable(overlaid.shown); })) << "nothing blends it any more";
    EXPECT_TRUE(ShowsPixel(kDimmed, PixelOf(kMainColour)));
    CompositingManager again;
    // The id is still the one found at construction, so the same X window has to be mapped again,
    // not replaced by a new one.
    EXPECT_TRUE(PumpUntil([&] { return IsViewable(overlaid.shown); }));
    EXPECT_TRUE(ShowsNearlyAsComposed(kMainRect));
}

TEST(X11LayeredTest, WithACompositorAFadeOutDimsStepByStep)
{
    if (!Needed("picom"))
        GTEST_SKIP() << "picom is not installed";
    CompositingManager compositor;
    ASSERT_TRUE(compositor.Running()) << "picom came up";
    FilledWindow main(kMainColour);
    const HWND mainWindow = main.Create(nullptr, WS_POPUP | WS_VISIBLE, kMainRect);
    FilledWindow fading(RGB(250, 250, 250));
    const HWND window = fading.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
    UpdateWindow(window);
    // The window is already showing when it becomes layered, unlike the overlay of the other
    // tests, which is layered from its creation.
    SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    const POINT probe{200, 200};
    std::optional<std::uint32_t> last;
    // Eleven steps, 250, 225 and so on down to exactly 0, so the last one leaves the window fully
    // transparent.
    for (int alpha = 250; alpha >= 0; alpha -= 25) {
        SCOPED_TRACE(alpha);
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
        ASSERT_TRUE(ShowsNearlyAsComposed(RECT{probe.x, probe.y, probe.x + 1, probe.y + 1}));
        const std::uint32_t pixel = ScreenByXwd()->At(probe.x, probe.y);
        if (last) {
            // From the fading window's near white towards the main window's colour, channel by channel.
            for (const int shift : {0, 8, 16})
                EXPECT_LE((pixel >> shift) & 0xFF, (*last >> shift) & 0xFF);
        }
        last = pixel;
    }
    EXPECT_TRUE(ShowsPixel(probe, PixelOf(kMainColour))) << "gone at 0";
    DestroyWindow(window);
    DestroyWindow(mainWindow);
}
