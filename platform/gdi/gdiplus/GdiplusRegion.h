#pragma once
// Regions: the part of the plane inside every one of a list of shapes, or the whole plane for none.
// Whether a pixel is inside is decided as a fill without smoothing decides it, by its centre, so that
// FillRegion, IsVisible and GetHRGN agree pixel for pixel.

#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelRegion.h"

#include <vector>

namespace Gdiplus {

class Graphics;

class Region : public StatusKeeper {
public:
    Region() = default;
    explicit Region(const Rect& rect);
    explicit Region(const RectF& rect);
    explicit Region(const GraphicsPath* path);

    Region* Clone() const { return new Region(*this); }
    Status MakeInfinite();
    bool IsInfinite() const { return m_shapes.empty(); }

    Status Intersect(const Rect& rect);
    Status Intersect(const RectF& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    // Every shape through the matrix.
    Status Transform(const Matrix* matrix);

    // Whether the pixel is inside, through the graphics' world transform when one is given.
    BOOL IsVisible(INT x, INT y, const Graphics* graphics = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* graphics = nullptr) const { return IsVisible(point.X, point.Y, graphics); }
    // A GDI region of the pixels inside, through the graphics' world transform; null for an
    // infinite region, whose pixels have no end.
    HRGN GetHRGN(const Graphics* graphics) const;

    // The pixels inside within the rectangle, through the matrix.
    PixelRegion Pixels(const Matrix& transform, const RECT& within) const;
    const std::vector<GraphicsPath>& Shapes() const { return m_shapes; }

private:
    std::vector<GraphicsPath> m_shapes;
};

}  // namespace Gdiplus
