#pragma once
// The grid cells that a cell or merged block covers, as pairs of a pixel rectangle and a units
// rectangle, through which a cell's content maps its units to pixels.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Rect.h"

class CGridRectMap {
public:
    CGridRectMap() = default;
    CGridRectMap(const CRect& pixels, const CRect& units) { AddPair(pixels, units); }

    void AddPair(const CRect& pixels, const CRect& units);
    // Through the first pair that holds the point: a start lies at or after a rectangle's left and top
    // and before its right and bottom, an end after its left and top and at or before its right and
    // bottom. (-1, -1) when none holds it.
    CPoint MapStart(int x, int y) const;
    CPoint MapEnd(int x, int y) const;
    CRect MapRect(int x1, int y1, int x2, int y2) const;
    // Over the units rectangles; (-1, -1) for an empty map.
    CPoint GetUnitsMin() const { return UnitsBounds().TopLeft(); }
    CPoint GetUnitsMax() const { return UnitsBounds().BottomRight(); }
    // Appends the parts of outer outside inner that are not empty: the bands above and below across
    // outer, then the parts left and right beside inner.
    static void SubtractRectParts(const CRect& outer, const CRect& inner, CList<CRect>& parts);

private:
    CPoint Map(int x, int y, bool end) const;
    // The smallest left and top with the largest right and bottom.
    CRect UnitsBounds() const;

    CArray<CRect, const CRect&> m_pixels;
    CArray<CRect, const CRect&> m_units;
};
