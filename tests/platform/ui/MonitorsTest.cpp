/*
 * Checks how monitors are found, described and announced, using two of different sizes that stand
 * side by side. The fixture installs the pair before a test and puts the default monitors back
 * after it, so a test may install another set midway without restoring it. The tests know the
 * areas of the monitors but not their handles, so a handle is identified by the rectangles it
 * describes. From lookup the tests go on to the system metrics and parameters, and end with the
 * message that a new set of monitors sends to windows of other threads.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Two monitors with a gap of 80 pixels between them; each work area leaves a bar of 40 pixels below.
const DisplayMonitor kLeft{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}};
const DisplayMonitor kRight{RECT{2000, 0, 3280, 1024}, RECT{2000, 0, 3280, 984}};

class MonitorsTest : public testing::Test {
protected:
    void SetUp() override { ui::test::SetMonitors({kLeft, kRight}); }
    void TearDown() override { ui::test::SetMonitors(ui::test::DefaultMonitors()); }

};

// The monitor's screen and work area.
using MonitorAreas = std::pair<RECT, RECT>;

MonitorAreas AreasOf(const DisplayMonitor& monitor)
{
    return MonitorAreas(monitor.screen, monitor.work);
}

// Gives nullopt for a handle that GetMonitorInfo refuses, so a comparison with AreasOf then fails
// as a plain mismatch and no unfilled structure is read.
std::optional<MonitorAreas> Described(HMONITOR monitor)
{
    MONITORINFO info;
    if (!GetMonitorInfo(monitor, &info))
        return std::nullopt;
    return MonitorAreas(info.rcMonitor, info.rcWork);
}

TEST_F(MonitorsTest, RectanglesAndPointsFindTheirMonitorWithEachDefault)
{
    const HMONITOR left = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    const HMONITOR right = MonitorFromPoint(POINT{2010, 10}, MONITOR_DEFAULTTONULL);
    // The table below uses both handles as expected values, so the test stops here if either is
    // not the monitor it should be.
    ASSERT_EQ(Described(left), AreasOf(kLeft));
    ASSERT_EQ(Described(right), AreasOf(kRight));
    struct Case {
        const char* name;
        RECT rect;
        HMONITOR toNull;
        HMONITOR toPrimary;
        HMONITOR toNearest;
    };
    // The greater overlap wins: 1800 to 2200 covers 120 columns of the left monitor and 200 of the
    // right, while 1700 to 2100 covers 220 and 100. In the gap nothing is covered and the distance
    // decides for MONITOR_DEFAULTTONEAREST: 1925 to 1960 is 5 pixels from the left monitor and 40
    // from the right. The empty rectangle has no area to compare, yet its position still finds a
    // monitor.
    const std::vector<Case> cases{
        {"inside the left", RECT{100, 100, 300, 200}, left, left, left},
        {"inside the right", RECT{2500, 500, 2600, 600}, right, right, right},
        {"mostly on the right", RECT{1800, 100, 2200, 200}, right, right, right},
        {"mostly on the left", RECT{1700, 100, 2100, 200}, left, left, left},
        {"in the gap, nearer the left", RECT{1925, 100, 1960, 200}, nullptr, left, left},
        {"in the gap, nearer the right", RECT{1970, 100, 1995, 200}, nullptr, left, right},
        {"below the right", RECT{2500, 1050, 2600, 1100}, nullptr, left, right},
        {"left of everything", RECT{-500, 300, -100, 400}, nullptr, left, left},
        {"empty, on the right", RECT{2500, 500, 2500, 500}, right, right, right},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(MonitorFromRect(&test.rect, MONITOR_DEFAULTTONULL), test.toNull);
        EXPECT_EQ(MonitorFromRect(&test.rect, MONITOR_DEFAULTTOPRIMARY), test.toPrimary);
        EXPECT_EQ(MonitorFromRect(&test.rect, MONITOR_DEFAULTTONEAREST), test.toNearest);
        const POINT corner{test.rect.left, test.rect.top};
        // Right and bottom edges are exclusive, so adding 1 makes a rectangle of exactly the one
        // pixel at the corner.
        const RECT dot{corner.x, corner.y, corner.x + 1, corner.y + 1};
        EXPECT_EQ(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), MonitorFromRect(&dot, MONITOR_DEFAULTTONEAREST));
    }

    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(left, &info));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    ASSERT_TRUE(GetMonitorInfo(right, &info));
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(3), &info)) << "no third monitor";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(MonitorsTest, AWindowsMonitorIsTheOneItCoversMost)
{
    ScriptedWindow script;
    // Of the 400 pixels across, 20 lie on the left monitor, 80 in the gap and 300 on the right.
    const HWND window = script.Create(nullptr, WS_POPUP, RECT{1900, 10, 2300, 300});
    EXPECT_EQ(Described(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), AreasOf(kRight));
    DestroyWindow(window);
    // A window that is gone is an error and not a window off the screen, so asking for the nearest
    // monitor gives null too.
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(MonitorsTest, TheScreenIsThePrimaryMonitor)
{
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, kLeft.work);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // Every monitor together, with a frame around.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), 3280 + 2 * GetSystemMetrics(SM_CXFRAME));
    // Both monitors start at y 0, so the taller left one alone decides the height.
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXTRACK), 1080 + 2 * GetSystemMetrics(SM_CYFRAME));
    const HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
    // In millimetres, at 96 pixels to the inch: 1920 / 96 * 25.4 = 508.
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 508);
    DeleteDC(screen);

    // Alone, the right monitor becomes the primary one although it starts at x 2000. Its width is
    // 3280 - 2000 = 1280, and its work area keeps that offset.
    ui::test::SetMonitors({kRight});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, kRight.work);
}

TEST_F(MonitorsTest, TheComboBoxAnimationIsAProcessSwitch)
{
    BOOL animates = FALSE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animates, 0));
    EXPECT_TRUE(animates);
    // The setter takes the value in the pointer argument itself, so null means FALSE here.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETCOMBOBOXANIMATION, 0, nullptr, 0));
    ASSERT_TRUE(SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animates, 0));
    EXPECT_FALSE(animates);
    // This also leaves the switch on, as the test found it. The fixture restores only the
    // monitors, and the switch would outlast the test.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETCOMBOBOXANIMATION, 0, reinterpret_cast<PVOID>(TRUE), 0));
    ASSERT_TRUE(SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animates, 0));
    EXPECT_TRUE(animates);

    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(SPI_SETWORKAREA, 0, &animates, 0)) << "the work area is the display's";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(MonitorsTest, AChangeOfTheMonitorsIsToldToEveryTopLevelWindowOfEveryThread)
{
    // The count is atomic because the window's own thread raises it and the test's thread reads
    // it. The procedure holds this, so a Counted has to stay where it was built.
    struct Counted {
        std::atomic<int> workAreaChanges = 0;
        ScriptedWindow script{[this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA)
                ++workAreaChanges;
            return std::nullopt;
        }};
        HWND window = nullptr;
    };
    Counted first, second, maximised;
    // Declared after the records above, so the threads are destroyed first, while what their
    // procedures write to still exists.
    UiThread one, two;
    one.Run([&] {
        first.window = first.script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
        maximised.window = maximised.script.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
        ShowWindow(maximised.window, SW_MAXIMIZE);
    });
    // This window is hidden and lies on the right monitor, whose work area stays the same, yet it
    // has to be told as well.
    two.Run([&] { second.window = second.script.Create(nullptr, WS_POPUP, RECT{2100, 100, 2300, 300}); });

    // The bar below the left monitor grows.
    const DisplayMonitor shrunk{kLeft.screen, RECT{0, 0, 1920, 1000}};
    ui::test::SetMonitors({shrunk, kRight});

    // Nothing is pumped or waited for in between, so both threads must have handled the message by
    // the time SetMonitors returns.
    for (const Counted* counted : {&first, &second, &maximised})
        EXPECT_EQ(counted->workAreaChanges.load(), 1);
    RECT rect{};
    GetWindowRect(maximised.window, &rect);
    // A maximised window pushes its frame out beyond the work area on all four sides, so its
    // bottom must follow the new 1000 and not the old 1040.
    const LONG frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(rect, (RECT{-frame, -frame, 1920 + frame, 1000 + frame}));
    // Only the thread that created a window can destroy it.
    one.Run([&] {
        DestroyWindow(first.window);
        DestroyWindow(maximised.window);
    });
    two.Run([&] { DestroyWindow(second.window); });
}

}  // namespace
