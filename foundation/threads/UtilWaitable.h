#pragma once
// Anything a UI thread may wait for, and the one way it waits: while the wait runs, the messages that
// other threads send to the thread are served, so a worker that sends to the waiting thread goes on.
//
// The busy window (the "Please wait..." window, its cancel and restart offers) plugs in as the busy
// wait when the program starts. Until then, and in tests that install none, the wait shows nothing:
// it serves sent messages and honours the time limit.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CIntelliHelpDlg;

class CWaitable {
public:
    // Results of WaitWithBusyWindow.
    static constexpr int kDone = 0;
    static constexpr int kAborted = 128;  // cancelled by the user, or the wait was given up
    static constexpr int kTimedOut = 258;
    static constexpr int kInvalid = -1;  // nothing left to wait for, or the wait itself failed

    // True while there is something to wait for.
    virtual bool IsValid() = 0;
    // Waits up to the time for the thing or for input of the wake mask: 0 when the thing completed,
    // 1 when input arrived, WAIT_TIMEOUT, or WAIT_FAILED.
    virtual DWORD MsgWait(DWORD milliseconds, DWORD wakeMask) = 0;
    virtual bool IsPending() = 0;

    struct BusyWaitRequest {
        CString message;
        LPCRECT placement = nullptr;  // where the busy window goes; null: over the main window
        // A window to show instead of making one; on return it holds the window still open.
        CIntelliHelpDlg** windowSlot = nullptr;
        // The holder text of a lock, shown and followed while waiting.
        CLockable<CString>* statusLock = nullptr;
        int timeLimit = -1;  // milliseconds; -1 none
        bool showCancel = false;
    };

    // How a busy wait is carried out.
    class CBusyWait {
    public:
        virtual int Wait(CWaitable& waitable, const BusyWaitRequest& request) = 0;

    protected:
        ~CBusyWait() = default;
    };

    // The busy wait stays in force until replaced; null restores the one without a window.
    static void SetBusyWait(CBusyWait* busyWait);

    // One of the results above.
    int WaitWithBusyWindow(const CString& message, LPCRECT placement, CIntelliHelpDlg** windowSlot,
        CLockable<CString>* statusLock, int timeLimit, bool showCancel);

protected:
    ~CWaitable() = default;
};

// A waitable over a kernel object's handle. The handle is read at every wait, so it may change after
// construction. A wait that succeeds on a semaphore or an auto-reset event takes what it consumes,
// so each successful wait takes exactly one slot.
class CWaitableHandle final : public CWaitable {
public:
    explicit CWaitableHandle(HANDLE* handle);

    bool IsValid() override;
    DWORD MsgWait(DWORD milliseconds, DWORD wakeMask) override;
    bool IsPending() override;

private:
    HANDLE* const m_handle;
};

// Blocks until the object is signalled or the milliseconds have passed, serving what other threads
// send to the calling thread meanwhile; WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for a handle that
// is not a waitable.
DWORD WaitServingSentMessages(HANDLE handle, DWORD milliseconds = INFINITE);
