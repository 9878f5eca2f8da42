#pragma once
// Graphics: anti-aliased drawing through a world transform onto a device context or an image. On a
// context it starts at the context's origins and keeps within its clip, but never takes its
// right-to-left mirror: a mirrored context mirrors only through a world transform of the caller's.
// Strokes are centred on the pixels of their coordinates, fills cover the pixels whose centres lie
// inside; without smoothing a pixel is wholly in or out. A call that fails keeps its status in the
// object and draws nothing. A Graphics belongs to the thread that made it.

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/gdiplus/GdiplusImageAttributes.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusRegion.h"
#include "platform/gdi/gdiplus/GdiplusText.h"

#include <functional>
#include <memory>

using cairo_t = struct _cairo;

namespace Gdiplus {

class Canvas;
class RowReach;

class Graphics : public StatusKeeper {
public:
    explicit Graphics(HDC dc);
    // A bitmap with pixels; InvalidParameter otherwise, and nothing is ever drawn.
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    // HighQuality counts as AntiAlias, HighSpeed and Default as None.
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return m_textHint; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return m_compositing; }

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    const Matrix& World() const { return m_world; }

    // Through the world transform as it is now: the clip stays where it is when the transform changes.
    // Replace and Intersect only.
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    Status ResetClip();

    // Every pixel of the clip becomes the colour.
    Status Clear(const Color& color);

    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const Point& from, const Point& to) { return DrawLine(pen, from.X, from.Y, to.X, to.Y); }
    Status DrawLine(const Pen* pen, const PointF& from, const PointF& to) { return DrawLine(pen, from.X, from.Y, to.X, to.Y); }
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pen, const Rect& rect) { return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height); }
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, const Rect& rect) { return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height); }
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status DrawEllipse(const Pen* pen, const Rect& rect) { return DrawEllipse(pen, RectF(rect)); }
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) { return DrawEllipse(pen, Rect{x, y, width, height}); }
    Status FillEllipse(const Brush* brush, const Rect& rect) { return FillEllipse(brush, RectF(rect)); }
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) { return FillEllipse(brush, Rect{x, y, width, height}); }
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle) { return DrawArc(pen, RectF(rect), startAngle, sweepAngle); }
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle) { return DrawPie(pen, RectF(rect), startAngle, sweepAngle); }
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle) { return FillPie(brush, RectF(rect), startAngle, sweepAngle); }
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);

    // At the image's own size in pixels, or scaled into the rectangle.
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const Rect& rect);
    Status DrawImage(Image* image, const RectF& rect);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height) { return DrawImage(image, Rect{x, y, width, height}); }
    // The source rectangle of the image, in pixels, into the destination, its pixels changed by
    // the attributes when given.
    Status DrawImage(Image* image, const Rect& destination, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit unit,
        const ImageAttributes* attributes = nullptr);
    Status DrawImage(Image* image, const RectF& destination, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit unit,
        const ImageAttributes* attributes = nullptr);

    // In the layout rectangle, by the format's alignments; a rectangle without width or height
    // sets no bound that way. A length of -1 takes the text to its terminating zero.
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
        const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
        const Brush* brush);
    // The box the text takes where DrawString would put it.
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
        RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;

private:
    // Runs draw within the bounds (in the canvas's coordinates) and the clip, with the modes set and
    // the brush, when one is given, as what draw paints with. A ramp's brush becomes cairo's own
    // source where the pixels that the filled shape may touch are given: they tell whether its
    // colours need repeating there. A stroke's pixels are not known that closely.
    void Render(const RECT& bounds, const Brush* brush, const std::function<void(cairo_t*)>& draw,
        const RECT* touched = nullptr, const RowReach* reach = nullptr);
    // Nothing but InvalidParameter when the path could not be built.
    Status Fill(const Brush* brush, const GraphicsPath& path, Status built = Ok);
    Status Stroke(const Pen* pen, const GraphicsPath& path, Status built = Ok);
    // A path's world bounds on the canvas, widened by the margin in pixels.
    RECT CanvasBounds(const GraphicsPath& path, double margin) const;
    Status AddClip(GraphicsPath shape, CombineMode mode);
    bool Smooth() const { return m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality; }

    std::unique_ptr<Canvas> m_canvas;
    Matrix m_world;
    Region m_clip;  // in the canvas's coordinates
    SmoothingMode m_smoothing = SmoothingModeNone;
    TextRenderingHint m_textHint = TextRenderingHintSystemDefault;
    CompositingMode m_compositing = CompositingModeSourceOver;
};

}  // namespace Gdiplus
