/*
 * Saves a window's rectangle and maximised state as five profile entries and later puts the window
 * back from them. Saving and restoring share the entry names, a caller's prefix plus a fixed
 * suffix, so both calls need the same prefix. Restoring cuts the rectangle to a work area, which
 * it gets from the same helper that other callers use.
 */
#include "controls/WindowPlacement.h"

#include "document/VantorAppThread.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"

#include <algorithm>

namespace {

constexpr int kSmallestPlacedSize = 100;

// Without an application object there is no profile to read, and the default is returned.
int StoredPlacementValue(const CString& prefix, const wchar_t* suffix, int defaultValue)
{
    CWinApp* const app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(L"Options", prefix + suffix, defaultValue)) : defaultValue;
}

}  // namespace

RECT* GetMonitorWorkArea(RECT* out, HMONITOR monitor)
{
    // Filled before anything can fail: the restoring function ignores the result and uses the
    // rectangle even when null is returned.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, out, 0);
    if (!monitor) {
        const HWND main = GetThreadMainWnd();
        monitor = main ? MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST) : nullptr;
    }
    MONITORINFO info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return nullptr;
    *out = info.rcWork;
    return out;
}

void RestoreWindowPlacement(
    CWnd* window, const CString& prefix, int defaultWidth, int defaultHeight, bool defaultMaximized)
{
    int x = StoredPlacementValue(prefix, L"X", -1);
    int y = StoredPlacementValue(prefix, L"Y", -1);
    int width = StoredPlacementValue(prefix, L"Width", -1);
    int height = StoredPlacementValue(prefix, L"Height", -1);
    const bool maximized = StoredPlacementValue(prefix, L"Maximized", 0) == 1;
    const HWND handle = window->m_hWnd;
    RECT work;
    // -1 stands for a missing entry, and one missing entry discards all four.
    if (x == -1 || y == -1 || width == -1 || height == -1) {
        GetMonitorWorkArea(&work, nullptr);
        SetWindowPos(handle, nullptr, 0, 0, std::min(defaultWidth, static_cast<int>(work.right - work.left)),
            std::min(defaultHeight, static_cast<int>(work.bottom - work.top)), SWP_NOMOVE | SWP_NOZORDER);
        // Without a main window, over the window's owner or its work area.
        window->CenterWindow(CWnd::FromHandle(GetThreadMainWnd()));
        if (defaultMaximized)
            ShowWindow(handle, SW_SHOWMAXIMIZED);
        return;
    }
    const RECT stored{x, y, x + width, y + height};
    GetMonitorWorkArea(&work, MonitorFromRect(&stored, MONITOR_DEFAULTTONEAREST));
    // The size is cut before the position, so the last shift left or up cannot pass the work
    // area's near edge. With a work area from 0 to 1920, x 2500 and width 800: x becomes 1920,
    // then 1920 - 800 = 1120.
    width = std::max(width, kSmallestPlacedSize);
    height = std::max(height, kSmallestPlacedSize);
    x = std::min<int>(x, work.right);
    y = std::min<int>(y, work.bottom);
    width = std::min<int>(width, work.right - work.left);
    height = std::min<int>(height, work.bottom - work.top);
    x = std::max<int>(x, work.left);
    y = std::max<int>(y, work.top);
    if (x + width > work.right)
        x = work.right - width;
    if (y + height > work.bottom)
        y = work.bottom - height;
    if (maximized) {
        WINDOWPLACEMENT placement;
        placement.showCmd = SW_SHOWMAXIMIZED;
        // What was saved for a maximised window is its maximised rectangle, so a smaller one is
        // made for when it is restored down: x 0 and width 1920 give 192 to 1728.
        const int left = x + width / 10;
        const int top = y + height / 10;
        placement.rcNormalPosition = RECT{left, top, left + width * 8 / 10, top + height * 8 / 10};
        SetWindowPlacement(handle, &placement);
    } else {
        SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER);
    }
}

void SaveWindowPlacement(CWnd* window, const CString& prefix)
{
    CWinApp* const app = AfxGetApp();
    if (!app)
        return;
    RECT rect;
    GetWindowRect(window->m_hWnd, &rect);
    app->WriteProfileInt(L"Options", prefix + L"Maximized", IsZoomed(window->m_hWnd) ? 1 : 0);
    app->WriteProfileInt(L"Options", prefix + L"X", rect.left);
    app->WriteProfileInt(L"Options", prefix + L"Y", rect.top);
    app->WriteProfileInt(L"Options", prefix + L"Width", rect.right - rect.left);
    app->WriteProfileInt(L"Options", prefix + L"Height", rect.bottom - rect.top);
}

void ResizeWindowNudge(CWnd* window)
{
    const HWND handle = window->m_hWnd;
    RECT rect;
    GetWindowRect(handle, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Setting the size it already has would bring no WM_SIZE, so the size has to change first and
    // then change back.
    SetWindowPos(handle, nullptr, 0, 0, width - 1, height - 1, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
}
