#pragma once
// The process's windows: the table behind window handles (HandleSlots.h), the desktop at the root of
// the window tree, each thread's mouse capture and the window whose updates are locked. One
// lock guards all of it and every window's record. It is a leaf: nothing else is locked while it is
// held, and no window procedure runs.

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/windows/Window.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/ErrorCodes.h"

#include <memory>
#include <mutex>
#include <vector>

class WindowTable {
public:
    using Guard = std::unique_lock<std::mutex>;

    // LockWindowUpdate's window, and what it and the windows inside it would have painted since, in
    // screen coordinates.
    struct UpdateLock {
        const Window* window = nullptr;
        PixelRegion held;
    };

    static Guard Lock();

    // Null, with ERROR_NOT_ENOUGH_MEMORY, when every slot is taken.
    static HWND Open(const Guard& guard, std::shared_ptr<Window> window);
    // The window of a handle that is open now, or null; the last error is left as it is.
    static Window* Find(const Guard& guard, HWND handle);
    // Takes the window out of the table; its handle is stale from now on. The window must have
    // been detached from the tree. Returns the table's reference, for the caller to drop once the
    // lock is released.
    static std::shared_ptr<Window> Close(const Guard& guard, Window& window);

    static Window& Desktop(const Guard& guard);
    // The thread's capture, or null.
    static Window* CaptureOf(const Guard& guard, DWORD threadId);
    // The newest capture of all threads: the one mouse goes to it wherever it is.
    static Window* MouseCapture(const Guard& guard);
    // Null ends the thread's capture.
    static void SetCapture(const Guard& guard, DWORD threadId, Window* window);
    // Lifted when its window goes.
    static UpdateLock& LockedUpdate(const Guard& guard);

    // Runs action(window) under the lock and returns its result; a stale handle gives failure with
    // ERROR_INVALID_WINDOW_HANDLE.
    template <class Result, class Action>
    static Result WithWindow(HWND handle, Result failure, Action&& action)
    {
        const Guard guard = Lock();
        Window* const window = Find(guard, handle);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return failure;
        }
        return action(*window);
    }

    // The queue of the window's thread; null with ERROR_INVALID_WINDOW_HANDLE for a stale handle.
    static std::shared_ptr<MessageQueue> QueueOf(HWND handle);
    // FALSE with ERROR_INVALID_WINDOW_HANDLE for a stale handle, ERROR_ACCESS_DENIED for a window
    // of another thread.
    static bool BelongsToCallingThread(HWND handle);
};
