#include "graphics/GrfxMirror.h"

RECT MirrorRectInBounds(const RECT& rect, const RECT& bounds, bool horizontal)
{
    if (horizontal) {
        return RECT{bounds.right + bounds.left - rect.right - 1, rect.top, bounds.right + bounds.left - rect.left - 1,
            rect.bottom};
    }
    return RECT{rect.left, bounds.bottom - 1 + bounds.top - rect.bottom, rect.right,
        bounds.bottom - 1 + bounds.top - rect.top};
}

POINT MirrorPointInBounds(POINT point, const RECT& bounds, bool horizontal)
{
    if (horizontal)
        return POINT{bounds.right + bounds.left - point.x - 1, point.y};
    return POINT{point.x, bounds.bottom + bounds.top - point.y - 1};
}
