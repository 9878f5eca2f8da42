/*
 * Draws the three strokes with a local pen and selects the previous one back before that pen is
 * destroyed.
 */
#include "controls/paint/DropChevron.h"

#include "graphics/GrfxDC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/GdiObject.h"

void DrawDropChevron(CGrfxDC& dc, const RECT& button, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CGdiObject* const previousPen = dc.SelectObject(&pen);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2 - 1;
    // LineTo leaves out its end point, so each right arm aims one pixel further: the first stroke
    // starts at cx - 3, cy - 1 and its last drawn pixel is cx + 3, cy - 1.
    const POINT chevron[3][3] = {{{cx - 3, cy - 1}, {cx, cy + 2}, {cx + 4, cy - 2}},
        {{cx - 3, cy}, {cx, cy + 3}, {cx + 4, cy - 1}}, {{cx - 4, cy}, {cx, cy + 4}, {cx + 5, cy - 1}}};
    for (const auto& line : chevron) {
        dc.MoveTo(line[0].x, line[0].y);
        dc.LineTo(line[1].x, line[1].y);
        dc.LineTo(line[2].x, line[2].y);
    }
    dc.SelectObject(previousPen);
}
