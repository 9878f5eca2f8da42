/*
 * Tests how a CWinThread starts, ends and is deleted. Tests that leave auto-delete on start the
 * thread suspended, copy its handle while the object surely exists, then resume it and wait on the
 * copy. Tests that clear m_bAutoDelete wait on the object's own handle and delete the object
 * themselves. TracedThread reports its stages from the new thread into a Trace on the test's
 * stack, while the classes with run-time information check which of them AfxBeginThread will
 * create.
 */
#include "platform/mfc/WinThread.h"

#include "platform/ui/messages/PostMessage.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// Milliseconds. The bound turns a thread that never ends into a failed test rather than a hung
// one.
constexpr DWORD kPatience = 10000;

// What a thread object saw of its own life.
struct Trace {
    // These are atomic because the new thread writes them and the test's thread reads them. The
    // Trace must outlive the thread object, whose destructor still writes to it.
    std::atomic<bool> initInstance = false;
    std::atomic<bool> run = false;
    std::atomic<bool> exitInstance = false;
    std::atomic<bool> deleted = false;
    std::atomic<CWinThread*> current = nullptr;
    std::atomic<DWORD> threadId = 0;
};

class TracedThread : public CWinThread {
public:
    struct Behaviour {
        BOOL initResult = TRUE;
        // When true, Run returns runResult at once and ExitInstance is not reached; when false,
        // the base Run takes over and the thread ends through ExitInstance.
        bool overridesRun = true;
        int runResult = 0;
        int exitResult = 0;
    };

    TracedThread(Trace& trace, Behaviour behaviour) : m_trace(trace), m_behaviour(behaviour) {}
    ~TracedThread() override { m_trace.deleted = true; }

    BOOL InitInstance() override
    {
        m_trace.initInstance = true;
        // Asked here because AfxGetThread answers for the calling thread, which must be the new
        // one.
        m_trace.current = AfxGetThread();
        m_trace.threadId = GetCurrentThreadId();
        return m_behaviour.initResult;
    }
    int Run() override
    {
        m_trace.run = true;
        if (m_behaviour.overridesRun)
            return m_behaviour.runResult;
        PostQuitMessage(0);  // the base Run loops until the thread's quit
        return CWinThread::Run();
    }
    int ExitInstance() override
    {
        m_trace.exitInstance = true;
        return m_behaviour.exitResult;
    }

private:
    Trace& m_trace;
    const Behaviour m_behaviour;
};

// A copy of the thread's handle, to wait on and to read the exit code whatever becomes of the object.
HANDLE DuplicateThreadHandle(const CWinThread& thread)
{
    HANDLE copy = nullptr;
    // Must be called before the thread is resumed, as an auto-deleting object may be gone soon
    // after. The caller closes the copy.
    EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), thread.m_hThread, GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    return copy;
}

DWORD WaitForExitCode(HANDLE thread)
{
    // EXPECT rather than ASSERT, which cannot leave a function that returns a value. After a
    // timeout the code read below would be STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(thread, kPatience), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    return exitCode;
}

UINT MarkAndReturn42(LPVOID parameter)
{
    static_cast<std::atomic<bool>*>(parameter)->store(true);
    return 42;
}

}  // namespace

// Run-time classes are visible beyond this file, so these live in a namespace of its own.
namespace win_thread_test {

class DynamicThread : public CWinThread {
    DECLARE_DYNCREATE(DynamicThread)

public:
    // Static because AfxBeginThread makes the object itself, so a test has no way to hand it a
    // Trace.
    static inline std::atomic<bool> s_deleted = false;
    static inline std::atomic<bool> s_ran = false;

    ~DynamicThread() override { s_deleted = true; }
    BOOL InitInstance() override { return TRUE; }
    int Run() override
    {
        s_ran = true;
        return 3;
    }
};
IMPLEMENT_DYNCREATE(DynamicThread, CWinThread)

class NotCreatableThread : public CWinThread {
    DECLARE_DYNAMIC(NotCreatableThread)
};
IMPLEMENT_DYNAMIC(NotCreatableThread, CWinThread)

class NotAThread : public CObject {
    DECLARE_DYNCREATE(NotAThread)
};
IMPLEMENT_DYNCREATE(NotAThread, CObject)

}  // namespace win_thread_test

using win_thread_test::DynamicThread;
using win_thread_test::NotAThread;
using win_thread_test::NotCreatableThread;

TEST(WinThread, ASuspendedThreadRunsOnlyOnceResumed)
{
    std::atomic<bool> ran = false;
    // Starting suspended leaves time to clear m_bAutoDelete before the thread can finish and
    // delete the object.
    CWinThread* thread = AfxBeginThread(&MarkAndReturn42, &ran, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_nThreadID, 0u);

    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 100), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);

    // ResumeThread returns the suspend count from before the call, so 1 means this call set the
    // thread going.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(WaitForExitCode(thread->m_hThread), 42u);
    EXPECT_TRUE(ran);
    delete thread;
}

TEST(WinThread, TheExitCodeComesFromTheStageThatEndsTheThread)
{
    // Stages use different numbers to show whose result wins. With runResult 5 and exitResult 7,
    // an overridden Run gives 5 and the 7 is never asked for; a failed InitInstance skips Run and
    // gives ExitInstance's 7.
    const struct {
        const char* name;
        TracedThread::Behaviour behaviour;
        bool runs;
        bool exits;
        DWORD exitCode;
    } cases[] = {
        {"InitInstance fails", {.initResult = FALSE, .exitResult = 7}, false, true, 7},
        {"Run returns", {.runResult = 5, .exitResult = 7}, true, false, 5},
        {"the base Run", {.overridesRun = false, .exitResult = 9}, true, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        auto* thread = new TracedThread(trace, c.behaviour);
        ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
        const HANDLE handle = DuplicateThreadHandle(*thread);
        thread->ResumeThread();
        EXPECT_EQ(WaitForExitCode(handle), c.exitCode);
        EXPECT_TRUE(trace.initInstance);
        EXPECT_EQ(trace.run, c.runs);
        EXPECT_EQ(trace.exitInstance, c.exits);
        // Needs no further wait: the object is deleted on its own thread before that thread ends,
        // and the handle has already signalled the end.
        EXPECT_TRUE(trace.deleted);
        CloseHandle(handle);
    }
}

TEST(WinThread, ABareThreadObjectEndsAtOnceWithCode0)
{
    auto* thread = new CWinThread;
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    const HANDLE handle = DuplicateThreadHandle(*thread);
    thread->ResumeThread();
    EXPECT_EQ(WaitForExitCode(handle), 0u);
    CloseHandle(handle);
}

TEST(WinThread, WithoutAutoDeleteTheObjectOutlivesItsThread)
{
    Trace trace;
    auto* thread = new TracedThread(trace, {.runResult = 1});
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    EXPECT_EQ(WaitForExitCode(thread->m_hThread), 1u);
    EXPECT_FALSE(trace.deleted);
    delete thread;
    EXPECT_TRUE(trace.deleted);
}

TEST(WinThread, TheThreadFindsItsOwnObject)
{
    Trace trace;
    auto* thread = new TracedThread(trace, {});
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    WaitForExitCode(thread->m_hThread);
    EXPECT_EQ(trace.current, thread);
    EXPECT_EQ(trace.threadId, thread->m_nThreadID);
    // The test's own thread was not started through a CWinThread, so it has no object to find.
    EXPECT_EQ(AfxGetThread(), nullptr);
    delete thread;
}

TEST(WinThread, AThreadIsCreatedOnce)
{
    Trace trace;
    auto* thread = new TracedThread(trace, {});
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    const HANDLE first = thread->m_hThread;
    // The refused second call must leave the first handle in place, as the resume and the wait
    // below still depend on it.
    EXPECT_FALSE(thread->CreateThread());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(thread->m_hThread, first);
    thread->ResumeThread();
    WaitForExitCode(thread->m_hThread);
    delete thread;
}

TEST(WinThread, AThreadClassIsMadeFromItsRuntimeClass)
{
    // The flags are shared by all objects of the class, so a repeated run would otherwise see the
    // values of the last one.
    DynamicThread::s_ran = false;
    DynamicThread::s_deleted = false;
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(DynamicThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->IsKindOf(RUNTIME_CLASS(DynamicThread)));
    const HANDLE handle = DuplicateThreadHandle(*thread);
    thread->ResumeThread();
    EXPECT_EQ(WaitForExitCode(handle), 3u);
    EXPECT_TRUE(DynamicThread::s_ran);
    EXPECT_TRUE(DynamicThread::s_deleted);
    CloseHandle(handle);
}

TEST(WinThread, OnlyCreatableThreadClassesStart)
{
    // No class at all, a thread class that cannot be created dynamically, and a creatable class
    // that is no thread.
    const CRuntimeClass* const refused[] = {nullptr, RUNTIME_CLASS(NotCreatableThread), RUNTIME_CLASS(NotAThread)};
    for (const CRuntimeClass* threadClass : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(AfxBeginThread(threadClass), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}
