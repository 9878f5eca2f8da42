#pragma once
// An icon beside the cell's text, its resource id the item data's code; or, for a negative code,
// up to four status glyphs packed in its four-bit fields, and no text.

#include "platform/grid/controls/GridStatic.h"

class CListCtrlIcon : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlIcon)

public:
    // The images of a packed code's glyphs, -1 for none, and the icon drawn last, 0 for none.
    struct Glyphs {
        int small = -1;
        int ratio = -1;
        int wide = -1;
        UINT icon = 0;

        bool operator==(const Glyphs& other) const = default;
    };
    static Glyphs Decode(int packed);

    // The first one made makes the glyphs' image lists, on the user-interface thread.
    explicit CListCtrlIcon(CGXGridCore* grid);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;

private:
    void DrawGlyphs(CDC* dc, const CRect& rect, const Glyphs& glyphs);
    void DrawBesideText(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style, UINT icon);
};
