/*
 * Draws scroll arrows, the size grip and control edges entirely from solid rectangles in system
 * colours, without pens. DrawFrameControl sorts the request: the grip is drawn alone, while an
 * arrow is laid over the face that DrawButtonFace paints first. Right and bottom bounds are
 * exclusive throughout, as FillRect takes them, which is why the one-pixel strips end at a
 * coordinate plus one.
 */
#include "platform/ui/painting/FrameControl.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/Rectangles.h"

#include <algorithm>

namespace {

void FillIn(HDC dc, const RECT& rect, int colour)
{
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

RECT Shrunk(const RECT& rect, LONG by)
{
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// A filled triangle pointing the way the kind names, centred, built of rows so that it mirrors
// exactly.
void ArrowGlyph(HDC dc, const RECT& rect, UINT kind, int colour)
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // A quarter of the shorter side, but at least one row, so that a tiny button still shows a
    // dot. A 16 by 16 button gives 4 rows, 1, 3, 5 and 7 pixels long.
    const LONG depth = std::max<LONG>(1, std::min(width, height) / 4);
    const bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN;
    // Up and left have the tip at the smaller coordinate, so rows are placed in order; down and
    // right place them in reverse. In a 16 by 16 rectangle at 0,0 the up arrow has its tip at y 6
    // and its base at y 9, and the down arrow the other way round.
    const bool towardsStart = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLLEFT;
    const LONG centreX = rect.left + width / 2;
    const LONG centreY = rect.top + height / 2;
    for (LONG row = 0; row < depth; ++row) {
        // Row 0 is the tip; each row further is one pixel longer at both ends.
        const LONG step = towardsStart ? row : depth - 1 - row;
        if (vertical) {
            const LONG y = centreY - depth / 2 + step;
            FillIn(dc, RECT{centreX - row, y, centreX + row + 1, y + 1}, colour);
        } else {
            const LONG x = centreX - depth / 2 + step;
            FillIn(dc, RECT{x, centreY - row, x + 1, centreY + row + 1}, colour);
        }
    }
}

// Three pairs of diagonal lines towards the bottom-right corner, a highlight above each pair.
void SizeGrip(HDC dc, const RECT& rect)
{
    FillIn(dc, rect, COLOR_BTNFACE);
    const LONG size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    for (LONG line = 1; line < size; ++line) {
        const int phase = static_cast<int>(line % 4);
        if (phase == 0)
            continue;
        const HBRUSH brush = GetSysColorBrush(phase == 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        for (LONG along = 0; along <= line; ++along) {
            const RECT pixel{rect.right - 1 - along, rect.bottom - 1 - (line - along), rect.right - along,
                rect.bottom - (line - along)};
            FillRect(dc, &pixel, brush);
        }
    }
}

}  // namespace

void DrawEdgeColours(HDC dc, const RECT& rect, int topLeft, int bottomRight)
{
    // The four strips meet without overlapping. The top one stops a pixel short, so the top-right
    // and bottom-left corners both take the bottom-right colour.
    FillIn(dc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillIn(dc, RECT{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, topLeft);
    FillIn(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillIn(dc, RECT{rect.left, rect.bottom - 1, rect.right - 1, rect.bottom}, bottomRight);
}

void DrawEtchedFrame(HDC dc, const RECT& rect)
{
    DrawEdgeColours(dc, RECT{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    DrawEdgeColours(dc, RECT{rect.left + 1, rect.top + 1, rect.right, rect.bottom}, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void DrawButtonFace(HDC dc, const RECT& rect, bool pushed)
{
    FillIn(dc, rect, COLOR_BTNFACE);
    if (pushed) {
        DrawEdgeColours(dc, rect, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
        return;
    }
    DrawEdgeColours(dc, rect, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    // The inner ring adds a softer shadow inside the dark one at the bottom and right; its top and
    // left sides have the face colour and do not show.
    DrawEdgeColours(dc, Shrunk(rect, 1), COLOR_BTNFACE, COLOR_BTNSHADOW);
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    // The low byte names the kind and the higher bits are flags: 0x0203 is the right arrow,
    // pushed.
    const UINT kind = state & 0x00FF;
    if (!rect || type != DFC_SCROLL || (kind > DFCS_SCROLLRIGHT && kind != DFCS_SCROLLSIZEGRIP))
        return FALSE;
    if (kind == DFCS_SCROLLSIZEGRIP) {
        SizeGrip(dc, *rect);
        return TRUE;
    }
    const bool pushed = (state & DFCS_PUSHED) != 0;
    DrawButtonFace(dc, *rect, pushed);
    // A copy, so that moving the arrow with the pressed face leaves the caller's rectangle as it
    // was.
    RECT glyph = *rect;
    if (pushed)
        OffsetRect(&glyph, 1, 1);
    ArrowGlyph(dc, glyph, kind, (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    return TRUE;
}
