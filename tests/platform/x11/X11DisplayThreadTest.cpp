#include "platform/ui/BackEnd.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/x11/X11BackEnd.h"
#include "platform/win/Wait.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

using namespace x11::test;

namespace {

constexpr int kStormPaints = 10000;

// Paints its window again and again, in two colours by turns, ending in the first.
void PaintOver(HWND window, FilledWindow& filled, COLORREF colour, COLORREF other)
{
    for (int paint = 0; paint < kStormPaints; ++paint) {
        filled.SetColour(paint % 2 ? colour : other);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    filled.SetColour(colour);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

}  // namespace

// Each thread then blocks in a wait that serves nothing, and its window still shows its pixels as
// the other client uncovers it.
TEST(X11DisplayThreadTest, TwoThreadsPaintTheirWindowsThroughExposeStorms)
{
    // Connected before the other client connects on its thread: xcb_connect reads the
    // authority file through a buffer that libXau shares between threads.
    BackEnd::Current();
    std::atomic<bool> storming = true;
    std::thread storm([&] {
        while (storming)
            const CoveringWindow cover(RECT{50, 50, 250, 100});
    });
    std::atomic<int> painted = 0;
    const auto painter = [&](FilledWindow& filled, const RECT& rect, COLORREF colour) {
        return [&, rect, colour](HANDLE release) {
            const HWND window = filled.Create(nullptr, WS_POPUP | WS_VISIBLE, rect);
            PaintOver(window, filled, colour, RGB(250, 250, 0));
            ++painted;
            WaitForSingleObject(release, INFINITE);
            DestroyWindow(window);
        };
    };
    FilledWindow left(RGB(200, 30, 30));
    FilledWindow right(RGB(30, 30, 200));
    // Small, so that the storm costs the display rather than the fills.
    const RECT leftRect{40, 40, 120, 100};
    const RECT rightRect{180, 40, 260, 100};
    WindowThread first([] { return HWND(); }, painter(left, leftRect, RGB(200, 30, 30)));
    WindowThread second([] { return HWND(); }, painter(right, rightRect, RGB(30, 30, 200)));
    EXPECT_TRUE(PumpUntil([&] { return painted == 2; }, 120000));
    storming = false;
    storm.join();
    EXPECT_GE(left.Paints(), kStormPaints);
    EXPECT_GE(right.Paints(), kStormPaints);

    const int paints = left.Paints() + right.Paints();
    {
        const CoveringWindow cover(RECT{0, 0, 300, 120});
        ASSERT_TRUE(ShowsPixel(POINT{100, 100}, 0xFFFFFFFFu));
    }
    EXPECT_TRUE(ShowsAsComposed(leftRect)) << "the store answers while its thread waits";
    EXPECT_TRUE(ShowsAsComposed(rightRect));
    EXPECT_EQ(left.Paints() + right.Paints(), paints);
}

TEST(X11DisplayThreadTest, ALostDisplayEndsTheLoopsOfTheThreadsWithWindows)
{
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty());
    const auto backEnd = X11BackEnd::Connect(server.Display().c_str());
    ASSERT_TRUE(backEnd);
    UiThread thread;
    ScriptedWindow script;
    thread.Run([&] {
        const HWND window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{10, 10, 110, 110});
        backEnd->TopLevelCreated(window);
        backEnd->TopLevelChanged(window);
    });
    server.End();
    EXPECT_EQ(thread.Join(), 0) << "WM_QUIT came";
}

// The drawing library keeps what it knows of each connection it drew on: a connection that went
// without saying so would leave it answering for the next one made at the same address.
TEST(X11DisplayThreadTest, ABackEndThatShowedWindowsLeavesNothingBehindForTheNextConnection)
{
    const std::string display = std::getenv("DISPLAY");
    for (int connection = 0; connection < 3; ++connection) {
        SCOPED_TRACE(connection);
        const auto backEnd = X11BackEnd::Connect(display.c_str());
        ASSERT_TRUE(backEnd);
        ScriptedWindow script;
        const HWND window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{10, 10, 110, 110});
        SetWindowText(window, L"Connection");
        backEnd->TopLevelCreated(window);
        backEnd->TopLevelChanged(window);
        EXPECT_TRUE(PumpUntil([] { return XWindowTitled("Connection") != 0; }));
        backEnd->TopLevelDestroyed(window);
        DestroyWindow(window);
    }
}
