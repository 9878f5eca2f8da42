/*
 * Puts the region calls on top of PixelRegion, which does the set arithmetic. Region::Of turns a
 * handle into a shared object and sets the error when it can't, and OpenRegion gives each new
 * shape its handle. CombineRgn and OffsetRgn change a region in place and answer with its kind.
 * FillRgn and FrameRgn convert the pixels with the context's ToPage before painting them.
 */
#include "platform/gdi/Region.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/PixelShapes.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <span>

std::shared_ptr<Region> Region::Of(HRGN region)
{
    auto found = GdiHandleTable::Find<Region>(region);
    if (!found)
        SetLastError(ERROR_INVALID_HANDLE);
    return found;
}

int RegionKind(const PixelRegion& pixels)
{
    if (pixels.Empty())
        return NULLREGION;
    // The empty case has to be settled first, as no rectangles at all would otherwise count as
    // complex.
    return pixels.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN OpenRegion(PixelRegion pixels)
{
    return static_cast<HRGN>(GdiHandleTable::Open(std::make_shared<Region>(std::move(pixels))));
}

std::optional<PixelRegion> CombinedRegion(const PixelRegion& first, const PixelRegion& second, int mode)
{
    PixelRegion result = first;
    switch (mode) {
    case RGN_AND: result.Intersect(second); break;
    case RGN_OR: result.Unite(second); break;
    // The union less the intersection. The shared part is taken from first, before result changes:
    // spans [0, 4) and [2, 6) unite to [0, 6), and taking out [2, 4) leaves [0, 2) and [4, 6).
    case RGN_XOR: {
        PixelRegion shared = first;
        shared.Intersect(second);
        result.Unite(second);
        result.Subtract(shared);
        break;
    }
    case RGN_DIFF: result.Subtract(second); break;
    case RGN_COPY: result = second; break;
    default: return std::nullopt;
    }
    return result;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Opposite corners may come in either order: (10, 8, 2, 3) makes the rectangle from (2, 3) to
    // (10, 8).
    return OpenRegion(PixelRegion(
        RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    const RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    // An ellipse size of 0 or less is not an error: FilledRoundRect then gives the plain box.
    return OpenRegion(FilledRoundRect(box, SIZE{width, height}));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // A count of 0, 1 or 2 passes this check and yields a region without pixels, not null, because
    // FilledPolygons skips figures with fewer than three points.
    if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::span<const POINT> corners(points, static_cast<std::size_t>(count));
    return OpenRegion(FilledPolygon(corners, fillMode, PolygonSampling::PixelCentres));
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    const auto target = Region::Of(destination);
    const auto from = Region::Of(first);
    // For RGN_COPY the second handle is never looked up, so an invalid one neither fails the call
    // nor sets an error; from merely fills the place for the check below.
    const auto with = mode == RGN_COPY ? from : Region::Of(second);
    if (!target || !from || !with)
        return ERROR;
    // The result is built apart from the target, so the destination may also be one of the
    // sources, and an unknown mode leaves it unchanged.
    auto combined = CombinedRegion(from->Pixels(), with->Pixels(), mode);
    if (!combined) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    target->Pixels() = std::move(*combined);
    return RegionKind(target->Pixels());
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    const auto found = Region::Of(region);
    if (!found)
        return ERROR;
    found->Pixels().Offset(dx, dy);
    return RegionKind(found->Pixels());
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    const auto found = Region::Of(region);
    return found && found->Pixels().Contains(POINT{x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    const auto found = Region::Of(region);
    return found && rect && found->Pixels().Overlaps(*rect) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT box)
{
    const auto found = Region::Of(region);
    if (!found || !box)
        return ERROR;
    *box = found->Pixels().Box();
    return RegionKind(found->Pixels());
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    const auto context = DeviceContext::Of(dc);
    const auto found = Region::Of(region);
    const auto resolved = Brush::Resolve(brush);
    if (!context || !found || !resolved)
        return FALSE;
    context->Paint(context->ToPage(found->Pixels()), *resolved);
    return TRUE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    const auto context = DeviceContext::Of(dc);
    const auto found = Region::Of(region);
    const auto resolved = Brush::Resolve(brush);
    if (!context || !found || !resolved || width <= 0 || height <= 0)
        return FALSE;
    // What stays when the region is cut to where it overlaps itself moved by the band's size each
    // way is its inside; the rest is the band.
    const PixelRegion& shape = found->Pixels();
    // For a 10 by 10 square at the origin, width 2 and height 1, the sideways moves cut the inside
    // to columns [2, 8) and the vertical ones to rows [1, 9). A rectangle no more than twice the
    // width across has no inside, so all of it is painted.
    PixelRegion inside = shape;
    for (const POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        PixelRegion moved = shape;
        moved.Offset(shift.x, shift.y);
        inside.Intersect(moved);
    }
    PixelRegion band = shape;
    band.Subtract(inside);
    // The band is cut in the region's own coordinates and converted only afterwards, so width and
    // height are in logical units too.
    context->Paint(context->ToPage(band), *resolved);
    return TRUE;
}
