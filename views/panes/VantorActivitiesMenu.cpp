/*
 * Adapts the list's popup from the main menu resource to the activities list and readies it for
 * owner drawing. Build is the only entry that changes anything: it trims the Add sub-menu, hangs
 * the paste choices below Paste and appends the cell commands. The popup belongs to m_menu, so the
 * pointer from GetPopup is good only while this object lives.
 */
#include "views/panes/VantorActivitiesMenu.h"

#include "views/VantorView.h"

namespace {

constexpr UINT kNewCommand = 3686;
constexpr UINT kAddCommand = 3673;
constexpr UINT kPasteCommand = 3360;
constexpr UINT kScheduleByPatternCommand = 5339;
constexpr UINT kMoveCellsCommand = 6230;
constexpr UINT kDeleteCellsCommand = 5589;
constexpr int kAddPosition = 2;

// An item that opens a sub-menu has no command id in GetMenuItemID, so only plain items match; -1
// means not found.
int PositionOfCommand(const CMenu& popup, UINT command)
{
    for (int position = 0; position < popup.GetMenuItemCount(); ++position)
        if (popup.GetMenuItemID(position) == command)
            return position;
    return -1;
}

}  // namespace

bool CVantorActivitiesMenu::Build(CVantorView& view)
{
    if (!m_menu.LoadMenu(kMainMenu))
        return false;
    CMenu* const popup = GetPopup();
    if (popup == nullptr)
        return false;
    CompleteAddMenu(*popup);
    if (const int paste = PositionOfCommand(*popup, kPasteCommand); paste >= 0 && m_pasteSpecial.LoadMenu(kPasteSpecialMenu))
        if (CMenu* const pastes = m_pasteSpecial.GetSubMenu(0)) {
            popup->InsertMenu(static_cast<UINT>(paste + 1), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(pastes->m_hMenu),
                              L"Paste Special");
            // The list's popup owns it now.
            m_pasteSpecial.RemoveMenu(0, MF_BYPOSITION);
        }
    if (view.HasRecurrenceProperties()) {
        popup->AppendMenu(MF_SEPARATOR);
        popup->AppendMenu(MF_STRING, kScheduleByPatternCommand);
    }
    popup->AppendMenu(MF_SEPARATOR);
    popup->AppendMenu(MF_STRING, kMoveCellsCommand);
    popup->AppendMenu(MF_STRING, kDeleteCellsCommand);
    // Comes last, so that the popup is handed over with its final items.
    m_drawing.MakeOwnerDraw(popup);
    return true;
}

void CVantorActivitiesMenu::CompleteAddMenu(CMenu& popup)
{
    CMenu* const add = popup.GetSubMenu(kAddPosition);
    if (add == nullptr)
        return;
    add->DeleteMenu(kNewCommand, MF_BYCOMMAND);
    // The view fills no entries that add by kind yet, so the plain entry stands for them.
    if (add->GetMenuItemCount() == 0) {
        // DeleteMenu destroys the emptied sub-menu too, so add is dead from here on.
        popup.DeleteMenu(kAddPosition, MF_BYPOSITION);
        popup.InsertMenu(kAddPosition, MF_BYPOSITION | MF_STRING, kAddCommand);
    }
}

CMenu* CVantorActivitiesMenu::GetPopup() const
{
    return m_menu.m_hMenu != nullptr ? m_menu.GetSubMenu(kListPopup) : nullptr;
}
