#include "platform/grid/controls/GridStatic.h"

#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridText.h"
#include "platform/grid/controls/GridStyleFont.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CGXStatic, CGXControl)

namespace {

constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

CGXStatic::CGXStatic(CGXGridCore* grid)
    : CGXControl(grid)
{
}

CString CGXStatic::GetDisplayedText(int row, int col, const CGXStyle& style)
{
    CString text;
    if (Grid()->GetParam().m_bDisplayRawValue)
        text = style.m_value.value_or(CString());
    else if (!GetControlText(text, row, col, nullptr, style))
        text.Empty();
    return text;
}

void CGXStatic::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    const CString text = GetDisplayedText(row, col, style);
    const CRect textRect = GetTextRect(row, col, &rect, &style);
    if (text.IsEmpty() || textRect.IsRectEmpty())
        return;
    const CGXStyleFont font(dc, style, Grid()->GetZoom());
    const int modeBefore = dc->SetBkMode(TRANSPARENT);
    const COLORREF colourBefore = dc->SetTextColor(style.m_textColour.value_or(0));
    if (const int orientation = style.m_fontOrientation.value_or(0); orientation == 900 || orientation == 2700) {
        DrawTurned(dc, textRect, text, orientation == 900);
    } else {
        RECT where = textRect;
        const UINT format = style.m_horizontalAlignment.value_or(DT_LEFT) | style.m_verticalAlignment.value_or(DT_VCENTER);
        if (style.m_wrapText.value_or(false))
            dc->DrawText(text, &where, format | kWrapped);
        else
            GridDrawText(*dc, text, text.GetLength(), where, format | kOneLine);
    }
    dc->SetTextColor(colourBefore);
    dc->SetBkMode(modeBefore);
}

void CGXStatic::DrawTurned(CDC* dc, const CRect& rect, const CString& text, bool up)
{
    // The middle of the turned text lies on the rectangle's centre.
    const CSize extent = dc->GetTextExtent(text);
    const CPoint centre = rect.CenterPoint();
    const CPoint start = up ? CPoint(centre.x - extent.cy / 2, centre.y + extent.cx / 2)
                            : CPoint(centre.x + extent.cy / 2, centre.y - extent.cx / 2);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    dc->TextOut(start.x, start.y, text);
    dc->RestoreDC(saved);
}

CSize CGXStatic::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    const CGXStyleFont font(dc, style, Grid()->GetZoom());
    return CGXControl::CalcSize(dc, row, col, style, vertical);
}
