#pragma once
// The ground of the list cells that draw a marker of their record instead of text: column 0 in the
// lists' first-column look, the background unless hollow, then the marker when the cell has a record.

#include "platform/grid/controls/GridStatic.h"

class CListMarkerStatic : public CGXStatic {
    DECLARE_DYNAMIC(CListMarkerStatic)

public:
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // Nothing while the style's interior is hollow.
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase) override;

protected:
    explicit CListMarkerStatic(CGXGridCore* grid);

    virtual void DrawMarker(CDC* dc, const CRect& rect, const CGXItemData& data) = 0;
};
