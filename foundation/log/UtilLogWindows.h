#pragma once
// What the log sinks need of the window framework. The framework supplies it as it starts; until then,
// and in runs without windows, logs have the plain colours, echo nothing and take no screenshots.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CUtilLogWindows {
public:
    virtual ~CUtilLogWindows() = default;

    // The colour of a slot of the current theme's colour table.
    virtual COLORREF GetThemeColor(int slot) const = 0;
    // Posts the rich text to the main window of the calling framework thread as WM_APP_LOG_ECHO (0x79A),
    // wParam the text, which the window deletes; false, the text dropped, when the thread has no main
    // window. Never waits for the window's thread.
    virtual bool PostEcho(std::unique_ptr<CString> richText) = 0;
    // Captures the window of a screenshot word into a PNG file; false when no picture was written.
    virtual bool CaptureWindow(DWORD window, const CString& path) = 0;
};

// The window that a sink tells after each entry which file it writes: the framework's adapter sends
// its window WM_USER + 16 (0x410) with wParam pointing to the path and lParam 0.
class CUtilLogNotify {
public:
    virtual ~CUtilLogNotify() = default;

    virtual void OnLogWritten(const CString& file) = 0;
};

// The services stay the caller's; null takes them away again.
void SetLogWindows(CUtilLogWindows* windows);
CUtilLogWindows* GetLogWindows();
