/*
 * Checks that a critical section can be entered repeatedly by its owner and keeps other threads
 * out until it is free. The fixture gives each test a fresh section, and the thread lambdas
 * capture it by reference. The first test watches a second thread stay blocked while the section
 * is partly released; the second has several threads race on a plain counter. Both join the
 * threads before reading the final results.
 */
#include "platform/win/sync/CriticalSection.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

class CriticalSectionTest : public testing::Test {
protected:
    void SetUp() override { InitializeCriticalSection(&m_section); }
    void TearDown() override { DeleteCriticalSection(&m_section); }

    CRITICAL_SECTION m_section;
};

TEST_F(CriticalSectionTest, OwnerEntersAgainAndOthersWaitUntilItLeftAsOftenAsItEntered)
{
    constexpr int kDepth = 3;
    for (int i = 0; i < kDepth; ++i)
        EnterCriticalSection(&m_section);

    std::atomic<bool> entered = false;
    // Filled in by StartThread, as the wait for the blocked state goes by thread id rather than by
    // handle.
    DWORD otherId = 0;
    const ScopedHandle other = StartThread(
        [&] {
            EnterCriticalSection(&m_section);
            entered = true;
            LeaveCriticalSection(&m_section);
            return DWORD{0};
        },
        0, &otherId);
    // Makes sure the other thread has reached the section; otherwise the timeout below could
    // merely mean that it started slowly.
    ASSERT_TRUE(WaitUntilBlocked(otherId));

    // Two of the three entries are undone here, so one is left for the final leave.
    for (int i = 0; i < kDepth - 1; ++i)
        LeaveCriticalSection(&m_section);
    EXPECT_EQ(WaitForSingleObject(other.get(), 50), WAIT_TIMEOUT) << "the section is still held once";
    EXPECT_FALSE(entered);

    LeaveCriticalSection(&m_section);
    ASSERT_EQ(WaitForSingleObject(other.get(), 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(entered);
}

TEST_F(CriticalSectionTest, OneThreadAtATimeRunsInside)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    int counter = 0;  // deliberately plain: only the section guards it
    std::atomic<int> inside = 0;
    std::atomic<int> mostInside = 0;
    std::vector<ScopedHandle> threads;
    std::vector<HANDLE> handles;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(StartThread([&] {
            for (int round = 0; round < kRounds; ++round) {
                EnterCriticalSection(&m_section);
                // Entering twice in every round puts recursion under contention as well.
                EnterCriticalSection(&m_section);
                // Incremented inside the section, so any value above 1 means that two threads were
                // in at once.
                const int now = ++inside;
                if (now > mostInside)
                    mostInside = now;
                ++counter;
                --inside;
                LeaveCriticalSection(&m_section);
                LeaveCriticalSection(&m_section);
            }
            return DWORD{0};
        }));
        handles.push_back(threads.back().get());
    }
    // TRUE waits for all the threads, which makes the plain read of counter below free of races. A
    // lost increment would leave it under 8 * 20000 = 160000.
    ASSERT_EQ(WaitForMultipleObjects(kThreads, handles.data(), TRUE, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(counter, kThreads * kRounds);
    EXPECT_EQ(mostInside, 1);
}
