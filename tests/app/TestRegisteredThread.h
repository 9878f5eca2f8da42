#pragma once
// For the shell's tests: a thread object registered for the calling thread, as a document thread
// registers itself, and taken out of the map again.

#include "app/VantorUIThread.h"
#include "platform/win/processes/Thread.h"

namespace test {

class RegisteredThread {
public:
    RegisteredThread()
    {
        m_thread.m_nThreadID = GetCurrentThreadId();
        m_thread.m_bAutoDelete = FALSE;
        m_thread.RegisterThread();
    }
    ~RegisteredThread() { m_thread.UnregisterThread(); }
    RegisteredThread(const RegisteredThread&) = delete;
    RegisteredThread& operator=(const RegisteredThread&) = delete;

    CVantorUIThread m_thread;
};

}  // namespace test
