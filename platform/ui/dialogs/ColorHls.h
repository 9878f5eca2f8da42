#pragma once
// Colours as the colour dialog shows them: hue from 0 to 239 around the circle from red, and
// saturation and luminance from 0 to 240.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr int kHlsHueCount = 240;
inline constexpr int kHlsMaximum = 240;

struct ColorHls {
    int hue = 0;
    int luminance = 0;
    int saturation = 0;
};

// A grey has no hue: it keeps the one given.
ColorHls HlsOfColor(COLORREF colour, int greyHue = 160);
// Values outside their ranges are brought into them, a hue around the circle.
COLORREF ColorOfHls(const ColorHls& hls);
