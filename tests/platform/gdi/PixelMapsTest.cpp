/*
 * Checks the helpers that other picture tests rely on: ComparePixelMaps, which counts differing
 * pixels, and MatchesGolden, which compares a picture with a stored PNG or rewrites it. Both work
 * on a small checkerboard whose dark colour is varied to produce differences of a known size and
 * number.
 */
#include "platform/gdi/images/PngFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/PixelMaps.h"

#include <gtest/gtest.h>

namespace {

// Squares with an odd x + y are dark, so (0, 0) is white, (1, 0) is dark, and 8 of the 16 pixels
// change with the argument.
PixelImage Checkered(std::uint32_t dark)
{
    PixelImage image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            image.At(x, y) = (x + y) % 2 ? dark : 0xFFFFFFFF;
    }
    return image;
}

}  // namespace

TEST(PixelMaps, ComparisonsCountThePixelsBeyondTheTolerance)
{
    const PixelImage image = Checkered(0xFF000000);
    PixelImage near = image;
    // Off by 1 in red and 2 in green, so a tolerance of 2 accepts this pixel. The next one is off
    // by 16 in blue and is still counted; the largest difference is 16 at either tolerance.
    near.At(0, 0) = 0xFFFEFDFF;
    near.At(1, 0) = 0xFF000010;
    const struct {
        const char* compared;
        PixelImage other;
        int tolerance;
        int pixels;
        int largest;
    } cases[] = {
        {"itself", image, 0, 0, 0},
        {"two pixels off, exactly", near, 0, 2, 16},
        {"two pixels off, within 2", near, 2, 1, 16},
        {"another size", PixelImage(2, 8), 255, 16, 255},
    };
    for (const auto& c : cases) {
        const PixelDifference difference = ComparePixelMaps(image, c.other, c.tolerance);
        EXPECT_EQ(difference.pixels, c.pixels) << c.compared;
        EXPECT_EQ(difference.largest, c.largest) << c.compared;
    }
}

TEST(PixelMaps, AGoldenIsComparedOrRewritten)
{
    const ScratchFolder folder;
    const auto golden = folder.Path() / "checkered.png";
    const auto diff = folder.Path() / "checkered.png.diff.png";
    EXPECT_FALSE(MatchesGolden(Checkered(0xFF000000), golden, 0, 0)) << "no golden yet";
    {
        // In this scope a mismatch or an absent golden is answered by writing the file and
        // reporting success.
        const ScopedEnvironment update({{"VANTOR_UPDATE_GOLDEN", "1"}});
        EXPECT_TRUE(MatchesGolden(Checkered(0xFF000000), golden, 0, 0));
        EXPECT_FALSE(std::filesystem::exists(diff)) << "nothing to tell apart from";
    }
    EXPECT_TRUE(MatchesGolden(Checkered(0xFF000000), golden, 0, 0));
    EXPECT_TRUE(MatchesGolden(Checkered(0xFF030303), golden, 3, 0)) << "within the tolerance";
    // The 8 dark squares are off by 4, beyond the tolerance of 3, so allowing 7 differing pixels
    // fails and allowing 8 passes.
    EXPECT_FALSE(MatchesGolden(Checkered(0xFF040404), golden, 3, 7));
    EXPECT_TRUE(MatchesGolden(Checkered(0xFF040404), golden, 3, 8)) << "8 pixels may differ";
    {
        const ScopedEnvironment update({{"VANTOR_UPDATE_GOLDEN", "1"}});
        EXPECT_TRUE(MatchesGolden(Checkered(0xFF808080), golden, 0, 0));
    }
    EXPECT_TRUE(MatchesGolden(Checkered(0xFF808080), golden, 0, 0)) << "rewritten";
    const auto changed = ReadPngFile(diff);
    ASSERT_TRUE(changed) << "the diff is kept";
    // The file holds straight alpha, so it is converted before comparing: changed pixels are
    // opaque red, unchanged ones fully transparent.
    const PixelImage marks = Premultiplied(*changed);
    EXPECT_EQ(marks.At(1, 0), 0xFFFF0000u) << "a dark square changed";
    EXPECT_EQ(marks.At(0, 0), 0u) << "a white one did not";
}
