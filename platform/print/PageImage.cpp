/*
 * Paints a white image surface, scales it from the recording's pixels to the wanted resolution and
 * replays the page on it, then copies the result into an ArgbImage.
 */
#include "platform/print/PageImage.h"

#include "platform/print/CairoPagePlayer.h"
#include "platform/win/MulDiv.h"

#include <cairo.h>

#include <cstring>

ArgbImage PageImage(const PrintDocument& document, const PrintDocument::Page& page, int dotsPerInch)
{
    // Paper sizes are in tenths of a millimetre, 254 to the inch: a width of 2100 at 96 dots per
    // inch gives 794 pixels.
    const int width = MulDiv(page.paper.width, dotsPerInch, 254);
    const int height = MulDiv(page.paper.height, dotsPerInch, 254);
    if (!IsDecodableSize(static_cast<std::uint64_t>(std::max(width, 0)), static_cast<std::uint64_t>(std::max(height, 0))))
        return ArgbImage();
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* const cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_scale(cairo, static_cast<double>(dotsPerInch) / document.DotsPerInchX(),
        static_cast<double>(dotsPerInch) / document.DotsPerInchY());
    CairoPagePlayer(cairo, *page.records).PlayAll();
    cairo_destroy(cairo);
    // Cairo may hold back drawing until the flush, so the pixels are read only after it.
    cairo_surface_flush(surface);
    ArgbImage image(width, height);
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed four times the width. RGB24 leaves the top byte
        // undefined, hence the opaque alpha set below.
        const auto* const row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            image.At(x, y) = row[x] | 0xFF000000u;
    }
    cairo_surface_destroy(surface);
    return image;
}
