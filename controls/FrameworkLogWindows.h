#pragma once
// The window framework's answer to the log sinks (foundation/log/UtilLogWindows.h): the current
// theme's colours, the echo of each entry posted to the calling thread's main window, and a
// window's screenshot rendered into a PNG file.

#include "foundation/log/UtilLogWindows.h"

// The echo's rich text, in wParam; the main window deletes it.
inline constexpr UINT WM_APP_LOG_ECHO = 0x79A;

class CFrameworkLogWindows final : public CUtilLogWindows {
public:
    COLORREF GetThemeColor(int slot) const override;
    // Dropped, false, without a main window or when the post fails.
    bool PostEcho(std::unique_ptr<CString> richText) override;
    // False for a window that has gone or whose pixels cannot be written to the path.
    bool CaptureWindow(DWORD window, const CString& path) override;
};

// Installs the process's answer for the log sinks; start-up calls it once the windows may be asked.
void InstallFrameworkLogWindows();
