#pragma once
// Colours as hue, lightness and saturation: hue in degrees, lightness and saturation from 0 to 1.

#include "platform/win/BaseTypes.h"

void HslToRgb(double hue, double lightness, double saturation, COLORREF& out);

// A colour whose largest channel is red and whose green equals its blue has hue 360, not 0.
void RgbToHsl(COLORREF colour, double& hue, double& lightness, double& saturation);

// One channel of HslToRgb: the hue is first brought once into 0 to 360.
BYTE HslChannel(double m1, double m2, double hue);
