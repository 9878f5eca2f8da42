#pragma once
// Helpers of the tests that look at pixels: PNG files read back as they are stored, comparisons of
// pixel maps, and golden images, which a later change is compared with and which
// VANTOR_UPDATE_GOLDEN=1 rewrites.

#include "platform/gdi/pixels/PixelImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Straight 8-bit red, green, blue and alpha, rows top down, as a PNG file holds them.
struct StraightImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Any 8-bit PNG, turned into RGBA; nothing when the file is not one.
std::optional<StraightImage> ReadPngFile(const std::filesystem::path& path);
// The premultiplied image that the straight one stands for.
PixelImage Premultiplied(const StraightImage& image);

struct PixelDifference {
    int pixels = 0;   // the pixels that differ by more than the tolerance in a channel
    int largest = 0;  // the largest difference in a channel
};

// Images of different sizes differ in every pixel of the larger.
PixelDifference ComparePixelMaps(const PixelImage& actual, const PixelImage& expected, int tolerance);

// Whether at most allowedPixels pixels differ from the golden image by more than the tolerance.
// With VANTOR_UPDATE_GOLDEN=1 the golden is rewritten from the image instead, and the pixels that
// changed are kept in "<golden>.diff.png", opaque red on transparent.
testing::AssertionResult MatchesGolden(const PixelImage& image, const std::filesystem::path& golden, int tolerance,
    int allowedPixels);
