#pragma once
// The list's text cell: the kit's static control with the list's margins and its text drawing
// (CListCellText), and a text that names a bitmap of the grid's pool shown as that bitmap.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlStatic : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlStatic)

public:
    explicit CListCtrlStatic(CGXGridCore* grid);

    // The margin m left of the text; m + 1 right of a right-aligned text, else m / 2.
    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;
    CSize AddBorderSize(CSize content, const CGXStyle& style) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;

    // Half the system's frame width, and no less than 2.
    static int Margin();
};
