#include "platform/ui/HtmlHelp.h"

#include "platform/ui/ShellExecute.h"
#include "platform/ui/WindowState.h"

#include <string>

HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR)
{
    if (command != HH_DISPLAY_TOPIC || !file)
        return nullptr;
    std::wstring path(file);
    path = path.substr(0, path.find(L"::"));
    ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return nullptr;
}
