#pragma once
// What the slots of a WM_APP_THREAD_CALL record point at, read by the view's answers to the document's
// notices and to its refresh jobs' steps.

#include "foundation/threads/UtilWorkingThreadMessageData.h"

#include <cstddef>

// Null for an empty slot.
template <class T>
T* SlotValue(const CUtilWorkingThreadMessageData& data, int slot)
{
    return static_cast<T*>(data.m_slots[static_cast<std::size_t>(slot)]);
}

// The object that a slot points at a pointer to; null for none.
template <class T>
T* SlotPointer(const CUtilWorkingThreadMessageData& data, int slot)
{
    T** const pointer = SlotValue<T*>(data, slot);
    return pointer != nullptr ? *pointer : nullptr;
}

inline int SlotInt(const CUtilWorkingThreadMessageData& data, int slot)
{
    const int* const value = SlotValue<int>(data, slot);
    return value != nullptr ? *value : 0;
}
