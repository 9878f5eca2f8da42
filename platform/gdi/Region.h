#pragma once
// Regions: sets of pixels that windows are shaped by, contexts are clipped to and shapes are
// filled in. A region's coordinates are whatever its user takes them as: logical for FillRgn and
// FrameRgn, device for clipping, window for a window's region. A region is changed and read by one
// thread at a time.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelRegion.h"

#include <memory>
#include <optional>
#include <utility>

inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

class Region final : public GdiObject {
public:
    explicit Region(PixelRegion pixels)
        : GdiObject(false)
        , m_pixels(std::move(pixels))
    {
    }

    GdiObjectKind Kind() const override { return GdiObjectKind::Region; }
    PixelRegion& Pixels() { return m_pixels; }
    const PixelRegion& Pixels() const { return m_pixels; }

    // Null with ERROR_INVALID_HANDLE for a handle that is not a region.
    static std::shared_ptr<Region> Of(HRGN region);

private:
    PixelRegion m_pixels;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const PixelRegion& pixels);
// A new region's handle; null when the table is full.
HRGN OpenRegion(PixelRegion pixels);
// The region combined with another by an RGN_ mode (RGN_COPY takes the other); nothing for
// another mode.
std::optional<PixelRegion> CombinedRegion(const PixelRegion& first, const PixelRegion& second, int mode);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// Corners rounded by an ellipse `width` by `height`.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
// ALTERNATE or WINDING; a pixel is inside when its centre is, on a left or top edge included.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// destination = first combined with second (ignored by RGN_COPY); the kind of the result, or ERROR.
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
// The smallest rectangle around the region, and its kind; ERROR for a handle that is not a region.
int GetRgnBox(HRGN region, LPRECT box);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// The band along the region's boundary inside it, `width` pixels across at the left and right
// and `height` at the top and bottom.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
