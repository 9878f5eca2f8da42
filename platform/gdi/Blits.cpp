/*
 * Copies pixels between contexts or from a DIB in memory, and fills or inverts areas with the
 * current brush. BitBlt passes its work to PatBlt or StretchBlt; StretchBlt and StretchDIBits
 * share CopyScaled, which limits the copy to destination pixels whose source pixel exists.
 * Rectangles are mapped to page coordinates for drawing, while the recorder receives the
 * destination in the caller's own coordinates, so the two must not be mixed.
 */
#include "platform/gdi/Blits.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/pixels/StretchIndex.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

// The FALSE returned here also serves as the 0 lines that StretchDIBits answers on failure.
BOOL RefuseBlit(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// The destination pixels [first, last) of `count` whose source pixel lies in [validFrom, validTo).
std::pair<int, int> CoveredRange(int count, int sourceCount, int validFrom, int validTo)
{
    // Relies on source indexes not decreasing from left to right, so the covered pixels form one
    // run. If pixels 0 to 3 map to source 0, 0, 1, 1, the valid range [1, 2) gives {2, 4}. An
    // empty valid range gives first equal to last.
    int first = 0;
    while (first < count && StretchSourceIndex(first, count, sourceCount) < validFrom)
        ++first;
    int last = first;
    while (last < count && StretchSourceIndex(last, count, sourceCount) < validTo)
        ++last;
    return {first, last};
}

// Copies the source's pixels of `from`, scaled, onto `to` of the destination.
void CopyScaled(DeviceContext& destination, const RECT& to, const DeviceContext::Pixels& source, const RECT& from)
{
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    const int sourceWidth = from.right - from.left;
    const int sourceHeight = from.bottom - from.top;
    // The valid rectangle is shifted to count from the corner of `from`, the same origin that
    // StretchSourceIndex results and the source image use.
    const auto [left, right] =
        CoveredRange(width, sourceWidth, source.valid.left - from.left, source.valid.right - from.left);
    const auto [top, bottom] =
        CoveredRange(height, sourceHeight, source.valid.top - from.top, source.valid.bottom - from.top);
    if (left >= right || top >= bottom)
        return;
    const RECT covered{to.left + left, to.top + top, to.left + right, to.top + bottom};
    if (width == sourceWidth && height == sourceHeight) {
        // Unscaled, every pixel is its source's: no scaled copy in between.
        destination.Copy(PixelRegion(covered), source.image, POINT{to.left, to.top});
        return;
    }
    // The image has the full destination size so that its indexes match the destination's, but
    // just the covered part is filled. The copy's region is that same part, so unfilled pixels are
    // not drawn.
    PixelImage scaled(width, height);
    for (int row = top; row < bottom; ++row) {
        const int sourceRow = StretchSourceIndex(row, height, sourceHeight);
        for (int column = left; column < right; ++column)
            scaled.At(column, row) = source.image.At(StretchSourceIndex(column, width, sourceWidth), sourceRow);
    }
    destination.Copy(PixelRegion(covered), scaled, POINT{to.left, to.top});
}

RECT BlitRect(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}

}  // namespace

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    // These two operations use the brush and no source, so the source handle is not looked at and
    // may be null.
    if (rop == PATCOPY || rop == PATINVERT)
        return PatBlt(dc, x, y, width, height, rop);
    return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, DWORD rop)
{
    const auto destination = DeviceContext::Of(dc);
    const auto from = DeviceContext::Of(source);
    if (!destination || !from)
        return FALSE;
    if (rop != SRCCOPY || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return RefuseBlit(ERROR_INVALID_PARAMETER);
    // The source and destination contexts can have different mappings, so each rectangle goes
    // through its own context. Whether the copy is unscaled is decided on the mapped sizes, not on
    // the caller's.
    const RECT sourceRect = from->ToPage(BlitRect(sourceX, sourceY, sourceWidth, sourceHeight));
    const RECT to = destination->ToPage(BlitRect(x, y, width, height));
    if (IsRectEmpty(&to) || IsRectEmpty(&sourceRect))
        return TRUE;
    const bool unscaled = to.right - to.left == sourceRect.right - sourceRect.left
                          && to.bottom - to.top == sourceRect.bottom - sourceRect.top;
    // Straight from the source's pixels where it can: a frame's copy to its window is a whole bitmap.
    if (unscaled && destination->CopyFrom(*from, sourceRect, POINT{to.left, to.top}))
        return TRUE;
    const DeviceContext::Pixels pixels = from->Read(sourceRect);
    CopyScaled(*destination, to, pixels, sourceRect);
    // Nothing is recorded when the source rectangle missed the source's pixels altogether.
    if (MetafileRecorder* const recorder = destination->Recorder(); recorder && !IsRectEmpty(&pixels.valid)) {
        // The pixels the source had, and the source rectangle from the first of them.
        const RECT had{pixels.valid.left - sourceRect.left, pixels.valid.top - sourceRect.top,
            pixels.valid.right - sourceRect.left, pixels.valid.bottom - sourceRect.top};
        // Just the existing pixels are stored, so the source rectangle is moved to count from the
        // first of them. If it starts at -5 and the pixels at 0, the stored image begins at 0 and
        // the rectangle's left is -5, which keeps the scale and the uncovered margin.
        recorder->Pixels(RECT{x, y, width, height}, pixels.image.Copy(had),
            RECT{sourceRect.left - pixels.valid.left, sourceRect.top - pixels.valid.top,
                sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top});
    }
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    // A negative size reaches left of or above the point.
    const RECT rect{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    const PixelRegion area(context->ToPage(rect));
    if (rop == PATCOPY)
        context->Paint(area, context->CurrentBrush());
    else if (rop == PATINVERT)
        context->Invert(area, context->CurrentBrush());
    else
        return RefuseBlit(ERROR_INVALID_PARAMETER);
    // An unsupported operation has returned by now, so what is recorded has also been drawn. The
    // recorder gets the size with its original sign.
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Rect(EMR_BITBLT, RECT{x, y, width, height}, rop);
    return TRUE;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    const auto destination = DeviceContext::Of(dc);
    if (!destination)
        return 0;
    // The header is read just when info is present and the usage is DIB_RGB_COLORS; otherwise the
    // empty result leads to the refusal below.
    const auto pixels = info && usage == DIB_RGB_COLORS ? ReadDibPixels(info->bmiHeader, bits) : std::nullopt;
    if (!pixels || rop != SRCCOPY || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return RefuseBlit(ERROR_INVALID_PARAMETER);
    // For a bottom-up DIB sourceY counts from the bottom row, while the decoded pixels are
    // addressed from the top. With height 100, sourceY 10 and sourceHeight 30, the top row is 100
    // - 10 - 30 = 60.
    const int top = info->bmiHeader.biHeight > 0 ? pixels->Height() - sourceY - sourceHeight : sourceY;
    const RECT sourceRect = BlitRect(sourceX, top, sourceWidth, sourceHeight);
    DeviceContext::Pixels source{pixels->Copy(sourceRect), RECT{}};
    const RECT bounds{0, 0, pixels->Width(), pixels->Height()};
    // The source rectangle may reach past the DIB. The intersection marks which copied pixels are
    // real, and CopyScaled leaves the destination alone elsewhere; with no overlap it draws
    // nothing.
    IntersectRect(&source.valid, &sourceRect, &bounds);
    const RECT to = destination->ToPage(BlitRect(x, y, width, height));
    if (!IsRectEmpty(&to))
        CopyScaled(*destination, to, source, sourceRect);
    // Records the caller's header, bytes and unflipped source rectangle, not the decoded copy.
    // This happens even when the destination mapped to an empty area and nothing was drawn.
    if (MetafileRecorder* const recorder = destination->Recorder()) {
        const BITMAPINFOHEADER& header = info->bmiHeader;
        // Stride times row count gives the byte length; the height's sign marks row order and has
        // to be dropped first.
        const std::size_t bytes = static_cast<std::size_t>(DibStride(header.biWidth, header.biBitCount))
                                  * static_cast<std::size_t>(std::abs(header.biHeight));
        recorder->Dib(RECT{x, y, width, height}, RECT{sourceX, sourceY, sourceWidth, sourceHeight}, header,
            std::span(static_cast<const std::byte*>(bits), bytes), rop);
    }
    // Success answers the requested source height, even if part of it lay outside the DIB.
    return sourceHeight;
}
