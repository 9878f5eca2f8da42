#include "platform/gdi/gdiplus/GdiplusCairo.h"

namespace Gdiplus {

cairo_matrix_t CairoMatrix(const Matrix& matrix)
{
    const auto& e = matrix.Elements();
    cairo_matrix_t converted;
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
    if (transform)
        cairo_restore(cairo);
    cairo_set_fill_rule(cairo, path.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void SetCairoColor(cairo_t* cairo, ARGB color)
{
    cairo_set_source_rgba(cairo, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
        (color >> 24) / 255.0);
}

}  // namespace Gdiplus
