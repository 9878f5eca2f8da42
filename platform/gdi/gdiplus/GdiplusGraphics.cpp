/*
 * Turns shapes, images and text into cairo drawing on a canvas over a device context or an image.
 * The public overloads convert their arguments to real coordinates and build a path, which Fill or
 * Stroke hands on to Render; images, text, regions and Clear call Render themselves. Render sets
 * smoothing, clip and compositing, prepares the brush's colours and lets the canvas run the
 * drawing function. The world transform is applied at each drawing call, while the clip is stored
 * already transformed. PlaceText serves both drawing and measuring of text, so the two agree.
 */
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include "platform/gdi/gdiplus/GdiplusCairo.h"
#include "platform/gdi/gdiplus/GdiplusCanvas.h"
#include "platform/gdi/gdiplus/GdiplusRowReach.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/ui/Rectangles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gdiplus {

namespace {

// The smallest whole-pixel rectangle around the edges: 1.2 to 3.5 becomes 1 to 4.
RECT OutwardRect(double left, double top, double right, double bottom)
{
    // Clamped before the cast, since converting a double beyond the range of LONG is undefined. A
    // quarter of the int range also leaves room for a later right minus left without overflow.
    const auto clampToInt = [](double value) { return static_cast<LONG>(std::clamp(value, INT_MIN / 4.0, INT_MAX / 4.0)); };
    return RECT{clampToInt(std::floor(left)), clampToInt(std::floor(top)), clampToInt(std::ceil(right)),
        clampToInt(std::ceil(bottom))};
}

// The largest factor by which the transform stretches a length.
double LargestStretch(const Matrix& matrix)
{
    // The lengths of the images of the two unit vectors: a scale of 3 by 2 gives 3, and a plain
    // rotation gives 1.
    const auto& e = matrix.Elements();
    return std::max(std::hypot(e[0], e[1]), std::hypot(e[2], e[3]));
}

// The brush's colour at the centre of a pixel of the canvas, the inverse world transform given.
ARGB ColorAtPixel(const Brush& brush, const Matrix& inverse, int x, int y)
{
    // Pixel x covers x to x + 1, so its centre lies half a pixel on; the inverse takes that centre
    // back to the world coordinates the brush works in.
    double wx = x + 0.5;
    double wy = y + 0.5;
    inverse.Apply(wx, wy);
    return brush.ColorAt(wx, wy);
}

// Whether the ramp's fraction stays within 0 and 1 at the centres of the pixels: there the ramp
// held at its ends gives the colours it gives repeated, the ends' own included.
bool WithinOnePeriod(const Brush::Ramp& ramp, const Matrix& inverse, const RECT& pixels)
{
    if (pixels.right <= pixels.left || pixels.bottom <= pixels.top)
        return true;
    // The fraction runs straight, so its extremes lie at the corners.
    for (const double x : {pixels.left + 0.5, pixels.right - 0.5}) {
        // Right and bottom are exclusive: pixels 0 to 10 have their outermost centres at 0.5 and
        // 9.5.
        for (const double y : {pixels.top + 0.5, pixels.bottom - 0.5}) {
            double wx = x;
            double wy = y;
            inverse.Apply(wx, wy);
            // The distance from the ramp's start, measured along the ramp: with a start of 0 and a
            // stepX of 0.1, a centre at 9.5 gives 0.95.
            const double fraction = (wx - ramp.startX) * ramp.stepX + (wy - ramp.startY) * ramp.stepY;
            // Written as a negated test so that a fraction that is not a number also counts as
            // outside.
            if (!(fraction >= 0 && fraction <= 1))
                return false;
        }
    }
    return true;
}

// Empty for no points, so that the real overload refuses them.
std::vector<PointF> RealPoints(const Point* points, INT count)
{
    return points && count > 0 ? std::vector<PointF>(points, points + count) : std::vector<PointF>();
}

// A negative length reads up to the terminating zero, so the text must not be null; the callers
// check that first.
std::wstring_view TextOf(const WCHAR* text, INT length)
{
    return length < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<std::size_t>(length));
}

// The lines of the text as a layout of the width shows them: broken at line feeds and, when it
// wraps, before the word that would pass the width. A width of 0 or less sets no bound.
std::vector<std::wstring> LaidOutLines(const ResolvedFont& font, std::wstring_view text, double width, bool wrap)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // Running while start equals the size gives an empty text one line, and a text that ends in a
    // line feed an empty last line: "a\n" yields "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        std::wstring_view paragraph = text.substr(start, end - start);
        // Drops the carriage return of a CR LF pair, which would otherwise be laid out as part of
        // the line.
        if (!paragraph.empty() && paragraph.back() == L'\r')
            paragraph.remove_suffix(1);
        if (!wrap || width <= 0) {
            lines.emplace_back(paragraph);
        } else {
            const auto layout = TextLine::Of(font, paragraph, {});
            // The limit keeps the cast to int in range for very wide layouts; the fraction of the
            // width is dropped.
            auto pieces = WrappedPieces(*layout, static_cast<int>(std::min<double>(width, INT_MAX)), true);
            pieces.back().second = paragraph.size();  // the last line keeps its trailing white space
            for (const auto& [from, to] : pieces)
                lines.emplace_back(paragraph.substr(from, to - from));
        }
        // Steps over the line feed. After the last line, end is the size, so start passes it and
        // the loop ends.
        start = end + 1;
    }
    return lines;
}

// With a start of 10, room for 100 and 40 used, centre gives 40 and far gives 70. When more is
// used than there is room, centred content passes both edges evenly and far content passes the
// near edge. Without room the start stands, whatever the alignment.
double AlignedStart(double start, double room, double used, StringAlignment alignment)
{
    if (room <= 0 || alignment == StringAlignmentNear)
        return start;
    return alignment == StringAlignmentCenter ? start + (room - used) / 2 : start + room - used;
}

// The lines of a text with where each starts and the box around them all.
struct PlacedText {
    std::vector<std::wstring> lines;
    // Runs parallel to lines: one left edge for each line, empty ones included.
    std::vector<double> lefts;
    double top = 0;
    double lineHeight = 0;
    RectF box;
};

// Breaks the text into lines, measures them, then aligns the block vertically and each line
// horizontally. Coordinates are those of the layout, before the world transform.
PlacedText PlaceText(std::wstring_view text, const Font& font, const RectF& layout, const StringFormat* format)
{
    // Stands in when no format is given, so the rest needs no null checks.
    const StringFormat defaults;
    const StringFormat& chosen = format ? *format : defaults;
    const ResolvedFont& resolved = font.Resolved();
    PlacedText placed;
    const std::wstring displayed = resolved.Displayed(text);
    placed.lines = LaidOutLines(resolved, displayed, layout.Width, (chosen.GetFormatFlags() & StringFormatFlagsNoWrap) == 0);
    placed.lineHeight = resolved.Metrics().tmHeight;
    double widest = 0;
    std::vector<int> widths;
    for (const std::wstring& line : placed.lines) {
        // An empty line skips the layout but still records a width of 0, which keeps widths and
        // lines in step.
        widths.push_back(line.empty() ? 0 : TextLine::Of(resolved, line, {})->Width());
        widest = std::max<double>(widest, widths.back());
    }
    // Empty lines count towards the height: three lines of 16 take 48, and centred in a layout 100
    // high from 0 they start at 26.
    const double height = placed.lineHeight * static_cast<double>(placed.lines.size());
    placed.top = AlignedStart(layout.Y, layout.Height, height, chosen.GetLineAlignment());
    for (int width : widths)
        placed.lefts.push_back(AlignedStart(layout.X, layout.Width, width, chosen.GetAlignment()));
    // The widest line, aligned like the others, spans them all, so its left edge and width serve
    // for the whole box.
    placed.box = RectF(static_cast<REAL>(AlignedStart(layout.X, layout.Width, widest, chosen.GetAlignment())),
        static_cast<REAL>(placed.top), static_cast<REAL>(widest), static_cast<REAL>(height));
    return placed;
}

}  // namespace

Graphics::Graphics(HDC dc)
    : m_canvas(Canvas::OnDc(dc))
{
    // The object stays usable without a canvas: the failure is kept as its status and Render then
    // returns without drawing.
    if (!m_canvas)
        Keep(InvalidParameter);
}

Graphics::Graphics(Image* image)
{
    if (image && image->HasPixels())
        m_canvas = Canvas::OnImage(*image);
    else
        Keep(InvalidParameter);
}

// Defined here because the header only declares Canvas, and the unique_ptr needs the complete type
// to delete it.
Graphics::~Graphics() = default;

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    // Relies on the enumerators running without a break from Default to AntiAlias. A refused mode
    // leaves the earlier one in force.
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return Keep(InvalidParameter);
    m_smoothing = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return Keep(InvalidParameter);
    m_textHint = hint;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return Keep(InvalidParameter);
    m_compositing = mode;
    return Ok;
}

Status Graphics::SetTransform(const Matrix* matrix)
{
    // The world transform has to stay invertible, since Render inverts it to find brush colours.
    // MultiplyTransform and ScaleTransform refuse their arguments for the same reason.
    if (!matrix || !matrix->IsInvertible())
        return Keep(InvalidParameter);
    m_world = *matrix;
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return Keep(InvalidParameter);
    *matrix = m_world;
    return Ok;
}

Status Graphics::ResetTransform()
{
    return m_world.Reset();
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix || !matrix->IsInvertible())
        return Keep(InvalidParameter);
    return Keep(m_world.Multiply(matrix, order));
}

// Under the default prepend order the new step acts before those already set: a translation by 10
// after a scale by 2 moves the drawing by 20 pixels.
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return Keep(m_world.Translate(dx, dy, order));
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    // A zero factor would flatten the plane and leave the transform without an inverse.
    if (sx == 0 || sy == 0)
        return Keep(InvalidParameter);
    return Keep(m_world.Scale(sx, sy, order));
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return Keep(m_world.Rotate(angle, order));
}

// Takes the shape by value because it is moved into canvas coordinates here; the caller's path
// stays as it was.
Status Graphics::AddClip(GraphicsPath shape, CombineMode mode)
{
    // Refused before the clip is touched, so a failed call leaves the old clip in place.
    if (mode != CombineModeReplace && mode != CombineModeIntersect)
        return Keep(NotImplemented);
    shape.Transform(&m_world);
    // Replacing is intersecting with an unbounded clip, so both modes share the step that follows.
    if (mode == CombineModeReplace)
        m_clip.MakeInfinite();
    m_clip.Intersect(&shape);
    return Ok;
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode)
{
    return SetClip(RectF(rect), mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    return AddClip(RectanglePath(rect), mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return Keep(InvalidParameter);
    return AddClip(*path, mode);
}

Status Graphics::SetClip(const Region* region, CombineMode mode)
{
    if (!region)
        return Keep(InvalidParameter);
    // Checked ahead of the loop so that an unsupported mode cannot leave the clip half changed.
    if (mode != CombineModeReplace && mode != CombineModeIntersect)
        return Keep(NotImplemented);
    if (mode == CombineModeReplace)
        m_clip.MakeInfinite();
    // A region's shapes stand for their intersection, so adding them one by one clips to the
    // region as a whole. Each is copied, since the transform changes it.
    for (GraphicsPath shape : region->Shapes()) {
        shape.Transform(&m_world);
        m_clip.Intersect(&shape);
    }
    return Ok;
}

Status Graphics::ResetClip()
{
    return m_clip.MakeInfinite();
}

// The one way to the canvas for all drawing here. Without a brush, draw sets its own source; with
// one, the canvas gets a source that tells the colour at a pixel.
void Graphics::Render(const RECT& bounds, const Brush* brush, const std::function<void(cairo_t*)>& draw, const RECT* touched,
    const RowReach* reach)
{
    if (!m_canvas)
        return;
    const auto setUpAndDraw = [&](cairo_t* cairo) {
        // Set before the clip shapes, as cairo applies the antialias mode to clipping as well as
        // to filling and stroking.
        cairo_set_antialias(cairo, Smooth() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        // Each cairo_clip narrows the one before. The shapes are already in canvas coordinates, so
        // they must go in before draw applies the world transform.
        for (const GraphicsPath& shape : m_clip.Shapes()) {
            cairo_new_path(cairo);
            AppendCairoPath(cairo, shape);
            cairo_clip(cairo);
        }
        // Set ahead of draw, so that draw can still choose another operator, as Clear does.
        cairo_set_operator(cairo, m_compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        draw(cairo);
    };
    if (!brush) {
        m_canvas->Paint(bounds, setUpAndDraw);
        return;
    }
    // A copy is inverted, leaving the world transform itself for draw.
    Matrix inverse = m_world;
    inverse.Invert();
    const std::optional<Brush::Ramp> ramp = brush->LinearRamp();
    RECT reached{};
    const RECT extent = m_canvas->Extent();
    // Only pixels on the canvas matter: a shape reaching far outside it need not make the ramp
    // repeat. No overlap leaves an empty rectangle, which WithinOnePeriod accepts.
    if (touched)
        IntersectRect(&reached, touched, &extent);
    // Made only for a linear ramp whose touched pixels are known, and repeating only when some of
    // them fall outside one period. Otherwise it stays null and the colours come from the pixel
    // function.
    const CairoPattern pattern =
        ramp && touched ? RampPattern(*ramp, m_world, !WithinOnePeriod(*ramp, inverse, reached)) : nullptr;
    // Holds references to locals and a raw pointer to the pattern, so it must not outlive this
    // call.
    const Canvas::Source source{[&](int x, int y) { return ColorAtPixel(*brush, inverse, x, y); }, brush->Uniform(),
        pattern.get(), reach, m_compositing == CompositingModeSourceCopy};
    m_canvas->Paint(bounds, source, setUpAndDraw);
}

RECT Graphics::CanvasBounds(const GraphicsPath& path, double margin) const
{
    RectF box;
    path.GetBounds(&box, &m_world);
    return OutwardRect(box.X - margin, box.Y - margin, box.GetRight() + margin, box.GetBottom() + margin);
}

Status Graphics::Fill(const Brush* brush, const GraphicsPath& path, Status built)
{
    if (!brush || built != Ok)
        return Keep(InvalidParameter);
    // Two boxes with different uses: the wider one bounds the drawing with a pixel to spare, the
    // tight one tells Render which ramp colours can occur.
    const RECT bounds = CanvasBounds(path, 1);
    const RECT touched = CanvasBounds(path, 0);
    const RowReach reach(path, m_world, bounds.top, bounds.bottom);
    Render(bounds, brush, [&](cairo_t* cairo) {
        const cairo_matrix_t world = CairoMatrix(m_world);
        cairo_new_path(cairo);
        // The matrix goes to the path's points, leaving cairo's own transform alone; a fill has no
        // pen that would need scaling.
        AppendCairoPath(cairo, path, &world);
        cairo_fill(cairo);
    }, &touched, &reach);
    return Ok;
}

Status Graphics::Stroke(const Pen* pen, const GraphicsPath& path, Status built)
{
    if (!pen || built != Ok)
        return Keep(InvalidParameter);
    const double width = pen->GetWidth();
    // Twice the pen's width on the canvas, taken as at least one pixel, plus 2: a width of 3 under
    // a scale of 2 gives a margin of 14.
    const RECT bounds = CanvasBounds(path, std::max(1.0, width * LargestStretch(m_world)) * 2 + 2);
    Render(bounds, &pen->Painter(), [&](cairo_t* cairo) {
        const cairo_matrix_t world = CairoMatrix(m_world);
        cairo_new_path(cairo);
        cairo_save(cairo);
        // A line of whole coordinates runs along the middle of its pixels.
        cairo_translate(cairo, 0.5, 0.5);
        // Comes after the half-pixel shift, so the shift is measured in canvas pixels and not
        // scaled by the world. Set as cairo's transform, it shapes the pen too, so lines widen
        // with the scale.
        cairo_transform(cairo, &world);
        AppendCairoPath(cairo, path);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
        if (width > 0) {
            cairo_set_line_width(cairo, width);
        } else {
            // The path already lies in canvas positions, so resetting the transform leaves its
            // shape and changes only the pen: a width of 0 draws one pixel wide at any scale.
            cairo_identity_matrix(cairo);
            cairo_set_line_width(cairo, 1);
        }
        cairo_stroke(cairo);
        cairo_restore(cairo);
    });
    return Ok;
}

Status Graphics::Clear(const Color& color)
{
    if (!m_canvas)
        return Keep(InvalidParameter);
    Render(m_canvas->Extent(), nullptr, [&](cairo_t* cairo) {
        // Overrides the operator Render set, so that a transparent or half-transparent colour
        // replaces the pixels instead of blending with them. Render's clip still holds.
        cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
        SetCairoColor(cairo, color.GetValue());
        cairo_paint(cairo);
    });
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    GraphicsPath path;
    path.AddLine(x1, y1, x2, y2);
    return Stroke(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    // The temporary vector lives until the whole call returns, so its data stays valid throughout.
    return DrawLines(pen, RealPoints(points, count).data(), count);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    if (!points || count < 2)
        return Keep(InvalidParameter);
    GraphicsPath path;
    path.AddLines(points, count);
    return Stroke(pen, path);
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawRectangle(pen, RectF(Rect{x, y, width, height}));
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect)
{
    // Negative sizes are refused here, while a width or height of 0 passes.
    if (rect.Width < 0 || rect.Height < 0)
        return Keep(InvalidParameter);
    return Stroke(pen, RectanglePath(rect));
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillRectangle(brush, RectF(Rect{x, y, width, height}));
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect)
{
    if (rect.Width < 0 || rect.Height < 0)
        return Keep(InvalidParameter);
    return Fill(brush, RectanglePath(rect));
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect)
{
    GraphicsPath path;
    // The path goes by reference and AddEllipse runs before Stroke's body, so Stroke sees the
    // finished path, with the status of building it in its last argument. The arcs, pies and
    // polygons work the same way.
    return Stroke(pen, path, path.AddEllipse(rect));
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect)
{
    GraphicsPath path;
    return Fill(brush, path, path.AddEllipse(rect));
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    GraphicsPath path;
    return Stroke(pen, path, path.AddArc(rect, startAngle, sweepAngle));
}

Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, Rect{x, y, width, height}, startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    GraphicsPath path;
    return Stroke(pen, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status Graphics::FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    GraphicsPath path;
    return Fill(brush, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status Graphics::FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, Rect{x, y, width, height}, startAngle, sweepAngle);
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    return DrawPolygon(pen, RealPoints(points, count).data(), count);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    GraphicsPath path;
    return Stroke(pen, path, path.AddPolygon(points, count));
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode)
{
    return FillPolygon(brush, RealPoints(points, count).data(), count, mode);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode)
{
    // The fill mode travels inside the path, as Fill takes no mode of its own.
    GraphicsPath path(mode);
    return Fill(brush, path, path.AddPolygon(points, count));
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!path)
        return Keep(InvalidParameter);
    return Stroke(pen, *path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!path)
        return Keep(InvalidParameter);
    return Fill(brush, *path);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region || !m_canvas)
        return Keep(InvalidParameter);
    // Both boxes start as the whole canvas and shrink with each shape, so a region without shapes
    // fills everything the clip allows.
    RECT bounds = m_canvas->Extent();
    RECT touched = bounds;
    for (const GraphicsPath& shape : region->Shapes()) {
        const RECT box = CanvasBounds(shape, 1);
        IntersectRect(&bounds, &bounds, &box);
        const RECT reach = CanvasBounds(shape, 0);
        IntersectRect(&touched, &touched, &reach);
    }
    Render(bounds, brush, [&](cairo_t* cairo) {
        const cairo_matrix_t world = CairoMatrix(m_world);
        // Clipping to the shapes in turn and then painting colours only what they share; filling
        // each one would colour their union. These clips add to those Render has set.
        for (const GraphicsPath& shape : region->Shapes()) {
            cairo_new_path(cairo);
            AppendCairoPath(cairo, shape, &world);
            cairo_clip(cairo);
        }
        cairo_paint(cairo);
    }, &touched);
    return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    // Tested here because the size is read from the image before the full overload can check it.
    if (!image || !image->HasPixels())
        return Keep(InvalidParameter);
    const REAL width = static_cast<REAL>(image->GetWidth());
    const REAL height = static_cast<REAL>(image->GetHeight());
    return DrawImage(image, RectF(x, y, width, height), 0, 0, width, height, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& rect)
{
    return DrawImage(image, RectF(rect));
}

Status Graphics::DrawImage(Image* image, const RectF& rect)
{
    if (!image || !image->HasPixels())
        return Keep(InvalidParameter);
    return DrawImage(image, rect, 0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& destination, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit unit,
    const ImageAttributes* attributes)
{
    return DrawImage(image, RectF(destination), static_cast<REAL>(srcX), static_cast<REAL>(srcY), static_cast<REAL>(srcWidth),
        static_cast<REAL>(srcHeight), unit, attributes);
}

Status Graphics::DrawImage(Image* image, const RectF& destination, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
    Unit unit, const ImageAttributes* attributes)
{
    // A null image gives InvalidParameter whatever the unit; with an image, a unit other than
    // pixels gives NotImplemented. The negated comparisons also refuse sizes that are not numbers.
    if (!image || !image->HasPixels() || unit != UnitPixel || !(srcWidth > 0) || !(srcHeight > 0))
        return Keep(unit == UnitPixel || !image ? InvalidParameter : NotImplemented);
    // Nothing to draw, and a scale of 0 would give cairo a matrix without an inverse, which puts
    // its context into an error state.
    if (destination.Width == 0 || destination.Height == 0)
        return Ok;
    const ArgbImage& pixels = image->Pixels();
    // The whole pixels under the source rectangle, changed by the attributes and premultiplied.
    const RECT source = OutwardRect(srcX, srcY, srcX + srcWidth, srcY + srcHeight);
    // Cut to the image so that At is asked only for pixels it has: for an image 100 wide, a source
    // from 90.5 with a width of 20 covers 90 to 111 and takes 90 to 100.
    RECT taken = source;
    const RECT whole{0, 0, pixels.width, pixels.height};
    if (!IntersectRect(&taken, &taken, &whole))
        return Ok;
    const CairoSurface surface = PremultipliedSurface(taken.right - taken.left, taken.bottom - taken.top, [&](int x, int y) {
        const ARGB pixel = pixels.At(taken.left + x, taken.top + y);
        return attributes ? attributes->Adjusted(pixel) : pixel;
    });

    const RECT bounds = CanvasBounds(RectanglePath(destination), 1);
    // A negative destination size makes the scale negative, which mirrors the image.
    const double scaleX = destination.Width / srcWidth;
    const double scaleY = destination.Height / srcHeight;
    Render(bounds, nullptr, [&](cairo_t* cairo) {
        const cairo_matrix_t world = CairoMatrix(m_world);
        // Cairo applies the last step first: a source point loses the source origin, is scaled,
        // moves to the destination and then goes through the world. With srcX 10, a scale of 2 and
        // a destination at 100, source x 15 lands at 110 before the world transform.
        cairo_transform(cairo, &world);
        cairo_translate(cairo, destination.X, destination.Y);
        cairo_scale(cairo, scaleX, scaleY);
        cairo_translate(cairo, -srcX, -srcY);
        // Set after the transforms, since cairo fixes a source to the coordinates in force at that
        // moment. The offset puts the cropped surface back at its place in the image.
        cairo_set_source_surface(cairo, surface.get(), taken.left, taken.top);
        cairo_pattern_t* pattern = cairo_get_source(cairo);
        // Repeats the edge pixels outwards, so that bilinear filtering does not blend the borders
        // with transparency.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        // A copy at the image's own size onto whole pixels, mirrored or not, takes each pixel as it is.
        cairo_matrix_t device;
        cairo_get_matrix(cairo, &device);
        const bool exact = std::abs(device.xx) == 1 && std::abs(device.yy) == 1 && device.xy == 0 && device.yx == 0
                           && device.x0 == std::floor(device.x0) && device.y0 == std::floor(device.y0);
        cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        cairo_rectangle(cairo, srcX, srcY, srcWidth, srcHeight);
        cairo_fill(cairo);
    });
    return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
    const Brush* brush)
{
    if (!text || !font || !font->IsAvailable() || !brush)
        return Keep(InvalidParameter);
    const PlacedText placed = PlaceText(TextOf(text, length), *font, layout, format);
    // Clipping needs a layout with both a width and a height, and a format that does not switch it
    // off.
    const bool clipped = (!format || (format->GetFormatFlags() & StringFormatFlagsNoClip) == 0) && layout.Width > 0
                         && layout.Height > 0;
    GraphicsPath area;
    area.AddRectangle(clipped ? layout : placed.box);
    // Glyphs may reach beyond their advances.
    const RECT bounds = CanvasBounds(area, clipped ? 1 : placed.lineHeight);
    const ResolvedFont& resolved = font->Resolved();
    const double ascent = resolved.Metrics().tmAscent;
    Render(bounds, brush, [&](cairo_t* cairo) {
        const cairo_matrix_t world = CairoMatrix(m_world);
        cairo_transform(cairo, &world);
        if (clipped) {
            // Drawn after the world transform, so the clip turns and scales with the text.
            cairo_rectangle(cairo, layout.X, layout.Y, layout.Width, layout.Height);
            cairo_clip(cairo);
        }
        for (std::size_t i = 0; i < placed.lines.size(); ++i) {
            // An empty line paints nothing but keeps its index, so the lines below it stay at
            // their heights.
            if (placed.lines[i].empty())
                continue;
            const auto line = TextLine::Of(resolved, placed.lines[i], {});
            // The vertical position is the baseline: with a top of 10, a line height of 16 and an
            // ascent of 13, the third line sits at 55.
            line->Paint(cairo, placed.lefts[i], placed.top + placed.lineHeight * static_cast<double>(i) + ascent);
        }
    });
    return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    // A layout of no size at the origin: the text is neither wrapped nor clipped, and starts at
    // the point.
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
    const Brush* brush)
{
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
    RectF* bounds) const
{
    if (!text || !font || !font->IsAvailable() || !bounds)
        return Keep(InvalidParameter);
    *bounds = PlaceText(TextOf(text, length), *font, layout, format).box;
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

}  // namespace Gdiplus
