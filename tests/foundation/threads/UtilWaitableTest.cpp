/*
 * Drives waits on real event and semaphore handles and checks which of four results ends each one:
 * done, timed out, invalid or aborted. Handles go through WaitFor, which wraps them in a
 * CWaitableHandle and passes no window or text. One test sends window messages from a second
 * thread while the test thread waits, so the wait itself has to dispatch them. Another installs a
 * busy wait for the length of a block.
 */
#include "foundation/threads/UtilWaitable.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Semaphore.h"
#include "platform/win/TickCount.h"
#include "platform/win/sync/Wait.h"
#include "tests/foundation/threads/TestBusyWait.h"
#include "tests/foundation/threads/TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

int WaitFor(HANDLE handle, int timeLimit)
{
    return CWaitableHandle(&handle).WaitWithBusyWindow(L"", nullptr, nullptr, nullptr, timeLimit, false);
}

}  // namespace

TEST(Waitable, WaitWithoutBusyWindowEndsByTheThingItsLimitOrItsHandle)
{
    const HANDLE set = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    const HANDLE unset = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitFor(set, -1), CWaitable::kDone);
    EXPECT_EQ(WaitFor(unset, 200), CWaitable::kTimedOut);
    // The unsigned difference stays right even if the tick count wraps to zero between the two
    // readings.
    EXPECT_GE(GetTickCount() - start, 200u);
    EXPECT_EQ(WaitFor(nullptr, -1), CWaitable::kInvalid);
    CloseHandle(set);
    EXPECT_EQ(WaitFor(set, -1), CWaitable::kInvalid);  // closed: the wait fails
    CloseHandle(unset);
}

TEST(Waitable, EachSuccessfulWaitTakesOneSemaphoreSlot)
{
    const HANDLE semaphore = CreateSemaphore(nullptr, 2, 2, nullptr);
    EXPECT_EQ(WaitFor(semaphore, -1), CWaitable::kDone);
    EXPECT_EQ(WaitFor(semaphore, -1), CWaitable::kDone);
    EXPECT_EQ(WaitFor(semaphore, 100), CWaitable::kTimedOut);
    LONG before = -1;
    // Two slots were taken and the timed-out wait took none, so the count before this release is
    // 0.
    ReleaseSemaphore(semaphore, 1, &before);
    EXPECT_EQ(before, 0);
    CloseHandle(semaphore);
}

namespace {

constexpr UINT kPing = WM_APP + 7;
std::atomic<int> g_pings = 0;

LRESULT PingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kPing)
        return DefWindowProc(window, message, wParam, lParam);
    ++g_pings;
    // DefWindowProc answers an unknown message with 0, so a 1 tells the sender that this procedure
    // ran.
    return 1;
}

}  // namespace

TEST(Waitable, WaitServesWhatOtherThreadsSendMeanwhile)
{
    const HWND window = CreateTestWindow(L"VantorWaitableTest", &PingProcedure);
    ASSERT_NE(window, nullptr);
    g_pings = 0;
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);

    // The sender finishes only once its message has been served: a wait that did not serve it
    // would never end.
    std::thread sender([&] {
        if (SendMessage(window, kPing, 0, 0) == 1)
            SetEvent(done);
    });
    EXPECT_EQ(WaitFor(done, -1), CWaitable::kDone);
    sender.join();
    EXPECT_EQ(g_pings, 1);

    // The event is manual-reset and still set from the first round; without this the second wait
    // would return before its ping was served.
    ResetEvent(done);
    std::thread second([&] {
        SendMessage(window, kPing, 0, 0);
        SetEvent(done);
    });
    EXPECT_EQ(WaitServingSentMessages(done), WAIT_OBJECT_0);
    second.join();
    EXPECT_EQ(g_pings, 2);
    CloseHandle(done);
    DestroyWindow(window);
}

TEST(Waitable, InstalledBusyWaitTakesOverUntilRemoved)
{
    const HANDLE unset = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    {
        // Installed for the block: an unlimited wait on an unset event can end here because the
        // busy wait aborts it.
        TestBusyWait givingUp;
        EXPECT_EQ(WaitFor(unset, -1), CWaitable::kAborted);
        EXPECT_EQ(givingUp.Waits(), 1);
    }
    EXPECT_EQ(WaitFor(unset, 50), CWaitable::kTimedOut);
    CloseHandle(unset);
}
