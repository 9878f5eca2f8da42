/*
 * Moves the keyboard focus and the mouse capture between windows and tells the windows concerned.
 * The state changes first and the messages follow, so a window procedure that asks during a
 * message already sees the new focus or capture. For the capture, ChangeCapture notes what changed
 * while the window table is locked, and Announce reports it after the lock is released.
 */
#include "platform/ui/input/FocusAndCapture.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/processes/Thread.h"

#include <optional>

namespace {

HWND HandleOf(const Window* window)
{
    return window ? window->Handle() : nullptr;
}

// The calling thread's capture before, and the mouse's newest capture when that changed.
struct CaptureChange {
    HWND before = nullptr;
    // Empty means the mouse's capture is unchanged; a null handle inside means that no window has
    // it any more.
    std::optional<HWND> mouse;
};

CaptureChange ChangeCapture(const WindowTable::Guard& guard, Window* window)
{
    const DWORD thread = GetCurrentThreadId();
    const HWND before = HandleOf(WindowTable::CaptureOf(guard, thread));
    // Read before and after the change, because a thread that releases an older capture than the
    // newest leaves the mouse's capture where it was.
    const HWND mouseBefore = HandleOf(WindowTable::MouseCapture(guard));
    WindowTable::SetCapture(guard, thread, window);
    const HWND mouse = HandleOf(WindowTable::MouseCapture(guard));
    return CaptureChange{before, mouse != mouseBefore ? std::optional(mouse) : std::nullopt};
}

// Told with no lock held: the back end holds the pointer for the mouse's capture.
void Announce(const CaptureChange& change, HWND window)
{
    if (change.mouse)
        BackEnd::Current().CaptureChanged(*change.mouse);
    // Capturing again with the same window sends nothing.
    if (change.before && change.before != window)
        SendMessage(change.before, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
}

}  // namespace

HWND SetFocus(HWND window)
{
    if (window && !WindowTable::BelongsToCallingThread(window))
        return nullptr;
    const HWND before = CurrentThreadQueue()->SetFocus(window);
    // Setting the focus to the window that has it already sends neither message.
    if (before != window) {
        if (before)
            SendMessage(before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
        if (window)
            SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
    }
    return before;
}

HWND GetFocus()
{
    return CurrentThreadQueue()->Focus();
}

HWND SetCapture(HWND window)
{
    CaptureChange change;
    {
        // The block ends the lock before Announce, which runs window procedures that may need the
        // window table themselves.
        const auto guard = WindowTable::Lock();
        Window* const found = WindowTable::Find(guard, window);
        if (!found || found->ThreadId() != GetCurrentThreadId()) {
            SetLastError(found ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        change = ChangeCapture(guard, found);
    }
    Announce(change, window);
    return change.before;
}

BOOL ReleaseCapture()
{
    CaptureChange change;
    {
        const auto guard = WindowTable::Lock();
        // With no capture to release, the handle before is null, so no window gets a message and
        // the result is still TRUE.
        change = ChangeCapture(guard, nullptr);
    }
    Announce(change, nullptr);
    return TRUE;
}

HWND GetCapture()
{
    const auto guard = WindowTable::Lock();
    return HandleOf(WindowTable::CaptureOf(guard, GetCurrentThreadId()));
}

void ReleaseCaptureInside(HWND window)
{
    bool inside = false;
    {
        const auto guard = WindowTable::Lock();
        const Window* const capture = WindowTable::CaptureOf(guard, GetCurrentThreadId());
        const Window* const found = WindowTable::Find(guard, window);
        // A captured button counts when its dialog is hidden. A window no longer in the table
        // releases nothing, so the call must come before it is removed.
        inside = capture && found && (capture == found || capture->IsDescendantOf(*found));
    }
    // Done after the block, since ReleaseCapture takes the lock itself.
    if (inside)
        ReleaseCapture();
}
