/*
 * Changes and reads a window's visibility, enabled state and text. Style bits are read or set
 * under the table's lock in short lambdas that return the old value; messages are sent only after
 * the lock is released, since a window procedure may call back into these functions. The old value
 * then decides whether there was a change to announce, and it is also the result.
 */
#include "platform/ui/windows/WindowState.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"

#include <optional>

BOOL ShowWindow(HWND window, int command)
{
    // Stays empty for the commands that leave the show state alone; they go through SetWindowPos
    // below instead.
    std::optional<ShowState> state;
    switch (command) {
    case SW_HIDE:
    case SW_SHOW:
    case SW_SHOWNA: break;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE: state = ShowState::Normal; break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: state = ShowState::Minimized; break;
    case SW_SHOWMAXIMIZED: state = ShowState::Maximized; break;
    case SW_RESTORE: state = RestoredState(window); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
    const bool show = command != SW_HIDE;
    // This is the window's own WS_VISIBLE bit, not IsShown as in IsWindowVisible. An empty
    // optional marks a stale handle, which plain false could not be told from a hidden window.
    const auto wasVisible = WindowTable::WithWindow(
        window, std::optional<bool>(), [](const Window& found) { return std::optional((found.Style() & WS_VISIBLE) != 0); });
    if (!wasVisible)
        return FALSE;
    if (*wasVisible != show) {
        // The capture is given up while the window still shows, before it hears WM_SHOWWINDOW.
        if (!show)
            ReleaseCaptureInside(window);
        SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    if (state) {
        // The last argument is true only when a hidden window is being shown. A state is never set
        // for SW_HIDE, so show is true here.
        ChangeShowState(window, *state, show && !*wasVisible);
    } else if (*wasVisible != show) {
        // Without a new state, only a change of visibility needs placing: SW_SHOW on a visible
        // window skips this, yet still activates below.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    if (command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_RESTORE)
        ActivateShown(window);
    return *wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    return WindowTable::WithWindow(window, FALSE, [](const Window& found) { return found.IsShown() ? TRUE : FALSE; });
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    // The old state is read and the bit changed under one lock, so no other thread can alter it in
    // between.
    const auto wasDisabled = WindowTable::WithWindow(window, std::optional<bool>(), [&](Window& found) {
        const bool disabled = !found.IsEnabled();
        found.SetStyleBits(WS_DISABLED, !enable);
        return std::optional(disabled);
    });
    if (!wasDisabled)
        return FALSE;
    // Equal values mean a change, as one side says disabled and the other enabled: a disabled
    // window (true) with enable TRUE gets WM_ENABLE, an enabled one (false) with enable TRUE does
    // not.
    if (*wasDisabled == (enable != FALSE))
        SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // A disabled window takes no keys: one that kept the focus would swallow them all.
    if (!enable) {
        const HWND focus = GetFocus();
        if (focus && (focus == window || IsChild(window, focus)))
            SetFocus(nullptr);
    }
    return *wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    return WindowTable::WithWindow(window, FALSE, [](const Window& found) { return found.IsEnabled() ? TRUE : FALSE; });
}

BOOL SetWindowText(HWND window, LPCTSTR text)
{
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND window, LPTSTR buffer, int capacity)
{
    // Refused here so that no window procedure is sent a null buffer or a capacity without room
    // for the terminating null.
    if (!buffer || capacity <= 0)
        return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window)
{
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

std::wstring WindowTextOf(HWND window)
{
    // One more than the length makes room for the terminating null: for a text of 3 characters the
    // buffer holds 4.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, L'\0');
    // Cut to the count really copied, which drops the null. The text may change between the two
    // messages: a shorter one is trimmed here, a longer one is cut off at the buffer's size.
    text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
