/*
 * Draws a value as a stack of image lines, each in its own band of equal height from the cell's
 * top down. The first-column look supplies the base style, and each line changes a fresh copy of
 * it, so one line's weight does not reach the next.
 */
#include "grid/list/ListCtrlMultiLine.h"

#include "foundation/text/UtilString.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CListCtrlMultiLine, CListPictureStatic)

namespace {

constexpr int kBold = 700;
constexpr int kNormal = 400;

}  // namespace

CListCtrlMultiLine::CListCtrlMultiLine(CGXGridCore* grid)
    : CListPictureStatic(grid)
{
}

CSize CListCtrlMultiLine::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    CSize size = CListCtrlStatic::CalcSize(dc, row, col, style, vertical);
    if (!vertical)
        size.cx += ImageExtent(style);
    return size;
}

void CListCtrlMultiLine::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    const std::optional<CGXStyle> copy = DrawFirstColumnLook(dc, rect, col, style);
    if (!copy)
        return;
    const CString text = style.m_value.value_or(CString());
    // At zero or below the loop does not run, and only the first-column look is drawn.
    const int lines = StringCountChar(text, L'\n') - 1;
    const int lineHeight = UiTextHeight + 2;
    const CGXItemImages* images = style.m_itemData ? style.m_itemData->GetImages() : nullptr;
    // The bands follow the line count and not the cell's height, so the row must be high enough
    // for them all.
    CRect band(rect.left, rect.top, rect.right, rect.top + lineHeight);
    for (int i = 0; i < lines; ++i, band.OffsetRect(0, lineHeight)) {
        CString field = GetTextField(text, L'\n', i);
        const bool bold = field.Left(1) == L"|";
        if (bold)
            field = field.Mid(1);
        CGXStyle weighted = *copy;
        // Set both ways, so a bold cell style does not make an unmarked line bold.
        weighted.m_fontWeight = bold ? kBold : kNormal;
        const COLORREF colour = weighted.m_textColour.value_or(0);
        // An 18-pixel band gives 14 on screen and 9 in print.
        const int width = dc->IsPrinting() ? band.Height() / 2 : band.Height() - 4;
        DrawLine(dc, band, row, col, weighted, ParseLine(field), images, width,
            colour == GetThemeColor(THEME_TEXT) ? CLR_INVALID : colour);
    }
}
