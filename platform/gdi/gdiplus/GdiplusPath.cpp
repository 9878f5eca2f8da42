#include "platform/gdi/gdiplus/GdiplusPath.h"

#include "platform/gdi/gdiplus/GdiplusPen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Gdiplus {

namespace {

constexpr double kPathDegrees = std::numbers::pi / 180;

// The parameter of the ellipse point that lies at the angle from the centre.
double EllipseParameter(double radiusX, double radiusY, double angle)
{
    return std::atan2(radiusX * std::sin(angle), radiusY * std::cos(angle));
}

PointF PathPoint(double x, double y)
{
    return PointF(static_cast<REAL>(x), static_cast<REAL>(y));
}

PointF BezierAt(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, double t)
{
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return PathPoint(a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
}

// The parameters in (0, 1) where one coordinate of the curve turns.
std::vector<double> BezierTurns(double p0, double p1, double p2, double p3)
{
    // The derivative over 3: a t^2 + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    std::vector<double> roots;
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            roots.push_back(-c / b);
    } else if (const double discriminant = b * b - 4 * a * c; discriminant >= 0) {
        const double root = std::sqrt(discriminant);
        roots.push_back((-b + root) / (2 * a));
        roots.push_back((-b - root) / (2 * a));
    }
    std::erase_if(roots, [](double t) { return t <= 0 || t >= 1; });
    return roots;
}

struct PathBox {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void Add(const PointF& point)
    {
        left = std::min(left, static_cast<double>(point.X));
        top = std::min(top, static_cast<double>(point.Y));
        right = std::max(right, static_cast<double>(point.X));
        bottom = std::max(bottom, static_cast<double>(point.Y));
    }
};

}  // namespace

GraphicsPath::GraphicsPath(FillMode fillMode)
    : m_fillMode(fillMode)
{
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return Keep(InvalidParameter);
    m_fillMode = fillMode;
    return Ok;
}

Status GraphicsPath::Reset()
{
    m_points.clear();
    m_types.clear();
    m_figureOpen = false;
    m_fillMode = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::StartFigure()
{
    m_figureOpen = false;
    return Ok;
}

Status GraphicsPath::CloseFigure()
{
    if (m_figureOpen)
        CloseLast();
    m_figureOpen = false;
    return Ok;
}

void GraphicsPath::CloseLast()
{
    if (!m_types.empty())
        m_types.back() |= PathPointTypeCloseSubpath;
}

void GraphicsPath::JoinAt(const PointF& point)
{
    if (!m_figureOpen) {
        m_points.push_back(point);
        m_types.push_back(PathPointTypeStart);
        m_figureOpen = true;
        return;
    }
    const PointF& last = m_points.back();
    if (last.X != point.X || last.Y != point.Y) {
        m_points.push_back(point);
        m_types.push_back(PathPointTypeLine);
    }
}

void GraphicsPath::CurveTo(const PointF& c1, const PointF& c2, const PointF& end)
{
    m_points.insert(m_points.end(), {c1, c2, end});
    m_types.insert(m_types.end(), 3, PathPointTypeBezier);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    JoinAt(PointF(x1, y1));
    m_points.push_back(PointF(x2, y2));
    m_types.push_back(PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    return AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0)
        return Keep(InvalidParameter);
    JoinAt(points[0]);
    for (INT i = 1; i < count; ++i) {
        m_points.push_back(points[i]);
        m_types.push_back(PathPointTypeLine);
    }
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    if (!points || count <= 0)
        return Keep(InvalidParameter);
    const std::vector<PointF> real(points, points + count);
    return AddLines(real.data(), count);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    JoinAt(p1);
    CurveTo(p2, p3, p4);
    return Ok;
}

Status GraphicsPath::AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4)
{
    return AddBezier(PointF(p1), PointF(p2), PointF(p3), PointF(p4));
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return AddBezier(Point{x1, y1}, Point{x2, y2}, Point{x3, y3}, Point{x4, y4});
}

void GraphicsPath::AppendArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    const double rx = rect.Width / 2.0;
    const double ry = rect.Height / 2.0;
    const double cx = rect.X + rx;
    const double cy = rect.Y + ry;
    const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    const double start = EllipseParameter(rx, ry, startAngle * kPathDegrees);
    double end = start + sweep * kPathDegrees;
    if (std::abs(sweep) < 360) {
        end = EllipseParameter(rx, ry, (startAngle + sweep) * kPathDegrees);
        while (sweep > 0 && end < start)
            end += 2 * std::numbers::pi;
        while (sweep < 0 && end > start)
            end -= 2 * std::numbers::pi;
    }
    const auto at = [&](double t) { return PathPoint(cx + rx * std::cos(t), cy + ry * std::sin(t)); };
    JoinAt(at(start));
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(end - start) / (std::numbers::pi / 2) - 1e-9)));
    const double step = (end - start) / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double t0 = start + i * step;
        const double t1 = t0 + step;
        CurveTo(PathPoint(cx + rx * (std::cos(t0) - k * std::sin(t0)), cy + ry * (std::sin(t0) + k * std::cos(t0))),
            PathPoint(cx + rx * (std::cos(t1) + k * std::sin(t1)), cy + ry * (std::sin(t1) - k * std::cos(t1))),
            at(t1));
    }
}

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    if (rect.Width <= 0 || rect.Height <= 0)
        return Keep(InvalidParameter);
    AppendArc(rect, startAngle, sweepAngle);
    return Ok;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return AddArc(RectF(x, y, width, height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddArc(Rect{x, y, width, height}, startAngle, sweepAngle);
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    const PointF corners[] = {PointF(rect.X, rect.Y), PointF(rect.GetRight(), rect.Y),
        PointF(rect.GetRight(), rect.GetBottom()), PointF(rect.X, rect.GetBottom())};
    return AddPolygon(corners, 4);
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    if (rect.Width <= 0 || rect.Height <= 0)
        return Keep(InvalidParameter);
    m_figureOpen = false;
    AppendArc(rect, 0, 360);
    CloseFigure();
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 2)
        return Keep(InvalidParameter);
    m_figureOpen = false;
    AddLines(points, count);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 2)
        return Keep(InvalidParameter);
    const std::vector<PointF> real(points, points + count);
    return AddPolygon(real.data(), count);
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    if (rect.Width <= 0 || rect.Height <= 0)
        return Keep(InvalidParameter);
    m_figureOpen = false;
    JoinAt(PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2));
    AppendArc(rect, startAngle, sweepAngle);
    return CloseFigure();
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (matrix)
        matrix->TransformPoints(m_points.data(), GetPointCount());
    return Ok;
}

std::vector<std::vector<PointF>> GraphicsPath::Flattened() const
{
    constexpr int kCurveSteps = 32;
    std::vector<std::vector<PointF>> figures;
    for (std::size_t i = 0; i < m_points.size();) {
        const BYTE type = m_types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        std::vector<PointF>& figure = figures.back();
        if (type == PathPointTypeBezier && !figure.empty() && i + 2 < m_points.size()) {
            const PointF start = figure.back();
            for (int step = 1; step <= kCurveSteps; ++step)
                figure.push_back(BezierAt(start, m_points[i], m_points[i + 1], m_points[i + 2], double(step) / kCurveSteps));
            i += 3;
        } else {
            figure.push_back(m_points[i]);
            ++i;
        }
    }
    return figures;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return Keep(InvalidParameter);
    std::vector<PointF> points = m_points;
    if (matrix && !points.empty())
        matrix->TransformPoints(points.data(), static_cast<INT>(points.size()));
    PathBox box;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if ((m_types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier && i > 0 && i + 2 < points.size()) {
            const PointF& p0 = points[i - 1];
            for (double t : BezierTurns(p0.X, points[i].X, points[i + 1].X, points[i + 2].X))
                box.Add(BezierAt(p0, points[i], points[i + 1], points[i + 2], t));
            for (double t : BezierTurns(p0.Y, points[i].Y, points[i + 1].Y, points[i + 2].Y))
                box.Add(BezierAt(p0, points[i], points[i + 1], points[i + 2], t));
            box.Add(points[i + 2]);
            i += 2;
        } else {
            box.Add(points[i]);
        }
    }
    if (points.empty()) {
        *bounds = RectF();
        return Ok;
    }
    const double widen = pen ? pen->GetWidth() / 2.0 : 0.0;
    *bounds = RectF(static_cast<REAL>(box.left - widen), static_cast<REAL>(box.top - widen),
        static_cast<REAL>(box.right - box.left + 2 * widen), static_cast<REAL>(box.bottom - box.top + 2 * widen));
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return Keep(InvalidParameter);
    RectF real;
    if (const Status status = GetBounds(&real, matrix, pen); status != Ok)
        return status;
    const INT left = static_cast<INT>(std::floor(real.X));
    const INT top = static_cast<INT>(std::floor(real.Y));
    *bounds = Rect{left, top, static_cast<INT>(std::ceil(real.GetRight())) - left,
        static_cast<INT>(std::ceil(real.GetBottom())) - top};
    return Ok;
}

GraphicsPath RectanglePath(const RectF& rect)
{
    GraphicsPath path;
    path.AddRectangle(rect);
    return path;
}

}  // namespace Gdiplus
