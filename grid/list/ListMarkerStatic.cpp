/*
 * Prepares the ground of a marker cell and leaves the marker itself to the derived class's
 * DrawMarker. Column 0 is filled here and its copied style made hollow, so that the DrawBackground
 * call that follows does not paint over the fill; other columns keep their style's interior. A
 * degenerate cell draws nothing at all.
 */
#include "grid/list/ListMarkerStatic.h"

#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListCellText.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CListMarkerStatic, CGXStatic)

CListMarkerStatic::CListMarkerStatic(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

void CListMarkerStatic::Draw(CDC* dc, const CRect& rect, int, int col, const CGXStyle& style)
{
    if (CListCellText::IsDegenerate(rect))
        return;
    CGXStyle copy = style;
    if (col == 0) {
        dc->FillSolidRect(&rect, GetThemeColor(THEME_LIST_BACK));
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), GetThemeColor(THEME_LINE));
        copy.m_interior = CGXInterior{0, true};
    }
    DrawBackground(dc, rect, copy, true);
    if (style.m_itemData)
        DrawMarker(dc, rect, *style.m_itemData);
}

void CListMarkerStatic::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    if (!(style.m_interior && style.m_interior->m_bHollow))
        CGXStatic::DrawBackground(dc, rect, style, erase);
}
