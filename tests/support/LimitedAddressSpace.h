#pragma once
// While it lives, the process's address space has room for what it holds now and the given bytes
// more. Only the soft limit narrows, and the old one is back afterwards. For death tests, in their own
// child process.

#include <cstddef>

#include <sys/resource.h>

class LimitedAddressSpace {
public:
    explicit LimitedAddressSpace(std::size_t room);
    ~LimitedAddressSpace();
    LimitedAddressSpace(const LimitedAddressSpace&) = delete;
    LimitedAddressSpace& operator=(const LimitedAddressSpace&) = delete;

private:
    rlimit m_wide{};
};
