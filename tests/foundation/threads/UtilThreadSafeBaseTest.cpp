/*
 * Exercises an object that starts worker threads, asks them to stop, waits for them and may be
 * deleted by the last of them. Workers and owner report into structures that outlive the owner, so
 * the results can be read after it has gone. A worker is built with one of the StartThread calls
 * and set going by LaunchWorkerThread; StopThreads, WaitAllDone, Release or the destructor then
 * ends its life with the owner. The later tests let workers send messages to a window of the
 * waiting thread, which has to serve them while it waits or both sides would block.
 */
#include "foundation/threads/UtilThreadSafeBase.h"

#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/TickCount.h"
#include "platform/win/sync/Wait.h"
#include "tests/foundation/threads/TestWindow.h"
#include "tests/support/NoRoomForAThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

// What a test owner leaves behind once it has gone.
struct Traces {
    // Atomic, like the counters below, because workers write while the test thread reads.
    std::atomic<int> stopRequests = 0;
    std::atomic<int> started = 0;
    std::atomic<int> worked = 0;
    std::atomic<int> completed = 0;
    std::atomic<bool> deleted = false;
    std::atomic<DWORD> deletingThread = 0;
    HANDLE hold = nullptr;  // a worker that ignores the stop waits for this instead
};

// The owner under test. It is created before its workers and must not outlive its traces, which
// its destructor still writes to.
class Owner final : public CUtilThreadSafeBase {
public:
    explicit Owner(Traces& traces)
        : m_traces(traces)
    {
    }
    ~Owner() override
    {
        // Stored before the deleted flag: a test polls that flag and then reads the thread, and in
        // the other order it could still find 0.
        m_traces.deletingThread = GetCurrentThreadId();
        m_traces.deleted = true;
    }

    Traces& m_traces;

    // Starts a worker that sleeps until the stop (or, with hold, until the hold is set), and returns
    // once it sleeps.
    void StartSleeper()
    {
        // The count before this launch, since an earlier sleeper has already raised it. The loop
        // below waits for one more start, so it would never end for a worker whose work is skipped
        // after a stop.
        const int started = m_traces.started;
        StartWorker();
        while (m_traces.started == started)
            ::Sleep(1);
    }
    // The workers reach only the base and the traces: the base's destructor waits for them after
    // the owner's own part is gone.
    void StartWorker()
    {
        LaunchWorkerThread(StartThread2(nullptr, &Sleep, static_cast<CUtilThreadSafeBase*>(this), &m_traces, &Complete));
    }

private:
    // Counts the notices; a second StopThreads and the destructor must not add to them.
    void OnStopRequested() override { ++m_traces.stopRequests; }

    // Inside the class this name hides the Win32 Sleep, which is why StartSleeper writes ::Sleep.
    static int Sleep(CUtilThreadSafeBase* base, Traces* traces)
    {
        // Raised before the wait begins. A stop that arrives in between is not lost, because the
        // stop event stays signalled.
        ++traces->started;
        if (traces->hold != nullptr)
            WaitForSingleObject(traces->hold, INFINITE);
        else
            base->WaitStopEvent(INFINITE);
        // Counted only after the wait, so 0 means that the workers are still held.
        ++traces->worked;
        return 0;
    }
    // Runs after the work, and also for a worker whose work was skipped because a stop came first.
    static int Complete(CUtilThreadSafeBase*, Traces* traces)
    {
        ++traces->completed;
        return 0;
    }
};

DWORD Elapsed(DWORD since)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    return GetTickCount() - since;
}

}  // namespace

TEST(UtilThreadSafeBase, StopModesWithTwoSleepingWorkers)
{
    struct Case {
        int mode;
        int result;
    };
    // Modes 0 and 7 ask for the stop and return 128 without waiting; modes 1 to 4 wait, and return
    // 0 as both workers obey.
    for (const Case& c : {Case{0, 128}, Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 0}, Case{7, 128}}) {
        SCOPED_TRACE(c.mode);
        Traces traces;
        {
            Owner owner(traces);
            owner.StartSleeper();
            owner.StartSleeper();
            EXPECT_EQ(owner.StopThreads(c.mode), c.result);
            EXPECT_TRUE(owner.IsStopRequested());
            EXPECT_EQ(owner.WaitStopEvent(0), WAIT_OBJECT_0);
            // Modes 0 and 7 have not waited, so the workers may still be running here.
            EXPECT_EQ(owner.WaitAllDone(INFINITE), WAIT_OBJECT_0);
            // With the workers gone, modes 0 and 7 still return 128: the value tells that the call
            // did not wait, not that a worker is left.
            EXPECT_EQ(owner.StopThreads(c.mode), c.result);  // asked again: no second notice
        }
        // Read after the owner's scope, when its destructor has run too and can no longer change
        // the counts.
        EXPECT_EQ(traces.stopRequests, 1);
        EXPECT_EQ(traces.worked, 2);
        EXPECT_EQ(traces.completed, 2);
    }
}

TEST(UtilThreadSafeBase, LimitedStopTimesOutOnWorkersThatIgnoreIt)
{
    Traces traces;
    Owner owner(traces);
    // A manual-reset event, so that one SetEvent lets both sleepers go; an auto-reset event would
    // wake only one.
    traces.hold = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    owner.StartSleeper();
    owner.StartSleeper();
    const DWORD start = GetTickCount();
    EXPECT_EQ(owner.StopThreads(CUtilThreadSafeBase::kWait1Second), static_cast<int>(WAIT_TIMEOUT));
    EXPECT_GE(Elapsed(start), 1000u);
    EXPECT_EQ(traces.worked, 0);
    // Has to come before the unlimited stop, which would otherwise wait forever for workers that
    // heed only this event.
    SetEvent(traces.hold);
    EXPECT_EQ(owner.StopThreads(CUtilThreadSafeBase::kWaitInfinite), 0);
    EXPECT_EQ(traces.worked, 2);
    // The stop before it has seen both workers end, so none of them still waits on the handle.
    CloseHandle(traces.hold);
}

TEST(UtilThreadSafeBase, ObjectThatNeverHadWorkersOnlySetsTheFlag)
{
    for (int mode : {0, 1, 2, 7}) {
        SCOPED_TRACE(mode);
        Traces traces;
        Owner owner(traces);
        // 0 for each mode, even for 0 and 7, which return 128 once there have been workers.
        EXPECT_EQ(owner.StopThreads(mode), 0);
        EXPECT_TRUE(owner.IsStopRequested());
        EXPECT_EQ(traces.stopRequests, 0);
        EXPECT_EQ(owner.WaitAllDone(0), 0u);
        EXPECT_EQ(owner.WaitStopEvent(1), 0u);  // a plain sleep: there is no stop to wake it
    }
}

TEST(UtilThreadSafeBase, WorkerStartedAfterAStopRunsOnlyItsCompletion)
{
    Traces traces;
    Owner owner(traces);
    owner.StartSleeper();
    owner.StopThreads(CUtilThreadSafeBase::kWaitInfinite);
    EXPECT_EQ(traces.worked, 1);
    // Not StartSleeper: the stop is still in force, so Sleep is never entered, the start count
    // never rises and the loop there would not end.
    owner.StartWorker();
    EXPECT_EQ(owner.WaitAllDone(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(traces.worked, 1);
    EXPECT_EQ(traces.completed, 2);

    // The stop event stays signalled, so the next worker's sleep ends at once.
    owner.ClearStopRequest();
    EXPECT_FALSE(owner.IsStopRequested());
    // With the request cleared the work runs again, which raises the start count and lets
    // StartSleeper return.
    owner.StartSleeper();
    EXPECT_EQ(owner.WaitAllDone(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(traces.worked, 2);
}

TEST(UtilThreadSafeBase, WorkerRunsWithItsStoredArgumentsOnceItsGateOpens)
{
    Traces traces;
    Owner owner(traces);
    const HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;
    // The thread exists from here on but waits for the gate before it calls the function. The
    // arguments are stored until then, and the function's result becomes the thread's exit code.
    const DWORD id = CUtilThreadSafeBase::LaunchWorkerThread(
        owner.StartThread3(gate, +[](int a, int b, Owner* o) {
            ++o->m_traces.worked;
            return a * 10 + b;
        }, 4, 2, &owner),
        &thread);
    EXPECT_NE(id, 0u);
    // Still waiting at the closed gate; a worker that ignored it would have ended well within this
    // time.
    EXPECT_EQ(WaitForSingleObject(thread, 100), WAIT_TIMEOUT);
    EXPECT_EQ(traces.worked, 0);
    SetEvent(gate);
    CloseHandle(gate);  // the worker holds a duplicate
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeThread(thread, &exitCode);
    // 4 * 10 + 2, which also shows that the arguments arrive in their order.
    EXPECT_EQ(exitCode, 42u);
    CloseHandle(thread);

    HANDLE second = nullptr;
    CUtilThreadSafeBase::LaunchWorkerThread(
        owner.StartThread2(nullptr, +[](Owner* o, int a) { return o->m_traces.worked.load() + a; }, &owner, 7), &second);
    ASSERT_EQ(WaitForSingleObject(second, INFINITE), WAIT_OBJECT_0);
    GetExitCodeThread(second, &exitCode);
    // Without a gate the worker runs at once: the one piece of work counted above plus 7.
    EXPECT_EQ(exitCode, 8u);
    CloseHandle(second);
}

TEST(UtilThreadSafeBase, ReleaseByModeAndDeferral)
{
    struct Case {
        const char* name;
        int workers;
        bool defer;
        int mode;
        int result;
        // Whether the owner must be gone when Release returns. Where this is false a delete may
        // still have happened by then, so the test makes no claim about that moment.
        bool deletedAtReturn;
        bool deletedByAnotherThread;
    };
    const Case cases[] = {
        {"waits for both workers, then deletes", 2, false, CUtilThreadSafeBase::kWaitInfinite, 0, true, false},
        {"leaves the delete to the last worker", 2, false, CUtilThreadSafeBase::kWait1Second, static_cast<int>(WAIT_TIMEOUT), false, true},
        {"not waiting, the last worker deletes", 1, true, CUtilThreadSafeBase::kWaitNone, 128, false, true},
        {"without workers, deletes now", 0, false, CUtilThreadSafeBase::kWaitInfinite, 0, true, false},
        {"without workers, deferred to a thread", 0, true, CUtilThreadSafeBase::kWait1Second, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Traces traces;
        // On the heap, because Release ends in a delete. The pointer is not used after that call;
        // all checks go through the traces.
        auto* const owner = new Owner(traces);
        // With an unlimited wait the workers must obey the stop, or Release would never return. In
        // the other modes the hold keeps them running past it, so that the delete is left to
        // another thread.
        const bool holding = c.mode != CUtilThreadSafeBase::kWaitInfinite;
        const HANDLE hold = holding ? CreateEvent(nullptr, TRUE, FALSE, nullptr) : nullptr;
        traces.hold = hold;
        for (int worker = 0; worker < c.workers; ++worker)
            owner->StartSleeper();
        const DWORD start = GetTickCount();
        EXPECT_EQ(owner->Release(c.defer, c.mode), c.result);
        // Only a one-second wait with held workers uses up its time; the other cases must return
        // promptly, and half a second is left for a slow machine.
        EXPECT_LE(Elapsed(start), c.mode == CUtilThreadSafeBase::kWait1Second && c.workers > 0 ? 1500u : 500u);
        if (c.deletedAtReturn) {
            EXPECT_TRUE(traces.deleted);
            EXPECT_EQ(traces.worked, c.workers);
        }
        if (hold != nullptr)
            SetEvent(hold);
        // Polls for up to 5 seconds, 500 times 10 ms, so that a delete that never comes fails the
        // test instead of hanging it.
        for (int wait = 0; !traces.deleted && wait < 500; ++wait)
            Sleep(10);
        EXPECT_TRUE(traces.deleted);
        // In the deferred case without workers the delete also happens on another thread, although
        // no worker was ever started.
        EXPECT_EQ(traces.deletingThread != GetCurrentThreadId(), c.deletedByAnotherThread);
        if (hold != nullptr)
            CloseHandle(hold);
    }
}

namespace {

constexpr UINT kThreadCallOperation = 3;

// What the sending worker reaches: it outlives the owner, whose own part is gone while the base's
// destructor waits.
struct Sending {
    HWND window = nullptr;
    std::atomic<bool> started = false;
    // Set only when the right answer came back, not merely when the send returned.
    std::atomic<bool> sent = false;
};

// Sends the window a call that answers one more than it is given.
void SendTheCall(Sending* sending)
{
    int value = 5;
    int result = 0;
    // This structure and the two integers live on the sender's stack. That works because
    // SendMessage does not return before the window's thread has answered.
    CUtilWorkingThreadMessageData data(false, 0);
    data.m_slots[0] = &value;
    data.m_result = &result;
    SendMessage(sending->window, WM_APP_THREAD_CALL, kThreadCallOperation, reinterpret_cast<LPARAM>(&data));
    sending->sent = result == 6;
}

int SendAfterStop(CUtilThreadSafeBase* owner, Sending* sending)
{
    sending->started = true;
    owner->WaitStopEvent(INFINITE);
    // Past the second that the destructor used to wait.
    Sleep(1200);
    SendTheCall(sending);
    return 0;
}

int SendAtOnce(CUtilThreadSafeBase*, Sending* sending)
{
    sending->started = true;
    SendTheCall(sending);
    return 0;
}

// Runs on the thread that created the window, and only while that thread serves sent messages. It
// reads 5 through the first slot and writes 6 through the result pointer.
LRESULT AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP_THREAD_CALL || wParam != kThreadCallOperation)
        return DefWindowProc(window, message, wParam, lParam);
    auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
    *static_cast<int*>(data->m_result) = *static_cast<int*>(data->m_slots[0]) + 1;
    return 0;
}

}  // namespace

TEST(UtilThreadSafeBase, DestructorWaitsForAWorkerThatSendsToTheOwnersWindow)
{
    const HWND window = CreateTestWindow(L"VantorThreadSafeBaseTest", &AnsweringProcedure);
    ASSERT_NE(window, nullptr);

    Sending sending;
    sending.window = window;
    auto owner = std::make_unique<CUtilThreadSafeBase>();
    HANDLE thread = nullptr;
    // The thread handle is taken as well, so that the worker's end can be checked when the owner
    // no longer exists.
    CUtilThreadSafeBase::LaunchWorkerThread(owner->StartThread2(nullptr, &SendAfterStop, owner.get(), &sending), &thread);
    while (!sending.started)
        Sleep(1);
    // The destructor asks the worker to stop, and serves its message until it has ended.
    owner.reset();
    EXPECT_TRUE(sending.sent);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    DestroyWindow(window);
}

TEST(UtilThreadSafeBase, WaitingForTheWorkersServesWhatTheySendMeanwhile)
{
    const HWND window = CreateTestWindow(L"VantorThreadSafeBaseWaitTest", &AnsweringProcedure);
    ASSERT_NE(window, nullptr);
    Sending sending;
    sending.window = window;
    CUtilThreadSafeBase owner;
    HANDLE thread = nullptr;
    CUtilThreadSafeBase::LaunchWorkerThread(owner.StartThread2(nullptr, &SendAtOnce, &owner, &sending), &thread);
    // A worker blocked in its send would keep this wait until its time is up.
    EXPECT_EQ(owner.WaitAllDone(5000), WAIT_OBJECT_0);
    EXPECT_TRUE(sending.sent);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);

    sending.sent = false;
    CUtilThreadSafeBase::LaunchWorkerThread(owner.StartThread2(nullptr, &SendAfterStop, &owner, &sending), &thread);
    const DWORD before = GetTickCount();
    // WaitAllDone does not ask for a stop by itself, so this worker sleeps on and the wait runs
    // out.
    EXPECT_EQ(owner.WaitAllDone(100), static_cast<DWORD>(WAIT_TIMEOUT)) << "a worker that waits for a stop";
    EXPECT_GE(GetTickCount() - before, 100u);
    // Only makes the request; the unlimited wait after it must serve the message that the worker
    // sends 1.2 seconds later.
    owner.StopThreads(CUtilThreadSafeBase::kWaitNone);
    EXPECT_EQ(owner.WaitAllDone(INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(sending.sent);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    DestroyWindow(window);
}

TEST(UtilThreadSafeBase, StoppingAndReleasingServeWhatTheWorkersSendMeanwhile)
{
    const HWND window = CreateTestWindow(L"VantorThreadSafeBaseStopTest", &AnsweringProcedure);
    ASSERT_NE(window, nullptr);
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "Release" : "StopThreads");
        Sending sending;
        sending.window = window;
        // StopThreads leaves the object to this pointer, which deletes it at the end of the round.
        // Release deletes the object itself, so for that round the pointer gives it up first, or
        // it would be deleted twice.
        auto owner = std::make_unique<CUtilThreadSafeBase>();
        HANDLE thread = nullptr;
        CUtilThreadSafeBase::LaunchWorkerThread(owner->StartThread2(nullptr, &SendAtOnce, owner.get(), &sending),
                                                &thread);
        // Under way before the stop, which would skip its work.
        while (!sending.started)
            Sleep(1);
        // A wait that served nothing would keep the worker in its send until the time is up.
        const int result = release ? owner.release()->Release(false, CUtilThreadSafeBase::kWait5Seconds)
                                   : owner->StopThreads(CUtilThreadSafeBase::kWait5Seconds);
        EXPECT_EQ(result, static_cast<int>(WAIT_OBJECT_0));
        EXPECT_TRUE(sending.sent);
        EXPECT_EQ(WaitServingSentMessages(thread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(thread);
    }
    DestroyWindow(window);
}

namespace {

// 0 when a launch without room for another thread's stack fails and leaves nothing to wait for.
int LaunchWithoutRoomForAThread()
{
    Traces traces;
    Owner owner(traces);
    HANDLE thread = nullptr;
    // Declared outside the narrowed scope, like the handle, so that both can be judged after the
    // room is back.
    DWORD id = 0;
    {
        // Narrowed for the launch alone: the owner's destructor may start threads of the process's own,
        // as a debug build does with the first message queue.
        const NoRoomForAThread narrowed;
        id = CUtilThreadSafeBase::LaunchWorkerThread(owner.StartThread(nullptr, +[](Owner*) { return 0; }, &owner),
                                                     &thread);
    }
    const bool refused = id == 0 && thread == nullptr;
    // A refused launch that still counted as a worker would make this stop run out its second and
    // return WAIT_TIMEOUT.
    return refused && owner.StopThreads(CUtilThreadSafeBase::kWait1Second) == 0 ? 0 : 1;
}

}  // namespace

TEST(UtilThreadSafeBaseDeathTest, FailedLaunchIsNotWaitedFor)
{
    // Runs the child as a fresh start of the test program, so the narrowed address space never
    // touches the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process, whose address space the test narrows.
    EXPECT_EXIT(std::exit(LaunchWithoutRoomForAThread()), testing::ExitedWithCode(0), "");
}
