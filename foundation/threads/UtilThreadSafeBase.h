#pragma once
// The base of every object that owns worker threads started with stored arguments: it counts its
// live workers, signals them to stop, waits for them, and can delete itself when the last one ends.
//
// A worker is registered by StartThread (or StartThread2, StartThread3), which returns its start
// record, and launched by LaunchWorkerThread. The record holds one count of its owner until it is
// destroyed: by the worker as it ends, or by LaunchWorkerThread when the thread cannot start, so a
// worker that never ran is never waited for.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

class CUtilThreadSafeBase;

class CUtilWorkerStartRecord {
public:
    using Call = std::function<int()>;

    // Counts one worker of the owner; the gate is the caller's (a duplicate is kept).
    CUtilWorkerStartRecord(CUtilThreadSafeBase& owner, HANDLE gate, Call work, Call completion);
    // Closes the gate and ends the worker's count, which may delete the owner.
    ~CUtilWorkerStartRecord();
    CUtilWorkerStartRecord(const CUtilWorkerStartRecord&) = delete;
    CUtilWorkerStartRecord& operator=(const CUtilWorkerStartRecord&) = delete;

    CUtilThreadSafeBase& Owner() const { return m_owner; }
    // Waits for the gate, when there is one, then runs the work unless a stop was requested, then
    // the completion in any case; the work's result, 0 when it did not run.
    int Run();

private:
    CUtilThreadSafeBase& m_owner;
    HANDLE m_gate = nullptr;
    Call m_work;
    Call m_completion;
};

// The thread function that deletes the object it is given; the deferred delete of Release runs it.
UINT DeleteObjectThreadProc(LPVOID object);

class CUtilThreadSafeBase {
public:
    // Wait modes of StopThreads and Release; any other mode does not wait (the result is 128).
    static constexpr int kWaitNone = 0;
    static constexpr int kWaitInfinite = 1;
    static constexpr int kWait1Second = 2;
    static constexpr int kWait5Seconds = 3;
    static constexpr int kWait10Seconds = 4;

    template <class... Args>
    using WorkFunction = int (*)(Args...);

    CUtilThreadSafeBase();
    // Requests a stop and waits until every worker has ended, serving what is sent to the calling
    // thread meanwhile (a worker may be sending to it).
    virtual ~CUtilThreadSafeBase();
    CUtilThreadSafeBase(const CUtilThreadSafeBase&) = delete;
    CUtilThreadSafeBase& operator=(const CUtilThreadSafeBase&) = delete;

    // How an owner disposes of the object; it must not touch the object afterwards. Without live
    // workers the object is deleted now, or on a thread of its own when deferred. With live workers
    // a stop is requested and waited for by the mode: after the unlimited wait the object is deleted
    // now; otherwise the last worker deletes it. Returns the wait result, 0 without workers.
    virtual int Release(bool deferDelete, int waitMode);
    // Sets the stop flag; when it was not set yet and the object has had workers, also calls
    // OnStopRequested and signals the stop event. Then waits by the mode: 0 when every worker has ended, WAIT_TIMEOUT, or
    // 128 for a mode that does not wait. An object that never had a worker just sets the flag: 0.
    int StopThreads(int waitMode);
    // One load: workers ask it in every step of their search.
    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
    // The stop event stays as it is.
    void ClearStopRequest();
    // Waits for the last worker to end, serving what is sent to the calling thread meanwhile:
    // WAIT_OBJECT_0, or WAIT_TIMEOUT; 0 for an object that never had a worker.
    DWORD WaitAllDone(DWORD milliseconds);
    // The workers' interruptible sleep: the wait result on the stop event, or, for an object that
    // never had a worker, a plain sleep and 0.
    DWORD WaitStopEvent(DWORD milliseconds);

    // Register one worker and return its start record; they start no thread. The gate, when not null,
    // is a handle that the worker waits for before it starts. The completion runs even after a stop.
    template <class A1>
    std::unique_ptr<CUtilWorkerStartRecord> StartThread(HANDLE gate, WorkFunction<A1> work,
        std::type_identity_t<A1> a1, WorkFunction<std::type_identity_t<A1>> completion = nullptr)
    {
        return Register(gate, Bind(work, a1), Bind(completion, a1));
    }
    template <class A1, class A2>
    std::unique_ptr<CUtilWorkerStartRecord> StartThread2(HANDLE gate, WorkFunction<A1, A2> work,
        std::type_identity_t<A1> a1, std::type_identity_t<A2> a2,
        WorkFunction<std::type_identity_t<A1>, std::type_identity_t<A2>> completion = nullptr)
    {
        return Register(gate, Bind(work, a1, a2), Bind(completion, a1, a2));
    }
    template <class A1, class A2, class A3>
    std::unique_ptr<CUtilWorkerStartRecord> StartThread3(HANDLE gate, WorkFunction<A1, A2, A3> work,
        std::type_identity_t<A1> a1, std::type_identity_t<A2> a2, std::type_identity_t<A3> a3,
        WorkFunction<std::type_identity_t<A1>, std::type_identity_t<A2>, std::type_identity_t<A3>> completion = nullptr)
    {
        return Register(gate, Bind(work, a1, a2, a3), Bind(completion, a1, a2, a3));
    }

    // Starts the record's worker thread; with a handle pointer, a duplicate of the thread's handle
    // goes there for the caller to wait on and close. The thread id, or 0 (with the last error set,
    // the worker's count given back) when the thread cannot start.
    static DWORD LaunchWorkerThread(std::unique_ptr<CUtilWorkerStartRecord> record, HANDLE* threadHandle = nullptr);

    // The lock the derived class keeps for its own data (CUtilThreadSafeLock::LockObjectSection).
    CUtilThreadSafeCriticalSection& GetDataLock() { return m_dataLock; }

protected:
    // Called by a stop request of an object that has had workers, unless a stop was requested already.
    virtual void OnStopRequested();

private:
    friend class CUtilWorkerStartRecord;

    template <class... Args>
    static CUtilWorkerStartRecord::Call Bind(WorkFunction<Args...> function, Args... args)
    {
        if (function == nullptr)
            return {};
        return [function, args...] { return function(args...); };
    }

    std::unique_ptr<CUtilWorkerStartRecord> Register(HANDLE gate, CUtilWorkerStartRecord::Call work,
        CUtilWorkerStartRecord::Call completion);
    void OnWorkerDone();
    // Sets the flag; the rest of a stop request only for an object that has had workers.
    void RequestStop();
    // WAIT_OBJECT_0, WAIT_TIMEOUT, or 128 for a mode that does not wait.
    static DWORD WaitForWorkers(HANDLE allDone, int waitMode);
    void Dispose(bool deferDelete);

    CUtilThreadSafeCriticalSection m_workerLock;  // guards the fields below it, up to the events
    CUtilThreadSafeCriticalSection m_dataLock;
    // Written under the lock, read without it.
    std::atomic<bool> m_stopRequested = false;
    int m_workerCount = 0;
    bool m_deleteWhenDone = false;
    bool m_hadWorkers = false;
    HANDLE m_stopEvent = nullptr;     // manual-reset
    HANDLE m_allDoneEvent = nullptr;  // manual-reset; signalled while no worker lives
};
