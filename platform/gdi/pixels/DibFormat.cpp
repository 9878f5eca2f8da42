/*
 * Checks a bitmap header, then copies the pixels it describes into a top-down image. The reader
 * relies on the header check for a positive width and a depth of 24 or 32, and on the stride to
 * step over row padding.
 */
#include "platform/gdi/pixels/DibFormat.h"

#include <cstdlib>
#include <cstring>

bool IsReadableDib(const BITMAPINFOHEADER& header, bool only32Bits)
{
    const bool depth = header.biBitCount == 32 || (!only32Bits && header.biBitCount == 24);
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biCompression == BI_RGB && header.biPlanes == 1
           && depth && header.biWidth > 0 && header.biHeight != 0;
}

int DibStride(int width, int bitsPerPixel)
{
    // Rounds up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units,
    // 12 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

std::optional<PixelImage> ReadDibPixels(const BITMAPINFOHEADER& header, const void* bits)
{
    if (!bits || !IsReadableDib(header, false))
        return std::nullopt;
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const bool bottomUp = header.biHeight > 0;
    const int stride = DibStride(width, header.biBitCount);
    PixelImage image(width, height);
    const auto* const bytes = static_cast<const BYTE*>(bits);
    for (int y = 0; y < height; ++y) {
        // With 4 bottom-up rows, y 0 reads stored row 3.
        const BYTE* row = bytes + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
        for (int x = 0; x < width; ++x) {
            if (header.biBitCount == 32) {
                std::memcpy(&image.At(x, y), row + x * 4, 4);
            } else {
                // Bytes lie blue, green, red.
                const BYTE* const pixel = row + x * 3;
                image.At(x, y) = 0xFF000000u | (static_cast<std::uint32_t>(pixel[2]) << 16)
                                 | (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[0];
            }
        }
    }
    return image;
}
