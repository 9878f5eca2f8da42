#include "platform/gdi/PixelShapes.h"

#include "platform/gdi/DcState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

// numerator / denominator rounded half up, for a positive denominator.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t twice = 2 * denominator;
    const std::int64_t shifted = 2 * numerator + denominator;
    return static_cast<int>(shifted >= 0 ? shifted / twice : -((-shifted + twice - 1) / twice));
}

struct EdgeCrossing {
    double x;
    int direction;
};

// The pixels [from, to) of one row.
RECT RowSpan(int y, double from, double to)
{
    return RECT{static_cast<LONG>(std::ceil(from)), y, static_cast<LONG>(std::ceil(to)), y + 1};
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

}  // namespace

std::vector<POINT> LinePixels(POINT from, POINT to)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<POINT> pixels;
    pixels.reserve(static_cast<std::size_t>(steps));
    for (std::int64_t step = 0; step < steps; ++step)
        pixels.push_back(POINT{from.x + RoundedQuotient(step * dx, steps), from.y + RoundedQuotient(step * dy, steps)});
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

PixelRegion RegionOfPixels(const std::vector<POINT>& pixels)
{
    std::vector<RECT> rects;
    rects.reserve(pixels.size());
    for (const POINT& pixel : pixels)
        rects.push_back(RECT{pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
    return PixelRegion(rects);
}

PixelRegion FilledPolygon(std::span<const POINT> points, int fillMode)
{
    if (points.size() < 3)
        return PixelRegion();
    const auto [lowest, highest] = std::ranges::minmax(points, {}, &POINT::y);
    std::vector<RECT> spans;
    std::vector<EdgeCrossing> crossings;
    for (int y = lowest.y; y < highest.y; ++y) {
        crossings.clear();
        for (std::size_t index = 0; index < points.size(); ++index) {
            const POINT& from = points[index];
            const POINT& to = points[(index + 1) % points.size()];
            // Each edge holds its upper end and not its lower one, so a row through a corner
            // crosses the two edges there once between them.
            if ((from.y <= y) == (to.y <= y))
                continue;
            const double x = from.x + static_cast<double>(y - from.y) * (to.x - from.x) / (to.y - from.y);
            crossings.push_back(EdgeCrossing{x, to.y > from.y ? 1 : -1});
        }
        std::ranges::sort(crossings, {}, &EdgeCrossing::x);
        int winding = 0;
        for (std::size_t index = 0; index + 1 < crossings.size(); ++index) {
            winding += crossings[index].direction;
            const bool inside = fillMode == WINDING ? winding != 0 : index % 2 == 0;
            if (inside)
                spans.push_back(RowSpan(y, crossings[index].x, crossings[index + 1].x));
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
