/*
 * Parses the cell's text into a list of colours and paints them as one framed gradient. The swatch
 * is sized and centred first, then moved to a side if the alignment asks, and the frame follows
 * its final place.
 */
#include "grid/list/ListCtrlColor.h"

#include "controls/paint/GradientFills.h"
#include "foundation/data/DataColors.h"
#include "graphics/GrfxColors.h"
#include "grid/list/ListCellText.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

IMPLEMENT_DYNAMIC(CListCtrlColor, CGXStatic)

namespace {

constexpr int kSwatchHeight = 10;

}  // namespace

CListCtrlColor::CListCtrlColor(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

CSize CListCtrlColor::CalcSize(CDC*, int, int, const CGXStyle&, bool)
{
    return CSize(kSwatchWidth, kSwatchHeight);
}

void CListCtrlColor::Draw(CDC* dc, const CRect& rect, int, int, const CGXStyle& style)
{
    if (CListCellText::IsDegenerate(rect))
        return;
    CDataColors colours;
    colours.ParseRgbList(style.m_value.value_or(CString()));
    if (colours.IsBlackAndWhiteOnly())
        return;
    CRect swatch(rect.left + 4, rect.top + 3, rect.right - 4, rect.bottom - 3);
    // In a cell from 0 to 100 the swatch shrinks from 4..96 to 35..65; left alignment then moves
    // it to 2..32 and right alignment to 68..98.
    if (swatch.Width() > kSwatchWidth)
        swatch.DeflateRect((swatch.Width() - kSwatchWidth) / 2, 0);
    switch (style.m_horizontalAlignment.value_or(DT_LEFT)) {
    case DT_LEFT:
        swatch.OffsetRect(rect.left + 2 - swatch.left, 0);
        break;
    case DT_RIGHT:
        swatch.OffsetRect(rect.right - 2 - swatch.right, 0);
        break;
    default:
        break;
    }
    const COLORREF first = colours[0].GetRgb();
    // A lone colour gets a lighter partner, so that the gradient has two ends. The frame keeps the
    // colour read before.
    if (colours.GetSize() == 1)
        colours.Add(CDataColor(LightenColor(first)));
    FillGradientColors(dc, swatch.left, swatch.top, swatch.right, swatch.bottom, &colours, true);

    swatch.InflateRect(1, 1);
    CPen pen(PS_SOLID, 1, first);
    CPen* const before = dc->SelectObject(&pen);
    // The frame leaves its corner pixels out.
    dc->MoveTo(swatch.left + 1, swatch.top);
    // LineTo leaves out its end point, so this edge stops at right - 2.
    dc->LineTo(swatch.right - 1, swatch.top);
    dc->MoveTo(swatch.right - 1, swatch.top + 1);
    dc->LineTo(swatch.right - 1, swatch.bottom - 1);
    dc->MoveTo(swatch.right - 2, swatch.bottom - 1);
    dc->LineTo(swatch.left, swatch.bottom - 1);
    dc->MoveTo(swatch.left, swatch.bottom - 2);
    dc->LineTo(swatch.left, swatch.top);
    dc->SelectObject(before);
}
