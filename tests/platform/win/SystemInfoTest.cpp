/*
 * Checks two Windows-style system calls on Linux: processor information against the thread's
 * affinity set, and the execution state kept for each thread. Both depend on per-thread settings,
 * so the tests change them within a scope or on short-lived threads and leave the test runner's
 * own thread as it was.
 */
#include "platform/win/PowerState.h"
#include "platform/win/SystemInfo.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

// The calling thread limited to its first allowed processor, and given back its set at the end.
class OneProcessor {
public:
    OneProcessor()
    {
        // The old set is saved before the limit is applied, because the destructor restores from
        // it.
        CPU_ZERO(&m_saved);
        sched_getaffinity(0, sizeof(m_saved), &m_saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &one);
                m_cpu = cpu;
                break;
            }
        }
        // The outcome is kept for the test to assert, and the lowest allowed processor's number
        // stays in m_cpu for the mask check.
        m_limited = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof(m_saved), &m_saved); }
    // A copy would restore the saved set when it is destroyed and lift the limit too early.
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool m_limited = false;
    int m_cpu = 0;

private:
    cpu_set_t m_saved;
};

}  // namespace

TEST(SystemInfo, TheProcessorsAreThoseTheProcessMayRunOn)
{
    SYSTEM_INFO all{};
    GetSystemInfo(&all);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_EQ(all.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
    EXPECT_GT(all.dwPageSize, 0u);
    EXPECT_EQ(all.dwAllocationGranularity % all.dwPageSize, 0u);

    // Limits the thread until the test ends, so the full count has to be taken above it.
    const OneProcessor one;
    ASSERT_TRUE(one.m_limited);
    SYSTEM_INFO limited{};
    GetSystemInfo(&limited);
    EXPECT_EQ(limited.dwNumberOfProcessors, 1u) << "an affinity limit counts, not the machine's processors";
    // The mask has 64 bits, and shifting by 64 or more is undefined in C++.
    if (one.m_cpu < 64) {
        EXPECT_EQ(limited.dwActiveProcessorMask, DWORD_PTR{1} << one.m_cpu);
    }
}

TEST(PowerState, TheThreadsStateIsKeptAndAnsweredWhileAOneTimeResetLeavesIt)
{
    // A new thread starts with the plain ES_CONTINUOUS state, whatever other tests did on theirs.
    std::thread([] {
        const EXECUTION_STATE initial = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED);
        EXPECT_EQ(initial, ES_CONTINUOUS);
        // Without ES_CONTINUOUS the call returns the kept state and does not replace it, so the
        // restoring call below still sees the same three flags.
        EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED)
            << "a one-time reset";
        EXPECT_EQ(SetThreadExecutionState(0x100), 0u) << "an unknown flag is refused";
        EXPECT_EQ(SetThreadExecutionState(initial), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED);
        // The answer is the state before the call, which proves that the previous line restored
        // the initial one.
        EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), initial);
    }).join();
    std::thread([] { EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS) << "each thread has its own"; }).join();
}
