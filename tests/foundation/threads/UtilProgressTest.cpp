/*
 * Drives progress frames through the free functions and compares what the bar and the text control
 * were given. BeginProgress opens a frame, BeginProgressSteps gives a run of steps its share of
 * the bar, StepProgress moves it and EndProgress closes the innermost frame. Frames belong to the
 * thread and outlive a test that fails halfway, so the fixture closes what is left. Tests of the
 * text's timing move a message clock by hand, while the pause at the full bar is measured in real
 * time.
 */
#include "foundation/threads/UtilProgress.h"

#include "platform/ui/input/Cursor.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "tests/foundation/threads/TestMessageClock.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/foundation/threads/TestWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <thread>
#include <vector>

namespace {

// Closes what a failed test left open, so that the next starts without frames.
class ProgressFrames : public ::testing::Test {
protected:
    // The body runs before the member windows is destroyed, so the frames are closed while their
    // controls still exist.
    ~ProgressFrames() override
    {
        while (IsProgressActive())
            EndProgress();
    }

    TestProgressWindows windows;
};

// The percentages of texts of the form "... (n%)", in order.
std::vector<int> ShownPercents(const std::vector<CString>& texts)
{
    std::vector<int> percents;
    for (const CString& text : texts) {
        // The last parenthesis counts, so a step text may hold others. "Part (20%)" is read from
        // "20%)" and gives 20, as the conversion stops at the percent sign; a text without a
        // parenthesis, such as "Checking" or the empty one, adds nothing.
        const int open = text.ReverseFind(L'(');
        if (open >= 0)
            percents.push_back(static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text) + open + 1, nullptr, 10)));
    }
    return percents;
}

}  // namespace

TEST_F(ProgressFrames, NestedFramesDriveTheOuterControlsAndOnlyTheLastEndHidesThem)
{
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    BeginProgress(windows.Bar(), windows.Text(), 100, L"Loading");
    BeginProgressSteps(2, 40, L"", 0, 100);
    EXPECT_TRUE(windows.IsBarVisible());
    StepProgress(L"");
    // Two steps share 40 points of the bar, so one step moves it by 20.
    EXPECT_EQ(windows.Position(), 20);

    TestProgressWindows other;
    BeginProgress(other.Bar(), other.Text(), 50, L"Inner");
    BeginProgressSteps(5, 50, L"Part", 0, 100);
    StepProgress(L"");
    // The controls of a nested frame are left alone: its range, position and text all go to the
    // outer frame's controls, so the range of 50 appears there after the 100.
    EXPECT_TRUE(other.ranges.empty());
    EXPECT_TRUE(other.texts.empty());
    EXPECT_EQ(windows.ranges, (std::vector<int>{100, 50}));
    EXPECT_EQ(windows.Position(), 10);  // the inner frame began at 0 and stepped 50 / 5
    EXPECT_EQ(windows.texts.back(), L"Part (20%)");

    EndProgress();
    // One frame is still open, so the bar stays visible and the wait cursor stays on; the end of
    // the outermost frame hides the bar, empties the text and brings the arrow back.
    EXPECT_TRUE(IsProgressActive());
    EXPECT_TRUE(windows.IsBarVisible());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));

    EndProgress();
    EXPECT_FALSE(IsProgressActive());
    EXPECT_FALSE(windows.IsBarVisible());
    EXPECT_EQ(windows.texts.back(), L"");
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(ProgressFrames, WithoutAnOpenFrameNothingHappens)
{
    // Left in the queue as a probe: a step that served messages without a frame would take it out,
    // and the peek at the end would find nothing.
    PostMessage(windows.Text(), WM_COMMAND, 0, 0);
    BeginProgressSteps(10, 100, L"Steps", 0, 100);
    StepProgress(L"Step");
    EndProgress();
    EXPECT_FALSE(IsProgressActive());
    EXPECT_TRUE(windows.positions.empty());
    EXPECT_TRUE(windows.texts.empty());
    MSG left;
    EXPECT_TRUE(PeekMessage(&left, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));  // no pump either
}

TEST_F(ProgressFrames, StepsMoveTheBarFromWhereItStoodUpToItsRange)
{
    BeginProgress(windows.Bar(), nullptr, 20, L"");
    BeginProgressSteps(1, 6, L"", 0, 100);
    StepProgress(L"");
    // Asks for 40 points where only 14 are left. The second of the four steps would reach 26 and
    // is held at 20, and the last two no longer move the bar.
    BeginProgressSteps(4, 40, L"", 0, 100);
    for (int i = 0; i < 4; ++i)
        StepProgress(L"");
    // Set only when it moves: 6 + 10, then the range.
    EXPECT_EQ(windows.positions, (std::vector<int>{0, 6, 16, 20}));
    // The counter starts again with each run and counts the steps that left the bar in place too:
    // 4, not 5 for both runs and not 2 for the moves.
    EXPECT_EQ(GetThreadProgress().front().stepCounter, 4);
}

// Each run of steps shows its own 100 percent, but only the step that fills the bar holds it there.
TEST_F(ProgressFrames, OnlyTheFullBarPausesAtOneHundredPercent)
{
    BeginProgress(windows.Bar(), windows.Text(), 30, L"");
    const auto secondsOf = [](auto&& steps) {
        const auto start = std::chrono::steady_clock::now();
        steps();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Two runs of 10 points bring the bar to 20 of 30. Both texts reach 100 percent, yet neither
    // step may pause, so together they stay under a tenth of a second.
    const double parts = secondsOf([] {
        for (int part = 0; part < 2; ++part) {
            BeginProgressSteps(1, 10, L"Part", 0, 100);
            StepProgress(L"");
        }
    });
    BeginProgressSteps(1, 10, L"Last", 0, 100);
    // The third run takes the bar from 20 to 30, its full range, so this single step has to last a
    // tenth of a second or more.
    const double last = secondsOf([] { StepProgress(L""); });
    EXPECT_EQ(ShownPercents(windows.texts), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(windows.positions.back(), 30);
    EXPECT_LT(parts, 0.1);
    EXPECT_GE(last, 0.1);
}

TEST_F(ProgressFrames, NoStepsCountAsOneTakenAtOnce)
{
    BeginProgress(windows.Bar(), windows.Text(), 100, L"Saving");
    BeginProgressSteps(0, 30, L"", 0, 100);
    EXPECT_EQ(windows.Position(), 30);
    // Without a step text the frame's text shows the bar's share.
    EXPECT_EQ(windows.texts.back(), L"Saving (30%)");
}

TEST_F(ProgressFrames, AStepTextShowsAtOnceOnlyWhenTheStepsBeginAtZeroPercent)
{
    BeginProgress(windows.Bar(), windows.Text(), 100, L"");
    BeginProgressSteps(4, 100, L"Second half", 50, 100);
    EXPECT_TRUE(windows.texts.empty());
    StepProgress(L"");
    // A quarter of the way from 50 to 100 is 62.5, shown without its fraction.
    EXPECT_EQ(windows.texts.back(), L"Second half (62%)");
    BeginProgressSteps(4, 100, L"First", 0, 100);
    EXPECT_EQ(windows.texts.back(), L"First");
    // A text given with the step replaces the one the run began with, and keeps the percentage
    // behind it.
    StepProgress(L"Renamed");
    EXPECT_EQ(windows.texts.back(), L"Renamed (25%)");
}

TEST_F(ProgressFrames, ThousandStepsShowTheTextAboutEveryHundredMillisecondsAndAtTheEnd)
{
    TestMessageClock clock;
    BeginProgress(windows.Bar(), windows.Text(), 100, L"");
    BeginProgressSteps(1000, 100, L"Checking", 0, 100);
    for (int i = 0; i < 1000; ++i) {
        clock.Advance(1);
        StepProgress(L"");
    }
    // One step is a tenth of a percent and one millisecond. The first step shows 0, step 101 shows
    // 10 and so on up to step 901 with 90. From 99 percent on the clock no longer matters: steps
    // 990 to 999 each show 99, and step 1000 shows 100.
    std::vector<int> expected{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    expected.insert(expected.end(), 10, 99);
    expected.push_back(100);
    EXPECT_EQ(ShownPercents(windows.texts), expected);
}

TEST_F(ProgressFrames, JumpsOfTenPointsShowWhileTheClockStands)
{
    struct ProgressJumpCase {
        int steps;
        std::vector<int> shown;
    };
    const ProgressJumpCase cases[] = {
        {5, {20, 40, 60, 80, 100}},
        {10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {11, {9, 100}},  // steps of 9 points wait for the clock, but for the first and the end
    };
    TestMessageClock clock;
    for (const ProgressJumpCase& jumps : cases) {
        // Puts the last text of the case before far enough back that the first step of this one
        // shows its text at once, even with a jump of only 9 points.
        clock.Advance(1000);
        BeginProgress(windows.Bar(), windows.Text(), 100, L"");
        BeginProgressSteps(jumps.steps, 100, L"Jumps", 0, 100);
        windows.texts.clear();
        for (int i = 0; i < jumps.steps; ++i)
            StepProgress(L"");
        EndProgress();
        EXPECT_EQ(ShownPercents(windows.texts), jumps.shown) << jumps.steps << " steps";
    }
}

namespace {

// The messages that reached the window procedure, in order. It is global because a plain function
// serves as the procedure.
std::vector<UINT> g_progressDispatched;

LRESULT ProgressPumpProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_progressDispatched.push_back(message);
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

TEST_F(ProgressFrames, StepsServeTheQueueButDropTheUsersInputAndLeaveTheProgramsMessages)
{
    const HWND target = CreateTestWindow(L"VantorTestProgressPump", &ProgressPumpProcedure);
    ASSERT_NE(target, nullptr);
    BeginProgress(nullptr, nullptr, 100, L"");
    BeginProgressSteps(10, 100, L"", 0, 100);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    for (const UINT message : {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL,
             WM_XBUTTONDBLCLK, WM_COMMAND, WM_USER + 5})
        PostMessage(target, message, 0, 0);
    // Creating the window has already sent it messages; only those that the step dispatches are to
    // be compared.
    g_progressDispatched.clear();
    StepProgress(L"");
    EXPECT_EQ(g_progressDispatched, (std::vector<UINT>{WM_COMMAND}));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    MSG left;
    ASSERT_TRUE(PeekMessage(&left, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, WM_USER + 5);
    // The queue is empty now, so the keys and mouse messages were taken out without reaching the
    // window, not merely left for later.
    EXPECT_FALSE(PeekMessage(&left, nullptr, 0, 0, PM_REMOVE));

    // The thread's quit is left for its own loop.
    PostQuitMessage(3);
    PumpProgressMessages();
    ASSERT_TRUE(PeekMessage(&left, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, WM_QUIT);
    EXPECT_EQ(left.wParam, 3u);
    DestroyWindow(target);
}

TEST_F(ProgressFrames, EachThreadHasFramesOfItsOwn)
{
    BeginProgress(nullptr, nullptr, 100, L"");
    // Starts as true, so that a false can only come from the other thread's answer.
    bool otherActive = true;
    std::thread([&] { otherActive = IsProgressActive(); }).join();
    EXPECT_FALSE(otherActive);
    EXPECT_TRUE(IsProgressActive());
}
