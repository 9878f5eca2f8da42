/*
 * Measures and draws a cell with text asked of the list at that very moment. CalcSize and Draw
 * both put the text into a copy of the style, so the caller's style stays as it was. Draw paints
 * the background first from the caller's style, then lets the list change the copy, and only then
 * hands the cell to the static control.
 */
#include "grid/list/ListCtrlValueCallback.h"

#include "grid/list/ListBase.h"
#include "grid/list/ListCellText.h"

IMPLEMENT_DYNAMIC(CListCtrlValueCallback, CGXStatic)

CListCtrlValueCallback::CListCtrlValueCallback(CListBase& list)
    : CGXStatic(&list)
    , m_list(list)
{
}

CGXStyle CListCtrlValueCallback::WithListText(int row, int col, const CGXStyle& style) const
{
    CGXStyle copy = style;
    copy.m_value = m_list.GetCallbackText(row, col, style, nullptr);
    return copy;
}

CSize CListCtrlValueCallback::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    return CGXStatic::CalcSize(dc, row, col, WithListText(row, col, style), vertical);
}

void CListCtrlValueCallback::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    if (CListCellText::IsDegenerate(rect))
        return;
    CRect shortened = rect;
    --shortened.right;
    CGXStyle copy = WithListText(row, col, style);
    m_list.OnBeforeDrawCallbackCell(row, col, copy, dc, shortened);
    // While this is false a DrawBackground call from the base's Draw paints nothing, so whatever
    // the list drew into the cell just before stays visible.
    m_bPaintBackground = false;
    CGXStatic::Draw(dc, shortened, row, col, copy);
    m_bPaintBackground = true;
}

void CListCtrlValueCallback::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    if (m_bPaintBackground)
        CGXStatic::DrawBackground(dc, rect, style, erase);
}
