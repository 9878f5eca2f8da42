#pragma once
// The monitors that the back end reports, the first being the primary one: each with its rectangle
// on the screen and its work area, the part that the desktop's own bars leave to windows. A monitor's
// handle names its place in the list, so it stays the same until the list changes.

#include "platform/ui/WindowTypes.h"

#include <vector>

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

// What the back end reports of one monitor, in screen coordinates.
struct DisplayMonitor {
    RECT screen;
    RECT work;
};

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

inline constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
using LPMONITORINFO = MONITORINFO*;

// The monitor that the rectangle overlaps most, the first of the list on a tie; off every monitor,
// per the flags: null, the primary monitor, or the one nearest to the rectangle.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
// By the window's rectangle on the screen (a minimised window keeps its own); null with
// ERROR_INVALID_WINDOW_HANDLE for a window that has gone.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// FALSE with ERROR_INVALID_PARAMETER for a handle that names no monitor or a record too small.
BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
inline BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info)
{
    return GetMonitorInfoW(monitor, info);
}

// The primary monitor's rectangle and work area.
DisplayMonitor PrimaryMonitor();
// The work area of the monitor nearest to the rectangle.
RECT NearestWorkArea(const RECT& rect);
// The bounds of every monitor together.
RECT VirtualScreen();

// The back end's list or a work area in it changed: maximised top-level windows fit the new work
// areas, then every top-level window of every thread gets WM_SETTINGCHANGE with SPI_SETWORKAREA.
// Called with none of the layer's locks held.
void MonitorsChanged();
