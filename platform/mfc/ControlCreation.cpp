#include "platform/mfc/ControlCreation.h"

#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowStyles.h"
#include "platform/win/ErrorCodes.h"

BOOL CreateSubclassedControl(CWnd& control, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
    CWnd* parent, UINT id)
{
    if (control.m_hWnd != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    const HWND window = ::CreateWindowEx(0, className, text != nullptr ? text : L"", style | WS_CHILD, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (window == nullptr)
        return FALSE;
    if (!control.SubclassWindow(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    return TRUE;
}
