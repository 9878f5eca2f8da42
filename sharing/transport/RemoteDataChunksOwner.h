#pragma once
// The object in whose name sharing messages are sent and received: it numbers what it sends, keeps
// one reply event per message type, and is handed each complete message it receives.
//
// Numbers are per owner and shared by all types, starting at 2. A reply names the request it answers
// (its answered sequence) and signals the event of its own type, so a waiter waits on the reply's type
// with the request's number.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <memory>
#include <unordered_map>

class CRemoteDataChunks;

// The reply state of one message type. Each number has one writer (the sender, the receiver thread,
// the waiting thread) and is read by the others without a lock.
class CRemoteDataEvent {
public:
    CRemoteDataEvent();
    virtual ~CRemoteDataEvent();
    CRemoteDataEvent(const CRemoteDataEvent&) = delete;
    CRemoteDataEvent& operator=(const CRemoteDataEvent&) = delete;

    // Auto-reset: each reply releases one waiter.
    HANDLE m_event;
    std::atomic<int> m_lastSent{-1};
    // The sequence whose wait the user cancelled.
    std::atomic<int> m_abandoned{-1};
    std::atomic<int> m_lastAnswered{-1};
};

class CRemoteDataChunksOwner {
public:
    CRemoteDataChunksOwner() = default;
    virtual ~CRemoteDataChunksOwner() = default;
    CRemoteDataChunksOwner(const CRemoteDataChunksOwner&) = delete;
    CRemoteDataChunksOwner& operator=(const CRemoteDataChunksOwner&) = delete;

    // A header was read.
    virtual void OnMessageStart(CRemoteDataChunks& /*message*/) {}
    // A piece of payload as it arrives; false keeps it out of the payload queue.
    virtual bool OnPayloadData(CRemoteDataChunks& /*message*/, const BYTE* /*bytes*/, UINT /*count*/) { return true; }
    virtual void OnPayloadQueued(CRemoteDataChunks& /*message*/) {}
    // Complete and unpacked: read the payload through the message's archive, keep no reference.
    virtual void OnMessageReceived(CRemoteDataChunks& /*message*/) {}
    // The message cannot be used; the connection's framing may be lost with it.
    virtual void OnInvalidContent(CRemoteDataChunks& /*message*/) {}
    // The receiver thread of a message ends; called on that thread.
    virtual void OnReceiverStopped(CRemoteDataChunks& /*message*/) {}

    int NextSequence() { return m_sequence.fetch_add(1, std::memory_order_acq_rel) + 1; }

    // Made on first use; lives as long as the owner.
    CRemoteDataEvent& GetEvent(BYTE type);
    void SetLastSent(BYTE type, int sequence) { GetEvent(type).m_lastSent = sequence; }
    // -1 before the first message of the type.
    int GetLastSent(BYTE type) { return GetEvent(type).m_lastSent; }
    // After the reply's handler returned: a released waiter finds its effects in place.
    void SignalReply(BYTE type, int answeredSequence);
    bool IsReplyAbandoned(BYTE type, int sequence) { return GetEvent(type).m_abandoned == sequence; }

    // The connection ended: every wait for a reply, the ones under way and the later ones, ends at
    // once as cancelled, and no reply is awaited again.
    void EndReplies();
    bool AreRepliesEnded() const { return m_repliesEnded.load(std::memory_order_acquire); }

    // Without serving messages: WAIT_OBJECT_0 or WAIT_TIMEOUT.
    DWORD WaitEvent(BYTE type, DWORD milliseconds);
    // Until a reply of the type answers the sequence or a later one (0: any reply), serving the thread's
    // messages and showing the text after a moment. CWaitable's results: kDone, or kAborted when the
    // user cancelled or the replies ended, which marks the sequence abandoned.
    int WaitForReply(BYTE type, int sequence, const CString& text, LPCRECT placement,
                     CLockable<CString>* status);

private:
    std::atomic<int> m_sequence{1};
    std::atomic<bool> m_repliesEnded{false};
    CLockable<std::unordered_map<BYTE, std::unique_ptr<CRemoteDataEvent>>> m_events;
};
