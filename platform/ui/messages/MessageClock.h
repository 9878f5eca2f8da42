#pragma once
// The milliseconds that message times and timers run on: the tick count, unless a test puts a
// clock of its own in place, so that its timers come due without waiting for real time.

#include "platform/win/BaseTypes.h"
#include "platform/win/SystemTime.h"

class MessageClock {
public:
    virtual ~MessageClock() = default;
    // Wraps as the tick count does; callers compare by unsigned difference.
    virtual DWORD Now() const = 0;
    // The local date and time that controls take for now; a test's clock may give a day of its own.
    virtual SYSTEMTIME LocalTime() const;

    // The time on the clock in use.
    static DWORD Ticks();
    // The local date and time on the clock in use.
    static SYSTEMTIME LocalNow();
    // The clock stays in use until another is put in place; null is the tick count again.
    static void Use(const MessageClock* clock);
    // Called by a clock in use after it moved on, so that waits look at their timers again.
    static void Moved();
};
