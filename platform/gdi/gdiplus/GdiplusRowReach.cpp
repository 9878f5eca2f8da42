/*
 * Builds a table of the leftmost and rightmost column that a path's outline touches in each pixel
 * row. The constructor transforms the points and walks the figures, sending each segment to
 * AddLine or AddCurve. Both widen the table's rows through Add, and Columns reads them afterwards.
 * The reach may be too wide but should not be too narrow, so edges round outwards.
 */
#include "platform/gdi/gdiplus/GdiplusRowReach.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Gdiplus {

namespace {

// Four halvings cut a curve into 16 pieces, each entered as a box.
constexpr int kCurveHalvings = 4;

PointF Middle(const PointF& a, const PointF& b)
{
    return PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2);
}

// Converting a double outside int's range is undefined, so it is limited first; a quarter of the
// range leaves room for the later subtraction of m_top and the extra pixel.
int Clamped(double value)
{
    return static_cast<int>(std::clamp(value, INT_MIN / 4.0, INT_MAX / 4.0));
}

}  // namespace

// Each row starts with first above last, which marks it as untouched and lets the first min and
// max replace both.
RowReach::RowReach(const GraphicsPath& path, const Matrix& world, int top, int bottom)
    : m_top(top)
    , m_columns(static_cast<std::size_t>(std::max(0, bottom - top)), {INT_MAX, INT_MIN})
{
    std::vector<PointF> points = path.Points();
    if (points.empty())
        return;
    world.TransformPoints(points.data(), static_cast<INT>(points.size()));
    const std::vector<BYTE>& types = path.Types();
    PointF start = points.front();
    PointF current = start;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BYTE type = types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart) {
            // A fill closes every figure.
            AddLine(current, start);
            start = points[i];
        } else if (type == PathPointTypeBezier && i + 2 < points.size()) {
            const PointF curve[4] = {current, points[i], points[i + 1], points[i + 2]};
            AddCurve(curve, kCurveHalvings);
            i += 2;
        } else {
            AddLine(current, points[i]);
        }
        // After a curve, i stands on its end point, so the next segment starts there.
        current = points[i];
    }
    // The last figure has no following start point to close it.
    AddLine(current, start);
}

std::pair<int, int> RowReach::Columns(int row) const
{
    const long long index = static_cast<long long>(row) - m_top;
    if (index < 0 || index >= static_cast<long long>(m_columns.size()))
        return {0, -1};
    const auto [first, last] = m_columns[static_cast<std::size_t>(index)];
    // A row touched from column 3 to 7 gives 2 to 8.
    return first > last ? std::pair{0, -1} : std::pair{first - 1, last + 1};
}

void RowReach::Add(double left, double top, double right, double bottom)
{
    const int firstRow = std::max(Clamped(std::floor(top)) - m_top, 0);
    const int lastRow = std::min(Clamped(std::floor(bottom)) - m_top, static_cast<int>(m_columns.size()) - 1);
    const int first = Clamped(std::floor(left));
    const int last = Clamped(std::ceil(right));
    for (int row = firstRow; row <= lastRow; ++row) {
        auto& [from, to] = m_columns[static_cast<std::size_t>(row)];
        from = std::min(from, first);
        to = std::max(to, last);
    }
}

// A line from (0, 0) to (10, 4) crosses row 1 between x 2.5 and 5, so that row gets columns 2 to
// 5.
void RowReach::AddLine(const PointF& from, const PointF& to)
{
    const double top = std::min(from.Y, to.Y);
    const double bottom = std::max(from.Y, to.Y);
    const auto xAt = [&](double y) { return from.X + (to.X - from.X) * (y - from.Y) / (to.Y - from.Y); };
    // Row by row within the table, where the line crosses the row's upper and lower edges.
    const double last = std::min(bottom, static_cast<double>(m_top) + static_cast<double>(m_columns.size()));
    // Starting and ending at the table's edges keeps a very long line from looping over rows that
    // are not kept.
    for (double y = std::max(std::floor(top), static_cast<double>(m_top)); y <= last; ++y) {
        // A horizontal line would divide by zero in xAt, so its two ends are used. Otherwise y is
        // held between the line's ends, so that xAt does not run past them.
        const double a = top == bottom ? std::min(from.X, to.X) : xAt(std::max(y, top));
        const double b = top == bottom ? std::max(from.X, to.X) : xAt(std::min(y + 1, bottom));
        Add(std::min(a, b), y, std::max(a, b), y);
    }
}

void RowReach::AddCurve(const PointF (&points)[4], int halvings)
{
    if (halvings == 0) {
        const auto [left, right] = std::minmax({points[0].X, points[1].X, points[2].X, points[3].X});
        const auto [top, bottom] = std::minmax({points[0].Y, points[1].Y, points[2].Y, points[3].Y});
        Add(left, top, right, bottom);
        return;
    }
    // De Casteljau's halving at the curve's midpoint: the two halves share that point and together
    // trace the same curve.
    const PointF ab = Middle(points[0], points[1]);
    const PointF bc = Middle(points[1], points[2]);
    const PointF cd = Middle(points[2], points[3]);
    const PointF abc = Middle(ab, bc);
    const PointF bcd = Middle(bc, cd);
    const PointF middle = Middle(abc, bcd);
    const PointF first[4] = {points[0], ab, abc, middle};
    const PointF second[4] = {middle, bcd, cd, points[3]};
    AddCurve(first, halvings - 1);
    AddCurve(second, halvings - 1);
}

}  // namespace Gdiplus
