#include "platform/ui/windows/WindowPlacement.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

#include <algorithm>
#include <optional>

namespace {

constexpr UINT kStatePlacement = SWP_NOZORDER | SWP_NOACTIVATE;

ShowState StateOfStyle(DWORD style)
{
    if (style & WS_MINIMIZE)
        return ShowState::Minimized;
    return (style & WS_MAXIMIZE) ? ShowState::Maximized : ShowState::Normal;
}

// What a change of state starts from.
struct StateBefore {
    ShowState state;
    bool topLevel;
};

std::optional<StateBefore> ReadState(HWND window)
{
    return WindowTable::WithWindow(window, std::optional<StateBefore>(), [](const Window& found) {
        return std::optional(StateBefore{StateOfStyle(found.Style()), found.IsTopLevel()});
    });
}

// Leaves the state before for the one given, keeping the rectangle of the normal state; the
// rectangle to go to in the normal state, nothing for a window that has gone.
std::optional<RECT> EnterState(HWND window, ShowState before, ShowState state)
{
    return WindowTable::WithWindow(window, std::optional<RECT>(), [&](Window& found) {
        const RECT normal = found.NormalRect().value_or(found.Rect());
        found.SetStyleBits(WS_MINIMIZE, state == ShowState::Minimized);
        found.SetStyleBits(WS_MAXIMIZE, state == ShowState::Maximized);
        found.SetRestoresMaximised(state == ShowState::Minimized && before == ShowState::Maximized);
        found.SetNormalRect(state == ShowState::Normal ? std::nullopt : std::optional(normal));
        return std::optional(normal);
    });
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void PlaceMaximised(HWND window, UINT showFlag)
{
    const MINMAXINFO info = AskMinMaxInfo(window);
    SetWindowPos(window, HWND_TOP, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
        kStatePlacement | showFlag);
}

// Places the window for its new state; WM_SIZE tells the state even when the size stays.
void PlaceForState(HWND window, ShowState state, const RECT& normal, UINT showFlag)
{
    if (state == ShowState::Minimized) {
        if (showFlag)
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStatePlacement | SWP_NOMOVE | SWP_NOSIZE | showFlag);
        SendClientSize(window, RECT{});
        return;
    }
    const SIZE before = ClientSize(window);
    if (state == ShowState::Maximized) {
        PlaceMaximised(window, showFlag);
    } else {
        SetWindowPos(window, HWND_TOP, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
            kStatePlacement | showFlag);
    }
    const SIZE after = ClientSize(window);
    if (after.cx == before.cx && after.cy == before.cy)
        SendClientSize(window, RECT{0, 0, after.cx, after.cy});
}

// As large as fits, moved inside the work area.
RECT InsideWorkArea(const RECT& rect)
{
    const RECT work = NearestWorkArea(rect);
    const LONG width = std::min(rect.right - rect.left, work.right - work.left);
    const LONG height = std::min(rect.bottom - rect.top, work.bottom - work.top);
    const LONG left = std::clamp(rect.left, work.left, work.right - width);
    const LONG top = std::clamp(rect.top, work.top, work.bottom - height);
    return RECT{left, top, left + width, top + height};
}

MINMAXINFO MinMaxInfoByDefault(HWND window)
{
    MINMAXINFO info{};
    RECT rect{};
    GetWindowRect(window, &rect);
    const RECT work = NearestWorkArea(rect);
    const DWORD style = WindowTable::WithWindow(window, DWORD(0), [](const Window& found) { return found.Style(); });
    const bool thick = (style & WS_THICKFRAME) != 0;
    const LONG across = thick ? GetSystemMetrics(SM_CXFRAME) : 0;
    const LONG down = thick ? GetSystemMetrics(SM_CYFRAME) : 0;
    info.ptMaxPosition = POINT{work.left - across, work.top - down};
    info.ptMaxSize = POINT{work.right - work.left + 2 * across, work.bottom - work.top + 2 * down};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return info;
}

}  // namespace

BOOL IsIconic(HWND window)
{
    return WindowTable::WithWindow(window, FALSE, [](const Window& found) { return (found.Style() & WS_MINIMIZE) ? TRUE : FALSE; });
}

BOOL IsZoomed(HWND window)
{
    return WindowTable::WithWindow(window, FALSE, [](const Window& found) { return (found.Style() & WS_MAXIMIZE) ? TRUE : FALSE; });
}

BOOL GetWindowPlacement(HWND window, LPWINDOWPLACEMENT placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WindowTable::WithWindow(window, FALSE, [&](const Window& found) {
        switch (StateOfStyle(found.Style())) {
        case ShowState::Minimized: placement->showCmd = SW_SHOWMINIMIZED; break;
        case ShowState::Maximized: placement->showCmd = SW_SHOWMAXIMIZED; break;
        case ShowState::Normal: placement->showCmd = SW_SHOWNORMAL; break;
        }
        placement->rcNormalPosition = found.NormalRect().value_or(found.Rect());
        return TRUE;
    });
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT) || placement->showCmd > SW_RESTORE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto before = ReadState(window);
    if (!before)
        return FALSE;
    const RECT normal = before->topLevel ? InsideWorkArea(placement->rcNormalPosition) : placement->rcNormalPosition;
    const bool leavesNormal = placement->showCmd == SW_SHOWMINIMIZED || placement->showCmd == SW_MINIMIZE
                              || placement->showCmd == SW_SHOWMINNOACTIVE || placement->showCmd == SW_SHOWMAXIMIZED;
    if (before->state == ShowState::Normal && !leavesNormal) {
        SetWindowPos(window, HWND_TOP, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
            kStatePlacement);
    } else {
        WindowTable::WithWindow(window, false, [&](Window& found) {
            found.SetNormalRect(normal);
            return true;
        });
    }
    ShowWindow(window, static_cast<int>(placement->showCmd));
    return TRUE;
}

void ChangeShowState(HWND window, ShowState state, bool show)
{
    const auto before = ReadState(window);
    if (!before)
        return;
    const UINT showFlag = show ? SWP_SHOWWINDOW : 0;
    if (before->state == state) {
        if (show)
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStatePlacement | SWP_NOMOVE | SWP_NOSIZE | showFlag);
        return;
    }
    const auto normal = EnterState(window, before->state, state);
    if (!normal)
        return;
    PlaceForState(window, state, *normal, showFlag);
    if (before->topLevel)
        BackEnd::Current().TopLevelChanged(window);
}

ShowState RestoredState(HWND window)
{
    const bool maximised = WindowTable::WithWindow(window, false, [](const Window& found) {
        return (found.Style() & WS_MINIMIZE) && found.RestoresMaximised();
    });
    return maximised ? ShowState::Maximized : ShowState::Normal;
}

MINMAXINFO AskMinMaxInfo(HWND window)
{
    MINMAXINFO info = MinMaxInfoByDefault(window);
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

void FitMaximised(HWND window)
{
    if (IsZoomed(window))
        PlaceMaximised(window, 0);
}
