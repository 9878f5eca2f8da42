/*
 * Exercises the PNG decoder and encoder on pictures held in memory. Round trips and hand-made
 * fixtures of many colour types check that pixels come out as straight 32-bit ARGB, whatever gamma
 * or sRGB information goes with them. The remaining tests damage or forge the bytes of a valid
 * file at known offsets and expect a refusal, in two cases through a helper that limits the room
 * for it.
 */
#include "platform/gdi/images/ImageFormat.h"
#include "platform/gdi/images/PngCodec.h"
#include "tests/platform/gdi/ImageFixtures.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <string_view>
#include <vector>

TEST(PngCodec, StraightAlphaSurvivesAnEncodeAndDecodeBitExact)
{
    ArgbImage image(4, 2);
    // Colours under zero or very low alpha, such as 0x00123456 and 0x01ABCDEF, would be lost if
    // the codec premultiplied on the way, so an exact match rules that out.
    image.pixels = {0x00123456, 0x01ABCDEF, 0x80FF8000, 0xFF010203, 0x00000000, 0x7F7F7F7F, 0xFEFFFFFF, 0xFF000000};
    const auto encoded = EncodePng(image);
    ASSERT_TRUE(encoded);
    const auto decoded = DecodePng(*encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_EQ(DetectImageFormat(*encoded), ImageFormat::Png);
    EXPECT_FALSE(EncodePng(ArgbImage())) << "a PNG has pixels";
}

struct PngExpansionCase {
    const char* name;
    PngFixture fixture;
    std::vector<std::uint32_t> expected;
};

TEST(PngCodec, EveryColourTypeExpandsToStraightArgb)
{
    // The packed samples start at the high bits: 0b00011011 is palette entries 0, 1, 2 and 3. The
    // fourth entry has no alpha of its own and is opaque, while the second keeps its green under
    // alpha 0. Small greys are spread over the full range, so 4-bit 8 becomes 0x88. Of 16-bit
    // samples the high byte is kept: 0xFF00 gives 0xFF, where scaling by 255 / 65535 would give
    // 0xFE. Interlaced pixels come back in plain row order.
    const PngExpansionCase cases[] = {
        {"2-bit palette with transparency",
            {.width = 4, .height = 1, .colourType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2, .rows = {0b00011011},
                .palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, .paletteAlpha = {255, 0, 128}},
            {0xFFFF0000, 0x0000FF00, 0x800000FF, 0xFFFFFFFF}},
        {"8-bit palette", {.width = 2, .height = 1, .colourType = PNG_COLOR_TYPE_PALETTE, .rows = {1, 0},
                              .palette = {0x102030, 0x405060}},
            {0xFF405060, 0xFF102030}},
        {"1-bit grey", {.width = 4, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .rows = {0b10110000}},
            {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"4-bit grey", {.width = 3, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 4, .rows = {0x0F, 0x80}},
            {0xFF000000, 0xFFFFFFFF, 0xFF888888}},
        {"8-bit grey with alpha", {.width = 2, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY_ALPHA,
                                      .rows = {0x40, 0x80, 0xFF, 0x00}},
            {0x80404040, 0x00FFFFFF}},
        {"16-bit grey", {.width = 1, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 16, .rows = {0xA0, 0xFF}},
            {0xFFA0A0A0}},
        {"16-bit RGB", {.width = 1, .height = 1, .colourType = PNG_COLOR_TYPE_RGB, .bitDepth = 16,
                           .rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}},
            {0xFF12ABFF}},
        {"16-bit RGBA", {.width = 1, .height = 1, .colourType = PNG_COLOR_TYPE_RGB_ALPHA, .bitDepth = 16,
                            .rows = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x80, 0x00}},
            {0x80010305}},
        {"8-bit RGB, interlaced", {.width = 3, .height = 2, .colourType = PNG_COLOR_TYPE_RGB,
                                      .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                                      .interlaced = true},
            {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodePng(WritePngFixture(c.fixture));
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->width, c.fixture.width) << c.name;
        EXPECT_EQ(decoded->pixels, c.expected) << c.name;
    }
}

TEST(PngCodec, GammaAndSrgbChunksChangeNoPixel)
{
    PngFixture plain{.width = 4, .height = 1, .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
        .rows = {0x10, 0x20, 0x30, 0xFF, 0x80, 0x80, 0x80, 0x80, 0xF0, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x00}};
    const auto expected = DecodePng(WritePngFixture(plain));
    ASSERT_TRUE(expected);
    for (const double gamma : {1.0 / 2.2, 1.0, 0.25}) {
        // A copy for each value, so that the gamma is the sole difference from the plain file.
        PngFixture withGamma = plain;
        withGamma.gamma = gamma;
        const auto decoded = DecodePng(WritePngFixture(withGamma));
        ASSERT_TRUE(decoded) << gamma;
        EXPECT_EQ(decoded->pixels, expected->pixels) << gamma;
    }
    PngFixture srgb = plain;
    srgb.srgb = true;
    const auto decoded = DecodePng(WritePngFixture(srgb));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, expected->pixels);
}

TEST(PngCodec, BrokenAndOversizedFilesFailWithoutAPicture)
{
    ArgbImage image(8, 8);
    image.pixels.assign(image.pixels.size(), 0xFF336699);
    const auto encoded = EncodePng(image);
    ASSERT_TRUE(encoded);
    // The cuts fall before the signature, right after it, inside the header chunk, just into the
    // next chunk, and before the 12-byte end chunk. In the last case the pixel data is complete,
    // yet the file is still refused.
    for (const std::size_t length : {std::size_t{0}, std::size_t{8}, std::size_t{20}, std::size_t{40}, encoded->size() - 12}) {
        const std::vector<BYTE> truncated(encoded->begin(), encoded->begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodePng(truncated)) << length;
    }
    std::vector<BYTE> badChecksum = *encoded;
    // The header's checksum starts at 29: 8 bytes of signature, 4 of length, 4 of type and 13 of
    // data come before it.
    badChecksum[29] ^= 0xFF;  // the header chunk's checksum
    EXPECT_FALSE(DecodePng(badChecksum));
    std::vector<BYTE> badData = *encoded;
    // Counting from the end, the end chunk takes 12 bytes and the checksum of the chunk before it
    // 4, so 20 lands in that chunk's data.
    badData[encoded->size() - 20] ^= 0x5A;  // inside the compressed pixels
    EXPECT_FALSE(DecodePng(badData));

    const struct {
        // The first two exceed the limit of 16384 on one side by a single pixel. The third has
        // both sides within it and is refused for its total size.
        int width, height;
    } oversized[] = {{16385, 1}, {1, 16385}, {10000, 10000}};
    for (const auto& size : oversized) {
        const PngFixture fixture{.width = size.width, .height = size.height, .colourType = PNG_COLOR_TYPE_GRAY,
            .bitDepth = 1, .rows = std::vector<BYTE>(static_cast<std::size_t>((size.width + 7) / 8) * static_cast<std::size_t>(size.height))};
        EXPECT_FALSE(DecodePng(WritePngFixture(fixture))) << size.width << " x " << size.height;
    }
    // At one bit per pixel a row of 16384 takes 2048 bytes, so the two rows need 4096.
    const PngFixture largest{.width = 16384, .height = 2, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1,
        .rows = std::vector<BYTE>(2 * 16384 / 8)};
    EXPECT_TRUE(DecodePng(WritePngFixture(largest))) << "the cap itself is allowed";
}

TEST(PngCodec, AHeaderClaimingMoreRowsThanTheFileHoldsIsRefusedBeforeItsPictureIsAllocated)
{
    ArgbImage image(8, 8);
    image.pixels.assign(image.pixels.size(), 0xFF336699);
    std::vector<BYTE> claiming = *EncodePng(image);
    // The header chunk's width and height, big-endian, and its checksum over type and data.
    constexpr BYTE side[] = {0x00, 0x00, 0x20, 0x00};  // 8192
    // Width sits at offset 16 and height at 20, after the signature, the chunk's length and its
    // type. A side of 8192 is under the limit for one side, so that check does not refuse the
    // file, though its pixels would take 256 MiB at 4 bytes each.
    std::copy(std::begin(side), std::end(side), claiming.begin() + 16);
    std::copy(std::begin(side), std::end(side), claiming.begin() + 20);
    // Covers 17 bytes from offset 12, the 4 of the type and the 13 of the data. Without a matching
    // checksum the file would be refused for that instead of for its size.
    const auto checksum = static_cast<DWORD>(crc32(0, claiming.data() + 12, 17));
    for (int at = 0; at < 4; ++at)
        claiming[29 + static_cast<std::size_t>(at)] = static_cast<BYTE>(checksum >> (24 - 8 * at));
    ExpectRefusedInLittleRoom([&] { return DecodePng(claiming).has_value(); });
}

TEST(PngCodec, AChunkClaimingMoreThanTheFileIsRefusedWhileOneThatFitsIsSkipped)
{
    ArgbImage image(8, 8);
    image.pixels.assign(image.pixels.size(), 0xFF336699);
    const std::vector<BYTE> encoded = *EncodePng(image);
    // A text chunk after the header chunk, its length big-endian; the checksum is read only after the data.
    const auto withText = [&](DWORD length, std::string_view data) {
        // The first 33 bytes are the signature and the whole header chunk: 8 + 4 + 4 + 13 + 4. The
        // new chunk goes in between them and the rest.
        std::vector<BYTE> file(encoded.begin(), encoded.begin() + 33);
        for (int at = 0; at < 4; ++at)
            file.push_back(static_cast<BYTE>(length >> (24 - 8 * at)));
        const std::string_view type = "tEXt";
        file.insert(file.end(), type.begin(), type.end());
        file.insert(file.end(), data.begin(), data.end());
        // Chained over the type, which follows the 4 length bytes at offset 37, and then the data.
        // It covers the real data, whatever length the chunk claims.
        const auto checksum = static_cast<DWORD>(crc32(crc32(0, file.data() + 37, 4),
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        for (int at = 0; at < 4; ++at)
            file.push_back(static_cast<BYTE>(checksum >> (24 - 8 * at)));
        file.insert(file.end(), encoded.begin() + 33, encoded.end());
        return file;
    };
    // A keyword, its null separator and the text.
    constexpr std::string_view comment{"Comment\0made here", 17};
    const auto fitting = DecodePng(withText(static_cast<DWORD>(comment.size()), comment));
    ASSERT_TRUE(fitting.has_value());
    EXPECT_EQ(fitting->pixels, image.pixels);
    // Claims 1,560,281,088 bytes where 17 follow.
    const std::vector<BYTE> claiming = withText(0x5D000000, comment);
    ExpectRefusedInLittleRoom([&] { return DecodePng(claiming).has_value(); });
}
