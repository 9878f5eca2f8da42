#include "platform/ui/input/Activation.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/processes/Thread.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace {

std::atomic<HWND> g_foreground = nullptr;
// The thread whose windows the user works with: the last to activate one, 0 before any did. It
// changes together with the queueing of what the change tells other threads, so that each thread's
// queue has those in the order of the changes.
std::mutex g_foregroundLock;
std::atomic<DWORD> g_foregroundThread = 0;
// Whether the calling thread's windows were last told that it has the foreground.
thread_local bool t_foreground = false;

// wParam of a queued activation record; without kActivates the thread's active window is deactivated.
constexpr WPARAM kActivates = 1;
constexpr WPARAM kRestores = 2;  // a minimised window is restored first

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

// WM_ACTIVATEAPP to every top-level window of the calling thread, once for each change.
void ActivateAppMessages(bool gains, DWORD otherThread)
{
    if (t_foreground == gains)
        return;
    t_foreground = gains;
    std::vector<HWND> windows;
    {
        const auto guard = WindowTable::Lock();
        for (const Window* each : WindowTable::Desktop(guard).Children()) {
            if (each->ThreadId() == GetCurrentThreadId() && !each->IsDestroying())
                windows.push_back(each->Handle());
        }
    }
    for (const HWND window : windows)
        SendMessage(window, WM_ACTIVATEAPP, gains ? TRUE : FALSE, static_cast<LPARAM>(otherThread));
}

// Goes into the thread's queue as input does, so that no thread waits for another.
void QueueActivation(DWORD thread, HWND window, WPARAM how, DWORD otherThread)
{
    if (const auto queue = MessageQueue::OfThread(thread)) {
        MSG record{};
        record.hwnd = window;
        record.message = kQueuedActivation;
        record.wParam = how;
        record.lParam = static_cast<LPARAM>(otherThread);
        queue->PostInput(record);
    }
}

// The foreground goes to the thread (0: out of the process); the threads that lose and gain it, but the calling one, are
// told through their queues (the one that gains it to activate the window). Answers the thread
// before.
DWORD MoveForeground(DWORD thread, HWND window, WPARAM how)
{
    const DWORD caller = GetCurrentThreadId();
    const std::lock_guard lock(g_foregroundLock);
    const DWORD before = g_foregroundThread.exchange(thread);
    if (before != thread && before != 0 && before != caller)
        QueueActivation(before, nullptr, 0, thread);
    if (thread != caller && thread != 0)
        QueueActivation(thread, window, how | kActivates, before);
    return before;
}

HWND ActivateOwn(HWND topLevel, WORD how)
{
    const std::shared_ptr<MessageQueue>& queue = CurrentThreadQueue();
    const HWND before = queue->SetActive(topLevel);
    if (before == topLevel)
        return before;
    if (topLevel) {
        g_foreground.store(topLevel);
        SetWindowPos(topLevel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        BackEnd::Current().Activated(topLevel);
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

// Another thread's window becomes the foreground window: its thread activates it on its own. With
// no window and thread 0, another program takes the foreground.
BOOL ForegroundOfThread(HWND window, DWORD thread, WPARAM how)
{
    g_foreground.store(window);
    if (MoveForeground(thread, window, how) == GetCurrentThreadId()) {
        ActivateOwn(nullptr, WA_INACTIVE);
        ActivateAppMessages(false, thread);
    }
    return TRUE;
}

std::optional<DWORD> TopLevelThread(HWND window)
{
    return WindowTable::WithWindow(window, std::optional<DWORD>(), [](const Window& found) {
        return found.IsTopLevel() ? std::optional<DWORD>(found.ThreadId()) : std::nullopt;
    });
}

}  // namespace

HWND ActivateWindow(HWND window, WORD how)
{
    const HWND topLevel = window ? OwnTopLevel(window) : nullptr;
    if (window && !topLevel)
        return nullptr;
    if (topLevel)
        ActivateAppMessages(true, MoveForeground(GetCurrentThreadId(), topLevel, 0));
    return ActivateOwn(topLevel, how);
}

HWND SetActiveWindow(HWND window)
{
    const auto thread = window ? TopLevelThread(window) : std::nullopt;
    if (!thread || *thread == GetCurrentThreadId())
        return ActivateWindow(window, WA_ACTIVE);
    const HWND before = GetActiveWindow();
    ForegroundOfThread(window, *thread, 0);
    return before;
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

void TakeQueuedActivation(const MSG& record)
{
    // A record that later changes have overtaken does nothing.
    const auto otherThread = static_cast<DWORD>(record.lParam);
    const bool foreground = g_foregroundThread.load() == GetCurrentThreadId();
    if ((record.wParam & kActivates) == 0) {
        if (!foreground) {
            ActivateOwn(nullptr, WA_INACTIVE);
            ActivateAppMessages(false, otherThread);
        }
        return;
    }
    if (!foreground || !OwnTopLevel(record.hwnd))
        return;
    ActivateAppMessages(true, otherThread);
    if ((record.wParam & kRestores) && IsIconic(record.hwnd))
        ShowWindow(record.hwnd, SW_RESTORE);
    ActivateOwn(record.hwnd, WA_ACTIVE);
}

BOOL SetForegroundWindow(HWND window)
{
    const auto thread = TopLevelThread(window);
    if (!thread)
        return FALSE;
    if (*thread != GetCurrentThreadId())
        return ForegroundOfThread(window, *thread, 0);
    ActivateWindow(window, WA_ACTIVE);
    // Also when the window was its thread's active one already.
    g_foreground.store(window);
    return TRUE;
}

void SwitchToThisWindow(HWND window, BOOL /*altTab*/)
{
    const auto thread = TopLevelThread(window);
    if (!thread)
        return;
    if (*thread != GetCurrentThreadId()) {
        ForegroundOfThread(window, *thread, kRestores);
        return;
    }
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
}

void ForegroundLeftProcess()
{
    ForegroundOfThread(nullptr, 0, 0);
}

HWND GetForegroundWindow()
{
    const HWND foreground = g_foreground.load();
    return foreground && IsWindow(foreground) ? foreground : nullptr;
}
