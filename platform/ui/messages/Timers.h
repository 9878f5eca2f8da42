#pragma once
// Timers: WM_TIMER for a window (or, without one, for the thread) each time a period has passed on
// the message clock. A timer that has come due waits until no other message does, and however many
// periods it waited it gives one WM_TIMER; its next period starts when that message is taken.
// Dispatching a WM_TIMER whose lParam names the timer's procedure runs that procedure instead of
// the window's.

#include "platform/ui/messages/MessageFilter.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <vector>

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// The window must be the calling thread's (ERROR_ACCESS_DENIED). Setting a timer again starts its
// period again. Without a window, an id that names none of the thread's timers is replaced by a
// new one; the id in use is returned. The period is kept within the two limits above.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
// FALSE, with ERROR_INVALID_PARAMETER, for a timer the calling thread does not have.
BOOL KillTimer(HWND window, UINT_PTR id);

// A timer of this layer's own, for a window of the calling thread: its WM_SYSTIMER runs the
// procedure inside the retrieval that finds it, so that no loop, hook or window procedure of the
// program sees a message of it. Its ids are apart from those of SetTimer.
UINT_PTR SetSystemTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillSystemTimer(HWND window, UINT_PTR id);

// A thread's timers, kept by its message queue under the dispatcher lock. Ticks compare by signed
// difference, so that they wrap as the tick count does.
// A timer is told apart by its window, its id and its message: WM_TIMER, or WM_SYSTIMER.
class TimerList {
public:
    UINT_PTR Set(HWND window, UINT_PTR id, UINT message, UINT elapse, TIMERPROC procedure, DWORD now);
    bool Kill(HWND window, UINT_PTR id, UINT message);
    void Forget(HWND window);

    // The WM_TIMER of the timer that came due first among those the filter takes.
    std::optional<MSG> Due(const MessageFilter& filter, DWORD now) const;
    // Its WM_TIMER was taken: the timer's next period starts now.
    void Restart(HWND window, UINT_PTR id, UINT message, DWORD now);
    bool AnyDue(DWORD now) const;
    bool AnyCameDueAfter(DWORD since, DWORD now) const;
    // Until the next timer that is not due yet comes due; INFINITE when none waits.
    DWORD TimeToNextDue(DWORD now) const;
    // The procedure of a live timer, or null.
    TIMERPROC Procedure(HWND window, UINT_PTR id, UINT message) const;

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT message;
        UINT elapse;
        TIMERPROC procedure;
        DWORD due;
    };

    std::vector<Timer> m_timers;
    UINT_PTR m_lastThreadTimerId = 0;
};
