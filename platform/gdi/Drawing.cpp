#include "platform/gdi/Drawing.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PixelShapes.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace {

// The box of a shape on the page.
RECT PageShapeRect(const DeviceContext& context, int left, int top, int right, int bottom)
{
    return context.ToPage(RECT{left, top, right, bottom});
}

// The path that lines and polygons go into instead of the pixels, if one is open.
DcPath* OpenPath(DeviceContext& context)
{
    std::optional<DcPath>& path = context.State().path;
    return path && path->IsOpen() ? &*path : nullptr;
}

// What a fill of the rectangle covers: nothing when it is inside out, whichever way the mapping
// turns it.
PixelRegion PageFillArea(const DeviceContext& context, const RECT& logical)
{
    return IsRectEmpty(&logical) ? PixelRegion() : PixelRegion(context.ToPage(logical));
}

std::vector<POINT> PagePoints(const DeviceContext& context, std::span<const POINT> logical)
{
    std::vector<POINT> page;
    page.reserve(logical.size());
    for (const POINT& point : logical)
        page.push_back(context.ToPage(point));
    return page;
}

// The shape filled with the brush and outlined with the pen along its inner ring.
void DrawShape(DeviceContext& context, const PixelRegion& shape)
{
    const PixelRegion ring = InnerRing(shape);
    PixelRegion inside = shape;
    inside.Subtract(ring);
    context.Paint(inside, context.CurrentBrush());
    const Pen& pen = context.CurrentPen();
    if (pen.Draws())
        context.Fill(Widened(ring, pen.Width()), pen.Colour());
}

// The one-pixel path, or the wide pen along it, which then reaches the end point too.
void DrawPath(DeviceContext& context, std::vector<POINT> pixels, POINT end)
{
    const Pen& pen = context.CurrentPen();
    if (!pen.Draws())
        return;
    if (pen.Width() > 1)
        pixels.push_back(end);
    context.Fill(Widened(RegionOfPixels(pixels), pen.Width()), pen.Colour());
}

// The dots of focus frames: every second pixel, as on a chessboard.
const Brush& FocusDots()
{
    static const Brush dots = [] {
        PixelImage pattern(2, 2);
        pattern.At(0, 0) = OpaquePixel(RGB(255, 255, 255));
        pattern.At(1, 1) = OpaquePixel(RGB(255, 255, 255));
        return Brush(std::move(pattern));
    }();
    return dots;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    const auto resolved = Brush::Resolve(brush);
    if (!context || !resolved || !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    context->Paint(PageFillArea(*context, *rect), *resolved);
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->FillRect(*rect, resolved);
    return 1;
}

int FillSolidColour(HDC dc, const RECT* rect, COLORREF colour)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return 0;
    MetafileRecorder* const recorder = context->Recorder();
    if (recorder)
        recorder->Value(EMR_SETBKCOLOR, colour);
    context->State().background = colour;
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    colour &= 0x00FFFFFF;
    // A gradient's bands narrower than a pixel come out empty.
    if (rect->left != rect->right && rect->top != rect->bottom)
        context->Fill(PageFillArea(*context, *rect), colour);
    if (recorder)
        recorder->FillRect(*rect, std::make_shared<const Brush>(colour, false));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    const auto resolved = Brush::Resolve(brush);
    if (!context || !resolved || !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    context->Paint(InnerRing(PageFillArea(*context, *rect)), *resolved);
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !rect)
        return FALSE;
    context->Invert(InnerRing(PageFillArea(*context, *rect)), FocusDots());
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, PixelRegion(PageShapeRect(*context, left, top, right, bottom)));
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Rect(EMR_RECTANGLE, RECT{left, top, right, bottom});
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, FilledEllipse(PageShapeRect(*context, left, top, right, bottom)));
    return TRUE;
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, FilledPie(PageShapeRect(*context, left, top, right, bottom), context->ToPage(POINT{x1, y1}),
                            context->ToPage(POINT{x2, y2})));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 2)
        return FALSE;
    const std::vector<POINT> corners = PagePoints(*context, std::span(points, static_cast<std::size_t>(count)));
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Points(EMR_POLYGON, std::span(points, static_cast<std::size_t>(count)));
    if (DcPath* const path = OpenPath(*context)) {
        path->AddPolygon(corners);
        return TRUE;
    }
    context->Paint(
        FilledPolygon(corners, context->State().fillMode, PolygonSampling::RowTops), context->CurrentBrush());
    DrawPath(*context, PathPixels(corners, true), corners.front());
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 2)
        return FALSE;
    const std::vector<POINT> corners = PagePoints(*context, std::span(points, static_cast<std::size_t>(count)));
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Points(EMR_POLYLINE, std::span(points, static_cast<std::size_t>(count)));
    if (DcPath* const path = OpenPath(*context)) {
        path->MoveTo(corners.front());
        for (std::size_t index = 1; index < corners.size(); ++index)
            path->LineTo(corners[index - 1], corners[index]);
        return TRUE;
    }
    DrawPath(*context, PathPixels(corners, false), corners.back());
    return TRUE;
}

namespace {

// The curves from the first of the points, which the caller has checked, in the open path or drawn
// with the pen.
void DrawBeziers(DeviceContext& context, std::span<const POINT> logical, bool fromPosition)
{
    const std::vector<POINT> corners = FlattenedBeziers(PagePoints(context, logical));
    if (DcPath* const path = OpenPath(context)) {
        if (!fromPosition)
            path->MoveTo(corners.front());
        for (std::size_t index = 1; index < corners.size(); ++index)
            path->LineTo(corners[index - 1], corners[index]);
        return;
    }
    DrawPath(context, PathPixels(corners, false), corners.back());
}

}  // namespace

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    const std::span<const POINT> given(points, count);
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Points(EMR_POLYBEZIER, given);
    DrawBeziers(*context, given, false);
    return TRUE;
}

BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 3 || count % 3 != 0)
        return FALSE;
    const std::span<const POINT> given(points, count);
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Points(EMR_POLYBEZIERTO, given);
    std::vector<POINT> curves{context->State().position};
    curves.insert(curves.end(), given.begin(), given.end());
    context->State().position = given.back();
    DrawBeziers(*context, curves, true);
    return TRUE;
}

namespace {

BOOL DrawEndedPath(HDC dc, DWORD record, bool fill, bool stroke)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    std::optional<DcPath>& path = context->State().path;
    if (!path || path->IsOpen()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto& figures = path->Figures();
    if (fill)
        context->Paint(FilledPolygons(figures, context->State().fillMode, PolygonSampling::PixelCentres),
            context->CurrentBrush());
    for (std::size_t index = 0; stroke && index < figures.size(); ++index) {
        const bool closed = path->IsClosed(index);
        DrawPath(*context, PathPixels(figures[index], closed), closed ? figures[index].front() : figures[index].back());
    }
    path.reset();
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Mark(record);
    return TRUE;
}

}  // namespace

BOOL FillPath(HDC dc)
{
    return DrawEndedPath(dc, EMR_FILLPATH, true, false);
}

BOOL StrokePath(HDC dc)
{
    return DrawEndedPath(dc, EMR_STROKEPATH, false, true);
}

BOOL StrokeAndFillPath(HDC dc)
{
    return DrawEndedPath(dc, EMR_STROKEANDFILLPATH, true, true);
}

BOOL LineTo(HDC dc, int x, int y)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    const POINT from = context->ToPage(std::exchange(context->State().position, POINT{x, y}));
    const POINT end = context->ToPage(POINT{x, y});
    if (DcPath* const path = OpenPath(*context))
        path->LineTo(from, end);
    else
        DrawPath(*context, LinePixels(from, end), end);
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Point(EMR_LINETO, POINT{x, y});
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    const auto context = DeviceContext::Of(dc);
    const POINT page = context ? context->ToPage(POINT{x, y}) : POINT{};
    if (!context || !context->PixelAt(page))
        return CLR_INVALID;
    context->Fill(PixelRegion(RECT{page.x, page.y, page.x + 1, page.y + 1}), colour);
    return colour & 0x00FFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour)
{
    return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    const auto context = DeviceContext::Of(dc);
    const auto pixel = context ? context->PixelAt(context->ToPage(POINT{x, y})) : std::nullopt;
    return pixel ? ColourOfPixel(*pixel) : CLR_INVALID;
}
