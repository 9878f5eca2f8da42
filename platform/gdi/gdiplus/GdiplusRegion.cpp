/*
 * Keeps a region as a list of paths whose intersection it is, and turns it into pixels only when
 * asked. The Intersect calls just append to the list, and an empty list means the whole plane.
 * Pixels does the real work by clipping a cairo mask to one shape after another. IsVisible and
 * GetHRGN both go through it, so their answers cannot differ.
 */
#include "platform/gdi/gdiplus/GdiplusRegion.h"

#include "platform/gdi/gdiplus/GdiplusCairo.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <climits>

namespace Gdiplus {

Region::Region(const Rect& rect)
    : Region(RectF(rect))
{
}

Region::Region(const RectF& rect)
    : m_shapes{RectanglePath(rect)}
{
}

Region::Region(const GraphicsPath* path)
{
    // A null path leaves the list empty, so the region is infinite, with InvalidParameter kept.
    if (path)
        m_shapes.push_back(*path);
    else
        Keep(InvalidParameter);
}

Status Region::MakeInfinite()
{
    m_shapes.clear();
    return Ok;
}

Status Region::Intersect(const Rect& rect)
{
    return Intersect(RectF(rect));
}

Status Region::Intersect(const RectF& rect)
{
    m_shapes.push_back(RectanglePath(rect));
    return Ok;
}

Status Region::Intersect(const GraphicsPath* path)
{
    if (!path)
        return Keep(InvalidParameter);
    m_shapes.push_back(*path);
    return Ok;
}

Status Region::Intersect(const Region* region)
{
    if (!region)
        return Keep(InvalidParameter);
    m_shapes.insert(m_shapes.end(), region->m_shapes.begin(), region->m_shapes.end());
    return Ok;
}

Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Keep(InvalidParameter);
    for (GraphicsPath& shape : m_shapes)
        shape.Transform(matrix);
    return Ok;
}

// Paints a mask the size of the rectangle through all the shapes as clips, then reads it back as
// runs of covered pixels.
PixelRegion Region::Pixels(const Matrix& transform, const RECT& within) const
{
    const int width = within.right - within.left;
    const int height = within.bottom - within.top;
    if (width <= 0 || height <= 0)
        return PixelRegion();
    if (IsInfinite())
        return PixelRegion(within);
    const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    const CairoContext cairo(cairo_create(mask.get()));
    cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
    const cairo_matrix_t world = CairoMatrix(transform);
    for (const GraphicsPath& shape : m_shapes) {
        // Each shape starts from the identity, since cairo's transforms accumulate. The
        // translation is set before the world transform so that it applies after it, in pixels.
        cairo_identity_matrix(cairo.get());
        cairo_translate(cairo.get(), -within.left, -within.top);
        cairo_transform(cairo.get(), &world);
        AppendCairoPath(cairo.get(), shape);
        // Intersects with the clip so far and empties the current path, ready for the next shape.
        cairo_clip(cairo.get());
    }
    cairo_paint(cairo.get());
    // Cairo requires a flush before the mask's bytes are read directly.
    cairo_surface_flush(mask.get());
    const unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    std::vector<RECT> runs;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x])
                ++x;
            // With within.left 10, covered mask columns 3 to 5 give a run from 13 to 16, its right
            // edge excluded.
            runs.push_back(RECT{within.left + start, within.top + y, within.left + x, within.top + y + 1});
        }
    }
    return PixelRegion(runs);
}

BOOL Region::IsVisible(INT x, INT y, const Graphics* graphics) const
{
    const Matrix transform = graphics ? graphics->World() : Matrix();
    return Pixels(transform, RECT{x, y, x + 1, y + 1}).Contains(POINT{x, y});
}

HRGN Region::GetHRGN(const Graphics* graphics) const
{
    if (IsInfinite())
        return nullptr;
    const Matrix transform = graphics ? graphics->World() : Matrix();
    // Quarter limits keep right minus left within an int when Pixels subtracts them.
    RECT within{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
    for (const GraphicsPath& shape : m_shapes) {
        Rect box;
        shape.GetBounds(&box, &transform);
        // Narrows to the overlap of all bounds, with a pixel to spare. Bounds of 0 to 10 and 20 to
        // 30 leave left 19 and right 11, which Pixels answers with an empty region.
        within.left = std::max<LONG>(within.left, box.X - 1);
        within.top = std::max<LONG>(within.top, box.Y - 1);
        within.right = std::min<LONG>(within.right, box.GetRight() + 1);
        within.bottom = std::min<LONG>(within.bottom, box.GetBottom() + 1);
    }
    return OpenRegion(Pixels(transform, within));
}

}  // namespace Gdiplus
