#pragma once
// The memory of a cabinet context: every block comes from the caller's allocation callbacks. As a
// memory resource it serves the context's containers and throws a CabinetFailure with the context's
// own allocation error when the callback has none; Allocate and Free serve zlib, which wants null.

#include "platform/win/BaseTypes.h"

#include <cstddef>
#include <memory_resource>

class CallbackMemory final : public std::pmr::memory_resource {
public:
    using AllocFunction = void* (*)(ULONG cb);
    using FreeFunction = void (*)(void* block);

    CallbackMemory(AllocFunction alloc, FreeFunction free, int failureCode);

    // Null when the callback has no memory, or the size does not fit its argument.
    void* Allocate(std::size_t bytes) noexcept;
    void Free(void* block) noexcept;
    // For the context itself, which is freed after its memory is gone.
    FreeFunction FreeCallback() const { return m_free; }

private:
    // The callbacks give what malloc gives, aligned for any type the containers hold.
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

    AllocFunction m_alloc;
    FreeFunction m_free;
    int m_failureCode;
};
