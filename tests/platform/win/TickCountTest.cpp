/*
 * Checks that the millisecond tick and the performance counter both advance with a sleep, at
 * 10,000 counts a millisecond.
 */
#include "platform/win/processes/Thread.h"
#include "platform/win/TickCount.h"

#include <gtest/gtest.h>

TEST(TickCount, TicksAndCountsFollowTheElapsedTime)
{
    constexpr DWORD kSleep = 60;
    LARGE_INTEGER countBefore{};
    ASSERT_TRUE(QueryPerformanceCounter(&countBefore));
    const DWORD tickBefore = GetTickCount();
    Sleep(kSleep);
    // Unsigned subtraction stays right when the 32-bit tick wraps: 20 minus 0xFFFFFFF6 gives 30.
    const DWORD ticks = GetTickCount() - tickBefore;
    LARGE_INTEGER countAfter{};
    ASSERT_TRUE(QueryPerformanceCounter(&countAfter));

    EXPECT_GE(ticks, kSleep);
    // The upper limit is generous because a busy machine may wake the thread late.
    EXPECT_LT(ticks, kSleep + 5000);
    const LONGLONG counts = countAfter.QuadPart - countBefore.QuadPart;
    EXPECT_GE(counts, LONGLONG{kSleep} * 10'000) << "10,000 counts a millisecond";
    EXPECT_LT(counts, LONGLONG{kSleep + 5000} * 10'000);
}
