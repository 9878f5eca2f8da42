/*
 * Reserves aligned address ranges with mmap and opens parts of them with mprotect.
 */
#include "platform/win/AddressSpace.h"

#include <cstdint>
#include <sys/mman.h>

void* ReserveAddressSpace(std::size_t bytes) noexcept
{
    // A step more than asked, so that the range can start at a whole one.
    const std::size_t mapped = bytes + kAddressSpaceStep;
    void* range = mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(range);
    // The mask needs a power-of-two step. With a 2 MiB step, a start 1 MiB past a boundary moves
    // up 1 MiB; that head and the 1 MiB left at the tail are unmapped.
    const std::uintptr_t aligned = (start + kAddressSpaceStep - 1) & ~(kAddressSpaceStep - 1);
    if (aligned > start)
        munmap(range, aligned - start);
    if (const std::uintptr_t end = start + mapped; end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    return reinterpret_cast<void*>(aligned);
}

bool CommitAddressSpace(void* at, std::size_t bytes) noexcept
{
    return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0;
}
