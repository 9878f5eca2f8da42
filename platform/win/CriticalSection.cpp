/*
 * Holds the lock in an optional that InitializeCriticalSection fills and DeleteCriticalSection
 * empties; entering and leaving are valid only in between.
 */
#include "platform/win/CriticalSection.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    section->lock.emplace();
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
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
