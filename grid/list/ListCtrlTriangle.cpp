/*
 * Fills the cell, then paints a solid triangle in its lower left corner and lighter lines down the
 * slope and along the foot. The lines come last so that they lie over the triangle's own outline.
 */
#include "grid/list/ListCtrlTriangle.h"

#include "graphics/GrfxColors.h"
#include "grid/list/ListCellText.h"
#include "platform/grid/GridCore.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

IMPLEMENT_DYNAMIC(CListCtrlTriangle, CGXStatic)

CListCtrlTriangle::CListCtrlTriangle(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

void CListCtrlTriangle::Draw(CDC* dc, const CRect& rect, int, int, const CGXStyle& style)
{
    if (Grid()->GetParam().m_bTransparentBackground)
        return;
    dc->FillSolidRect(&rect, style.m_interior ? style.m_interior->m_colour : RGB(255, 255, 255));
    if (CListCellText::IsDegenerate(rect))
        return;
    // Without a left border the triangle is black.
    const COLORREF colour = style.m_borders[kGridBorderLeft] ? style.m_borders[kGridBorderLeft]->m_colour : 0;
    const int height = rect.Height();
    {
        CPen pen(PS_SOLID, 1, colour);
        CBrush brush(colour);
        CPen* const penBefore = dc->SelectObject(&pen);
        CBrush* const brushBefore = dc->SelectObject(&brush);
        // The base is as long as the cell is high, so a 20-pixel-high cell gets a slope running 20
        // across and 20 down.
        const POINT corner[] = {{rect.left, rect.top}, {rect.left, rect.bottom}, {rect.left + height, rect.bottom}};
        dc->Polygon(corner, 3);
        // The earlier brush and pen go back before the new ones are destroyed at the end of the
        // scope, as a GDI object must not be deleted while selected.
        dc->SelectObject(brushBefore);
        dc->SelectObject(penBefore);
    }
    CPen lighter(PS_SOLID, 1, LightenColor(colour));
    CPen* const before = dc->SelectObject(&lighter);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.left + height, rect.bottom);
    // A second line one pixel to the left thickens the slope.
    dc->MoveTo(rect.left - 1, rect.top);
    dc->LineTo(rect.left + height - 1, rect.bottom);
    dc->MoveTo(rect.left + height - 1, rect.bottom - 1);
    dc->LineTo(rect.right, rect.bottom - 1);
    dc->SelectObject(before);
}
