#pragma once
// Decoded pictures as the image codecs read and write them: straight (not premultiplied) 0xAARRGGBB
// pixels, rows top down without gaps. Pictures come from users' files, so every reader checks the size
// a file claims against one cap before it allocates anything for the pixels.

#include "platform/gdi/pixels/PixelImage.h"

#include <cstdint>
#include <vector>

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    ArgbImage() = default;
    // Every pixel starts transparent black; the size must be decodable.
    ArgbImage(int width, int height);

    std::uint32_t& At(int x, int y) { return pixels[Offset(x, y)]; }
    std::uint32_t At(int x, int y) const { return pixels[Offset(x, y)]; }
    std::uint32_t* Row(int y) { return pixels.data() + Offset(0, y); }
    const std::uint32_t* Row(int y) const { return pixels.data() + Offset(0, y); }
    std::size_t Offset(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

inline constexpr std::uint64_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixelBytes = std::uint64_t{256} << 20;

// Both sides at least 1 and at most kMaxImageSide, and no more than kMaxImagePixelBytes of 32-bit pixels.
bool IsDecodableSize(std::uint64_t width, std::uint64_t height);

// One pixel premultiplied, and back: rounded to the nearest, and transparent black where alpha is 0.
std::uint32_t PremultipliedPixel(std::uint32_t pixel);
std::uint32_t StraightPixel(std::uint32_t pixel);
// The pixels with their colours premultiplied by alpha, as bitmaps and device contexts hold them, and back.
PixelImage ToPremultiplied(const ArgbImage& image);
ArgbImage ToStraight(const PixelImage& image);
