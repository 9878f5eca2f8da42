#pragma once
// Counting semaphores: each satisfied wait takes one slot; a release gives back several at once.

#include "platform/win/BaseTypes.h"
#include "platform/win/sync/Waitable.h"

#include <optional>

class Semaphore final : public Waitable {
public:
    Semaphore(LONG initialCount, LONG maximumCount);

    // Adds count slots and returns the count before, unless that would pass the maximum: then
    // nothing changes and the result is empty.
    std::optional<LONG> Release(LONG count);

private:
    bool IsSignalled() const override;
    void Acquire() override;

    LONG m_count;
    const LONG m_maximumCount;
};

// Semaphores are local to the process: a name is refused (ERROR_NOT_SUPPORTED).
HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES security, LONG initialCount, LONG maximumCount, LPCTSTR name);

// Refused with ERROR_TOO_MANY_POSTS, the count unchanged, when the count would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);
