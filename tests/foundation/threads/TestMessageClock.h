#pragma once
// The message clock for the life of the object, moved only by hand.

#include "platform/ui/messages/MessageClock.h"

#include <atomic>

class TestMessageClock final : public MessageClock {
public:
    explicit TestMessageClock(DWORD start = 5000) : m_now(start) { MessageClock::Use(this); }
    ~TestMessageClock() override { MessageClock::Use(nullptr); }
    TestMessageClock(const TestMessageClock&) = delete;
    TestMessageClock& operator=(const TestMessageClock&) = delete;

    DWORD Now() const override { return m_now.load(); }
    void Advance(DWORD milliseconds)
    {
        m_now += milliseconds;
        MessageClock::Moved();
    }

private:
    std::atomic<DWORD> m_now;
};
