#pragma once
// How much of each pixel of a rectangle the glyphs of a text cover, 0 to 255, rows top down: what
// text output blends the text colour by.

#include <cstdint>
#include <span>
#include <vector>

class GlyphMask {
public:
    GlyphMask() = default;
    // Nothing covered; negative sizes count as 0.
    GlyphMask(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The point must lie inside the mask.
    std::uint8_t& At(int x, int y) { return m_coverage[Offset(x, y)]; }
    std::uint8_t At(int x, int y) const { return m_coverage[Offset(x, y)]; }
    // The coverage of row y, left to right.
    std::span<const std::uint8_t> Row(int y) const
    {
        return {m_coverage.data() + Offset(0, y), static_cast<std::size_t>(m_width)};
    }

private:
    std::size_t Offset(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_coverage;
};
