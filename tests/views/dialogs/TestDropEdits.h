#pragma once
// For the property dialogs' tests: a value cell edited through its drop-down as the user edits it,
// the choice made on the open page and the drop closed with it accepted, so that the tree commits
// the edit and tells its owner.

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "tests/support/ui/InputScript.h"

#include <functional>

namespace test {

// False when the cell opened no drop-down.
inline bool EditThroughDrop(CCtrlTree& tree, HTREEITEM row, const std::function<void(CCtrlDrop&)>& choose)
{
    if (row == nullptr || !tree.EditItem(row, 1, false, 0) || tree.GetEditDrop() == nullptr)
        return false;
    CCtrlDrop& drop = *tree.GetEditDrop();
    choose(drop);
    drop.ShowDropDown(false, 0, 0, 0, 0, true);
    PumpUntilIdle();
    return true;
}

// The rows of the page with the texts checked, and no others.
inline bool CheckInDrop(CCtrlTree& tree, HTREEITEM row, std::initializer_list<const wchar_t*> texts)
{
    bool found = true;
    const bool edited = EditThroughDrop(tree, row, [&](CCtrlDrop& drop) {
        CCtrlTree* const page = drop.GetDropTree();
        if (page == nullptr) {
            found = false;
            return;
        }
        page->SetChoices(CCtrlTreeChoices(), false);
        
        for (const wchar_t* text : texts) {
            const HTREEITEM item = page->FindItemByText(text, 0, TVI_ROOT, true);
            found = found && item != nullptr;
            if (item != nullptr)
                page->SetCheck(item, true, 1, true);
        }
    });
    return edited && found;
}

// The day chosen on the calendar page, as a press on it chooses it; an invalid date chooses none.
inline bool ChooseDateInDrop(CCtrlTree& tree, HTREEITEM row, const COleDateTime& date)
{
    bool chosen = false;
    const bool edited = EditThroughDrop(tree, row, [&](CCtrlDrop& drop) {
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCurCtrlWnd());
        if (calendar == nullptr)
            return;
        chosen = calendar->SelectSingleDate(date);
        calendar->SendMessage(WM_APP_CALENDAR_SELECTED, 0, 0);
    });
    return edited && chosen;
}

}  // namespace test
