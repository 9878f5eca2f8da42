/*
 * Turns paths, matrices, straight colours and gradient ramps into the forms cairo draws with. Path
 * coordinates go through the context's transform as they are appended, while a ramp becomes a
 * pattern that carries its own inverse transform. Colours are split into fractions of 1 by one
 * helper that the source, pixel and ramp code share.
 */
#include "platform/gdi/gdiplus/GdiplusCairo.h"

#include <utility>

namespace Gdiplus {

cairo_matrix_t CairoMatrix(const Matrix& matrix)
{
    const auto& e = matrix.Elements();
    cairo_matrix_t converted;
    // cairo reads these as xx, yx, xy, yy, x0, y0, so x becomes e[0] * x + e[2] * y + e[4].
    cairo_matrix_init(&converted, e[0], e[1], e[2], e[3], e[4], e[5]);
    return converted;
}

void AppendCairoPath(cairo_t* cairo, const GraphicsPath& path, const cairo_matrix_t* transform)
{
    if (transform) {
        cairo_save(cairo);
        cairo_transform(cairo, transform);
    }
    const std::vector<PointF>& points = path.Points();
    const std::vector<BYTE>& types = path.Types();
    for (std::size_t i = 0; i < points.size(); ++i) {
        switch (types[i] & PathPointTypePathTypeMask) {
        case PathPointTypeStart:
            cairo_move_to(cairo, points[i].X, points[i].Y);
            break;
        case PathPointTypeBezier:
            if (i + 2 < points.size()) {
                cairo_curve_to(cairo, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                    points[i + 2].Y);
                // A curve takes three points; stepping to its end point makes the close test below
                // read that point's flag.
                i += 2;
            }
            break;
        default:
            cairo_line_to(cairo, points[i].X, points[i].Y);
            break;
        }
        if (types[i] & PathPointTypeCloseSubpath)
            cairo_close_path(cairo);
    }
    // The path is not part of cairo's saved state, so the figures survive the restore. The fill
    // rule is, so it is set only afterwards.
    if (transform)
        cairo_restore(cairo);
    cairo_set_fill_rule(cairo, path.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

namespace {

double Channel(ARGB color, int shift)
{
    return ((color >> shift) & 0xFF) / 255.0;
}

}  // namespace

void SetCairoColor(cairo_t* cairo, ARGB color)
{
    cairo_set_source_rgba(cairo, Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
}

std::uint32_t CairoSolidPixel(ARGB color)
{
    // cairo keeps each premultiplied channel in 16 bits, rounded, and paints its high byte.
    const double alpha = Channel(color, 24);
    std::uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double premultiplied = shift == 24 ? alpha : Channel(color, shift) * alpha;
        // For 0x80FF0000, alpha and red both scale to 32896, whose high byte is 0x80, giving
        // 0x80800000.
        pixel |= (static_cast<std::uint32_t>(premultiplied * 65535 + 0.5) >> 8) << shift;
    }
    return pixel;
}

CairoPattern RampPattern(const Brush::Ramp& ramp, const Matrix& world, bool repeated)
{
    // The end line lies where the fraction reaches 1.
    const double squared = ramp.stepX * ramp.stepX + ramp.stepY * ramp.stepY;
    // A step of (0.01, 0) has squared length 0.0001, which puts the end 100 units right of the
    // start. The step must not be zero.
    CairoPattern pattern(cairo_pattern_create_linear(ramp.startX, ramp.startY, ramp.startX + ramp.stepX / squared,
        ramp.startY + ramp.stepY / squared));
    for (const auto& [offset, color] : {std::pair{0.0, ramp.first}, std::pair{1.0, ramp.second}}) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, Channel(color, 16), Channel(color, 8), Channel(color, 0),
            Channel(color, 24));
    }
    cairo_pattern_set_extend(pattern.get(), repeated ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    // A pattern's matrix maps the canvas back into the world.
    cairo_matrix_t toWorld = CairoMatrix(world);
    cairo_matrix_invert(&toWorld);
    cairo_pattern_set_matrix(pattern.get(), &toWorld);
    return pattern;
}

}  // namespace Gdiplus
