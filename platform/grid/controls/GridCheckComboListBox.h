#pragma once
// The drop list of a check list combo box (CGXCheckListComboBox): an owner-drawn list whose
// entries each show a box, ticked while the entry's data is not 0, before their text.

#include "platform/grid/controls/GridComboListBox.h"

class CGXCheckComboListBox : public CGXComboListBox {
public:
    using CGXComboListBox::CGXComboListBox;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
};
