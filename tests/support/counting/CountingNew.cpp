/*
 * Replaces the global new and delete with versions over malloc and free that keep two counts. The
 * live count is shared by the threads and falls on delete; the allocation count belongs to one
 * thread and just rises, so tests compare readings taken before and after.
 */
#include "tests/support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_liveBlocks{0};
thread_local long t_allocations = 0;

}  // namespace

long test::LiveBlocks()
{
    return g_liveBlocks.load();
}

long test::ThreadAllocations()
{
    return t_allocations;
}

void* operator new(std::size_t size)
{
    // malloc may answer a request for 0 bytes with null, so one byte is asked for and null means
    // failure.
    if (void* block = std::malloc(size != 0 ? size : 1)) {
        ++g_liveBlocks;
        ++t_allocations;
        return block;
    }
    throw std::bad_alloc();
}

// Libraries' temporary buffers use this form; it must come from the same heap as the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    if (block != nullptr) {
        --g_liveBlocks;
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
