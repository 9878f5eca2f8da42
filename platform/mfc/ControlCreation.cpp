/*
 * Creates a child control or an owned popup and binds it to a CWnd object that has no window yet,
 * leaving no window behind when the binding fails.
 */
#include "platform/mfc/ControlCreation.h"

#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"

namespace {

// The window that make makes, subclassed by the object, which must have none yet.
template <class Make>
BOOL MakeSubclassed(CWnd& control, Make make)
{
    if (control.m_hWnd != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // The window is made only after the check above, so a refused call creates nothing.
    const HWND window = make();
    if (window == nullptr)
        return FALSE;
    if (!control.SubclassWindow(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL CreateSubclassedControl(CWnd& control, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
    CWnd* parent, UINT id)
{
    return MakeSubclassed(control, [&] {
        // CreateWindowEx wants a width and height rather than far edges, and for a child window
        // its menu parameter carries the control id.
        return ::CreateWindowEx(0, className, text != nullptr ? text : L"", style | WS_CHILD, rect.left, rect.top,
            rect.right - rect.left, rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    });
}

BOOL CreateSubclassedPopup(CWnd& control, DWORD exStyle, LPCTSTR className, DWORD style, CWnd* owner)
{
    return MakeSubclassed(control, [&] {
        return ::CreateWindowEx(exStyle, className, L"", style | WS_POPUP, 0, 0, 0, 0,
            owner != nullptr ? owner->m_hWnd : nullptr, nullptr, nullptr, nullptr);
    });
}
