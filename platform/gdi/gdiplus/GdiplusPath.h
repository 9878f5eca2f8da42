#pragma once
// Paths: figures of lines and cubic Bézier curves, kept as points with their types. Arcs and ellipses
// become Bézier curves as they are added. A line, curve or arc joins the open figure; a rectangle,
// ellipse, polygon or pie is a closed figure of its own.

#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Pen;

enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeCloseSubpath = 0x80,
};

class GraphicsPath : public StatusKeeper {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);

    GraphicsPath* Clone() const { return new GraphicsPath(*this); }
    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode fillMode);
    Status Reset();

    Status StartFigure();
    Status CloseFigure();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLine(const PointF& from, const PointF& to) { return AddLine(from.X, from.Y, to.X, to.Y); }
    Status AddLine(const Point& from, const Point& to) { return AddLine(from.X, from.Y, to.X, to.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    // On the ellipse in the rectangle, from the start angle through the sweep, in degrees clockwise
    // from the positive x axis.
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle) { return AddArc(RectF(rect), startAngle, sweepAngle); }
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect) { return AddRectangle(RectF(rect)); }
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(const Rect& rect) { return AddEllipse(RectF(rect)); }
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height) { return AddEllipse(RectF(x, y, width, height)); }
    Status AddEllipse(INT x, INT y, INT width, INT height) { return AddEllipse(Rect{x, y, width, height}); }
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);

    // Every point through the matrix; a null matrix changes nothing.
    Status Transform(const Matrix* matrix);
    // The smallest rectangle around the path's curves, through the matrix when one is given; the pen
    // widens it by half its width. The whole rectangle rounds outwards.
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;

    INT GetPointCount() const { return static_cast<INT>(m_points.size()); }
    const std::vector<PointF>& Points() const { return m_points; }
    const std::vector<BYTE>& Types() const { return m_types; }
    // Each figure as a polygon that follows its curves within a small fraction of a pixel.
    std::vector<std::vector<PointF>> Flattened() const;

private:
    // Where the next point of the open figure goes: a new figure, or a line from the last point
    // when it lies elsewhere.
    void JoinAt(const PointF& point);
    void CurveTo(const PointF& c1, const PointF& c2, const PointF& end);
    // The arc as curves joined to the open figure.
    void AppendArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    void CloseLast();

    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    FillMode m_fillMode;
    bool m_figureOpen = false;
};

// A path of the one rectangle.
GraphicsPath RectanglePath(const RectF& rect);

}  // namespace Gdiplus
