#pragma once
// value x numerator / denominator, truncated toward zero, with the product in 64 bits: units that
// keep information in their high halves, and weights that are units sizes, pass 2^31 times pixels.

#include <cstdint>

inline int GridScale(int value, int numerator, int denominator)
{
    return static_cast<int>(static_cast<std::int64_t>(value) * numerator / denominator);
}
