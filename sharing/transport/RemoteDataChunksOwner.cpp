#include "sharing/transport/RemoteDataChunksOwner.h"

#include "foundation/threads/UtilWaitable.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"

CRemoteDataEvent::CRemoteDataEvent()
    : m_event(CreateEvent(nullptr, FALSE, FALSE, nullptr))
{
}

CRemoteDataEvent::~CRemoteDataEvent()
{
    CloseHandle(m_event);
}

CRemoteDataEvent& CRemoteDataChunksOwner::GetEvent(BYTE type)
{
    CUtilThreadSafeLock lock(m_events);
    std::unique_ptr<CRemoteDataEvent>& event = m_events[type];
    if (!event)
        event = std::make_unique<CRemoteDataEvent>();
    return *event;
}

void CRemoteDataChunksOwner::SignalReply(BYTE type, int answeredSequence)
{
    CRemoteDataEvent& event = GetEvent(type);
    event.m_lastAnswered = answeredSequence;
    SetEvent(event.m_event);
}

void CRemoteDataChunksOwner::EndReplies()
{
    m_repliesEnded.store(true, std::memory_order_release);
    CUtilThreadSafeLock lock(m_events);
    for (const auto& entry : m_events)
        SetEvent(entry.second->m_event);
}

DWORD CRemoteDataChunksOwner::WaitEvent(BYTE type, DWORD milliseconds)
{
    return WaitForSingleObject(GetEvent(type).m_event, milliseconds);
}

int CRemoteDataChunksOwner::WaitForReply(BYTE type, int sequence, const CString& text, LPCRECT placement,
                                         CLockable<CString>* status)
{
    CRemoteDataEvent& event = GetEvent(type);
    CWaitableHandle waitable(&event.m_event);
    int result = CWaitable::kDone;
    while (event.m_lastAnswered < sequence) {
        if (AreRepliesEnded()) {
            // The end woke one waiter of the auto-reset event: it wakes the next.
            SetEvent(event.m_event);
            result = CWaitable::kAborted;
            break;
        }
        result = waitable.WaitWithBusyWindow(text, placement, nullptr, status, -1, true);
        if (result != CWaitable::kDone)
            break;
    }
    if (result == CWaitable::kAborted)
        event.m_abandoned = sequence;
    return result;
}
