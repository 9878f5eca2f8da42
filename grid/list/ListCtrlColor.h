#pragma once
// A colour swatch of the colours listed in the cell's text, at most 30 pixels wide, placed by the
// cell's alignment; nothing for black and white alone.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlColor : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlColor)

public:
    static constexpr int kSwatchWidth = 30;

    explicit CListCtrlColor(CGXGridCore* grid);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
};
