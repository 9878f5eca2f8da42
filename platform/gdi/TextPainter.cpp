#include "platform/gdi/TextPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GlyphMask.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// The rectangle of page pixels that holds the turned box, with room for ink beyond it.
RECT TurnedBounds(const TextPlacement& place, int width, int height, double angle, int margin)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    double left = 1e9;
    double top = 1e9;
    double right = -1e9;
    double bottom = -1e9;
    for (const int x : {place.boxOffset.x, place.boxOffset.x + width}) {
        for (const int y : {place.boxOffset.y, place.boxOffset.y + height}) {
            const double pageX = x * cosine + y * sine;
            const double pageY = -x * sine + y * cosine;
            left = std::min(left, pageX);
            right = std::max(right, pageX);
            top = std::min(top, pageY);
            bottom = std::max(bottom, pageY);
        }
    }
    return RECT{place.reference.x + static_cast<LONG>(std::floor(left)) - margin,
        place.reference.y + static_cast<LONG>(std::floor(top)) - margin,
        place.reference.x + static_cast<LONG>(std::ceil(right)) + margin,
        place.reference.y + static_cast<LONG>(std::ceil(bottom)) + margin};
}

// What cairo draws into an 8-bit surface of the bounds, read out as coverage.
template <class Drawer>
GlyphMask DrawnMask(const RECT& bounds, const TextPlacement& place, double angle, Drawer&& draw)
{
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* const cairo = cairo_create(surface);
    cairo_translate(cairo, place.reference.x - bounds.left, place.reference.y - bounds.top);
    cairo_rotate(cairo, -angle);
    draw(cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    GlyphMask mask(width, height);
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            mask.At(x, y) = data[y * stride + x];
    }
    cairo_surface_destroy(surface);
    return mask;
}

}  // namespace

void PaintTextLine(DeviceContext& context, const ResolvedFont& font, const TextLine& line, const TextPlacement& place)
{
    const TEXTMETRICW& metrics = font.Metrics();
    const double angle = font.Angle() * std::numbers::pi / 180.0;
    const int width =
        place.advances.empty() ? line.Width() : std::accumulate(place.advances.begin(), place.advances.end(), 0);
    const RECT bounds = TurnedBounds(place, width, metrics.tmHeight, angle, metrics.tmHeight);
    PixelRegion area(bounds);
    if (place.clip)
        area.Intersect(*place.clip);
    if (area.Empty())
        return;
    const POINT at{bounds.left, bounds.top};
    if (place.opaque) {
        const GlyphMask box = DrawnMask(bounds, place, angle, [&](cairo_t* cairo) {
            cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cairo, place.boxOffset.x, place.boxOffset.y, width, metrics.tmHeight);
            cairo_fill(cairo);
        });
        context.Blend(area, box, at, context.State().background);
    }
    const GlyphMask glyphs = DrawnMask(bounds, place, angle, [&](cairo_t* cairo) {
        line.Paint(cairo, place.boxOffset.x, place.boxOffset.y + metrics.tmAscent, place.advances);
    });
    context.Blend(area, glyphs, at, context.State().text);
}
