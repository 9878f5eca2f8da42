#pragma once
// The colour mixing that the whole program paints with. Pure functions, safe on any thread.

#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "platform/win/BaseTypes.h"

// Moves each of red, green and blue from `from` toward `to` by the percentage, the step truncated toward
// zero; the top byte of a mixed colour is 0. A percentage of 0 or less gives `from`, of 100 or more `to`,
// each unchanged.
COLORREF BlendColor(COLORREF from, COLORREF to, int percent);
// A third of the way toward white, and toward black.
COLORREF LightenColor(COLORREF colour);
COLORREF DarkenColor(COLORREF colour);

// The alpha in the top byte, then the colour's red, green and blue.
Gdiplus::ARGB ArgbFromColorRef(COLORREF colour, BYTE alpha);
Gdiplus::ARGB SetArgbAlpha(Gdiplus::ARGB colour, BYTE alpha);
// As BlendColor, on all four bytes, alpha included.
Gdiplus::ARGB BlendArgb(Gdiplus::ARGB from, Gdiplus::ARGB to, int percent);
// Toward white, or black, by the percentage; the alpha stays.
Gdiplus::ARGB LightenArgb(Gdiplus::ARGB colour, int percent);
Gdiplus::ARGB DarkenArgb(Gdiplus::ARGB colour, int percent);

Gdiplus::Rect MakeGdipRect(int left, int top, int right, int bottom);
Gdiplus::Point MakeGdipPoint(int x, int y);

// The integer hue, lightness and saturation conversions, each running from 0 to 255: a sixth, a half
// and two thirds of a turn are 42, 127 and 170, and a grey has saturation 0 and the hue 170 that
// stands for none. The conversion back clamps each channel at 255.
void RgbToHls(COLORREF colour, WORD& hue, WORD& lightness, WORD& saturation);
COLORREF HlsToRgb(int hue, int lightness, int saturation);
