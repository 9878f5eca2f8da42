/*
 * Wraps a critical section in a lock with a scoped guard, and builds a readers/writer lock on a
 * counting semaphore with their help. A reader takes one slot; a writer collects all of them one
 * by one while holding a mutex that arriving readers must pass. A write count per thread decides
 * whether a call touches the semaphore at all, since a thread that has the write lock already owns
 * every slot. Counts and holder text each have their own lock, separate from the slots.
 */
#include "foundation/threads/UtilThreadSafe.h"

#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Semaphore.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"

#include <cassert>

CUtilThreadSafeCriticalSection::CUtilThreadSafeCriticalSection()
{
    InitializeCriticalSection(&m_section);
    m_enabled = 1;
}

CUtilThreadSafeCriticalSection::~CUtilThreadSafeCriticalSection()
{
    // Cleared first, so that a later Lock or Unlock does not touch the deleted section.
    m_enabled = 0;
    DeleteCriticalSection(&m_section);
}

void CUtilThreadSafeCriticalSection::Lock()
{
    if (m_enabled)
        EnterCriticalSection(&m_section);
}

void CUtilThreadSafeCriticalSection::Unlock()
{
    if (m_enabled)
        LeaveCriticalSection(&m_section);
}

CUtilThreadSafeLock::CUtilThreadSafeLock(CUtilThreadSafeCriticalSection* lock)
    : m_lock(lock)
{
    if (m_lock != nullptr)
        m_lock->Lock();
}

CUtilThreadSafeLock::CUtilThreadSafeLock(CUtilThreadSafeCriticalSection& lock)
    : CUtilThreadSafeLock(&lock)
{
}

CUtilThreadSafeLock::~CUtilThreadSafeLock()
{
    if (m_lock != nullptr)
        m_lock->Unlock();
}

CUtilThreadSafeLock CUtilThreadSafeLock::LockObjectSection(CUtilThreadSafeBase& object)
{
    // The guard cannot be copied, so it is built directly in the caller's variable and the lock is
    // taken once. The caller must keep the result: a discarded one unlocks at the end of the
    // statement.
    return CUtilThreadSafeLock(object.GetDataLock());
}

std::atomic<bool> g_bLockingSuspended = false;

namespace {

#ifndef NDEBUG
// The read slots each thread holds, per lock; kept in debug builds only, for the check in WriteLock.
thread_local std::map<const CUtilThreadSafeReadWriteCriticalSection*, int> t_readSlots;
#endif

}  // namespace

CUtilThreadSafeReadWriteCriticalSection::CUtilThreadSafeReadWriteCriticalSection(int readerSlots)
    : m_readerSlots(readerSlots)
    , m_semaphore(CreateSemaphore(nullptr, readerSlots, readerSlots, nullptr))
{
}

CUtilThreadSafeReadWriteCriticalSection::~CUtilThreadSafeReadWriteCriticalSection()
{
    CloseHandle(m_semaphore);
}

void CUtilThreadSafeReadWriteCriticalSection::ReadLock()
{
    // A writer reading under its own lock must not wait: it holds all the slots and would wait for
    // itself.
    if (g_bLockingSuspended || GetThreadCount() != 0)
        return;
    {
        // Held by a writer while it collects slots: the semaphore serves its waits in order, but a
        // writer's wait leaves that order between its slots and at each slice of the busy window.
        CUtilThreadSafeLock behindWriters(m_writerMutex);
    }
    // The mutex is free again by now, so a reader waiting here does not keep others from passing
    // it.
    WaitForSlot(false, nullptr);
#ifndef NDEBUG
    ++t_readSlots[this];
#endif
}

void CUtilThreadSafeReadWriteCriticalSection::ReadUnlock()
{
    // The same test as in ReadLock must give the same answer, so a read lock taken under the write
    // lock has to be released before that write lock is.
    if (g_bLockingSuspended || GetThreadCount() != 0)
        return;
#ifndef NDEBUG
    if (--t_readSlots[this] == 0)
        t_readSlots.erase(this);
#endif
    ReleaseSlots(1);
}

bool CUtilThreadSafeReadWriteCriticalSection::WriteLock(const CString& holder, bool busyWindow, LPCRECT placement)
{
    if (g_bLockingSuspended)
        return true;
    // Above 1 the thread is nested in its own write lock and has the slots already; only the count
    // grows.
    if (IncrementThreadCount() > 1)
        return true;
#ifndef NDEBUG
    if (t_readSlots.contains(this)) {
        g_writeThreadWarning(L"A thread that holds a read lock asks for the write lock: it waits for itself");
        assert(!"a thread that holds a read lock asks for the write lock");
    }
#endif
    // Counted before the mutex, so a writer queued behind another writer is visible to
    // IsWriterWaiting too.
    ++m_waitingWriters;
    {
        // Without the mutex two writers could each take 2 of 4 slots and wait forever for the
        // rest.
        CUtilThreadSafeLock writer(m_writerMutex);
        for (int taken = 0; taken < m_readerSlots; ++taken) {
            if (WaitForSlot(busyWindow, placement) != 0) {
                // A failed wait undoes everything: if the third one fails, taken is 2 and two
                // slots go back. The count must drop as well, or this thread's later read locks
                // would skip the semaphore.
                --m_waitingWriters;
                DecrementThreadCount();
                ReleaseSlots(taken);
                return false;
            }
        }
    }
    --m_waitingWriters;
    SetHolderName(holder, 0);
    return true;
}

void CUtilThreadSafeReadWriteCriticalSection::WriteUnlock(int argument)
{
    // Only the outermost unlock goes on. Each call must match a WriteLock that returned true, as a
    // thread without a count also gets 0 here.
    if (g_bLockingSuspended || DecrementThreadCount() != 0)
        return;
    // Cleared while the slots are still held; after their release the next writer may have stored
    // its own name, which this would wipe out.
    SetHolderName(CString(), argument);
    ReleaseSlots(m_readerSlots);
}

void CUtilThreadSafeReadWriteCriticalSection::ReleaseAllSlots(int argument)
{
    SetHolderName(CString(), argument);
    ReleaseSlots(m_readerSlots);
}

void CUtilThreadSafeReadWriteCriticalSection::SetLockingUser(int /*argument*/)
{
}

void CUtilThreadSafeReadWriteCriticalSection::SetHolderName(const CString& holder, int argument)
{
    CUtilThreadSafeLock guard(m_holder);
    static_cast<CString&>(m_holder) = holder;
    // Runs with the holder text's lock held. An override may call GetHolderName on the same
    // thread, as the lock is recursive, but must not wait for another thread that needs the text.
    SetLockingUser(argument);
}

CString CUtilThreadSafeReadWriteCriticalSection::GetHolderName()
{
    CUtilThreadSafeLock guard(m_holder);
    // The copy is made before the guard releases the lock.
    return m_holder;
}

int CUtilThreadSafeReadWriteCriticalSection::GetThreadCount()
{
    CUtilThreadSafeLock guard(m_threadCounts);
    // A lookup with find, so that merely asking adds no entry for a thread that never writes.
    const auto entry = m_threadCounts.find(GetCurrentThreadId());
    return entry != m_threadCounts.end() ? entry->second : 0;
}

bool CUtilThreadSafeReadWriteCriticalSection::IsWriterWaiting() const
{
    return m_waitingWriters.load() > 0;
}

int CUtilThreadSafeReadWriteCriticalSection::IncrementThreadCount()
{
    CUtilThreadSafeLock guard(m_threadCounts);
    return ++m_threadCounts[GetCurrentThreadId()];
}

int CUtilThreadSafeReadWriteCriticalSection::DecrementThreadCount()
{
    CUtilThreadSafeLock guard(m_threadCounts);
    const auto entry = m_threadCounts.find(GetCurrentThreadId());
    if (entry == m_threadCounts.end())
        return 0;
    const int count = --entry->second;
    if (count == 0)
        m_threadCounts.erase(entry);
    return count;
}

int CUtilThreadSafeReadWriteCriticalSection::WaitForSlot(bool busyWindow, LPCRECT placement)
{
    // This wait has no time limit and gives WAIT_OBJECT_0, which is 0, once a slot is taken.
    if (!busyWindow)
        return static_cast<int>(WaitForSingleObject(m_semaphore, INFINITE));
    // "Please wait for the operation to be completed."
    return CWaitableHandle(&m_semaphore).WaitWithBusyWindow(GetDataPhrase(6128), placement, nullptr, nullptr, -1, false);
}

void CUtilThreadSafeReadWriteCriticalSection::ReleaseSlots(int count)
{
    // The count is 0 when a writer's very first wait failed. A release that would exceed the
    // semaphore's maximum fails and leaves its count as it was.
    if (count > 0)
        ReleaseSemaphore(m_semaphore, count, nullptr);
}

CUtilThreadSafeLockRead::CUtilThreadSafeLockRead(CUtilThreadSafeReadWriteCriticalSection* lock)
    : m_lock(lock)
{
    // Guards should not be nested in one thread outside a write lock: if a writer starts
    // collecting between the two, the second waits behind the writer while the writer waits for
    // the first one's slot.
    if (m_lock != nullptr)
        m_lock->ReadLock();
}

CUtilThreadSafeLockRead::CUtilThreadSafeLockRead(CUtilThreadSafeReadWriteCriticalSection& lock)
    : CUtilThreadSafeLockRead(&lock)
{
}

CUtilThreadSafeLockRead::~CUtilThreadSafeLockRead()
{
    if (m_lock != nullptr)
        m_lock->ReadUnlock();
}
