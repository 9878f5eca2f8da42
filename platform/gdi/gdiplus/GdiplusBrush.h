#pragma once
// Brushes: what fills a shape, as a straight colour at each point of the world. Gradients blend
// their colours channel by channel, alpha included, on the straight values.

#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <array>
#include <optional>
#include <vector>

namespace Gdiplus {

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

class Brush : public StatusKeeper {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;

    // The one colour of a brush that paints only that; nothing for one whose colour varies.
    virtual std::optional<ARGB> Uniform() const { return std::nullopt; }
    // The straight colour at a point of the world.
    virtual ARGB ColorAt(double x, double y) const = 0;

    // A blend from the first colour to the second along one direction: a point's fraction is
    // (x - startX) * stepX + (y - startY) * stepY, repeated beyond 0 and 1.
    struct Ramp {
        double startX;
        double startY;
        double stepX;
        double stepY;
        ARGB first;
        ARGB second;
    };
    // Nothing for a brush whose colours follow no ramp.
    virtual std::optional<Ramp> LinearRamp() const { return std::nullopt; }

protected:
    Brush() = default;
    Brush(const Brush&) = default;
};

class SolidBrush final : public Brush {
public:
    explicit SolidBrush(const Color& color)
        : m_color(color)
    {
    }

    Brush* Clone() const override { return new SolidBrush(*this); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

    std::optional<ARGB> Uniform() const override { return m_color.GetValue(); }
    ARGB ColorAt(double, double) const override { return m_color.GetValue(); }

private:
    Color m_color;
};

// From the first colour at the start line to the second at the end line, both lines across the
// direction of the gradient, repeated beyond them.
class LinearGradientBrush final : public Brush {
public:
    LinearGradientBrush(const PointF& from, const PointF& to, const Color& first, const Color& second);
    LinearGradientBrush(const Point& from, const Point& to, const Color& first, const Color& second);
    // At the angle in degrees, clockwise from the x axis; the start and end lines run through the
    // rectangle's corners. The angle is never scaled by the rectangle's shape.
    LinearGradientBrush(const RectF& rect, const Color& first, const Color& second, REAL angle, BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& first, const Color& second, REAL angle, BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const RectF& rect, const Color& first, const Color& second, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& first, const Color& second, LinearGradientMode mode);

    Brush* Clone() const override { return new LinearGradientBrush(*this); }
    Status GetLinearColors(Color* colors) const;
    Status SetLinearColors(const Color& first, const Color& second);

    ARGB ColorAt(double x, double y) const override;
    std::optional<Ramp> LinearRamp() const override;

private:
    void Span(const RectF& rect, REAL angle);

    double m_x = 0;
    double m_y = 0;
    // The direction over the squared length, so that the end line is at 1.
    double m_dx = 0;
    double m_dy = 0;
    Color m_first;
    Color m_second;
};

// From the centre colour at the centre point to the surround colour on the path's outline, by a
// point's fraction of the way from the centre to the outline along the ray through it; nothing
// outside the outline.
class PathGradientBrush final : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);

    Brush* Clone() const override { return new PathGradientBrush(*this); }
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point) { return SetCenterPoint(PointF(point)); }
    Status GetCenterPoint(PointF* point) const;
    Status SetCenterColor(const Color& color);
    // One colour for the whole outline; more are NotImplemented.
    Status SetSurroundColors(const Color* colors, INT* count);

    ARGB ColorAt(double x, double y) const override;

private:
    // An edge of the outline: its start from the centre, and its run.
    struct Edge {
        double x;
        double y;
        double dx;
        double dy;
    };
    static constexpr int kSectors = 64;
    // Sorts the edges by the sectors of directions from the centre that they span, so that a point
    // tries only the few a ray through it can cross.
    void IndexEdges();

    std::vector<std::vector<PointF>> m_outline;
    PointF m_center;
    Color m_centerColor{0xFFFFFFFF};
    Color m_surroundColor{0xFFFFFFFF};
    std::vector<Edge> m_edges;
    std::array<std::vector<std::size_t>, kSectors> m_sectors;
};

// The straight colour between the two, channel by channel, at a fraction from 0 to 1.
ARGB BlendStraight(ARGB first, ARGB second, double fraction);

}  // namespace Gdiplus
