/*
 * Lays a picture over a device context by blending it in memory and copying the finished rectangle
 * back, and resizes pictures by picking source pixels. The blend starts from the context's own
 * pixels or from one plain colour.
 */
#include "platform/gdi/images/ImageDrawing.h"

#include "platform/gdi/pixels/StretchIndex.h"

#include <algorithm>

namespace {

// Both premultiplied.
std::uint32_t Over(std::uint32_t above, std::uint32_t below)
{
    const std::uint32_t rest = 255 - (above >> 24);
    if (rest == 0)
        return above;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The added 127 rounds the division by 255 to nearest: under alpha 128, rest is 127 and a
        // white channel below adds (255 * 127 + 127) / 255 = 127. The min keeps a colour larger
        // than its alpha from spilling into the next channel.
        const std::uint32_t channel = ((above >> shift) & 0xFF) + (((below >> shift) & 0xFF) * rest + 127) / 255;
        result |= std::min<std::uint32_t>(channel, 255) << shift;
    }
    return result;
}

}  // namespace

void DrawImageOver(DeviceContext& context, POINT logical, const PixelImage& image, std::optional<COLORREF> background)
{
    const POINT at = context.ToPage(logical);
    const RECT page{at.x, at.y, at.x + image.Width(), at.y + image.Height()};
    // The page shows a preserved bitmap flipped, so that the mirror shows it as it is.
    const bool flips = context.State().mapping.Mirrored() && context.State().mapping.PreservesBitmaps();
    const PixelImage shown = flips ? image.Flipped() : image;
    PixelImage composed = background ? PixelImage(image.Width(), image.Height()) : context.Read(page).image;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            std::uint32_t& pixel = composed.At(x, y);
            pixel = Over(shown.At(x, y), background ? OpaquePixel(*background) : pixel);
        }
    }
    // The blend was done on the flipped picture, so the result is flipped back before Copy mirrors
    // it.
    context.Copy(PixelRegion(page), flips ? composed.Flipped() : composed, at);
}

PixelImage ScaledImage(const PixelImage& image, int width, int height)
{
    if (width == image.Width() && height == image.Height())
        return image;
    PixelImage scaled(width, height);
    for (int y = 0; y < height; ++y) {
        const int sourceY = StretchSourceIndex(y, height, image.Height());
        for (int x = 0; x < width; ++x)
            scaled.At(x, y) = image.At(StretchSourceIndex(x, width, image.Width()), sourceY);
    }
    return scaled;
}
