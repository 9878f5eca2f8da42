/*
 * The rectangle, colour list, region, path and triangle fills all end in GradientFillRect, which
 * trims the rectangle and paints it band by band. Shapes are made by clipping: FillRegionBox
 * selects a region as the clip and fills a box through it. The path and triangle fills create
 * their regions locally, and these are freed on return.
 */
#include "controls/paint/GradientFills.h"

#include "foundation/color/SolidFill.h"
#include "foundation/data/DataColors.h"
#include "graphics/GrfxGradient.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/Rectangles.h"

#include <array>

namespace {

void FillRegionBox(CDC* dc, CRgn& region, const RECT& box, COLORREF from, COLORREF to, int direction)
{
    dc->SaveDC();
    dc->SelectClipRgn(&region);
    FillGradientRect(dc, box.left, box.top, box.right, box.bottom, from, to, direction);
    // -1 goes back to the latest SaveDC, which brings back the caller's clip, so the two calls
    // must stay paired.
    dc->RestoreDC(-1);
}

}  // namespace

COLORREF GradientFillRect(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, int direction,
    int length)
{
    RECT rect{left, top, right, bottom};
    if (left >= right || top >= bottom)
        return 0;
    if (from != to && !dc->IsPrinting()) {
        RECT clip;
        dc->GetClipBox(&clip);
        RECT cut;
        if (!IntersectRect(&cut, &rect, &clip))
            return 0;
        // Trimming along the direction would squeeze the whole colour range into the visible part.
        // A left to right fill 100 high with a clip from 40 to 50 keeps its left and right and
        // paints just those ten rows.
        if (direction == GRADIENT_BOTTOM_TO_TOP) {
            rect.left = cut.left;
            rect.right = cut.right;
        } else {
            rect.top = cut.top;
            rect.bottom = cut.bottom;
        }
    }
    // Kept around the band fills and put back after them, so that text the caller draws later
    // keeps its background.
    const COLORREF background = dc->GetBkColor();
    const COLORREF last = FillGradientBands(rect, from, to, direction, length,
        [dc](const RECT& band, COLORREF colour) { FillSolidRectCompat(dc, &band, colour); });
    dc->SetBkColor(background);
    return last;
}

COLORREF FillGradientRect(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, int direction)
{
    return GradientFillRect(dc, left, top, right, bottom, from, to, direction, -1);
}

void FillGradientColors(CDC* dc, int left, int top, int right, int bottom, const CDataColors* colours, bool enabled)
{
    if (!colours || colours->IsEmpty() || !enabled)
        return;
    const int count = static_cast<int>(colours->GetSize());
    // One colour would make zero segments, and the division below would then divide by zero.
    if (count == 1) {
        FillGradientRect(dc, left, top, right, bottom, colours->GetAt(0).GetRgb(), colours->GetAt(0).GetRgb(),
            GRADIENT_LEFT_TO_RIGHT);
        return;
    }
    const int segments = count - 1;
    const int width = right - left;
    int start = left;
    for (int segment = 0; segment < segments; ++segment) {
        // The remainder goes out one pixel at a time: a width of 10 in 3 segments gives 4, 3 and
        // 3, so the last one ends exactly at right. A width of 2 gives 1, 1 and 0, and the empty
        // segment draws nothing.
        const int end = start + width / segments + (segment < width % segments ? 1 : 0);
        FillGradientRect(dc, start, top, end, bottom, colours->GetAt(segment).GetRgb(),
            colours->GetAt(segment + 1).GetRgb(), GRADIENT_LEFT_TO_RIGHT);
        start = end;
    }
}

void FillGradientRegion(CDC* dc, CRgn* region, COLORREF from, COLORREF to, int direction)
{
    RECT box;
    region->GetRgnBox(&box);
    FillRegionBox(dc, *region, box, from, to, direction);
}

void FillGradientPath(CDC* dc, COLORREF from, COLORREF to, int direction, int fromPercent, int toPercent)
{
    CRgn region;
    // PathToRegion gives null when there is no closed path, and then nothing is drawn.
    if (!region.Attach(PathToRegion(dc->GetSafeHdc())))
        return;
    RECT box;
    region.GetRgnBox(&box);
    const int width = box.right - box.left;
    // A box from 50 to 250 with 25 and 75 percent gives 100 to 200. The full colour range runs
    // within that part, and the rest of the path stays unpainted.
    const RECT part{box.left + fromPercent * width / 100, box.top, box.left + toPercent * width / 100, box.bottom};
    FillRegionBox(dc, region, part, from, to, direction);
}

void FillGradientTriangles(
    CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, bool diagonalDown)
{
    if (left >= right || top >= bottom)
        return;
    struct Triangle {
        std::array<POINT, 3> corners;
        int direction;
    };
    // Each triangle takes three of the rectangle's corners, so its box, and with it the gradient,
    // spans about the whole rectangle.
    const std::array<Triangle, 2> triangles = diagonalDown
        ? std::array<Triangle, 2>{Triangle{{{{left, top}, {left, bottom}, {right, top}}}, GRADIENT_LEFT_TO_RIGHT},
              Triangle{{{{right, top}, {left, bottom}, {right, bottom}}}, GRADIENT_BOTTOM_TO_TOP}}
        : std::array<Triangle, 2>{Triangle{{{{left, top}, {right, top}, {right, bottom}}}, GRADIENT_RIGHT_TO_LEFT},
              Triangle{{{{left, top}, {left, bottom}, {right, bottom}}}, GRADIENT_BOTTOM_TO_TOP}};
    for (const Triangle& triangle : triangles) {
        CRgn region;
        region.CreatePolygonRgn(triangle.corners.data(), 3, ALTERNATE);
        FillGradientRegion(dc, &region, from, to, triangle.direction);
    }
}
