#pragma once
// Stretching takes, for each destination pixel, the source pixel under its centre.

#include <cstdint>

// The source pixel that destination pixel `index` of `count` takes, of `sourceCount`.
inline int StretchSourceIndex(int index, int count, int sourceCount)
{
    return static_cast<int>((2 * static_cast<std::int64_t>(index) + 1) * sourceCount / (2 * static_cast<std::int64_t>(count)));
}
