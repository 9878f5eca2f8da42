#pragma once
// The report grid's check box: the kit's check box with the program's tick from its tree strip and
// no box drawn around it, placed a little left of the cell's centre (right of it in a right-to-left
// language). A click only clears a ticked box: any other value stays as it is.

#include "platform/grid/controls/GridCheckBox.h"

class CListCtrlCheckBox : public CGXCheckBox {
    DECLARE_DYNAMIC(CListCtrlCheckBox)

public:
    explicit CListCtrlCheckBox(CGXGridCore* grid);

    void OnClickedButton(int row, int col) override;

protected:
    CRect GetMarkRect(const CRect& rect, const CGXStyle& style) override;
    void DrawMark(CDC* dc, const CRect& mark, UINT state, const CGXStyle& style) override;
};
