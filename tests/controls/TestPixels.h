#pragma once
// Pixel comparisons of the base windows' tests, for the edges of text, glyphs and gradients that
// do not come out in exact colours.

#include "tests/support/ui/UiTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// Whether each of the pixel's red, green and blue is within the tolerance of the colour's.
inline bool NearPixel(std::uint32_t pixel, COLORREF colour, int tolerance)
{
    const std::uint32_t expected = PixelOf(colour);
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF))
            > tolerance)
            return false;
    }
    return true;
}

// The box of the pixels inside the rectangle that are ink; nothing when none are.
inline std::optional<RECT> InkBox(
    const PixelImage& pixels, const RECT& rect, const std::function<bool(std::uint32_t)>& ink)
{
    std::optional<RECT> box;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (!ink(pixels.At(x, y)))
                continue;
            if (!box)
                box = RECT{x, y, x + 1, y + 1};
            box->left = std::min<LONG>(box->left, x);
            box->top = std::min<LONG>(box->top, y);
            box->right = std::max<LONG>(box->right, x + 1);
            box->bottom = std::max<LONG>(box->bottom, y + 1);
        }
    }
    return box;
}

// Ink is what differs clearly from the fill.
inline std::optional<RECT> InkBox(const PixelImage& pixels, const RECT& rect, COLORREF fill)
{
    return InkBox(pixels, rect, [fill](std::uint32_t pixel) { return !NearPixel(pixel, fill, 40); });
}

// The darkest pixel inside the rectangle, by the sum of its channels.
inline std::uint32_t DarkestPixel(const PixelImage& pixels, const RECT& rect)
{
    std::uint32_t darkest = 0xFFFFFFFF;
    int darkestSum = 3 * 255 + 1;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const std::uint32_t pixel = pixels.At(x, y);
            const int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
            if (sum < darkestSum) {
                darkestSum = sum;
                darkest = pixel;
            }
        }
    }
    return darkest;
}

// Whether every pixel inside the rectangle is the colour.
inline bool AllPixels(const PixelImage& pixels, const RECT& rect, COLORREF colour)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (pixels.At(x, y) != PixelOf(colour))
                return false;
        }
    }
    return true;
}

// The images one below the other, at the left of an image as wide as the widest: the looks of one
// control in one golden.
inline PixelImage Stacked(const std::vector<PixelImage>& images)
{
    int width = 0;
    int height = 0;
    for (const PixelImage& image : images) {
        width = std::max(width, image.Width());
        height += image.Height();
    }
    PixelImage stacked(width, height);
    int top = 0;
    for (const PixelImage& image : images) {
        for (int y = 0; y < image.Height(); ++y)
            std::ranges::copy(image.Row(y), stacked.Row(top + y).begin());
        top += image.Height();
    }
    return stacked;
}

}  // namespace test
