#include "platform/ui/Activation.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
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
