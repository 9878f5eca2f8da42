#pragma once
// While it lives, the process's address space has room for what it holds now and one more megabyte:
// not for another thread's stack, so starting a thread fails. For death tests, in their own child
// process.

#include "tests/support/LimitedAddressSpace.h"

class NoRoomForAThread {
public:
    NoRoomForAThread() = default;

private:
    LimitedAddressSpace m_limit{std::size_t{1} << 20};
};
