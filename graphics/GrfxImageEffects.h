#pragma once
// Per-pixel effects on 32-bit ARGB bitmaps, through their locked bits: opacity, a soft shadow and a
// reflection, as the drawn button element applies them to its pre-rendered images. Areas are given as
// left, top, right, bottom in pixels and cut to the bitmaps first. When the bits cannot be locked the
// bitmaps stay as they were and the bitmap keeps the status.

#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/win/BaseTypes.h"

// The source area drawn into the target area through a graphics object on the target, its alpha
// scaled by the percentage below 100.
void DrawImageWithAlpha(Gdiplus::Bitmap* source, Gdiplus::Bitmap* target, int sourceLeft, int sourceTop,
    int sourceRight, int sourceBottom, int targetLeft, int targetTop, int targetRight, int targetBottom, int percent);
// Each target pixel becomes the colour at strength percent of the source alphas around it (the 6 x 6
// pixels up to one right and below, divided by 49, which softens the shadow and shifts it down and
// right); then every visible source pixel of the bitmap is put over the target unchanged.
void MakeShadow(Gdiplus::Bitmap* source, Gdiplus::Bitmap* target, int sourceLeft, int sourceTop, int sourceRight,
    int sourceBottom, int targetLeft, int targetTop, int targetRight, int targetBottom, COLORREF colour,
    int strength);
// The lowest row of the area holding a pixel with alpha above 0; -1 when none does, for a negative
// left or top, or for an image without rows.
int FindLowestOpaqueRow(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom);
// Mirrors the area's rows below it, fading from percent opacity right under it to none. The area is
// first raised to end two rows under its lowest visible row and shortened to leave room below.
void AddReflection(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom, int percent);
// Below 100 percent, every alpha of the area scaled to the percentage.
void ScaleImageAlpha(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom, int percent);
