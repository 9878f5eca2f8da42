#include "platform/ui/HtmlHelp.h"

#include "platform/ui/ShellExecute.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <string>

HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR)
{
    if (command != HH_DISPLAY_TOPIC || !file)
        return nullptr;
    const std::wstring whole(file);
    const std::wstring path = whole.substr(0, whole.find(L"::"));
    const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= 32)
        MessageBoxW(owner, (L"Cannot open the help file \"" + path + L"\".").c_str(), L"Help", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}
