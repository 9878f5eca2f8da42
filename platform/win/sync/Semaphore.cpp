/*
 * Keeps a count of free slots that a satisfied wait lowers through Acquire and ReleaseSemaphore
 * raises through Release, under the dispatcher lock in both cases. The free functions check the
 * arguments, so the class can rely on 0 <= m_count <= m_maximumCount.
 */
#include "platform/win/sync/Semaphore.h"

#include "platform/win/ErrorCodes.h"

#include <memory>

Semaphore::Semaphore(LONG initialCount, LONG maximumCount)
    : m_count(initialCount)
    , m_maximumCount(maximumCount)
{
}

std::optional<LONG> Semaphore::Release(LONG count)
{
    const DispatcherGuard guard = LockDispatcher();
    // Subtracting avoids an overflow of the sum. With a maximum of 5 and a count of 3, releasing 3
    // exceeds 5 - 3 = 2 and is refused.
    if (count > m_maximumCount - m_count)
        return std::nullopt;
    const LONG previous = m_count;
    m_count += count;
    // Pending waits take their slots inside this call, so m_count may already be lower than
    // previous + count afterwards.
    SignalStateChanged(guard);
    return previous;
}

bool Semaphore::IsSignalled() const
{
    return m_count > 0;
}

void Semaphore::Acquire()
{
    // Runs after IsSignalled under the same lock, so the count cannot fall below 0.
    --m_count;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES /*security*/, LONG initialCount, LONG maximumCount, LPCTSTR name)
{
    if (name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HandleTable::Open(std::make_shared<Semaphore>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount)
{
    if (releaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto object = HandleTable::Find<Semaphore>(semaphore);
    if (!object)
        return FALSE;
    const std::optional<LONG> previous = object->Release(releaseCount);
    if (!previous) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (previousCount)
        *previousCount = *previous;
    return TRUE;
}
