#pragma once
// The message clock for the life of the object, moving on by the step each time it is read, as a
// long pass would see it.

#include "platform/ui/messages/MessageClock.h"

#include <atomic>

namespace test {

class SteppingClock final : public MessageClock {
public:
    explicit SteppingClock(DWORD step) : m_step(step) { MessageClock::Use(this); }
    ~SteppingClock() override { MessageClock::Use(nullptr); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

    DWORD Now() const override { return m_now += m_step; }

private:
    const DWORD m_step;
    mutable std::atomic<DWORD> m_now = 1000;
};

}  // namespace test
