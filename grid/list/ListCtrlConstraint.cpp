/*
 * Moves a text's closing "!" and "?" to its front for drawing when the program reads right to
 * left. Only a copy of the style is changed, so the cell's stored value stays as it was.
 */
#include "grid/list/ListCtrlConstraint.h"

#include "vocabulary/ProgramLanguage.h"

IMPLEMENT_DYNAMIC(CListCtrlConstraint, CGXEditControl)

CListCtrlConstraint::CListCtrlConstraint(CGXGridCore* grid)
    : CGXEditControl(grid)
{
}

CString CListCtrlConstraint::ShownText(const CString& text)
{
    if (!g_bRightToLeft)
        return text;
    // Taken off the end one by one, so "abc?!" shows as "!?abc".
    CString marks;
    // For "?!" alone end falls to 0, the result is "!?" and Left(0) adds nothing.
    int end = text.GetLength();
    while (end > 0 && (text[end - 1] == L'!' || text[end - 1] == L'?'))
        marks += text[--end];
    return marks + text.Left(end);
}

void CListCtrlConstraint::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    if (!style.m_value) {
        CGXEditControl::Draw(dc, rect, row, col, style);
        return;
    }
    CGXStyle shown = style;
    shown.m_value = ShownText(*style.m_value);
    CGXEditControl::Draw(dc, rect, row, col, shown);
}
