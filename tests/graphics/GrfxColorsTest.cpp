/*
 * Pins the colour arithmetic to exact integer results. A table of blends drives one parameterised
 * test, covering truncation, percentages outside 0 to 100 and the top byte of a COLORREF. The next
 * test covers the ARGB forms, where alpha takes part, and the GDI+ rectangle and point makers. The
 * HLS conversion is first fixed by value, then a grid of colours goes there and back within a
 * tolerance, since integer steps lose a little each way.
 */
#include "graphics/GrfxColors.h"

#include <gtest/gtest.h>

namespace {

// A COLORREF keeps red in its low byte, so the hex values in the table read blue, green, red:
// 0x0000FF is full red.
struct BlendCase {
    COLORREF from;
    COLORREF to;
    int percent;
    COLORREF expected;
};

class BlendColorCases : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorCases, MixesEachChannel)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendColor(c.from, c.to, c.percent), c.expected);
}

// Each channel is from + (to - from) * percent / 100 in integers. For 0x102030 to 0x302010 the low
// byte gives 48 - 32 * 50 / 100 = 32 and the high byte 16 + 16 = 32, so all three meet at 0x20.
INSTANTIATE_TEST_SUITE_P(Table, BlendColorCases, testing::Values(
    BlendCase{0x000000, 0x0000FF, 50, 0x00007F},       // truncated: 127.5 gives 127
    BlendCase{0x000000, 0xFFFFFF, 33, 0x545454},       // 255 x 33 / 100 = 84
    BlendCase{0x0000FF, 0x000000, 50, 0x000080},       // downward steps truncate toward zero: 255 - 127
    BlendCase{0x102030, 0x302010, 50, 0x202020},       // channels move apart in both directions
    BlendCase{0x000000, 0xFFFFFF, 85, 0xD8D8D8},       // 216
    BlendCase{0xFFFFFF, 0x000000, 85, 0x272727},       // 39
    BlendCase{0x123456, 0x654321, 0, 0x123456},
    BlendCase{0x123456, 0x654321, -20, 0x123456},
    BlendCase{0xAA123456, 0x654321, 0, 0xAA123456},    // the first colour unchanged, top byte too
    BlendCase{0x000000, 0xAA0000FF, 150, 0xAA0000FF},  // the second colour unchanged, top byte too
    BlendCase{0x000000, 0xAA0000FF, 100, 0xAA0000FF},
    BlendCase{0xAA000000, 0xBB0000FF, 50, 0x00007F})); // a mixed colour has no top byte

TEST(GrfxColors, LightenDarkenAndTheArgbFormsKeepTheirBytes)
{
    // Called without a percentage, both helpers move a channel by 84, which is what 33 percent of
    // 255 truncates to.
    EXPECT_EQ(LightenColor(RGB(0, 0, 0)), RGB(84, 84, 84));
    EXPECT_EQ(DarkenColor(RGB(255, 255, 255)), RGB(171, 171, 171));  // 255 - 84
    // Red moves from the low byte to bits 16 to 23: this RGB is stored as 0x563412 and comes out
    // as 0x123456 below the given alpha.
    EXPECT_EQ(ArgbFromColorRef(RGB(0x12, 0x34, 0x56), 0x80), 0x80123456u);
    EXPECT_EQ(ArgbFromColorRef(0xFF123456, 0xFF), 0xFF563412u) << "the COLORREF's top byte is not read";
    EXPECT_EQ(SetArgbAlpha(0x80123456, 0x20), 0x20123456u);
    struct ArgbCase {
        Gdiplus::ARGB from;
        Gdiplus::ARGB to;
        int percent;
        Gdiplus::ARGB expected;
    };
    // In the second case alpha goes 128 - 64 = 0x40 and red 255 - 127 = 0x80.
    for (const ArgbCase& c : {ArgbCase{0x00000000, 0xFF0000FF, 50, 0x7F00007F},  // alpha blends too
             ArgbCase{0x80FF0000, 0x00000000, 50, 0x40800000}, ArgbCase{0x11223344, 0x55667788, 0, 0x11223344},
             ArgbCase{0x11223344, 0x55667788, 100, 0x55667788}, ArgbCase{0x11223344, 0x55667788, 250, 0x55667788}})
        EXPECT_EQ(BlendArgb(c.from, c.to, c.percent), c.expected) << std::hex << c.from << " " << c.to;
    // Unlike a blend, these two leave alpha as it was.
    EXPECT_EQ(LightenArgb(0x80000000, 33), 0x80545454u);
    EXPECT_EQ(DarkenArgb(0x40FFFFFF, 33), 0x40ABABABu);
    // The last two arguments are the right and bottom edges, so the width is 35 - 10 = 25 and the
    // height 60 - 20 = 40.
    const Gdiplus::Rect rect = MakeGdipRect(10, 20, 35, 60);
    EXPECT_EQ(rect.X, 10);
    EXPECT_EQ(rect.Y, 20);
    EXPECT_EQ(rect.Width, 25);
    EXPECT_EQ(rect.Height, 40);
    const Gdiplus::Point point = MakeGdipPoint(-3, 7);
    EXPECT_EQ(point.X, -3);
    EXPECT_EQ(point.Y, 7);
}

TEST(GrfxColors, RgbToHlsGivesTheIntegerConversionsValues)
{
    // A grey has no hue of its own; black, white and mid grey are all expected to give 170 with
    // saturation 0.
    struct HlsCase {
        COLORREF colour;
        WORD hue;
        WORD lightness;
        WORD saturation;
    };
    // Worked out by hand from the integer conversion with both maxima 255.
    for (const HlsCase& c : {HlsCase{RGB(255, 0, 0), 0, 128, 255}, HlsCase{RGB(0, 255, 0), 85, 128, 255},
             HlsCase{RGB(0, 0, 255), 170, 128, 255}, HlsCase{RGB(0, 0, 0), 170, 0, 0},
             HlsCase{RGB(255, 255, 255), 170, 255, 0}, HlsCase{RGB(128, 128, 128), 170, 128, 0},
             HlsCase{RGB(0x3C, 0x93, 0xFE), 151, 157, 252}, HlsCase{RGB(0xF6, 0x4C, 0x2A), 7, 144, 234}}) {
        WORD hue = 0;
        WORD lightness = 0;
        WORD saturation = 0;
        RgbToHls(c.colour, hue, lightness, saturation);
        EXPECT_EQ(hue, c.hue) << std::hex << c.colour;
        EXPECT_EQ(lightness, c.lightness) << std::hex << c.colour;
        EXPECT_EQ(saturation, c.saturation) << std::hex << c.colour;
    }
}

// 255 is no multiple of six: a hue of half a turn (127) lies 43 steps before two thirds (170), where a
// sixth is 42, so the way back overshoots a channel by up to a sixth's rounding of it.
constexpr int kHlsRoundTrip = 6;

TEST(GrfxColors, HlsToRgbComesBackCloseForEachChannel)
{
    // The steps 15, 17 and 51 all divide 255, so each channel is tried at both of its ends.
    for (int red = 0; red <= 255; red += 15) {
        for (int green = 0; green <= 255; green += 17) {
            for (int blue = 0; blue <= 255; blue += 51) {
                const COLORREF colour = RGB(red, green, blue);
                WORD hue = 0;
                WORD lightness = 0;
                WORD saturation = 0;
                RgbToHls(colour, hue, lightness, saturation);
                const COLORREF back = HlsToRgb(hue, lightness, saturation);
                EXPECT_NEAR(GetRValue(back), red, kHlsRoundTrip) << std::hex << colour;
                EXPECT_NEAR(GetGValue(back), green, kHlsRoundTrip) << std::hex << colour;
                EXPECT_NEAR(GetBValue(back), blue, kHlsRoundTrip) << std::hex << colour;
            }
        }
    }
    EXPECT_EQ(HlsToRgb(0, 255, 255), RGB(255, 255, 255)) << "channels clamped at 255";
}

}  // namespace
