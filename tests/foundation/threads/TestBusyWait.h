#pragma once
// A busy wait for tests, in force for its life: it never blocks. It takes what is free at once and
// gives up (128) on anything still pending, and gives up anyway once it has let the given number of
// waits succeed.

#include "foundation/threads/UtilWaitable.h"

#include <atomic>
#include <climits>

class TestBusyWait final : public CWaitable::CBusyWait {
public:
    explicit TestBusyWait(int successes = INT_MAX)
        : m_successes(successes)
    {
        CWaitable::SetBusyWait(this);
    }
    ~TestBusyWait() { CWaitable::SetBusyWait(nullptr); }
    TestBusyWait(const TestBusyWait&) = delete;
    TestBusyWait& operator=(const TestBusyWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& /*request*/) override
    {
        ++m_waits;
        if (m_successes.load() == 0 || waitable.IsPending())
            return CWaitable::kAborted;
        --m_successes;
        return CWaitable::kDone;
    }

    int Waits() const { return m_waits; }

private:
    std::atomic<int> m_successes;
    std::atomic<int> m_waits = 0;
};
