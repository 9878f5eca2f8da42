/*
 * Holds the process's menus in one table of handle slots and carries out the menu calls on them. A
 * call takes the table's lock, turns the handle and the item's position or command id into a
 * MenuPlace, and reads or changes the item there. Sub-menus are stored as handles, not pointers,
 * so each use looks them up again and copes with one destroyed in the meantime. The helpers that
 * find or destroy menus take no lock themselves: their callers must hold it, and must keep it as
 * long as they use the pointers they get.
 */
#include "platform/ui/menus/Menu.h"

#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/HandleSlots.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// The callers' flags word mixes state, type and instructions; these two masks split it. MF_POPUP
// and MF_BYPOSITION are in neither, so they are never stored in an item.
constexpr UINT kMenuStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kMenuTypeFlags = MF_SEPARATOR | MF_OWNERDRAW | MF_RIGHTJUSTIFY | MFT_RIGHTORDER;

// Every menu call holds the one lock: menus are small, and sub-menus are reached through it.
struct MenuTable {
    std::recursive_mutex lock;
    HandleSlots<Menu> slots;
};

MenuTable& TheMenus()
{
    // Never deleted, so menu calls made while static objects are being destroyed still find the
    // table.
    static MenuTable* const menus = new MenuTable;
    return *menus;
}

// Sets the last error when the handle is not open. Code for which a dead handle is no error, such
// as DestroyOpenMenu and IsMenu, asks the slots directly instead.
Menu* FindMenu(HMENU menu)
{
    const auto* found = TheMenus().slots.Find(reinterpret_cast<UINT_PTR>(menu));
    if (!found) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return found->get();
}

HMENU OpenMenu()
{
    const std::lock_guard guard(TheMenus().lock);
    return reinterpret_cast<HMENU>(TheMenus().slots.Open(std::make_shared<Menu>()));
}

// The menu and the sub-menus it holds; a null handle, or one destroyed already, is let be.
void DestroyOpenMenu(HMENU menu)
{
    const auto value = reinterpret_cast<UINT_PTR>(menu);
    if (!TheMenus().slots.Find(value))
        return;
    // The slot is closed before the sub-menus are visited, so a menu that is reached again through
    // them is no longer found and the recursion ends. The shared pointer keeps the items alive for
    // the loop.
    const std::shared_ptr<Menu> closed = TheMenus().slots.Close(value);
    for (const MenuItem& item : closed->items)
        DestroyOpenMenu(item.subMenu);
}

// Good only until the menu's items are inserted or erased, or the menu is destroyed. For a command
// id the menu may be a sub-menu of the one that was asked about.
struct MenuPlace {
    Menu* menu;
    size_t index;
};

// The command's item in the menu or, depth first, in its sub-menus.
std::optional<MenuPlace> FindCommand(Menu& menu, UINT id)
{
    for (size_t at = 0; at < menu.items.size(); ++at) {
        const MenuItem& item = menu.items[at];
        // An item with a sub-menu is searched but never matches by its own id. Where ids repeat,
        // the first in this order wins.
        if (item.subMenu) {
            if (Menu* sub = FindMenu(item.subMenu)) {
                if (auto found = FindCommand(*sub, id))
                    return found;
            }
        } else if (item.id == id && (item.type & MFT_SEPARATOR) == 0) {
            return MenuPlace{&menu, at};
        }
    }
    return std::nullopt;
}

std::optional<MenuPlace> FindItem(HMENU handle, UINT item, bool byPosition)
{
    Menu* menu = FindMenu(handle);
    if (!menu)
        return std::nullopt;
    // A position counts in this menu alone and never reaches into sub-menus. An index past the end
    // gives nothing without setting the last error.
    if (byPosition)
        return item < menu->items.size() ? std::optional(MenuPlace{menu, item}) : std::nullopt;
    return FindCommand(*menu, item);
}

MenuItem& ItemAt(const MenuPlace& place)
{
    return place.menu->items[place.index];
}

// What the flags of AppendMenu, InsertMenu and ModifyMenu make.
MenuItem ItemOfFlags(UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    MenuItem item;
    item.type = flags & kMenuTypeFlags;
    item.state = flags & kMenuStateFlags;
    // The same argument is a menu handle or a command id, as MF_POPUP tells; a plain separator
    // takes neither.
    if (flags & MF_POPUP)
        item.subMenu = reinterpret_cast<HMENU>(idOrMenu);
    else if ((flags & MF_SEPARATOR) == 0)
        item.id = static_cast<UINT>(idOrMenu);
    // For an owner-drawn item the text pointer is the program's own value: it is kept as data and
    // never read as a string, so this test has to come first.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text && (flags & MF_SEPARATOR) == 0)
        item.text = text;
    return item;
}

// Asked before an item is inserted or replaced, so that a dead sub-menu handle fails the call with
// the menu unchanged.
bool ValidPopup(UINT flags, UINT_PTR idOrMenu)
{
    return (flags & MF_POPUP) == 0 || FindMenu(reinterpret_cast<HMENU>(idOrMenu));
}

BOOL TakeItemOut(HMENU menu, UINT position, UINT flags, bool destroySubMenu)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, position, flags & MF_BYPOSITION);
    if (!place)
        return FALSE;
    // Read before the erase, after which the place no longer refers to this item.
    const HMENU subMenu = ItemAt(*place).subMenu;
    place->menu->items.erase(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (destroySubMenu)
        DestroyOpenMenu(subMenu);
    return TRUE;
}

// Without a buffer, the length that one would need.
int CopyMenuText(const std::wstring& text, LPWSTR buffer, size_t capacity)
{
    // The text "Open" gives 4 here.
    if (!buffer || capacity == 0)
        return static_cast<int>(text.size());
    return static_cast<int>(CopyToBuffer(text, buffer, capacity));
}

}  // namespace

HMENU CreateMenu()
{
    return OpenMenu();
}

HMENU CreatePopupMenu()
{
    return OpenMenu();
}

BOOL DestroyMenu(HMENU menu)
{
    const std::lock_guard guard(TheMenus().lock);
    if (!FindMenu(menu))
        return FALSE;
    DestroyOpenMenu(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    const std::lock_guard guard(TheMenus().lock);
    return TheMenus().slots.Find(reinterpret_cast<UINT_PTR>(menu)) != nullptr;
}

int GetMenuItemCount(HMENU menu)
{
    const std::lock_guard guard(TheMenus().lock);
    const Menu* found = FindMenu(menu);
    return found ? static_cast<int>(found->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = position < 0 ? std::nullopt : FindItem(menu, static_cast<UINT>(position), true);
    // An item that opens a sub-menu gives -1 just as a missing one does, whatever id it holds.
    return place && !ItemAt(*place).subMenu ? ItemAt(*place).id : static_cast<UINT>(-1);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = position < 0 ? std::nullopt : FindItem(menu, static_cast<UINT>(position), true);
    return place ? ItemAt(*place).subMenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, item, flags & MF_BYPOSITION);
    if (!place)
        return static_cast<UINT>(-1);
    const MenuItem& found = ItemAt(*place);
    UINT state = found.state | found.type;
    if (found.subMenu) {
        const Menu* sub = FindMenu(found.subMenu);
        // The number of items goes above the low byte: a checked item whose sub-menu has 3 items
        // gives 0x0318, from MF_CHECKED 0x08, MF_POPUP 0x10 and 3 << 8. A sub-menu already
        // destroyed counts as empty.
        state |= MF_POPUP | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, item, flags & MF_BYPOSITION);
    if (!place) {
        CopyMenuText(L"", buffer, static_cast<size_t>(std::max(capacity, 0)));
        return 0;
    }
    // A negative capacity is raised to 0 first, as the cast would turn it into a huge size.
    return CopyMenuText(ItemAt(*place).text, buffer, static_cast<size_t>(std::max(capacity, 0)));
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    // The largest UINT lies past any end, and InsertMenuW cuts it down to the item count.
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrMenu, item);
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    const std::lock_guard guard(TheMenus().lock);
    Menu* found = FindMenu(menu);
    if (!found || !ValidPopup(flags, idOrMenu))
        return FALSE;
    // Position 9 in a menu of 3 items becomes 3, the end. Without MF_BYPOSITION this place is only
    // a start: the command's own place takes over, and the new item goes in before it, in
    // whichever sub-menu holds it.
    MenuPlace place{found, std::min<size_t>(position, found->items.size())};
    if ((flags & MF_BYPOSITION) == 0) {
        const auto command = FindCommand(*found, position);
        if (!command)
            return FALSE;
        place = *command;
    }
    place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index),
        ItemOfFlags(flags, idOrMenu, item));
    return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR item)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, position, flags & MF_BYPOSITION);
    if (!place || !ValidPopup(flags, idOrMenu))
        return FALSE;
    // The item is replaced whole, so state that the flags leave out, such as a check mark, is
    // lost.
    MenuItem replaced = ItemOfFlags(flags, idOrMenu, item);
    const HMENU before = ItemAt(*place).subMenu;
    ItemAt(*place) = std::move(replaced);
    // Passing the item's present sub-menu again keeps it open; only one that the item no longer
    // holds is destroyed.
    if (before != ItemAt(*place).subMenu)
        DestroyOpenMenu(before);
    return TRUE;
}

// The sub-menu stays open under its own handle, but destroying the parent no longer reaches it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return TakeItemOut(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return TakeItemOut(menu, position, flags, true);
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = info ? FindItem(menu, item, byPosition) : std::nullopt;
    if (!place)
        return FALSE;
    const MenuItem& found = ItemAt(*place);
    // Fields that the mask does not name are left as the caller had them.
    if (info->fMask & MIIM_FTYPE)
        info->fType = found.type;
    if (info->fMask & MIIM_STATE)
        info->fState = found.state;
    if (info->fMask & MIIM_ID)
        info->wID = found.id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = found.subMenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found.data;
    // On entry cch is the buffer's capacity, on return the length, so a call with a null
    // dwTypeData measures the text.
    if (info->fMask & MIIM_STRING)
        info->cch = static_cast<UINT>(CopyMenuText(found.text, info->dwTypeData, info->cch));
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = info ? FindItem(menu, item, byPosition) : std::nullopt;
    // The sub-menu handle is checked before any field is written, so a failed call changes
    // nothing. A null one is accepted and detaches the sub-menu.
    if (!place || ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && !FindMenu(info->hSubMenu)))
        return FALSE;
    MenuItem& found = ItemAt(*place);
    if (info->fMask & MIIM_FTYPE)
        found.type = info->fType & kMenuTypeFlags;
    if (info->fMask & MIIM_STATE)
        found.state = info->fState & kMenuStateFlags;
    if (info->fMask & MIIM_ID)
        found.id = info->wID;
    // The sub-menu held before is not destroyed here, unlike in ModifyMenuW.
    if (info->fMask & MIIM_SUBMENU)
        found.subMenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        found.data = info->dwItemData;
    if (info->fMask & MIIM_STRING)
        found.text = info->dwTypeData ? info->dwTypeData : L"";
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, item, flags & MF_BYPOSITION);
    if (!place)
        return static_cast<DWORD>(-1);
    MenuItem& found = ItemAt(*place);
    const DWORD before = found.state & MF_CHECKED;
    // Flags without MF_CHECKED clear the mark. The earlier mark is returned, so 0 means unchecked
    // and -1 that there is no such item.
    found.state = (found.state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return before;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    const std::lock_guard guard(TheMenus().lock);
    const auto place = FindItem(menu, item, flags & MF_BYPOSITION);
    if (!place)
        return -1;
    MenuItem& found = ItemAt(*place);
    const UINT before = found.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither enable the item. Enabling a grayed
    // one returns MF_GRAYED; 0 means it was enabled already, and the -1 above that it was not
    // found.
    found.state = (found.state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(before);
}

BOOL SetMenuContextHelpId(HMENU menu, DWORD id)
{
    const std::lock_guard guard(TheMenus().lock);
    Menu* found = FindMenu(menu);
    if (!found)
        return FALSE;
    found->contextHelpId = id;
    return TRUE;
}

DWORD GetMenuContextHelpId(HMENU menu)
{
    const std::lock_guard guard(TheMenus().lock);
    const Menu* found = FindMenu(menu);
    // A handle that is not open gives 0 too, and only the last error set by FindMenu tells the
    // difference.
    return found ? found->contextHelpId : 0;
}
