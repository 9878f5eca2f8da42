#pragma once
// The pixels that GDI's primitives cover, by its integer rules, a point (x, y) standing for pixel
// (x, y): fills cover [left, right) x [top, bottom); a line of one pixel steps from pixel to pixel
// along its major axis and leaves out its end point; a wide pen covers the pixels within half its
// width of the thin path, round at ends and joins.

#include "platform/gdi/pixels/PixelRegion.h"

#include <span>
#include <vector>

// The pixels of a one-pixel line from one point towards the other, the end point left out.
std::vector<POINT> LinePixels(POINT from, POINT to);
// The pixels of one-pixel lines through the points in turn, each line's end point left out (the
// next line starts there); a closed path ends with a line back to the first point.
std::vector<POINT> PathPixels(std::span<const POINT> points, bool closed);
PixelRegion RegionOfPixels(const std::vector<POINT>& pixels);
// The corners of lines that follow cubic Bezier curves closely: the first point, then for each curve
// its two control points and its end, which starts the next.
std::vector<POINT> FlattenedBeziers(std::span<const POINT> points);

// How a polygon's interior is sampled: along the top of each row of pixels, from where the row
// enters the polygon up to where it leaves, so that a one-pixel outline through the corners meets
// the fill without a gap; or at pixel centres, a centre on a left or top edge inside and one on a
// right or bottom edge outside, as regions are made. Either way a rectangle's corners fill as
// FillRect does.
enum class PolygonSampling { RowTops, PixelCentres };

// The interior of a polygon under ALTERNATE or WINDING.
PixelRegion FilledPolygon(std::span<const POINT> points, int fillMode, PolygonSampling sampling);
// Several closed polygons filled as one, the fill mode counting the edges of all; figures of fewer
// than three points add nothing.
PixelRegion FilledPolygons(const std::vector<std::vector<POINT>>& figures, int fillMode, PolygonSampling sampling);
// The rectangle with its corners rounded by quarters of an ellipse of the size given, cut to the
// rectangle's size.
PixelRegion FilledRoundRect(const RECT& box, SIZE corner);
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
