#include "platform/ui/messages/MessageClock.h"

#include "platform/ui/messages/MessageQueue.h"
#include "platform/win/TickCount.h"

#include <atomic>

namespace {

std::atomic<const MessageClock*> g_clock = nullptr;

SYSTEMTIME SystemLocalTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

}  // namespace

DWORD MessageClock::Ticks()
{
    const MessageClock* const clock = g_clock.load(std::memory_order_acquire);
    return clock ? clock->Now() : GetTickCount();
}

SYSTEMTIME MessageClock::LocalTime() const
{
    return SystemLocalTime();
}

SYSTEMTIME MessageClock::LocalNow()
{
    const MessageClock* const clock = g_clock.load(std::memory_order_acquire);
    return clock ? clock->LocalTime() : SystemLocalTime();
}

void MessageClock::Use(const MessageClock* clock)
{
    g_clock.store(clock, std::memory_order_release);
    Moved();
}

void MessageClock::Moved()
{
    MessageQueue::LookAgainAtTimers();
}
