/*
 * Draws one of two kinds of cell, chosen by the sign of the integer in the item data. A negative
 * code goes through Decode to DrawGlyphs, which paints status images and no text; zero or a
 * positive code goes to DrawBesideText, which moves the text aside for an icon. The small and wide
 * glyphs come from image lists that the first constructed object makes and the others share, while
 * the ratio glyphs are looked up at each drawing.
 */
#include "grid/list/ListCtrlIcon.h"

#include "graphics/GrfxImageLists.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListCellText.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/images/ImageList.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/win/Resources.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>

IMPLEMENT_DYNAMIC(CListCtrlIcon, CGXStatic)

namespace {

constexpr UINT kSmallGlyphs = 20973;
constexpr UINT kRatioGlyphs = 20974;
constexpr UINT kWideGlyphs = 20975;
constexpr UINT kFirstIcon = 20698;
constexpr UINT kSecondIcon = 20699;
// Pixels of this colour in the glyph bitmaps become the mask, and so stay transparent when drawn
// with ILD_TRANSPARENT.
constexpr COLORREF kGlyphMask = RGB(192, 192, 192);
constexpr int kIconRoom = 12;
constexpr int kGlyphSize = 16;
constexpr int kWideGlyphWidth = 22;

// Each field value's image, -1 for none.
constexpr std::array<int, 16> kSmallImage{-1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11, 0, 0, 0};
// Sixteen entries, one for each value of a four-bit field, so the masks in Decode keep the index
// inside the table.
constexpr std::array<int, 16> kRatioImage{-1, 14, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4};
constexpr std::array<int, 16> kWideImage{-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2};

struct GlyphLists {
    CImageList small;
    CImageList wide;
};

GlyphLists* g_glyphLists = nullptr;

// A bitmap that does not load leaves the list created but empty.
void MakeGlyphList(CImageList& list, UINT bitmapId, int width)
{
    list.Create(width, kGlyphSize, ILC_MASK | ILC_COLORDDB, 0, 2);
    CBitmap bitmap;
    if (bitmap.LoadBitmap(bitmapId))
        list.Add(&bitmap, kGlyphMask);
}

// At the system's icon size; nothing for an icon the program does not hold.
void DrawIconAt(CDC* dc, UINT id, int x, int y)
{
    if (HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(id))) {
        DrawIcon(dc->GetSafeHdc(), x, y, icon);
        DestroyIcon(icon);
    }
}

}  // namespace

CListCtrlIcon::Glyphs CListCtrlIcon::Decode(int packed)
{
    // From the lowest bits up, the fields are small, ratio, icon and wide. For packed -0x2131 they
    // are 1, 3, 1 and 2, which give small image 0, ratio image 5, kFirstIcon and wide image 3. A
    // field of 0 means no image, and an icon field above 2 means no icon.
    const unsigned n = static_cast<unsigned>(-packed);
    Glyphs glyphs;
    glyphs.small = kSmallImage[n & 0xF];
    glyphs.ratio = kRatioImage[(n >> 4) & 0xF];
    glyphs.wide = kWideImage[(n >> 12) & 0xF];
    const unsigned icon = (n >> 8) & 0xF;
    glyphs.icon = icon == 1 ? kFirstIcon : icon == 2 ? kSecondIcon : 0;
    return glyphs;
}

CListCtrlIcon::CListCtrlIcon(CGXGridCore* grid)
    : CGXStatic(grid)
{
    if (g_glyphLists)
        return;
    // Lives as long as the process, as the lists are shared by every list's cells.
    g_glyphLists = new GlyphLists;
    MakeGlyphList(g_glyphLists->small, kSmallGlyphs, kGlyphSize);
    MakeGlyphList(g_glyphLists->wide, kWideGlyphs, kWideGlyphWidth);
}

CSize CListCtrlIcon::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    CSize size = CGXStatic::CalcSize(dc, row, col, style, vertical);
    // The room is added whatever the item data holds, so the width does not depend on the code.
    size.cx += kIconRoom;
    return size;
}

void CListCtrlIcon::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    if (CListCellText::IsDegenerate(rect))
        return;
    // Missing item data, or data without an integer, counts as 0 and leaves plain text without an
    // icon.
    const int code = style.m_itemData ? style.m_itemData->GetInteger().value_or(0) : 0;
    if (code < 0)
        DrawGlyphs(dc, rect, Decode(code));
    else
        DrawBesideText(dc, rect, row, col, style, static_cast<UINT>(code));
}

void CListCtrlIcon::DrawGlyphs(CDC* dc, const CRect& rect, const Glyphs& glyphs)
{
    // Covers the background Draw has already painted, so a glyph cell shows the list's colour
    // instead of its style's.
    dc->FillSolidRect(&rect, GetThemeColor(THEME_LIST_BACK));
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), GetThemeColor(THEME_LINE));
    // Centres the glyphs vertically: a cell from 0 to 20 puts them at 2. Small, ratio, wide and
    // icon are drawn in that order, so where they overlap the later one lies on top.
    const int top = (rect.top + rect.bottom) / 2 - kGlyphSize / 2;
    if (glyphs.small >= 0)
        ImageList_Draw(g_glyphLists->small, glyphs.small, dc->GetSafeHdc(), rect.left - 2, top, ILD_TRANSPARENT);
    if (CGrfxImageList* ratios = FindImageList(kRatioGlyphs); ratios && glyphs.ratio >= 0)
        ratios->DrawOnDC(dc, glyphs.ratio, rect.left + 11 + (g_bRightToLeft ? 12 : 0), top, kGlyphSize, false,
            CLR_INVALID, false, 0);
    if (glyphs.wide >= 0)
        ImageList_Draw(g_glyphLists->wide, glyphs.wide, dc->GetSafeHdc(), rect.left + 1, top, ILD_TRANSPARENT);
    if (glyphs.icon != 0)
        DrawIconAt(dc, glyphs.icon, rect.left + 12, rect.top);
}

void CListCtrlIcon::DrawBesideText(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style, UINT icon)
{
    CGXStyle text = style;
    // Cleared in the copy, so the base does not frame the narrowed text rectangle.
    text.m_frame3d = GridFrame3d::none;
    CRect textRect = rect;
    const bool right = style.m_horizontalAlignment.value_or(DT_LEFT) == DT_RIGHT;
    // In a cell from 0 to 100 with an icon, right-aligned text gets 0 to 88 and the icon starts at
    // 68; otherwise the text gets 12 to 99 and the icon starts at -19, so a 32-pixel icon has its
    // last 13 columns in the cell.
    if (right) {
        textRect.right -= icon != 0 ? kIconRoom : 0;
    } else {
        textRect.left += icon != 0 ? kIconRoom : 0;
        --textRect.right;
    }
    CGXStatic::Draw(dc, textRect, row, col, text);
    if (icon != 0)
        DrawIconAt(dc, icon, right ? rect.right - 32 : rect.left - 19, rect.top);
}
