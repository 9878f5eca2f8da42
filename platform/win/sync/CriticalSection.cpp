/*
 * Wraps a recursive mutex that exists only between initialisation and deletion, so entering or
 * leaving outside that span is invalid.
 */
#include "platform/win/sync/CriticalSection.h"

#include "platform/win/sync/Waitable.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    section->lock.emplace();
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    if (section->lock->try_lock())
        return;
    // Marks the wait only when the first try fails, so the usual uncontended entry skips it.
    const Waitable::ObservedBlock blocked;
    section->lock->lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    section->lock->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    section->lock.reset();
}
