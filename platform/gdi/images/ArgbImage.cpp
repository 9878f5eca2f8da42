/*
 * Converts pictures between straight and premultiplied pixels and decides which sizes may be
 * decoded. Both directions go through ScaledChannels, which shifts results back unmasked, so a
 * scale must return at most 255 or it spills into the next channel.
 */
#include "platform/gdi/images/ArgbImage.h"

#include <algorithm>

namespace {

// The pixel with each colour channel scaled, alpha kept.
template <class Scale>
std::uint32_t ScaledChannels(std::uint32_t pixel, Scale scale)
{
    return (pixel & 0xFF000000u) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8)
           | scale(pixel & 0xFF);
}

}  // namespace

std::uint32_t PremultipliedPixel(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    // Adding 127 rounds to the nearest: channel 200 at alpha 128 gives 25727 / 255 = 100.
    return ScaledChannels(pixel, [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; });
}

std::uint32_t StraightPixel(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0)
        return 0;
    return ScaledChannels(pixel, [alpha](std::uint32_t channel) {
        // That 100 comes back as 25564 / 128 = 199, so a round trip can lose a step. The cap
        // serves channels above their alpha: 200 at alpha 100 would give 510.
        return std::min<std::uint32_t>((channel * 255 + alpha / 2) / alpha, 255);
    });
}

ArgbImage::ArgbImage(int width, int height)
    : width(width)
    , height(height)
    , pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
}

bool IsDecodableSize(std::uint64_t width, std::uint64_t height)
{
    // The sides are tested first, so the product cannot overflow. 16384 by 4096 just fits.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide
           && width * height * 4 <= kMaxImagePixelBytes;
}

PixelImage ToPremultiplied(const ArgbImage& image)
{
    PixelImage made(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            made.At(x, y) = PremultipliedPixel(image.At(x, y));
    }
    return made;
}

ArgbImage ToStraight(const PixelImage& image)
{
    ArgbImage made(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            made.At(x, y) = StraightPixel(image.At(x, y));
    }
    return made;
}
