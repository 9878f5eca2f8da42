/*
 * Decodes an xwd dump in two stages: it checks the header and the total length, then assembles
 * each pixel from its bytes and picks the channels out with the header's masks. The header fields
 * are read big-endian, while the pixels follow the byte order that the header names. Reads in the
 * pixel loop are unchecked, so they depend on the checks before it.
 */
#include "tests/support/gdi/XwdImage.h"

#include <cstdint>

namespace {

constexpr std::size_t kXwdFields = 25;
constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kXwdColourSize = 12;

std::uint32_t BigEndianAt(std::span<const BYTE> bytes, std::size_t offset)
{
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16)
           | (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

}  // namespace

std::optional<PixelImage> ReadXwd(std::span<const BYTE> bytes)
{
    // Covers fields 0 to 24, so the field reads below stay within the bytes.
    if (bytes.size() < kXwdFields * 4)
        return std::nullopt;
    const auto field = [&](std::size_t index) { return BigEndianAt(bytes, index * 4); };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const bool mostFirst = field(7) != 0;
    const std::uint32_t bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t colours = field(19);
    // The size limits come before the product, which then fits 32 bits: at most 32768 * 4.
    if (field(1) != kXwdVersion || field(2) != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)
        || width > 0x8000 || height > 0x8000 || bytesPerLine < width * (bitsPerPixel / 8))
        return std::nullopt;
    // Pixels start after the header, at its own stated size, and the colour table, which is
    // skipped unread: 100 + 256 * 12 = 3172.
    const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * kXwdColourSize;
    if (headerSize < kXwdFields * 4 || start + std::size_t{bytesPerLine} * height > bytes.size())
        return std::nullopt;
    const std::uint32_t red = field(14), green = field(15), blue = field(16);
    const auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        // A zero mask has no set bit, so the loop below would not find an end.
        if (mask == 0)
            return 0u;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        // With mask 0xFF00, pixel 0x123456 gives 0x34.
        return (pixel & mask) >> shift;
    };
    PixelImage image(static_cast<int>(width), static_cast<int>(height));
    const std::size_t pixelBytes = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Steps by the stated line length, since lines may be padded beyond their pixels.
            const BYTE* const at = bytes.data() + start + std::size_t{y} * bytesPerLine + x * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::size_t byte = 0; byte < pixelBytes; ++byte) {
                // For 3 bytes the shifts run 16, 8, 0 with the most significant byte first,
                // otherwise 0, 8, 16.
                const std::size_t shift = mostFirst ? (pixelBytes - 1 - byte) * 8 : byte * 8;
                pixel |= std::uint32_t{at[byte]} << shift;
            }
            image.At(static_cast<int>(x), static_cast<int>(y)) = 0xFF000000u | (channel(pixel, red) << 16)
                                                                 | (channel(pixel, green) << 8) | channel(pixel, blue);
        }
    }
    return image;
}
