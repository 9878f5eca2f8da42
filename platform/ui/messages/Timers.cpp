#include "platform/ui/messages/Timers.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"

#include <algorithm>

namespace {

bool IsDue(DWORD due, DWORD now)
{
    return static_cast<LONG>(now - due) >= 0;
}

template <class Timers>
auto FindTimer(Timers& timers, HWND window, UINT_PTR id, UINT message)
{
    return std::ranges::find_if(timers,
        [&](const auto& timer) { return timer.window == window && timer.id == id && timer.message == message; });
}

UINT_PTR SetQueueTimer(HWND window, UINT_PTR id, UINT message, UINT elapse, TIMERPROC procedure)
{
    if (window && !WindowTable::BelongsToCallingThread(window))
        return 0;
    return CurrentThreadQueue()->SetTimer(
        window, id, message, std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM), procedure);
}

BOOL KillQueueTimer(HWND window, UINT_PTR id, UINT message)
{
    if (window && !WindowTable::BelongsToCallingThread(window))
        return FALSE;
    if (CurrentThreadQueue()->KillTimer(window, id, message))
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    return SetQueueTimer(window, id, WM_TIMER, elapse, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    return KillQueueTimer(window, id, WM_TIMER);
}

UINT_PTR SetSystemTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    return window ? SetQueueTimer(window, id, WM_SYSTIMER, elapse, procedure) : 0;
}

BOOL KillSystemTimer(HWND window, UINT_PTR id)
{
    return window ? KillQueueTimer(window, id, WM_SYSTIMER) : FALSE;
}

UINT_PTR TimerList::Set(HWND window, UINT_PTR id, UINT message, UINT elapse, TIMERPROC procedure, DWORD now)
{
    auto timer = FindTimer(m_timers, window, id, message);
    if (timer == m_timers.end()) {
        if (!window) {
            do
                id = ++m_lastThreadTimerId;
            while (id == 0 || FindTimer(m_timers, nullptr, id, message) != m_timers.end());
        }
        timer = m_timers.insert(m_timers.end(), Timer{window, id, message, elapse, procedure, 0});
    }
    timer->elapse = elapse;
    timer->procedure = procedure;
    timer->due = now + elapse;
    return id;
}

bool TimerList::Kill(HWND window, UINT_PTR id, UINT message)
{
    const auto timer = FindTimer(m_timers, window, id, message);
    if (timer == m_timers.end())
        return false;
    m_timers.erase(timer);
    return true;
}

void TimerList::Forget(HWND window)
{
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.window == window; });
}

std::optional<MSG> TimerList::Due(const MessageFilter& filter, DWORD now) const
{
    const Timer* first = nullptr;
    for (const Timer& timer : m_timers) {
        if (IsDue(timer.due, now) && filter.Takes(timer.window, timer.message)
            && (!first || static_cast<LONG>(timer.due - first->due) < 0))
            first = &timer;
    }
    if (!first)
        return std::nullopt;
    MSG message;
    message.hwnd = first->window;
    message.message = first->message;
    message.wParam = first->id;
    message.lParam = reinterpret_cast<LPARAM>(first->procedure);
    message.time = now;
    return message;
}

void TimerList::Restart(HWND window, UINT_PTR id, UINT message, DWORD now)
{
    const auto timer = FindTimer(m_timers, window, id, message);
    if (timer != m_timers.end())
        timer->due = now + timer->elapse;
}

bool TimerList::AnyDue(DWORD now) const
{
    return std::ranges::any_of(m_timers, [&](const Timer& timer) { return IsDue(timer.due, now); });
}

bool TimerList::AnyCameDueAfter(DWORD since, DWORD now) const
{
    return std::ranges::any_of(m_timers, [&](const Timer& timer) {
        return IsDue(timer.due, now) && static_cast<LONG>(timer.due - since) > 0;
    });
}

DWORD TimerList::TimeToNextDue(DWORD now) const
{
    DWORD shortest = INFINITE;
    for (const Timer& timer : m_timers) {
        if (!IsDue(timer.due, now))
            shortest = std::min(shortest, timer.due - now);
    }
    return shortest;
}

TIMERPROC TimerList::Procedure(HWND window, UINT_PTR id, UINT message) const
{
    const auto timer = FindTimer(m_timers, window, id, message);
    return timer == m_timers.end() ? nullptr : timer->procedure;
}
