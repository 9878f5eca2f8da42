/*
 * Builds, crops and mirrors images through row spans counted from the top, so the same loops serve
 * both storage orders. Results are new images, and the source stays unchanged.
 */
#include "platform/gdi/pixels/PixelImage.h"

#include "platform/ui/Rectangles.h"

#include <algorithm>

PixelImage::PixelImage(int width, int height, RowOrder order)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_order(order)
    , m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
{
}

PixelImage PixelImage::Copy(const RECT& rect) const
{
    // Sized by the whole rectangle, not the shared part, so without an overlap it is returned
    // fully transparent.
    PixelImage copy(rect.right - rect.left, rect.bottom - rect.top);
    const RECT bounds{0, 0, m_width, m_height};
    RECT shared;
    if (!IntersectRect(&shared, &rect, &bounds))
        return copy;
    for (int y = shared.top; y < shared.bottom; ++y) {
        const auto row = Row(y).subspan(static_cast<std::size_t>(shared.left),
            static_cast<std::size_t>(shared.right - shared.left));
        // A rectangle starting at left -2 shares columns from 0 on, which land at column 0 - (-2)
        // = 2 of the copy.
        std::copy(row.begin(), row.end(), copy.Row(y - rect.top).begin() + (shared.left - rect.left));
    }
    return copy;
}

PixelImage PixelImage::Flipped() const
{
    PixelImage flipped(m_width, m_height, m_order);
    for (int y = 0; y < m_height; ++y) {
        const auto row = Row(y);
        std::reverse_copy(row.begin(), row.end(), flipped.Row(y).begin());
    }
    return flipped;
}

void OpaqueUnlessAnyAlpha(std::span<std::uint32_t> pixels)
{
    // One pixel with alpha proves the channel is in use, so zeros elsewhere then mean transparent
    // and stay.
    if (std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel >> 24 != 0; }))
        return;
    for (std::uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
}
