#pragma once
// The anti-aliased layer's paths, transforms and colours as cairo takes them, and owners of cairo's
// objects.

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"

#include <cairo.h>

#include <memory>

namespace Gdiplus {

struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoDeleter>;

cairo_matrix_t CairoMatrix(const Matrix& matrix);
// Appends the path's figures to cairo's path, through cairo's current transform and then the given
// one, which is undone after, and takes the path's fill mode.
void AppendCairoPath(cairo_t* cairo, const GraphicsPath& path, const cairo_matrix_t* transform = nullptr);
// A straight colour as cairo's source.
void SetCairoColor(cairo_t* cairo, ARGB color);

}  // namespace Gdiplus
