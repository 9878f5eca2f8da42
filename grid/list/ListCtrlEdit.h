#pragma once
// The list's text editor, which every list registers: the kit's edit control, its edit window
// placed on one text line inside the cell by the cell's vertical alignment, and every cell that
// is not being edited drawn by the list's text drawing (CListCellText), the note softer only in
// the list's text colour and in black.

#include "platform/grid/controls/GridEditControl.h"

class CListCtrlEdit : public CGXEditControl {
    DECLARE_DYNAMIC(CListCtrlEdit)

public:
    explicit CListCtrlEdit(CGXGridCore* grid);

    // Reading right to left, the edited cell's text starts a pixel further right.
    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;

protected:
    BOOL StartEditing(int row, int col, const CString& text) override;

private:
    bool IsEditing(int row, int col) const;
    // Where the edit window lies over the cell.
    CRect EditRect(int row, int col, const CGXStyle& style);
};
