#include "platform/gdi/Drawing.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PixelShapes.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

RECT OrderedShapeRect(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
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
    context->Paint(PixelRegion(*rect), *resolved);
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
    context->Paint(InnerRing(PixelRegion(*rect)), *resolved);
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !rect)
        return FALSE;
    context->Invert(InnerRing(PixelRegion(*rect)), FocusDots());
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, PixelRegion(OrderedShapeRect(left, top, right, bottom)));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, FilledEllipse(OrderedShapeRect(left, top, right, bottom)));
    return TRUE;
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    DrawShape(*context, FilledPie(OrderedShapeRect(left, top, right, bottom), POINT{x1, y1}, POINT{x2, y2}));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 2)
        return FALSE;
    const std::span<const POINT> corners(points, static_cast<std::size_t>(count));
    context->Paint(FilledPolygon(corners, context->State().fillMode), context->CurrentBrush());
    DrawPath(*context, PathPixels(corners, true), corners.front());
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !points || count < 2)
        return FALSE;
    const std::span<const POINT> corners(points, static_cast<std::size_t>(count));
    DrawPath(*context, PathPixels(corners, false), corners.back());
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    const POINT end{x, y};
    DrawPath(*context, LinePixels(std::exchange(context->State().position, end), end), end);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !context->PixelAt(POINT{x, y}))
        return CLR_INVALID;
    context->Fill(PixelRegion(RECT{x, y, x + 1, y + 1}), colour);
    return colour & 0x00FFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour)
{
    return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    const auto context = DeviceContext::Of(dc);
    const auto pixel = context ? context->PixelAt(POINT{x, y}) : std::nullopt;
    return pixel ? ColourOfPixel(*pixel) : CLR_INVALID;
}
