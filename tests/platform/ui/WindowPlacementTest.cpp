/*
 * Checks which rectangle, style and messages a window gets as it is maximised, minimised, restored
 * or given a stored placement on a display of two monitors. The fixture installs the monitors
 * first and a test then creates its window, because the expected rectangles depend on both. The
 * window's messages run through one scripted handler, which lets a test edit the size limits or
 * the proposed position and then records what is left. Tests change the state with ShowWindow or
 * SetWindowPlacement and compare the window's rectangle with the expected one, in some tests also
 * the recorded lists.
 */
#include "platform/ui/display/Monitors.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The width by which a window with a sizing frame overhangs the work area when maximised. It has
// to equal the SM_CYFRAME metric, because the clamp test computes its limits from that metric and
// expects the rectangle built from this constant.
constexpr LONG kFrame = 4;
// The primary monitor's work area is its screen; the second one's leaves a bar of 40 pixels below.
const DisplayMonitor kPrimaryMonitor{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}};
const DisplayMonitor kSecondMonitor{RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 984}};
// Comes to {1916, -4, 3204, 988}: the work area grown by the frame on each side, so the lower edge
// reaches 4 pixels into the bar.
const RECT kMaximisedOnSecond{1920 - kFrame, -kFrame, 3200 + kFrame, 984 + kFrame};

RECT WindowRectOf(HWND window)
{
    // The result of the call is not checked. If it writes nothing, the zeros give an empty
    // rectangle, which equals none of the expected ones.
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Turns a position and size into edges: 1916, -4 with a size of 1288 by 992 gives {1916, -4, 3204,
// 988}.
RECT Placed(const WINDOWPOS& position)
{
    return RECT{position.x, position.y, position.x + position.cx, position.y + position.cy};
}

// An overlapped window on the second monitor that records the placements it is asked for and the
// kinds of WM_SIZE it gets; a test may answer WM_GETMINMAXINFO and WM_WINDOWPOSCHANGING further.
class WindowPlacementTest : public testing::Test {
protected:
    void SetUp() override { ui::test::SetMonitors({kPrimaryMonitor, kSecondMonitor}); }
    void TearDown() override
    {
        // Goes first, while the handler and the lists it writes to still exist and the test's
        // monitors are still in place.
        DestroyWindow(window);
        ui::test::SetMonitors(ui::test::DefaultMonitors());
    }

    // Creation may send placement and size messages of its own, so the lists are emptied
    // afterwards and a test starts with what its own calls cause.
    HWND Create(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        window = script.Create(nullptr, style, normal);
        Forget();
        return window;
    }
    void Forget()
    {
        placements.clear();
        sizeKinds.clear();
    }

    const RECT normal{2000, 100, 2400, 400};
    // Both hooks may stay empty; the handler checks them before calling.
    std::function<void(MINMAXINFO&)> minMax;
    std::function<void(WINDOWPOS&)> changing;
    std::vector<RECT> placements;
    std::vector<WPARAM> sizeKinds;
    // Declared after the hooks and lists because its handler uses them through this: they are
    // constructed before it and destroyed after it.
    ScriptedWindow script{[this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO && minMax)
            minMax(*reinterpret_cast<MINMAXINFO*>(lParam));
        if (message == WM_WINDOWPOSCHANGING) {
            auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
            // Runs before the recording below, so the list holds the position as the test's hook
            // left it.
            if (changing)
                changing(position);
            // With either flag set, part of the position or size is to be ignored and the four
            // numbers don't describe a rectangle, so such a placement is not recorded.
            if ((position.flags & (SWP_NOMOVE | SWP_NOSIZE)) == 0)
                placements.push_back(Placed(position));
        }
        if (message == WM_SIZE)
            sizeKinds.push_back(wParam);
        return std::nullopt;
    }};
    HWND window = nullptr;
};

TEST_F(WindowPlacementTest, ShowStatesGiveTheirRectanglesStylesAndSizeKinds)
{
    struct Step {
        int command;
        RECT rect;
        DWORD state;  // WS_MINIMIZE, WS_MAXIMIZE or neither
        WPARAM sizeKind;
        std::vector<RECT> placements;
    };
    // The steps build on each other. SW_RESTORE has two different results here, depending on the
    // state the window was minimised from, so moving a step changes what the later ones must
    // expect.
    const std::vector<Step> steps{
        {SW_MAXIMIZE, kMaximisedOnSecond, WS_MAXIMIZE, SIZE_MAXIMIZED, {kMaximisedOnSecond}},
        {SW_RESTORE, normal, 0, SIZE_RESTORED, {normal}},
        // A minimised window keeps the rectangle it had, so that saving it at close saves that one.
        {SW_MINIMIZE, normal, WS_MINIMIZE, SIZE_MINIMIZED, {}},
        {SW_RESTORE, normal, 0, SIZE_RESTORED, {normal}},
        {SW_SHOWMAXIMIZED, kMaximisedOnSecond, WS_MAXIMIZE, SIZE_MAXIMIZED, {kMaximisedOnSecond}},
        {SW_SHOWMINIMIZED, kMaximisedOnSecond, WS_MINIMIZE, SIZE_MINIMIZED, {}},
        // A window minimised from the maximised state goes back to it.
        {SW_RESTORE, kMaximisedOnSecond, WS_MAXIMIZE, SIZE_MAXIMIZED, {kMaximisedOnSecond}},
        {SW_SHOWNORMAL, normal, 0, SIZE_RESTORED, {normal}},
    };
    Create();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "command " << step.command << " after " << sizeKinds.size());
        Forget();
        EXPECT_TRUE(ShowWindow(window, step.command)) << "it was visible";
        EXPECT_EQ(WindowRectOf(window), step.rect);
        const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
        // A window minimised from the maximised state has WS_MINIMIZE alone, so these two bits
        // can't tell where the next SW_RESTORE leads.
        EXPECT_EQ(style & (WS_MINIMIZE | WS_MAXIMIZE), step.state);
        EXPECT_EQ(IsIconic(window) != FALSE, step.state == WS_MINIMIZE);
        EXPECT_EQ(IsZoomed(window) != FALSE, step.state == WS_MAXIMIZE);
        EXPECT_EQ(sizeKinds, std::vector<WPARAM>{step.sizeKind});
        EXPECT_EQ(placements, step.placements);
        WINDOWPLACEMENT placement;
        ASSERT_TRUE(GetWindowPlacement(window, &placement));
        // The normal rectangle must survive each state, or the last SW_SHOWNORMAL would have
        // nothing to go back to.
        EXPECT_EQ(placement.rcNormalPosition, normal);
    }
}

TEST_F(WindowPlacementTest, AMaximisedPlacementComesBackMaximisedAndRestoresToItsNormalRectangle)
{
    // Created without WS_VISIBLE, so the placement call has to show the window as well as place
    // it.
    Create(WS_OVERLAPPEDWINDOW);
    // As a placement kept at close is put back: 80 % of the stored rectangle, centred in it, and
    // the window shown maximised.
    const RECT stored{2100, 50, 3100, 850};
    const LONG width = stored.right - stored.left;
    const LONG height = stored.bottom - stored.top;
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWMAXIMIZED;
    // The stored rectangle is 1000 by 800, so this is {2100 + 100, 50 + 80, 2200 + 800, 130 +
    // 640}, that is {2200, 130, 3000, 770}.
    placement.rcNormalPosition = RECT{stored.left + width / 10, stored.top + height / 10,
        stored.left + width / 10 + width * 8 / 10, stored.top + height / 10 + height * 8 / 10};
    ASSERT_TRUE(SetWindowPlacement(window, &placement));

    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WindowRectOf(window), kMaximisedOnSecond);
    EXPECT_EQ(placements, std::vector<RECT>{kMaximisedOnSecond}) << "straight to the maximised rectangle";
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(WindowRectOf(window), placement.rcNormalPosition);

    const RECT restored = WindowRectOf(window);
    // Each pair spoils one field and keeps the other valid: length 0 with a known command, then
    // the right length with command 99.
    for (const auto& [length, command] : {std::pair<UINT, UINT>{0, SW_SHOWNORMAL}, {sizeof placement, 99}}) {
        placement.length = length;
        placement.showCmd = command;
        EXPECT_FALSE(SetWindowPlacement(window, &placement));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(WindowRectOf(window), restored) << "nothing done";
}

TEST_F(WindowPlacementTest, AStoredRectangleOffEveryMonitorLandsInsideTheNearestWorkArea)
{
    struct Case {
        RECT stored;
        RECT landed;
    };
    // The first rectangle is 400 wide, so its right edge goes to 3200 and its left to 2800. The
    // second is 1100 high where 984 fit, so its height is cut while its width of 500 stays.
    const std::vector<Case> cases{
        // Right of the second monitor, which is nearest: moved in, its size kept.
        {RECT{5000, 200, 5400, 500}, RECT{2800, 200, 3200, 500}},
        // Below the second monitor's bar and larger than its work area: cut to the area.
        {RECT{2000, 1100, 2500, 2200}, RECT{2000, 0, 2500, 984}},
        // Left of the primary monitor.
        {RECT{-900, 300, -500, 600}, RECT{0, 300, 400, 600}},
        // Already inside: unchanged.
        {RECT{100, 100, 500, 400}, RECT{100, 100, 500, 400}},
    };
    Create();
    for (const Case& test : cases) {
        WINDOWPLACEMENT placement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = test.stored;
        ASSERT_TRUE(SetWindowPlacement(window, &placement));
        EXPECT_EQ(WindowRectOf(window), test.landed);
    }
}

TEST_F(WindowPlacementTest, AClampInWindowPosChangingHoldsForAWindowMaximisedOnTheSecondMonitor)
{
    // The window asks for more than the work area; its own clamp keeps it to the area and a frame.
    minMax = [](MINMAXINFO& info) {
        // The position moves out by 20 and the size grows by 60, so without the clamp the window
        // would stick out on every side.
        info.ptMaxPosition = POINT{info.ptMaxPosition.x - 20, info.ptMaxPosition.y - 20};
        info.ptMaxSize = POINT{info.ptMaxSize.x + 60, info.ptMaxSize.y + 60};
    };
    changing = [this](WINDOWPOS& position) {
        // The clamp works only if the window already counts as maximised when WM_WINDOWPOSCHANGING
        // arrives.
        if (!IsZoomed(window))
            return;
        const RECT proposed = Placed(position);
        MONITORINFO info;
        GetMonitorInfo(MonitorFromRect(&proposed, MONITOR_DEFAULTTONEAREST), &info);
        const RECT& work = info.rcWork;
        const int frame = GetSystemMetrics(SM_CYFRAME);
        // Against the usual maximised rectangle, a left edge of 1896 is pulled back to 1916 and a
        // width of 1348 is cut to 1280 + 2 * 4 = 1288. The frame counts twice in the size because
        // it overhangs on both sides.
        position.x = std::max<int>(position.x, work.left - frame);
        position.y = std::max<int>(position.y, work.top - frame);
        position.cx = std::min<int>(position.cx, work.right - work.left + 2 * frame);
        position.cy = std::min<int>(position.cy, work.bottom - work.top + 2 * frame);
    };
    Create();
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(WindowRectOf(window), kMaximisedOnSecond);
}

TEST_F(WindowPlacementTest, AWindowWithoutASizingFrameMaximisesToTheWorkAreaItself)
{
    // These styles lack WS_THICKFRAME, so there is no sizing frame to push over the edges.
    Create(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(WindowRectOf(window), kSecondMonitor.work);
}

TEST_F(WindowPlacementTest, AMinimisedWindowIsOffTheScreenForTheMouse)
{
    Create();
    // The middle of the normal rectangle. A minimised window keeps reporting that rectangle and
    // stays visible by style, so the hit test has to look at the minimised state itself.
    const POINT inside{2200, 250};
    EXPECT_EQ(WindowFromPoint(inside), window);
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(WindowFromPoint(inside), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
}

}  // namespace
