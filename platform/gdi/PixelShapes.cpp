#include "platform/gdi/PixelShapes.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/pixels/RoundedQuotient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

struct EdgeCrossing {
    double x;
    int direction;
};

// The pixels of one row whose sampling points lie in [from, to), each `offset` right of its left edge.
RECT RowSpan(int y, double from, double to, double offset)
{
    return RECT{static_cast<LONG>(std::ceil(from - offset)), y, static_cast<LONG>(std::ceil(to - offset)), y + 1};
}

// Where a pixel centre lies relative to the ellipse of the box, in integers: negative or zero
// inside. Twice the centre's offsets keep the box's half sizes whole.
bool InsideEllipse(int column, int row, std::int64_t width, std::int64_t height)
{
    const std::int64_t dx = 2 * column + 1 - width;
    const std::int64_t dy = 2 * row + 1 - height;
    // The middle rows and columns reach the sides even of a box too thin for the curve to.
    if (std::abs(dx) <= 1 || std::abs(dy) <= 1)
        return true;
    return dx * dx * height * height + dy * dy * width * width <= width * width * height * height;
}

double AngleFrom(double centreX, double centreY, double x, double y)
{
    // Screen rows grow downwards; angles grow counter-clockwise as they look.
    return std::atan2(centreY - y, x - centreX);
}

double TurnFrom(double start, double angle)
{
    constexpr double turn = 2 * std::numbers::pi;
    const double difference = std::fmod(angle - start, turn);
    return difference < 0 ? difference + turn : difference;
}

// Grows a run one pixel high or wide by the pixel when it lies next to an end of the run along it.
bool Extended(RECT& run, POINT pixel)
{
    const bool alongRow = run.bottom - run.top == 1 && pixel.y == run.top;
    const bool alongColumn = run.right - run.left == 1 && pixel.x == run.left;
    if (alongRow && pixel.x == run.right)
        ++run.right;
    else if (alongRow && pixel.x == run.left - 1)
        --run.left;
    else if (alongColumn && pixel.y == run.bottom)
        ++run.bottom;
    else if (alongColumn && pixel.y == run.top - 1)
        --run.top;
    else
        return false;
    return true;
}

}  // namespace

std::vector<POINT> LinePixels(POINT from, POINT to)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<POINT> pixels;
    pixels.reserve(static_cast<std::size_t>(steps));
    // Along the line's longer side, and on a row, a column or a diagonal along both, each step is
    // a whole pixel: no quotient to round.
    const auto offset = [steps](std::int64_t step, std::int64_t delta) {
        if (delta == 0)
            return LONG{0};
        if (delta == steps || delta == -steps)
            return static_cast<LONG>(delta > 0 ? step : -step);
        return static_cast<LONG>(RoundedQuotient(step * delta, steps));
    };
    for (std::int64_t step = 0; step < steps; ++step)
        pixels.push_back(POINT{from.x + offset(step, dx), from.y + offset(step, dy)});
    return pixels;
}

std::vector<POINT> PathPixels(std::span<const POINT> points, bool closed)
{
    std::vector<POINT> pixels;
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        const std::vector<POINT> line = LinePixels(points[index], points[index + 1]);
        pixels.insert(pixels.end(), line.begin(), line.end());
    }
    if (closed && points.size() > 1) {
        const std::vector<POINT> line = LinePixels(points.back(), points.front());
        pixels.insert(pixels.end(), line.begin(), line.end());
    }
    return pixels;
}

std::vector<POINT> FlattenedBeziers(std::span<const POINT> points)
{
    std::vector<POINT> corners{points.front()};
    for (std::size_t first = 0; first + 3 < points.size(); first += 3) {
        const POINT* const curve = &points[first];
        // A step for every few pixels of the control polygon keeps each chord within a pixel of the curve.
        double length = 0;
        for (int side = 0; side < 3; ++side)
            length += std::hypot(curve[side + 1].x - curve[side].x, curve[side + 1].y - curve[side].y);
        const int steps = std::clamp(static_cast<int>(length / 4), 1, 1024);
        for (int step = 1; step <= steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            const double u = 1 - t;
            const double weights[] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            double x = 0;
            double y = 0;
            for (int index = 0; index < 4; ++index) {
                x += weights[index] * curve[index].x;
                y += weights[index] * curve[index].y;
            }
            const POINT corner{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
            if (corner.x != corners.back().x || corner.y != corners.back().y)
                corners.push_back(corner);
        }
    }
    return corners;
}

PixelRegion RegionOfPixels(const std::vector<POINT>& pixels)
{
    // A run of neighbours along a row or a column goes in as one rectangle: a straight line as
    // one, not as a rectangle a pixel for the region to sort and merge.
    std::vector<RECT> rects;
    for (const POINT& pixel : pixels) {
        if (rects.empty() || !Extended(rects.back(), pixel))
            rects.push_back(RECT{pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
    }
    return PixelRegion(rects);
}

PixelRegion FilledPolygon(std::span<const POINT> points, int fillMode, PolygonSampling sampling)
{
    return FilledPolygons({std::vector<POINT>(points.begin(), points.end())}, fillMode, sampling);
}

PixelRegion FilledPolygons(const std::vector<std::vector<POINT>>& figures, int fillMode, PolygonSampling sampling)
{
    const double offset = sampling == PolygonSampling::PixelCentres ? 0.5 : 0.0;
    LONG lowest = 0;
    LONG highest = 0;
    bool any = false;
    for (const std::vector<POINT>& points : figures) {
        if (points.size() < 3)
            continue;
        const auto [low, high] = std::ranges::minmax(points, {}, &POINT::y);
        lowest = any ? std::min(lowest, low.y) : low.y;
        highest = any ? std::max(highest, high.y) : high.y;
        any = true;
    }
    std::vector<RECT> spans;
    std::vector<EdgeCrossing> crossings;
    for (int row = lowest; row < highest; ++row) {
        const double y = row + offset;
        crossings.clear();
        for (const std::vector<POINT>& points : figures) {
            for (std::size_t index = 0; points.size() >= 3 && index < points.size(); ++index) {
                const POINT& from = points[index];
                const POINT& to = points[(index + 1) % points.size()];
                // Each edge holds its upper end and not its lower one, so a row through a corner
                // crosses the two edges there once between them.
                if ((from.y <= y) == (to.y <= y))
                    continue;
                const double x = from.x + (y - from.y) * (to.x - from.x) / (to.y - from.y);
                crossings.push_back(EdgeCrossing{x, to.y > from.y ? 1 : -1});
            }
        }
        std::ranges::sort(crossings, {}, &EdgeCrossing::x);
        int winding = 0;
        for (std::size_t index = 0; index + 1 < crossings.size(); ++index) {
            winding += crossings[index].direction;
            const bool inside = fillMode == WINDING ? winding != 0 : index % 2 == 0;
            if (inside)
                spans.push_back(RowSpan(row, crossings[index].x, crossings[index + 1].x, offset));
        }
    }
    return PixelRegion(spans);
}

PixelRegion FilledEllipse(const RECT& box)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    std::vector<RECT> spans;
    for (int row = 0; row < height; ++row) {
        int column = 0;
        while (column < (width + 1) / 2 && !InsideEllipse(column, row, width, height))
            ++column;
        if (column < (width + 1) / 2)
            spans.push_back(RECT{box.left + column, box.top + row, box.right - column, box.top + row + 1});
    }
    return PixelRegion(spans);
}

PixelRegion FilledRoundRect(const RECT& box, SIZE corner)
{
    const LONG width = std::min(corner.cx, box.right - box.left);
    const LONG height = std::min(corner.cy, box.bottom - box.top);
    if (width <= 0 || height <= 0)
        return PixelRegion(box);
    // The four quarters are those of one ellipse, the sides joining them straight.
    PixelRegion shape(std::vector<RECT>{RECT{box.left + width / 2, box.top, box.right - width / 2, box.bottom},
        RECT{box.left, box.top + height / 2, box.right, box.bottom - height / 2}});
    const PixelRegion ellipse = FilledEllipse(RECT{0, 0, width, height});
    for (const POINT at : {POINT{box.left, box.top}, POINT{box.right - width, box.top},
             POINT{box.left, box.bottom - height}, POINT{box.right - width, box.bottom - height}}) {
        PixelRegion placed = ellipse;
        placed.Offset(at.x, at.y);
        shape.Unite(placed);
    }
    return shape;
}

PixelRegion FilledPie(const RECT& box, POINT first, POINT second)
{
    const double centreX = (box.left + box.right) / 2.0;
    const double centreY = (box.top + box.bottom) / 2.0;
    const double start = AngleFrom(centreX, centreY, first.x, first.y);
    double sweep = TurnFrom(start, AngleFrom(centreX, centreY, second.x, second.y));
    if (sweep == 0)
        sweep = 2 * std::numbers::pi;
    // A centre on a ray belongs to the pie; rounding must not push it out.
    constexpr double tolerance = 1e-9;
    std::vector<RECT> pixels;
    for (const RECT& part : FilledEllipse(box).Rects()) {
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) {
                const bool atCentre = x + 0.5 == centreX && y + 0.5 == centreY;
                const double turn = TurnFrom(start, AngleFrom(centreX, centreY, x + 0.5, y + 0.5));
                if (atCentre || turn <= sweep + tolerance || turn >= 2 * std::numbers::pi - tolerance)
                    pixels.push_back(RECT{x, y, x + 1, y + 1});
            }
        }
    }
    return PixelRegion(pixels);
}

PixelRegion InnerRing(const PixelRegion& shape)
{
    PixelRegion inner = shape;
    for (const POINT step : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
        PixelRegion moved = shape;
        moved.Offset(step.x, step.y);
        inner.Intersect(moved);
    }
    PixelRegion ring = shape;
    ring.Subtract(inner);
    return ring;
}

PixelRegion Widened(const PixelRegion& pixels, int width)
{
    if (width <= 1)
        return pixels;
    // Offsets of the pen's disc around a pixel, from its centre or, for even widths, from the
    // corner up and left of it.
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const double radius = width / 2.0;
    const std::vector<RECT> parts = pixels.Rects();
    std::vector<RECT> covered;
    for (int dy = -width; dy <= width; ++dy) {
        const double rowOffset = dy + shift;
        const double reach = radius * radius - rowOffset * rowOffset;
        if (reach < 0)
            continue;
        // The offsets dx with (dx + shift)^2 <= reach.
        const double half = std::sqrt(reach);
        const int left = static_cast<int>(std::ceil(-half - shift));
        const int right = static_cast<int>(std::floor(half - shift));
        for (const RECT& part : parts)
            covered.push_back(RECT{part.left + left, part.top + dy, part.right + right, part.bottom + dy});
    }
    return PixelRegion(covered);
}
