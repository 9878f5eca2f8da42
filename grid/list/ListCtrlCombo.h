#pragma once
// The list's text-fit combo box: the kit's combo over the cell's choice list, with the list's drop
// button (which this combo never shows, its current cell keeping the button's room free), and its
// drop list (CListCtrlComboList) as wide as the cell or, when that is wider, its widest entry with a scroll bar's room,
// 200 pixels high. The entries are measured in a font made at the first drop from that cell's font
// in the language's character set.

#include "platform/grid/controls/GridComboBox.h"
#include "platform/mfc/GdiObject.h"

class CListCtrlCombo : public CGXComboBox {
    DECLARE_DYNAMIC(CListCtrlCombo)

public:
    explicit CListCtrlCombo(CGXGridCore* grid);

    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;

protected:
    std::unique_ptr<CGXComboListBox> CreateDropList(CWnd* parent, UINT id) override;
    void FillDropList(CListBox* list, int row, int col, const CGXStyle& style) override;
    CRect GetDropRect(int row, int col, int height) const override;

private:
    CFont m_listFont;
    bool m_bFontMade = false;
    int m_widestEntry = 0;
};
