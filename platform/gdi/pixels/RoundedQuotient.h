#pragma once
// GDI rounds the points it computes half up, towards positive infinity, whatever their signs.

#include <cstdint>

inline std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int64_t twice = 2 * denominator;
    const std::int64_t shifted = 2 * numerator + denominator;
    return shifted >= 0 ? shifted / twice : -((-shifted + twice - 1) / twice);
}
