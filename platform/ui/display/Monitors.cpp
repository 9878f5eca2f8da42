/*
 * Answers which monitor a rectangle, a point or a window belongs to, and what areas the monitors
 * cover. Each query asks the back end for its list again and nothing is kept between calls, so a
 * handle is no more than a position, checked against the list of the moment when it is used. The
 * lookups by window and by point end in the one by rectangle, which tries overlap first and the
 * flags second. After a change of the list, maximised windows are fitted before any window is
 * told.
 */
#include "platform/ui/display/Monitors.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// One more than the index, so that the primary monitor (index 0) gets 1 and not a null handle.
// GetMonitorInfoW takes the one off again.
HMONITOR MonitorHandle(std::size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1));
}

std::int64_t Area(const RECT& rect)
{
    // An inverted side counts as 0. The cast makes the product 64 bits wide: 65536 by 65536 would
    // not fit in a LONG.
    return static_cast<std::int64_t>(std::max<LONG>(0, rect.right - rect.left))
           * std::max<LONG>(0, rect.bottom - rect.top);
}

std::int64_t Overlap(const RECT& one, const RECT& other)
{
    RECT common;
    return IntersectRect(&common, &one, &other) ? Area(common) : 0;
}

// The square of the gap between the two, 0 when they touch or overlap.
std::int64_t Gap(const RECT& one, const RECT& other)
{
    // A monitor ending at 1920 and a rectangle starting at 2000 on the same rows give 80 across
    // and 0 down, so a gap of 6400. The root is not needed to compare distances.
    const std::int64_t across = std::max<LONG>({0, other.left - one.right, one.left - other.right});
    const std::int64_t down = std::max<LONG>({0, other.top - one.bottom, one.top - other.bottom});
    return across * across + down * down;
}

// The index of the monitor that the rectangle overlaps most, or of the nearest one; nothing without
// monitors.
std::optional<std::size_t> Nearest(const std::vector<DisplayMonitor>& monitors, const RECT& rect, bool overlapOnly)
{
    std::optional<std::size_t> best;
    std::int64_t bestOverlap = 0;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const std::int64_t overlap = Overlap(monitors[index].screen, rect);
        // Strictly greater, so a tie stays with the earlier monitor and one without overlap is not
        // chosen here.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = index;
        }
    }
    if (best || overlapOnly)
        return best;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        if (const std::int64_t gap = Gap(monitors[index].screen, rect); gap < bestGap) {
            bestGap = gap;
            best = index;
        }
    }
    return best;
}

HMONITOR ByFlags(const RECT& rect, DWORD flags)
{
    const std::vector<DisplayMonitor> monitors = BackEnd::Current().Monitors();
    if (const auto overlapping = Nearest(monitors, rect, true))
        return MonitorHandle(*overlapping);
    // Has to come before the switch: without monitors, index 0 names nothing and Nearest has no
    // index to dereference.
    if (monitors.empty())
        return nullptr;
    switch (flags) {
    case MONITOR_DEFAULTTOPRIMARY: return MonitorHandle(0);
    case MONITOR_DEFAULTTONEAREST: return MonitorHandle(*Nearest(monitors, rect, false));
    default: return nullptr;
    }
}

std::vector<HWND> TopLevelWindows()
{
    // The lock lasts only while the handles are copied, so the caller can send messages without
    // holding it.
    const auto guard = WindowTable::Lock();
    std::vector<HWND> windows;
    for (const Window* const window : WindowTable::Desktop(guard).Children())
        windows.push_back(window->Handle());
    return windows;
}

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An empty rectangle still lies somewhere.
    const RECT area{rect->left, rect->top, std::max(rect->right, rect->left + 1), std::max(rect->bottom, rect->top + 1)};
    return ByFlags(area, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    const RECT dot{point.x, point.y, point.x, point.y};
    return MonitorFromRect(&dot, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    RECT rect;
    // A failure here gives null whatever the flags say, even with a default monitor asked for.
    if (!GetWindowRect(window, &rect))
        return nullptr;
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    const std::vector<DisplayMonitor> monitors = BackEnd::Current().Monitors();
    const auto index = reinterpret_cast<std::uintptr_t>(monitor);
    // The upper bound also refuses a handle from a time when the list was longer. A record larger
    // than MONITORINFO is accepted, and only the fields known here are filled.
    if (!info || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > monitors.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DisplayMonitor& found = monitors[index - 1];
    info->rcMonitor = found.screen;
    info->rcWork = found.work;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

DisplayMonitor PrimaryMonitor()
{
    const std::vector<DisplayMonitor> monitors = BackEnd::Current().Monitors();
    return monitors.empty() ? DisplayMonitor{} : monitors.front();
}

RECT NearestWorkArea(const RECT& rect)
{
    const std::vector<DisplayMonitor> monitors = BackEnd::Current().Monitors();
    const auto nearest = Nearest(monitors, rect, false);
    return nearest ? monitors[*nearest].work : RECT{};
}

RECT VirtualScreen()
{
    const std::vector<DisplayMonitor> monitors = BackEnd::Current().Monitors();
    if (monitors.empty())
        return RECT{};
    // Starts from a real monitor and grows. Monitors at 0 to 1920 and -1280 to 0 give -1280 to
    // 1920, so the left edge can be negative and the width is not the right edge.
    RECT bounds = monitors.front().screen;
    for (const DisplayMonitor& monitor : monitors)
        UnionRect(&bounds, &bounds, &monitor.screen);
    return bounds;
}

void MonitorsChanged()
{
    // Both loops use this one list of handles, so a window created while they run is not visited.
    const std::vector<HWND> windows = TopLevelWindows();
    for (const HWND window : windows)
        FitMaximised(window);
    for (const HWND window : windows)
        SendMessage(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}
