#pragma once
// Handles of the layer's objects that live outside the GDI object table (image lists, icons): made
// like window handles (HandleSlots.h), found from any thread. An object found stays whole while it is
// used, even when another thread closes its handle meanwhile.

#include "platform/ui/HandleSlots.h"
#include "platform/win/ErrorCodes.h"

#include <memory>
#include <mutex>

template <class Object, class Handle>
class ObjectHandles {
public:
    // Null with ERROR_NOT_ENOUGH_MEMORY when every slot is taken.
    Handle Open(std::shared_ptr<Object> object)
    {
        const std::lock_guard guard(m_lock);
        const UINT_PTR value = m_slots.Open(std::move(object));
        if (value == 0)
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return reinterpret_cast<Handle>(value);
    }

    // Null with ERROR_INVALID_HANDLE for a handle that is not open.
    std::shared_ptr<Object> Find(Handle handle) const
    {
        const std::lock_guard guard(m_lock);
        const auto* const found = m_slots.Find(reinterpret_cast<UINT_PTR>(handle));
        if (!found) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        return *found;
    }

    // False with ERROR_INVALID_HANDLE for a handle that is not open.
    bool Close(Handle handle)
    {
        std::shared_ptr<Object> closed;  // ends, when it is the last user, outside the lock
        const std::lock_guard guard(m_lock);
        const auto value = reinterpret_cast<UINT_PTR>(handle);
        if (!m_slots.Find(value)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        closed = m_slots.Close(value);
        return true;
    }

private:
    mutable std::mutex m_lock;
    HandleSlots<Object> m_slots;
};
