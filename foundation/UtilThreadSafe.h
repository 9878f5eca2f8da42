#pragma once
// The program's locks: a plain recursive lock that classes derive from or mix into containers, and the
// scoped guard that takes it on every exit path.

#include "platform/win/CriticalSection.h"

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
    explicit CUtilThreadSafeLock(CUtilThreadSafeCriticalSection* lock);
    explicit CUtilThreadSafeLock(CUtilThreadSafeCriticalSection& lock);
    virtual ~CUtilThreadSafeLock();
    CUtilThreadSafeLock(const CUtilThreadSafeLock&) = delete;
    CUtilThreadSafeLock& operator=(const CUtilThreadSafeLock&) = delete;

private:
    CUtilThreadSafeCriticalSection* m_lock = nullptr;
};
