#pragma once
// While it lives, the process's address space has room for what it holds now and one more megabyte:
// not for another thread's stack, so starting a thread fails. Only the soft limit narrows, and the old
// one is back afterwards. For death tests, in their own child process.

#include <sys/resource.h>

class NoRoomForAThread {
public:
    NoRoomForAThread();
    ~NoRoomForAThread();
    NoRoomForAThread(const NoRoomForAThread&) = delete;
    NoRoomForAThread& operator=(const NoRoomForAThread&) = delete;

private:
    rlimit m_wide{};
};
