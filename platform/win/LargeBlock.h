#pragma once
// Memory for large buffers. A block of 2 MB or more comes straight from the system in whole pages that
// the system is asked to back with huge pages, so that filling many megabytes costs a few page faults
// instead of one every 4 KB; a smaller one comes from operator new, where a huge page would only waste
// memory. Blocks are aligned for any type.

#include <cstddef>
#include <new>

// Throws std::bad_alloc when the system has no memory.
void* AllocateLargeBlock(std::size_t bytes);
// The size is the one the block was allocated with.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

// For standard containers that may grow large, such as the text of a whole file.
template <class T>
class LargeBlockAllocator {
public:
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept  // NOLINT(google-explicit-constructor)
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { FreeLargeBlock(block, count * sizeof(T)); }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) noexcept { return true; }
};
