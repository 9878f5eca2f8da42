#include "platform/ui/input/InputRetrieval.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/ThreadQueue.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/processes/Thread.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// What the record's window tells of itself, read at once.
struct InputTarget {
    HWND topLevel;
    bool enabled;        // itself and the windows it is inside
    bool doubleClicks;   // CS_DBLCLKS
    POINT client;
};

std::optional<InputTarget> TargetOf(HWND window, POINT screen)
{
    return WindowTable::WithWindow(window, std::optional<InputTarget>(), [&](const Window& found) {
        bool enabled = true;
        for (const Window* each = &found; each->Parent(); each = each->Parent())
            enabled = enabled && each->IsEnabled();
        const bool doubleClicks = found.Class() && (found.Class()->Style() & CS_DBLCLKS) != 0;
        return std::optional<InputTarget>(
            InputTarget{found.Root().Handle(), enabled, doubleClicks, found.ScreenToClient(screen)});
    });
}

// The calling thread's last press, which the next one of the same button may double.
class DoubleClickTracker {
public:
    bool Doubles(HWND window, UINT press, bool nonClient, DWORD time, POINT screen) const
    {
        return window == m_window && press == m_press && nonClient == m_nonClient
               && time - m_time <= GetDoubleClickTime()
               && std::abs(screen.x - m_point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
               && std::abs(screen.y - m_point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    }

    // A double click ends the pair: the press after it starts a new one.
    void Note(HWND window, UINT press, bool nonClient, DWORD time, POINT screen, bool doubled)
    {
        m_window = doubled ? nullptr : window;
        m_press = press;
        m_nonClient = nonClient;
        m_time = time;
        m_point = screen;
    }

    static DoubleClickTracker& OfThread()
    {
        thread_local DoubleClickTracker tracker;
        return tracker;
    }

private:
    HWND m_window = nullptr;
    UINT m_press = 0;
    bool m_nonClient = false;
    DWORD m_time = 0;
    POINT m_point{};
};

// Whether the press goes on to its window after WM_MOUSEACTIVATE has been asked.
bool ActivateOnPress(HWND window, HWND topLevel, LRESULT hit, UINT press)
{
    if (GetActiveWindow() == topLevel)
        return true;
    const LRESULT answer = SendMessage(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel),
        MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(press)));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        ActivateWindow(topLevel, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The window that takes the mouse at the point and its hit test's answer: a window that answers
// HTTRANSPARENT passes the point on to the window below it when that one is of the same thread;
// when none is, the last one keeps it as a point on none of its parts.
std::pair<HWND, LRESULT> HitWindow(HWND window, POINT screen)
{
    std::vector<HWND> passed;
    for (;;) {
        const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, PointParameter(screen));
        if (hit != HTTRANSPARENT)
            return {window, hit};
        passed.push_back(window);
        const HWND below = WindowFromPointBelow(screen, passed);
        if (!below || GetWindowThreadProcessId(below, nullptr) != GetCurrentThreadId())
            return {window, HTNOWHERE};
        window = below;
    }
}

// Out of the queue even on a look, or the look would find it again.
void TakeOff(const MSG& record, bool removed)
{
    if (!removed)
        CurrentThreadQueue()->RemoveInput(record);
}

std::optional<MSG> RetrieveMouse(const MSG& record, bool remove)
{
    const bool wheel = !FindsWindowWhenTaken(record.message);
    const auto aim = wheel ? std::optional(MouseTarget{record.hwnd, nullptr, false}) : MouseTargetAt(record.pt);
    if (aim && aim->queue && aim->queue->ThreadId() != GetCurrentThreadId()) {
        TakeOff(record, remove);
        MSG handed = record;
        handed.hwnd = aim->window;
        aim->queue->PostInput(handed);
        return std::nullopt;
    }
    auto target = aim ? TargetOf(aim->window, record.pt) : std::nullopt;
    if (!target) {
        TakeOff(record, remove);
        return std::nullopt;
    }
    if (remove && !target->enabled)
        return std::nullopt;
    KeyState& keys = KeyState::OfThread();
    if (wheel) {
        MSG message = record;
        message.wParam = MAKEWPARAM(static_cast<WORD>(keys.MouseKeys()), HIWORD(record.wParam));
        message.lParam = PointParameter(record.pt);
        return message;
    }
    const bool captured = aim->captured;
    MSG message = record;
    message.hwnd = aim->window;
    LRESULT hit = HTCLIENT;
    if (!captured) {
        const auto [window, answer] = HitWindow(message.hwnd, record.pt);
        hit = answer;
        if (window != message.hwnd) {
            target = TargetOf(window, record.pt);
            if (!target || (remove && !target->enabled))
                return remove ? std::nullopt : std::optional<MSG>(record);
            message.hwnd = window;
        }
    }
    const bool press = IsButtonPress(record.message);
    if (remove) {
        keys.NoteMouse(record.message);
        if (!captured) {
            SendMessage(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(record.message)));
        }
        if (press && !ActivateOnPress(message.hwnd, target->topLevel, hit, record.message))
            return std::nullopt;
    }
    const bool nonClient = hit != HTCLIENT && HasNonClientForm(record.message);
    message.message = nonClient ? NonClientForm(record.message) : record.message;
    if (press) {
        // Every press is noted, so that one on a window without double clicks ends a pair too.
        DoubleClickTracker& tracker = DoubleClickTracker::OfThread();
        const bool doubled = (nonClient || target->doubleClicks)
                             && tracker.Doubles(message.hwnd, record.message, nonClient, record.time, record.pt);
        if (doubled)
            message.message = DoubleClickForm(message.message);
        if (remove)
            tracker.Note(message.hwnd, record.message, nonClient, record.time, record.pt, doubled);
    }
    if (nonClient) {
        message.wParam = static_cast<WPARAM>(hit);
        message.lParam = PointParameter(record.pt);
    } else {
        message.wParam = keys.MouseKeys();
        message.lParam = PointParameter(target->client);
    }
    return message;
}

std::optional<MSG> RetrieveKey(const MSG& record, bool remove)
{
    if (!remove)
        return record;
    KeyState& keys = KeyState::OfThread();
    if (record.lPrivate & kRecordHasToggles) {
        keys.SetToggled(VK_CAPITAL, (record.lPrivate & kRecordCapsLock) != 0);
        keys.SetToggled(VK_NUMLOCK, (record.lPrivate & kRecordNumLock) != 0);
    }
    keys.NoteKey(record.message, record.wParam, record.lParam);
    if (CallHooks(WH_KEYBOARD, HC_ACTION, record.wParam, record.lParam) != 0)
        return std::nullopt;
    const auto target = TargetOf(record.hwnd, record.pt);
    if (!target || !target->enabled)
        return std::nullopt;
    return record;
}

}  // namespace

std::optional<MSG> RetrieveInput(const MSG& record, bool remove)
{
    // The layer's own records are carried out where they are found, even by a look: a look that
    // reported them as a message would promise one that the take never gives, and a modal loop would
    // wait on after it.
    if (record.message == kQueuedActivation || record.message == kQueuedPlacement) {
        TakeOff(record, remove);
        if (record.message == kQueuedActivation)
            TakeQueuedActivation(record);
        else
            TakeQueuedPlacement(record);
        return std::nullopt;
    }
    if (record.message >= WM_MOUSEFIRST && record.message <= WM_MOUSELAST)
        return RetrieveMouse(record, remove);
    return RetrieveKey(record, remove);
}
