#pragma once
// The anti-aliased layer's paths, transforms and colours as cairo takes them.

#include "platform/gdi/CairoOwners.h"
#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"

#include <cairo.h>

#include <cstdint>

namespace Gdiplus {

cairo_matrix_t CairoMatrix(const Matrix& matrix);
// Appends the path's figures to cairo's path, through cairo's current transform and then the given
// one, which is undone after, and takes the path's fill mode.
void AppendCairoPath(cairo_t* cairo, const GraphicsPath& path, const cairo_matrix_t* transform = nullptr);
// A straight colour as cairo's source.
void SetCairoColor(cairo_t* cairo, ARGB color);
// The premultiplied pixel that cairo paints for the straight colour.
std::uint32_t CairoSolidPixel(ARGB color);
// The ramp, given in the world, as a source in the canvas's coordinates that the world transform maps
// the world onto. Held at its end colours beyond 0 and 1 unless repeated.
CairoPattern RampPattern(const Brush::Ramp& ramp, const Matrix& world, bool repeated);

// A surface of width by height pixels, each the premultiplied form of the straight colour pixelAt(x, y).
template <class PixelAt>
CairoSurface PremultipliedSurface(int width, int height, PixelAt pixelAt)
{
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    auto* const data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            data[y * stride + x] = PremultipliedPixel(pixelAt(x, y));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace Gdiplus
