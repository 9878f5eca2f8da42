#include "platform/gdi/DcMapping.h"

#include "platform/gdi/pixels/RoundedQuotient.h"

#include <algorithm>
#include <cstdint>

namespace {

LONG MapCoordinate(LONG value, LONG fromOrigin, LONG fromExtent, LONG toOrigin, LONG toExtent)
{
    return toOrigin
           + static_cast<LONG>(RoundedQuotient(static_cast<std::int64_t>(value - fromOrigin) * toExtent, fromExtent));
}

RECT OrderedMappedRect(POINT first, POINT second)
{
    return RECT{std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
        std::max(first.y, second.y)};
}

}  // namespace

POINT DcMapping::ToPage(POINT logical) const
{
    return POINT{MapCoordinate(logical.x, windowOrigin.x, windowExtent.cx, viewportOrigin.x, viewportExtent.cx),
        MapCoordinate(logical.y, windowOrigin.y, windowExtent.cy, viewportOrigin.y, viewportExtent.cy)};
}

POINT DcMapping::FromPage(POINT page) const
{
    return POINT{MapCoordinate(page.x, viewportOrigin.x, viewportExtent.cx, windowOrigin.x, windowExtent.cx),
        MapCoordinate(page.y, viewportOrigin.y, viewportExtent.cy, windowOrigin.y, windowExtent.cy)};
}

RECT DcMapping::ToPage(const RECT& logical) const
{
    return OrderedMappedRect(ToPage(POINT{logical.left, logical.top}), ToPage(POINT{logical.right, logical.bottom}));
}

RECT DcMapping::FromPage(const RECT& page) const
{
    return OrderedMappedRect(FromPage(POINT{page.left, page.top}), FromPage(POINT{page.right, page.bottom}));
}
