#pragma once
// A hidden window of the thread that makes it, through which another thread has work done on that
// thread: the session's receiver thread hands what the document takes to the window's application
// thread, inside whatever wait that thread is in, and goes on once the work is done.

#include "platform/ui/WindowTypes.h"

#include <atomic>
#include <functional>

class CSharingReceiver {
public:
    CSharingReceiver();
    // On another thread than its own, the window goes as its thread next handles its messages.
    ~CSharingReceiver();
    CSharingReceiver(const CSharingReceiver&) = delete;
    CSharingReceiver& operator=(const CSharingReceiver&) = delete;

    // Runs the work on the window's thread and answers once it is done; false, without running it,
    // once the receiver is closed.
    bool Run(const std::function<void()>& work) const;
    // Whether the calling thread is running work of this receiver: its sender reads nothing from the
    // connection until the work is done, so no reply can arrive meanwhile.
    bool IsRunningWork() const;
    // Nothing runs from now on.
    void Close();

private:
    std::atomic<HWND> m_window;
    const DWORD m_threadId;
    // Touched by the window's thread alone; nested as the work serves messages.
    mutable std::atomic<int> m_runningWork{0};
};
