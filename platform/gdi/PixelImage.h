#pragma once
// A picture of 32-bit pixels, 0xAARRGGBB with the colour premultiplied by alpha, rows top down and
// no gap between them: what a window paints into, and what a test or a headless run gets back.

#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <vector>

class PixelImage {
public:
    PixelImage() = default;
    // Every pixel starts transparent black; negative sizes count as 0.
    PixelImage(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The point must lie inside the image.
    std::uint32_t& At(int x, int y) { return m_pixels[Offset(x, y)]; }
    std::uint32_t At(int x, int y) const { return m_pixels[Offset(x, y)]; }
    // The first pixel of the top row, for the libraries that draw into the image or read it.
    std::uint32_t* Data() { return m_pixels.data(); }
    const std::uint32_t* Data() const { return m_pixels.data(); }

    // The part of the image under the rectangle, as an image of the rectangle's size; pixels
    // outside this image stay transparent black.
    PixelImage Copy(const RECT& rect) const;

private:
    std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
