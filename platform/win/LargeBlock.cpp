#include "platform/win/LargeBlock.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Whole huge pages: the system aligns a mapping of that size to them.
std::size_t MappedSize(std::size_t bytes)
{
    return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes < kHugePageSize)
        return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(-1) - kHugePageSize)
        throw std::bad_alloc();
    void* block = mmap(nullptr, MappedSize(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Advice only: a system without huge pages maps small ones.
    madvise(block, MappedSize(bytes), MADV_HUGEPAGE);
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (bytes < kHugePageSize)
        ::operator delete(block);
    else
        munmap(block, MappedSize(bytes));
}
