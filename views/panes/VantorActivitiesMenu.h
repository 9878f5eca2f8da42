#pragma once
// The context menu of a cell of the side pane's activities list: the editing mode, adding and removing,
// undo, moving rows, the clipboard with its Paste Special choices, Select All, scheduling by pattern
// while the institution uses recurrence properties, and moving or deleting the cells. Its commands go
// to the thread's main window, whence the timetable view carries them out.

#include "controls/menu/CtrlMenu.h"
#include "platform/mfc/Menu.h"

class CVantorView;

class CVantorActivitiesMenu {
public:
    static constexpr UINT kMainMenu = 128;
    static constexpr int kListPopup = 11;
    static constexpr UINT kPasteSpecialMenu = 33769;

    // False when the resources lack the menu. Its items are drawn by the program: the window the
    // menu is tracked for hands their measuring and drawing to GetDrawing.
    bool Build(CVantorView& view);
    // Null before Build.
    CMenu* GetPopup() const;
    CCtrlMenu& GetDrawing() { return m_drawing; }

private:
    // The Add sub-menu without its New entry, the plain Add entry when nothing is left in it.
    static void CompleteAddMenu(CMenu& popup);

    CMenu m_menu;
    CMenu m_pasteSpecial;
    CCtrlMenu m_drawing;
};
