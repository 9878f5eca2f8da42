#pragma once
// Where windows go on the screen: their placement kept in the profile (section "Options", entries
// named by a caller's prefix) and put back inside a monitor's work area, the work area of the monitor
// a window is on, and a nudge that makes a window lay its children out again.

#include "platform/mfc/values/String.h"
#include "platform/ui/display/Monitors.h"

class CWnd;

// The primary work area first; then, for a null monitor, that of the monitor nearest the calling
// thread's main window. Null, the primary work area left in out, without a main window or a monitor.
RECT* GetMonitorWorkArea(RECT* out, HMONITOR monitor);
// The stored rectangle, at least 100 pixels each way, moved and cut into the work area of the
// monitor nearest to it; a window stored maximised shows maximised over an 80 % normal rectangle.
// With nothing stored: the default size cut to the main window's work area, centred on the main
// window inside its work area, maximised when asked.
void RestoreWindowPlacement(CWnd* window, const CString& prefix, int defaultWidth, int defaultHeight,
    bool defaultMaximized);
// "Maximized", "X", "Y", "Width" and "Height" of the window's rectangle as it is now.
void SaveWindowPlacement(CWnd* window, const CString& prefix);
// One pixel narrower and lower, then its size again, shown.
void ResizeWindowNudge(CWnd* window);
