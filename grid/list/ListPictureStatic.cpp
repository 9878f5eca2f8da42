/*
 * Gives derived picture cells their parts: ParseLine splits a line into text, size and image,
 * DrawFirstColumnLook paints the ground, and DrawLine places image and text in a band. A gradient
 * painted here is guarded by making the style's interior hollow, which DrawBackground respects.
 * The style that DrawFirstColumnLook returns carries this on, so DrawLine should be given that one
 * and not the cell's own.
 */
#include "grid/list/ListPictureStatic.h"

#include "controls/paint/GradientFills.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxGradient.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListCellText.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CListPictureStatic, CListCtrlStatic)

namespace {

constexpr COLORREF kGradientEnd = RGB(255, 255, 255);

// Text without leading digits reads as 0, and reading stops at the first character that is no
// digit: "12a" gives 12.
int ReadNumber(const CString& text)
{
    return static_cast<int>(std::wcstol(static_cast<const wchar_t*>(text), nullptr, 10));
}

void DrawRightEdge(CDC* dc, const CRect& rect)
{
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), GetThemeColor(THEME_LINE));
}

}  // namespace

CListPictureStatic::CListPictureStatic(CGXGridCore* grid)
    : CListCtrlStatic(grid)
{
}

// "Maths%12^3" gives the text "Maths", 12 points and image 3; plain "Maths" gives 0 points and no
// image.
CListPictureStatic::Line CListPictureStatic::ParseLine(const CString& line)
{
    const CString textPart = GetTextField(line, L'^', 0);
    const CString imagePart = GetTextField(line, L'^', 1);
    Line parsed;
    parsed.text = GetTextField(textPart, L'%', 0);
    // A negative size becomes 0 and so means the style's own size.
    parsed.points = std::max(0, ReadNumber(GetTextField(textPart, L'%', 1)));
    // Image 0 is a valid index, so a missing image is an empty optional and not a number.
    if (!imagePart.IsEmpty())
        parsed.image = ReadNumber(imagePart);
    return parsed;
}

void CListPictureStatic::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    if (!(style.m_interior && style.m_interior->m_bHollow))
        CListCtrlStatic::DrawBackground(dc, rect, style, erase);
}

std::optional<CGXStyle> CListPictureStatic::DrawFirstColumnLook(CDC* dc, const CRect& rect, int col,
    const CGXStyle& style)
{
    CGXStyle copy = style;
    // Read from the caller's style, because the copy loses an inset frame just below while the
    // background call at the end still needs to know that there was one.
    const GridFrame3d frame = style.m_frame3d.value_or(GridFrame3d::none);
    if (frame == GridFrame3d::inset)
        copy.m_frame3d = GridFrame3d::none;
    if (CListCellText::IsDegenerate(rect))
        return std::nullopt;
    if (col == 0) {
        FillGradientRect(dc, rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW),
            GetThemeColor(THEME_FRAME), GRADIENT_LEFT_TO_RIGHT);
        DrawRightEdge(dc, rect);
        // The hollow interior makes DrawBackground leave the gradient just painted.
        copy.m_interior = CGXInterior{0, true};
    } else if (copy.m_interior && !copy.m_interior->m_bHollow
               && copy.m_interior->m_colour == GetThemeColor(THEME_WINDOW_LIGHT)) {
        FillGradientRect(dc, rect.left, rect.top, rect.right, rect.bottom, kGradientEnd,
            GetThemeColor(THEME_WINDOW_LIGHT), GRADIENT_BOTTOM_TO_TOP);
        copy.m_interior = CGXInterior{0, true};
    }
    DrawBackground(dc, rect, copy, frame != GridFrame3d::none);
    return copy;
}

void CListPictureStatic::DrawLine(CDC* dc, const CRect& band, int row, int col, const CGXStyle& style,
    const Line& line, const CGXItemImages* images, int width, COLORREF tint)
{
    CGXStyle copy = style;
    copy.m_frame3d = GridFrame3d::none;
    if (line.points > 0)
        copy.m_fontSize = line.points;
    if (!images || !line.image) {
        // Without an image the tabs are cut from the text and become an indent: two tabs move it
        // 44 pixels to the right.
        CRect moved = band;
        int tabs = 0;
        while (tabs < line.text.GetLength() && line.text[tabs] == L'\t')
            ++tabs;
        moved.left += tabs * kTabIndent;
        copy.m_value = line.text.Mid(tabs);
        CListCtrlStatic::Draw(dc, moved, row, col, copy);
        return;
    }
    copy.m_value = line.text;
    // In a band from 10 to 40 an image of 16 starts at 17. An image taller than the band starts at
    // the band's top and not above it.
    const int top = std::max<int>(band.top, (band.top + band.bottom - width) / 2);
    int x = band.left + 1;
    CRect text(band.left + width, band.top, band.right, band.bottom);
    switch (style.m_horizontalAlignment.value_or(DT_LEFT)) {
    case DT_RIGHT:
        // In a band from 0 to 100 an image of 16 starts at 83 and the text ends at 84.
        x = band.right - width - 1;
        text = CRect(band.left, band.top, band.right - width, band.bottom);
        break;
    case DT_CENTER:
        x = (band.left + band.right) / 2 - width / 2 + 1;
        break;
    default:
        break;
    }
    images->DrawImage(dc->GetSafeHdc(), *line.image, x, top, width, tint);
    CListCtrlStatic::Draw(dc, text, row, col, copy);
}

int CListPictureStatic::ImageExtent(const CGXStyle& style)
{
    const CGXItemImages* images = style.m_itemData ? style.m_itemData->GetImages() : nullptr;
    return images ? images->GetImageWidth(0) + 1 : 0;
}
