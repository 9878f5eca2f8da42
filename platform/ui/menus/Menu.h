#pragma once
// Menus behind HMENU handles: each a list of items, an item being a command with an id, a separator
// or a popup that opens a sub-menu, with its type and state flags, its text and the caller's item
// data. A menu owns its sub-menus: destroying it destroys them. Calls that name an item by command
// (MF_BYCOMMAND) search the menu and its sub-menus depth first and act on the sub-menu that holds
// the item. Menus are the process's; any thread may use them.

#include "platform/ui/WindowTypes.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_DEFAULT = 0x1000;

inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
inline constexpr UINT MFT_RIGHTORDER = 0x2000;
inline constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_DISABLED = MF_GRAYED | MF_DISABLED;
inline constexpr UINT MFS_GRAYED = MFS_DISABLED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_HILITE = MF_HILITE;
inline constexpr UINT MFS_DEFAULT = MF_DEFAULT;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;

struct MENUITEMINFOW {
    UINT cbSize = sizeof(MENUITEMINFOW);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    ULONG_PTR dwItemData = 0;
    LPWSTR dwTypeData = nullptr;  // MIIM_STRING: the text; on reading, the buffer of cch characters
    UINT cch = 0;
};
using LPMENUITEMINFOW = MENUITEMINFOW*;

struct MenuItem {
    UINT type = MFT_STRING;  // the MFT_ flags
    UINT state = 0;          // the MFS_ flags
    UINT id = 0;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    std::wstring text;
};

struct Menu {
    std::vector<MenuItem> items;
    DWORD contextHelpId = 0;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, depth first, its sub-menus; FALSE for a handle that has gone.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// -1 for a handle that has gone.
int GetMenuItemCount(HMENU menu);
// -1 for a popup or a position past the end.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's MF_ state and type flags, with MF_POPUP and the sub-menu's item count in the high
// byte for a popup; -1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The text's length; with a buffer, at most capacity - 1 characters and a null are copied.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags);

// The new item of the flags: MF_POPUP names its sub-menu in idOrMenu, MF_OWNERDRAW carries item
// data in place of the text, MF_SEPARATOR has neither.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR item);
// Before the item that position names; a position past the end appends.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item);
// The item becomes what the flags make of it; a sub-menu that it no longer opens is destroyed.
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item);
// Takes the item out; its sub-menu lives on.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out and destroys its sub-menu.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
// The check or enabled state before (MF_CHECKED, MF_GRAYED...), -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Also answers the state before (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);

BOOL SetMenuContextHelpId(HMENU menu, DWORD id);
DWORD GetMenuContextHelpId(HMENU menu);
