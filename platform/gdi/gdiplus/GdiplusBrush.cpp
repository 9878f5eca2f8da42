/*
 * Holds brush colours and computes the colour of gradient brushes at a point. Linear gradients are
 * reduced to a start point and a direction scaled so that a dot product gives the fraction between
 * the two colours. A path gradient flattens its outline, sorts the edges into angular sectors
 * around the centre, and follows the ray from the centre through the point to the outline. Its
 * edges are stored relative to the centre, so the index is rebuilt whenever the centre moves.
 * Arguments that cannot be used are reported through Keep.
 */
#include "platform/gdi/gdiplus/GdiplusBrush.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Gdiplus {

namespace {

// std::lround of a channel between 0 and 255, without its call: adding a half is exact from a half
// on, and below it the sum may round up to 1.
ARGB RoundedChannel(double value)
{
    return value < 0.5 ? 0 : static_cast<ARGB>(value + 0.5);
}

}  // namespace

ARGB BlendStraight(ARGB first, ARGB second, double fraction)
{
    // The clamp keeps each channel within 0 to 255, so none spills into its neighbour when shifted
    // back. Alpha is blended like the other channels: 0 and 255 at a fraction of 0.5 give 127.5,
    // rounded to 128.
    fraction = std::clamp(fraction, 0.0, 1.0);
    ARGB blended = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (first >> shift) & 0xFF;
        const double b = (second >> shift) & 0xFF;
        blended |= RoundedChannel(a + (b - a) * fraction) << shift;
    }
    return blended;
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return Keep(InvalidParameter);
    *color = m_color;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    m_color = color;
    return Ok;
}

LinearGradientBrush::LinearGradientBrush(const PointF& from, const PointF& to, const Color& first, const Color& second)
    : m_x(from.X)
    , m_y(from.Y)
    , m_first(first)
    , m_second(second)
{
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double squared = dx * dx + dy * dy;
    // Coinciding points give no direction, and the divisions below would be by zero.
    if (squared == 0) {
        Keep(OutOfMemory);
        return;
    }
    // Dividing by the squared length makes the dot product 1 at the end point: from (0, 0) to (10,
    // 0), m_dx is 0.1 and x = 5 gives 0.5.
    m_dx = dx / squared;
    m_dy = dy / squared;
}

LinearGradientBrush::LinearGradientBrush(const Point& from, const Point& to, const Color& first, const Color& second)
    : LinearGradientBrush(PointF(from), PointF(to), first, second)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& first, const Color& second, REAL angle, BOOL)
    : m_first(first)
    , m_second(second)
{
    Span(rect, angle);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& first, const Color& second, REAL angle, BOOL scalable)
    : LinearGradientBrush(RectF(rect), first, second, angle, scalable)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& first, const Color& second, LinearGradientMode mode)
    : m_first(first)
    , m_second(second)
{
    // Indexed by the mode, so the angles must stay in the order of the enumerators; the range
    // check keeps the index inside the table.
    constexpr REAL kModeAngles[] = {0, 90, 45, 135};
    if (mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
        Keep(InvalidParameter);
        return;
    }
    Span(rect, kModeAngles[mode]);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& first, const Color& second, LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), first, second, mode)
{
}

void LinearGradientBrush::Span(const RectF& rect, REAL angle)
{
    if (rect.Width <= 0 || rect.Height <= 0) {
        Keep(OutOfMemory);
        return;
    }
    const double radians = angle * std::numbers::pi / 180;
    // The cosine of 90 degrees comes out as a tiny number rather than 0. Snapping it keeps a
    // vertical gradient from changing along x.
    const double cx = std::abs(std::cos(radians)) < 1e-12 ? 0.0 : std::cos(radians);
    const double cy = std::abs(std::sin(radians)) < 1e-12 ? 0.0 : std::sin(radians);
    // The start line runs through the corner furthest back along the direction, the end line
    // through the one furthest ahead.
    const PointF corners[] = {PointF(rect.X, rect.Y), PointF(rect.GetRight(), rect.Y),
        PointF(rect.GetRight(), rect.GetBottom()), PointF(rect.X, rect.GetBottom())};
    // The loop finds the corners' extent along the direction. When two corners tie for the lowest,
    // either will do as the start point, since both lie on the start line.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const PointF& corner : corners) {
        const double along = corner.X * cx + corner.Y * cy;
        if (along < low) {
            low = along;
            m_x = corner.X;
            m_y = corner.Y;
        }
        high = std::max(high, along);
    }
    // For a 100 by 100 rectangle at the origin and 45 degrees, the extent is about 141.4 and both
    // components are 0.005, so the far corner gives 0.005 * 200 = 1.
    m_dx = cx / (high - low);
    m_dy = cy / (high - low);
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return Keep(InvalidParameter);
    colors[0] = m_first;
    colors[1] = m_second;
    return Ok;
}

Status LinearGradientBrush::SetLinearColors(const Color& first, const Color& second)
{
    m_first = first;
    m_second = second;
    return Ok;
}

ARGB LinearGradientBrush::ColorAt(double x, double y) const
{
    // A value of 0 stays 0 and 1 stays 1, while 1.25 wraps to 0.25 and -0.25 to 0.75.
    const double along = (x - m_x) * m_dx + (y - m_y) * m_dy;
    // Repeated beyond the two lines; each line itself takes its own colour.
    const double fraction = along > 0 ? along - std::ceil(along) + 1 : along - std::floor(along);
    return BlendStraight(m_first.GetValue(), m_second.GetValue(), fraction);
}

std::optional<Brush::Ramp> LinearGradientBrush::LinearRamp() const
{
    if (m_dx == 0 && m_dy == 0)
        return std::nullopt;
    return Ramp{m_x, m_y, m_dx, m_dy, m_first.GetValue(), m_second.GetValue()};
}

PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
{
    if (!path || path->GetPointCount() < 2) {
        Keep(OutOfMemory);
        return;
    }
    m_outline = path->Flattened();
    double x = 0;
    double y = 0;
    std::size_t count = 0;
    for (const std::vector<PointF>& figure : m_outline) {
        for (const PointF& point : figure) {
            x += point.X;
            y += point.Y;
            ++count;
        }
    }
    // This is the mean of the flattened points, not the centre of the area: a stretch of outline
    // with more points pulls it closer.
    m_center = PointF(static_cast<REAL>(x / count), static_cast<REAL>(y / count));
    IndexEdges();
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    m_center = point;
    IndexEdges();
    return Ok;
}

namespace {

constexpr double kPi = std::numbers::pi;

// The sector of the direction, 0 to count - 1 from -pi on; unclamped, for the ends of spans.
int SectorOf(double angle, int count)
{
    // With 8 sectors, an angle of 0 gives 4 and pi gives 8, one past the last, so callers have to
    // clamp or wrap the result.
    return static_cast<int>(std::floor((angle + kPi) / (2 * kPi) * count));
}

}  // namespace

void PathGradientBrush::IndexEdges()
{
    m_edges.clear();
    for (std::vector<std::size_t>& sector : m_sectors)
        sector.clear();
    for (const std::vector<PointF>& figure : m_outline) {
        for (std::size_t i = 0; i < figure.size(); ++i) {
            const PointF& a = figure[i];
            // The modulo joins the last point to the first, closing each figure.
            const PointF& b = figure[(i + 1) % figure.size()];
            const Edge edge{a.X - m_center.X, a.Y - m_center.Y, static_cast<double>(b.X) - a.X,
                static_cast<double>(b.Y) - a.Y};
            const std::size_t index = m_edges.size();
            m_edges.push_back(edge);
            const double from = std::atan2(edge.y, edge.x);
            // The angle the edge covers as seen from the centre, taken the short way round. From 3
            // to -3 radians the difference is -6, which becomes about 0.28 across the seam at pi.
            double span = std::atan2(edge.y + edge.dy, edge.x + edge.dx) - from;
            if (span > kPi)
                span -= 2 * kPi;
            else if (span < -kPi)
                span += 2 * kPi;
            // An edge through the centre, or nearly, may meet a ray of any direction.
            const bool everywhere = kPi - std::abs(span) < 1e-6 || std::hypot(edge.x, edge.y) < 1e-9 ||
                                    std::hypot(edge.x + edge.dx, edge.y + edge.dy) < 1e-9;
            // Starts at the end from which the angle grows, so that the loop below can count
            // upwards.
            const double start = span >= 0 ? from : from + span;
            // A sector more on each side absorbs the rounding of the angles.
            const int first = everywhere ? 0 : SectorOf(start, kSectors) - 1;
            const int last = everywhere ? kSectors - 1 : SectorOf(start + std::abs(span), kSectors) + 1;
            // The range may begin at -1 or run past the last sector, and the double modulo wraps
            // both: -1 becomes kSectors - 1. The limit stops an edge from entering the same sector
            // twice.
            for (int sector = first; sector <= std::min(last, first + kSectors - 1); ++sector)
                m_sectors[static_cast<std::size_t>((sector % kSectors + kSectors) % kSectors)].push_back(index);
        }
    }
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return Keep(InvalidParameter);
    *point = m_center;
    return Ok;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    m_centerColor = color;
    return Ok;
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count <= 0)
        return Keep(InvalidParameter);
    // Only a single surround colour is supported; a larger count is refused and the current colour
    // stays.
    if (*count > 1)
        return Keep(NotImplemented);
    m_surroundColor = colors[0];
    return Ok;
}

ARGB PathGradientBrush::ColorAt(double x, double y) const
{
    const double rx = x - m_center.X;
    const double ry = y - m_center.Y;
    // The centre itself has no direction to follow.
    if (rx == 0 && ry == 0)
        return m_centerColor.GetValue();
    // How far along the ray through the point, in multiples of the point's distance, the outline lies.
    double nearest = std::numeric_limits<double>::infinity();
    // An angle of exactly pi would give kSectors, so it is clamped into the last sector.
    const int sector = std::clamp(SectorOf(std::atan2(ry, rx), kSectors), 0, kSectors - 1);
    for (const std::size_t index : m_sectors[static_cast<std::size_t>(sector)]) {
        const Edge& edge = m_edges[index];
        const double denominator = rx * edge.dy - ry * edge.dx;
        // The ray runs parallel to the edge, so there is no single crossing to compute.
        if (std::abs(denominator) < 1e-12)
            continue;
        // Solves for the crossing of ray and edge. With the point at (5, 0) from the centre and an
        // edge from (10, -10) to (10, 10), the denominator is 100, along is 2 and across is 0.5:
        // the edge is met at its middle, twice as far out as the point.
        const double along = (edge.x * edge.dy - edge.y * edge.dx) / denominator;
        const double across = (edge.x * ry - edge.y * rx) / denominator;
        if (along > 0 && across >= 0 && across <= 1)
            nearest = std::min(nearest, along);
    }
    // The outline is crossed before the point is reached, so the point lies beyond it and gets
    // transparent black. The tolerance keeps points on the outline itself coloured.
    if (nearest < 1 - 1e-9)
        return 0;
    // A crossing at 2 gives a fraction of 0.5, halfway between the colours, and one at 1 gives the
    // surround colour. A ray that meets no edge takes the surround colour too.
    return BlendStraight(m_centerColor.GetValue(), m_surroundColor.GetValue(), std::isinf(nearest) ? 1.0 : 1 / nearest);
}

}  // namespace Gdiplus
