#include "platform/cab/CallbackMemory.h"

#include "platform/cab/CabinetCall.h"

#include <limits>

CallbackMemory::CallbackMemory(AllocFunction alloc, FreeFunction free, int failureCode)
    : m_alloc(alloc), m_free(free), m_failureCode(failureCode)
{
}

void* CallbackMemory::Allocate(std::size_t bytes) noexcept
{
    if (bytes > std::numeric_limits<ULONG>::max())
        return nullptr;
    return m_alloc(static_cast<ULONG>(bytes ? bytes : 1));
}

void CallbackMemory::Free(void* block) noexcept
{
    if (block)
        m_free(block);
}

void* CallbackMemory::do_allocate(std::size_t bytes, std::size_t)
{
    void* block = Allocate(bytes);
    if (!block)
        throw CabinetFailure{m_failureCode};
    return block;
}

void CallbackMemory::do_deallocate(void* block, std::size_t, std::size_t)
{
    Free(block);
}

bool CallbackMemory::do_is_equal(const std::pmr::memory_resource& other) const noexcept
{
    return this == &other;
}
