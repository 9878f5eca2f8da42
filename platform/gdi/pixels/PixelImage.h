#pragma once
// A picture of 32-bit pixels, 0xAARRGGBB with the colour premultiplied by alpha and no gap between
// rows: what a window paints into, what a bitmap holds, and what a test or a headless run gets
// back. Rows are stored top down, or bottom up as a device-independent bitmap may keep them; the
// coordinates of At count from the top either way.

#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <span>
#include <vector>

class PixelImage {
public:
    enum class RowOrder { TopDown, BottomUp };

    PixelImage() = default;
    // Every pixel starts transparent black; negative sizes count as 0.
    PixelImage(int width, int height, RowOrder order = RowOrder::TopDown);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RowOrder Order() const { return m_order; }
    // The point must lie inside the image.
    std::uint32_t& At(int x, int y) { return m_pixels[Offset(x, y)]; }
    std::uint32_t At(int x, int y) const { return m_pixels[Offset(x, y)]; }
    // The first stored row, for those who read or write the pixels in their stored order. The
    // pixels never move while the image keeps its size.
    std::uint32_t* Data() { return m_pixels.data(); }
    const std::uint32_t* Data() const { return m_pixels.data(); }
    // The pixels of row y, counted from the top, left to right.
    std::span<std::uint32_t> Row(int y) { return {m_pixels.data() + Offset(0, y), static_cast<std::size_t>(m_width)}; }
    std::span<const std::uint32_t> Row(int y) const
    {
        return {m_pixels.data() + Offset(0, y), static_cast<std::size_t>(m_width)};
    }

    // The part of the image under the rectangle, as a top-down image of the rectangle's size;
    // pixels outside this image stay transparent black.
    PixelImage Copy(const RECT& rect) const;
    // The image as a mirror shows it: column x becomes column width - 1 - x.
    PixelImage Flipped() const;

private:
    std::size_t Offset(int x, int y) const
    {
        const int row = m_order == RowOrder::TopDown ? y : m_height - 1 - y;
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    RowOrder m_order = RowOrder::TopDown;
    std::vector<std::uint32_t> m_pixels;
};

// Every pixel made opaque unless some pixel has alpha other than 0: older writers of 32-bit pictures
// leave the byte 0 in opaque ones.
void OpaqueUnlessAnyAlpha(std::span<std::uint32_t> pixels);
