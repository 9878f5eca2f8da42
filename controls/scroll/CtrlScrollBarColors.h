#pragma once
// The 24 colours of a themed scroll bar, as theme slots until an owner sets its own. Entries 3 to 13
// are carried for the owners that keep them, and not drawn with.

#include "foundation/color/DataColor.h"

#include <array>

class CCtrlScrollBarColors {
public:
    enum Entry {
        kBackgroundEnd = 0,
        kBackgroundStart = 1,
        kThumb = 2,
        kHorizontalBorders = 14,  // leading, top, trailing, bottom
        kVerticalBorders = 18,
        kGlyph = 22,          // the black pixels of the arrow strip
        kDisabledGlyph = 23,  // its grey pixels
        kCount = 24,
    };

    CCtrlScrollBarColors();
    // The flat look of bars inside drop-downs and tree views: a background of cell colour, a soft thumb.
    static CCtrlScrollBarColors Flat();

    CDataColor& operator[](int entry) { return m_colors[entry]; }
    const CDataColor& operator[](int entry) const { return m_colors[entry]; }
    // Exact black without a slot is no colour.
    bool IsSet(int entry) const;
    COLORREF Rgb(int entry) const { return m_colors[entry].GetRgb(); }

private:
    std::array<CDataColor, kCount> m_colors;
};
