/*
 * Checks that CUtilThreadSafeLock holds a lock from its construction to the end of its scope, once
 * with threads that append to one list and once by counting the calls that reach a derived lock.
 */
#include "foundation/UtilThreadSafe.h"
#include "platform/mfc/List.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(UtilThreadSafeLock, GuardsALockableContainerAcrossThreads)
{
    CLockable<CList<int, int>> list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i) {
                CUtilThreadSafeLock outer(list);
                CUtilThreadSafeLock nested(&list);  // recursive for the holding thread
                list.AddTail(i);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads times 2000 additions; without the guard, entries could get lost or the list's
    // links be damaged.
    EXPECT_EQ(list.GetCount(), 8000);
}

TEST(UtilThreadSafeCriticalSection, DerivedLockIsWhatTheGuardCalls)
{
    struct Counting : CUtilThreadSafeCriticalSection {
        // Counts and then passes the call on, so the real section is still entered and left in
        // pairs.
        void Lock() override { ++locks; CUtilThreadSafeCriticalSection::Lock(); }
        void Unlock() override { ++unlocks; CUtilThreadSafeCriticalSection::Unlock(); }
        int locks = 0;
        int unlocks = 0;
    } lock;
    {
        // The guard must reach the overrides by virtual call; a direct call of the base would
        // leave both counters at 0.
        CUtilThreadSafeLock guard(lock);
        EXPECT_EQ(lock.locks, 1);
        EXPECT_EQ(lock.unlocks, 0);
    }
    EXPECT_EQ(lock.unlocks, 1);
}
