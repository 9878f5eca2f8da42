#pragma once
// The grid kit's check list combo box: a combo box whose drop list (CGXCheckComboListBox) ticks
// and clears its entries as they are pressed instead of picking one. The value of the cell is the
// texts of its ticked entries, one a line, in the list's order; the entries it names are ticked as
// the list drops. Enter stores the ticked entries once the control's validation accepts them.

#include "platform/grid/controls/GridComboBox.h"

class CGXCheckListComboBox : public CGXComboBox {
    DECLARE_DYNAMIC(CGXCheckListComboBox)

public:
    using CGXComboBox::CGXComboBox;

    // While the list is down, the texts of its ticked entries.
    CString GetCurrentText(int row, int col) const override;
    void OnListClicked() override;

protected:
    std::unique_ptr<CGXComboListBox> CreateDropList(CWnd* parent, UINT id) override;
    BOOL DropList(int row, int col) override;
    // The kit's own dropping of a check list, which a subclass's DropList calls: the list drops
    // and the entries of the cell's value are ticked.
    BOOL DropCheckList(int row, int col);
    BOOL StoreSelection(int row, int col) override;
};
