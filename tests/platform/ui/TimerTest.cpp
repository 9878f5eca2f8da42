/*
 * Checks when timers come due, in what order, on which thread, and who handles them. A ManualClock
 * replaces real time, so a test advances it by exact amounts and then drains the queue to see
 * which timer messages appear. Timers with a procedure record their ids in a shared list that is
 * cleared before each test. System timers are the exception to the message path: their procedure
 * runs inside the retrieval, and no message is handed out.
 */
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr UINT kPosted = WM_APP + 40;

// Global because a timer procedure is a plain function and gets no pointer to the test.
std::vector<UINT_PTR> g_procedureTicks;

void NoteTick(HWND, UINT, UINT_PTR id, DWORD)
{
    g_procedureTicks.push_back(id);
}

class TimerTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = script.Create();
        g_procedureTicks.clear();
    }
    void TearDown() override { DestroyWindow(window); }

    ManualClock clock;
    ScriptedWindow script;
    HWND window = nullptr;
};

}  // namespace

TEST_F(TimerTest, ATimerComesDueAfterItsPeriodAndAfterPostedMessages)
{
    ASSERT_EQ(SetTimer(window, 5, 100, nullptr), 5u);
    clock.Advance(99);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{}) << "not due yet";
    clock.Advance(1);
    PostMessage(window, kPosted, 0, 0);
    // The timer was due before the message was posted, yet the posted one comes first: timer
    // messages are given out last.
    EXPECT_EQ(DrainMessages(), (std::vector<UINT>{kPosted, WM_TIMER}));
}

TEST_F(TimerTest, ATimerThatWaitedSeveralPeriodsGivesOneMessage)
{
    SetTimer(window, 5, 100, nullptr);
    // Five periods have passed, but only one message is owed. Taking it at 550 restarts the
    // period, so the next is due at 650 and not at 600.
    clock.Advance(550);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER});
    clock.Advance(99);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{}) << "the next period started when the message was taken";
    clock.Advance(1);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER});
}

TEST_F(TimerTest, TimersComeDueInTheOrderOfTheirDueTimes)
{
    SetTimer(window, 1, 300, nullptr);
    SetTimer(window, 2, 100, nullptr);
    SetTimer(window, 3, 200, nullptr);
    // All three are due by now. They must come by due time, 100, 200 and 300, and not by id or by
    // the order they were set. The clock stands still during the loop, so none comes due twice.
    clock.Advance(300);
    std::vector<WPARAM> ids;
    MSG message;
    while (PeekMessage(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        ids.push_back(message.wParam);
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 3, 1}));
}

TEST_F(TimerTest, SettingATimerAgainRestartsItsPeriodAndKillingStopsIt)
{
    SetTimer(window, 5, 100, nullptr);
    clock.Advance(80);
    // Set again at 80, the timer is due at 180 instead of 100, so nothing comes at 160.
    SetTimer(window, 5, 100, nullptr);
    clock.Advance(80);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{});
    clock.Advance(20);
    MSG message;
    // PM_NOREMOVE leaves the message due, so the kill below has something to take back.
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{}) << "a killed timer's due message goes too";
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(KillTimer(window, 5));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(TimerTest, DispatchRunsTheTimersOwnProcedureOnly)
{
    SetTimer(window, 8, 50, &NoteTick);
    clock.Advance(50);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER});
    EXPECT_EQ(g_procedureTicks, std::vector<UINT_PTR>{8});
    EXPECT_TRUE(script.Seen({WM_TIMER}).empty()) << "the procedure, not the window, takes it";

    // The procedure address is a valid one, but no timer has id 9. Dispatch must look the timer up
    // before calling what lParam holds.
    MSG forged;
    forged.hwnd = window;
    forged.message = WM_TIMER;
    forged.wParam = 9;
    forged.lParam = reinterpret_cast<LPARAM>(&NoteTick);
    DispatchMessage(&forged);
    EXPECT_EQ(g_procedureTicks, std::vector<UINT_PTR>{8}) << "no such timer";
}

TEST_F(TimerTest, ThreadTimersGetIdsOfTheirOwn)
{
    const UINT_PTR first = SetTimer(nullptr, 0, 50, &NoteTick);
    const UINT_PTR second = SetTimer(nullptr, 0, 50, &NoteTick);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // Besides keeping its id, this restarts the first timer with a period of 70, so at 60 only the
    // second one, due at 50, has run.
    EXPECT_EQ(SetTimer(nullptr, first, 70, &NoteTick), first) << "an id in use is kept";
    clock.Advance(60);
    DrainMessages();
    EXPECT_EQ(g_procedureTicks, std::vector<UINT_PTR>{second});
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
}

TEST_F(TimerTest, ATimerFiresOnTheThreadThatSetItOnly)
{
    SetTimer(window, 5, 100, nullptr);
    std::atomic<bool> otherSaw = false;
    std::atomic<bool> otherReady = false;
    std::thread other([&] {
        const UINT_PTR own = SetTimer(nullptr, 0, 1000, nullptr);
        otherReady = true;
        MSG message;
        GetMessage(&message, nullptr, 0, 0);
        otherSaw = message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == own;
    });
    // The other timer must be set while the clock is still at its start. Its 1000 then falls due
    // after the two advances of 100 and 900.
    ASSERT_TRUE(Eventually([&] { return otherReady.load(); }));
    clock.Advance(100);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER});
    clock.Advance(900);
    other.join();
    EXPECT_TRUE(otherSaw) << "the other thread woke for its own timer, on the moved clock";
}

TEST_F(TimerTest, AnotherThreadsWindowTakesNoTimer)
{
    UINT_PTR set = 1;
    DWORD error = 0;
    std::thread([&] {
        set = SetTimer(window, 5, 100, nullptr);
        // The last error is kept per thread, so it has to be read before this thread ends.
        error = GetLastError();
    }).join();
    EXPECT_EQ(set, 0u);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
}

TEST_F(TimerTest, PeriodsAreKeptWithinTheLimits)
{
    SetTimer(window, 5, 1, nullptr);
    // A period of 1 is raised to USER_TIMER_MINIMUM, so one step short of that nothing is due.
    clock.Advance(USER_TIMER_MINIMUM - 1);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{});
    clock.Advance(1);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER});
}

TEST_F(TimerTest, ASystemTimerRunsInsideTheRetrievalAndNoLoopSeesIt)
{
    ASSERT_EQ(SetSystemTimer(window, 5, 100, &NoteTick), 5u);
    SetTimer(window, 5, 300, nullptr);
    clock.Advance(100);
    MSG message{};
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) << "a look runs it too";
    EXPECT_EQ(g_procedureTicks, std::vector<UINT_PTR>{5});
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{}) << "and its next period started then";
    // The clock is now at 300. The system timer, restarted at 100, has missed 200 and 300 but runs
    // once, while the program's timer reaches its first 300.
    clock.Advance(200);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{WM_TIMER}) << "the program's timer of the same id is apart";
    EXPECT_EQ(g_procedureTicks, (std::vector<UINT_PTR>{5, 5})) << "once for the two periods it waited";
    EXPECT_TRUE(KillSystemTimer(window, 5));
    EXPECT_FALSE(KillSystemTimer(window, 5));
    // Still succeeds after the system timer of the same id was killed, as the two kinds are kept
    // apart.
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_EQ(SetSystemTimer(nullptr, 1, 100, &NoteTick), 0u) << "only for a window";
}
