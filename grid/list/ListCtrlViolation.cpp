/*
 * Paints the cell's background, then a framed badge, then the caption over it. The style's text
 * colour serves as the badge's fill, so the caption goes to the base's Draw in a copy of the style
 * with the theme's edit colour. During that call m_bPaintBackground is false, or the base could
 * paint over the badge.
 */
#include "grid/list/ListCtrlViolation.h"

#include "controls/paint/GradientFills.h"
#include "foundation/data/DataColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CListCtrlViolation, CGXStatic)

CListCtrlViolation::CListCtrlViolation(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

void CListCtrlViolation::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    CGXStatic::DrawBackground(dc, rect, style, false);
    const CRect text(rect.left + 2, rect.top + 1, rect.right - 3, rect.bottom - 1);
    // A cell of 0, 0, 100, 20 gives a frame of 2, 2, 97, 18 and, once deflated, a fill of 3, 3,
    // 96, 17.
    CRect badge(rect.left + 2, rect.top + 2, rect.right - 3, rect.bottom - 2);
    if (style.m_value.value_or(CString()).IsEmpty())
        return;
    const COLORREF colour = style.m_textColour.value_or(0);
    dc->FillSolidRect(&badge, DarkenColor(colour));
    badge.DeflateRect(1, 1);
    // Black, 0, counts as no second colour: the badge is then filled flat.
    const COLORREF towards = style.m_itemData ? style.m_itemData->GetColour().value_or(0) : 0;
    if (towards != 0) {
        CDataColors colours{CDataColor(colour)};
        colours.Add(CDataColor(towards));
        FillGradientColors(dc, badge.left, badge.top, badge.right, badge.bottom, &colours, true);
    } else {
        dc->FillSolidRect(&badge, colour);
    }
    CGXStyle caption = style;
    caption.m_textColour = GetThemeColor(THEME_EDIT_TEXT);
    m_bPaintBackground = false;
    CGXStatic::Draw(dc, text, row, col, caption);
    m_bPaintBackground = true;
}

void CListCtrlViolation::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    if (m_bPaintBackground)
        CGXStatic::DrawBackground(dc, rect, style, erase);
}
