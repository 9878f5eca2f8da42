/*
 * Converts between packed colours and hue, lightness and saturation. Toward RGB, one curve is read
 * three times, 120 degrees apart, once for each channel; the other way, the largest channel
 * selects the sector of the hue. Truncation to whole channel values means that a round trip need
 * not return the same colour.
 */
#include "foundation/color/ColorHsl.h"

#include <algorithm>

namespace {

// The low byte of a channel value, truncated toward zero: stored colours were made this way.
BYTE ToChannel(double value)
{
    return static_cast<BYTE>(static_cast<int>(value * 255));
}

}  // namespace

void HslToRgb(double hue, double lightness, double saturation, COLORREF& out)
{
    // Without saturation the hue has no effect and all three channels are equal.
    if (saturation == 0) {
        const BYTE grey = ToChannel(lightness);
        out = grey | grey << 8 | grey << 16;
        return;
    }
    // Single precision, as the colours already stored were computed.
    const float m2 = static_cast<float>(lightness <= 0.5 ? lightness * (1 + saturation)
                                                         : lightness + saturation - lightness * saturation);
    // Puts the lightness midway between m1 and m2, the lowest and highest value a channel can
    // take.
    const float m1 = static_cast<float>(2 * lightness - m2);
    const COLORREF red = HslChannel(m1, m2, hue + 120);
    const COLORREF green = HslChannel(m1, m2, hue);
    const COLORREF blue = HslChannel(m1, m2, hue - 120);
    out = red | green << 8 | blue << 16;
}

// Rises from m1 to m2 over the first 60 degrees, stays there up to 180, falls back by 240 and
// rests at m1. Hue 0 with m1 = 0 and m2 = 1 reads red at 120 as 255, green at 0 and blue at 240 as
// 0.
BYTE HslChannel(double m1, double m2, double hue)
{
    // One turn is enough for hues of 0 to 360, which arrive here as -120 to 480.
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    double value = m1;
    if (hue < 60)
        value = m1 + (m2 - m1) * hue / 60;
    else if (hue < 180)
        value = m2;
    else if (hue < 240)
        value = m1 + (m2 - m1) * (240 - hue) / 60;
    return ToChannel(value);
}

void RgbToHsl(COLORREF colour, double& hue, double& lightness, double& saturation)
{
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    lightness = (max + min) / 510.0;
    // Greys leave here, because delta would be 0 and is divided by below.
    if (max == min) {
        saturation = 0;
        hue = 0;
        return;
    }
    const double delta = max - min;
    saturation = lightness <= 0.5 ? delta / (max + min) : delta / (510 - max - min);
    // Each is the channel's distance from the maximum, from 0 to 1.
    const double rc = (max - red) / delta;
    const double gc = (max - green) / delta;
    const double bc = (max - blue) / delta;
    // Later tests win where two channels share the maximum.
    if (red == max)
        hue = (bc + 6 - gc) * 60;
    if (green == max)
        hue = (rc + 2 - bc) * 60;
    if (blue == max)
        hue = (gc + 4 - rc) * 60;
    // Only the red sector passes 360: red 255, green 128, blue 0 gives about 390, hence 30.
    if (hue > 360)
        hue -= 360;
}
