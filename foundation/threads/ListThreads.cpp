#include "foundation/threads/ListThreads.h"

#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/win/sync/Wait.h"

namespace {

constexpr DWORD kPollMilliseconds = 50;

}  // namespace

CListThreads::CListThreads()
    : CLockable(10)
{
}

CListThreads::~CListThreads()
{
    WaitUntilEmpty(false, nullptr);
}

void CListThreads::QueueThread(CWinThread* thread)
{
    CUtilThreadSafeLock guard(*this);
    AddTail(thread);
    if (GetCount() == 1)
        thread->ResumeThread();
}

void CListThreads::RemoveHeadAndResumeNext()
{
    CUtilThreadSafeLock guard(*this);
    if (IsEmpty())
        return;
    RemoveHead();
    if (!IsEmpty())
        GetHead()->ResumeThread();
}

int CListThreads::WaitUntilEmpty(bool busyWindow, LPCRECT placement)
{
    m_waiting = true;
    int result = 1;
    if (busyWindow) {
        // "Please wait for the operation to be completed."
        result = WaitWithBusyWindow(GetDataPhrase(6128), placement, nullptr, nullptr, -1, false);
    } else {
        while (!IsListEmpty()) {
            MSG message;
            while (PeekMessage(&message, nullptr, WM_APP_THREAD_CALL, WM_APP_THREAD_CALL, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_SENDMESSAGE);
        }
    }
    m_waiting = false;
    return result;
}

bool CListThreads::IsValid()
{
    return !IsListEmpty();
}

DWORD CListThreads::MsgWait(DWORD milliseconds, DWORD wakeMask)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, wakeMask);
    return IsListEmpty() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

bool CListThreads::IsPending()
{
    return !IsListEmpty();
}

bool CListThreads::IsListEmpty()
{
    CUtilThreadSafeLock guard(*this);
    return IsEmpty();
}
