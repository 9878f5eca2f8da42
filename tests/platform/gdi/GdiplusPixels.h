#pragma once
// What the tests of the anti-aliased layer read back from their bitmaps.

#include "platform/gdi/gdiplus/GdiplusImage.h"

#include <set>
#include <utility>

// The pixels (x, y) that are not fully transparent.
std::set<std::pair<int, int>> PaintedPixels(const Gdiplus::Image& image);
// The largest difference of one channel, alpha included.
int ChannelDistance(Gdiplus::ARGB first, Gdiplus::ARGB second);
