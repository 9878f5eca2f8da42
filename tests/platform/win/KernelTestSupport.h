#pragma once
// Helpers of the kernel-object tests: handles closed at the end of a scope, threads of the layer
// that run a lambda, and a way to know that a thread has gone to sleep in a wait.

#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"

#include <functional>
#include <memory>

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ScopedHandle = std::unique_ptr<void, HandleCloser>;

ScopedHandle StartThread(std::function<DWORD()> body, DWORD flags = 0, DWORD* threadId = nullptr);

// True once the thread sleeps in the system (a wait, a lock), as /proc shows it; false when it has
// not within a few seconds.
bool WaitUntilBlocked(DWORD threadId);
