/*
 * Changes the X root window's state with xprop and xrandr, then checks what the Win32-style
 * monitor calls report. The commands act from outside the test's own connection, so the tests poll
 * with PumpUntil instead of reading the result straight away. The fixture's window records its
 * messages, which lets a test count the WM_SETTINGCHANGE announcements. Root state outlasts a
 * test, so teardown restores it.
 */
#include "platform/ui/display/Monitors.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

RECT PrimaryWork()
{
    MONITORINFO info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

constexpr RECT kWholeScreen{0, 0, 1920, 1080};

// The root's work area goes back to none, and the monitors to the screen's, after each test.
class X11MonitorTest : public testing::Test {
protected:
    void TearDown() override
    {
        RunCommand("xprop -root -remove _NET_WORKAREA; xrandr --delmonitor left; xrandr --delmonitor right; "
                   "xrandr --dpi 96");
        // Without this wait the next test could still see the old work area or monitors.
        PumpUntil([] { return PrimaryWork() == kWholeScreen && VirtualScreen() == kWholeScreen; });
        DestroyWindow(m_window);
    }

    int SettingChanges() const
    {
        int count = 0;
        for (const UINT message : m_script.Seen({WM_SETTINGCHANGE}))
            count += message == WM_SETTINGCHANGE;
        return count;
    }

    ScriptedWindow m_script;
    // Must stay declared after m_script, which has to be constructed before it can create the
    // window.
    HWND m_window = m_script.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
};

}  // namespace

TEST_F(X11MonitorTest, TheRootsWorkAreaIsTheMonitorsAndMaximisedWindowsFollowIt)
{
    ShowWindow(m_window, SW_MAXIMIZE);
    EXPECT_EQ(PrimaryWork(), kWholeScreen);
    // Drops what creation and maximising recorded, so that the count covers the property change
    // alone.
    m_script.ClearSeen();

    RunCommand("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,40,1920,1000");
    // The property gives x, y, width and height, but RECT holds edges: 40 + 1000 makes the bottom
    // 1040.
    const RECT work{0, 40, 1920, 1040};
    ASSERT_TRUE(PumpUntil([&] { return PrimaryWork() == work && SettingChanges() == 1; }));
    // The predicate never holds, so this pumps for the full timeout and gives a second
    // announcement time to show up.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(SettingChanges(), 1) << "once";
    RECT maximised{};
    GetWindowRect(m_window, &maximised);
    EXPECT_EQ(maximised.top, work.top - GetSystemMetrics(SM_CYFRAME)) << "the work area grown by the frame";

    struct Case {
        const char* property;
        RECT work;
    };
    // In the last case the right edge, 1800 + 500 = 2300, is cut to 1920, while the height of 500
    // fits.
    const Case cases[] = {
        {"-f _NET_WORKAREA 8c -set _NET_WORKAREA 1,2,3,4", kWholeScreen},    // the wrong format
        {"-f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,800", kWholeScreen},   // too short
        {"-f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,0,0", kWholeScreen},   // empty
        {"-f _NET_WORKAREA 32c -set _NET_WORKAREA 1800,0,500,500", RECT{1800, 0, 1920, 500}},  // cut
    };
    for (const Case& each : cases) {
        // Starting from a valid area makes the fallback a visible change; otherwise the whole
        // screen left by the previous case would satisfy the wait at once.
        RunCommand("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,40,1920,1000");
        PumpUntil([&] { return PrimaryWork() == work; });
        RunCommand(std::string("xprop -root ") + each.property);
        EXPECT_TRUE(PumpUntil([&] { return PrimaryWork() == each.work; })) << each.property;
    }
}

TEST_F(X11MonitorTest, RandrsMonitorsAreTheLayersWithThePrimaryFirst)
{
    // Xvfb reports no event for a monitor that a client sets: a change of the screen's size in
    // millimetres that follows tells the clients.
    RunCommand("xrandr --setmonitor left 960/250x1080/280+0+0 screen; xrandr --setmonitor right "
               "960/250x1080/280+960+0 none; xrandr --dpi 97");
    MONITORINFO left;
    MONITORINFO right;
    // Before the split both points lie on one monitor, so the rectangles are compared too. Several
    // announcements are accepted, as more than one change is made.
    EXPECT_TRUE(PumpUntil([&] {
        return GetMonitorInfoW(MonitorFromPoint(POINT{100, 100}, MONITOR_DEFAULTTONULL), &left)
               && GetMonitorInfoW(MonitorFromPoint(POINT{1500, 100}, MONITOR_DEFAULTTONULL), &right)
               && left.rcMonitor == (RECT{0, 0, 960, 1080}) && right.rcMonitor == (RECT{960, 0, 1920, 1080})
               && SettingChanges() >= 1;
    })) << "two monitors, announced";
    EXPECT_EQ(left.dwFlags, MONITORINFOF_PRIMARY) << "the first that RandR lists, when none is primary";
}
