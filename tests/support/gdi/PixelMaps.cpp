/*
 * Reads PNG files into straight RGBA, converts them to the premultiplied form that drawings use,
 * and compares the two pixel by pixel. MatchesGolden ties these together: it loads the stored
 * image, then either replaces it or counts the differing pixels against the allowance. The
 * environment variable is read at each call, and just the exact value 1 turns on rewriting.
 */
#include "tests/support/gdi/PixelMaps.h"

#include "platform/gdi/images/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

// The largest difference between the channels of two pixels.
int ChannelDifference(std::uint32_t first, std::uint32_t second)
{
    int largest = 0;
    for (const int shift : {0, 8, 16, 24}) {
        // Both sides become int before the subtraction, as unsigned values would wrap: 10 - 20
        // must give -10, whose size is 10.
        const int difference = static_cast<int>(Channel(first, shift)) - static_cast<int>(Channel(second, shift));
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

bool UpdatingGoldens()
{
    const char* const update = std::getenv("VANTOR_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

// Opaque red where the images differ, transparent elsewhere.
PixelImage DiffImage(const PixelImage& actual, const PixelImage& expected)
{
    const int width = std::max(actual.Width(), expected.Width());
    const int height = std::max(actual.Height(), expected.Height());
    PixelImage diff(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The diff covers the larger width and height, so a pixel may lie outside one image;
            // this test also keeps At from being called there.
            const bool inBoth =
                x < actual.Width() && y < actual.Height() && x < expected.Width() && y < expected.Height();
            // No tolerance applies here, so the diff can mark pixels that ComparePixelMaps would
            // accept.
            if (!inBoth || actual.At(x, y) != expected.At(x, y))
                diff.At(x, y) = 0xFFFF0000;
        }
    }
    return diff;
}

}  // namespace

std::optional<StraightImage> ReadPngFile(const std::filesystem::path& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    // Asks libpng to convert whatever the file holds to four bytes a pixel; the buffer size below
    // depends on this format, so it must be set first.
    png.format = PNG_FORMAT_RGBA;
    StraightImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without padding, which the index in Premultiplied relies
    // on.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

PixelImage Premultiplied(const StraightImage& image)
{
    PixelImage premultiplied(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* const pixel = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            const std::uint32_t alpha = pixel[3];
            // Adding 127 rounds to the nearest value: channel 3 at alpha 128 gives (384 + 127) /
            // 255 = 2, where plain division would give 1.
            const auto times = [alpha](std::uint8_t channel) { return (channel * alpha + 127) / 255; };
            premultiplied.At(x, y) = (alpha << 24) | (times(pixel[0]) << 16) | (times(pixel[1]) << 8) | times(pixel[2]);
        }
    }
    return premultiplied;
}

PixelDifference ComparePixelMaps(const PixelImage& actual, const PixelImage& expected, int tolerance)
{
    PixelDifference difference;
    // Sizes 10 x 10 and 10 x 12 report 120 pixels and a difference of 255, whatever the tolerance.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        difference.pixels = std::max(actual.Width() * actual.Height(), expected.Width() * expected.Height());
        difference.largest = 255;
        return difference;
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const int channel = ChannelDifference(actual.At(x, y), expected.At(x, y));
            difference.largest = std::max(difference.largest, channel);
            // A difference equal to the tolerance is accepted, though it still counts towards
            // largest.
            if (channel > tolerance)
                ++difference.pixels;
        }
    }
    return difference;
}

testing::AssertionResult MatchesGolden(const PixelImage& image, const std::filesystem::path& golden, int tolerance,
    int allowedPixels)
{
    // Read before any rewriting, so that the diff shows the new image against the old golden. A
    // file that cannot be decoded counts as none.
    const auto stored = ReadPngFile(golden);
    if (UpdatingGoldens()) {
        if (!WritePngFile(image, golden))
            return testing::AssertionFailure() << "cannot write the golden " << golden;
        if (stored) {
            std::filesystem::path diff = golden;
            // Appends to the name without a separator: "a.png" gives "a.png.diff.png".
            diff += ".diff.png";
            WritePngFile(DiffImage(image, Premultiplied(*stored)), diff);
        }
        return testing::AssertionSuccess();
    }
    if (!stored)
        return testing::AssertionFailure() << "no golden " << golden << " (VANTOR_UPDATE_GOLDEN=1 writes it)";
    const PixelDifference difference = ComparePixelMaps(image, Premultiplied(*stored), tolerance);
    if (difference.pixels > allowedPixels) {
        return testing::AssertionFailure() << difference.pixels << " pixels differ from " << golden << " by up to "
                                           << difference.largest << " (VANTOR_UPDATE_GOLDEN=1 rewrites it)";
    }
    return testing::AssertionSuccess();
}
