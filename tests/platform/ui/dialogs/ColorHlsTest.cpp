/*
 * Checks the conversion between RGB colours and hue, luminance and saturation on a scale of 240,
 * both ways for each table row.
 */
#include "platform/ui/dialogs/ColorHls.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorHlsTest, ColoursAndTheirHueLuminanceAndSaturation)
{
    const struct {
        COLORREF colour;
        ColorHls hls;
    } cases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},
        {RGB(255, 255, 0), {40, 120, 240}},
        {RGB(0, 255, 0), {80, 120, 240}},
        {RGB(0, 255, 255), {120, 120, 240}},
        {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 0, 255), {200, 120, 240}},
        {RGB(128, 0, 0), {0, 60, 240}},
        {RGB(255, 128, 128), {0, 180, 240}},
        {RGB(255, 255, 255), {160, 240, 0}},
        {RGB(0, 0, 0), {160, 0, 0}},
    };
    for (const auto& c : cases) {
        const ColorHls found = HlsOfColor(c.colour);
        EXPECT_EQ(found.hue, c.hls.hue) << c.colour;
        EXPECT_EQ(found.luminance, c.hls.luminance) << c.colour;
        EXPECT_EQ(found.saturation, c.hls.saturation) << c.colour;
        EXPECT_EQ(ColorOfHls(c.hls), c.colour) << c.colour;
    }
    // A grey has no hue of its own, so the second argument is given back; the table's greys show
    // 160 when it is left out.
    EXPECT_EQ(HlsOfColor(RGB(90, 90, 90), 33).hue, 33) << "a grey keeps the hue it had";
    // 320 is one full turn of 240 plus 80, the hue of green.
    EXPECT_EQ(ColorOfHls({240 + 80, 120, 240}), RGB(0, 255, 0)) << "the hue goes round";
    // Luminance 500 gives the same white as the full 240.
    EXPECT_EQ(ColorOfHls({0, 500, -3}), RGB(255, 255, 255));
}

}  // namespace
