/*
 * Orders inverted edges, and passes intersection and union to the global functions with this
 * rectangle as destination.
 */
#include "platform/mfc/values/Rect.h"

#include "platform/ui/Rectangles.h"

#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT first, LPCRECT second)
{
    // Without the :: the member would hide the global function.
    return ::IntersectRect(this, first, second);
}

BOOL CRect::UnionRect(LPCRECT first, LPCRECT second)
{
    return ::UnionRect(this, first, second);
}
