#pragma once
// A violation's badge: its caption on a frame a shade darker than the text colour, filled from the
// text colour towards the colour in the item data.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlViolation : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlViolation)

public:
    explicit CListCtrlViolation(CGXGridCore* grid);

    // Nothing but the background for an empty caption.
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // Not while the caption is drawn over the badge.
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase) override;

private:
    bool m_bPaintBackground = true;
};
