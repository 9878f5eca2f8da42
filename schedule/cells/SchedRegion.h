#pragma once
// The memory that the pieces, day records and schedules made while a thread reads a day's part come
// from. A large timetable is read as a million small blocks, which the heap would take back one by one
// when the schedules go, into the pools of the threads that made them, for the next readers to sort
// out again at their first large allocation. Here a reading thread takes them one after another from a
// block of its own, taken from one range of addresses set aside for them; freeing one only counts it
// out of its block, and a block whose objects are all gone serves the next thread that needs one,
// whole; its pages stay, so that a timetable read again takes no new ones. What is allocated outside
// a reading comes from the heap, and either is freed here.
//
// Any thread may free what any other allocated: a block is filled by one thread only.

#include <cstddef>
#include <memory>

class CSchedRegion {
public:
    // What is allocated here is aligned for pointers, inside a block of this size and alignment.
    static constexpr std::size_t kAlignment = alignof(void*);
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    // While one lives, the calling thread allocates from its own block.
    class CReading {
    public:
        CReading();
        ~CReading();
        CReading(const CReading&) = delete;
        CReading& operator=(const CReading&) = delete;
    };

    static void* Allocate(std::size_t bytes);
    // The size is the one allocated.
    static void Free(void* memory, std::size_t bytes) noexcept;
    // The memory came from a reading thread's block.
    static bool Holds(const void* memory) noexcept;
};

// For node-based containers: their nodes come from the region, arrays from the heap.
template <class T>
class CSchedRegionAllocator {
public:
    static_assert(alignof(T) <= CSchedRegion::kAlignment);
    using value_type = T;

    CSchedRegionAllocator() = default;
    template <class U>
    CSchedRegionAllocator(const CSchedRegionAllocator<U>&) noexcept  // NOLINT(google-explicit-constructor)
    {
    }

    T* allocate(std::size_t count)
    {
        return count == 1 ? static_cast<T*>(CSchedRegion::Allocate(sizeof(T))) : std::allocator<T>().allocate(count);
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (count == 1)
            CSchedRegion::Free(memory, sizeof(T));
        else
            std::allocator<T>().deallocate(memory, count);
    }

    friend bool operator==(const CSchedRegionAllocator&, const CSchedRegionAllocator&) noexcept { return true; }
};
