#include "tests/support/LimitedAddressSpace.h"

#include <fstream>

#include <unistd.h>

LimitedAddressSpace::LimitedAddressSpace(std::size_t room)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    getrlimit(RLIMIT_AS, &m_wide);
    rlimit narrow = m_wide;
    narrow.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + room;
    setrlimit(RLIMIT_AS, &narrow);
}

LimitedAddressSpace::~LimitedAddressSpace()
{
    setrlimit(RLIMIT_AS, &m_wide);
}
