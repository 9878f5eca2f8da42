#include "platform/ui/messages/MessageQueue.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/input/InputRetrieval.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

constexpr DWORD kPostedKinds = QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;

using Queues = std::unordered_map<DWORD, std::shared_ptr<MessageQueue>>;

// Under the dispatcher lock. Never destroyed: threads that outlive main may still use their queues.
Queues& TheQueues()
{
    static Queues* const queues = new Queues;
    return *queues;
}

DWORD KindOfInput(UINT message)
{
    if (message == WM_MOUSEMOVE)
        return QS_MOUSEMOVE;
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST ? QS_MOUSEBUTTON : QS_KEY;
}

MSG Generated(HWND window, UINT message, DWORD now)
{
    MSG generated;
    generated.hwnd = window;
    generated.message = message;
    generated.time = now;
    generated.pt = CursorPosition();
    return generated;
}

DWORD MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INFINITE - 1));
}

bool WakesForTimers(const WakeCondition& condition)
{
    const MessageFilter* const filter = condition.retrievable;
    return (condition.newInput & QS_TIMER) != 0
           || (filter && (filter->Takes(filter->window, WM_TIMER) || filter->Takes(filter->window, WM_SYSTIMER)));
}

// A mouse record may become its non-client twin or a double click.
bool TakesRecord(const MessageFilter& filter, const MSG& record)
{
    const auto takes = [&](UINT message) {
        return filter.Takes(record.hwnd, message)
               || (IsButtonPress(record.message) && filter.Takes(record.hwnd, DoubleClickForm(message)));
    };
    return takes(record.message) || (HasNonClientForm(record.message) && takes(NonClientForm(record.message)));
}

template <class Messages, class Takes>
std::optional<std::size_t> FirstTaken(const Messages& messages, Takes&& taken)
{
    const auto found = std::ranges::find_if(messages, taken);
    if (found == messages.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - messages.begin());
}

}  // namespace

SentMessage::SentMessage(const MSG& message, std::shared_ptr<MessageQueue> sender)
    : message(message)
    , sender(std::move(sender))
{
}

MessageQueue::MessageQueue(DWORD threadId)
    : m_threadId(threadId)
{
}

std::shared_ptr<MessageQueue> MessageQueue::Create(DWORD threadId)
{
    auto queue = std::make_shared<MessageQueue>(threadId);
    const DispatcherGuard guard = LockDispatcher();
    TheQueues().insert_or_assign(threadId, queue);
    return queue;
}

std::shared_ptr<MessageQueue> MessageQueue::OfThread(DWORD threadId)
{
    const DispatcherGuard guard = LockDispatcher();
    const auto found = TheQueues().find(threadId);
    return found == TheQueues().end() ? nullptr : found->second;
}

void MessageQueue::LookAgainAtTimers()
{
    const DispatcherGuard guard = LockDispatcher();
    for (const auto& entry : TheQueues())
        entry.second->SignalStateChanged(guard);
}

std::vector<BlockedThread> MessageQueue::BlockedThreads()
{
    std::vector<BlockedThread> blocked;
    const DispatcherGuard guard = LockDispatcher();
    for (const auto& [threadId, queue] : TheQueues()) {
        const std::uint64_t wait = queue->m_plainWait.load(std::memory_order_acquire);
        if (wait != 0 && !queue->m_sent.empty()) {
            blocked.push_back(BlockedThread{threadId, static_cast<std::uint32_t>(wait >> 32), static_cast<DWORD>(wait),
                queue->m_sent.size(), queue->m_sent.front()->message});
        }
    }
    return blocked;
}

bool MessageQueue::Post(const MSG& message)
{
    const DispatcherGuard guard = LockDispatcher();
    if (m_ended)
        return false;
    MSG& posted = m_posted.emplace_back(message);
    posted.time = MessageClock::Ticks();
    posted.pt = CursorPosition();
    m_newKinds |= kPostedKinds;
    SignalStateChanged(guard);
    return true;
}

bool MessageQueue::PostInput(const MSG& message)
{
    const DispatcherGuard guard = LockDispatcher();
    if (m_ended)
        return false;
    const bool coalesced = message.message == WM_MOUSEMOVE && !m_input.empty()
                           && m_input.back().message == WM_MOUSEMOVE && m_input.back().hwnd == message.hwnd;
    if (coalesced)
        m_input.back() = message;
    else
        m_input.push_back(message);
    m_newKinds |= KindOfInput(message.message);
    SignalStateChanged(guard);
    return true;
}

bool MessageQueue::Send(std::shared_ptr<SentMessage> message)
{
    const DispatcherGuard guard = LockDispatcher();
    if (m_ended)
        return false;
    m_sent.push_back(std::move(message));
    m_newKinds |= QS_SENDMESSAGE;
    SignalStateChanged(guard);
    return true;
}

void MessageQueue::Invalidate(HWND window, unsigned depth, const PixelRegion& area, EraseRequest erase, bool frame)
{
    const DispatcherGuard guard = LockDispatcher();
    if (m_ended)
        return;
    {
        // A window is forgotten under this lock once it has left the table (the table's lock comes
        // last), so a request added after that is never made.
        const auto tableGuard = WindowTable::Lock();
        if (!WindowTable::Find(tableGuard, window))
            return;
    }
    m_paint.Add(window, depth, area, erase, frame);
    m_newKinds |= QS_PAINT;
    SignalStateChanged(guard);
}

bool MessageQueue::Validate(HWND window, const PixelRegion* area)
{
    const DispatcherGuard guard = LockDispatcher();
    return m_paint.Validate(window, area);
}

UpdateState MessageQueue::TakeUpdate(HWND window, bool whole)
{
    const DispatcherGuard guard = LockDispatcher();
    return m_paint.Take(window, whole);
}

std::optional<RECT> MessageQueue::UpdateBox(HWND window) const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_paint.Box(window);
}

HWND MessageQueue::Focus() const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_focus;
}

HWND MessageQueue::Active() const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_active;
}

void MessageQueue::PostQuit(int exitCode)
{
    const DispatcherGuard guard = LockDispatcher();
    m_quit = exitCode;
    m_newKinds |= kPostedKinds;
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent()
{
    const DispatcherGuard guard = LockDispatcher();
    if (m_sent.empty())
        return nullptr;
    auto message = std::move(m_sent.front());
    m_sent.pop_front();
    return message;
}

void MessageQueue::Answer(SentMessage& message, LRESULT result)
{
    const DispatcherGuard guard = LockDispatcher();
    message.reply = SentMessage::Reply{true, result};
    message.sender->SignalStateChanged(guard);
}

std::optional<SentMessage::Reply> MessageQueue::ReplyTo(const SentMessage& message)
{
    const DispatcherGuard guard = LockDispatcher();
    return message.reply;
}

std::optional<RetrievedMessage> MessageQueue::Retrieve(const MessageFilter& filter, bool remove)
{
    const DispatcherGuard guard = LockDispatcher();
    const DWORD now = MessageClock::Ticks();
    m_newKinds = 0;
    m_timersSeenAt = now;
    const auto found = FindRetrievable(filter, now);
    if (!found)
        return std::nullopt;
    if (remove) {
        const auto at = static_cast<std::ptrdiff_t>(found->position);
        switch (found->source) {
        case Source::Posted: m_posted.erase(m_posted.begin() + at); break;
        case Source::Quit: m_quit.reset(); break;
        case Source::Input: m_input.erase(m_input.begin() + at); break;
        case Source::Paint: break;  // until the window is validated
        case Source::Timer:
            m_timers.Restart(found->message.hwnd, found->message.wParam, found->message.message, now);
            break;
        }
    }
    RetrievedMessage retrieved{found->message, found->source == Source::Input};
    // Made as they are taken: the cursor is where it is now.
    if (found->source == Source::Timer || found->source == Source::Paint)
        retrieved.message.pt = CursorPosition();
    return retrieved;
}

DWORD MessageQueue::Status(UINT kinds)
{
    const DispatcherGuard guard = LockDispatcher();
    const DWORD now = MessageClock::Ticks();
    const DWORD queued = QueuedKinds(now) & kinds;
    const DWORD fresh = NewKinds(now) & kinds;
    m_newKinds &= ~kinds;
    if (kinds & QS_TIMER)
        m_timersSeenAt = now;
    return MAKELONG(static_cast<WORD>(fresh), static_cast<WORD>(queued));
}

DWORD MessageQueue::Wait(const WakeCondition& condition, std::span<const std::shared_ptr<Waitable>> objects,
    DWORD milliseconds)
{
    std::vector<std::shared_ptr<Waitable>> waited(objects.begin(), objects.end());
    waited.push_back(shared_from_this());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    m_waitServesSent = condition.servesSent;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        DWORD timerSlice = INFINITE;
        {
            const DispatcherGuard guard = LockDispatcher();
            m_wake = condition;
            if (WakesForTimers(condition))
                timerSlice = m_timers.TimeToNextDue(MessageClock::Ticks());
        }
        const DWORD left = milliseconds == INFINITE ? INFINITE : MillisecondsUntil(deadline);
        result = Waitable::Wait(waited, false, std::min(left, timerSlice));
        {
            const DispatcherGuard guard = LockDispatcher();
            m_wake.reset();
        }
        // A slice that ended at a timer's due time looks again; a wait that used all its time ends.
        if (result != WAIT_TIMEOUT || left <= timerSlice)
            break;
    }
    m_waitServesSent = false;
    return result;
}

UINT_PTR MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT message, UINT elapse, TIMERPROC procedure)
{
    const DispatcherGuard guard = LockDispatcher();
    return m_timers.Set(window, id, message, elapse, procedure, MessageClock::Ticks());
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id, UINT message)
{
    const DispatcherGuard guard = LockDispatcher();
    return m_timers.Kill(window, id, message);
}

TIMERPROC MessageQueue::TimerProcedure(HWND window, UINT_PTR id, UINT message) const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_timers.Procedure(window, id, message);
}

HWND MessageQueue::SetFocus(HWND window)
{
    const DispatcherGuard guard = LockDispatcher();
    return std::exchange(m_focus, window);
}

HWND MessageQueue::SetActive(HWND window)
{
    const DispatcherGuard guard = LockDispatcher();
    return std::exchange(m_active, window);
}

void MessageQueue::NoteWait(bool begins)
{
    if (!begins) {
        m_plainWait.store(0, std::memory_order_release);
        return;
    }
    if (m_waitServesSent)
        return;
    m_waits = m_waits == std::numeric_limits<std::uint32_t>::max() ? 1 : m_waits + 1;
    m_plainWait.store((static_cast<std::uint64_t>(m_waits) << 32) | MessageClock::Ticks(), std::memory_order_release);
}

void MessageQueue::Forget(HWND window)
{
    const DispatcherGuard guard = LockDispatcher();
    const auto forWindow = [&](const MSG& message) { return message.hwnd == window; };
    std::erase_if(m_posted, forWindow);
    std::erase_if(m_input,
        [&](const MSG& record) { return forWindow(record) && !FindsWindowWhenTaken(record.message); });
    m_paint.Validate(window, nullptr);
    m_timers.Forget(window);
    if (m_focus == window)
        m_focus = nullptr;
    if (m_active == window)
        m_active = nullptr;
}

void MessageQueue::RemoveInput(const MSG& record)
{
    const DispatcherGuard guard = LockDispatcher();
    const auto found = std::ranges::find_if(m_input, [&](const MSG& each) {
        return each.hwnd == record.hwnd && each.message == record.message && each.wParam == record.wParam
               && each.lParam == record.lParam && each.time == record.time && each.pt.x == record.pt.x
               && each.pt.y == record.pt.y && each.lPrivate == record.lPrivate;
    });
    if (found != m_input.end())
        m_input.erase(found);
}

void MessageQueue::End()
{
    const DispatcherGuard guard = LockDispatcher();
    m_ended = true;
    for (const auto& message : m_sent) {
        message->reply = SentMessage::Reply();
        message->sender->SignalStateChanged(guard);
    }
    m_sent.clear();
    m_posted.clear();
    m_quit.reset();
    m_input.clear();
    m_paint = PaintRequests();
    m_timers = TimerList();
    m_focus = nullptr;
    m_active = nullptr;
    Queues& queues = TheQueues();
    if (const auto found = queues.find(m_threadId); found != queues.end() && found->second.get() == this)
        queues.erase(found);
}

std::optional<MessageQueue::Found> MessageQueue::FindRetrievable(const MessageFilter& filter, DWORD now) const
{
    const auto posted = [&](const MSG& message) { return filter.Takes(message.hwnd, message.message); };
    if (const auto position = FirstTaken(m_posted, posted))
        return Found{m_posted[*position], Source::Posted, *position};
    if (m_quit && filter.Takes(nullptr, WM_QUIT)) {
        MSG quit = Generated(nullptr, WM_QUIT, now);
        quit.wParam = static_cast<WPARAM>(*m_quit);
        return Found{quit, Source::Quit, 0};
    }
    if (const auto position = FirstTaken(m_input, [&](const MSG& record) { return TakesRecord(filter, record); }))
        return Found{m_input[*position], Source::Input, *position};
    if (const auto window = m_paint.First(filter))
        return Found{Generated(*window, WM_PAINT, now), Source::Paint, 0};
    if (auto timer = m_timers.Due(filter, now)) {
        timer->pt = CursorPosition();
        return Found{*timer, Source::Timer, 0};
    }
    return std::nullopt;
}

DWORD MessageQueue::QueuedKinds(DWORD now) const
{
    DWORD kinds = 0;
    if (!m_posted.empty() || m_quit)
        kinds |= kPostedKinds;
    if (!m_sent.empty())
        kinds |= QS_SENDMESSAGE;
    for (const MSG& input : m_input)
        kinds |= KindOfInput(input.message);
    if (!m_paint.Empty())
        kinds |= QS_PAINT;
    if (m_timers.AnyDue(now))
        kinds |= QS_TIMER;
    return kinds;
}

DWORD MessageQueue::NewKinds(DWORD now) const
{
    const DWORD timers = m_timers.AnyCameDueAfter(m_timersSeenAt, now) ? QS_TIMER : 0;
    return (m_newKinds | timers) & QueuedKinds(now);
}

bool MessageQueue::IsSignalled() const
{
    if (!m_wake)
        return false;
    if (m_wake->servesSent && !m_sent.empty())
        return true;
    if (m_wake->reply && m_wake->reply->reply)
        return true;
    const DWORD now = MessageClock::Ticks();
    if (m_wake->retrievable && FindRetrievable(*m_wake->retrievable, now))
        return true;
    return (NewKinds(now) & m_wake->newInput) != 0;
}

void MessageQueue::Acquire()
{
    // The waiting thread serves what woke it; nothing is taken here.
}
