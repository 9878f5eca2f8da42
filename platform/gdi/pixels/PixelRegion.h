#pragma once
// A set of pixels made of rectangles, over pixman's regions: what a window must paint again, and
// where a device context may draw. A region is a value: copies are independent.

#include "platform/win/BaseTypes.h"

#include <pixman.h>

#include <vector>

class PixelRegion {
public:
    PixelRegion();
    // An empty rectangle gives the empty region.
    explicit PixelRegion(const RECT& rect);
    // The union of the rectangles, which may overlap; empty ones add nothing.
    explicit PixelRegion(const std::vector<RECT>& rects);
    PixelRegion(const PixelRegion& other);
    PixelRegion(PixelRegion&& other) noexcept;
    PixelRegion& operator=(const PixelRegion& other);
    PixelRegion& operator=(PixelRegion&& other) noexcept;
    ~PixelRegion();

    bool Empty() const;
    // The smallest rectangle around every pixel of the region; all zero when it is empty.
    RECT Box() const;
    // Rectangles that do not overlap and together hold the region, top to bottom.
    std::vector<RECT> Rects() const;

    void Unite(const PixelRegion& other);
    void Intersect(const PixelRegion& other);
    void Intersect(const RECT& rect);
    void Subtract(const PixelRegion& other);
    void Subtract(const RECT& rect);
    void Offset(int dx, int dy);
    // Pixel x goes to width - 1 - x: the region as a right-to-left layout of that width shows it.
    PixelRegion Mirrored(int width) const;
    bool Contains(POINT point) const;
    bool Overlaps(const RECT& rect) const;
    bool operator==(const PixelRegion& other) const;

private:
    pixman_region32_t m_region;
};
