/*
 * Wraps a pixman region as a value type: constructors initialise it, the destructor releases it,
 * and the operations in between work on it in place. Rectangles are half-open, right and bottom
 * excluded, in RECT and pixman boxes alike, so coordinates pass across unchanged. Single-rectangle
 * overloads build a temporary region and share the region versions.
 */
#include "platform/gdi/pixels/PixelRegion.h"

#include "platform/ui/Rectangles.h"

#include <utility>

PixelRegion::PixelRegion()
{
    pixman_region32_init(&m_region);
}

PixelRegion::PixelRegion(const RECT& rect)
{
    // pixman complains on standard error about a rectangle that is turned inside out.
    if (IsRectEmpty(&rect))
        pixman_region32_init(&m_region);
    else
        pixman_region32_init_rect(&m_region, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
            static_cast<unsigned>(rect.bottom - rect.top));
}

PixelRegion::PixelRegion(const std::vector<RECT>& rects)
{
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const RECT& rect : rects) {
        if (!IsRectEmpty(&rect))
            boxes.push_back(pixman_box32_t{rect.left, rect.top, rect.right, rect.bottom});
    }
    // Pixman sorts and merges the boxes, so overlapping input comes out as disjoint rectangles.
    pixman_region32_init_rects(&m_region, boxes.data(), static_cast<int>(boxes.size()));
}

PixelRegion::PixelRegion(const PixelRegion& other)
{
    // The copy looks at what its target already holds, so the target must be a valid region first.
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, &other.m_region);
}

PixelRegion::PixelRegion(PixelRegion&& other) noexcept
    : m_region(other.m_region)
{
    // The struct copy took over the pointer to any rectangle storage; resetting the source keeps
    // its destructor from freeing that storage a second time.
    pixman_region32_init(&other.m_region);
}

PixelRegion& PixelRegion::operator=(const PixelRegion& other)
{
    pixman_region32_copy(&m_region, &other.m_region);
    return *this;
}

PixelRegion& PixelRegion::operator=(PixelRegion&& other) noexcept
{
    // The old rectangles go to the other region, whose destructor frees them; self-assignment
    // changes nothing.
    std::swap(m_region, other.m_region);
    return *this;
}

PixelRegion::~PixelRegion()
{
    pixman_region32_fini(&m_region);
}

bool PixelRegion::Empty() const
{
    return !pixman_region32_not_empty(&m_region);
}

RECT PixelRegion::Box() const
{
    if (Empty())
        return RECT{};
    const pixman_box32_t* const box = pixman_region32_extents(&m_region);
    return RECT{box->x1, box->y1, box->x2, box->y2};
}

std::vector<RECT> PixelRegion::Rects() const
{
    int count = 0;
    // The array belongs to the region and lasts only until it changes, hence the copy into a
    // vector.
    const pixman_box32_t* const boxes = pixman_region32_rectangles(&m_region, &count);
    std::vector<RECT> rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        rects.push_back(RECT{boxes[index].x1, boxes[index].y1, boxes[index].x2, boxes[index].y2});
    return rects;
}

void PixelRegion::Unite(const PixelRegion& other)
{
    // Pixman allows the target to be one of the operands.
    pixman_region32_union(&m_region, &m_region, &other.m_region);
}

void PixelRegion::Intersect(const PixelRegion& other)
{
    pixman_region32_intersect(&m_region, &m_region, &other.m_region);
}

void PixelRegion::Intersect(const RECT& rect)
{
    Intersect(PixelRegion(rect));
}

void PixelRegion::Subtract(const PixelRegion& other)
{
    pixman_region32_subtract(&m_region, &m_region, &other.m_region);
}

void PixelRegion::Subtract(const RECT& rect)
{
    Subtract(PixelRegion(rect));
}

void PixelRegion::Offset(int dx, int dy)
{
    pixman_region32_translate(&m_region, dx, dy);
}

PixelRegion PixelRegion::Mirrored(int width) const
{
    std::vector<RECT> rects = Rects();
    // The edges swap roles to keep left below right: in width 10, columns 2 to 5 become 5 to 8, so
    // pixel 2 lands on 7 and pixel 4 on 5.
    for (RECT& rect : rects)
        rect = RECT{width - rect.right, rect.top, width - rect.left, rect.bottom};
    // Mirroring reverses the order within a band, so the region is rebuilt from the rectangles
    // rather than patched.
    return PixelRegion(rects);
}

bool PixelRegion::Contains(POINT point) const
{
    return pixman_region32_contains_point(&m_region, point.x, point.y, nullptr) != 0;
}

bool PixelRegion::Overlaps(const RECT& rect) const
{
    if (IsRectEmpty(&rect))
        return false;
    const pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
    // Pixman tells fully inside from partly inside; both count as overlap.
    return pixman_region32_contains_rectangle(&m_region, &box) != PIXMAN_REGION_OUT;
}

bool PixelRegion::operator==(const PixelRegion& other) const
{
    return pixman_region32_equal(&m_region, &other.m_region) != 0;
}
