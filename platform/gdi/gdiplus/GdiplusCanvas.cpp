#include "platform/gdi/gdiplus/GdiplusCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/gdiplus/GdiplusCairo.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/gdiplus/GdiplusRowReach.h"
#include "platform/ui/Rectangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Gdiplus {

namespace {

// Runs paint on width by height premultiplied pixels, rows stride pixels apart, whose first lies at
// the point of the canvas.
void PaintPixels(std::uint32_t* pixels, int width, int height, int stride, POINT at, const std::function<void(cairo_t*)>& paint)
{
    const CairoSurface surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride * 4));
    const CairoContext cairo(cairo_create(surface.get()));
    cairo_translate(cairo.get(), -at.x, -at.y);
    paint(cairo.get());
    cairo_surface_flush(surface.get());
}

void PaintPatch(PixelImage& patch, POINT at, const std::function<void(cairo_t*)>& paint)
{
    PaintPixels(patch.Data(), patch.Width(), patch.Height(), patch.Width(), at, paint);
}

// The source drawn over the target with the coverage, or put in its place as far as it covers.
ARGB BlendedStraight(ARGB source, ARGB target, double coverage, bool copy)
{
    const double sourceAlpha = (source >> 24) / 255.0 * coverage;
    const double targetAlpha = (target >> 24) / 255.0 * (copy ? 1 - coverage : 1 - sourceAlpha);
    const double alpha = sourceAlpha + targetAlpha;
    if (alpha <= 0)
        return 0;
    ARGB blended = static_cast<ARGB>(std::lround(alpha * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double channel = (((source >> shift) & 0xFF) * sourceAlpha + ((target >> shift) & 0xFF) * targetAlpha) / alpha;
        blended |= static_cast<ARGB>(std::lround(channel)) << shift;
    }
    return blended;
}

// How much of each pixel of the area, in the canvas's coordinates, paint covers.
CairoSurface Coverage(const RECT& area, const std::function<void(cairo_t*)>& paint)
{
    CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, area.right - area.left, area.bottom - area.top));
    {
        const CairoContext cairo(cairo_create(mask.get()));
        cairo_translate(cairo.get(), -area.left, -area.top);
        cairo_set_source_rgba(cairo.get(), 1, 1, 1, 1);
        paint(cairo.get());
    }
    cairo_surface_flush(mask.get());
    return mask;
}

// The source's premultiplied pixels over the area, asked for only near what paint covers: a brush's
// colour costs far more than the shapes drawn in it, which seldom fill their bounds. Each row takes
// the span its neighbours and itself cover with a pixel more at each end, so that no pixel the
// drawing touches is left out; the rest stays transparent, as nothing draws there.
CairoSurface CoveredSource(const RECT& area, const Canvas::Source& source, const std::function<void(cairo_t*)>& paint)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const CairoSurface mask = Coverage(area, paint);
    const unsigned char* const coverage = cairo_image_surface_get_data(mask.get());
    const int maskStride = cairo_image_surface_get_stride(mask.get());
    // Each row's first and last covered pixel; first after last in a row that has none.
    std::vector<std::pair<int, int>> covered(static_cast<std::size_t>(height), {width, -1});
    for (int y = 0; y < height; ++y) {
        const unsigned char* const row = coverage + static_cast<std::ptrdiff_t>(y) * maskStride;
        const unsigned char* const first = std::find_if(row, row + width, [](unsigned char c) { return c != 0; });
        if (first == row + width)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(row + width), std::make_reverse_iterator(first),
            [](unsigned char c) { return c != 0; });
        covered[static_cast<std::size_t>(y)] = {static_cast<int>(first - row), static_cast<int>(last.base() - row) - 1};
    }
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    auto* const data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    for (int y = 0; y < height; ++y) {
        int from = width;
        int to = -1;
        for (int near = std::max(0, y - 1); near <= std::min(height - 1, y + 1); ++near) {
            from = std::min(from, covered[static_cast<std::size_t>(near)].first);
            to = std::max(to, covered[static_cast<std::size_t>(near)].second);
        }
        for (int x = std::max(0, from - 1); x <= std::min(width - 1, to + 1); ++x)
            data[static_cast<std::ptrdiff_t>(y) * stride + x] = PremultipliedPixel(source.straightAt(area.left + x, area.top + y));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Each channel of the pixel times the factor over 255, rounded as cairo's compositing rounds.
std::uint32_t ScaledChannels(std::uint32_t pixel, std::uint32_t factor)
{
    constexpr std::uint32_t kPairs = 0x00FF00FF;
    std::uint32_t low = (pixel & kPairs) * factor + 0x00800080;
    low = ((low + ((low >> 8) & kPairs)) >> 8) & kPairs;
    std::uint32_t high = ((pixel >> 8) & kPairs) * factor + 0x00800080;
    high = (high + ((high >> 8) & kPairs)) & ~kPairs;
    return low | high;
}

// The channels added, each held at 255.
std::uint32_t SaturatedSum(std::uint32_t first, std::uint32_t second)
{
    constexpr std::uint32_t kPairs = 0x00FF00FF;
    const auto pairs = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t sum = a + b;
        return (sum | (0x01000100 - ((sum >> 8) & kPairs))) & kPairs;
    };
    return pairs(first & kPairs, second & kPairs) | pairs((first >> 8) & kPairs, (second >> 8) & kPairs) << 8;
}

// The premultiplied source over the target where it covers the share out of 255 of the pixel.
std::uint32_t CoveredOver(std::uint32_t source, std::uint32_t coverage, std::uint32_t target)
{
    const std::uint32_t covered = coverage == 255 ? source : ScaledChannels(source, coverage);
    return SaturatedSum(ScaledChannels(target, 255 - (covered >> 24)), covered);
}

#if defined(__SSE2__)
// Each 16-bit channel times the factor's over 255, rounded as CoveredOver rounds.
__m128i ScaledChannels(__m128i channels, __m128i factors)
{
    const __m128i product = _mm_adds_epu16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(product, _mm_set1_epi16(0x101));
}

// The alpha of each of two pixels in 16-bit channels, in all four of its channels.
__m128i AlphaOf(__m128i pixels)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// CoveredOver of two pixels in 16-bit channels.
__m128i CoveredOver(__m128i source, __m128i coverages, __m128i targets)
{
    const __m128i covered = ScaledChannels(source, coverages);
    const __m128i remaining = _mm_xor_si128(AlphaOf(covered), _mm_set1_epi16(0xFF));
    return _mm_packus_epi16(covered, ScaledChannels(targets, remaining));
}
#endif

// The premultiplied pixel drawn over the row where the coverage, a byte a pixel, says, and as far.
void BlendRow(std::span<std::uint32_t> row, const unsigned char* coverage, std::uint32_t pixel)
{
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    for (; x + 4 <= row.size(); x += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + x, sizeof four);
        if (four == 0)
            continue;
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four));
        // Each coverage in the four channels of its pixel.
        const __m128i spread = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, bytes), _mm_unpacklo_epi8(bytes, bytes));
        __m128i* const at = reinterpret_cast<__m128i*>(row.data() + x);
        const __m128i targets = _mm_loadu_si128(at);
        const __m128i low = CoveredOver(source, _mm_unpacklo_epi8(spread, zero), _mm_unpacklo_epi8(targets, zero));
        const __m128i high = CoveredOver(source, _mm_unpackhi_epi8(spread, zero), _mm_unpackhi_epi8(targets, zero));
        // Each half holds the covered source's two pixels, then the targets' remainders.
        const __m128i covered = _mm_unpacklo_epi64(low, high);
        const __m128i remainders = _mm_unpackhi_epi64(low, high);
        _mm_storeu_si128(at, _mm_adds_epu8(covered, remainders));
    }
#endif
    for (; x < row.size(); ++x)
        row[x] = CoveredOver(pixel, coverage[x], row[x]);
}

class DcCanvas final : public Canvas {
public:
    explicit DcCanvas(std::shared_ptr<DeviceContext> context)
        : m_context(std::move(context))
    {
    }

    void Paint(const RECT& bounds, const std::function<void(cairo_t*)>& paint) override
    {
        const POINT shift = Shift();
        if (MetafileRecorder* const recorder = m_context->Recorder()) {
            Record(*recorder, bounds, shift, paint);
            return;
        }
        m_context->DrawDevicePixels([&](PixelImage& image, POINT origin, const PixelRegion& clip) {
            RECT inImage = bounds;
            OffsetRect(&inImage, origin.x + shift.x, origin.y + shift.y);
            const RECT clipBox = clip.Box();
            if (!IntersectRect(&inImage, &inImage, &clipBox))
                return;
            const POINT at{inImage.left - origin.x - shift.x, inImage.top - origin.y - shift.y};
            PixelRegion changed = clip;
            changed.Intersect(inImage);
            // Where the clip leaves the whole rectangle, its pixels are drawn where they are.
            if (image.Order() == PixelImage::RowOrder::TopDown && changed == PixelRegion(inImage)) {
                PaintPixels(&image.At(inImage.left, inImage.top), inImage.right - inImage.left, inImage.bottom - inImage.top,
                    image.Width(), at, paint);
                return;
            }
            PixelImage patch = image.Copy(inImage);
            PaintPatch(patch, at, paint);
            for (const RECT& part : changed.Rects()) {
                for (LONG y = part.top; y < part.bottom; ++y) {
                    const auto drawn = patch.Row(y - inImage.top).subspan(static_cast<std::size_t>(part.left - inImage.left),
                        static_cast<std::size_t>(part.right - part.left));
                    std::copy(drawn.begin(), drawn.end(), image.Row(y).begin() + part.left);
                }
            }
        });
    }

    void Paint(const RECT& bounds, const Source& source, const std::function<void(cairo_t*)>& paint) override
    {
        if (source.uniform && *source.uniform >> 24 != 0xFF && !source.copy && !m_context->Recorder()) {
            BlendCoverage(bounds, CairoSolidPixel(*source.uniform), source.reach, paint);
            return;
        }
        if (source.uniform) {
            Paint(bounds, [&](cairo_t* cairo) {
                SetCairoColor(cairo, *source.uniform);
                paint(cairo);
            });
            return;
        }
        if (source.pattern) {
            Paint(bounds, [&](cairo_t* cairo) {
                cairo_set_source(cairo, source.pattern);
                paint(cairo);
            });
            return;
        }
        RECT area;
        const RECT extent = Extent();
        if (!IntersectRect(&area, &bounds, &extent))
            return;
        const CairoSurface pixels = CoveredSource(area, source, paint);
        Paint(bounds, [&](cairo_t* cairo) {
            cairo_set_source_surface(cairo, pixels.get(), area.left, area.top);
            paint(cairo);
        });
    }

    RECT Extent() const override
    {
        const POINT shift = Shift();
        RECT box = m_context->DeviceClip().Box();
        OffsetRect(&box, -shift.x, -shift.y);
        return box;
    }

private:
    // A translucent colour drawn over the pixels by what paint covers, as cairo would draw it: cairo
    // composites such a shape row by row, which costs far more than its coverage.
    void BlendCoverage(const RECT& bounds, std::uint32_t pixel, const RowReach* reach,
        const std::function<void(cairo_t*)>& paint)
    {
        RECT area;
        const RECT extent = Extent();
        if (!IntersectRect(&area, &bounds, &extent))
            return;
        const CairoSurface mask = Coverage(area, paint);
        const unsigned char* const coverage = cairo_image_surface_get_data(mask.get());
        const int stride = cairo_image_surface_get_stride(mask.get());
        const POINT shift = Shift();
        m_context->DrawDevicePixels([&](PixelImage& image, POINT origin, const PixelRegion& clip) {
            RECT inImage = area;
            OffsetRect(&inImage, origin.x + shift.x, origin.y + shift.y);
            PixelRegion changed = clip;
            changed.Intersect(inImage);
            for (const RECT& part : changed.Rects()) {
                for (LONG y = part.top; y < part.bottom; ++y) {
                    LONG left = part.left;
                    LONG right = part.right;
                    if (reach) {
                        const auto [first, last] = reach->Columns(y - origin.y - shift.y);
                        left = std::max<LONG>(left, first + origin.x + shift.x);
                        right = std::min<LONG>(right, last + 1 + origin.x + shift.x);
                        if (left >= right)
                            continue;
                    }
                    const unsigned char* const covered =
                        coverage + static_cast<std::ptrdiff_t>(y - inImage.top) * stride + (left - inImage.left);
                    const auto row =
                        image.Row(y).subspan(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left));
                    BlendRow(row, covered, pixel);
                }
            }
        });
    }

    // A recording context keeps the drawing as vectors within the clip, to draw over the page when it
    // plays.
    void Record(MetafileRecorder& recorder, const RECT& bounds, POINT shift, const std::function<void(cairo_t*)>& paint)
    {
        const PixelRegion clip = m_context->DeviceClip();
        RECT area = bounds;
        OffsetRect(&area, shift.x, shift.y);
        const RECT clipBox = clip.Box();
        if (!IntersectRect(&area, &area, &clipBox))
            return;
        PixelRegion inside = clip;
        inside.Intersect(area);
        recorder.Vectors(area, [&](cairo_t* cairo) {
            for (const RECT& part : inside.Rects())
                cairo_rectangle(cairo, part.left - area.left, part.top - area.top, part.right - part.left, part.bottom - part.top);
            cairo_clip(cairo);
            cairo_translate(cairo, shift.x - area.left, shift.y - area.top);
            paint(cairo);
        });
    }

    // Where the canvas's (0, 0) lies in device pixels: the origins count, extents and the mirror do not.
    POINT Shift() const
    {
        const DcMapping& mapping = m_context->State().mapping;
        return POINT{mapping.viewportOrigin.x - mapping.windowOrigin.x, mapping.viewportOrigin.y - mapping.windowOrigin.y};
    }

    const std::shared_ptr<DeviceContext> m_context;
};

class ImageCanvas final : public Canvas {
public:
    explicit ImageCanvas(Image& image)
        : m_image(image)
    {
    }

    void Paint(const RECT& bounds, const std::function<void(cairo_t*)>& paint) override
    {
        ArgbImage& pixels = m_image.Pixels();
        RECT area;
        if (!Within(bounds, area))
            return;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        PixelImage patch(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                patch.At(x, y) = PremultipliedPixel(pixels.At(area.left + x, area.top + y));
        }
        const PixelImage before = patch;
        PaintPatch(patch, POINT{area.left, area.top}, paint);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (patch.At(x, y) != before.At(x, y))
                    pixels.At(area.left + x, area.top + y) = StraightPixel(patch.At(x, y));
            }
        }
    }

    void Paint(const RECT& bounds, const Source& source, const std::function<void(cairo_t*)>& paint) override
    {
        ArgbImage& pixels = m_image.Pixels();
        RECT area;
        if (!Within(bounds, area))
            return;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const CairoSurface mask = Coverage(area, paint);
        const unsigned char* coverage = cairo_image_surface_get_data(mask.get());
        const int stride = cairo_image_surface_get_stride(mask.get());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (const unsigned char covered = coverage[static_cast<std::ptrdiff_t>(y) * stride + x]) {
                    ARGB& target = pixels.At(area.left + x, area.top + y);
                    target = BlendedStraight(source.straightAt(area.left + x, area.top + y), target, covered / 255.0, source.copy);
                }
            }
        }
    }

    RECT Extent() const override { return RECT{0, 0, m_image.Pixels().width, m_image.Pixels().height}; }

private:
    // The part of the bounds that has pixels; false when none has.
    bool Within(const RECT& bounds, RECT& area) const
    {
        const RECT whole = Extent();
        return IntersectRect(&area, &bounds, &whole) != FALSE;
    }

    Image& m_image;
};

}  // namespace

std::unique_ptr<Canvas> Canvas::OnDc(HDC dc)
{
    std::shared_ptr<DeviceContext> context = DeviceContext::Of(dc);
    if (!context)
        return nullptr;
    return std::make_unique<DcCanvas>(std::move(context));
}

std::unique_ptr<Canvas> Canvas::OnImage(Image& image)
{
    return std::make_unique<ImageCanvas>(image);
}

}  // namespace Gdiplus
