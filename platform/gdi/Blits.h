#pragma once
// Copies of pixels between device contexts, and fills with the selected brush. A copy takes each
// pixel as it is, alpha included, from the source's pixels as painted so far, which for a window's
// context is what the window has painted; where the source rectangle reaches past the source's
// pixels the destination stays as it was. Raster operations other than those below fail.

#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/handles/GdiTypes.h"

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;

// SRCCOPY, or PATCOPY and PATINVERT, which take no source.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// SRCCOPY, each destination pixel taking the source pixel under its centre; sizes must be
// positive.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, DWORD rop);
// PATCOPY paints the rectangle with the brush; PATINVERT flips its colour bits by the brush's, so
// that a second one gives back the pixels.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// SRCCOPY from a 24- or 32-bit BI_RGB DIB. The source rectangle counts rows from the DIB's first
// stored row, the bottom one for a bottom-up DIB. The number of rows copied, or 0.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
