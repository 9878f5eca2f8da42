/*
 * Opens a help file through ShellExecuteW and reports a failure to the user, answering null in
 * either case.
 */
#include "platform/ui/shell/HtmlHelp.h"

#include "platform/ui/shell/ShellExecute.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <string>

HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR)
{
    if (command != HH_DISPLAY_TOPIC || !file)
        return nullptr;
    const std::wstring whole(file);
    // Without "::" the search gives npos and the whole name is kept; "guide.chm::/start.htm"
    // becomes "guide.chm".
    const std::wstring path = whole.substr(0, whole.find(L"::"));
    const HINSTANCE opened = ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW answers with a number in place of a handle, and values up to 32 are errors.
    if (reinterpret_cast<INT_PTR>(opened) <= 32) {
        const std::wstring text = L"Cannot open the help file \"" + path + L"\".";
        MessageBoxW(owner, text.c_str(), L"Help", MB_OK | MB_ICONEXCLAMATION);
    }
    return nullptr;
}
