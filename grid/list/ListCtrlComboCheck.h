#pragma once
// The list's check-list combo box: a cell that shows its value as text and, in the current cell
// only, the list's drop button sized by the cell's font, which drops a check list
// (CListCtrlComboCheckList) 200 pixels square that the cell's owner fills through the fill
// callback in the cell's item data. The ticked entries become the cell's value once the control
// accepts them.

#include "platform/grid/controls/GridCheckListComboBox.h"

class CListCtrlComboButton;

class CListCtrlComboCheck : public CGXCheckListComboBox {
    DECLARE_DYNAMIC(CListCtrlComboCheck)

public:
    explicit CListCtrlComboCheck(CGXGridCore* grid);

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;
    // The value is picked in the list only: a typed character starts no editing.
    BOOL OnChar(int row, int col, UINT character) override;
    // The ticked entries while the list is down, the cell's value otherwise.
    CString GetCurrentText(int row, int col) const override;
    // The list's own way to drop or close: closing stores the ticks.
    void ShowDropList(bool show);

protected:
    CRect GetButtonRect(const CRect& rect) const override;
    std::unique_ptr<CGXComboListBox> CreateDropList(CWnd* parent, UINT id) override;
    BOOL DropList(int row, int col) override;
    void FillDropList(CListBox* list, int row, int col, const CGXStyle& style) override;
    CRect GetDropRect(int row, int col, int height) const override;
    BOOL StoreSelection(int row, int col) override;

private:
    // The cell's font's text height, measured once.
    int ButtonHeight(const CGXStyle& style) const;

    CListCtrlComboButton* m_button;
    mutable int m_fontHeight = 0;
};
