/*
 * Keeps a record per locked window in one shared map and routes those windows' messages through a
 * common window procedure, which filters them while the record's lock count is above 0. Locking
 * raises the count and unlocking lowers it; only the steps from 0 to 1 and from 1 to 0 switch
 * drawing, through the installed service functions. The map's lock guards the records and is let
 * go before drawing is switched, the indicator is painted or a message goes to the window's former
 * procedure. Two free functions at the end work without the registry and direct mouse messages by
 * cursor position.
 */
#include "foundation/threads/UtilLockedWindows.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/processes/Thread.h"

namespace {

constexpr DWORD kIndicatorDelay = 200;

CUtilLockedWindowServices g_lockedWindowServices;

void SwitchRedraw(HWND window, bool on, bool redrawAll)
{
    if (g_lockedWindowServices.setRedraw)
        g_lockedWindowServices.setRedraw(window, on, redrawAll);
}

bool SwallowedWhileLocked(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ||
           message == WM_LBUTTONUP;
}

}  // namespace

void SetUtilLockedWindowServices(const CUtilLockedWindowServices& services)
{
    g_lockedWindowServices = services;
}

const CUtilLockedWindowServices& GetUtilLockedWindowServices()
{
    return g_lockedWindowServices;
}

CUtilLockedWindows::~CUtilLockedWindows()
{
    const CUtilThreadSafeLock lock(m_windows);
    m_windows.clear();
}

CUtilLockedWindows& CUtilLockedWindows::Instance()
{
    static CUtilLockedWindows registry;
    return registry;
}

bool CUtilLockedWindows::AddLevel(HWND window)
{
    const CUtilThreadSafeLock lock(m_windows);
    // The reference is to the map's own slot, which is created empty for a new window, so filling
    // it stores the record.
    std::unique_ptr<CUtilLockedWindow>& record = m_windows[window];
    if (!record) {
        record = std::make_unique<CUtilLockedWindow>();
        record->window = window;
    }
    // Subclassed once only: a second call would store Procedure as its own predecessor, and
    // forwarding a message would then recurse without end.
    if (!record->previousProcedure) {
        record->previousProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CUtilLockedWindows::Procedure)));
    }
    // Nested locks renew the time too, which restarts the indicator's delay: locked at tick 1000
    // and again at 1150, the window shows nothing before 1350.
    record->lockTime = MessageClock::Ticks();
    if (++record->lockCount != 1)
        return false;
    record->lastPercent = -1;
    return true;
}

bool CUtilLockedWindows::DropLevel(HWND window)
{
    const CUtilThreadSafeLock lock(m_windows);
    const auto found = m_windows.find(window);
    // A surplus unlock finds the count at 0 and changes nothing, so the count cannot go negative
    // and swallow a later lock.
    if (found == m_windows.end() || found->second->lockCount <= 0)
        return false;
    return --found->second->lockCount == 0;
}

void CUtilLockedWindows::Locked(HWND window)
{
    SwitchRedraw(window, false, false);
    // Normally the lock is younger than the delay here, so this only records 0 as the last
    // percent.
    SetLockedWindowProgress(window, 0);
}

void CUtilLockedWindows::LockWindowWhileBusy(HWND window)
{
    if (IsWindow(window) && AddLevel(window))
        Locked(window);
}

void CUtilLockedWindows::SetLockedWindowProgress(HWND window, int percent)
{
    if (!IsWindow(window))
        return;
    int previous = -1;
    DWORD lockTime = 0;
    {
        const CUtilThreadSafeLock lock(m_windows);
        const auto found = m_windows.find(window);
        if (found == m_windows.end() || found->second->lockCount <= 0)
            return;
        previous = found->second->lastPercent;
        lockTime = found->second->lockTime;
        found->second->lastPercent = percent;
    }
    // Integer division makes the bands: 4 to 5 goes from band 0 to 1 and is due, 5 to 9 stays in
    // band 1. The test for -1 is needed because -1 / 5 is 0, the same band as 0 to 4.
    const bool due = percent / 5 != previous / 5 || previous == -1 || percent == 0;
    // The unsigned difference stays right when the tick count wraps. A report of 20 after 60 is
    // painted as falling; a first report never is.
    if (due && MessageClock::Ticks() - lockTime >= kIndicatorDelay && g_lockedWindowServices.paintProgress)
        g_lockedWindowServices.paintProgress(window, percent, previous != -1 && percent < previous);
    GetQueueStatus(QS_ALLINPUT);
}

void CUtilLockedWindows::UnlockWindowAfterBusy(HWND window, bool redrawAll)
{
    if (!IsWindow(window))
        return;
    // The redraw guard's counters belong to the window's thread.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        // The send returns only after the window's thread has run Procedure, so that thread must
        // be serving messages. If it waited for the caller without doing so, neither would go on.
        SendMessage(window, WM_APP_LOCKED_WINDOW_UNLOCK, redrawAll, 0);
        return;
    }
    if (DropLevel(window))
        SwitchRedraw(window, true, redrawAll);
}

LRESULT CUtilLockedWindows::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CUtilLockedWindows& registry = Instance();
    WNDPROC previous = nullptr;
    bool locked = false;
    {
        const CUtilThreadSafeLock lock(registry.m_windows);
        const auto found = registry.m_windows.find(window);
        if (found == registry.m_windows.end())
            return DefWindowProc(window, message, wParam, lParam);
        // Copied out so that the former procedure runs without the map's lock, which would
        // otherwise hold up other threads for as long as it takes.
        previous = found->second->previousProcedure;
        locked = found->second->lockCount > 0;
    }
    switch (message) {
    case WM_NCDESTROY: {
        // The former procedure still gets its last message before the record goes. The record must
        // go because Windows reuses handles: a new window with this one would look subclassed
        // already.
        const LRESULT result = CallWindowProc(previous, window, message, wParam, lParam);
        const CUtilThreadSafeLock lock(registry.m_windows);
        registry.m_windows.erase(window);
        return result;
    }
    case WM_APP_LOCKED_WINDOW_UNLOCK:
        if (registry.DropLevel(window))
            SwitchRedraw(window, true, wParam != 0);
        return 0;
    case WM_APP_LOCKED_WINDOW_LOCK:
        if (registry.AddLevel(window))
            registry.Locked(window);
        return 0;
    default:
        break;
    }
    if (locked) {
        if (message == WM_PAINT) {
            // Without this the update region would stay, and Windows would go on producing
            // WM_PAINT.
            ValidateRect(window, nullptr);
            return 1;
        }
        if (message == WM_ERASEBKGND)
            return 1;
        if (SwallowedWhileLocked(message))
            return 0;
    }
    return CallWindowProc(previous, window, message, wParam, lParam);
}

HWND IsPointOverWindow(HWND window, POINT screenPoint)
{
    if (!window || !IsWindowVisible(window))
        return nullptr;
    RECT rect{};
    GetWindowRect(window, &rect);
    if (!PtInRect(&rect, screenPoint))
        return nullptr;
    const HWND found = WindowFromPoint(screenPoint);
    // A window that contains the given one counts as a hit, as when WindowFromPoint passes over a
    // disabled child and returns its parent. A child of the given window, or an unrelated window
    // on top, does not.
    return found == window || IsChild(found, window) ? window : nullptr;
}

bool ForwardMouseToWindows(UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<HWND> windows)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    const HWND capture = GetCapture();
    bool sent = false;
    for (const HWND window : windows) {
        if (!window || (message != WM_MOUSEMOVE && !IsPointOverWindow(window, cursor)))
            continue;
        POINT client = cursor;
        ScreenToClient(window, &client);
        // Other messages keep the caller's lParam. The casts preserve negative coordinates: -3
        // travels as 65533 and reads back as -3 from a signed 16-bit value.
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
            lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
        SendMessage(window, message, wParam, lParam);
        sent = true;
        break;
    }
    // The receiver may have taken or released the capture while handling the message. If nobody
    // held it before, the receiver's choice stands.
    if (sent && capture && GetCapture() != capture)
        SetCapture(capture);
    return sent;
}
