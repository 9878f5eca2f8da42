#pragma once
// The Activities list's state block: the cell's interior colour darkening away from where the
// language starts its lines, without text.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlState : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlState)

public:
    explicit CListCtrlState(CGXGridCore* grid);

    // A white block, or one without an interior, is plain white without its edge.
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
};
