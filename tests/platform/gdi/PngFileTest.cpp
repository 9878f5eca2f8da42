/*
 * Writes premultiplied pixels to a PNG file, reads them back and expects the straight colours
 * within a rounding error. A second test covers the writes that must report failure.
 */
#include "platform/gdi/images/PngFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/PixelMaps.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(PngFile, PixelsAreWrittenWithTheirStraightColours)
{
    const struct {
        // Laid out as alpha, red, green, blue, with the colours already multiplied by alpha. In
        // 0x80402010 red is 64 at alpha 128, and 64 * 255 / 128 = 127.5, hence the expected 128
        // with a tolerance of 1. Opaque and fully transparent pixels need no division and must
        // match exactly.
        std::uint32_t premultiplied;
        std::uint8_t red, green, blue, alpha;
        int tolerance;
    } cases[] = {
        {0x00000000, 0, 0, 0, 0, 0},
        {0x01010000, 255, 0, 0, 1, 1},
        {0x80402010, 128, 64, 32, 128, 1},
        {0x80800080, 255, 0, 255, 128, 1},
        {0xFF123456, 0x12, 0x34, 0x56, 255, 0},
    };
    PixelImage image(static_cast<int>(std::size(cases)), 1);
    for (std::size_t index = 0; index < std::size(cases); ++index)
        image.At(static_cast<int>(index), 0) = cases[index].premultiplied;
    const ScratchFolder folder;
    const auto path = folder.Path() / "alpha.png";
    ASSERT_TRUE(WritePngFile(image, path));

    const auto read = ReadPngFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, image.Width());
    ASSERT_EQ(read->height, 1);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        // Four bytes per pixel in the order red, green, blue, alpha. With a single row the index
        // alone gives the offset.
        const std::uint8_t* const pixel = &read->rgba[index * 4];
        EXPECT_EQ(pixel[3], c.alpha) << index;
        EXPECT_LE(std::abs(pixel[0] - c.red), c.tolerance) << index;
        EXPECT_LE(std::abs(pixel[1] - c.green), c.tolerance) << index;
        EXPECT_LE(std::abs(pixel[2] - c.blue), c.tolerance) << index;
    }
}

TEST(PngFile, WhatCannotBeWrittenIsRefused)
{
    const ScratchFolder folder;
    // The parent folder does not exist, and writing does not create it.
    EXPECT_FALSE(WritePngFile(PixelImage(2, 2), folder.Path() / "missing" / "folder.png"));
    EXPECT_FALSE(WritePngFile(PixelImage(), folder.Path() / "empty.png")) << "a PNG image has pixels";
}
