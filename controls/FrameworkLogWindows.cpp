/*
 * Answers the log sinks through one object registered with SetLogWindows, passing colour requests,
 * echoes and screenshots on to the theme, the main window and the PNG writer.
 */
#include "controls/FrameworkLogWindows.h"

#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "platform/gdi/images/PngFile.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/win/NativePath.h"

COLORREF CFrameworkLogWindows::GetThemeColor(int slot) const
{
    return ::GetThemeColor(slot, 0);
}

bool CFrameworkLogWindows::PostEcho(std::unique_ptr<CString> richText)
{
    const HWND main = GetThreadMainWnd();
    if (main == nullptr || !::PostMessage(main, WM_APP_LOG_ECHO, reinterpret_cast<WPARAM>(richText.get()), 0))
        return false;
    // Ownership passes to the message once it is posted; on the failing path above, the unique_ptr
    // still frees the text.
    richText.release();
    return true;
}

bool CFrameworkLogWindows::CaptureWindow(DWORD window, const CString& path)
{
    const HWND handle = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
    if (!::IsWindow(handle))
        return false;
    const std::optional<PixelImage> pixels = RenderWindow(handle);
    const std::optional<std::string> native = NativePathFromWindows(path);
    return pixels && native && WritePngFile(*pixels, *native);
}

void InstallFrameworkLogWindows()
{
    // Static, because the sinks are given its address and may use it long after this function
    // returns.
    static CFrameworkLogWindows windows;
    SetLogWindows(&windows);
}
