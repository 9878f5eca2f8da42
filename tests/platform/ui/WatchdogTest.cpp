/*
 * Checks which blocked window threads a Watchdog reports, and how often. A helper thread creates a
 * window and blocks in a wait chosen by the test, a second thread sends that window a message, and
 * the test then moves a manual clock and calls Scan itself, so thresholds are crossed without real
 * waiting. Reports arrive through a sink that fills the fixture's list under its lock. The last
 * test runs in a child process of its own.
 */
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/messages/Watchdog.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/sync/Event.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"
#include "tests/support/NoRoomForAThread.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr UINT kCall = WM_APP + 50;

ScriptedWindow g_blockedWindow;

// A thread of windows that blocks in the wait given until released, then serves what was sent.
WindowThread BlockedThread(std::function<void(HANDLE release)> wait)
{
    return WindowThread([] { return g_blockedWindow.Create(); }, [wait = std::move(wait)](HANDLE release) {
        wait(release);
        MSG message;
        // Looking at the queue delivers pending sent messages even though nothing is removed, so a
        // sender still inside SendMessage gets its answer and can be joined.
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    });
}

class WatchdogTest : public testing::Test {
protected:
    // The sink captures the fixture itself, so a watchdog given it must not outlive the test.
    Watchdog::Sink Collect()
    {
        return [this](const WatchdogReport& report) {
            const std::lock_guard guard(lock);
            reports.push_back(report);
        };
    }
    // Hands out a copy, so a caller can inspect the reports without holding the lock.
    std::vector<WatchdogReport> Reports()
    {
        const std::lock_guard guard(lock);
        return reports;
    }

    ManualClock clock;
    std::mutex lock;
    std::vector<WatchdogReport> reports;
};

}  // namespace

TEST_F(WatchdogTest, ReportsAThreadBlockedPastTheThresholdOncePerWait)
{
    // Declared outside the inner scope so that the blocked thread goes first and answers the send.
    // Declared after it in the same scope, the sender would be joined while the thread it waits
    // for is still blocked.
    std::jthread sender;
    {
        const WindowThread blocked = BlockedThread([](HANDLE release) { WaitForSingleObject(release, INFINITE); });
        ASSERT_TRUE(WaitUntilBlocked(blocked.Id()));
        sender = std::jthread([window = blocked.Window()] { SendMessage(window, kCall, 0, 0); });
        // With a threshold of 0, the first report shows that the send has reached the blocked
        // thread. The clock moves 1 per round, and waited counts what this has already added to
        // the wait.
        Watchdog soon(0, Collect());
        DWORD waited = 0;
        ASSERT_TRUE(Eventually([&] {
            clock.Advance(1);
            ++waited;
            soon.Scan();
            return !Reports().empty();
        })) << "the send waits while the thread is blocked";
        reports.clear();

        // A watchdog keeps its own record of what it reported: this one reports the same wait
        // again. If the probe took 3 rounds, the clock moves 1997 to reach exactly 2000, which is
        // not yet past the threshold, and one more step gives 2001.
        Watchdog watchdog(2000, Collect());
        clock.Advance(2000 - waited);
        watchdog.Scan();
        EXPECT_TRUE(Reports().empty()) << "not past the threshold yet";
        clock.Advance(1);
        watchdog.Scan();
        const auto found = Reports();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].threadId, blocked.Id());
        EXPECT_EQ(found[0].blockedFor, 2001u);
        EXPECT_EQ(found[0].sentWaiting, 1u);
        EXPECT_EQ(found[0].firstSent.message, kCall);
        EXPECT_EQ(found[0].firstSent.hwnd, blocked.Window());
        EXPECT_NE(Watchdog::Describe(found[0]).find("2001 ms"), std::string::npos);

        clock.Advance(5000);
        watchdog.Scan();
        EXPECT_EQ(Reports().size(), 1u) << "one wait is reported once";
    }
}

TEST_F(WatchdogTest, OnlyWaitsThatServeNoSentMessagesAreReported)
{
    const struct {
        const char* wait;
        std::function<void(HANDLE release)> block;
        bool reported;
    } cases[] = {
        {"a plain wait", [](HANDLE release) { WaitForSingleObject(release, INFINITE); }, true},
        {"a message wait for posted messages", [](HANDLE release) {
             MsgWaitForMultipleObjects(1, &release, FALSE, INFINITE, QS_POSTMESSAGE);
         }, true},
        {"a message wait that serves sent messages", [](HANDLE release) {
             // Index 0 is the release event, so any other result means a message woke the wait,
             // and it starts again. The body is empty because the wait itself is expected to
             // deliver the send.
             while (MsgWaitForMultipleObjects(1, &release, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
             }
         }, false},
    };
    for (const auto& c : cases) {
        reports.clear();
        std::atomic<bool> served = false;
        std::jthread sender;
        {
            const WindowThread blocked = BlockedThread(c.block);
            ASSERT_TRUE(WaitUntilBlocked(blocked.Id())) << c.wait;
            sender = std::jthread([&, window = blocked.Window()] {
                SendMessage(window, kCall, 0, 0);
                served = true;
            });
            Watchdog watchdog(0, Collect());
            if (c.reported) {
                EXPECT_TRUE(Eventually([&] {
                    clock.Advance(1);
                    watchdog.Scan();
                    return !Reports().empty();
                })) << c.wait;
            } else {
                // Waiting for the send to return first makes the empty list meaningful: the
                // message did arrive and was served by the wait.
                EXPECT_TRUE(Eventually([&] { return served.load(); })) << c.wait;
                clock.Advance(10);
                watchdog.Scan();
                EXPECT_TRUE(Reports().empty()) << c.wait;
            }
        }
    }
}

TEST_F(WatchdogTest, ABlockedThreadThatNobodyWaitsForIsNotReported)
{
    const WindowThread blocked = BlockedThread([](HANDLE release) { WaitForSingleObject(release, INFINITE); });
    ASSERT_TRUE(WaitUntilBlocked(blocked.Id()));
    Watchdog watchdog(0, Collect());
    // Far past the threshold of 0, yet without a sent message waiting there is nothing to report.
    clock.Advance(10000);
    watchdog.Scan();
    EXPECT_TRUE(Reports().empty());
}

namespace {

// Makes the process's first message queue, which starts the watch thread of a debug build, without
// room in the address space for that thread's stack.
int FirstQueueWithoutRoomForAThread()
{
    const NoRoomForAThread narrowed;
    return CurrentThreadQueue() != nullptr ? 0 : 1;
}

}  // namespace

TEST(WatchdogDeathTest, AProcessWithoutRoomForTheWatchThreadGoesOn)
{
    // The threadsafe style runs the test binary anew for the child, so a queue made by an earlier
    // test cannot already exist there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FirstQueueWithoutRoomForAThread()), testing::ExitedWithCode(0), "");
}
