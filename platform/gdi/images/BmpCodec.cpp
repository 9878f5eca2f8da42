/*
 * Decodes a BMP file in two stages. ReadBmpLayout checks the headers, masks, palette and pixel
 * range against the bytes present and returns a BmpLayout; DecodeBmp then walks the rows and has
 * BmpPixel turn each stored pixel into straight ARGB. The pixel stage does no bounds checks of its
 * own on the rows, so it relies on the layout having passed every check. Alpha is settled last,
 * over the whole picture.
 */
#include "platform/gdi/images/BmpCodec.h"

#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelImage.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::size_t kBmpInfoHeaderSize = 40;
// The longer headers hold the red, green, blue and alpha masks at the end of BITMAPINFOHEADER.
constexpr std::size_t kBmpHeaderWithAlphaMask = 56;

// The caller must know that four bytes exist from this offset, as nothing is checked here.
// Assembling the value byte by byte makes it independent of alignment and of the machine's byte
// order.
std::uint32_t ReadLittle32(std::span<const BYTE> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
           | (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t ReadLittle16(std::span<const BYTE> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// One channel of a BI_BITFIELDS or 16- and 32-bit BI_RGB pixel: a run of set bits, scaled to 8 bits.
class BmpChannel {
public:
    BmpChannel() = default;
    // Mask 0x07E0 gives shift 5 and maximum 63. The maximum is computed from the shift, so m_shift
    // must stay declared before it. A zero mask gets shift 0, because countr_zero would answer 32,
    // too far to shift a 32-bit value.
    explicit BmpChannel(std::uint32_t mask)
        : m_mask(mask)
        , m_shift(mask ? std::countr_zero(mask) : 0)
        , m_maximum(mask >> m_shift)
    {
    }

    // A run shifted down is one less than a power of two, so it shares no bit with its successor.
    // Mask 0x0500 shifts down to 5, and 5 & 6 is 4, so its gap is found.
    bool IsRun() const { return m_mask != 0 && (m_maximum & (m_maximum + 1)) == 0; }
    bool Present() const { return m_mask != 0; }
    std::uint32_t Of(std::uint32_t pixel) const
    {
        if (m_mask == 0)
            return 0;
        // 64 bits wide because a mask may cover up to 32 bits, and the product with 255 would
        // overflow. A 5-bit value of 16 becomes (4080 + 15) / 31 = 132.
        const std::uint64_t value = (pixel & m_mask) >> m_shift;
        return static_cast<std::uint32_t>((value * 255 + m_maximum / 2) / m_maximum);
    }

private:
    std::uint32_t m_mask = 0;
    int m_shift = 0;
    std::uint32_t m_maximum = 1;
};

// The palette and pixels are views into the file's bytes, which must outlive the layout.
struct BmpLayout {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bitsPerPixel = 0;
    std::array<BmpChannel, 4> channels;  // red, green, blue, alpha
    std::span<const BYTE> palette;       // RGBQUADs
    std::span<const BYTE> pixels;
};

// The masks that BI_RGB pixels of 16 and 32 bits stand for; for 32 bits the top byte is alpha.
std::array<BmpChannel, 4> DefaultChannels(int bitsPerPixel)
{
    if (bitsPerPixel == 16)
        return {BmpChannel(0x7C00), BmpChannel(0x03E0), BmpChannel(0x001F), BmpChannel()};
    // Depths of 8 bits or less and 24 bits get these channels too, but BmpPixel does not consult
    // them there.
    return {BmpChannel(0x00FF0000), BmpChannel(0x0000FF00), BmpChannel(0x000000FF), BmpChannel(0xFF000000)};
}

std::optional<BmpLayout> ReadBmpLayout(std::span<const BYTE> bytes)
{
    if (bytes.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize
        || std::memcmp(bytes.data(), kBmpSignature, sizeof kBmpSignature) != 0)
        return std::nullopt;
    const std::uint32_t pixelOffset = ReadLittle32(bytes, 10);
    const std::span<const BYTE> info = bytes.subspan(kBmpFileHeaderSize);
    const std::uint32_t headerSize = ReadLittle32(info, 0);
    if (headerSize < kBmpInfoHeaderSize || headerSize > info.size())
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(ReadLittle32(info, 4));
    const auto height = static_cast<std::int32_t>(ReadLittle32(info, 8));
    const std::uint16_t planes = ReadLittle16(info, 12);
    const std::uint16_t bits = ReadLittle16(info, 14);
    const std::uint32_t compression = ReadLittle32(info, 16);
    const std::uint32_t coloursUsed = ReadLittle32(info, 32);
    // The smallest 32-bit height is refused because negating it below would overflow. A height of
    // 0 gets past this line and is stopped by IsDecodableSize.
    if (planes != 1 || height == std::numeric_limits<std::int32_t>::min() || width <= 0)
        return std::nullopt;
    BmpLayout layout;
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.bottomUp = height > 0;
    layout.bitsPerPixel = bits;
    if (!IsDecodableSize(static_cast<std::uint64_t>(layout.width), static_cast<std::uint64_t>(layout.height)))
        return std::nullopt;

    std::size_t tableAt = headerSize;
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return std::nullopt;
        // A plain BITMAPINFOHEADER is followed by three masks; a longer header holds them, with alpha.
        const bool inHeader = headerSize >= kBmpHeaderWithAlphaMask;
        if (!inHeader && info.size() < tableAt + 12)
            return std::nullopt;
        // Red is read at byte 40 of the info header in both cases. With three masks the alpha
        // channel stays absent and yields 0 for each pixel.
        for (std::size_t channel = 0; channel < (inHeader ? 4 : 3); ++channel)
            layout.channels[channel] = BmpChannel(ReadLittle32(info, kBmpInfoHeaderSize + channel * 4));
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (!layout.channels[channel].IsRun())
                return std::nullopt;
        }
        if (layout.channels[3].Present() && !layout.channels[3].IsRun())
            return std::nullopt;
        if (!inHeader)
            tableAt += 12;
    } else if (compression == BI_RGB) {
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return std::nullopt;
        layout.channels = DefaultChannels(bits);
    } else {
        return std::nullopt;
    }

    if (bits <= 8) {
        const std::uint32_t most = std::uint32_t{1} << bits;
        // A count of 0 stands for a full table, 16 entries at 4 bits. Dividing the remaining bytes
        // by 4, instead of multiplying the file's count, keeps a huge count from wrapping.
        const std::uint32_t entries = coloursUsed == 0 ? most : coloursUsed;
        if (entries > most || (info.size() - tableAt) / 4 < entries)
            return std::nullopt;
        layout.palette = info.subspan(tableAt, entries * 4);
    }
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits need 15 bytes and take 151 / 32 *
    // 4 = 16.
    const std::uint64_t stride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(layout.height);
    // The offset is compared with the file size before the subtraction, which would otherwise wrap
    // around.
    if (pixelOffset < kBmpFileHeaderSize + tableAt || pixelOffset > bytes.size()
        || bytes.size() - pixelOffset < pixelBytes)
        return std::nullopt;
    layout.pixels = bytes.subspan(pixelOffset, static_cast<std::size_t>(pixelBytes));
    return layout;
}

// An index past the palette's end shows black, as it does on Windows.
std::uint32_t PaletteColour(const BmpLayout& layout, std::uint32_t index)
{
    if (index * 4 >= layout.palette.size())
        return 0xFF000000u;
    // An entry is stored as blue, green, red and a fourth byte that is ignored.
    const BYTE* const entry = layout.palette.data() + index * 4;
    return OpaquePixel(RGB(entry[2], entry[1], entry[0]));
}

std::uint32_t BmpPixel(const BmpLayout& layout, const BYTE* row, int x)
{
    const int bits = layout.bitsPerPixel;
    if (bits <= 8) {
        const int bit = x * bits;
        // The leftmost pixel sits in a byte's highest bits. At 4 bits, x = 3 starts at bit 12, so
        // it is byte 1 shifted by 0, the low half.
        const std::uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        return PaletteColour(layout, index);
    }
    if (bits == 24) {
        const BYTE* const pixel = row + x * 3;
        return OpaquePixel(RGB(pixel[2], pixel[1], pixel[0]));
    }
    const std::span<const BYTE> stored(row + x * (bits / 8), static_cast<std::size_t>(bits / 8));
    const std::uint32_t value = bits == 16 ? ReadLittle16(stored, 0) : ReadLittle32(stored, 0);
    const auto& channels = layout.channels;
    return (channels[3].Of(value) << 24) | (channels[0].Of(value) << 16) | (channels[1].Of(value) << 8)
           | channels[2].Of(value);
}

}  // namespace

std::optional<ArgbImage> DecodeBmp(std::span<const BYTE> bytes)
{
    const auto layout = ReadBmpLayout(bytes);
    if (!layout)
        return std::nullopt;
    ArgbImage image(layout->width, layout->height);
    // Divides exactly, since the span was cut to stride times height, and the height is at least 1
    // by now.
    const std::size_t stride = layout->pixels.size() / static_cast<std::size_t>(layout->height);
    for (int y = 0; y < layout->height; ++y) {
        // In a bottom-up picture of 3 rows, the top row y = 0 is stored row 2.
        const int stored = layout->bottomUp ? layout->height - 1 - y : y;
        const BYTE* const row = layout->pixels.data() + static_cast<std::size_t>(stored) * stride;
        for (int x = 0; x < layout->width; ++x) {
            image.At(x, y) = BmpPixel(*layout, row, x);
        }
    }
    // Has to wait for all pixels, because a single one with alpha decides for the whole picture.
    // 16-bit BI_RGB pixels have no alpha mask and arrive here with alpha 0. Palette pixels are
    // already opaque.
    if (layout->bitsPerPixel >= 16)
        OpaqueUnlessAnyAlpha(image.pixels);
    return image;
}
