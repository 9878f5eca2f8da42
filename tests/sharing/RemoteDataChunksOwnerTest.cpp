// Reply waits: a thread that sent a request waits on the reply's type with the request's number.

#include "foundation/threads/UtilWaitable.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Wait.h"
#include "sharing/transport/RemoteDataChunksOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The reply type the tests signal and await; kReply + 1 stands for a type that got no reply.
constexpr BYTE kReply = 14;
const CString kText = L"Please wait for the server to acknowledge.";

// Blocks the calling thread until a fitting reply, a cancellation or the end of replies, and
// passes on the result.
int Wait(CRemoteDataChunksOwner& owner, int sequence)
{
    return owner.WaitForReply(kReply, sequence, kText, nullptr, nullptr);
}

}  // namespace

TEST(RemoteDataChunksOwnerTest, AReplyThatCameFirstOrAnyReplyForZeroEndsTheWaitAtOnce)
{
    CRemoteDataChunksOwner owner;
    // Signalled before anyone waits: the reply must be remembered, or the wait for 5 would hang.
    // Number 0 accepts whichever reply came.
    owner.SignalReply(kReply, 5);
    EXPECT_EQ(Wait(owner, 5), CWaitable::kDone);
    EXPECT_EQ(Wait(owner, 0), CWaitable::kDone);
    // Signalling a reply counts as no sending, so the last number sent is still -1 and the first
    // number given out is 2.
    EXPECT_EQ(owner.GetLastSent(kReply), -1);
    EXPECT_EQ(owner.NextSequence(), 2);
}

TEST(RemoteDataChunksOwnerTest, AReplyToAnOlderRequestLeavesTheThreadWaiting)
{
    CRemoteDataChunksOwner owner;
    // The value -2 shows that the wait has not returned yet.
    std::atomic<int> result{-2};
    std::thread waiter([&] { result = Wait(owner, 7); });
    owner.SignalReply(kReply, 6);
    // Gives a wrongly woken waiter time to store its result. Should the thread start late, reply 6
    // is already there and must not satisfy the wait for 7 either.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(result, -2);
    owner.SignalReply(kReply, 7);
    waiter.join();
    EXPECT_EQ(result, CWaitable::kDone);
}

TEST(RemoteDataChunksOwnerTest, ACancelledWaitMarksExactlyItsReplyAbandoned)
{
    class Cancelling : public CWaitable::CBusyWait {
        int Wait(CWaitable&, const CWaitable::BusyWaitRequest&) override { return CWaitable::kAborted; }
    } cancelling;
    // The hook is shared by all waitables, so it is taken out again before the local object it
    // points to goes.
    CWaitable::SetBusyWait(&cancelling);
    CRemoteDataChunksOwner owner;
    EXPECT_EQ(Wait(owner, 9), CWaitable::kAborted);
    CWaitable::SetBusyWait(nullptr);
    // The mark needs both type and number to match: neither number 8 nor the next type is
    // affected.
    EXPECT_TRUE(owner.IsReplyAbandoned(kReply, 9));
    EXPECT_FALSE(owner.IsReplyAbandoned(kReply, 8));
    EXPECT_FALSE(owner.IsReplyAbandoned(kReply + 1, 9));
}

TEST(RemoteDataChunksOwnerTest, WaitEventTimesOutWithoutAReplyAndTakesOneReplyEach)
{
    CRemoteDataChunksOwner owner;
    EXPECT_EQ(owner.WaitEvent(kReply, 10), WAIT_TIMEOUT);
    owner.SignalReply(kReply, 2);
    // The signal is used up by this wait, so the next one times out again after its 10
    // milliseconds.
    EXPECT_EQ(owner.WaitEvent(kReply, 10), WAIT_OBJECT_0);
    EXPECT_EQ(owner.WaitEvent(kReply, 10), WAIT_TIMEOUT);
}

TEST(RemoteDataChunksOwnerTest, EndedRepliesEndEveryWaitUnderWayAndEveryLaterOneAsCancelled)
{
    CRemoteDataChunksOwner owner;
    std::atomic<int> first{-2};
    std::atomic<int> second{-2};
    std::thread waiterA([&] { first = Wait(owner, 7); });
    std::thread waiterB([&] { second = Wait(owner, 8); });
    // Lets both threads reach their waits; without the pause they might start after EndReplies and
    // test only the later case.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(first, -2);
    owner.EndReplies();
    waiterA.join();
    waiterB.join();
    EXPECT_EQ(first, CWaitable::kAborted);
    EXPECT_EQ(second, CWaitable::kAborted) << "both waiters of the type woke";
    EXPECT_EQ(Wait(owner, 9), CWaitable::kAborted);
    // A wait refused after the end marks its reply abandoned, just as a cancelled one does.
    EXPECT_TRUE(owner.IsReplyAbandoned(kReply, 9));
    EXPECT_EQ(owner.WaitForReply(kReply + 1, 2, kText, nullptr, nullptr), CWaitable::kAborted)
        << "a type first awaited after the end";
}
