#include "platform/win/processes/Thread.h"

#include "platform/win/processes/CrashHandler.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Process.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace {

// The threads whose routines run, by id; guarded by the dispatcher lock. Never destroyed: a thread
// that is still ending when the process's statics go erases itself from it.
std::map<DWORD, std::weak_ptr<Thread>>& RunningThreads()
{
    static auto* const threads = new std::map<DWORD, std::weak_ptr<Thread>>;
    return *threads;
}

// What Linux keeps of a thread's name.
constexpr std::size_t kThreadNameBytes = 15;

DWORD ThreadCreationError(int error)
{
    switch (error) {
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return Win32ErrorFromErrno(error);
    }
}

// The stack size the system accepts for a requested one: whole pages, never below its minimum.
std::size_t NativeStackSize(SIZE_T requested)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t rounded = (requested + page - 1) / page * page;
    return std::max<std::size_t>(rounded, PTHREAD_STACK_MIN);
}

// The system id of a thread not yet joined or detached, read from its processor clock, whose id the
// kernel makes of it: the id's complement shifted over the clock kind, 6 for a thread's run time. 0
// once the thread has ended, or for a clock not made so.
DWORD NativeThreadId(pthread_t native)
{
    constexpr clockid_t kKindBits = 3;
    constexpr clockid_t kThreadRunTime = 6;
    clockid_t clock = 0;
    if (pthread_getcpuclockid(native, &clock) != 0 || (clock & ((1 << kKindBits) - 1)) != kThreadRunTime)
        return 0;
    return static_cast<DWORD>(~(clock >> kKindBits));
}

std::string_view CutThreadName(std::string_view name)
{
    if (name.size() <= kThreadNameBytes)
        return name;
    std::size_t size = kThreadNameBytes;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

}  // namespace

Thread::Thread(StartKey, LPTHREAD_START_ROUTINE routine, LPVOID parameter, bool suspended)
    : m_routine(routine)
    , m_parameter(parameter)
    , m_suspendCount(suspended ? 1 : 0)
{
}

std::shared_ptr<Thread> Thread::Start(LPTHREAD_START_ROUTINE routine, LPVOID parameter, SIZE_T stackSize, bool suspended)
{
    auto thread = std::make_shared<Thread>(StartKey(), routine, parameter, suspended);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = stackSize == 0 ? 0 : pthread_attr_setstacksize(&attributes, NativeStackSize(stackSize));
    // The running thread keeps its object alive through a reference of its own.
    auto startReference = std::make_unique<std::shared_ptr<Thread>>(thread);
    pthread_t native;
    if (error == 0)
        error = pthread_create(&native, &attributes, &Thread::Run, startReference.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        SetLastError(ThreadCreationError(error));
        return nullptr;
    }
    startReference.release();
    // Joinable until its id is read, so that the system's record of it is still there to ask.
    const DWORD id = NativeThreadId(native);
    pthread_detach(native);

    DispatcherGuard guard = LockDispatcher();
    if (id != 0)
        thread->Enter(id, thread);
    // Only a thread that ended before its id could be read, or a system that does not tell, leaves
    // the id to the thread itself.
    thread->m_stateChanged.wait(guard, [&] { return thread->m_id != 0; });
    return thread;
}

void* Thread::Run(void* startReference)
{
    const std::unique_ptr<std::shared_ptr<Thread>> reference(static_cast<std::shared_ptr<Thread>*>(startReference));
    Thread& self = **reference;
    PrepareCrashStack();
    {
        DispatcherGuard guard = LockDispatcher();
        self.Enter(GetCurrentThreadId(), *reference);
        self.m_stateChanged.wait(guard, [&] { return self.m_suspendCount == 0; });
    }
    const DWORD exitCode = self.m_routine(self.m_parameter);
    const DispatcherGuard guard = LockDispatcher();
    self.m_exitCode = exitCode;
    self.m_ended = true;
    RunningThreads().erase(self.m_id);
    self.SignalStateChanged(guard);
    return nullptr;
}

void Thread::Enter(DWORD id, const std::shared_ptr<Thread>& self)
{
    if (m_id != 0)
        return;
    m_id = id;
    RunningThreads()[id] = self;
    m_stateChanged.notify_all();
}

std::shared_ptr<Thread> Thread::Running(DWORD id)
{
    const DispatcherGuard guard = LockDispatcher();
    const auto found = RunningThreads().find(id);
    return found == RunningThreads().end() ? nullptr : found->second.lock();
}

DWORD Thread::Id() const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_id;
}

DWORD Thread::Resume()
{
    const DispatcherGuard guard = LockDispatcher();
    const DWORD previous = m_suspendCount;
    if (m_suspendCount > 0 && --m_suspendCount == 0)
        m_stateChanged.notify_all();
    return previous;
}

DWORD Thread::ExitCode() const
{
    const DispatcherGuard guard = LockDispatcher();
    return m_ended ? m_exitCode : STILL_ACTIVE;
}

bool Thread::IsSignalled() const
{
    return m_ended;
}

void Thread::Acquire()
{
    // An ended thread stays signalled for every wait.
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES /*security*/, SIZE_T stackSize, LPTHREAD_START_ROUTINE routine,
    LPVOID parameter, DWORD flags, LPDWORD threadId)
{
    if (!routine || (flags & ~CREATE_SUSPENDED) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = Thread::Start(routine, parameter, stackSize, (flags & CREATE_SUSPENDED) != 0);
    if (!thread)
        return nullptr;
    if (threadId)
        *threadId = thread->Id();
    return HandleTable::Open(std::move(thread));
}

DWORD ResumeThread(HANDLE thread)
{
    const auto object = HandleTable::Find<Thread>(thread);
    return object ? object->Resume() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto object = HandleTable::Find<Thread>(thread);
    if (!object)
        return FALSE;
    *exitCode = object->ExitCode();
    return TRUE;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    if (!HandleTable::Find<Thread>(thread))
        return FALSE;
    if (priority < THREAD_PRIORITY_IDLE || priority > THREAD_PRIORITY_TIME_CRITICAL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

namespace {

// Asked on every lookup of the calling thread's document, so the system call is made once per
// thread; a forked child's only thread has a new id and asks again.
thread_local DWORD t_currentThreadId = 0;

void ForgetCurrentThreadId()
{
    t_currentThreadId = 0;
}

}  // namespace

DWORD GetCurrentThreadId()
{
    if (t_currentThreadId == 0) {
        static const int forkHandler = pthread_atfork(nullptr, nullptr, ForgetCurrentThreadId);
        static_cast<void>(forkHandler);
        t_currentThreadId = static_cast<DWORD>(gettid());
    }
    return t_currentThreadId;
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    if (milliseconds == INFINITE) {
        for (;;)
            pause();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

BOOL NameThreadForDebuggers(DWORD threadId, std::string_view name)
{
    const std::string cut(CutThreadName(name));
    if (threadId == GetCurrentThreadId()) {
        const int error = pthread_setname_np(pthread_self(), cut.c_str());
        if (error == 0)
            return TRUE;
        SetLastError(Win32ErrorFromErrno(error));
        return FALSE;
    }
    // Another thread of this process is named through its entry in /proc.
    const std::string comm = "/proc/self/task/" + std::to_string(threadId) + "/comm";
    const int file = open(comm.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool written = write(file, cut.data(), cut.size()) == static_cast<ssize_t>(cut.size());
    if (!written)
        SetLastErrorFromErrno();
    close(file);
    return written ? TRUE : FALSE;
}

HANDLE OpenThread(DWORD, BOOL, DWORD threadId)
{
    std::shared_ptr<Thread> thread = Thread::Running(threadId);
    if (!thread) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HandleTable::Open(std::move(thread));
}

DWORD GetProcessIdOfThread(HANDLE thread)
{
    return HandleTable::Find<Thread>(thread) ? GetCurrentProcessId() : 0;
}
