#include "platform/gdi/gdiplus/GdiplusCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/gdiplus/GdiplusCairo.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/ui/Rectangles.h"

#include <cmath>

namespace Gdiplus {

namespace {

// Runs paint on the premultiplied patch, whose pixel (0, 0) lies at the point of the canvas.
void PaintPatch(PixelImage& patch, POINT at, const std::function<void(cairo_t*)>& paint)
{
    const CairoSurface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(patch.Data()),
        CAIRO_FORMAT_ARGB32, patch.Width(), patch.Height(), patch.Width() * 4));
    const CairoContext cairo(cairo_create(surface.get()));
    cairo_translate(cairo.get(), -at.x, -at.y);
    paint(cairo.get());
    cairo_surface_flush(surface.get());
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

class DcCanvas final : public Canvas {
public:
    explicit DcCanvas(std::shared_ptr<DeviceContext> context)
        : m_context(std::move(context))
    {
    }

    void Paint(const RECT& bounds, const std::function<void(cairo_t*)>& paint) override
    {
        const POINT shift = Shift();
        m_context->DrawDevicePixels([&](PixelImage& image, POINT origin, const PixelRegion& clip) {
            RECT inImage = bounds;
            OffsetRect(&inImage, origin.x + shift.x, origin.y + shift.y);
            const RECT clipBox = clip.Box();
            if (!IntersectRect(&inImage, &inImage, &clipBox))
                return;
            PixelImage patch = image.Copy(inImage);
            PaintPatch(patch, POINT{inImage.left - origin.x - shift.x, inImage.top - origin.y - shift.y}, paint);
            PixelRegion changed = clip;
            changed.Intersect(inImage);
            for (const RECT& part : changed.Rects()) {
                for (LONG y = part.top; y < part.bottom; ++y) {
                    for (LONG x = part.left; x < part.right; ++x)
                        image.At(x, y) = patch.At(x - inImage.left, y - inImage.top);
                }
            }
        });
    }

    void Paint(const RECT& bounds, const Source& source, const std::function<void(cairo_t*)>& paint) override
    {
        Paint(bounds, [&](cairo_t* cairo) {
            source.setPremultiplied(cairo);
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
        const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        {
            const CairoContext cairo(cairo_create(mask.get()));
            cairo_translate(cairo.get(), -area.left, -area.top);
            cairo_set_source_rgba(cairo.get(), 1, 1, 1, 1);
            paint(cairo.get());
        }
        cairo_surface_flush(mask.get());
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
