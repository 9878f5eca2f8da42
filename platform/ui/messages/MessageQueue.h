#pragma once
// A thread's message queue: what other threads sent to the thread and wait to have served, what
// was posted to it, the input that back ends hand it, its paint requests, its timers, its
// keyboard focus and its active window. The state lives under the dispatcher lock, so that one
// wait takes the queue and kernel objects together: the queue is signalled for a wait of its own
// thread when that wait's wake condition holds, and no other thread ever waits for it.
//
// Retrieval takes, in this order: posted messages, the quit request, input, paint requests, then
// timers that have come due. Messages sent to the thread are not retrieved but served (by the
// callers of Wait and TakeSent) before anything else.

#include "platform/ui/messages/MessageFilter.h"
#include "platform/ui/messages/PaintRequests.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/sync/Waitable.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class MessageQueue;

// A message sent from another thread; the sender waits until the window's thread has run the
// window procedure with it, or has ended.
struct SentMessage {
    struct Reply {
        bool served = false;  // false when the window's thread ended without serving the message
        LRESULT result = 0;
    };

    SentMessage(const MSG& message, std::shared_ptr<MessageQueue> sender);

    const MSG message;
    const std::shared_ptr<MessageQueue> sender;
    std::optional<Reply> reply;  // under the dispatcher lock; set once, by the receiver's thread
};

// What ends a wait of the queue's thread, besides the kernel objects waited for with it.
struct WakeCondition {
    bool servesSent = false;                      // a message sent to the thread
    const SentMessage* reply = nullptr;           // the answer to a message the thread sent
    const MessageFilter* retrievable = nullptr;   // a message that a retrieval with the filter takes
    DWORD newInput = 0;                           // QS_ kinds queued since the thread last looked
};

// A thread blocked in a wait that serves no sent messages, while some wait for it.
struct BlockedThread {
    DWORD threadId = 0;
    std::uint32_t wait = 0;   // counts the thread's waits, so that one wait is told from the next
    DWORD since = 0;          // on the message clock
    std::size_t sentWaiting = 0;
    MSG firstSent;
};

// A message taken or looked at, and whether it is input as a back end queued it, which the thread
// still has to make its message of.
struct RetrievedMessage {
    MSG message;
    bool input = false;
};

class MessageQueue final : public Waitable, public std::enable_shared_from_this<MessageQueue> {
public:
    explicit MessageQueue(DWORD threadId);

    // The queue of a thread that has made one and not ended; null otherwise. Create replaces an
    // ended thread's queue whose id the system gave again.
    static std::shared_ptr<MessageQueue> Create(DWORD threadId);
    static std::shared_ptr<MessageQueue> OfThread(DWORD threadId);
    // The clock moved other than by real time: waits look at their timers again.
    static void LookAgainAtTimers();
    // The threads that the watchdog looks for.
    static std::vector<BlockedThread> BlockedThreads();

    DWORD ThreadId() const { return m_threadId; }

    // From any thread; false once the thread has ended.
    bool Post(const MSG& message);
    bool PostInput(const MSG& message);
    bool Send(std::shared_ptr<SentMessage> message);
    // As PaintRequests has them; a window that has gone takes no request.
    void Invalidate(HWND window, unsigned depth, const PixelRegion& area, EraseRequest erase, bool frame);
    bool Validate(HWND window, const PixelRegion* area);
    UpdateState TakeUpdate(HWND window, bool whole);
    std::optional<RECT> UpdateBox(HWND window) const;
    HWND Focus() const;
    HWND Active() const;

    // From the queue's own thread.
    void PostQuit(int exitCode);
    // The oldest message sent to the thread and not yet taken, or null.
    std::shared_ptr<SentMessage> TakeSent();
    // The taken message was served: its sender goes on.
    static void Answer(SentMessage& message, LRESULT result);
    // From the sender's thread: the reply, once there is one.
    static std::optional<SentMessage::Reply> ReplyTo(const SentMessage& message);
    // A mouse record is taken by a filter that takes any message it may become.
    std::optional<RetrievedMessage> Retrieve(const MessageFilter& filter, bool remove);
    // The QS_ kinds asked for: those queued now in the high word, those queued since the thread
    // last looked in the low one; asking counts as looking.
    DWORD Status(UINT kinds);
    // Waits for the objects (an index into them) or the condition (their count), or WAIT_TIMEOUT.
    DWORD Wait(const WakeCondition& condition, std::span<const std::shared_ptr<Waitable>> objects, DWORD milliseconds);
    // message: WM_TIMER or WM_SYSTIMER (Timers.h).
    UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT message, UINT elapse, TIMERPROC procedure);
    bool KillTimer(HWND window, UINT_PTR id, UINT message);
    TIMERPROC TimerProcedure(HWND window, UINT_PTR id, UINT message) const;
    // Both return the window before.
    HWND SetFocus(HWND window);
    HWND SetActive(HWND window);
    // A wait of the thread begins or ends; a wait that serves no sent messages is watched.
    void NoteWait(bool begins);

    // The window has gone: its queued messages, keys, wheel turns, paint request and timers go with
    // it; other mouse input finds another window as it is taken.
    void Forget(HWND window);
    // The first queued input record equal to the one given leaves the queue.
    void RemoveInput(const MSG& record);
    // The thread has ended: the senders still waiting for it get 0, and nothing is queued again.
    void End();

private:
    enum class Source { Posted, Quit, Input, Paint, Timer };
    struct Found {
        MSG message;
        Source source;
        std::size_t position;
    };

    std::optional<Found> FindRetrievable(const MessageFilter& filter, DWORD now) const;
    DWORD QueuedKinds(DWORD now) const;
    DWORD NewKinds(DWORD now) const;
    bool IsSignalled() const override;
    void Acquire() override;

    const DWORD m_threadId;
    // Under the dispatcher lock.
    bool m_ended = false;
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    std::deque<MSG> m_posted;
    std::optional<int> m_quit;
    std::deque<MSG> m_input;
    PaintRequests m_paint;
    TimerList m_timers;
    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    DWORD m_newKinds = 0;
    DWORD m_timersSeenAt = 0;
    std::optional<WakeCondition> m_wake;
    // The thread's own.
    bool m_waitServesSent = false;
    std::uint32_t m_waits = 0;
    // Read by the watchdog: the wait number in the high half and its start in the low one, or 0.
    std::atomic<std::uint64_t> m_plainWait = 0;
};
