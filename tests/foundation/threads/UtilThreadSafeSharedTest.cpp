/*
 * Checks who may hold a lock that is taken whole by one thread or shared by several. The test
 * thread holds it through a guard while a second thread tries to take it, and the future of that
 * attempt tells whether it got in.
 */
#include "foundation/threads/UtilThreadSafeShared.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

// How long a taker must stay locked out; each such check costs this whole time, while kPassed
// below is only an upper limit.
constexpr auto kWaitedFor = std::chrono::milliseconds(50);
constexpr auto kPassed = std::chrono::seconds(10);

// Takes the lock on another thread, whole or shared, and gives it back at once: ready when it got it.
std::future<void> TakeElsewhere(CUtilThreadSafeSharedSection& lock, bool whole)
{
    return std::async(std::launch::async, [&lock, whole] {
        if (whole) {
            CUtilThreadSafeLock guard(lock);
        } else {
            CUtilThreadSafeLockShared guard(lock);
        }
    });
}

}  // namespace

TEST(UtilThreadSafeSharedSection, AWholeHolderEntersAgainAndKeepsEveryoneOutUntilItLeftAsOften)
{
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "another takes it whole" : "another takes it shared");
        CUtilThreadSafeSharedSection lock;
        // Outside the guards' scope: the future of std::async waits for its task when destroyed,
        // and that task cannot end while this thread holds the lock.
        std::future<void> other;
        {
            CUtilThreadSafeLock outer(lock);
            {
                CUtilThreadSafeLock inner(lock);
                EXPECT_TRUE(lock.IsHeldByCallingThread());
                other = TakeElsewhere(lock, whole);
                EXPECT_EQ(other.wait_for(kWaitedFor), std::future_status::timeout);
            }
            EXPECT_TRUE(lock.IsHeldByCallingThread()) << "held once more than left";
            EXPECT_EQ(other.wait_for(kWaitedFor), std::future_status::timeout);
        }
        EXPECT_FALSE(lock.IsHeldByCallingThread());
        EXPECT_EQ(other.wait_for(kPassed), std::future_status::ready);
    }
}

TEST(UtilThreadSafeSharedSection, SharedHoldersRunBesideEachOtherAndKeepAWholeTakerOut)
{
    CUtilThreadSafeSharedSection lock;
    std::future<void> whole;
    {
        CUtilThreadSafeLockShared shared(lock);
        // Only a whole holder counts here, not a shared one.
        EXPECT_FALSE(lock.IsHeldByCallingThread());
        EXPECT_EQ(TakeElsewhere(lock, false).wait_for(kPassed), std::future_status::ready);
        whole = TakeElsewhere(lock, true);
        EXPECT_EQ(whole.wait_for(kWaitedFor), std::future_status::timeout);
    }
    EXPECT_EQ(whole.wait_for(kPassed), std::future_status::ready);
}
