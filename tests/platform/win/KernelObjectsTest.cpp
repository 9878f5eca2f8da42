/*
 * Tests handles, events, semaphores and the wait functions against the results and error codes
 * callers depend on. Most tests are tables whose rows hold a way to create an object and the
 * outcome expected of it. Because a successful wait can consume a signal or a semaphore slot, the
 * state of an object is measured by counting how many zero-time waits it satisfies. Blocking
 * behaviour is tested with helper threads, which must be seen asleep before the object is
 * signalled.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Semaphore.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The caller owns the returned handle and wraps it in a ScopedHandle or closes it itself.
HANDLE NewEvent(bool manualReset, bool initialState)
{
    return CreateEvent(nullptr, manualReset, initialState, nullptr);
}

HANDLE NewSemaphore(LONG initialCount, LONG maximumCount)
{
    return CreateSemaphore(nullptr, initialCount, maximumCount, nullptr);
}

// How many zero-time waits in a row succeed, up to the bound.
int CountImmediateWaits(HANDLE handle, int bound = 10)
{
    int count = 0;
    // Measuring changes the object: each success takes an auto-reset signal or one semaphore slot.
    // A set manual-reset event is never used up, so it runs to the bound and gives 10, while a
    // semaphore with count 2 gives 2 and is then empty.
    while (count < bound && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0)
        ++count;
    return count;
}

}  // namespace

TEST(KernelHandles, ClosedHandleIsRefusedByEveryCall)
{
    // Kept as a raw handle because the test closes it itself; a scoped handle would close it a
    // second time.
    const HANDLE event = NewEvent(true, true);
    ASSERT_TRUE(CloseHandle(event));
    HANDLE duplicate = nullptr;
    // The calls report failure in different ways, some by FALSE and the waits by WAIT_FAILED, so
    // each row turns its own result into "true when it failed".
    const struct {
        const char* call;
        std::function<bool()> fails;
    } calls[] = {
        {"CloseHandle", [&] { return !CloseHandle(event); }},
        {"SetEvent", [&] { return !SetEvent(event); }},
        {"ResetEvent", [&] { return !ResetEvent(event); }},
        {"WaitForSingleObject", [&] { return WaitForSingleObject(event, 0) == WAIT_FAILED; }},
        {"WaitForMultipleObjects", [&] { return WaitForMultipleObjects(1, &event, TRUE, 0) == WAIT_FAILED; }},
        {"DuplicateHandle", [&] {
             return !DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &duplicate, 0, FALSE,
                 DUPLICATE_SAME_ACCESS);
         }},
        {"CloseHandle(null)", [] { return !CloseHandle(nullptr); }},
        {"CloseHandle(INVALID_HANDLE_VALUE)", [] { return !CloseHandle(INVALID_HANDLE_VALUE); }},
    };
    for (const auto& c : calls) {
        // Clearing the error for each row keeps the code left by the previous row from passing the
        // check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(c.fails()) << c.call;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << c.call;
    }
}

TEST(KernelHandles, HandleOfAnotherKindIsRefused)
{
    const ScopedHandle event(NewEvent(true, false));
    const ScopedHandle semaphore(NewSemaphore(0, 1));
    // Both objects are valid and open, so a refusal can only come from the kind of object behind
    // the handle. ResumeThread signals failure with -1, which its row maps to FALSE to fit the
    // others.
    const struct {
        const char* call;
        std::function<BOOL()> run;
    } calls[] = {
        {"SetEvent(semaphore)", [&] { return SetEvent(semaphore.get()); }},
        {"ResetEvent(semaphore)", [&] { return ResetEvent(semaphore.get()); }},
        {"ReleaseSemaphore(event)", [&] { return ReleaseSemaphore(event.get(), 1, nullptr); }},
        {"ResumeThread(event)", [&] { return ResumeThread(event.get()) == static_cast<DWORD>(-1) ? FALSE : TRUE; }},
    };
    for (const auto& c : calls) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(c.run()) << c.call;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << c.call;
    }
    // The semaphore started at 0 of 1, so a SetEvent that had wrongly raised its count would show
    // up as one successful wait.
    EXPECT_EQ(CountImmediateWaits(semaphore.get()), 0) << "the refused calls changed nothing";
}

TEST(KernelHandles, DuplicateKeepsTheObjectAfterTheSourceIsClosed)
{
    const HANDLE event = NewEvent(true, false);
    HANDLE duplicate = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));
    // From here the duplicate is closed by its scope, while the source handle is closed by hand
    // below.
    const ScopedHandle scopedDuplicate(duplicate);
    EXPECT_NE(duplicate, event);
    ASSERT_TRUE(CloseHandle(event));

    // Setting and waiting both go through the duplicate, which proves that the object outlived the
    // handle it was created with.
    EXPECT_TRUE(SetEvent(duplicate));
    EXPECT_EQ(WaitForSingleObject(duplicate, 0), WAIT_OBJECT_0);
}

TEST(KernelHandles, DuplicateHandleRefusesOtherProcesses)
{
    const ScopedHandle event(NewEvent(true, false));
    // The integer is only cast to a handle and no process is opened; it serves as a target other
    // than the current process.
    const HANDLE otherProcess = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(4000));
    HANDLE duplicate = nullptr;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DuplicateHandle(GetCurrentProcess(), event.get(), otherProcess, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The output still holds the null it was given, so a refused call hands out no handle that
    // would need closing.
    EXPECT_EQ(duplicate, nullptr);
}

TEST(KernelWaits, ImmediateWaitsTakeWhatTheObjectGives)
{
    // Creation is deferred to a function so that each row gets a fresh object, in which a set,
    // reset or release may already have happened before the first wait.
    const struct {
        const char* object;
        std::function<HANDLE()> create;
        int successfulWaits;  // of at most 10
    } cases[] = {
        {"manual-reset event, set", [] { return NewEvent(true, true); }, 10},
        {"manual-reset event, not set", [] { return NewEvent(true, false); }, 0},
        {"manual-reset event, set then reset",
            [] {
                const HANDLE event = NewEvent(true, true);
                ResetEvent(event);
                return event;
            },
            0},
        {"auto-reset event, set", [] { return NewEvent(false, true); }, 1},
        {"auto-reset event, set twice",
            [] {
                // A signal is a state and not a count: setting an event that is already set adds
                // nothing, so a single wait succeeds.
                const HANDLE event = NewEvent(false, true);
                SetEvent(event);
                return event;
            },
            1},
        {"auto-reset event, not set", [] { return NewEvent(false, false); }, 0},
        {"semaphore 0 of 5", [] { return NewSemaphore(0, 5); }, 0},
        {"semaphore 2 of 5", [] { return NewSemaphore(2, 5); }, 2},
        {"semaphore 5 of 5", [] { return NewSemaphore(5, 5); }, 5},
        {"semaphore 1 of 5 released by 3",
            [] {
                // The counts add up within the maximum: 1 + 3 = 4 of 5, so four waits succeed and
                // the fifth times out.
                const HANDLE semaphore = NewSemaphore(1, 5);
                ReleaseSemaphore(semaphore, 3, nullptr);
                return semaphore;
            },
            4},
    };
    for (const auto& c : cases) {
        const ScopedHandle object(c.create());
        ASSERT_NE(object, nullptr) << c.object;
        EXPECT_EQ(CountImmediateWaits(object.get()), c.successfulWaits) << c.object;
    }
}

TEST(KernelWaits, TimeOutEndsTheWaitNoEarlierThanItsTime)
{
    const ScopedHandle event(NewEvent(true, false));
    // The lower bound is strict, since a wait may not end early, but the upper one leaves two
    // seconds for a busy machine. A timeout of 30 must take at least 30 and less than 2030
    // milliseconds. The steady clock is unaffected by changes of the system time.
    for (const DWORD timeout : {0u, 30u, 120u}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(WaitForSingleObject(event.get(), timeout), WAIT_TIMEOUT) << timeout;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GE(elapsed, std::chrono::milliseconds(timeout)) << timeout;
        EXPECT_LT(elapsed, std::chrono::milliseconds(timeout + 2000)) << timeout;
    }
}

TEST(KernelWaits, InfiniteWaitEndsWhenAnotherThreadSignals)
{
    const ScopedHandle event(NewEvent(false, false));
    DWORD waiterId = 0;
    // The result of the wait becomes the exit code of the thread, which is how it is read back
    // below.
    const ScopedHandle waiter = StartThread([&] { return WaitForSingleObject(event.get(), INFINITE); }, 0, &waiterId);
    // Without this the event could be set before the thread waits, and the test would pass without
    // any thread being woken.
    ASSERT_TRUE(WaitUntilBlocked(waiterId));
    EXPECT_EQ(WaitForSingleObject(waiter.get(), 20), WAIT_TIMEOUT);

    SetEvent(event.get());
    ASSERT_EQ(WaitForSingleObject(waiter.get(), 5000), WAIT_OBJECT_0);
    DWORD waitResult = 0;
    ASSERT_TRUE(GetExitCodeThread(waiter.get(), &waitResult));
    EXPECT_EQ(waitResult, WAIT_OBJECT_0);
    EXPECT_EQ(CountImmediateWaits(event.get()), 0) << "the waiter took the auto-reset signal";
}

// Four threads wait; one signal must release exactly as many as the object allows, even when the
// signalling thread changes the object again before any waiter runs.
TEST(KernelWaits, SignalReleasesExactlyAsManyWaitersAsTheObjectAllows)
{
    constexpr int kWaiters = 4;
    // The "set and reset at once" rows need the waiters to be chosen at the moment of the signal.
    // If a woken waiter looked at the event again by itself, it would find it reset and go back to
    // sleep, and the count would be 0 in place of 1 or 4.
    const struct {
        const char* signal;
        std::function<HANDLE()> create;
        std::function<void(HANDLE)> signalOnce;
        int released;
    } cases[] = {
        {"auto-reset event set", [] { return NewEvent(false, false); }, [](HANDLE e) { SetEvent(e); }, 1},
        {"auto-reset event set and reset at once", [] { return NewEvent(false, false); },
            [](HANDLE e) {
                SetEvent(e);
                ResetEvent(e);
            },
            1},
        {"manual-reset event set", [] { return NewEvent(true, false); }, [](HANDLE e) { SetEvent(e); }, kWaiters},
        {"manual-reset event set and reset at once", [] { return NewEvent(true, false); },
            [](HANDLE e) {
                SetEvent(e);
                ResetEvent(e);
            },
            kWaiters},
        {"semaphore released by 3", [] { return NewSemaphore(0, 10); },
            [](HANDLE s) { ReleaseSemaphore(s, 3, nullptr); }, 3},
        {"semaphore released by 1", [] { return NewSemaphore(0, 10); },
            [](HANDLE s) { ReleaseSemaphore(s, 1, nullptr); }, 1},
    };
    for (const auto& c : cases) {
        const ScopedHandle object(c.create());
        // Manual-reset, so a single set at the end frees however many waiters the signal left
        // behind.
        const ScopedHandle stop(NewEvent(true, false));
        std::atomic<int> released = 0;
        std::vector<ScopedHandle> waiters;
        std::vector<HANDLE> waiterHandles;
        std::vector<DWORD> ids;
        for (int i = 0; i < kWaiters; ++i) {
            DWORD id = 0;
            waiters.push_back(StartThread(
                [&] {
                    const HANDLE objects[] = {object.get(), stop.get()};
                    // The tested object stands first, so index 0 means it released the waiter. A
                    // waiter ended by the stop event gets WAIT_OBJECT_0 + 1 and is not counted.
                    if (WaitForMultipleObjects(2, objects, FALSE, INFINITE) == WAIT_OBJECT_0)
                        ++released;
                    return DWORD{0};
                },
                0, &id));
            waiterHandles.push_back(waiters.back().get());
            ids.push_back(id);
            ASSERT_TRUE(WaitUntilBlocked(id)) << c.signal;
        }
        // A waiter seen asleep may have slept on a lock that its wait takes first: once the locks are
        // free, a waiter asleep again sleeps in its wait. On a loaded machine a lock's holder may be
        // kept from running for longer than one pause, so the waiters are seen asleep after several.
        for (int pause = 0; pause < 5; ++pause) {
            Sleep(10);
            for (const DWORD id : ids)
                ASSERT_TRUE(WaitUntilBlocked(id)) << c.signal;
        }

        c.signalOnce(object.get());
        // Polls for up to about five seconds and leaves as soon as the expected number is reached.
        for (int wait = 0; wait < 5000 && released < c.released; ++wait)
            Sleep(1);
        // The loop above stops at the expected count, so a waiter released in excess needs this
        // extra time to show itself.
        Sleep(50);
        EXPECT_EQ(released, c.released) << c.signal;

        // Must follow the count check. Every waiter has to end here, the released ones having
        // finished already, so the wait for all four handles succeeds.
        SetEvent(stop.get());
        EXPECT_EQ(WaitForMultipleObjects(kWaiters, waiterHandles.data(), TRUE, 5000), WAIT_OBJECT_0) << c.signal;
    }
}

TEST(KernelWaits, WaitAnyEndsWithTheFirstSignalledObjectAndTakesOnlyIt)
{
    // With several events set, the lowest index wins: {true, true, true} gives WAIT_OBJECT_0, and
    // the other two keep their signals.
    const struct {
        bool set[3];
        DWORD result;
    } cases[] = {
        {{false, true, true}, WAIT_OBJECT_0 + 1},
        {{true, true, true}, WAIT_OBJECT_0},
        {{false, false, true}, WAIT_OBJECT_0 + 2},
        {{false, false, false}, WAIT_TIMEOUT},
    };
    for (const auto& c : cases) {
        std::vector<ScopedHandle> events;
        std::vector<HANDLE> handles;
        // Auto-reset events are used because taking one leaves a trace: its signal is gone
        // afterwards.
        for (const bool set : c.set) {
            events.emplace_back(NewEvent(false, set));
            handles.push_back(events.back().get());
        }
        EXPECT_EQ(WaitForMultipleObjects(3, handles.data(), FALSE, 0), c.result);
        for (DWORD i = 0; i < 3; ++i) {
            const bool taken = c.result == WAIT_OBJECT_0 + i;
            // For {false, true, true} the result is index 1, so the counts must be 0 for the unset
            // event, 0 for the one taken and 1 for the one left alone. On a timeout no index
            // matches, and nothing may be missing.
            EXPECT_EQ(CountImmediateWaits(handles[i]), c.set[i] && !taken ? 1 : 0) << "event " << i;
        }
    }
}

TEST(KernelWaits, WaitAllTakesEveryObjectAtOnceOrNone)
{
    const ScopedHandle event(NewEvent(false, false));
    const ScopedHandle semaphore(NewSemaphore(1, 1));
    const HANDLE both[] = {event.get(), semaphore.get()};

    // Only the semaphore is signalled: a zero-time wait for both leaves its slot alone.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    // The release works as a probe: with a maximum of 1 it can fail only if the slot was not taken
    // by the wait that timed out.
    LONG previous = -1;
    EXPECT_FALSE(ReleaseSemaphore(semaphore.get(), 1, &previous)) << "the slot is still there, the semaphore is full";
    // Takes the slot, so that both objects are unsignalled when the waiter starts.
    ASSERT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_OBJECT_0);

    DWORD waiterId = 0;
    const ScopedHandle waiter = StartThread([&] { return WaitForMultipleObjects(2, both, TRUE, INFINITE); }, 0, &waiterId);
    ASSERT_TRUE(WaitUntilBlocked(waiterId));

    // Only the event is signalled: the waiter must neither end nor take the event.
    SetEvent(event.get());
    EXPECT_EQ(WaitForSingleObject(waiter.get(), 50), WAIT_TIMEOUT);
    // This check consumes the auto-reset signal, which is why the event is set again on the next
    // line. The waiter then lacks only the semaphore.
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0) << "the event was left signalled";
    SetEvent(event.get());

    ReleaseSemaphore(semaphore.get(), 1, nullptr);
    ASSERT_EQ(WaitForSingleObject(waiter.get(), 5000), WAIT_OBJECT_0);
    // Starts as a failure value, so an exit code that was never written cannot look like a
    // successful wait.
    DWORD waitResult = WAIT_FAILED;
    GetExitCodeThread(waiter.get(), &waitResult);
    EXPECT_EQ(waitResult, WAIT_OBJECT_0);
    // Both objects are drained, which shows that the completed wait took the event and the slot
    // together.
    EXPECT_EQ(CountImmediateWaits(event.get()), 0);
    EXPECT_EQ(CountImmediateWaits(semaphore.get()), 0);
}

TEST(KernelWaits, BadArgumentsFailTheWait)
{
    // The event is set and stays set, so a wait that overlooked its bad arguments would succeed
    // and not merely time out.
    const ScopedHandle event(NewEvent(true, true));
    HANDLE duplicate = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event.get(), GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));
    const ScopedHandle scopedDuplicate(duplicate);
    const std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, event.get());
    const HANDLE sameTwice[] = {event.get(), event.get()};
    // Two different handle values for one object: comparing handles is not enough to find this
    // duplicate, the objects behind them have to be compared.
    const HANDLE sameObjectTwice[] = {event.get(), duplicate};
    // The duplicate rows ask for all objects; the same array is accepted below when any one will
    // do.
    const struct {
        const char* arguments;
        DWORD count;
        const HANDLE* handles;
        BOOL waitAll;
    } cases[] = {
        {"no handles", 0, sameTwice, FALSE},
        {"null array", 1, nullptr, FALSE},
        {"more than the maximum", MAXIMUM_WAIT_OBJECTS + 1, many.data(), FALSE},
        {"wait for all, one handle twice", 2, sameTwice, TRUE},
        {"wait for all, one object through two handles", 2, sameObjectTwice, TRUE},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.waitAll, 0), WAIT_FAILED) << c.arguments;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.arguments;
    }
    EXPECT_EQ(WaitForMultipleObjects(2, sameTwice, FALSE, 0), WAIT_OBJECT_0) << "waiting for any may name one twice";
    // Exactly the maximum is still allowed; the refused row in the table has one handle more.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many.data(), FALSE, 0), WAIT_OBJECT_0);
}

TEST(Semaphores, ReleaseAboveTheMaximumIsRefusedAndChangesNothing)
{
    // A release is taken whole or not at all: 1 of 3 plus 3 would be 4, so the count stays 1 and
    // is not filled up to 3. In the INT32_MAX row the sum does not fit in a LONG, so the limit has
    // to be checked without an overflowing addition.
    const struct {
        LONG initial;
        LONG maximum;
        LONG release;
        DWORD error;  // ERROR_SUCCESS when the release is taken
        LONG countAfter;
    } cases[] = {
        {0, 3, 3, ERROR_SUCCESS, 3},
        {2, 3, 1, ERROR_SUCCESS, 3},
        {1, 3, 3, ERROR_TOO_MANY_POSTS, 1},
        {3, 3, 1, ERROR_TOO_MANY_POSTS, 3},
        {1, INT32_MAX, INT32_MAX, ERROR_TOO_MANY_POSTS, 1},
        {0, 3, 0, ERROR_INVALID_PARAMETER, 0},
        {1, 3, -1, ERROR_INVALID_PARAMETER, 1},
    };
    for (const auto& c : cases) {
        const ScopedHandle semaphore(NewSemaphore(c.initial, c.maximum));
        // A marker outside the valid counts: it must survive a refused release, while a successful
        // one replaces it with the count before the release.
        LONG previous = -7;
        SetLastError(ERROR_SUCCESS);
        const BOOL released = ReleaseSemaphore(semaphore.get(), c.release, &previous);
        EXPECT_EQ(released != FALSE, c.error == ERROR_SUCCESS) << c.initial << " of " << c.maximum << " + " << c.release;
        EXPECT_EQ(GetLastError(), c.error) << c.initial << " of " << c.maximum << " + " << c.release;
        EXPECT_EQ(previous, released ? c.initial : -7);
        // No count in the table exceeds 3, so the bound of 10 never hides a surplus.
        EXPECT_EQ(CountImmediateWaits(semaphore.get()), c.countAfter);
    }
}

TEST(Semaphores, CreationRefusesImpossibleCounts)
{
    // The pairs are a negative start, a start above the maximum, a maximum of zero and a negative
    // maximum.
    const struct {
        LONG initial;
        LONG maximum;
    } cases[] = {{-1, 1}, {2, 1}, {0, 0}, {0, -1}};
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(NewSemaphore(c.initial, c.maximum), nullptr) << c.initial << " of " << c.maximum;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

// A name is refused outright with its own error code. Creating an unnamed object instead would
// leave two users of one name each with a separate object and no sign of it.
TEST(KernelObjects, EventsAndSemaphoresRefuseNames)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, L"Shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateSemaphore(nullptr, 0, 1, L"Shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}
