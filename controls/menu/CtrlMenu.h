#pragma once
// Menus drawn by the program. The menu resources hold command ids and, in place of texts, placeholders
// with one-character markers; making a menu owner-drawn gives each item a record with the text and
// icon of its command's phrase and its keyboard shortcut, and the owner window forwards the menus'
// WM_MEASUREITEM and WM_DRAWITEM here. Markers of a resource text:
//   ">" first: the rest is shown as it is, never looked up;
//   "^" first: the phrase after a "^" (the resource text itself when longer), drawn a size smaller;
//   "~" last: the command's shortcut keys in a column at the trailing side;
//   "[" first: up to "]" an image key ("list:index") of the item's icon;
//   "|" first: the caption in bold; "#" first: centred, not moved when pressed;
//   "..." last: the shown text ends in "...".

#include "graphics/GrfxButton.h"
#include "graphics/GrfxKeyCaps.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/OwnerDraw.h"

#include <memory>
#include <vector>

class CDC;
class CMenu;

// The command that sends an e-mail to the maker's support.
inline constexpr int ID_SEND_EMAIL_TO = 5534;

class CCtrlMenu {
public:
    // The record of one owner-drawn item, whose pointer is the item's data.
    class CCtrlMenuItem {
    public:
        explicit CCtrlMenuItem(CCtrlMenu* menu);

        CCtrlMenu* owner;
        CGrfxButton button;
        CGrfxKeyCaps keys;  // the shortcut, when the resource text asked for it
        int id = 0;         // kSubmenu for a submenu, 0 for a separator
        int number = 0;     // among the menu's commands from 1; 0 for the others
        CString text;       // shown, after its leading markers
    };

    static constexpr int kSubmenu = -2;

    CCtrlMenu() = default;
    virtual ~CCtrlMenu();
    CCtrlMenu(const CCtrlMenu&) = delete;
    CCtrlMenu& operator=(const CCtrlMenu&) = delete;

    // Every item of the menu and of its submenus, keeping their ids, states and submenus.
    void MakeOwnerDraw(CMenu* menu, int context = 0);
    // Both false for an item that is not one of this object's menu items.
    bool MeasureItem(MEASUREITEMSTRUCT* measure);
    bool DrawItem(DRAWITEMSTRUCT* draw);

    // The records made so far, in the order they were made.
    const std::vector<std::unique_ptr<CCtrlMenuItem>>& Items() const { return m_items; }

    int m_imageSizeClass = 3;

private:
    CCtrlMenuItem* CreateItem(CMenu* menu, const CString& resourceText, int id);
    CCtrlMenuItem* Find(ULONG_PTR data) const;
    void DrawItemUnmirrored(CCtrlMenuItem& item, CDC* dc, const CRect& rect, UINT state);

    std::vector<std::unique_ptr<CCtrlMenuItem>> m_items;
};

// Removes the commands of the zero-terminated list from the menu and its submenus, then every
// submenu left empty, and the separators that would begin or end a menu or follow another.
void RemoveMenuCommands(CMenu* menu, const UINT* ids);
