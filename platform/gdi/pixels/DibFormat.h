#pragma once
// Device-independent bitmaps: the header that describes their pixels, and the pixels read out of
// memory that is laid out as it says. Rows are padded to four bytes; a positive height keeps them
// bottom up, a negative one top down.

#include "platform/gdi/pixels/PixelImage.h"

#include <optional>

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Whether the header describes pixels that this layer reads: BI_RGB of 24 or, when only 32 is
// allowed, 32 bits per pixel, one plane, a positive width and a height other than 0.
bool IsReadableDib(const BITMAPINFOHEADER& header, bool only32Bits);
// The bytes from one row to the next.
int DibStride(int width, int bitsPerPixel);
// The pixels of a readable DIB, top down; 24-bit pixels become opaque, 32-bit ones keep their
// alpha byte.
std::optional<PixelImage> ReadDibPixels(const BITMAPINFOHEADER& header, const void* bits);
