#include "graphics/GrfxColors.h"

#include <algorithm>

namespace {

// The range of hue, lightness and saturation, and of a channel.
constexpr int kHlsMax = 255;
constexpr int kRgbMax = 255;
// The hue of a grey, which has none.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// The bytes of `from` at the shifts, moved toward those of `to` by the percentage.
DWORD BlendBytes(DWORD from, DWORD to, int percent, int lastShift)
{
    if (percent <= 0)
        return from;
    if (percent >= 100)
        return to;
    DWORD mixed = 0;
    for (int shift = 0; shift <= lastShift; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        mixed |= static_cast<DWORD>(a + (b - a) * percent / 100) << shift;
    }
    return mixed;
}

// How far a channel lies below the largest, in sixths of a turn, rounded.
int HueDelta(int channel, int largest, int spread)
{
    return ((largest - channel) * (kHlsMax / 6) + spread / 2) / spread;
}

// A channel's value between the two magic numbers at the hue.
int HueToChannel(int low, int high, int hue)
{
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2)
        return high;
    if (hue < kHlsMax * 2 / 3)
        return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return low;
}

BYTE ClampedChannel(int value)
{
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

}  // namespace

COLORREF BlendColor(COLORREF from, COLORREF to, int percent)
{
    return BlendBytes(from, to, percent, 16);
}

COLORREF LightenColor(COLORREF colour)
{
    return BlendColor(colour, RGB(255, 255, 255), 33);
}

COLORREF DarkenColor(COLORREF colour)
{
    return BlendColor(colour, RGB(0, 0, 0), 33);
}

Gdiplus::ARGB ArgbFromColorRef(COLORREF colour, BYTE alpha)
{
    return Gdiplus::Color::MakeARGB(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

Gdiplus::ARGB SetArgbAlpha(Gdiplus::ARGB colour, BYTE alpha)
{
    return (colour & 0x00FFFFFF) | (Gdiplus::ARGB{alpha} << Gdiplus::Color::AlphaShift);
}

Gdiplus::ARGB BlendArgb(Gdiplus::ARGB from, Gdiplus::ARGB to, int percent)
{
    return BlendBytes(from, to, percent, 24);
}

Gdiplus::ARGB LightenArgb(Gdiplus::ARGB colour, int percent)
{
    return BlendArgb(colour, colour | 0x00FFFFFF, percent);
}

Gdiplus::ARGB DarkenArgb(Gdiplus::ARGB colour, int percent)
{
    return BlendArgb(colour, colour & 0xFF000000, percent);
}

Gdiplus::Rect MakeGdipRect(int left, int top, int right, int bottom)
{
    return Gdiplus::Rect{left, top, right - left, bottom - top};
}

Gdiplus::Point MakeGdipPoint(int x, int y)
{
    return Gdiplus::Point{x, y};
}

void RgbToHls(COLORREF colour, WORD& hue, WORD& lightness, WORD& saturation)
{
    const int red = GetRValue(colour);
    const int green = GetGValue(colour);
    const int blue = GetBValue(colour);
    const int largest = std::max({red, green, blue});
    const int smallest = std::min({red, green, blue});
    const int sum = largest + smallest;
    const int spread = largest - smallest;
    lightness = static_cast<WORD>((sum * kHlsMax + kRgbMax) / (2 * kRgbMax));
    if (spread == 0) {
        saturation = 0;
        hue = kUndefinedHue;
        return;
    }
    saturation = static_cast<WORD>(lightness <= kHlsMax / 2
                                       ? (spread * kHlsMax + sum / 2) / sum
                                       : (spread * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum));
    const int redDelta = HueDelta(red, largest, spread);
    const int greenDelta = HueDelta(green, largest, spread);
    const int blueDelta = HueDelta(blue, largest, spread);
    int turned = 0;
    if (red == largest)
        turned = blueDelta - greenDelta;
    else if (green == largest)
        turned = kHlsMax / 3 + redDelta - blueDelta;
    else
        turned = kHlsMax * 2 / 3 + greenDelta - redDelta;
    if (turned < 0)
        turned += kHlsMax;
    if (turned > kHlsMax)
        turned -= kHlsMax;
    hue = static_cast<WORD>(turned);
}

COLORREF HlsToRgb(int hue, int lightness, int saturation)
{
    if (saturation == 0) {
        const BYTE grey = ClampedChannel(lightness * kRgbMax / kHlsMax);
        return RGB(grey, grey, grey);
    }
    const int high = lightness <= kHlsMax / 2 ? (lightness * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                                              : lightness + saturation - (lightness * saturation + kHlsMax / 2) / kHlsMax;
    const int low = 2 * lightness - high;
    const auto channel = [&](int at) {
        return ClampedChannel((HueToChannel(low, high, at) * kRgbMax + kHlsMax / 2) / kHlsMax);
    };
    return RGB(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}
