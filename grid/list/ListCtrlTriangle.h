#pragma once
// A corner triangle in the colour of the cell's first border, with a lighter edge running on along
// the cell's foot; nothing in a grid with a transparent background.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlTriangle : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlTriangle)

public:
    explicit CListCtrlTriangle(CGXGridCore* grid);

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
};
