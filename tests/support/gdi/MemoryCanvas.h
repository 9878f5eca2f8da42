#pragma once
// A memory device context over a 32-bit bitmap of its own, for the tests that draw and read the
// pixels back: as rows of characters, one for each colour a test names, '.' for untouched (the
// transparent black a bitmap starts with) and '?' for any other pixel.

#include "platform/gdi/handles/GdiTypes.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    // Every pixel opaque in the colour.
    void Fill(COLORREF colour) const;
    std::uint32_t At(int x, int y) const;
    std::vector<std::uint32_t> Pixels() const;
    std::vector<std::string> Rows(const std::vector<std::pair<char, COLORREF>>& colours) const;
    // The pixels of one colour, counted, and where they are as (x, y).
    int Count(COLORREF colour) const;
    std::set<std::pair<int, int>> Where(COLORREF colour) const;

private:
    const int m_width;
    const int m_height;
    const HDC m_dc;
    const HBITMAP m_bitmap;
    const HGDIOBJ m_previous;
};
