#include "foundation/UtilThreadSafe.h"

CUtilThreadSafeCriticalSection::CUtilThreadSafeCriticalSection()
{
    InitializeCriticalSection(&m_section);
    m_enabled = 1;
}

CUtilThreadSafeCriticalSection::~CUtilThreadSafeCriticalSection()
{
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
