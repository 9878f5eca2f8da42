#pragma once
// A range of addresses set aside for later use: it holds no memory, and reserving it costs nothing,
// until parts of it are committed, whose pages are then made on first touch.

#include <cstddef>

// The unit of committing: ranges start at a whole one, and parts are whole ones.
constexpr std::size_t kAddressSpaceStep = std::size_t{2} << 20;

// Null when the system refuses the range.
void* ReserveAddressSpace(std::size_t bytes) noexcept;
// Makes the part of a reserved range readable and writable; false when the system has no memory for
// it.
bool CommitAddressSpace(void* at, std::size_t bytes) noexcept;
