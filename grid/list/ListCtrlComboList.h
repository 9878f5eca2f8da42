#pragma once
// The drop list of the list's text-fit combo: the kit's combo list, its items drawn by the list in
// the theme's colours, with themed scroll bars whose borders take the theme's line colour.

#include "controls/scroll/CtrlScrollBars.h"
#include "platform/grid/controls/GridComboListBox.h"

class CListCtrlComboList : public CGXComboListBox {
public:
    explicit CListCtrlComboList(CGXComboBox& combo);
    ~CListCtrlComboList() override;

    // Dropped owned by the owner's top-level window, drawn item by item.
    BOOL CreateDrop(CWnd* owner);
    // As high as an "A" in the list's font.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CCtrlScrollBars m_scrollBars;
};
