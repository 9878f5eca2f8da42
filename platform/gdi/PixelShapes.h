#pragma once
// The pixels that GDI's primitives cover, by its integer rules, a point (x, y) standing for pixel
// (x, y): fills cover [left, right) x [top, bottom); a line of one pixel steps from pixel to pixel
// along its major axis and leaves out its end point; a wide pen covers the pixels within half its
// width of the thin path, round at ends and joins.

#include "platform/gdi/PixelRegion.h"

#include <span>
#include <vector>

// The pixels of a one-pixel line from one point towards the other, the end point left out.
std::vector<POINT> LinePixels(POINT from, POINT to);
// The pixels of one-pixel lines through the points in turn, each line's end point left out (the
// next line starts there); a closed path ends with a line back to the first point.
std::vector<POINT> PathPixels(std::span<const POINT> points, bool closed);
PixelRegion RegionOfPixels(const std::vector<POINT>& pixels);

// The interior of a polygon under ALTERNATE or WINDING: the pixels of each row from where it
// enters the polygon up to where it leaves, so that a rectangle's corners fill as FillRect does
// and a one-pixel outline through the corners meets the fill without a gap.
PixelRegion FilledPolygon(std::span<const POINT> points, int fillMode);
// The ellipse in the box; symmetric about both of its axes and touching its four sides.
PixelRegion FilledEllipse(const RECT& box);
// The part of the ellipse in the box from the ray through the first point counter-clockwise to the
// ray through the second, both rays from the box's centre; the whole ellipse when they coincide.
PixelRegion FilledPie(const RECT& box, POINT first, POINT second);

// The pixels of the shape that have a neighbour above, below, left or right outside it: where a
// one-pixel pen outlines the shape inside its extent.
PixelRegion InnerRing(const PixelRegion& shape);
// The pixels within half the width of the pixels of the set: what a pen of that width covers
// when it follows them. Odd widths are centred on the pixels; even ones reach one pixel further
// up and left than down and right.
PixelRegion Widened(const PixelRegion& pixels, int width);
