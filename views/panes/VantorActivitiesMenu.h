#pragma once
// The context menu of a cell of the side pane's activities list: the editing mode, adding and removing,
// undo, moving rows, the clipboard with its Paste Special choices, Select All, scheduling by pattern
// while the institution uses recurrence properties, and moving or deleting the cells. Its commands go
// to the thread's main window, whence the timetable view carries them out.

#include "platform/mfc/Menu.h"

class CVantorView;

class CVantorActivitiesMenu {
public:
    static constexpr UINT kMainMenu = 128;
    static constexpr int kListPopup = 11;
    static constexpr UINT kPasteSpecialMenu = 33769;

    // False when the resources lack the menu.
    bool Build(CVantorView& view);
    // Null before Build.
    CMenu* GetPopup() const;

private:
    // The Add sub-menu without its New entry, the plain Add entry when nothing is left in it.
    static void CompleteAddMenu(CMenu& popup);

    CMenu m_menu;
    CMenu m_pasteSpecial;
};
