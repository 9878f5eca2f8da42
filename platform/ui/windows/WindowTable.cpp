/*
 * Keeps the process's window state in one object behind one mutex. Functions that take a Guard
 * expect the caller to hold the lock from Lock, and the pointers they return are to be used while
 * it is held. QueueOf and BelongsToCallingThread lock for themselves through WithWindow; as the
 * mutex is not recursive, calling them with the lock held would deadlock.
 */
#include "platform/ui/windows/WindowTable.h"

#include "platform/ui/HandleSlots.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>

namespace {

struct Windows {
    std::mutex lock;
    HandleSlots<Window> slots;
    // Held outside the slots, so Open never gives it a handle and Find does not return it.
    Window desktop{nullptr, nullptr, nullptr, WS_VISIBLE, 0, 0, RECT{}};
    // These pointers own nothing, so Close must take a window out before its record can go.
    std::vector<Window*> captures;  // one per thread at most, the newest last
    WindowTable::UpdateLock updateLock;
};

// Never destroyed: threads that outlive main may still use their windows during exit.
Windows& TheWindows()
{
    static Windows* const windows = new Windows;
    return *windows;
}

}  // namespace

WindowTable::Guard WindowTable::Lock()
{
    return Guard(TheWindows().lock);
}

HWND WindowTable::Open(const Guard& /*guard*/, std::shared_ptr<Window> window)
{
    // Taken before the move below empties the pointer; the record itself stays where it is.
    Window& opened = *window;
    const UINT_PTR value = TheWindows().slots.Open(std::move(window));
    if (value == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    opened.m_handle = reinterpret_cast<HWND>(value);
    return opened.m_handle;
}

Window* WindowTable::Find(const Guard& /*guard*/, HWND handle)
{
    const auto* const window = TheWindows().slots.Find(reinterpret_cast<UINT_PTR>(handle));
    return window ? window->get() : nullptr;
}

std::shared_ptr<Window> WindowTable::Close(const Guard& /*guard*/, Window& window)
{
    Windows& windows = TheWindows();
    // The captures and the update lock hold plain pointers, which would dangle once the last
    // reference is dropped.
    std::erase(windows.captures, &window);
    if (windows.updateLock.window == &window)
        windows.updateLock = UpdateLock();
    return windows.slots.Close(reinterpret_cast<UINT_PTR>(window.m_handle));
}

Window& WindowTable::Desktop(const Guard& /*guard*/)
{
    return TheWindows().desktop;
}

Window* WindowTable::CaptureOf(const Guard& /*guard*/, DWORD threadId)
{
    const auto& captures = TheWindows().captures;
    // At most one entry can match, because SetCapture removes a thread's old entry before adding
    // another.
    const auto found = std::ranges::find(captures, threadId, &Window::ThreadId);
    return found == captures.end() ? nullptr : *found;
}

Window* WindowTable::MouseCapture(const Guard& /*guard*/)
{
    const auto& captures = TheWindows().captures;
    return captures.empty() ? nullptr : captures.back();
}

void WindowTable::SetCapture(const Guard& /*guard*/, DWORD threadId, Window* window)
{
    auto& captures = TheWindows().captures;
    // Removing before appending keeps one entry per thread and the newest at the back. With A of
    // thread 1 and B of thread 2, setting C for thread 1 leaves B, C and the mouse goes to C;
    // ending thread 1's capture then leaves B, which gets the mouse again.
    std::erase_if(captures, [&](const Window* each) { return each->ThreadId() == threadId; });
    if (window)
        captures.push_back(window);
}

WindowTable::UpdateLock& WindowTable::LockedUpdate(const Guard& /*guard*/)
{
    return TheWindows().updateLock;
}

std::shared_ptr<MessageQueue> WindowTable::QueueOf(HWND handle)
{
    // The shared pointer is copied under the lock, so the queue stays alive for the caller even if
    // the window closes meanwhile.
    return WithWindow(handle, std::shared_ptr<MessageQueue>(), [](const Window& window) { return window.Queue(); });
}

bool WindowTable::BelongsToCallingThread(HWND handle)
{
    return WithWindow(handle, false, [](const Window& window) {
        if (window.ThreadId() == GetCurrentThreadId())
            return true;
        // WithWindow sets an error only for a stale handle, so the other-thread case sets its own.
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    });
}
