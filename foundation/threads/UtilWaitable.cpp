#include "foundation/threads/UtilWaitable.h"

#include "platform/ui/messages/MessagePump.h"
#include "platform/win/TickCount.h"
#include "platform/win/sync/Wait.h"

#include <atomic>

namespace {

constexpr DWORD kSliceMilliseconds = 50;

// The wait before any busy window exists: no window, only the thread's sent messages served.
class SentMessagesWait final : public CWaitable::CBusyWait {
public:
    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request) override
    {
        const DWORD start = GetTickCount();
        bool failed = false;
        bool timedOut = false;
        while (waitable.IsValid()) {
            const DWORD woke = waitable.MsgWait(kSliceMilliseconds, QS_SENDMESSAGE);
            if (woke != WAIT_TIMEOUT && woke != WAIT_OBJECT_0 + 1) {
                failed = woke != WAIT_OBJECT_0;
                break;
            }
            if (!waitable.IsPending())
                break;
            if (request.timeLimit >= 0 && GetTickCount() - start >= static_cast<DWORD>(request.timeLimit)) {
                timedOut = true;
                break;
            }
        }
        if (failed || !waitable.IsValid())
            return CWaitable::kInvalid;
        return timedOut ? CWaitable::kTimedOut : CWaitable::kDone;
    }
};

SentMessagesWait g_sentMessagesWait;
std::atomic<CWaitable::CBusyWait*> g_busyWait = &g_sentMessagesWait;

}  // namespace

void CWaitable::SetBusyWait(CBusyWait* busyWait)
{
    g_busyWait = busyWait != nullptr ? busyWait : &g_sentMessagesWait;
}

int CWaitable::WaitWithBusyWindow(const CString& message, LPCRECT placement, CIntelliHelpDlg** windowSlot,
    CLockable<CString>* statusLock, int timeLimit, bool showCancel)
{
    return g_busyWait.load()->Wait(*this, BusyWaitRequest{message, placement, windowSlot, statusLock, timeLimit, showCancel});
}

CWaitableHandle::CWaitableHandle(HANDLE* handle)
    : m_handle(handle)
{
}

bool CWaitableHandle::IsValid()
{
    return *m_handle != nullptr;
}

DWORD CWaitableHandle::MsgWait(DWORD milliseconds, DWORD wakeMask)
{
    return MsgWaitForMultipleObjects(1, m_handle, FALSE, milliseconds, wakeMask);
}

bool CWaitableHandle::IsPending()
{
    return WaitForSingleObject(*m_handle, 0) != WAIT_OBJECT_0;
}

DWORD WaitServingSentMessages(HANDLE handle, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (DWORD left = milliseconds;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (woke != WAIT_OBJECT_0 + 1)
            return woke == WAIT_OBJECT_0 || woke == WAIT_TIMEOUT ? woke : WAIT_FAILED;
        if (milliseconds == INFINITE)
            continue;
        const DWORD spent = GetTickCount() - start;
        // Senders that keep coming must not hold the wait past its time.
        if (spent >= milliseconds)
            return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
        left = milliseconds - spent;
    }
}
