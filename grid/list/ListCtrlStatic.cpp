/*
 * Insets the text by margins based on the system's frame width and leaves its drawing to
 * CListCellText, or to the base for a registered bitmap's name. GetTextRect and AddBorderSize
 * share Margin, so measured and drawn widths must change together.
 */
#include "grid/list/ListCtrlStatic.h"

#include "grid/list/ListCellText.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/ui/display/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CListCtrlStatic, CGXStatic)

CListCtrlStatic::CListCtrlStatic(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

int CListCtrlStatic::Margin()
{
    const int half = GetSystemMetrics(SM_CXFRAME) / 2;
    return half > 2 ? half : 2;
}

CRect CListCtrlStatic::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    // The grid is asked for the style only when the caller gives none.
    const CGXStyle looked = style ? CGXStyle() : Grid()->LookupStyleRowCol(row, col);
    const CGXStyle& used = style ? *style : looked;
    CRect text = rect ? *rect : Grid()->GetInnerRect(row, col, Grid()->GetCellRect(row, col), used);
    const int m = Margin();
    text.left += m;
    // A margin of 4 takes 5 from the right of right-aligned text and 2 otherwise.
    text.right -= used.m_horizontalAlignment.value_or(DT_LEFT) == DT_RIGHT ? m + 1 : m / 2;
    return text;
}

CSize CListCtrlStatic::AddBorderSize(CSize content, const CGXStyle& style)
{
    // With a margin of 4 this adds 9, enough for the wider case, 4 left and 5 right.
    content.cx += 2 * Margin() + 1;
    return CGXStatic::AddBorderSize(content, style);
}

void CListCtrlStatic::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    const CString text = GetDisplayedText(row, col, style);
    if (!text.IsEmpty() && Grid()->GetRegisteredBitmap(text)) {
        CGXStatic::Draw(dc, rect, row, col, style);
        return;
    }
    CListCellText::Draw(*this, dc, rect, row, col, style, text, CListCellText::NoteRule::withStandard);
}
