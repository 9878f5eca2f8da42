#include "platform/gdi/TextPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/pixels/GlyphMask.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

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

// The coverage of a line's glyphs inside the box of their ink, and where that box lies in the bounds
// the glyphs were drawn in. The line is kept with it, so that its address names no other line.
struct KeptGlyphs {
    std::shared_ptr<const TextLine> line;
    GlyphMask mask;
    RECT ink{};
    int boundsWidth = 0;
};

// The font's key leaves its angle out: lines are shaped alike at every angle. Looked up through views,
// so that a line drawn again copies nothing to find its glyphs.
template <class Text, class Advances>
struct GlyphsKeyOf {
    const TextLine* line;
    Text font;
    double angle;
    POINT boxOffset;
    Advances advances;
};
using KeptGlyphsKey = GlyphsKeyOf<std::string, std::vector<int>>;
using GlyphsProbe = GlyphsKeyOf<std::string_view, std::span<const int>>;

struct GlyphsKeyLess {
    using is_transparent = void;
    template <class First, class Second>
    bool operator()(const First& first, const Second& second) const
    {
        const auto tied = [](const auto& key) {
            return std::tuple(key.line, std::string_view(key.font), key.angle, key.boxOffset.x, key.boxOffset.y);
        };
        if (tied(first) != tied(second))
            return tied(first) < tied(second);
        return std::lexicographical_compare(
            first.advances.begin(), first.advances.end(), second.advances.begin(), second.advances.end());
    }
};

// Bounded as the lines are: a thread that draws many different texts starts over rather than grow.
constexpr std::size_t kGlyphMasksKept = 4096;

// Where the rectangles overlap; its sides cross when they do not.
RECT Overlap(const RECT& first, const RECT& second)
{
    return RECT{std::max(first.left, second.left), std::max(first.top, second.top), std::min(first.right, second.right),
        std::min(first.bottom, second.bottom)};
}

// The smallest rectangle that holds every covered pixel; empty when none is.
RECT InkBox(const GlyphMask& mask)
{
    RECT ink{mask.Width(), mask.Height(), 0, 0};
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (mask.At(x, y) != 0)
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                    std::max<LONG>(ink.bottom, y + 1)};
        }
    }
    return ink.left < ink.right ? ink : RECT{};
}

GlyphMask Cropped(const GlyphMask& mask, const RECT& box)
{
    GlyphMask cropped(box.right - box.left, box.bottom - box.top);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x)
            cropped.At(x - box.left, y - box.top) = mask.At(x, y);
    }
    return cropped;
}

const KeptGlyphs& GlyphsOf(const ResolvedFont& font, const std::shared_ptr<const TextLine>& line,
    const TextPlacement& place, const RECT& bounds, double angle)
{
    thread_local std::map<KeptGlyphsKey, KeptGlyphs, GlyphsKeyLess> kept;
    const GlyphsProbe probe{line.get(), font.Key(), font.Angle(), place.boxOffset, place.advances};
    if (const auto found = kept.find(probe); found != kept.end())
        return found->second;
    if (kept.size() >= kGlyphMasksKept)
        kept.clear();
    const GlyphMask glyphs = DrawnMask(bounds, place, angle, [&](cairo_t* cairo) {
        line->Paint(cairo, place.boxOffset.x, place.boxOffset.y + font.Metrics().tmAscent, place.advances);
    });
    const RECT ink = InkBox(glyphs);
    KeptGlyphsKey key{probe.line, std::string(probe.font), probe.angle, probe.boxOffset, place.advances};
    return kept.emplace(std::move(key), KeptGlyphs{line, Cropped(glyphs, ink), ink, glyphs.Width()}).first->second;
}

}  // namespace

void PaintTextLine(DeviceContext& context, const ResolvedFont& font, const std::shared_ptr<const TextLine>& line,
    const TextPlacement& place)
{
    const TEXTMETRICW& metrics = font.Metrics();
    const double angle = font.Angle() * std::numbers::pi / 180.0;
    const int width =
        place.advances.empty() ? line->Width() : std::accumulate(place.advances.begin(), place.advances.end(), 0);
    const RECT bounds = TurnedBounds(place, width, metrics.tmHeight, angle, metrics.tmHeight);
    const RECT visible = place.clip ? Overlap(bounds, *place.clip) : bounds;
    if (visible.left >= visible.right || visible.top >= visible.bottom)
        return;
    const POINT at{bounds.left, bounds.top};
    if (place.opaque) {
        const GlyphMask box = DrawnMask(bounds, place, angle, [&](cairo_t* cairo) {
            cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cairo, place.boxOffset.x, place.boxOffset.y, width, metrics.tmHeight);
            cairo_fill(cairo);
        });
        context.Blend(PixelRegion(visible), box, at, context.State().background);
    }
    const KeptGlyphs& glyphs = GlyphsOf(font, line, place, bounds, angle);
    // Blending flips a mask on a mirrored context: the ink box's place flips with it.
    const LONG inkLeft = context.State().mapping.Mirrored() ? glyphs.boundsWidth - glyphs.ink.right : glyphs.ink.left;
    const POINT inkAt{at.x + inkLeft, at.y + glyphs.ink.top};
    const RECT inked = Overlap(visible, RECT{inkAt.x, inkAt.y, inkAt.x + glyphs.mask.Width(), inkAt.y + glyphs.mask.Height()});
    if (inked.left < inked.right && inked.top < inked.bottom)
        context.Blend(PixelRegion(inked), glyphs.mask, inkAt, context.State().text);
}
