#include "platform/ui/FocusAndCapture.h"

#include "platform/ui/BackEnd.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowTable.h"
#include "platform/win/Thread.h"

namespace {

// The capture when it is the calling thread's; null otherwise.
Window* OwnCapture(const WindowTable::Guard& guard)
{
    Window* const capture = WindowTable::Capture(guard);
    return capture && capture->ThreadId() == GetCurrentThreadId() ? capture : nullptr;
}

}  // namespace

HWND SetFocus(HWND window)
{
    if (window && !WindowTable::BelongsToCallingThread(window))
        return nullptr;
    const HWND before = CurrentThreadQueue()->SetFocus(window);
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
    HWND before = nullptr;
    {
        const auto guard = WindowTable::Lock();
        Window* const found = WindowTable::Find(guard, window);
        if (!found || found->ThreadId() != GetCurrentThreadId()) {
            SetLastError(found ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (const Window* const capture = WindowTable::Capture(guard))
            before = capture->Handle();
        WindowTable::SetCapture(guard, found);
    }
    if (before != window)
        BackEnd::Current().CaptureChanged(window);
    if (before && before != window)
        SendMessage(before, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return before;
}

BOOL ReleaseCapture()
{
    HWND released = nullptr;
    {
        const auto guard = WindowTable::Lock();
        if (const Window* const capture = OwnCapture(guard)) {
            released = capture->Handle();
            WindowTable::SetCapture(guard, nullptr);
        }
    }
    if (released) {
        BackEnd::Current().CaptureChanged(nullptr);
        SendMessage(released, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    const auto guard = WindowTable::Lock();
    const Window* const capture = OwnCapture(guard);
    return capture ? capture->Handle() : nullptr;
}

void ReleaseCaptureInside(HWND window)
{
    bool inside = false;
    {
        const auto guard = WindowTable::Lock();
        const Window* const capture = OwnCapture(guard);
        const Window* const found = WindowTable::Find(guard, window);
        inside = capture && found && (capture == found || capture->IsDescendantOf(*found));
    }
    if (inside)
        ReleaseCapture();
}
