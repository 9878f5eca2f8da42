#pragma once
// A list text cell of several image lines, each ended by a line feed; a line that begins with "|"
// is bold.

#include "grid/list/ListPictureStatic.h"

class CListCtrlMultiLine : public CListPictureStatic {
    DECLARE_DYNAMIC(CListCtrlMultiLine)

public:
    explicit CListCtrlMultiLine(CGXGridCore* grid);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
};
