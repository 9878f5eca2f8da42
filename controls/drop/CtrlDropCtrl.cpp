#include "controls/drop/CtrlDropCtrl.h"

#include "controls/drop/CtrlDrop.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"

bool CCtrlDropCtrl::ForwardLButtonDown()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect page;
    GetWnd()->GetWindowRect(&page);
    if (page.PtInRect(cursor))
        return false;
    m_pOwner->ShowDropDown(false, 0, 0, 0, 0, false);
    return true;
}

bool CCtrlDropCtrl::ForwardLButtonUp()
{
    return false;
}

BOOL CCtrlDropCtrl::ForwardMouseMove()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect popup;
    m_pOwner->GetPopup().GetWindowRect(&popup);
    if (!popup.PtInRect(cursor))
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
}
