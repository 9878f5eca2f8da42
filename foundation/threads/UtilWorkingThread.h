#pragma once
// Named framework threads that run one callback with one parameter: the refresh jobs of windows,
// the senders, the file watcher. While its callback runs, a working thread is entered in a
// process-wide map by its thread id, so that code on it can find the thread that started it.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/WinThread.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <optional>
#include <string>

class CListThreads;

class CUtilWorkingThread : public CWinThread {
    DECLARE_DYNAMIC(CUtilWorkingThread)

public:
    using Callback = int (*)(LPVOID parameter);

    CUtilWorkingThread(DWORD parentThreadId, Callback callback, LPVOID parameter, std::string name);

    // TRUE, so that the framework runs Run at once and deletes the object when it returns.
    BOOL InitInstance() override;
    // Names the thread "[Client] " and its name, runs the callback and returns its result.
    int Run() override;

    Callback GetCallback() const { return m_callback; }
    // What the callback is given: a job finds a later request of its own kind by it.
    LPVOID GetParameter() const { return m_parameter; }

    // The id of the thread that started the working thread now running on the given thread; none
    // when no working thread runs there.
    static std::optional<DWORD> FindParentThreadId(DWORD threadId);

private:
    const DWORD m_parentThreadId;
    const LPVOID m_parameter;
    const Callback m_callback;
    const std::string m_name;
};

// Every running working thread by its thread id, from its start until its callback returns; read and
// changed under its own lock.
extern CLockable<std::map<DWORD, CUtilWorkingThread*>> g_WorkerOwners;

// Creates the thread with the flags (normally CREATE_SUSPENDED, the caller or its list resuming it)
// at the priority given; null, with the last error set, when it cannot start.
CUtilWorkingThread* StartWorkingThread(CUtilWorkingThread::Callback callback, const char* name, LPVOID parameter,
    int priority, DWORD flags);

// Names a thread for debuggers and system tools.
void SetThreadName(DWORD threadId, const char* name);

// Over the working threads of the list that run the callback; other entries are skipped. Both take
// the list's lock themselves, so callers may hold it or not.
int CountWorkingThreads(CListThreads& list, CUtilWorkingThread::Callback callback);
// The first such thread after the head (the one running), or null: a job finds a later request of
// its own kind to hand its work to.
CUtilWorkingThread* FindWorkingThread(CListThreads& list, CUtilWorkingThread::Callback callback);
