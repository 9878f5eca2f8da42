#pragma once
// The working threads of one window, run one at a time in the order they were queued: each is
// created suspended and queued, the head runs, and as it ends it removes itself and resumes the next.
// While somebody waits for the list to drain, its waiting flag tells the running job to stop early
// and to send no more results.

#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/WinThread.h"

#include <atomic>

class CListThreads : public CLockable<CList<CWinThread*, CWinThread* const&>>, public CWaitable {
public:
    CListThreads();
    // Waits until the list is empty, without the busy window.
    ~CListThreads() override;

    // Appends a thread created suspended; it runs at once when it is the only one.
    void QueueThread(CWinThread* thread);
    // For the running head as its job ends: takes it off the list and resumes the next one.
    void RemoveHeadAndResumeNext();

    // Sets the waiting flag until the list is empty. With the busy window the result is that wait's
    // (-1 once the list has emptied); without, the calling thread's WM_APP_THREAD_CALL messages and
    // what others send to it are served meanwhile, and the result is 1.
    int WaitUntilEmpty(bool busyWindow, LPCRECT placement);
    bool IsWaiting() const { return m_waiting; }
    // The waiting flag itself, for a job that reads it as its stop flag.
    const std::atomic<bool>* GetStopFlag() const { return &m_waiting; }

    // Valid and pending while the list is not empty; MsgWait waits for input only.
    bool IsValid() override;
    DWORD MsgWait(DWORD milliseconds, DWORD wakeMask) override;
    bool IsPending() override;

private:
    bool IsListEmpty();

    std::atomic<bool> m_waiting = false;
};
