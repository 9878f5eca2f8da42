/*
 * Works out which parts of a window exist on screen and sends them through the SHAPE extension.
 * Set takes the region and key colour, Presented refreshes the keyed pixels of a painted area, and
 * Write combines both and sends the result if it changed. Write uses the size remembered by the
 * last Set or Presented, so one of them must come first after a resize.
 */
#include "platform/ui/x11/X11WindowShape.h"

#include <xcb/shape.h>

#include <cstdint>
#include <vector>

namespace {

// The runs of the key's pixels in the area of the image, as rectangles of one row each.
PixelRegion KeyedIn(const DrawingSurface& surface, const RECT& area, std::uint32_t keyPixel)
{
    // Coordinates in the copy start at 0, so the area's corner is added back: with area.left 10,
    // key pixels at x 3 to 5 become left 13 and right 16, the right edge being exclusive.
    const PixelImage part = surface.Copy(area);
    std::vector<RECT> runs;
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width();) {
            // The mask drops alpha, so keyPixel must come without it to match.
            if ((part.At(x, y) & 0xFFFFFFu) != keyPixel) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < part.Width() && (part.At(x, y) & 0xFFFFFFu) == keyPixel)
                ++x;
            runs.push_back(RECT{area.left + start, area.top + y, area.left + x, area.top + y + 1});
        }
    }
    return PixelRegion(runs);
}

}  // namespace

void X11WindowShape::Set(
    const std::optional<PixelRegion>& region, std::optional<std::uint32_t> keyPixel, const DrawingSurface& surface)
{
    m_region = region;
    m_size = surface.Size();
    // With the same key the keyed pixels stay as they are; Presented keeps them current.
    if (keyPixel == m_keyPixel)
        return;
    m_keyPixel = keyPixel;
    m_keyed = m_keyPixel ? KeyedIn(surface, RECT{0, 0, m_size.cx, m_size.cy}, *m_keyPixel) : PixelRegion();
}

void X11WindowShape::Presented(const RECT& area, const DrawingSurface& surface)
{
    m_size = surface.Size();
    if (!m_keyPixel)
        return;
    // Subtracting first drops pixels that no longer have the key colour; uniting alone would leave
    // old holes.
    m_keyed.Subtract(area);
    m_keyed.Unite(KeyedIn(surface, area, *m_keyPixel));
}

std::optional<PixelRegion> X11WindowShape::Shape(SIZE size) const
{
    if (m_keyed.Empty())
        return m_region;
    PixelRegion shape = m_region.value_or(PixelRegion(RECT{0, 0, size.cx, size.cy}));
    shape.Subtract(m_keyed);
    return shape;
}

void X11WindowShape::Write(const X11Display& display, xcb_window_t window)
{
    // The whole window is a shape of its size: a window that grows keeps no shape of the old size.
    const std::optional<PixelRegion> shape = Shape(m_size);
    // m_written lets the first call through even when the shape equals the initial m_shape.
    if (m_written && shape == m_shape)
        return;
    xcb_connection_t* const connection = display.Connection();
    const xcb_query_extension_reply_t* const extension = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!extension || !extension->present)
        return;
    std::vector<xcb_rectangle_t> rectangles;
    if (shape) {
        for (const RECT& rect : shape->Rects()) {
            rectangles.push_back(xcb_rectangle_t{static_cast<std::int16_t>(rect.left),
                static_cast<std::int16_t>(rect.top), static_cast<std::uint16_t>(rect.right - rect.left),
                static_cast<std::uint16_t>(rect.bottom - rect.top)});
        }
    }
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        // An empty shape and no shape differ: zero rectangles leave nothing of the window, while a
        // mask of XCB_NONE makes it whole again.
        if (shape) {
            xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
        } else {
            xcb_shape_mask(connection, XCB_SHAPE_SO_SET, kind, window, 0, 0, XCB_NONE);
        }
    }
    m_written = true;
    m_shape = shape;
}
