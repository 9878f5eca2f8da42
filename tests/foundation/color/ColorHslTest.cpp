#include "foundation/color/ColorHsl.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Rgb(int red, int green, int blue)
{
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}

struct ToHslCase {
    COLORREF colour;
    double hue;
    double lightness;
    double saturation;
};

class RgbToHslCases : public testing::TestWithParam<ToHslCase> {};

TEST_P(RgbToHslCases, GivesHueInDegrees)
{
    const ToHslCase& c = GetParam();
    double hue = -1;
    double lightness = -1;
    double saturation = -1;
    RgbToHsl(c.colour, hue, lightness, saturation);
    EXPECT_NEAR(hue, c.hue, 1e-9);
    EXPECT_NEAR(lightness, c.lightness, 1e-9);
    EXPECT_NEAR(saturation, c.saturation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, RgbToHslCases, testing::Values(
    ToHslCase{Rgb(255, 0, 0), 360, 0.5, 1},        // red reads as 360, not 0
    ToHslCase{Rgb(0, 255, 0), 120, 0.5, 1},
    ToHslCase{Rgb(0, 0, 255), 240, 0.5, 1},
    ToHslCase{Rgb(255, 255, 0), 60, 0.5, 1},       // where red and green share the maximum, green decides
    ToHslCase{Rgb(255, 0, 255), 300, 0.5, 1},      // and blue over red
    ToHslCase{Rgb(255, 0, 1), 359.76470588235293, 0.5, 1},
    ToHslCase{Rgb(128, 128, 128), 0, 256 / 510.0, 0},
    ToHslCase{Rgb(255, 128, 128), 360, 383 / 510.0, 1},  // light: the saturation of the upper half
    ToHslCase{Rgb(0, 0, 0), 0, 0, 0}));

struct ToRgbCase {
    double hue;
    double lightness;
    double saturation;
    COLORREF expected;
};

class HslToRgbCases : public testing::TestWithParam<ToRgbCase> {};

TEST_P(HslToRgbCases, TruncatesEachChannel)
{
    const ToRgbCase& c = GetParam();
    COLORREF out = 0xDEADBEEF;
    HslToRgb(c.hue, c.lightness, c.saturation, out);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HslToRgbCases, testing::Values(
    ToRgbCase{0, 0.5, 0, Rgb(127, 127, 127)},        // 0.5 x 255 truncated
    ToRgbCase{0, 0.75, 0.9, Rgb(248, 133, 133)},
    ToRgbCase{120, 0.35, 0.7, Rgb(26, 151, 26)},
    ToRgbCase{240, 0.5, 1, Rgb(0, 0, 255)},
    ToRgbCase{300, 0.5, 1, Rgb(255, 0, 255)},        // red's hue passes 360 and comes round
    ToRgbCase{30, 0.5, 1, Rgb(255, 127, 0)},         // on a slope
    ToRgbCase{360, 0.5, 1, Rgb(255, 0, 0)}));

TEST(HslChannel, BringsTheHueIntoOneTurnOnce)
{
    EXPECT_EQ(HslChannel(0, 1, 420), HslChannel(0, 1, 60));
    EXPECT_EQ(HslChannel(0, 1, -60), HslChannel(0, 1, 300));
    EXPECT_EQ(HslChannel(0, 1, 30), 127);
    EXPECT_EQ(HslChannel(0, 1, 210), 127);
}

}  // namespace
