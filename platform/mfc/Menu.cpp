/*
 * Ties a menu handle to an object and passes the item calls on to the platform with that handle.
 * Attach and Detach keep m_hMenu and the thread's permanent map in step, and loading, creating and
 * destroying go through them. The map is thread-local, so FromHandle finds an attached object only
 * on the thread that attached it.
 */
#include "platform/mfc/Menu.h"

#include "platform/mfc/runtime/HandleMap.h"
#include "platform/mfc/runtime/ThreadState.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/menus/MenuResource.h"

namespace {

using MenuObjectMap = HandleMap<HMENU, CMenu, &CMenu::m_hMenu>;

}  // namespace

CMenu::~CMenu()
{
    // Does nothing for a temporary object: the map nulls m_hMenu before deleting it, so the
    // borrowed menu survives.
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    return MenuObjectMap::FromHandle<CMenu>(menu);
}

void CMenu::DeleteTempMap()
{
    MenuObjectMap::DeleteTemporaries();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !menu)
        return FALSE;
    m_hMenu = menu;
    MenuObjectMap::Attach(menu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    if (menu)
        MenuObjectMap::Detach(menu);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // Tested before loading, since Attach would refuse a second menu and leave the new handle
    // without an owner. A failed load gives null, which Attach turns into FALSE.
    return !m_hMenu && Attach(::LoadMenuW(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id))));
}

BOOL CMenu::CreatePopupMenu()
{
    return !m_hMenu && Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detaching first empties the object and its map entry even if the platform call fails, so a
    // reused handle value cannot lead back to it.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int position) const
{
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu, item, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // Without a buffer the call only measures: "Open" gives 4, and the second call is told 5 to
    // fit the terminator.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    ::GetMenuStringW(m_hMenu, item, text.GetBufferSetLength(length), length + 1, flags);
    text.ReleaseBuffer(length);
    return length;
}

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFOW info, BOOL byPosition) const
{
    return ::GetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, const MENUITEMINFOW* info, BOOL byPosition)
{
    return ::SetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    return ::AppendMenuW(m_hMenu, flags, idOrMenu, item);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    return ::InsertMenuW(m_hMenu, position, flags, idOrMenu, item);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    return ::ModifyMenuW(m_hMenu, position, flags, idOrMenu, item);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    return ::RemoveMenu(m_hMenu, position, flags);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return ::DeleteMenu(m_hMenu, position, flags);
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    return ::CheckMenuItem(m_hMenu, item, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, flags));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    AFX_THREAD_STATE* const state = AfxGetThreadState();
    // The copy lets tracking nest: a menu opened while another is up restores the outer menu and
    // window when it closes.
    const AFX_THREAD_STATE before = *state;
    state->m_hTrackingMenu = m_hMenu;
    state->m_hTrackingWindow = owner->GetSafeHwnd();
    const BOOL result = ::TrackPopupMenu(m_hMenu, flags, x, y, 0, state->m_hTrackingWindow, rect);
    *state = before;
    return result;
}

BOOL CMenu::SetMenuContextHelpId(DWORD id)
{
    return ::SetMenuContextHelpId(m_hMenu, id);
}

DWORD CMenu::GetMenuContextHelpId() const
{
    return ::GetMenuContextHelpId(m_hMenu);
}
