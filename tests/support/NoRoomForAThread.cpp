#include "tests/support/NoRoomForAThread.h"

#include <fstream>

#include <unistd.h>

NoRoomForAThread::NoRoomForAThread()
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    getrlimit(RLIMIT_AS, &m_wide);
    rlimit narrow = m_wide;
    narrow.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1 << 20);
    setrlimit(RLIMIT_AS, &narrow);
}

NoRoomForAThread::~NoRoomForAThread()
{
    setrlimit(RLIMIT_AS, &m_wide);
}
