/*
 * Writes small BMP files from fixtures in memory and checks how the codec reads them: depths from
 * 1 to 32 bits, both row orders, palettes and bit fields. Expected pixels are listed top down and
 * do not depend on the order in the file. The failure test starts from a strip that is known to
 * decode and damages one header field or cuts off the end, so a refusal can be put down to that
 * one change.
 */
#include "platform/gdi/images/BmpCodec.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/images/ImageFormat.h"
#include "tests/platform/gdi/ImageFixtures.h"

#include <gtest/gtest.h>

namespace {

// Sixteen colours of the 4-bit strips the bars load, black first.
const std::vector<DWORD> kSixteenColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::uint32_t Opaque(DWORD rgb)
{
    return 0xFF000000u | rgb;
}

// A 4-bit bottom-up strip of 48 x 2 pixels: the top row counts colour indices 0 to 15 three times, the
// bottom row is all silver (7).
BmpFixture FourBitStrip()
{
    std::vector<BYTE> top;
    // Two pixels share a byte, the left one in the high half: x = 0 gives 0x01, x = 14 gives 0xEF,
    // and x = 16 starts over with 0x01.
    for (int x = 0; x < 48; x += 2)
        top.push_back(static_cast<BYTE>(((x % 16) << 4) | ((x + 1) % 16)));
    // 24 bytes hold 48 pixels, and both halves of 0x77 are index 7.
    const std::vector<BYTE> bottom(24, 0x77);
    // A positive height stores the bottom row first, hence the order of the two rows.
    return {.width = 48, .height = 2, .bitCount = 4, .palette = kSixteenColours, .rows = PaddedRows({bottom, top})};
}

}  // namespace

TEST(BmpCodec, AFourBitStripDecodesToItsPalette)
{
    const auto bytes = WriteBmpFixture(FourBitStrip());
    EXPECT_EQ(DetectImageFormat(bytes), ImageFormat::Bmp);
    const auto decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 48);
    ASSERT_EQ(decoded->height, 2);
    for (int x = 0; x < 48; ++x) {
        EXPECT_EQ(decoded->At(x, 0), Opaque(kSixteenColours[static_cast<std::size_t>(x % 16)])) << x;
        EXPECT_EQ(decoded->At(x, 1), Opaque(0xC0C0C0)) << x;
    }
}

struct BmpPixelCase {
    const char* name;
    BmpFixture fixture;
    std::vector<std::uint32_t> expected;  // top down
};

TEST(BmpCodec, EveryDepthAndRowOrderDecodesToItsPixelTable)
{
    // In the 1-bit case the first stored byte is the bottom row, with indices 0, 1, 0, and the
    // second is the top row, 1, 0, 1. Index 9 of a two-colour palette reads as opaque black. Alpha
    // 0 is kept when another pixel of the picture has alpha, and becomes opaque when all of them
    // are 0. For 5-5-5, the word 0x7C1F has red and blue at 31 and green at 0, which widens to
    // 0xFF00FF.
    const BmpPixelCase cases[] = {
        {"1 bit, bottom up", {.width = 3, .height = 2, .bitCount = 1, .palette = {0x112233, 0xFFEEDD},
                                 .rows = PaddedRows({{0b01000000}, {0b10100000}})},
            {Opaque(0xFFEEDD), Opaque(0x112233), Opaque(0xFFEEDD), Opaque(0x112233), Opaque(0xFFEEDD), Opaque(0x112233)}},
        {"8 bits, top down, index past a short palette", {.width = 3, .height = -1, .bitCount = 8,
                                                             .palette = {0x0000FF, 0x00FF00}, .rows = PaddedRows({{1, 0, 9}})},
            {Opaque(0x00FF00), Opaque(0x0000FF), Opaque(0x000000)}},
        {"24 bits, bottom up", {.width = 2, .height = 2, .rows = PaddedRows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})},
            {Opaque(0x090807), Opaque(0x0C0B0A), Opaque(0x030201), Opaque(0x060504)}},
        {"32 bits with alpha", {.width = 2, .height = -1, .bitCount = 32, .rows = {1, 2, 3, 0x80, 4, 5, 6, 0}},
            {0x80030201, 0x00060504}},
        {"32 bits of alpha 0 throughout are opaque", {.width = 2, .height = -1, .bitCount = 32, .rows = {1, 2, 3, 0, 4, 5, 6, 0}},
            {Opaque(0x030201), Opaque(0x060504)}},
        {"32 bits, bit fields after the header", {.width = 1, .height = 1, .bitCount = 32, .compression = BI_BITFIELDS,
                                                     .masks = {0x000000FF, 0x0000FF00, 0x00FF0000}, .rows = {0x11, 0x22, 0x33, 0x44}},
            {Opaque(0x112233)}},
        {"16 bits, 5-6-5 fields in a longer header", {.width = 2, .height = 1, .bitCount = 16, .compression = BI_BITFIELDS,
                                                         .headerSize = 108, .masks = {0xF800, 0x07E0, 0x001F, 0},
                                                         .rows = {0x00, 0xF8, 0xE0, 0x07}},
            {Opaque(0xFF0000), Opaque(0x00FF00)}},
        {"16 bits, BI_RGB is 5-5-5", {.width = 1, .height = 1, .bitCount = 16, .rows = PaddedRows({{0x1F, 0x7C}})},
            {Opaque(0xFF00FF)}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeBmp(WriteBmpFixture(c.fixture));
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->pixels, c.expected) << c.name;
    }
}

TEST(BmpCodec, TruncatedOversizedAndLyingFilesFailCleanly)
{
    const std::vector<BYTE> good = WriteBmpFixture(FourBitStrip());
    // The undamaged file has to decode, or the refusals below would prove nothing.
    ASSERT_TRUE(DecodeBmp(good));
    // Offsets count from the start of the file: the file header takes 14 bytes, so width is at 18,
    // height at 22, compression at 30 and the number of colours at 46. A width of 49 needs 25
    // bytes, padded to 28, for each of two rows, against the 48 bytes stored. The most negative
    // height has no positive counterpart in 32 bits, so it cannot simply be negated.
    const struct {
        const char* name;
        std::size_t at;  // where a 32-bit field is overwritten
        DWORD value;
    } lies[] = {
        {"pixels start past the end", 10, 100000},
        {"pixels start inside the header", 10, 20},
        {"header longer than the file", 14, 5000},
        {"header shorter than BITMAPINFOHEADER", 14, 12},
        {"wider than the pixels there are", 18, 49},
        {"taller than the pixels there are", 22, 3},
        {"width 0", 18, 0},
        {"height 0", 22, 0},
        {"the most negative height", 22, 0x80000000},
        {"over the side cap", 18, 16385},
        {"over the pixel cap", 22, 0x00FFFFFF},
        {"run-length compressed", 30, 2},
        {"more colours than four bits hold", 46, 17},
        {"a palette past the end", 46, 16 + 1000},
    };
    for (const auto& lie : lies) {
        // A new copy for each case keeps the lies from adding up.
        std::vector<BYTE> bytes = good;
        PutLittle32(bytes, lie.at, lie.value);
        EXPECT_FALSE(DecodeBmp(bytes)) << lie.name;
    }
    // The length stays below the full size, so even the longest prefix lacks at least one byte.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        const std::vector<BYTE> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodeBmp(truncated)) << length;
    }

    // In order: a red mask with its bits in two separate runs, an empty red mask, bit fields at a
    // depth of 24 bits, and a depth of 7 bits.
    const BmpFixture brokenMasks[] = {
        {.width = 1, .height = 1, .bitCount = 32, .compression = BI_BITFIELDS, .masks = {0x00FF00FF, 0xFF00, 0xFF0000},
            .rows = {0, 0, 0, 0}},
        {.width = 1, .height = 1, .bitCount = 32, .compression = BI_BITFIELDS, .masks = {0, 0xFF00, 0xFF0000},
            .rows = {0, 0, 0, 0}},
        {.width = 1, .height = 1, .bitCount = 24, .compression = BI_BITFIELDS, .masks = {0xFF, 0xFF00, 0xFF0000},
            .rows = {0, 0, 0, 0}},
        {.width = 1, .height = 1, .bitCount = 7, .rows = {0, 0, 0, 0}},
    };
    for (const auto& fixture : brokenMasks)
        EXPECT_FALSE(DecodeBmp(WriteBmpFixture(fixture))) << fixture.bitCount << " " << fixture.masks.size();
}
