#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/x11/X11BackEnd.h"
#include "platform/ui/x11/X11Display.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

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

// A round trip: the server has done what the connection asked before.
void SyncWithServer(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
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

// A flush that waits for the server to read takes in what the server sent meanwhile: the socket no
// longer tells of those events, and they must still reach the handler before the thread sleeps.
TEST(X11DisplayThreadTest, AnEventThatCameWhileAFlushWaitedReachesTheHandlerWithoutAnotherWake)
{
    const auto display = X11Display::Open(nullptr);
    ASSERT_TRUE(display);
    std::atomic<xcb_window_t> watched = XCB_NONE;
    std::atomic<bool> named = false;
    display->Start(
        [&](std::span<const xcb_generic_event_t* const> events) {
            for (const xcb_generic_event_t* const event : events) {
                const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
                if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && property.window == watched
                    && property.atom == XCB_ATOM_WM_NAME)
                    named = true;
            }
        },
        [] {});
    // The ballast's changes tell the display's connection nothing, so that no other event wakes it.
    xcb_window_t ballast = XCB_NONE;
    std::promise<void> made;
    display->Queue([&] {
        xcb_connection_t* const connection = display->Connection();
        const auto make = [&](std::uint32_t mask) {
            const xcb_window_t window = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, display->Screen().root, 0, 0, 10, 10, 0,
                XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
            return window;
        };
        watched = make(XCB_EVENT_MASK_PROPERTY_CHANGE);
        ballast = make(XCB_EVENT_MASK_NO_EVENT);
        SyncWithServer(connection);
        // The smallest send buffer: a flush of a few kilobytes waits for the server.
        const int smallest = 1;
        setsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
        made.set_value();
    });
    made.get_future().wait();

    xcb_connection_t* const other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    // While the other client holds the server, it reads nothing of the display's connection.
    xcb_grab_server(other);
    SyncWithServer(other);
    display->Queue([&] {
        // Small enough to wait in xcb's buffer for the flush.
        const std::vector<std::uint8_t> data(12 * 1024);
        xcb_change_property(display->Connection(), XCB_PROP_MODE_REPLACE, ballast, XCB_ATOM_CUT_BUFFER0,
            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(data.size()), data.data());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const char name[] = "named";
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, watched, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        sizeof name - 1, name);
    SyncWithServer(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xcb_ungrab_server(other);
    SyncWithServer(other);
    xcb_disconnect(other);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!named && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(named) << "the event waited in xcb's queue while the thread slept";
}
