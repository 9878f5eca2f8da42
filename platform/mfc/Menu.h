#pragma once
// The framework's menu: an object owns the menu it makes, loads or is attached to and destroys it
// when it goes; FromHandle gives the object of a handle, a temporary one of the calling thread for
// a menu that no object owns (GetSubMenu's).

#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/menus/Menu.h"

class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    static CMenu* FromHandle(HMENU menu);
    // Deletes the calling thread's temporary objects; their menus stay.
    static void DeleteTempMap();

    // FALSE when the object has a menu already or the handle is null.
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFOW info, BOOL byPosition = FALSE) const;
    BOOL SetMenuItemInfo(UINT item, const MENUITEMINFOW* info, BOOL byPosition = FALSE);

    BOOL AppendMenu(UINT flags, UINT_PTR idOrMenu = 0, LPCWSTR item = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrMenu = 0, LPCWSTR item = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrMenu = 0, LPCWSTR item = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);

    // As the layer's TrackPopupMenu, with the menu and the owner in the thread's state meanwhile
    // (AfxGetThreadState).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

    BOOL SetMenuContextHelpId(DWORD id);
    DWORD GetMenuContextHelpId() const;

    HMENU m_hMenu = nullptr;
};
