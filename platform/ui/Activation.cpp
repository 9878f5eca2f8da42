#include "platform/ui/Activation.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"
#include "platform/win/Thread.h"

#include <atomic>
#include <optional>

namespace {

std::atomic<HWND> g_foreground = nullptr;

// The top-level window that holds the window, when it is the calling thread's.
HWND OwnTopLevel(HWND window)
{
    return WindowTable::WithWindow(window, HWND(nullptr), [](const Window& found) {
        if (found.ThreadId() != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return HWND(nullptr);
        }
        return found.Root().Handle();
    });
}

// What a show or the loss of the active window may activate, besides being the calling thread's.
bool IsActivatable(const Window& window)
{
    return window.IsTopLevel() && !window.IsDestroying() && window.ThreadId() == GetCurrentThreadId()
           && (window.Style() & WS_VISIBLE) && window.IsEnabled() && (window.ExStyle() & WS_EX_NOACTIVATE) == 0;
}

void ActivationMessages(HWND window, bool active, WORD how, HWND other)
{
    SendMessage(window, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
    SendMessage(window, WM_ACTIVATE, MAKEWPARAM(active ? how : WA_INACTIVE, 0), reinterpret_cast<LPARAM>(other));
}

}  // namespace

HWND ActivateWindow(HWND window, WORD how)
{
    const HWND topLevel = window ? OwnTopLevel(window) : nullptr;
    if (window && !topLevel)
        return nullptr;
    const std::shared_ptr<MessageQueue>& queue = CurrentThreadQueue();
    const HWND before = queue->SetActive(topLevel);
    if (before == topLevel)
        return before;
    if (topLevel) {
        g_foreground.store(topLevel);
    } else {
        HWND expected = before;
        g_foreground.compare_exchange_strong(expected, nullptr);
    }
    if (topLevel)
        SetWindowPos(topLevel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (before && IsWindow(before))
        ActivationMessages(before, false, WA_INACTIVE, topLevel);
    if (topLevel)
        ActivationMessages(topLevel, true, how, before);
    return before;
}

HWND SetActiveWindow(HWND window)
{
    return ActivateWindow(window, WA_ACTIVE);
}

HWND GetActiveWindow()
{
    return CurrentThreadQueue()->Active();
}

void ActivateShown(HWND window)
{
    if (WindowTable::WithWindow(window, false, [](const Window& found) { return IsActivatable(found); }))
        ActivateWindow(window, WA_ACTIVE);
}

void ActivateNext(HWND window)
{
    if (!window || GetActiveWindow() != window)
        return;
    const HWND next = [&] {
        const auto guard = WindowTable::Lock();
        const Window* const leaving = WindowTable::Find(guard, window);
        if (!leaving)
            return HWND(nullptr);
        if (const Window* owner = leaving->Owner(); owner && IsActivatable(*owner))
            return owner->Handle();
        for (const Window* other : WindowTable::Desktop(guard).Children()) {
            if (other != leaving && IsActivatable(*other))
                return other->Handle();
        }
        return HWND(nullptr);
    }();
    ActivateWindow(next, WA_ACTIVE);
}

BOOL SetForegroundWindow(HWND window)
{
    const auto thread = WindowTable::WithWindow(window, std::optional<DWORD>(), [](const Window& found) {
        return found.IsTopLevel() ? std::optional<DWORD>(found.ThreadId()) : std::nullopt;
    });
    if (!thread)
        return FALSE;
    if (*thread == GetCurrentThreadId())
        ActivateWindow(window, WA_ACTIVE);
    // Also when the window was its thread's active one already.
    g_foreground.store(window);
    return TRUE;
}

HWND GetForegroundWindow()
{
    const HWND foreground = g_foreground.load();
    return foreground && IsWindow(foreground) ? foreground : nullptr;
}
