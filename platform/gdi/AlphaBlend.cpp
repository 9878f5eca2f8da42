/*
 * Lays a scaled rectangle of one context's pixels over another's. The call first builds a complete
 * image of weighted source pixels in device order, then composites that image onto the
 * destination, and hands the same image to the recorder if there is one. Because the image is
 * finished before drawing starts, pixels already blended are not picked up as source again.
 */
#include "platform/gdi/AlphaBlend.h"

#include "platform/gdi/DevicePixels.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/pixels/PremultipliedOver.h"
#include "platform/gdi/pixels/StretchIndex.h"
#include "platform/ui/Rectangles.h"
#include "platform/win/ErrorCodes.h"

namespace {

// The source's pixel as it is laid over: premultiplied, with the blend's alpha for all.
std::uint32_t Weighted(std::uint32_t pixel, const BLENDFUNCTION& blend)
{
    // Without per-pixel alpha the source's top byte means nothing, so it is forced opaque; after
    // weighting, the alpha equals SourceConstantAlpha.
    if ((blend.AlphaFormat & AC_SRC_ALPHA) == 0)
        pixel |= 0xFF000000u;
    const std::uint32_t weight = blend.SourceConstantAlpha;
    std::uint32_t weighted = 0;
    // Colour channels are scaled together with alpha, which keeps the pixel premultiplied. Adding
    // 127 rounds to nearest: a channel of 200 at weight 128 gives (25600 + 127) / 255 = 100.
    for (const int shift : {0, 8, 16, 24})
        weighted |= ((((pixel >> shift) & 0xFF) * weight + 127) / 255) << shift;
    return weighted;
}

}  // namespace

BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, BLENDFUNCTION blend)
{
    const auto destination = DeviceContext::Of(dc);
    const auto from = DeviceContext::Of(source);
    if (!destination || !from)
        return FALSE;
    if (blend.BlendOp != AC_SRC_OVER || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT sourceRect = from->ToPage(RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight});
    const RECT to = destination->ToPage(RECT{x, y, x + width, y + height});
    // An area that maps to nothing counts as success, with nothing drawn or recorded.
    if (IsRectEmpty(&to) || IsRectEmpty(&sourceRect))
        return TRUE;
    const DeviceContext::Pixels pixels = from->Read(sourceRect);
    const RECT device = destination->ToDevice(PixelRegion(to)).Box();
    const bool mirrored = destination->State().mapping.Mirrored();
    const LONG pageWidth = to.right - to.left;
    const LONG pageHeight = to.bottom - to.top;
    const LONG readWidth = sourceRect.right - sourceRect.left;
    const LONG readHeight = sourceRect.bottom - sourceRect.top;

    // The weighted pixels in device order; nothing where the source had no pixel.
    PixelImage over(device.right - device.left, device.bottom - device.top);
    for (LONG row = 0; row < over.Height(); ++row) {
        const LONG sourceRow = StretchSourceIndex(row, pageHeight, readHeight);
        for (LONG column = 0; column < over.Width(); ++column) {
            // For a mirrored destination 10 pixels wide, device column 0 takes page column 9.
            const LONG pageColumn = mirrored ? over.Width() - 1 - column : column;
            const LONG sourceColumn = StretchSourceIndex(pageColumn, pageWidth, readWidth);
            const POINT at{sourceRect.left + sourceColumn, sourceRect.top + sourceRow};
            // The valid rectangle is in the source's page coordinates, while the image is indexed
            // from the source rectangle's corner. Zero is fully transparent and leaves the
            // destination pixel unchanged.
            const bool had = at.x >= pixels.valid.left && at.x < pixels.valid.right && at.y >= pixels.valid.top &&
                             at.y < pixels.valid.bottom;
            over.At(column, row) = had ? Weighted(pixels.image.At(sourceColumn, sourceRow), blend) : 0;
        }
    }
    DrawDeviceRect(*destination, device,
        [&over](std::uint32_t& pixel, LONG x, LONG y) { pixel = PremultipliedOver(over.At(x, y), pixel); });
    if (MetafileRecorder* const recorder = destination->Recorder())
        recorder->Blend(POINT{device.left, device.top}, over);
    return TRUE;
}
