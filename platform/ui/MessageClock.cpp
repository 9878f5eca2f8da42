#include "platform/ui/MessageClock.h"

#include "platform/ui/MessageQueue.h"
#include "platform/win/TickCount.h"

#include <atomic>

namespace {

std::atomic<const MessageClock*> g_clock = nullptr;

}  // namespace

DWORD MessageClock::Ticks()
{
    const MessageClock* const clock = g_clock.load(std::memory_order_acquire);
    return clock ? clock->Now() : GetTickCount();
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
