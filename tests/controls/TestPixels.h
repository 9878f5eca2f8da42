#pragma once
// Pixel comparisons of the base windows' tests, for the edges of text, glyphs and gradients that
// do not come out in exact colours.

#include "tests/support/ui/UiTestSupport.h"

#include <cstdint>
#include <cstdlib>

namespace test {

// Whether each of the pixel's red, green and blue is within the tolerance of the colour's.
inline bool NearPixel(std::uint32_t pixel, COLORREF colour, int tolerance)
{
    const std::uint32_t expected = PixelOf(colour);
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF))
            > tolerance)
            return false;
    }
    return true;
}

}  // namespace test
