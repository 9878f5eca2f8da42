/*
 * Checks the life of threads started through the Windows calls on Linux: starting held or running,
 * waiting, exit codes, ids, priorities and names. Events and suspension put the threads into a
 * known state, so most steps do not depend on timing. Results that a thread writes into the test's
 * variables are read after a wait on that thread, which orders the write before the read. Since
 * those variables are captured by reference, the threads have to finish before the test leaves its
 * scope.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads the name the kernel holds for a thread of this process. The id must be the system's own
// thread id, and getline drops the newline at the end. If there is no such thread the file does
// not open and the result is empty.
std::string SystemThreadName(DWORD threadId)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

TEST(Threads, SuspendedThreadRunsOnlyOnceResumed)
{
    std::atomic<bool> ran = false;
    DWORD threadId = 0;
    const ScopedHandle thread = StartThread(
        [&] {
            ran = true;
            return DWORD{42};
        },
        CREATE_SUSPENDED, &threadId);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(threadId, 0u);

    // The short wait gives a thread that was wrongly started time to run and set the flag; a
    // thread that is held simply lets it time out.
    EXPECT_EQ(WaitForSingleObject(thread.get(), 50), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
    // Until a thread has ended, its exit code reads as STILL_ACTIVE, and the call itself succeeds.
    EXPECT_EQ(exitCode, STILL_ACTIVE);

    // ResumeThread returns the suspension count from before the call: 1 for a thread created
    // suspended, and 0 when it is called again below.
    EXPECT_EQ(ResumeThread(thread.get()), 1u);
    ASSERT_EQ(WaitForSingleObject(thread.get(), 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
    EXPECT_EQ(exitCode, 42u);
    EXPECT_EQ(ResumeThread(thread.get()), 0u) << "a running thread has no suspension left";
}

TEST(Threads, HandleIsSignalledWhenTheRoutineReturns)
{
    // A manual-reset event stays set, so the thread gets through even if it starts waiting after
    // SetEvent.
    const ScopedHandle proceed(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    // WAIT_OBJECT_0 is 0, so a successful wait makes the exit code 0 + 7 = 7, while a failed wait
    // would show as another number.
    const ScopedHandle thread = StartThread([&] { return WaitForSingleObject(proceed.get(), INFINITE) + 7; });
    // A second thread waits without a limit, which shows that the end of the first wakes a waiter
    // that is already blocked.
    const ScopedHandle waiter = StartThread([&] { return WaitForSingleObject(thread.get(), INFINITE); });

    EXPECT_EQ(WaitForSingleObject(waiter.get(), 50), WAIT_TIMEOUT) << "the thread still runs";
    SetEvent(proceed.get());
    ASSERT_EQ(WaitForSingleObject(waiter.get(), 5000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
    EXPECT_EQ(exitCode, 7u);
    EXPECT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
}

TEST(Threads, ThreadRunsOnAfterItsHandleIsClosed)
{
    const ScopedHandle proceed(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    const ScopedHandle finished(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    ScopedHandle thread = StartThread([&] {
        WaitForSingleObject(proceed.get(), INFINITE);
        SetEvent(finished.get());
        return DWORD{0};
    });
    // The handle goes while the thread is still held back by the event, so what follows must
    // happen without any handle to it.
    thread.reset();
    SetEvent(proceed.get());
    // With the thread's handle closed there is nothing left to wait on but this event, which the
    // thread sets itself.
    EXPECT_EQ(WaitForSingleObject(finished.get(), 5000), WAIT_OBJECT_0);
}

TEST(Threads, IdsAreTheSystemIdsAndStayTheSame)
{
    DWORD reportedId = 0;
    DWORD seenInside = 0;
    DWORD seenAgain = 0;
    const ScopedHandle thread = StartThread(
        [&] {
            // Asked twice, so that an id remembered after the first call is checked against the
            // reported one too.
            seenInside = GetCurrentThreadId();
            seenAgain = GetCurrentThreadId();
            return DWORD{0};
        },
        0, &reportedId);
    ASSERT_EQ(WaitForSingleObject(thread.get(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(seenInside, reportedId);
    EXPECT_EQ(seenAgain, reportedId);
    EXPECT_NE(reportedId, GetCurrentThreadId());
    // The equality also holds for the test's own thread, which CreateThread did not start.
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
}

// Several threads start threads at once, held or running, most of which end at once: whether the
// starter or the new thread tells the id first, it is the thread's own, the running threads hold it
// from the start until the thread ends, and not after.
TEST(Threads, IdsToldAtTheStartAreTheThreadsOwnUntilItEnds)
{
    constexpr int kStarters = 4;
    constexpr int kThreadsEach = 64;
    // The fields need no lock: each entry is used by one starter and the thread it starts, and the
    // test reads them after waiting for both.
    struct Started {
        DWORD told = 0;
        DWORD seen = 0;
        bool openedWhileHeld = false;
        ScopedHandle thread;
    };
    for (const DWORD flags : {DWORD{0}, CREATE_SUSPENDED}) {
        std::array<std::array<Started, kThreadsEach>, kStarters> started;
        std::vector<ScopedHandle> starters;
        for (std::array<Started, kThreadsEach>& own : started) {
            // The row is captured by reference because the results are stored in it; the flags are
            // a loop variable and are copied.
            starters.push_back(StartThread([&own, flags] {
                for (Started& each : own) {
                    each.thread = StartThread([&each] {
                        each.seen = GetCurrentThreadId();
                        return DWORD{0};
                    }, flags, &each.told);
                    // A thread started running may already have ended at this point, so opening it
                    // by id is tried just for held threads, which cannot end before ResumeThread.
                    if (flags == CREATE_SUSPENDED) {
                        const HANDLE opened = OpenThread(THREAD_QUERY_INFORMATION, FALSE, each.told);
                        each.openedWhileHeld = opened != nullptr;
                        if (opened)
                            CloseHandle(opened);
                        ResumeThread(each.thread.get());
                    }
                }
                return DWORD{0};
            }));
        }
        // The starters come first, since the handles read in the next loop are stored by them.
        for (const ScopedHandle& starter : starters)
            ASSERT_EQ(WaitForSingleObject(starter.get(), 5000), WAIT_OBJECT_0);
        for (const std::array<Started, kThreadsEach>& own : started) {
            for (const Started& each : own) {
                ASSERT_NE(each.thread, nullptr);
                ASSERT_EQ(WaitForSingleObject(each.thread.get(), 5000), WAIT_OBJECT_0);
                EXPECT_NE(each.told, 0u) << flags;
                EXPECT_EQ(each.seen, each.told) << flags;
                EXPECT_EQ(each.openedWhileHeld, flags == CREATE_SUSPENDED) << each.told;
                // The thread's own handle is still open here, so it is the end of the thread, not
                // the closing of its handle, that makes the id unknown.
                EXPECT_EQ(OpenThread(THREAD_QUERY_INFORMATION, FALSE, each.told), nullptr) << "ended: " << each.told;
            }
        }
    }
}

TEST(Threads, AForkedChildHasAnIdOfItsOwn)
{
    const DWORD parentId = GetCurrentThreadId();
    // The child gets a copy of the parent's memory, including any id kept there, but has a new
    // system id. The parent's id is asked for beforehand so that such a copy would exist.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status and leaves with _exit, so that it does not run the
    // remaining tests or the parent's exit handlers.
    if (child == 0)
        _exit(GetCurrentThreadId() == static_cast<DWORD>(gettid()) && GetCurrentThreadId() != parentId ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Threads, StackSizesAreRoundedToWhatTheSystemTakes)
{
    // Zero asks for the default size; 1 is below what a system thread accepts and 4097 is no
    // multiple of the usual 4096-byte page. None of them may make the start fail.
    for (const SIZE_T stackSize : {SIZE_T{0}, SIZE_T{1}, SIZE_T{4097}, SIZE_T{256 * 1024}}) {
        const HANDLE thread = CreateThread(nullptr, stackSize, [](LPVOID) -> DWORD { return 5; }, nullptr, 0, nullptr);
        ASSERT_NE(thread, nullptr) << stackSize;
        const ScopedHandle scoped(thread);
        EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0) << stackSize;
    }
}

TEST(Threads, BadArgumentsAreRefused)
{
    const ScopedHandle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    // Held, so that the thread is still there for all the calls below; it has to be resumed at the
    // end, or the final wait would time out.
    const ScopedHandle thread = StartThread([] { return DWORD{0}; }, CREATE_SUSPENDED);
    DWORD exitCode = 0;
    // Each entry makes one bad call and tells whether it failed in its own way: a null handle,
    // FALSE or -1. An event handle is a valid handle of the wrong kind, which gives a different
    // error from a bad value.
    const struct {
        const char* call;
        std::function<bool()> fails;
        DWORD error;
    } calls[] = {
        {"CreateThread without a routine",
            [] { return CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr) == nullptr; }, ERROR_INVALID_PARAMETER},
        {"CreateThread with an unknown flag",
            [] { return CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0x100, nullptr) == nullptr; },
            ERROR_INVALID_PARAMETER},
        {"ResumeThread(event)", [&] { return ResumeThread(event.get()) == static_cast<DWORD>(-1); }, ERROR_INVALID_HANDLE},
        {"GetExitCodeThread(event)", [&] { return !GetExitCodeThread(event.get(), &exitCode); }, ERROR_INVALID_HANDLE},
        {"GetExitCodeThread without a result", [&] { return !GetExitCodeThread(thread.get(), nullptr); },
            ERROR_INVALID_PARAMETER},
        {"SetThreadPriority(event)", [&] { return !SetThreadPriority(event.get(), THREAD_PRIORITY_NORMAL); },
            ERROR_INVALID_HANDLE},
        {"SetThreadPriority above the range", [&] { return !SetThreadPriority(thread.get(), 16); }, ERROR_INVALID_PARAMETER},
        {"SetThreadPriority below the range", [&] { return !SetThreadPriority(thread.get(), -16); },
            ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : calls) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(c.fails()) << c.call;
        EXPECT_EQ(GetLastError(), c.error) << c.call;
    }
    // The same handle with a value in range succeeds, so the two refusals above were due to the
    // priority alone.
    EXPECT_TRUE(SetThreadPriority(thread.get(), THREAD_PRIORITY_NORMAL));
    ResumeThread(thread.get());
    EXPECT_EQ(WaitForSingleObject(thread.get(), 5000), WAIT_OBJECT_0);
}

TEST(ThreadNames, AreCutToWhatTheSystemKeeps)
{
    // Linux keeps 15 bytes of a thread name. "[Client] Update" is exactly 15. "[Client] abcde" is
    // 14, so a two-byte character would end at 16 and is dropped whole; after "[Client] abcd", 13
    // bytes, it just fits.
    const struct {
        std::string name;
        std::string kept;
    } cases[] = {
        {"Short", "Short"},
        {"[Client] Update", "[Client] Update"},
        {"[Client] UpdateGridThread", "[Client] Update"},
        {"[Client] abcde\xC3\xA9", "[Client] abcde"},  // the two bytes of one character do not fit
        {"[Client] abcd\xC3\xA9", "[Client] abcd\xC3\xA9"},
    };
    DWORD otherId = 0;
    // One held thread is renamed in every round and never has to run for it; it is released after
    // the loop.
    const ScopedHandle other = StartThread([] { return DWORD{0}; }, CREATE_SUSPENDED, &otherId);
    for (const auto& c : cases) {
        std::string ownName;
        const ScopedHandle self = StartThread([&] {
            NameThreadForDebuggers(GetCurrentThreadId(), c.name);
            ownName = SystemThreadName(GetCurrentThreadId());
            return DWORD{0};
        });
        // The name is copied out by the thread itself, because its entry under /proc is gone once
        // it has ended.
        ASSERT_EQ(WaitForSingleObject(self.get(), 5000), WAIT_OBJECT_0);
        EXPECT_EQ(ownName, c.kept) << "named by itself: " << c.name;

        EXPECT_TRUE(NameThreadForDebuggers(otherId, c.name));
        EXPECT_EQ(SystemThreadName(otherId), c.kept) << "named by another thread: " << c.name;
    }
    ResumeThread(other.get());
    EXPECT_EQ(WaitForSingleObject(other.get(), 5000), WAIT_OBJECT_0);
}

TEST(ThreadNames, UnknownThreadIsRefused)
{
    SetLastError(ERROR_SUCCESS);
    // As a signed system id this value is -1, which no thread can have.
    EXPECT_FALSE(NameThreadForDebuggers(0xFFFFFFFF, "Nobody"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
