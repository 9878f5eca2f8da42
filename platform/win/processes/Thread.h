#pragma once
// Threads as kernel objects: a thread's handle is signalled once its routine has returned, and its
// exit code is the routine's result. Thread ids are the system's thread ids (what debuggers and
// /proc show), 32 bits wide and stable for the thread's life.

#include "platform/win/BaseTypes.h"
#include "platform/win/sync/Waitable.h"

#include <condition_variable>
#include <memory>
#include <string_view>

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;
inline constexpr DWORD STILL_ACTIVE = 259;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class Thread final : public Waitable {
    struct StartKey {
        explicit StartKey() = default;
    };

public:
    Thread(StartKey, LPTHREAD_START_ROUTINE routine, LPVOID parameter, bool suspended);

    // Starts the system thread and returns with its id known, without waiting for the thread to run;
    // null, with the last error set, when the system refuses.
    static std::shared_ptr<Thread> Start(
        LPTHREAD_START_ROUTINE routine, LPVOID parameter, SIZE_T stackSize, bool suspended);

    // The thread of the layer with the id while its routine runs; null for any other id.
    static std::shared_ptr<Thread> Running(DWORD id);

    DWORD Id() const;
    // Returns the suspend count before the call.
    DWORD Resume();
    // STILL_ACTIVE while the routine runs.
    DWORD ExitCode() const;

private:
    static void* Run(void* startReference);
    // Under the dispatcher lock: the id and the running threads' entry, unless one is there already
    // (the starter and the thread both try, whichever comes first).
    void Enter(DWORD id, const std::shared_ptr<Thread>& self);

    bool IsSignalled() const override;
    void Acquire() override;

    const LPTHREAD_START_ROUTINE m_routine;
    const LPVOID m_parameter;
    // The state below is guarded by the dispatcher lock.
    DWORD m_id = 0;
    DWORD m_suspendCount;
    DWORD m_exitCode = STILL_ACTIVE;
    bool m_ended = false;
    std::condition_variable m_stateChanged;  // the thread told its id, or was resumed
};

// A stack size of 0 takes the system's default; flags may hold CREATE_SUSPENDED.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE routine,
    LPVOID parameter, DWORD flags, LPDWORD threadId);
DWORD ResumeThread(HANDLE thread);

inline constexpr DWORD THREAD_QUERY_INFORMATION = 0x0040;
inline constexpr DWORD THREAD_QUERY_LIMITED_INFORMATION = 0x0800;

// A new handle of a running thread that the layer started (handles carry no rights, so the access is
// not checked); null with ERROR_INVALID_PARAMETER for any other id, the main thread's included.
HANDLE OpenThread(DWORD access, BOOL inherit, DWORD threadId);
// The process of the thread: always this one; 0 with ERROR_INVALID_HANDLE for a handle that is not a
// thread's.
DWORD GetProcessIdOfThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

// The level is checked but not applied: threads run at the process's scheduling priority, since
// Linux lets an unprivileged process lower a thread but never raise it back.
BOOL SetThreadPriority(HANDLE thread, int priority);

DWORD GetCurrentThreadId();

// Sleep(0) gives the processor to another ready thread; Sleep(INFINITE) never returns.
void Sleep(DWORD milliseconds);

// Names a thread of this process for debuggers and system tools. Linux keeps 15 bytes of a name:
// the name is cut there, before a character that would not fit whole.
BOOL NameThreadForDebuggers(DWORD threadId, std::string_view name);
