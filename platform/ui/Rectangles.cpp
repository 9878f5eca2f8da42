#include "platform/ui/Rectangles.h"

#include <algorithm>

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* first, const RECT* second)
{
    return first->left == second->left && first->top == second->top && first->right == second->right
                   && first->bottom == second->bottom
               ? TRUE
               : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom
               ? TRUE
               : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT result, const RECT* first, const RECT* second)
{
    if (!result || !first || !second)
        return FALSE;
    const RECT common{std::max(first->left, second->left), std::max(first->top, second->top),
        std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
    *result = IsRectEmpty(&common) ? RECT{} : common;
    return IsRectEmpty(result) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT result, const RECT* first, const RECT* second)
{
    if (!result || !first || !second)
        return FALSE;
    if (IsRectEmpty(first))
        *result = IsRectEmpty(second) ? RECT{} : *second;
    else if (IsRectEmpty(second))
        *result = *first;
    else
        *result = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
            std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
    return IsRectEmpty(result) ? FALSE : TRUE;
}
