#include "foundation/threads/ListThreads.h"

#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/foundation/threads/TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kShowResult = 4;

// One refresh job of a window: the window, its queue, and what the job did.
struct RefreshJob {
    HWND window = nullptr;
    CListThreads* queue = nullptr;
    std::atomic<bool>* skipped = nullptr;
};

std::atomic<int> g_resultsShown = 0;

LRESULT ResultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP_THREAD_CALL || wParam != kShowResult)
        return DefWindowProc(window, message, wParam, lParam);
    ++g_resultsShown;
    return 0;
}

int Refresh(LPVOID parameter)
{
    auto* const job = static_cast<RefreshJob*>(parameter);
    bool skip = false;
    {
        CUtilThreadSafeLock guard(*job->queue);
        skip = CountWorkingThreads(*job->queue, &Refresh) > 1;
    }
    *job->skipped = skip;
    if (!skip) {
        // A job that saw the flag clear just before the window began to wait still sends: the wait
        // must serve it.
        while (!job->queue->IsWaiting())
            Sleep(1);
        CUtilWorkingThreadMessageData data(false, 0);
        SendMessage(job->window, WM_APP_THREAD_CALL, kShowResult, reinterpret_cast<LPARAM>(&data));
    }
    job->queue->RemoveHeadAndResumeNext();
    return 0;
}

}  // namespace

TEST(ListThreads, QueuedRefreshesRunOneAtATimeAndOnlyTheLastOneWorks)
{
    const HWND window = CreateTestWindow(L"VantorListThreadsTest", &ResultProcedure);
    ASSERT_NE(window, nullptr);
    struct Case {
        bool busyWindow;
        int result;
    };
    for (const Case& c : {Case{false, 1}, Case{true, CWaitable::kInvalid}}) {
        SCOPED_TRACE(c.busyWindow);
        g_resultsShown = 0;
        CListThreads queue;
        std::atomic<bool> skipped[3] = {false, false, false};
        std::vector<RefreshJob> jobs(3);
        {
            // Queued together: the first job counts only once all three are in.
            CUtilThreadSafeLock guard(queue);
            for (int index = 0; index < 3; ++index) {
                jobs[index] = RefreshJob{window, &queue, &skipped[index]};
                CUtilWorkingThread* const thread =
                    StartWorkingThread(&Refresh, "UpdateGridThread", &jobs[index], THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
                ASSERT_NE(thread, nullptr);
                queue.QueueThread(thread);
            }
        }
        EXPECT_EQ(queue.WaitUntilEmpty(c.busyWindow, nullptr), c.result);
        EXPECT_FALSE(queue.IsWaiting());
        EXPECT_TRUE(skipped[0]);
        EXPECT_TRUE(skipped[1]);
        EXPECT_FALSE(skipped[2]);
        EXPECT_EQ(g_resultsShown, 1);
    }
    DestroyWindow(window);
}

namespace {

int Plain(LPVOID)
{
    return 0;
}

struct NameCheck {
    DWORD starter = 0;
    std::optional<DWORD> parent;
    std::string name;
};

int RecordName(LPVOID parameter)
{
    auto* const check = static_cast<NameCheck*>(parameter);
    check->parent = CUtilWorkingThread::FindParentThreadId(GetCurrentThreadId());
    std::getline(std::ifstream("/proc/self/task/" + std::to_string(GetCurrentThreadId()) + "/comm"), check->name);
    return 9;
}

}  // namespace

TEST(ListThreads, CountAndFindSkipOtherThreadsAndFindSkipsTheHead)
{
    CListThreads queue;
    CWinThread other;
    CUtilWorkingThread first(0, &Plain, nullptr, "a");
    CUtilWorkingThread elsewhere(0, &RecordName, nullptr, "b");
    CUtilWorkingThread second(0, &Plain, nullptr, "c");
    for (CWinThread* thread : std::initializer_list<CWinThread*>{&first, &other, &elsewhere, &second})
        queue.AddTail(thread);
    EXPECT_EQ(CountWorkingThreads(queue, &Plain), 2);
    EXPECT_EQ(CountWorkingThreads(queue, &RecordName), 1);
    EXPECT_EQ(FindWorkingThread(queue, &Plain), &second);
    EXPECT_EQ(FindWorkingThread(queue, &RecordName), &elsewhere);
    queue.RemoveHead();
    queue.RemoveHead();
    EXPECT_EQ(FindWorkingThread(queue, &RecordName), nullptr);  // now the head
    EXPECT_EQ(CountWorkingThreads(queue, &RecordName), 1);
    queue.RemoveAll();
}

TEST(ListThreads, WorkingThreadIsNamedAndKnowsItsStarterWhileItRuns)
{
    NameCheck check;
    CUtilWorkingThread* const thread =
        StartWorkingThread(&RecordName, "UpdateStates", &check, THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    HANDLE handle = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &handle, 0, FALSE, DUPLICATE_SAME_ACCESS);
    const DWORD id = thread->m_nThreadID;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(handle, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeThread(handle, &exitCode);
    CloseHandle(handle);
    EXPECT_EQ(exitCode, 9u);
    EXPECT_EQ(check.parent, GetCurrentThreadId());
    EXPECT_EQ(check.name, "[Client] Update");  // the system keeps 15 bytes
    EXPECT_EQ(CUtilWorkingThread::FindParentThreadId(id), std::nullopt);
}
