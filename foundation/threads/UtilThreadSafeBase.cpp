#include "foundation/threads/UtilThreadSafeBase.h"

#include "foundation/threads/UtilWaitable.h"
#include "platform/mfc/WinThread.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"

namespace {

constexpr DWORD kNoWait = 128;

HANDLE DuplicateForProcess(HANDLE handle)
{
    HANDLE duplicate = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return duplicate;
}

UINT WorkerThreadProc(LPVOID parameter)
{
    std::unique_ptr<CUtilWorkerStartRecord> record(static_cast<CUtilWorkerStartRecord*>(parameter));
    const int result = record->Run();
    record.reset();
    return static_cast<UINT>(result);
}

}  // namespace

CUtilWorkerStartRecord::CUtilWorkerStartRecord(CUtilThreadSafeBase& owner, HANDLE gate, Call work, Call completion)
    : m_owner(owner)
    , m_gate(gate != nullptr ? DuplicateForProcess(gate) : nullptr)
    , m_work(std::move(work))
    , m_completion(std::move(completion))
{
}

CUtilWorkerStartRecord::~CUtilWorkerStartRecord()
{
    if (m_gate != nullptr)
        CloseHandle(m_gate);
    m_owner.OnWorkerDone();
}

int CUtilWorkerStartRecord::Run()
{
    if (m_gate != nullptr) {
        WaitForSingleObject(m_gate, INFINITE);
        CloseHandle(m_gate);
        m_gate = nullptr;
    }
    const int result = m_work && !m_owner.IsStopRequested() ? m_work() : 0;
    if (m_completion)
        m_completion();
    return result;
}

UINT DeleteObjectThreadProc(LPVOID object)
{
    delete static_cast<CUtilThreadSafeBase*>(object);
    return 0;
}

CUtilThreadSafeBase::CUtilThreadSafeBase()
    : m_stopEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr))
    , m_allDoneEvent(CreateEvent(nullptr, TRUE, TRUE, nullptr))
{
}

CUtilThreadSafeBase::~CUtilThreadSafeBase()
{
    RequestStop();
    WaitServingSentMessages(m_allDoneEvent);
    {
        // The last worker signals under the lock: once it has left the lock, nothing of it is here.
        CUtilThreadSafeLock guard(m_workerLock);
    }
    CloseHandle(m_allDoneEvent);
    CloseHandle(m_stopEvent);
}

int CUtilThreadSafeBase::Release(bool deferDelete, int waitMode)
{
    bool live = false;
    {
        CUtilThreadSafeLock guard(m_workerLock);
        live = m_workerCount > 0;
        if (!live)
            m_stopRequested.store(true, std::memory_order_release);
    }
    if (!live) {
        Dispose(deferDelete);
        return 0;
    }
    RequestStop();
    if (waitMode == kWaitInfinite) {
        // Every worker ends before any part of the object goes: a worker may use the subclass's
        // members, which are gone by the time the base's destructor would wait.
        WaitServingSentMessages(m_allDoneEvent);
        delete this;
        return 0;
    }
    // Once the last worker may delete the object, the wait holds its own handle to the event.
    const HANDLE allDone = DuplicateForProcess(m_allDoneEvent);
    {
        CUtilThreadSafeLock guard(m_workerLock);
        live = m_workerCount > 0;
        m_deleteWhenDone = live;
    }
    if (!live) {
        CloseHandle(allDone);
        Dispose(deferDelete);
        return 0;
    }
    const DWORD result = WaitForWorkers(allDone, waitMode);
    CloseHandle(allDone);
    return static_cast<int>(result);
}

int CUtilThreadSafeBase::StopThreads(int waitMode)
{
    bool hadWorkers = false;
    {
        CUtilThreadSafeLock guard(m_workerLock);
        hadWorkers = m_hadWorkers;
    }
    RequestStop();
    return hadWorkers ? static_cast<int>(WaitForWorkers(m_allDoneEvent, waitMode)) : 0;
}

void CUtilThreadSafeBase::ClearStopRequest()
{
    CUtilThreadSafeLock guard(m_workerLock);
    m_stopRequested.store(false, std::memory_order_release);
}

DWORD CUtilThreadSafeBase::WaitAllDone(DWORD milliseconds)
{
    return WaitServingSentMessages(m_allDoneEvent, milliseconds);
}

DWORD CUtilThreadSafeBase::WaitStopEvent(DWORD milliseconds)
{
    bool hadWorkers = false;
    {
        CUtilThreadSafeLock guard(m_workerLock);
        hadWorkers = m_hadWorkers;
    }
    if (hadWorkers)
        return WaitForSingleObject(m_stopEvent, milliseconds);
    Sleep(milliseconds);
    return 0;
}

DWORD CUtilThreadSafeBase::LaunchWorkerThread(std::unique_ptr<CUtilWorkerStartRecord> record, HANDLE* threadHandle)
{
    CWinThread* const thread = AfxBeginThread(&WorkerThreadProc, record.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) {
        const DWORD error = GetLastError();
        record.reset();
        SetLastError(error);
        return 0;
    }
    record.release();
    const DWORD id = thread->m_nThreadID;
    if (threadHandle != nullptr)
        *threadHandle = DuplicateForProcess(thread->m_hThread);
    thread->ResumeThread();
    return id;
}

void CUtilThreadSafeBase::OnStopRequested()
{
}

std::unique_ptr<CUtilWorkerStartRecord> CUtilThreadSafeBase::Register(HANDLE gate, CUtilWorkerStartRecord::Call work,
    CUtilWorkerStartRecord::Call completion)
{
    {
        CUtilThreadSafeLock guard(m_workerLock);
        m_hadWorkers = true;
        if (++m_workerCount == 1)
            ResetEvent(m_allDoneEvent);
    }
    return std::make_unique<CUtilWorkerStartRecord>(*this, gate, std::move(work), std::move(completion));
}

void CUtilThreadSafeBase::OnWorkerDone()
{
    bool deleteNow = false;
    {
        CUtilThreadSafeLock guard(m_workerLock);
        if (--m_workerCount == 0) {
            SetEvent(m_allDoneEvent);
            deleteNow = m_deleteWhenDone;
        }
    }
    if (deleteNow)
        delete this;
}

void CUtilThreadSafeBase::RequestStop()
{
    bool signal = false;
    {
        CUtilThreadSafeLock guard(m_workerLock);
        signal = !m_stopRequested.load(std::memory_order_relaxed) && m_hadWorkers;
        m_stopRequested.store(true, std::memory_order_release);
    }
    if (!signal)
        return;
    OnStopRequested();
    SetEvent(m_stopEvent);
}

DWORD CUtilThreadSafeBase::WaitForWorkers(HANDLE allDone, int waitMode)
{
    DWORD milliseconds = 0;
    switch (waitMode) {
    case kWaitInfinite:
        milliseconds = INFINITE;
        break;
    case kWait1Second:
        milliseconds = 1000;
        break;
    case kWait5Seconds:
        milliseconds = 5000;
        break;
    case kWait10Seconds:
        milliseconds = 10000;
        break;
    default:
        return kNoWait;
    }
    // A worker may be sending to this thread's windows before it can end.
    return WaitServingSentMessages(allDone, milliseconds);
}

void CUtilThreadSafeBase::Dispose(bool deferDelete)
{
    // A thread that cannot start leaves the delete to the caller's thread.
    if (!deferDelete || AfxBeginThread(&DeleteObjectThreadProc, this) == nullptr)
        delete this;
}
