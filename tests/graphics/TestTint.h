#pragma once
// What the image lists' tint makes of one colour of a picture, for tests that look for it on a canvas.

#include "graphics/GrfxImageList.h"
#include "platform/gdi/gdiplus/GdiplusImageAttributes.h"

inline COLORREF TintOf(COLORREF picture, COLORREF tint)
{
    Gdiplus::ColorMatrix matrix;
    MakeSilhouetteMatrix(matrix, tint);
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    const Gdiplus::ARGB pixel = attributes.Adjusted(
        0xFF000000u | GetRValue(picture) << 16 | GetGValue(picture) << 8 | GetBValue(picture));
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
