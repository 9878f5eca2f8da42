/*
 * Checks when a UI thread does its idle work and how the thread ends with its main window.
 * CIdleThread runs the message loop on its own thread and records each count passed to OnIdle,
 * while the test posts messages from outside and waits for the record to grow. One run of idle
 * work adds two counts, 0 and 1. The test must wait for the ready event before it uses a window
 * handle, and it reads shared values through atomics or under a lock.
 */
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace win_thread_idle_test {

constexpr DWORD kPatience = 10000;
// Does nothing when handled; it only wakes the loop so that idle work starts again.
constexpr UINT kNudge = WM_APP + 1;
constexpr UINT kDestroyYourself = WM_APP + 2;

// Counts the idle updates that reach it.
class CUpdatedWnd : public CWnd {
public:
    // Raised on the UI thread and read by the test's thread.
    std::atomic<int> updates = 0;

protected:
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    LRESULT OnNudge(WPARAM, LPARAM) { return 0; }
    LRESULT OnDestroyYourself(WPARAM, LPARAM)
    {
        // Destroying a window must happen on the thread that made it, so the test posts a message
        // instead of calling this directly.
        DestroyWindow();
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdatedWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CUpdatedWnd::OnIdleUpdate)
    ON_MESSAGE(kNudge, &CUpdatedWnd::OnNudge)
    ON_MESSAGE(kDestroyYourself, &CUpdatedWnd::OnDestroyYourself)
END_MESSAGE_MAP()

// A UI thread whose main window has a child, and a grandchild inside that; it keeps the counts
// of its idle calls.
class CIdleThread : public CWinThread {
    DECLARE_DYNCREATE(CIdleThread)

public:
    // A manual-reset event stays set, so a wait that begins after the windows are made still
    // succeeds.
    CIdleThread() : m_ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
    ~CIdleThread() override
    {
        CloseHandle(m_ready);
        // Tells a test that an object which deletes itself is gone. It stays empty for threads on
        // the stack.
        if (onDeleted)
            onDeleted();
    }

    BOOL InitInstance() override
    {
        const BOOL made = m_frame.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr) &&
                          m_child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 50, 50, m_frame.m_hWnd, nullptr) &&
                          m_grandchild.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 5, 5, m_child.m_hWnd, nullptr);
        // Makes the frame the window whose destruction ends the loop.
        m_pMainWnd = &m_frame;
        // Stored before the event is set, so it can be read once WaitReady has returned true.
        frame = m_frame.m_hWnd;
        // Set even when a window could not be made, so that the waiting side doesn't sit out the
        // whole timeout.
        SetEvent(m_ready);
        return made;
    }
    BOOL OnIdle(LONG count) override
    {
        // Held through the base call as well. A reader that sees a count therefore knows that the
        // work of that step is done, including its idle updates.
        const std::lock_guard lock(m_lock);
        m_counts.push_back(count);
        return CWinThread::OnIdle(count);
    }

    bool WaitReady() { return WaitForSingleObject(m_ready, kPatience) == WAIT_OBJECT_0; }
    std::vector<LONG> Counts()
    {
        const std::lock_guard lock(m_lock);
        return m_counts;
    }
    // Waits until the thread has gone idle this many times; false when it does not.
    bool WaitForIdleRuns(std::size_t runs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        // Each run records 0 and then 1, so three runs need six entries.
        while (Counts().size() < 2 * runs) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::atomic<HWND> frame = nullptr;
    std::function<void()> onDeleted;
    CUpdatedWnd m_frame;
    CUpdatedWnd m_child;
    CUpdatedWnd m_grandchild;

private:
    const HANDLE m_ready;
    std::mutex m_lock;
    std::vector<LONG> m_counts;
};

IMPLEMENT_DYNCREATE(CIdleThread, CWinThread)

TEST(WinThreadIdle, TheIdleWorkRunsInStepsUntilDoneThenTheThreadWaitsForTheNextMessage)
{
    CIdleThread thread;
    // The object is on the stack, so the thread must not delete it at its end.
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(thread.WaitReady());
    ASSERT_TRUE(thread.WaitForIdleRuns(1));
    // That nothing happens can only be seen by giving it time: more idle work during this pause
    // would add counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(thread.Counts(), (std::vector<LONG>{0, 1})) << "no idle work while the queue stays empty";

    ASSERT_TRUE(PostMessage(thread.frame, kNudge, 0, 0));
    ASSERT_TRUE(thread.WaitForIdleRuns(2));
    EXPECT_EQ(thread.Counts(), (std::vector<LONG>{0, 1, 0, 1})) << "a message starts the counts again";

    // The first mouse move does start a run. The second, at the same position, must not, which
    // leaves 3 x 2 = 6 counts.
    ASSERT_TRUE(PostMessage(thread.frame, WM_MOUSEMOVE, 0, 0));
    ASSERT_TRUE(thread.WaitForIdleRuns(3));
    ASSERT_TRUE(PostMessage(thread.frame, WM_MOUSEMOVE, 0, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(thread.Counts().size(), 6u) << "a mouse that rests does not start the idle work again";

    // Three runs gave three updates although OnIdle ran six times, so only one of the two steps
    // sends them. They reach the grandchild too, not just direct children.
    for (const CUpdatedWnd* window : {&thread.m_frame, &thread.m_child, &thread.m_grandchild})
        EXPECT_EQ(window->updates, 3) << "once each time the idle work starts";

    ASSERT_TRUE(PostMessage(thread.frame, kDestroyYourself, 0, 0));
    EXPECT_EQ(WaitForSingleObject(thread.m_hThread, kPatience), WAIT_OBJECT_0)
        << "destroying the main window ends the thread's loop";
    // Read after the thread has ended, so nothing can still be changing it.
    EXPECT_EQ(thread.m_pMainWnd, nullptr);
}

TEST(WinThreadIdle, UiThreadsOfARuntimeClassEndWithTheirMainWindowsAndDeleteThemselves)
{
    std::atomic<int> deleted = 0;
    const HANDLE allDeleted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::vector<HWND> frames;
    for (int i = 0; i < 2; ++i) {
        // Created suspended so that onDeleted is in place before the thread can run, and so before
        // it can end.
        auto* const thread = static_cast<CIdleThread*>(
            AfxBeginThread(RUNTIME_CLASS(CIdleThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(thread, nullptr);
        thread->onDeleted = [&] {
            // The increment is atomic and returns the new value, so exactly one of the two threads
            // sees 2 and sets the event.
            if (++deleted == 2)
                SetEvent(allDeleted);
        };
        thread->ResumeThread();
        ASSERT_TRUE(thread->WaitReady());
        ASSERT_TRUE(thread->WaitForIdleRuns(1));
        // The handle is kept because the thread object deletes itself later and can't be asked
        // then.
        frames.push_back(thread->frame);
    }
    for (const HWND frame : frames)
        ASSERT_TRUE(PostMessage(frame, kDestroyYourself, 0, 0));
    // The callbacks use locals of this test, so both must have run before it returns.
    EXPECT_EQ(WaitForSingleObject(allDeleted, kPatience), WAIT_OBJECT_0);
    EXPECT_EQ(deleted, 2);
    CloseHandle(allDeleted);
}

TEST(WinThreadIdle, TheMainWindowIsTheThreadsOwnOrElseTheApplications)
{
    // Never started: only the lookup is tested, with a window object that has no window.
    CIdleThread thread;
    EXPECT_EQ(thread.GetMainWnd(), nullptr);
    CWnd window;
    thread.m_pMainWnd = &window;
    EXPECT_EQ(thread.GetMainWnd(), &window);
    EXPECT_EQ(AfxGetMainWnd(), nullptr) << "not the calling thread's object";
}

}  // namespace win_thread_idle_test
