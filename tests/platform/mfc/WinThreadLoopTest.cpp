/*
 * Checks the base message loop of a UI thread: what it dispatches, what a parent window can hold
 * back, and the exit code it ends with. A test starts a CWindowThread, waits until its windows
 * exist, then posts messages to the child from its own thread. The handlers count them on the UI
 * thread. Posted messages are handled in order, so once a final kQuit has ended the thread, the
 * counts are complete.
 */
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace win_thread_loop_test {

constexpr DWORD kPatience = 10000;
constexpr UINT kCount = WM_APP + 1;
constexpr UINT kQuit = WM_APP + 2;      // wParam: the exit code
constexpr UINT kSwallowed = WM_APP + 3;  // taken by the parent's PreTranslateMessage

class CCountingWnd : public CWnd {
public:
    std::atomic<int> counted = 0;
    std::atomic<int> swallowedSeen = 0;

protected:
    // Returns the new count, so a caller that uses SendMessage learns it directly.
    LRESULT OnCount(WPARAM, LPARAM) { return ++counted; }
    LRESULT OnQuit(WPARAM code, LPARAM)
    {
        // Posts the quit to the calling thread's queue, so it has to run in a handler on the UI
        // thread and not in the test.
        PostQuitMessage(static_cast<int>(code));
        return 0;
    }
    LRESULT OnSwallowed(WPARAM, LPARAM)
    {
        ++swallowedSeen;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(kCount, &CCountingWnd::OnCount)
    ON_MESSAGE(kQuit, &CCountingWnd::OnQuit)
    ON_MESSAGE(kSwallowed, &CCountingWnd::OnSwallowed)
END_MESSAGE_MAP()

class CFilteringWnd : public CCountingWnd {
public:
    std::atomic<int> filtered = 0;

    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message != kSwallowed)
            return FALSE;
        ++filtered;
        // TRUE stops the message here: it is not dispatched, even though it was addressed to the
        // child.
        return TRUE;
    }
};

// A UI thread with a top-level window and a child inside it, running the base loop.
class CWindowThread : public CWinThread {
public:
    // The tests keep this object on the stack and read from it after the thread has ended, so it
    // must not delete itself.
    CWindowThread() : m_ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) { m_bAutoDelete = FALSE; }
    ~CWindowThread() override { CloseHandle(m_ready); }

    BOOL InitInstance() override
    {
        const BOOL made = m_frame.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr) &&
                          m_child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_frame.m_hWnd, nullptr);
        // Set on failure too; Start then notices the missing child handle instead of waiting for
        // the timeout.
        SetEvent(m_ready);
        return made;
    }
    int ExitInstance() override
    {
        // Runs on the UI thread after the loop has ended, while that thread can still destroy the
        // windows it made. The child goes with the frame.
        m_frame.DestroyWindow();
        return CWinThread::ExitInstance();
    }

    // Started and with its windows made.
    bool Start()
    {
        // The order counts: the child's handle is read only after the event says that InitInstance
        // has finished with it.
        return CreateThread() && WaitForSingleObject(m_ready, kPatience) == WAIT_OBJECT_0 && m_child.m_hWnd != nullptr;
    }
    DWORD WaitForExitCode()
    {
        // The function returns a value, so it can't use ASSERT here. After a timeout it goes on,
        // and the exit code would be that of a running thread.
        EXPECT_EQ(WaitForSingleObject(m_hThread, kPatience), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(GetExitCodeThread(m_hThread, &exitCode));
        return exitCode;
    }

    CFilteringWnd m_frame;
    CCountingWnd m_child;

private:
    const HANDLE m_ready;
};

TEST(WinThreadLoop, TheLoopDispatchesUntilWmQuitAndEndsWithItsCode)
{
    CWindowThread thread;
    ASSERT_TRUE(thread.Start());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PostMessage(thread.m_child.m_hWnd, kCount, 0, 0));
    // Queued behind the three counts, so all of them are handled before the loop ends, and 17
    // comes back as the thread's exit code.
    ASSERT_TRUE(PostMessage(thread.m_child.m_hWnd, kQuit, 17, 0));
    EXPECT_EQ(thread.WaitForExitCode(), 17u);
    EXPECT_EQ(thread.m_child.counted, 3);
}

TEST(WinThreadLoop, AParentsPreTranslateMessageKeepsMessagesFromItsChildren)
{
    CWindowThread thread;
    ASSERT_TRUE(thread.Start());
    // All three go to the child. The frame above it takes only the first, so the frame filters 1,
    // while the child swallows 0 and counts 1.
    ASSERT_TRUE(PostMessage(thread.m_child.m_hWnd, kSwallowed, 0, 0));
    ASSERT_TRUE(PostMessage(thread.m_child.m_hWnd, kCount, 0, 0));
    ASSERT_TRUE(PostMessage(thread.m_child.m_hWnd, kQuit, 0, 0));
    EXPECT_EQ(thread.WaitForExitCode(), 0u);
    EXPECT_EQ(thread.m_frame.filtered, 1);
    EXPECT_EQ(thread.m_child.swallowedSeen, 0);
    EXPECT_EQ(thread.m_child.counted, 1) << "other messages pass the filter";
}

TEST(WinThreadLoop, WmQuitEndsTheLoopOfItsOwnThreadOnly)
{
    CWindowThread first;
    CWindowThread second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(PostMessage(first.m_child.m_hWnd, kQuit, 5, 0));
    EXPECT_EQ(first.WaitForExitCode(), 5u);
    // SendMessage returns only when the second thread has handled the message, so the answer 1
    // proves that its loop is still running.
    EXPECT_EQ(SendMessage(second.m_child.m_hWnd, kCount, 0, 0), 1) << "the other loop still serves its windows";
    ASSERT_TRUE(PostMessage(second.m_child.m_hWnd, kQuit, 6, 0));
    EXPECT_EQ(second.WaitForExitCode(), 6u);
}

}  // namespace win_thread_loop_test
