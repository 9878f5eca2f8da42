#include "platform/ui/controls/ControlParent.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

namespace {

HWND ParentToTell(HWND control)
{
    return (static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE)) & WS_CHILD) != 0 ? GetParent(control) : nullptr;
}

}  // namespace

void SendCommandToParent(HWND control, int code)
{
    if (const HWND parent = ParentToTell(control)) {
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code)),
            reinterpret_cast<LPARAM>(control));
    }
}

LRESULT SendNotifyToParent(HWND control, UINT code, NMHDR& header)
{
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    const HWND parent = ParentToTell(control);
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

HBRUSH ControlBrush(HWND control, UINT message, HDC dc)
{
    return ControlBrushFrom(GetParent(control), control, message, dc);
}

HBRUSH ControlBrushFrom(HWND asked, HWND control, UINT message, HDC dc)
{
    const auto dcParameter = reinterpret_cast<WPARAM>(dc);
    const auto self = reinterpret_cast<LPARAM>(control);
    LRESULT brush = asked ? SendMessage(asked, message, dcParameter, self) : 0;
    if (brush == 0)
        brush = DefWindowProc(control, message, dcParameter, self);
    return reinterpret_cast<HBRUSH>(brush);
}
