/*
 * Covers the plain recursive lock with its guard, and a read-write lock made of a fixed number of
 * slots. A reader takes one slot and a writer all of them, so a single reader keeps a writer out
 * and a writer keeps out every other thread. Whether the lock is free is asked from a separate
 * thread, since its holder may always enter again. The last two tests run in child processes, one
 * because it sets a global switch and one because it expects a debug build to stop.
 */
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/List.h"
#include "tests/foundation/threads/TestBusyWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

TEST(UtilThreadSafeLock, GuardsALockableContainerAcrossThreads)
{
    CLockable<CList<int, int>> list;
    std::vector<std::thread> threads;
    // Four threads add 2000 items each. Without the guard, additions that overlap could be lost or
    // damage the list, and the count would not reach 8000.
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
    EXPECT_EQ(list.GetCount(), 8000);
}

TEST(UtilThreadSafeCriticalSection, DerivedLockIsWhatTheGuardCalls)
{
    struct Counting : CUtilThreadSafeCriticalSection {
        // Counts and then passes the call on, so the lock is really taken. The guard has to reach
        // this override through the virtual call.
        void Lock() override { ++locks; CUtilThreadSafeCriticalSection::Lock(); }
        void Unlock() override { ++unlocks; CUtilThreadSafeCriticalSection::Unlock(); }
        int locks = 0;
        int unlocks = 0;
    } lock;
    {
        CUtilThreadSafeLock guard(lock);
        EXPECT_EQ(lock.locks, 1);
        EXPECT_EQ(lock.unlocks, 0);
    }
    EXPECT_EQ(lock.unlocks, 1);
}

namespace {

constexpr int kSlots = 16;

// True when another thread could take the write lock at once; it gives it back.
bool IsFree(CUtilThreadSafeReadWriteCriticalSection& lock)
{
    // Makes a wait for an occupied slot give up at once, so the probe reports false instead of
    // blocking. It must live until the probe thread has been joined.
    TestBusyWait noBlocking;
    bool free = false;
    // On a thread of its own, because a writer that probed its own lock would simply nest and find
    // it free.
    std::thread([&] {
        free = lock.WriteLock(L"probe", true, nullptr);
        if (free)
            lock.WriteUnlock(0);
    }).join();
    return free;
}

// Holds a read lock on a thread of its own until destroyed.
class Reader {
public:
    explicit Reader(CUtilThreadSafeReadWriteCriticalSection& lock)
        : m_thread([this, &lock] {
            CUtilThreadSafeLockRead guard(lock);
            // Signalled only with the slot in hand. The constructor waits for this, so a Reader
            // that exists does hold its lock.
            m_holding.set_value();
            m_release.get_future().wait();
        })
    {
        m_holding.get_future().wait();
    }
    ~Reader()
    {
        // The release comes before the join, which would otherwise wait forever for a thread that
        // still waits for this promise.
        m_release.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_holding;
    std::promise<void> m_release;
    // Declared last, so that both promises exist before the thread starts to use them.
    std::thread m_thread;
};

}  // namespace

TEST(UtilThreadSafeReadWriteCriticalSection, WriterNestsAndReadsFreelyUntilItsLastUnlock)
{
    CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
    ASSERT_TRUE(lock.WriteLock(L"Anna", false, nullptr));
    for (int read = 0; read < 3 * kSlots; ++read)
        CUtilThreadSafeLockRead guard(lock);  // would wait for a 17th slot if it took one
    ASSERT_TRUE(lock.WriteLock(L"Bert", false, nullptr));
    {
        CUtilThreadSafeLockRead inner(lock);
        // The two write locks; the read inside them is not counted.
        EXPECT_EQ(lock.GetThreadCount(), 2);
    }
    // The name stays that of the outermost write lock, as a nested one does not replace it.
    EXPECT_EQ(lock.GetHolderName(), CString(L"Anna"));

    lock.WriteUnlock(0);
    EXPECT_EQ(lock.GetThreadCount(), 1);
    EXPECT_EQ(lock.GetHolderName(), CString(L"Anna"));
    // One of the two write locks is still open, so no slot has been given back yet.
    EXPECT_FALSE(IsFree(lock));

    lock.WriteUnlock(0);
    EXPECT_EQ(lock.GetThreadCount(), 0);
    EXPECT_EQ(lock.GetHolderName(), CString());
    EXPECT_TRUE(IsFree(lock));
}

TEST(UtilThreadSafeReadWriteCriticalSection, RefusedWriterGivesBackWhatItTook)
{
    struct Case {
        const char* name;
        int successes;  // slot waits that succeed before the wait is aborted
        bool reader;    // another thread holds a read slot meanwhile
    };
    // In the first case five waits succeed and the sixth is aborted, which makes 6 waits. In the
    // second the reader holds one slot, so 15 waits succeed and the sixteenth is aborted.
    for (const Case& c : {Case{"aborted after 5 of 16 slots", 5, false}, Case{"aborted on a reader's slot", INT_MAX, true}}) {
        SCOPED_TRACE(c.name);
        CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
        {
            std::optional<Reader> reader;
            if (c.reader)
                reader.emplace(lock);
            TestBusyWait wait(c.successes);
            EXPECT_FALSE(lock.WriteLock(L"Anna", true, nullptr));
            EXPECT_EQ(wait.Waits(), c.reader ? kSlots : c.successes + 1);
            EXPECT_EQ(lock.GetThreadCount(), 0);
            EXPECT_EQ(lock.GetHolderName(), CString());
        }
        // The reader has left with the inner scope, so a slot missing here could only be one that
        // the refused writer kept.
        EXPECT_TRUE(IsFree(lock));
    }
}

TEST(UtilThreadSafeReadWriteCriticalSection, WriterWaitsForReadersAndReadersForTheWriter)
{
    CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
    std::atomic<bool> written = false;
    std::optional<Reader> reader(std::in_place, lock);
    std::thread writer([&] {
        EXPECT_TRUE(lock.WriteLock(L"Anna", false, nullptr));
        written = true;
        lock.WriteUnlock(0);
    });
    // Time enough for the writer to reach its wait; without it the check below could pass merely
    // because the writer had not started.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(written);
    reader.reset();
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(IsFree(lock));
}

// The busy window's wait gives up its place among the semaphore's waiters every 50 ms, so a reader
// queued behind it took the slot it was waiting for, unless readers wait for writers.
TEST(UtilThreadSafeReadWriteCriticalSection, AReaderThatComesWhileAWriterWaitsGetsInAfterIt)
{
    for (const bool busyWindow : {false, true}) {
        SCOPED_TRACE(busyWindow ? "busy window" : "plain wait");
        CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
        std::optional<Reader> first(std::in_place, lock);
        std::atomic<bool> written = false;
        std::thread writer([&] {
            EXPECT_TRUE(lock.WriteLock(L"Anna", busyWindow, nullptr));
            EXPECT_FALSE(lock.IsWriterWaiting());
            // Widens the gap between getting the lock and setting the flag, so that a reader let
            // in beside the writer would still find it false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            written = true;
            lock.WriteUnlock(0);
        });
        // The second reader must come after the writer has begun to wait, or it would rightly get
        // in first.
        while (!lock.IsWriterWaiting())
            std::this_thread::yield();
        std::atomic<bool> readAfterWrite = false;
        std::thread second([&] {
            CUtilThreadSafeLockRead guard(lock);
            readAfterWrite = written.load();
        });
        // Past the busy window's first slice, with the second reader in its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        first.reset();
        writer.join();
        second.join();
        EXPECT_TRUE(readAfterWrite);
        EXPECT_FALSE(lock.IsWriterWaiting());
        EXPECT_TRUE(IsFree(lock));
    }
}

TEST(UtilThreadSafeReadWriteCriticalSection, ReleaseAllSlotsFreesTheLockButKeepsTheHoldersCount)
{
    CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
    ASSERT_TRUE(lock.WriteLock(L"Anna", false, nullptr));
    lock.ReleaseAllSlots(0);
    EXPECT_EQ(lock.GetHolderName(), CString());
    // Only the slots and the name are given up. The count still shows the one write lock, and no
    // WriteUnlock follows that would lower it.
    EXPECT_EQ(lock.GetThreadCount(), 1);
    EXPECT_TRUE(IsFree(lock));
}

TEST(UtilThreadSafeReadWriteCriticalSection, HolderChangesReachTheOverrideWithTheCallersArgument)
{
    struct Watched : CUtilThreadSafeReadWriteCriticalSection {
        Watched() : CUtilThreadSafeReadWriteCriticalSection(kSlots) {}
        void SetLockingUser(int argument) override { changes.emplace_back(GetHolderName(), argument); }
        std::vector<std::pair<CString, int>> changes;
    } lock;
    ASSERT_TRUE(lock.WriteLock(L"Anna", false, nullptr));
    ASSERT_TRUE(lock.WriteLock(L"Bert", false, nullptr));
    lock.WriteUnlock(5);
    lock.WriteUnlock(7);
    // The override hears of the first lock, with 0, and of the last unlock, with its 7. Bert's
    // nested lock and the unlock with 5 do not change the holder, so they are not reported.
    const std::vector<std::pair<CString, int>> expected = {{L"Anna", 0}, {L"", 7}};
    EXPECT_EQ(lock.changes, expected);
}

// A reader whose lock may be missing holds it only when there is one.
TEST(UtilThreadSafeReadWriteCriticalSection, AReadGuardHoldsItsLockOnlyWhenItHasOne)
{
    CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
    for (const bool there : {true, false}) {
        {
            CUtilThreadSafeLockRead guard(there ? &lock : nullptr);
            // With a null pointer the guard holds nothing and the probe gets in; with the lock it
            // occupies a slot and the probe is refused.
            EXPECT_EQ(IsFree(lock), !there) << there;
        }
        EXPECT_TRUE(IsFree(lock)) << there;
    }
}

TEST(UtilThreadSafeReadWriteCriticalSectionDeathTest, SuspendedLockingNeverBlocks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process: the switch is never cleared.
    EXPECT_EXIT(
        {
            CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
            std::promise<void> held;
            std::thread([&] {
                // This thread ends without unlocking, so for the main thread the lock stays in
                // foreign hands and an ordinary WriteLock would wait forever.
                lock.WriteLock(L"Anna", false, nullptr);
                held.set_value();
            }).detach();
            held.get_future().wait();
            g_bLockingSuspended = true;
            const bool written = lock.WriteLock(L"Bert", false, nullptr);
            lock.ReadLock();
            lock.ReadUnlock();
            lock.WriteUnlock(0);
            std::exit(written && lock.GetThreadCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(UtilThreadSafeReadWriteCriticalSectionDeathTest, ReaderAskingForTheWriteLockIsCaughtInDebugBuilds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CUtilThreadSafeReadWriteCriticalSection lock(kSlots);
    // A release build goes on into the wait, which this busy wait gives up at once.
    TestBusyWait noBlocking;
    // A writer needs all slots, including the one this thread holds itself, so a plain wait could
    // never end.
    CUtilThreadSafeLockRead reading(lock);
    // A debug build must die with this message. With NDEBUG the statement simply runs, and then
    // the inner check applies: the write lock is refused.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(lock.WriteLock(L"Anna", true, nullptr)), "holds a read lock");
}
