#include "controls/menu/ContextMenu.h"

#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/menus/PopupMenu.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

bool IsSeparatorAt(const CMenu& menu, int position)
{
    return position >= 0 && position < menu.GetMenuItemCount() &&
           (menu.GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

int PositionOfCommand(const CMenu& menu, UINT command)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (menu.GetMenuItemID(position) == command)
            return position;
    return -1;
}

// The command's first item, and the separator that would then end or begin the menu or follow
// another.
void RemoveContextCommand(CMenu& menu, UINT command)
{
    const int position = PositionOfCommand(menu, command);
    if (position < 0)
        return;
    menu.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
    const int count = menu.GetMenuItemCount();
    if (position == count) {
        if (IsSeparatorAt(menu, position - 1))
            menu.DeleteMenu(static_cast<UINT>(position - 1), MF_BYPOSITION);
    } else if (position == 0 ? IsSeparatorAt(menu, 0) : IsSeparatorAt(menu, position - 1) && IsSeparatorAt(menu, position)) {
        menu.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
    }
}

}  // namespace

UINT TrackContextMenu(CWnd* owner, UINT menuId, int x, int y, const UINT* removeIds)
{
    if (x == -1 && y == -1) {
        POINT cursor{};
        GetCursorPos(&cursor);
        x = cursor.x;
        y = cursor.y;
    }
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return 0;
    CMenu* const popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return 0;
    for (const UINT* id = removeIds; id != nullptr && *id != 0; ++id)
        RemoveContextCommand(*popup, *id);
    popup->SetMenuContextHelpId(menuId);
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0);
    return static_cast<UINT>(popup->TrackPopupMenu(flags, x, y, owner));
}
