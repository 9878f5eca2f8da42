/*
 * Checks the interlocked operations for atomicity under eight competing threads, and for their
 * return values on a single thread. The contention test collects what each increment returned and
 * compares the sorted whole with an unbroken sequence, which exposes both lost and repeated
 * updates.
 */
#include "platform/win/sync/Interlocked.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

TEST(Interlocked, CountersStayExactUnderContention)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 50000;
    volatile LONG counter = 0;
    // Every increment must see a value of its own: the new values are 1 to kThreads * kRounds.
    std::vector<std::vector<LONG>> seen(kThreads);
    // The scoped handles own the threads; the plain array beside them exists because the wait
    // takes raw handles.
    std::vector<ScopedHandle> threads;
    std::vector<HANDLE> handles;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value since the loop goes on changing it. Each thread appends
        // to its own vector, so no lock is needed.
        threads.push_back(StartThread([&, t] {
            for (int round = 0; round < kRounds; ++round)
                seen[t].push_back(InterlockedIncrement(&counter));
            return DWORD{0};
        }));
        handles.push_back(threads.back().get());
    }
    ASSERT_EQ(WaitForMultipleObjects(kThreads, handles.data(), TRUE, 60000), WAIT_OBJECT_0);
    // With 8 threads of 50000 rounds the counter ends at 400000.
    EXPECT_EQ(counter, kThreads * kRounds);
    std::vector<LONG> all;
    for (const auto& values : seen)
        all.insert(all.end(), values.begin(), values.end());
    // Threads interleave freely, so only the sorted values can be compared. A value seen twice
    // would shift the rest away from 1, 2, 3 and so on.
    std::ranges::sort(all);
    std::vector<LONG> expected(all.size());
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(all, expected);

    // Both lists must be emptied: the wait reads the first kThreads entries, which would otherwise
    // be the handles of the first batch, closed by now.
    threads.clear();
    handles.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(StartThread([&] {
            for (int round = 0; round < kRounds; ++round)
                InterlockedDecrement(&counter);
            return DWORD{0};
        }));
        handles.push_back(threads.back().get());
    }
    ASSERT_EQ(WaitForMultipleObjects(kThreads, handles.data(), TRUE, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(counter, 0);
}

TEST(Interlocked, CompareExchangeStoresOnlyOnAMatch)
{
    const struct {
        LONG initial;
        LONG exchange;
        LONG comparand;
        LONG after;
    } cases[] = {
        {5, 9, 5, 9},
        {5, 9, 4, 5},
        {0, -1, 0, -1},
        {-1, 0, 1, -1},
    };
    // The returned value is the initial one whether or not the store happened. For {5, 9, 4, 5}
    // the comparand 4 differs from 5, so 5 is returned and 5 stays.
    for (const auto& c : cases) {
        volatile LONG value = c.initial;
        EXPECT_EQ(InterlockedCompareExchange(&value, c.exchange, c.comparand), c.initial);
        EXPECT_EQ(value, c.after) << c.initial << " vs " << c.comparand;
    }
}

TEST(Interlocked, ExchangesReturnTheValueBefore)
{
    volatile LONG value = 3;
    EXPECT_EQ(InterlockedExchange(&value, 8), 3);
    EXPECT_EQ(value, 8);
    // Increment and decrement return the new value, unlike the exchanges: from 8 the decrement
    // gives 7.
    EXPECT_EQ(InterlockedDecrement(&value), 7);
    EXPECT_EQ(InterlockedIncrement(&value), 8);

    int first = 0;
    int second = 0;
    PVOID volatile pointer = &first;
    EXPECT_EQ(InterlockedExchangePointer(&pointer, &second), &first);
    EXPECT_EQ(pointer, &second);
}
