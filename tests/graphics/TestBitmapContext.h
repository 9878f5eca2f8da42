#pragma once
// A 32-bit GDI+ bitmap with a drawing context whose attached graphics object draws on it, for the
// tests that read back what the context's GDI+ operations painted, as straight ARGB pixels.

#include "graphics/GrfxDC.h"

#include <cstdint>

struct TestBitmapContext {
    TestBitmapContext(int width, int height);
    ~TestBitmapContext();

    std::uint32_t At(int x, int y) const { return bitmap.Pixels().At(x, y); }
    // The pixels that are no longer transparent black.
    int Painted() const;

    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
    CGrfxDC context;
};
