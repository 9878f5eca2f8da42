/*
 * Reads the window's class name; a null handle or a failed read gives false.
 */
#include "controls/WindowKinds.h"

#include "platform/mfc/values/String.h"
#include "platform/ui/windows/WindowClass.h"

bool IsEditWindow(HWND window)
{
    wchar_t name[16] = {};
    return window != nullptr && ::GetClassNameW(window, name, 16) > 0 && CString(name).CompareNoCase(L"Edit") == 0;
}
