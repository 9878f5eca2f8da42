#pragma once
// A list text cell with an emoji after it: text ^ emoji, or text ^ face : emoji : for an emoji
// drawn in a face of its own three points larger than the cell's font.

#include "grid/list/ListPictureStatic.h"

class CListCtrlEmoji : public CListPictureStatic {
    DECLARE_DYNAMIC(CListCtrlEmoji)

public:
    explicit CListCtrlEmoji(CGXGridCore* grid);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;

private:
    // The text's style and the emoji's; none without an emoji.
    struct Parts {
        CGXStyle text;
        CGXStyle emoji;
    };
    std::optional<Parts> Split(const CGXStyle& style) const;
    // The emoji's size in its font.
    CSize MeasureEmoji(CDC* dc, const CRect& rect, const CGXStyle& emoji, UINT format);
};
