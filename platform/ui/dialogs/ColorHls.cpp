#include "platform/ui/dialogs/ColorHls.h"

#include <algorithm>
#include <cmath>

namespace {

int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

// One channel from the hue's place on the circle, in sixths.
double Channel(double low, double high, double sixths)
{
    sixths = std::fmod(sixths + 6.0, 6.0);
    if (sixths < 1.0)
        return low + (high - low) * sixths;
    if (sixths < 3.0)
        return high;
    if (sixths < 4.0)
        return low + (high - low) * (4.0 - sixths);
    return low;
}

}  // namespace

ColorHls HlsOfColor(COLORREF colour, int greyHue)
{
    const double red = GetRValue(colour) / 255.0;
    const double green = GetGValue(colour) / 255.0;
    const double blue = GetBValue(colour) / 255.0;
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double luminance = (high + low) / 2.0;
    ColorHls hls;
    hls.luminance = Rounded(luminance * kHlsMaximum);
    const double spread = high - low;
    if (spread <= 0.0) {
        hls.hue = greyHue;
        return hls;
    }
    const double saturation = luminance <= 0.5 ? spread / (high + low) : spread / (2.0 - high - low);
    hls.saturation = Rounded(saturation * kHlsMaximum);
    double sixths = 0.0;
    if (high == red)
        sixths = (green - blue) / spread;
    else if (high == green)
        sixths = 2.0 + (blue - red) / spread;
    else
        sixths = 4.0 + (red - green) / spread;
    hls.hue = (Rounded(sixths * kHlsHueCount / 6.0) + kHlsHueCount) % kHlsHueCount;
    return hls;
}

COLORREF ColorOfHls(const ColorHls& hls)
{
    const double luminance = std::clamp(hls.luminance, 0, kHlsMaximum) / static_cast<double>(kHlsMaximum);
    const double saturation = std::clamp(hls.saturation, 0, kHlsMaximum) / static_cast<double>(kHlsMaximum);
    const double sixths = ((hls.hue % kHlsHueCount + kHlsHueCount) % kHlsHueCount) * 6.0 / kHlsHueCount;
    const double high = luminance <= 0.5 ? luminance * (1.0 + saturation) : luminance + saturation - luminance * saturation;
    const double low = 2.0 * luminance - high;
    const auto byte = [](double value) { return static_cast<BYTE>(Rounded(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return RGB(byte(Channel(low, high, sixths + 2.0)), byte(Channel(low, high, sixths)), byte(Channel(low, high, sixths - 2.0)));
}
