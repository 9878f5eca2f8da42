#pragma once
// A lock that its holders take whole, re-entrant as a critical section, or shared: the shared holders
// run beside each other and never beside a whole holder. Workers that each change parts of a model
// no other worker reaches hold it shared, with finer locks of their own between them; every other
// user of the model takes it whole through the plain guards, as any critical section.

#include "foundation/threads/UtilThreadSafe.h"

#include <atomic>
#include <shared_mutex>
#include <thread>

class CUtilThreadSafeSharedSection final : public CUtilThreadSafeCriticalSection {
public:
    CUtilThreadSafeSharedSection() = default;

    // Whole; again by its holder.
    void Lock() override;
    void Unlock() override;
    // Not re-entrant, and a shared holder must not ask for the lock whole: it would wait for itself.
    void LockShared();
    void UnlockShared();
    // The calling thread holds the lock whole.
    bool IsHeldByCallingThread() const;

private:
    std::shared_mutex m_mutex;
    std::atomic<std::thread::id> m_holder;
    int m_depth = 0;  // the whole holder's, read by it alone
};

class CUtilThreadSafeLockShared {
public:
    explicit CUtilThreadSafeLockShared(CUtilThreadSafeSharedSection& lock);
    ~CUtilThreadSafeLockShared();
    CUtilThreadSafeLockShared(const CUtilThreadSafeLockShared&) = delete;
    CUtilThreadSafeLockShared& operator=(const CUtilThreadSafeLockShared&) = delete;

private:
    CUtilThreadSafeSharedSection& m_lock;
};
