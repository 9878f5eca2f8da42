/*
 * Turns device events into MSG records and posts them to the queue of the thread whose window
 * should get them. Mouse input is clipped, stored as the cursor position and then routed; key and
 * placement input is addressed to a top-level window and carries the position that the last mouse
 * input left. The position is one atomic value, while the clip rectangle and the last mouse queue
 * each have a lock of their own.
 */
#include "platform/ui/input/Input.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

constexpr UINT kDoubleClickTime = 500;

// x in the high half, y in the low one.
std::atomic<std::uint64_t> g_cursor = 0;

std::mutex g_clipLock;
// Empty while the cursor is free to go anywhere.
std::optional<RECT> g_clip;

// The thread that mouse input was queued for last: input with no window under it yet waits there,
// for a capture or a window that comes before it is taken (a drag going off every window).
std::mutex g_lastLock;
// Weak, so that it does not keep a finished thread's queue alive.
std::weak_ptr<MessageQueue> g_lastQueue;

// Given a queue, remembers and returns it; given null, returns the remembered one, or null when
// there was none or it is gone.
std::shared_ptr<MessageQueue> NoteQueuedFor(std::shared_ptr<MessageQueue> queue)
{
    const std::lock_guard guard(g_lastLock);
    if (queue)
        g_lastQueue = queue;
    else
        queue = g_lastQueue.lock();
    return queue;
}

POINT Clipped(POINT point)
{
    const std::lock_guard guard(g_clipLock);
    if (!g_clip)
        return point;
    // The last column inside is right - 1: a rectangle from 0 to 100 lets x reach 99. std::clamp
    // needs its upper bound not below the lower, which std::max ensures for an empty rectangle:
    // left and right both 50 give 50.
    return POINT{std::clamp(point.x, g_clip->left, std::max(g_clip->left, g_clip->right - 1)),
        std::clamp(point.y, g_clip->top, std::max(g_clip->top, g_clip->bottom - 1))};
}

// The focus of the foreground window's thread, or the foreground window itself.
HWND WheelTarget()
{
    const HWND foreground = GetForegroundWindow();
    const auto queue = foreground ? WindowTable::QueueOf(foreground) : nullptr;
    const HWND focus = queue ? queue->Focus() : nullptr;
    // Null when there is no foreground window either; PostMouseInput then looks under the point.
    return focus ? focus : foreground;
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The queue of a top-level window's thread; null with ERROR_INVALID_PARAMETER for another window.
std::shared_ptr<MessageQueue> TopLevelQueue(HWND topLevel)
{
    return WindowTable::WithWindow(topLevel, std::shared_ptr<MessageQueue>(), [](const Window& found) {
        if (!found.IsTopLevel())
            SetLastError(ERROR_INVALID_PARAMETER);
        return found.IsTopLevel() ? found.Queue() : nullptr;
    });
}

}  // namespace

HWND PostMouseInput(UINT message, POINT at, WPARAM wParam)
{
    if (message < WM_MOUSEFIRST || message > WM_MOUSELAST) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const POINT screen = Clipped(at);
    // Both halves go into one atomic, so a reader cannot get x from one event and y from another.
    // The cast to 32 unsigned bits keeps a negative y out of x's half: -1 fills the low half only.
    g_cursor.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(screen.x)) << 32)
                       | static_cast<std::uint32_t>(screen.y),
        std::memory_order_relaxed);

    std::optional<MouseTarget> target;
    if (message == WM_MOUSEWHEEL) {
        const HWND wheelTarget = WheelTarget();
        if (auto queue = wheelTarget ? WindowTable::QueueOf(wheelTarget) : nullptr)
            target = MouseTarget{wheelTarget, std::move(queue), false};
    }
    // Also reached by a wheel turn whose target has no queue.
    if (!target)
        target = MouseTargetAt(screen);
    const auto queue = NoteQueuedFor(target ? target->queue : nullptr);
    // No target and no remembered queue: the input is dropped, though the cursor position has
    // moved.
    if (!queue)
        return nullptr;
    MSG input;
    input.hwnd = target ? target->window : nullptr;
    input.message = message;
    input.wParam = wParam;
    input.lParam = PointParameter(screen);
    input.time = MessageClock::Ticks();
    input.pt = screen;
    // Null can also mean that the input was queued without a window, to find one when it is taken.
    return queue->PostInput(input) ? input.hwnd : nullptr;
}

bool FindsWindowWhenTaken(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL
           && message != WM_MOUSEHWHEEL;
}

std::optional<MouseTarget> MouseTargetAt(POINT screen)
{
    // Has to stay ahead of the table lock, as the back end is asked here.
    const std::vector<HWND> keyed = KeyedAt(screen);
    const auto guard = WindowTable::Lock();
    // The capture wins wherever the point lies, so the windows under it are not searched.
    if (const Window* const capture = WindowTable::MouseCapture(guard))
        return MouseTarget{capture->Handle(), capture->Queue(), true};
    if (const Window* const under = WindowTable::Desktop(guard).DeepestAt(screen, keyed))
        return MouseTarget{under->Handle(), under->Queue(), false};
    return std::nullopt;
}

HWND PostKeyInput(HWND topLevel, UINT message, WPARAM virtualKey, LPARAM keyData, WCHAR character,
    std::optional<KeyToggles> toggles)
{
    if (!IsKeyMessage(message)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto queue = TopLevelQueue(topLevel);
    if (!queue)
        return nullptr;
    const HWND focus = queue->Focus();
    MSG input;
    // One thread can own several top-level windows. When its focus lies in another of them, the
    // key goes to the window it was addressed to, not to that focus.
    input.hwnd = focus && (focus == topLevel || IsChild(topLevel, focus)) ? focus : topLevel;
    input.message = message;
    input.wParam = virtualKey;
    input.lParam = keyData;
    input.time = MessageClock::Ticks();
    input.pt = CursorPosition();
    // The character fills the low 16 bits and the toggles start at bit 16, so they cannot collide:
    // 'a' (0x61) with caps lock on and num lock off gives 0x30061.
    input.lPrivate = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? static_cast<DWORD>(character) : 0;
    if (toggles) {
        // kRecordHasToggles tells "both locks are off" from "the device did not say".
        input.lPrivate |= kRecordHasToggles | (toggles->capsLock ? kRecordCapsLock : 0)
                          | (toggles->numLock ? kRecordNumLock : 0);
    }
    return queue->PostInput(input) ? input.hwnd : nullptr;
}

BOOL PostPlacementInput(HWND topLevel, const RECT& rect)
{
    const auto queue = TopLevelQueue(topLevel);
    if (!queue)
        return FALSE;
    MSG record;
    record.hwnd = topLevel;
    record.message = kQueuedPlacement;
    // Each value travels in 16 bits, the position signed and the size unsigned: a left of -8 is
    // stored as 0xFFF8, and TakeQueuedPlacement reads it back as -8 through SHORT.
    record.wParam = MAKEWPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top));
    record.lParam = MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top));
    record.time = MessageClock::Ticks();
    record.pt = CursorPosition();
    return queue->PostInput(record) ? TRUE : FALSE;
}

void TakeQueuedPlacement(const MSG& record)
{
    // The size is read without SHORT, so a width of 40000 stays positive. The flags keep the
    // window's place in the order and the activation as they are.
    SetWindowPos(record.hwnd, nullptr, static_cast<SHORT>(LOWORD(record.wParam)),
        static_cast<SHORT>(HIWORD(record.wParam)), LOWORD(record.lParam), HIWORD(record.lParam),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = CursorPosition();
    return TRUE;
}

POINT CursorPosition()
{
    const std::uint64_t cursor = g_cursor.load(std::memory_order_relaxed);
    // Undoes the packing of PostMouseInput; going through 32 unsigned bits to LONG brings negative
    // coordinates back.
    return POINT{static_cast<LONG>(static_cast<std::uint32_t>(cursor >> 32)), static_cast<LONG>(static_cast<std::uint32_t>(cursor))};
}

BOOL ClipCursor(const RECT* rect)
{
    const std::lock_guard guard(g_clipLock);
    // The stored cursor position is not moved; the rectangle takes effect with the next mouse
    // input.
    g_clip = rect ? std::optional<RECT>(*rect) : std::nullopt;
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Without a clip the caller gets the whole signed 16-bit range, as far as a point in lParam
    // can reach.
    const std::lock_guard guard(g_clipLock);
    *rect = g_clip.value_or(RECT{-32768, -32768, 32767, 32767});
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return kDoubleClickTime;
}
