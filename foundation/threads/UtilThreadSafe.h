#pragma once
// The program's locks: a plain recursive lock that classes derive from or mix into containers, the
// readers/writer lock of the big shared models, and the scoped guards that take them on every exit path.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "platform/win/sync/CriticalSection.h"

#include <atomic>
#include <map>

class CUtilThreadSafeBase;

// Writes a warning of the locks to the program's log. The log takes these locks, so it lies above
// them: document/ProcessObjects.cpp points this at its WriteThreadWarning.
extern void (*const g_writeThreadWarning)(LPCTSTR text);

class CUtilThreadSafeCriticalSection {
public:
    CUtilThreadSafeCriticalSection();
    virtual ~CUtilThreadSafeCriticalSection();
    CUtilThreadSafeCriticalSection(const CUtilThreadSafeCriticalSection&) = delete;
    CUtilThreadSafeCriticalSection& operator=(const CUtilThreadSafeCriticalSection&) = delete;

    // Both do nothing once destruction has begun, so a guard that outlives its lock is harmless.
    virtual void Lock();
    virtual void Unlock();

private:
    CRITICAL_SECTION m_section;
    volatile int m_enabled = 0;
};

// Any container or object with a lock of its own; guards are taken on the container itself.
template <class T>
class CLockable : public T, public CUtilThreadSafeCriticalSection {
public:
    using T::T;
};

class CUtilThreadSafeLock {
public:
    // A null lock: nothing is locked.
    explicit CUtilThreadSafeLock(CUtilThreadSafeCriticalSection* lock);
    explicit CUtilThreadSafeLock(CUtilThreadSafeCriticalSection& lock);
    virtual ~CUtilThreadSafeLock();
    CUtilThreadSafeLock(const CUtilThreadSafeLock&) = delete;
    CUtilThreadSafeLock& operator=(const CUtilThreadSafeLock&) = delete;

    // Holds the lock that a worker-owning object keeps for its own data.
    static CUtilThreadSafeLock LockObjectSection(CUtilThreadSafeBase& object);

private:
    CUtilThreadSafeCriticalSection* m_lock = nullptr;
};

// Set once, when the program gives up a hung wait to restart, and never cleared: from then on no
// readers/writer lock blocks, so the documents can still be saved.
extern std::atomic<bool> g_bLockingSuspended;

// N reader slots in a counting semaphore: a reader takes one, a writer takes all N. The write lock is
// re-entrant for its holder, who may also read freely under it. Read locks are not re-entrant (each
// takes another slot), and a thread holding one must not ask for the write lock: it would wait for
// its own slot. Debug builds log and assert on that; release builds pay nothing for the check.
// Writers come first: a reader that arrives while a writer collects slots waits until the writer has
// them all, so readers that keep coming cannot starve a writer.
class CUtilThreadSafeReadWriteCriticalSection {
public:
    explicit CUtilThreadSafeReadWriteCriticalSection(int readerSlots);
    virtual ~CUtilThreadSafeReadWriteCriticalSection();
    CUtilThreadSafeReadWriteCriticalSection(const CUtilThreadSafeReadWriteCriticalSection&) = delete;
    CUtilThreadSafeReadWriteCriticalSection& operator=(const CUtilThreadSafeReadWriteCriticalSection&) = delete;

    virtual void ReadLock();
    virtual void ReadUnlock();
    // The holder text names whoever takes the lock. With the busy window, each slot is waited for
    // through it; false, with every slot taken given back, when such a wait did not succeed.
    virtual bool WriteLock(const CString& holder, bool busyWindow, LPCRECT placement);
    // The argument reaches SetLockingUser as it is.
    virtual void WriteUnlock(int argument);
    // Hands the lock back for a holder that cannot: clears the holder text and frees every slot,
    // whatever the counts say (the holder's write count stays).
    virtual void ReleaseAllSlots(int argument);
    // Called after the holder text changed.
    virtual void SetLockingUser(int argument);

    void SetHolderName(const CString& holder, int argument);
    CString GetHolderName();

    // The calling thread's write nesting count: 0 unless it holds the write lock.
    int GetThreadCount();
    // Whether a writer waits for slots: a long reader gives its slot back for it between two steps.
    bool IsWriterWaiting() const;

private:
    // Both return the count after the change.
    int IncrementThreadCount();
    int DecrementThreadCount();
    // 0 when a slot was taken; otherwise the wait's failure.
    int WaitForSlot(bool busyWindow, LPCRECT placement);
    void ReleaseSlots(int count);

    const int m_readerSlots;
    HANDLE m_semaphore = nullptr;
    CLockable<CString> m_holder;
    // One writer at a time collects slots, and holds this meanwhile; readers pass it before a slot.
    CUtilThreadSafeCriticalSection m_writerMutex;
    std::atomic<int> m_waitingWriters = 0;  // asking for the write lock, and not holding it yet
    CLockable<std::map<DWORD, int>> m_threadCounts;  // entries only while above 0
};

class CUtilThreadSafeLockRead {
public:
    // A null lock: nothing is locked.
    explicit CUtilThreadSafeLockRead(CUtilThreadSafeReadWriteCriticalSection* lock);
    explicit CUtilThreadSafeLockRead(CUtilThreadSafeReadWriteCriticalSection& lock);
    virtual ~CUtilThreadSafeLockRead();
    CUtilThreadSafeLockRead(const CUtilThreadSafeLockRead&) = delete;
    CUtilThreadSafeLockRead& operator=(const CUtilThreadSafeLockRead&) = delete;

private:
    CUtilThreadSafeReadWriteCriticalSection* m_lock = nullptr;
};
