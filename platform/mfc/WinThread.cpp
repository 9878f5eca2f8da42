#include "platform/mfc/WinThread.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"

#include <memory>

IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {

thread_local CWinThread* t_currentThread = nullptr;

CWinThread* Begin(std::unique_ptr<CWinThread> thread, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    // Held until its priority is set; from the start on, the thread owns its object.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security))
        return nullptr;
    CWinThread* const started = thread.release();
    started->SetThreadPriority(priority);
    if ((flags & CREATE_SUSPENDED) == 0)
        started->ResumeThread();
    return started;
}

}  // namespace

CWinThread::CWinThread(AFX_THREADPROC function, LPVOID parameter)
    : m_pfnThreadProc(function)
    , m_pThreadParams(parameter)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    if (m_hThread != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // Started held, so that the handle and the id are in place before the thread's own code runs.
    DWORD id = 0;
    const HANDLE thread = ::CreateThread(security, stackSize, &ThreadEntry, this, flags | CREATE_SUSPENDED, &id);
    if (thread == nullptr)
        return FALSE;
    m_hThread = thread;
    m_nThreadID = id;
    if ((flags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(thread);
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    return ::SetThreadPriority(m_hThread, priority);
}

void CWinThread::AttachToCurrentThread()
{
    m_nThreadID = GetCurrentThreadId();
    t_currentThread = this;
}

void CWinThread::DetachFromCurrentThread()
{
    if (t_currentThread == this)
        t_currentThread = nullptr;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    // The place of the message loop, which ends in ExitInstance once the thread's queue gets WM_QUIT;
    // until threads have message queues there is nothing to wait for.
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return 0;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

DWORD CWinThread::ThreadEntry(LPVOID parameter)
{
    CWinThread* const thread = static_cast<CWinThread*>(parameter);
    t_currentThread = thread;
    const DWORD exitCode = thread->m_pfnThreadProc != nullptr ? thread->m_pfnThreadProc(thread->m_pThreadParams)
                           : thread->InitInstance()            ? static_cast<DWORD>(thread->Run())
                                                               : static_cast<DWORD>(thread->ExitInstance());
    thread->Delete();
    t_currentThread = nullptr;
    return exitCode;
}

CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    return Begin(std::make_unique<CWinThread>(function, parameter), priority, stackSize, flags, security);
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::unique_ptr<CObject> object(threadClass->CreateObject());
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Begin(std::unique_ptr<CWinThread>(static_cast<CWinThread*>(object.release())), priority, stackSize,
        flags, security);
}

CWinThread* AfxGetThread()
{
    return t_currentThread;
}
