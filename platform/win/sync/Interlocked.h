#pragma once
// Interlocked operations on the counters and pointers as callers hold them (volatile); each one is
// a full barrier.

#include "platform/win/BaseTypes.h"

// Each returns the new value.
inline LONG InterlockedIncrement(volatile LONG* addend)
{
    return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}

inline LONG InterlockedDecrement(volatile LONG* addend)
{
    return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}

// The exchanges return the value before.
inline LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

// Stores exchange only when the value equals comparand.
inline LONG InterlockedCompareExchange(volatile LONG* destination, LONG exchange, LONG comparand)
{
    LONG before = comparand;
    __atomic_compare_exchange_n(destination, &before, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return before;
}

inline PVOID InterlockedExchangePointer(PVOID volatile* target, PVOID value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
