#pragma once
// A premultiplied pixel laid over another: each channel keeps what the upper one leaves of the lower.

#include <algorithm>
#include <cstdint>

inline std::uint32_t PremultipliedOver(std::uint32_t over, std::uint32_t under)
{
    const std::uint32_t left = 255 - (over >> 24);
    std::uint32_t blended = 0;
    for (const int shift : {0, 8, 16, 24})
        blended |= std::min<std::uint32_t>(255, ((over >> shift) & 0xFF) + (((under >> shift) & 0xFF) * left + 127) / 255)
                   << shift;
    return blended;
}
