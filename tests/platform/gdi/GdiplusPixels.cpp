/*
 * Reads the tests' bitmaps back as a set of coordinates to bound and count, and compares two
 * colours channel by channel.
 */
#include "tests/platform/gdi/GdiplusPixels.h"

#include <algorithm>
#include <cstdlib>

std::set<std::pair<int, int>> PaintedPixels(const Gdiplus::Image& image)
{
    std::set<std::pair<int, int>> painted;
    const ArgbImage& pixels = image.Pixels();
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // ARGB keeps alpha in the top byte, so an alpha of 1 already counts as painted.
            if (pixels.At(x, y) >> 24)
                painted.emplace(x, y);
        }
    }
    return painted;
}

int ChannelDistance(Gdiplus::ARGB first, Gdiplus::ARGB second)
{
    int distance = 0;
    for (int shift = 0; shift < 32; shift += 8)
        distance = std::max(distance, std::abs(static_cast<int>((first >> shift) & 0xFF) - static_cast<int>((second >> shift) & 0xFF)));
    return distance;
}
