/*
 * Each call does its work on the window's record inside WindowTable::WithWindow, so one lock
 * covers the access and a stale handle gives the failure value with ERROR_INVALID_WINDOW_HANDLE.
 */
#include "platform/ui/windows/WindowProperties.h"

#include "platform/ui/windows/WindowTable.h"

#include <string_view>

namespace {

std::wstring_view NameOf(LPCTSTR name)
{
    // A string view built from a null pointer is undefined, so a null name becomes an empty one.
    return name ? std::wstring_view(name) : std::wstring_view();
}

}  // namespace

BOOL SetProp(HWND window, LPCTSTR name, HANDLE data)
{
    // Checked before the lookup: an empty name gives ERROR_INVALID_PARAMETER even when the handle
    // is stale too.
    if (NameOf(name).empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WindowTable::WithWindow(window, FALSE, [&](Window& found) {
        found.SetProperty(name, data);
        return TRUE;
    });
}

HANDLE GetProp(HWND window, LPCTSTR name)
{
    return WindowTable::WithWindow(window, HANDLE(nullptr), [&](const Window& found) { return found.Property(NameOf(name)); });
}

HANDLE RemoveProp(HWND window, LPCTSTR name)
{
    return WindowTable::WithWindow(window, HANDLE(nullptr), [&](Window& found) { return found.RemoveProperty(NameOf(name)); });
}
