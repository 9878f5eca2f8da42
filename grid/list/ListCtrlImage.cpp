/*
 * Draws one line of text with an image sized to match the text's height. The first-column look is
 * drawn first and supplies the style; the value is then parsed and passed to DrawLine.
 */
#include "grid/list/ListCtrlImage.h"

#include "platform/grid/GridCore.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CListCtrlImage, CListPictureStatic)

CListCtrlImage::CListCtrlImage(CGXGridCore* grid)
    : CListPictureStatic(grid)
{
}

CSize CListCtrlImage::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    CSize size = CListCtrlStatic::CalcSize(dc, row, col, style, vertical);
    // Only the width grows, and only for a value with a "^".
    if (!vertical && style.m_value.value_or(CString()).Find(L'^') >= 0)
        size.cx += ImageExtent(style);
    return size;
}

void CListCtrlImage::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    const std::optional<CGXStyle> copy = DrawFirstColumnLook(dc, rect, col, style);
    if (!copy)
        return;
    const Line line = ParseLine(copy->m_value.value_or(CString()));
    CGXStyle sized = *copy;
    if (line.points > 0)
        sized.m_fontSize = line.points;
    // The height of "W" at the line's own point size sets the image's width: when printing, 18
    // gives 12. The font is restored before DrawLine, which gets the unsized style and the parsed
    // line.
    const int saved = dc->SaveDC();
    Grid()->SelectFontForStyle(dc, sized);
    const int height = dc->GetTextExtent(CString(L"W")).cy;
    dc->RestoreDC(saved);
    const CGXItemImages* images = style.m_itemData ? style.m_itemData->GetImages() : nullptr;
    const int width = !images ? 0 : dc->IsPrinting() ? 2 * height / 3 : images->GetImageWidth(height);
    DrawLine(dc, rect, row, col, *copy, line, images, width, CLR_INVALID);
}
