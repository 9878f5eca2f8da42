/*
 * Both public functions hand their line to DrawDots, which plots single pixels or, when printing,
 * filled rectangles scaled to the device's resolution.
 */
#include "graphics/GrfxDottedLine.h"

#include "platform/gdi/DcAttributes.h"

#include <algorithm>
#include <utility>

namespace {

// Along the line from one end to the other, across it at the position; a printer's dots are
// (along, across) pixels.
void DrawDots(CDC* dc, int from, int to, int position, COLORREF colour, bool horizontal)
{
    // Both loops count upward, so ends given in reverse would draw nothing.
    if (from > to)
        std::swap(from, to);
    if (!dc->IsPrinting()) {
        for (int along = from; along <= to; along += 2) {
            if (horizontal)
                dc->SetPixel(along, position, colour);
            else
                dc->SetPixel(position, along, colour);
        }
        return;
    }
    // At 600 dpi a dot is 6 pixels long and the step 12. Below 100 dpi the division gives 0; the
    // minimum of 1 keeps the step from being 0, which would loop forever.
    const int width = std::max(1, dc->GetDeviceCaps(LOGPIXELSX) / 100);
    const int height = std::max(1, dc->GetDeviceCaps(LOGPIXELSY) / 100);
    const int along = horizontal ? width : height;
    const int across = horizontal ? height : width;
    for (int start = from; start <= to; start += 2 * along) {
        if (horizontal)
            dc->FillSolidRect(start, position - across / 2, along, across, colour);
        else
            dc->FillSolidRect(position - across / 2, start, across, along, colour);
    }
}

}  // namespace

void DrawDottedLineH(CDC* dc, int xFrom, int xTo, int y, COLORREF colour)
{
    DrawDots(dc, xFrom, xTo, y, colour, true);
}

void DrawDottedLineV(CDC* dc, int yFrom, int yTo, int x, COLORREF colour)
{
    DrawDots(dc, yFrom, yTo, x, colour, false);
}
