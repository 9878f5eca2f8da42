#include "foundation/threads/UtilThreadSafeShared.h"

void CUtilThreadSafeSharedSection::Lock()
{
    if (IsHeldByCallingThread()) {
        ++m_depth;
        return;
    }
    m_mutex.lock();
    m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m_depth = 1;
}

void CUtilThreadSafeSharedSection::Unlock()
{
    if (--m_depth > 0)
        return;
    m_holder.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

void CUtilThreadSafeSharedSection::LockShared()
{
    m_mutex.lock_shared();
}

void CUtilThreadSafeSharedSection::UnlockShared()
{
    m_mutex.unlock_shared();
}

bool CUtilThreadSafeSharedSection::IsHeldByCallingThread() const
{
    // Only the calling thread stores its own id, so a relaxed read cannot see it falsely.
    return m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

CUtilThreadSafeLockShared::CUtilThreadSafeLockShared(CUtilThreadSafeSharedSection& lock) : m_lock(lock)
{
    m_lock.LockShared();
}

CUtilThreadSafeLockShared::~CUtilThreadSafeLockShared()
{
    m_lock.UnlockShared();
}
