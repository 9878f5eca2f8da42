#include "controls/drop/CtrlDropCtrl.h"

#include "controls/drop/CtrlDrop.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"

namespace {

// The drop's tabs when they are shown, else null.
CCtrlTabs* ShownTabs(CCtrlDrop& drop)
{
    CCtrlTabs& tabs = drop.GetTabs();
    return tabs.m_hWnd != nullptr && tabs.IsWindowVisible() ? &tabs : nullptr;
}

}  // namespace

void CCtrlDropCtrl::SendAtCursor(CWnd& window, UINT message, WPARAM keys)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    window.ScreenToClient(&cursor);
    window.SendMessage(message, keys, MAKELPARAM(cursor.x, cursor.y));
}

bool CCtrlDropCtrl::ForwardLButtonDown()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (CCtrlTabs* const tabs = ShownTabs(*m_pOwner); tabs != nullptr && ::WindowFromPoint(cursor) == tabs->m_hWnd) {
        SendAtCursor(*tabs, WM_LBUTTONDOWN, MK_LBUTTON);
        return true;
    }
    CRect page;
    GetWnd()->GetWindowRect(&page);
    if (page.PtInRect(cursor))
        return false;
    m_pOwner->ShowDropDown(false, 0, 0, 0, 0, false);
    return true;
}

bool CCtrlDropCtrl::ForwardLButtonUp()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CCtrlTabs* const tabs = ShownTabs(*m_pOwner);
    if (tabs == nullptr || ::WindowFromPoint(cursor) != tabs->m_hWnd)
        return false;
    SendAtCursor(*tabs, WM_LBUTTONUP, 0);
    return true;
}

BOOL CCtrlDropCtrl::ForwardMouseMove()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (CCtrlTabs* const tabs = ShownTabs(*m_pOwner))
        SendAtCursor(*tabs, WM_MOUSEMOVE, 0);
    CRect popup;
    m_pOwner->GetPopup().GetWindowRect(&popup);
    if (!popup.PtInRect(cursor))
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
}
