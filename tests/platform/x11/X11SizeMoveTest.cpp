/*
 * Drags windows with real pointer input and checks where they end up, in the window layer and on
 * the display. One shared routine moves a frame by its caption and shrinks it from its corner, run
 * once without and once with a window manager. A further test sizes a child of a mirrored parent,
 * where screen x and client x run in opposite directions.
 */
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace x11::test;

namespace {

// Smaller than the 300 by 200 frame, so there is room to shrink before the limit stops the drag.
constexpr SIZE kSmallest{250, 150};

// The user drags with the pointer from the point by the offset, in steps, while the window's
// thread runs the loop.
void Drag(POINT from, SIZE by)
{
    const auto at = [](LONG x, LONG y) { return std::vector<std::string>{"mousemove", std::to_string(x), std::to_string(y)}; };
    std::vector<std::string> command{"xdotool"};
    // The pointer stops halfway, so the drag has motion between press and release: from (300, y)
    // by (60, 40) it passes (330, y + 20) and ends at (360, y + 40).
    for (const auto& step : {at(from.x, from.y), std::vector<std::string>{"mousedown", "1", "sleep", "0.05"},
             at(from.x + by.cx / 2, from.y + by.cy / 2), std::vector<std::string>{"sleep", "0.05"},
             at(from.x + by.cx, from.y + by.cy), std::vector<std::string>{"sleep", "0.05", "mouseup", "1"}})
        command.insert(command.end(), step.begin(), step.end());
    // Started without waiting for its end, since this thread has to handle the drag while xdotool
    // is still running.
    const pid_t drag = Start(command);
    EXPECT_EQ(ExitStatus(drag, 5000), 0);
}

// A caption drag moves the window by the pointer's way, and sizing from its corner stops at the
// smallest size that the window asks for.
void ExpectTheUsersMoveAndSize()
{
    ScriptedWindow frame([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{kSmallest.cx, kSmallest.cy};
            return 0;
        }
        return std::nullopt;
    });
    const HWND window = frame.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 200, 500, 400});
    SetWindowText(window, L"Sized");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Sized") != 0; }));
    // Drops what creating and showing the window recorded, so the lists below hold the drag's
    // messages alone.
    frame.ClearSeen();

    // The middle of the title bar: below the window's top at 200 and its upper frame, half a
    // caption down.
    const LONG caption = 200 + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    Drag(POINT{300, caption}, SIZE{60, 40});
    RECT rect{};
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowRect(window, &rect);
        // Moved by (60, 40) from (200, 200), with the size still 300 by 200.
        return rect == (RECT{260, 240, 560, 440});
    })) << rect.left << "," << rect.top;
    // Exactly one pair in this order: the drag is a single move loop that was also left.
    EXPECT_EQ(frame.Seen({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    // Asks the X server too, as the layer's own rectangle could be right while the window on the
    // display stayed behind.
    const std::string placed = RunCommand("xwininfo -id " + std::to_string(XWindowTitled("Sized"))).output;
    EXPECT_NE(placed.find("Absolute upper-left X:  260"), std::string::npos) << placed;

    frame.ClearSeen();
    // Two pixels inside the corner at (560, 440). The full offset would leave 100 by 50, so the
    // limit of 250 by 150 takes effect and the upper-left corner stays.
    Drag(POINT{558, 438}, SIZE{-200, -150});
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowRect(window, &rect);
        return rect == (RECT{260, 240, 260 + kSmallest.cx, 240 + kSmallest.cy});
    })) << rect.right << "," << rect.bottom;
    EXPECT_EQ(frame.Seen({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    DestroyWindow(window);
}

}  // namespace

TEST(X11SizeMoveTest, TheUserMovesAndSizesAWindowOnABareDisplay)
{
    ExpectTheUsersMoveAndSize();
}

TEST(X11SizeMoveTest, TheUserMovesAndSizesAManagedWindow)
{
    // Made before the window, so that the window is managed from the start, and kept until the
    // test ends.
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    ExpectTheUsersMoveAndSize();
}

TEST(X11SizeMoveTest, AChildOfAMirroredWindowIsSizedFromTheEdgeTheUserDrags)
{
    constexpr COLORREF kParent = RGB(20, 40, 60);
    constexpr COLORREF kChild = RGB(200, 0, 0);
    FilledWindow parentWindow(kParent);
    FilledWindow childWindow(kChild, [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO)
            return std::nullopt;
        // Below each size the test gives the child, the smallest being 60 by 80, so this limit
        // does not interfere.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{20, 20};
        return 0;
    });
    // The parent's client area runs from screen x 700 leftwards; the child, 100 wide at x 20,
    // covers (580, 680).
    const HWND parent = parentWindow.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{300, 300, 700, 500}, WS_EX_LAYOUTRTL);
    SetWindowText(parent, L"Mirrored");
    const HWND child = childWindow.Create(parent, WS_CHILD | WS_VISIBLE | WS_THICKFRAME, RECT{20, 40, 120, 120});
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Mirrored") != 0; }));
    ASSERT_TRUE(ShowsPixel(POINT{630, 400}, PixelOf(kChild)));

    // On the screen x 581 is at the child's left border, but in the parent's mirrored coordinates
    // that is its right edge. Moving it 40 leftwards widens the child from 100 to 140.
    Drag(POINT{581, 400}, SIZE{-40, 0});
    RECT rect{};
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowRect(child, &rect);
        return rect == (RECT{540, 340, 680, 420});
    })) << rect.left << "-" << rect.right;
    // Two points mapped to a mirrored window are treated as a rectangle and left and right are
    // swapped to stay in order: 700 - 680 = 20 and 700 - 540 = 160.
    MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
    EXPECT_EQ(rect, (RECT{20, 40, 160, 120}));
    EXPECT_TRUE(ShowsPixel(POINT{550, 400}, PixelOf(kChild))) << "grown towards the parent's end";

    // Sized in place, it keeps its start at the parent's right and gives back what it leaves.
    SetWindowPos(child, nullptr, 0, 0, 60, 80, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect, (RECT{620, 340, 680, 420}));
    // The child's start in the parent's coordinates is its right edge on the screen, hence
    // rect.right.
    POINT start{rect.right, rect.top};
    ScreenToClient(parent, &start);
    EXPECT_EQ(start, (POINT{20, 40}));
    // The wider child covered this point, so the parent must have painted it again.
    EXPECT_TRUE(ShowsPixel(POINT{600, 400}, PixelOf(kParent)));
    EXPECT_TRUE(ShowsPixel(POINT{650, 400}, PixelOf(kChild)));
    // Destroys the child along with its parent.
    DestroyWindow(parent);
}
