// The program's locks and workers under load: readers and nested writers on one readers/writer lock,
// owners releasing their workers in every way, and a window draining its job queue while the jobs
// send to it. Built with VANTOR_SANITIZE=thread it is their race check: the shared fields are plain.

#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"
#include "tests/foundation/threads/TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr auto kDuration = std::chrono::milliseconds(1500);

// Invariant: first and second are equal whenever the lock is free. A writer raises first, then
// second, so between the two first is one ahead, and a reader let in there would see it.
struct SharedModel : CUtilThreadSafeReadWriteCriticalSection {
    SharedModel() : CUtilThreadSafeReadWriteCriticalSection(16) {}
    long first = 0;
    long second = 0;
};

}  // namespace

TEST(ThreadSafeStress, ReadersNeverSeeAWriterHalfWay)
{
    SharedModel model;
    std::atomic<bool> stop = false;
    std::atomic<long> torn = 0;
    std::atomic<long> writes = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (long round = 0; !stop; ++round) {
                // Each thread writes in every fourth round, shifted by its number: thread 0 in
                // rounds 0, 4, 8, thread 1 in 3, 7, 11.
                if ((round + t) % 4 == 0) {
                    model.WriteLock(L"writer", false, nullptr);
                    ++model.first;
                    // This thread already holds the lock, so the call must count up instead of
                    // waiting, or the thread would block itself.
                    model.WriteLock(L"writer", false, nullptr);  // nested, with a read inside
                    {
                        CUtilThreadSafeLockRead reading(model);
                        // The writer sees its own half-done step, say 8 and 7: 8 != 7 + 1 is false
                        // and adds 0.
                        torn += model.first != model.second + 1;
                    }
                    // Undoes just the inner lock. If it let readers in, they would find first one
                    // ahead and count up torn.
                    model.WriteUnlock(0);
                    ++model.second;
                    model.WriteUnlock(0);
                    ++writes;
                } else {
                    CUtilThreadSafeLockRead reading(model);
                    torn += model.first != model.second;
                }
            }
        });
    }
    std::this_thread::sleep_for(kDuration);
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(writes, 0);
    // The joins put this unlocked read after all the writes. Equal numbers mean that no increment
    // was lost to an overlapping writer.
    EXPECT_EQ(model.first, writes);
}

namespace {

struct Worked final : CUtilThreadSafeBase {
    explicit Worked(std::atomic<int>& deleted) : deleted(deleted) {}
    ~Worked() override { ++deleted; }
    std::atomic<int>& deleted;
    long rounds = 0;  // guarded by the data lock

    static int Loop(Worked* owner)
    {
        while (owner->WaitStopEvent(1) == WAIT_TIMEOUT) {
            auto guard = CUtilThreadSafeLock::LockObjectSection(*owner);
            ++owner->rounds;
        }
        return 0;
    }
};

}  // namespace

TEST(ThreadSafeStress, OwnersReleaseTheirWorkersInEveryWay)
{
    constexpr int kOwners = 60;
    std::atomic<int> deleted = 0;
    const int modes[] = {CUtilThreadSafeBase::kWaitNone, CUtilThreadSafeBase::kWaitInfinite, CUtilThreadSafeBase::kWait1Second};
    for (int index = 0; index < kOwners; ++index) {
        auto* const owner = new Worked(deleted);
        // With 0 to 3 workers, both values of the flag and three waits, the mix repeats after 12
        // owners, so 60 go through it five times.
        for (int worker = 0; worker < index % 4; ++worker)
            CUtilThreadSafeBase::LaunchWorkerThread(owner->StartThread(nullptr, &Worked::Loop, owner));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Release may delete the owner, so the pointer is not used afterwards.
        owner->Release(index % 2 == 0, modes[index % 3]);
    }
    // An owner may be deleted after Release has returned, so the count gets about 5 s (500 times
    // 10 ms) to arrive.
    for (int wait = 0; deleted < kOwners && wait < 500; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(deleted, kOwners);
}

namespace {

constexpr UINT kResult = 2;

struct QueueJob {
    HWND window;
    CListThreads* queue;
};

long g_results = 0;  // only the window's thread touches it

LRESULT ResultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP_THREAD_CALL && wParam == kResult) {
        ++g_results;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int SendResults(LPVOID parameter)
{
    const auto* const job = static_cast<QueueJob*>(parameter);
    // Sends 0 to 20 results, depending on when the wait begins; with the one below, a job sends 1
    // to 21.
    for (int step = 0; step < 20 && !job->queue->IsWaiting(); ++step) {
        CUtilWorkingThreadMessageData data(false, 0);
        SendMessage(job->window, WM_APP_THREAD_CALL, kResult, reinterpret_cast<LPARAM>(&data));
    }
    // One more, as a job that checked the flag just before the wait began would.
    CUtilWorkingThreadMessageData data(false, 0);
    SendMessage(job->window, WM_APP_THREAD_CALL, kResult, reinterpret_cast<LPARAM>(&data));
    // Comes last, as the wait may end once the queue is empty, and the test then goes on to reuse
    // the job.
    job->queue->RemoveHeadAndResumeNext();
    return 0;
}

}  // namespace

TEST(ThreadSafeStress, WindowDrainsItsQueueWhileTheJobsSendToIt)
{
    const HWND window = CreateTestWindow(L"VantorQueueStress", &ResultProcedure);
    ASSERT_NE(window, nullptr);
    g_results = 0;
    CListThreads queue;
    std::vector<QueueJob> jobs(5, QueueJob{window, &queue});
    for (int round = 0; round < 40; ++round) {
        for (QueueJob& job : jobs)
            queue.QueueThread(StartWorkingThread(&SendResults, "UpdateGridThread", &job, THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED));
        // The jobs' sends are answered on this thread, so the wait has to let sent messages
        // through; otherwise it and a job in SendMessage would wait for each other.
        queue.WaitUntilEmpty(round % 2 == 0, nullptr);
        EXPECT_TRUE(queue.IsEmpty());
    }
    // Each job sends one result whatever the flag says, so 40 rounds of 5 jobs give 200 or more.
    EXPECT_GE(g_results, 40 * 5);
    DestroyWindow(window);
}
