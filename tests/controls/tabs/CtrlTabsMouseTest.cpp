/*
 * Drives the tab strip with mouse input and a clock moved by hand, and checks the hot state, the
 * notices to the parent, capture, hover fades, tips, the right-click menu and icon animation.
 * Moves and clicks go through the fixture or straight to the strip as messages; the owner window
 * writes down the notices it gets, and tests clear that list before the step they look at. Posted
 * work needs pumping before results are read. A held scroll arrow keeps control in its own message
 * loop, so that test works from a message hook inside the loop.
 */
#include "controls/tabs/CtrlTabs.h"

#include "graphics/GrfxImageList.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/win/processes/Thread.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/controls/tabs/TestTabStrip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::TabNotice;

class CtrlTabsMouseTest : public test::TabStripTest {
protected:
    // The point is in the strip's client coordinates and can also be used as a screen position
    // because of where the strip lies.
    CPoint ButtonCentre(DWORD bit) const
    {
        CRect rect;
        m_strip->GetButtonRect(bit, &rect);
        return rect.CenterPoint();
    }
    // The strip lies at the screen's origin.
    void MoveOver(CPoint point)
    {
        MoveTo(point);
        PumpUntilIdle();
    }
    // Each tick's steps taken, until the fades end.
    void RunFades()
    {
        // Runs a fixed number of ticks rather than watching the levels. Pumping after each tick
        // lets its step reach the strip before the next one.
        for (int tick = 0; tick < 30; ++tick) {
            m_fades.Tick();
            PumpUntilIdle();
        }
    }
};

// The hot tab is held as an index, so it has to follow changes to the row: deleting the hot tab
// makes it -1, inserting before it turns 0 into 1, and deleting that tab turns 1 back into 0.
TEST_F(CtrlTabsMouseTest, DeletingTheHotTabClearsItSoThatTheNextMoveTouchesNoDeletedTab)
{
    MakeStrip();
    AddTabs(3);
    MoveOver(InTab(2));
    ASSERT_EQ(m_strip->HotTab(), 2);
    m_strip->DeleteTab(2);
    EXPECT_EQ(m_strip->HotTab(), -1);
    MoveOver(InTab(0));
    EXPECT_EQ(m_strip->HotTab(), 0);
    // A tab before the hot one moves it down with its record.
    m_strip->InsertTab(0, L"first", -1, nullptr, nullptr, nullptr);
    EXPECT_EQ(m_strip->HotTab(), 1);
    m_strip->DeleteTab(0);
    EXPECT_EQ(m_strip->HotTab(), 0);
}

// Where two buttons share a message, wParam tells them apart, as 0x40 and 0x80 do for the zoom
// pair and 0x200 and 0x400 for the two splits.
TEST_F(CtrlTabsMouseTest, EveryStripButtonSendsItsMessageToTheParent)
{
    const struct {
        std::string name;
        DWORD bit;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"Lock", CCtrlTabs::kLock, WM_APP_TABS_TOGGLE, 0},
        {"Settings", CCtrlTabs::kSettings, WM_APP_TABS_SETTINGS, 0},
        {"Rotate", CCtrlTabs::kRotate, WM_APP_TABS_ROTATE, 0},
        {"Split Cells", CCtrlTabs::kSplitCells, WM_APP_TABS_SPLIT_CELLS, 0},
        {"Zoom In", CCtrlTabs::kZoomIn, WM_APP_TABS_ZOOM, 0x40},
        {"Zoom Out", CCtrlTabs::kZoomOut, WM_APP_TABS_ZOOM, 0x80},
        {"Merge", CCtrlTabs::kMerge, WM_APP_TABS_MERGE, 0},
        {"Split Horizontally", CCtrlTabs::kSplitHorizontally, WM_APP_TABS_SPLIT, 0x200},
        {"Split Vertically", CCtrlTabs::kSplitVertically, WM_APP_TABS_SPLIT, 0x400},
        {"Full Screen", CCtrlTabs::kFullScreen, WM_APP_TABS_FULL_SCREEN, 1},
        {"Close", CCtrlTabs::kClose, WM_APP_TABS_CLOSE, 0},
        {"Tomorrow", CCtrlTabs::kTomorrow, 2041, 0},
        {"Next Week", CCtrlTabs::kNextWeek, 2043, 0},
        {"Next Month", CCtrlTabs::kNextMonth, 2045, 0},
        {"Back", CCtrlTabs::kBack, WM_APP_TABS_BACK, 0},
        {"Forward", CCtrlTabs::kForward, WM_APP_TABS_FORWARD, 0},
        {"This Month", CCtrlTabs::kThisMonth, 2044, 0},
        {"This Week", CCtrlTabs::kThisWeek, 2042, 0},
        {"Today", CCtrlTabs::kToday, 2040, 0},
        {"Availability", CCtrlTabs::kAvailability, 2046, 0},
    };
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) {
        s.m_bLockButton = s.m_bSettingsButton = s.m_bRotateButton = s.m_bSplitCellsButton = TRUE;
        s.m_bZoomButtons = s.m_bMergeButton = s.m_bSplitButtons = s.m_bFullScreenButton = TRUE;
        s.m_bCloseButton = s.m_bNextPeriodButtons = s.m_bBackForwardButtons = TRUE;
        // Twenty buttons at 21 pixels each need 420, more than the usual 400-pixel strip, hence
        // the width of 600 below.
        s.m_bThisPeriodButtons = s.m_bAvailabilityButton = TRUE;
    }, RECT{0, 0, 600, 24});
    strip.m_bFullScreen = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty list makes the comparison exact: a click must give one notice,
        // with the strip's handle in it, and no second one.
        m_owner.told.clear();
        Click(ButtonCentre(c.bit));
        PumpUntilIdle();
        EXPECT_EQ(m_owner.told, (std::vector<TabNotice>{{c.message, c.wParam, Handle()}}));
    }
    EXPECT_TRUE(strip.m_bLocked) << "the Lock button flips its state";

    // A disabled button does nothing; Settings keeps the owner's disabling through the layout.
    strip.ModifyTabStyle(CCtrlTabs::kSettings, false);
    strip.UpdateLayout();
    m_owner.told.clear();
    Click(ButtonCentre(CCtrlTabs::kSettings));
    PumpUntilIdle();
    EXPECT_TRUE(m_owner.told.empty());
}

// Drives a held scroll arrow from inside its loop: every time the loop takes the strip's timer, the
// clock moves on 10 ms and the offset is written down; after the last tick the button comes up.
struct ScrollDriver {
    // A hook procedure gets no context argument, so it finds its driver here. It must be set
    // before the hook is installed and stay valid until the hook is removed.
    static inline ScrollDriver* current = nullptr;
    ManualClock* clock = nullptr;
    CCtrlTabs* strip = nullptr;
    DWORD start = 0;
    // Counts the kick as well as the timer messages; when it reaches 0 the button is released and
    // the hook stops acting.
    int ticksLeft = 0;
    std::vector<std::pair<DWORD, int>> ticks;  // the tick's time since the press, the offset before it

    static LRESULT Hook(int code, WPARAM removal, LPARAM lParam)
    {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        ScrollDriver& driver = *current;
        // The kick is a message posted to the owner before the press. The clock stands still until
        // the hook moves it, so this first message sets it going; it uses one of the ticks but
        // writes nothing down.
        const bool kick = message.message == WM_APP + 77;
        const bool tick = message.message == WM_TIMER && message.hwnd == driver.strip->m_hWnd && message.wParam == 100;
        // Messages that are merely peeked at also pass through this hook. Counting just the
        // removed ones keeps the clock from moving twice for one message.
        if (removal == PM_REMOVE && (kick || tick) && driver.ticksLeft > 0) {
            driver.clock->Advance(10);
            if (tick)
                driver.ticks.emplace_back(driver.clock->Now() - driver.start, driver.strip->ScrollOffset());
            // Without this release the strip's loop would go on holding the arrow and the press
            // would not return to the test.
            if (--driver.ticksLeft == 0)
                ::PostMessage(driver.strip->m_hWnd, WM_LBUTTONUP, 0, 0);
        }
        return CallNextHookEx(nullptr, code, removal, lParam);
    }
};

TEST_F(CtrlTabsMouseTest, AHeldScrollArrowStepsAtOnceAfter200MillisecondsAndThenEvery20UntilTheClamp)
{
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bScrollButtons = TRUE; });
    for (int index = 0; index < 4; ++index)
        strip.AddTab(CDataStringID(CString(L'W', 12)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    CRect area;
    strip.CalcTabArea(&area);
    // The lowest offset the row may reach, with the last tab's right edge at the area's right
    // edge; the total's 2 extra pixels are taken off first.
    const int minimum = area.right - (strip.GetTotalTabWidth() - 2);
    ASSERT_LT(minimum, -100) << "the fixture's tabs overrun the area by several steps";

    // 400 ticks of 10 ms hold the arrow for four seconds, time for over a hundred steps of 20
    // pixels.
    ScrollDriver driver{&m_clock, &strip, m_clock.Now(), 400, {}};
    ScrollDriver::current = &driver;
    // The hook covers this thread alone and has to be in place before the press, since the strip's
    // loop runs inside the SendMessage below and returns only after the release.
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &ScrollDriver::Hook, nullptr, ::GetCurrentThreadId());
    ::PostMessage(m_owner.m_hWnd, WM_APP + 77, 0, 0);
    const CPoint arrow = ButtonCentre(CCtrlTabs::kScrollRight);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
    UnhookWindowsHookEx(hook);
    ScrollDriver::current = nullptr;

    // The times at which the offset had moved on since the tick before, and where to.
    std::vector<std::pair<DWORD, int>> steps;
    // The hook sees a tick before the strip handles it. A change between two entries was therefore
    // made by the earlier tick, so the time comes from that entry and the new offset from the
    // later one.
    for (size_t tick = 1; tick < driver.ticks.size(); ++tick)
        if (driver.ticks[tick].second != driver.ticks[tick - 1].second)
            steps.emplace_back(driver.ticks[tick - 1].first, driver.ticks[tick].second);
    ASSERT_FALSE(driver.ticks.empty());
    EXPECT_EQ(driver.ticks.front().second, -20) << "a step at once";
    ASSERT_GE(steps.size(), 3u);
    int expected = -20;
    for (size_t step = 0; step < steps.size(); ++step) {
        // Starts from the -20 of the immediate step and goes down by 20 until the limit: with a
        // limit of -110 the values would be -40, -60, -80, -100 and -110.
        expected = std::max(expected - 20, minimum);
        // On a grid of 10 ms, waits that must be exceeded end one tick late: more than 200 gives
        // 210, and more than 20 gives 30 between steps.
        EXPECT_EQ(steps[step].first, 210 + 30 * step) << "step " << step;
        EXPECT_EQ(steps[step].second, expected) << "step " << step;
    }
    EXPECT_EQ(strip.ScrollOffset(), minimum) << "held until the clamp";
    EXPECT_FALSE(strip.IsButtonEnabled(CCtrlTabs::kScrollRight));
    EXPECT_TRUE(strip.IsButtonEnabled(CCtrlTabs::kScrollLeft));
    EXPECT_NE(::GetCapture(), strip.m_hWnd) << "let go after the loop";
    EXPECT_TRUE(m_owner.told.empty()) << "the arrows tell the parent nothing";
}

TEST_F(CtrlTabsMouseTest, AToolWithoutItsPlaceShowsNoTipOverTheStrip)
{
    MakeStrip([](CCtrlTabs& s) { s.m_bCloseButton = TRUE; });
    AddTabs(2);
    m_strip->SetTabTip(1, CDataStringID(L"Second"));
    MoveTo(InTab(0));
    // Waits long enough for a tip to appear, so that its absence means something.
    Pass(1500);
    EXPECT_FALSE(Shown(Current())) << "neither a button's tip nor another tab's over a tab without one";
}

TEST_F(CtrlTabsMouseTest, APressThatLeavesTheControlBeforeTheReleaseSendsNothing)
{
    MakeStrip([](CCtrlTabs& s) { s.m_bCloseButton = TRUE; });
    const CPoint close = ButtonCentre(CCtrlTabs::kClose);
    MoveOver(close);
    Press(close);
    PumpUntilIdle();
    // This point is well outside the strip. Leaving must clear the hot button, and the release
    // there must neither send Close nor leave the capture with the strip.
    MoveOver(CPoint(500, 300));
    Release(CPoint(500, 300));
    PumpUntilIdle();
    EXPECT_TRUE(m_owner.told.empty());
    EXPECT_EQ(m_strip->HotButton(), -1);
    EXPECT_NE(::GetCapture(), m_strip->m_hWnd);
}

TEST_F(CtrlTabsMouseTest, TheCaptureGoesBackToTheWindowThatHeldIt)
{
    MakeStrip();
    AddTabs(2);
    // With the capture held by the owner, mouse input goes to the owner. The moves are therefore
    // sent to the strip by hand as well.
    m_owner.SetCapture();
    // The holder forwards its moves to the strip, as a popup does to its page's strip.
    const CPoint over = InTab(1);
    MoveOver(over);
    m_strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(::GetCapture(), m_strip->m_hWnd);
    EXPECT_EQ(m_strip->HotTab(), 1);
    MoveOver(CPoint(500, 300));
    m_strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 300));
    // The strip took the capture for its hover and must hand it back to the former holder when the
    // mouse leaves, not simply release it.
    EXPECT_EQ(::GetCapture(), m_owner.m_hWnd);
    EXPECT_EQ(m_strip->HotTab(), -1);
    ::ReleaseCapture();
}

// Hover levels run from 0 to 10. Going in jumps to 10 without a tick, while going out needs the
// fade's ticks, so the levels of 0 are checked after RunFades. A tab and a button fade
// independently of each other.
TEST_F(CtrlTabsMouseTest, HoverFadesReachTheTabAndTheButtonByTheirIds)
{
    MakeStrip([](CCtrlTabs& s) { s.m_bCloseButton = TRUE; });
    AddTabs(2);
    MoveOver(InTab(1));
    EXPECT_EQ(m_strip->GetTabRecord(1).m_button.m_hoverLevel, 10) << "a fade-in arrives at once";
    MoveOver(ButtonCentre(CCtrlTabs::kClose));
    EXPECT_EQ(m_strip->ButtonHover(CCtrlTabs::kClose), 10);
    RunFades();
    EXPECT_EQ(m_strip->GetTabRecord(1).m_button.m_hoverLevel, 0) << "faded out as the mouse left it";
    MoveOver(CPoint(500, 300));
    RunFades();
    EXPECT_EQ(m_strip->ButtonHover(CCtrlTabs::kClose), 0);
    EXPECT_EQ(m_strip->GetTabRecord(0).m_button.m_hoverLevel, 0);
}

// With a Close button a right click first activates the tab under the mouse and then opens the
// menu, so the selection notice comes even if the menu is left. Without one the click changes
// nothing.
TEST_F(CtrlTabsMouseTest, ARightClickWithCloseActivatesTheTabAndItsMenuClosesIt)
{
    const struct {
        std::string name;
        BOOL closeButton;
        std::vector<WPARAM> keys;  // typed into the menu
        std::vector<UINT> told;
        int active;
    } cases[] = {
        {"Close chosen", TRUE, {VK_DOWN, VK_RETURN}, {WM_APP_TAB_SELECTED, WM_APP_TABS_CLOSE}, 1},
        {"menu left", TRUE, {VK_ESCAPE}, {WM_APP_TAB_SELECTED}, 1},
        {"no Close button", FALSE, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plus sign turns the lambda into a plain function pointer, which the conditional
        // needs to find a common type with nullptr.
        CCtrlTabs& strip = MakeStrip(c.closeButton ? +[](CCtrlTabs& s) { s.m_bCloseButton = TRUE; } : nullptr);
        AddTabs(2);
        strip.ActivateTab(0);
        m_owner.told.clear();
        // The keys are typed ahead so that they are waiting when the menu opens; the menu would
        // otherwise wait for input during the click.
        for (const WPARAM key : c.keys)
            Tap(m_main.m_hWnd, key);
        const CPoint point = InTab(1);
        strip.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
        PumpUntilIdle();
        std::vector<UINT> told;
        for (const TabNotice& notice : m_owner.told)
            told.push_back(notice.message);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(Active(), c.active);
    }
}

// The list has 4 frames and the animation starts at 2. After 90 ms it is still 2, at 110 it is 3,
// and at 210 it wraps to 0.
TEST_F(CtrlTabsMouseTest, TheIconAnimationStepsEvery100MillisecondsWhileTheStripIsShown)
{
    CGrfxImageList frames;
    frames.count = 4;
    MakeStrip();
    AddTabs(2);
    m_strip->StartTabAnimation(1, CGrfxImage(&frames, 2, 2));
    EXPECT_TRUE(m_strip->IsAnyTabAnimating());
    const auto frame = [&] { return m_strip->GetTabRecord(1).m_button.m_image.GetIndex(); };
    Pass(90);
    EXPECT_EQ(frame(), 2);
    Pass(20);
    EXPECT_EQ(frame(), 3);
    Pass(100);
    EXPECT_EQ(frame(), 0) << "round the strip";
    m_strip->ShowWindow(SW_HIDE);
    // Lets another step come due while the strip is hidden, after which the animation must have
    // ended and its icon be gone.
    Pass(100);
    EXPECT_FALSE(m_strip->IsAnyTabAnimating()) << "stopped while hidden";
    EXPECT_EQ(frame(), -1) << "without its icon";
    m_strip->ShowWindow(SW_SHOW);
    m_strip->StartTabAnimation(0, CGrfxImage(&frames, 0, 2));
    m_strip->StopTabAnimation(0);
    EXPECT_FALSE(m_strip->IsAnyTabAnimating());
    // Time for two more steps, to show that a stopped animation does not bring its icon back.
    Pass(200);
    EXPECT_EQ(m_strip->GetTabRecord(0).m_button.m_image.GetIndex(), -1);
}

}  // namespace
