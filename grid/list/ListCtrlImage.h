#pragma once
// A list text cell with an image of the strip in its item data: text % size ^ image.

#include "grid/list/ListPictureStatic.h"

class CListCtrlImage : public CListPictureStatic {
    DECLARE_DYNAMIC(CListCtrlImage)

public:
    explicit CListCtrlImage(CGXGridCore* grid);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
};
