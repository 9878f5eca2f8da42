/*
 * Shares out the column by clamped integer arithmetic: Split(100, 120) gives side 0 and mini 120,
 * and a 1600 frame gives 600, not 640.
 */
#include "views/VantorColumnHeights.h"

#include <algorithm>

namespace {

constexpr int kWidestColumn = 600;

}  // namespace

CVantorColumnHeights CVantorColumnHeights::Split(int available, int mini)
{
    const int miniHeight = std::max(0, mini);
    return {std::max(0, available - miniHeight), miniHeight};
}

int GetDefaultColumnWidth(int frameWidth)
{
    return std::min(frameWidth * 4 / 10, kWidestColumn);
}
