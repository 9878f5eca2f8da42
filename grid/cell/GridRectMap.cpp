/*
 * Translates units to pixels by searching the pairs in the order they were added and scaling
 * within the first that holds the point. The two arrays are parallel: one index names both halves
 * of a pair.
 */
#include "grid/cell/GridRectMap.h"

#include "grid/cell/GridBase.h"

#include <algorithm>

void CGridRectMap::AddPair(const CRect& pixels, const CRect& units)
{
    m_pixels.Add(pixels);
    m_units.Add(units);
}

CPoint CGridRectMap::Map(int x, int y, bool end) const
{
    for (INT_PTR i = 0; i < m_units.GetSize(); ++i) {
        const CRect& units = m_units[i];
        // With units 0 to 100 and 100 to 200 side by side, a start at 100 falls in the second pair
        // and an end at 100 in the first, so content that ends on the border stays in its own
        // cell.
        const bool holds = end ? units.left < x && x <= units.right && units.top < y && y <= units.bottom
                               : units.left <= x && x < units.right && units.top <= y && y < units.bottom;
        if (holds)
            return CGridBase::MapUnitsToPoint(m_pixels[i], units, CPoint(x, y));
    }
    return CPoint(-1, -1);
}

CPoint CGridRectMap::MapStart(int x, int y) const
{
    return Map(x, y, false);
}

CPoint CGridRectMap::MapEnd(int x, int y) const
{
    return Map(x, y, true);
}

CRect CGridRectMap::MapRect(int x1, int y1, int x2, int y2) const
{
    // Each corner is looked up by itself, so the result can span several pairs, and one corner may
    // be (-1, -1) while the other is mapped.
    return CRect(MapStart(x1, y1), MapEnd(x2, y2));
}

CRect CGridRectMap::UnitsBounds() const
{
    if (m_units.IsEmpty())
        return CRect(-1, -1, -1, -1);
    CRect bounds = m_units[0];
    for (INT_PTR i = 1; i < m_units.GetSize(); ++i) {
        bounds.SetRect(std::min(bounds.left, m_units[i].left), std::min(bounds.top, m_units[i].top),
                       std::max(bounds.right, m_units[i].right), std::max(bounds.bottom, m_units[i].bottom));
    }
    return bounds;
}

void CGridRectMap::SubtractRectParts(const CRect& outer, const CRect& inner, CList<CRect>& parts)
{
    // Outer (0, 0, 10, 10) and inner (2, 3, 6, 7) give areas 30, 30, 8 and 16, which is 100 less
    // the inner 16. Inner must lie within outer, as nothing is clipped.
    const CRect candidates[] = {
        CRect(outer.left, outer.top, outer.right, inner.top),
        CRect(outer.left, inner.bottom, outer.right, outer.bottom),
        CRect(outer.left, inner.top, inner.left, inner.bottom),
        CRect(inner.right, inner.top, outer.right, inner.bottom),
    };
    for (const CRect& part : candidates) {
        if (!part.IsRectEmpty())
            parts.AddTail(part);
    }
}
