/*
 * Draws a tick from an image strip in place of the kit's mark, and narrows what a click does to
 * the cell's value. Placement and drawing are separate steps: the rectangle worked out first is
 * handed back for the tick, which is left out when the state isn't checked or the strip isn't
 * found.
 */
#include "grid/list/ListCtrlCheckBox.h"

#include "graphics/GrfxImageList.h"
#include "graphics/GrfxImageLists.h"
#include "platform/grid/GridCore.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kTreeStrip = 20851;
constexpr int kTickImage = 12;
constexpr int kTickSize = 32;

}  // namespace

IMPLEMENT_DYNAMIC(CListCtrlCheckBox, CGXCheckBox)

CListCtrlCheckBox::CListCtrlCheckBox(CGXGridCore* grid)
    : CGXCheckBox(grid)
{
}

CRect CListCtrlCheckBox::GetMarkRect(const CRect& rect, const CGXStyle&)
{
    const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const CPoint corner(centre.x - (g_bRightToLeft ? 3 : 8), centre.y - 8);
    return {corner.x, corner.y, corner.x + kMarkSize, corner.y + kMarkSize};
}

void CListCtrlCheckBox::DrawMark(CDC* dc, const CRect& mark, UINT state, const CGXStyle&)
{
    CGrfxImageList* const strip = FindImageList(kTreeStrip);
    if (!(state & kGridMarkChecked) || !strip)
        return;
    // Right to left, a mark 13 wide at 100 puts the image at 82.
    const int x = g_bRightToLeft ? mark.left - 5 - mark.Width() : mark.left;
    strip->DrawOnDC(dc, kTickImage, x, mark.top, kTickSize, false, static_cast<COLORREF>(-1), false, 0);
}

void CListCtrlCheckBox::OnClickedButton(int row, int col)
{
    // Editing must be allowed to start before the value is touched.
    if (!Grid()->OnStartEditing(row, col) || IsReadOnlyCell(row, col))
        return;
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    if (GetCurrentText(row, col) == GetCheckedValue(style))
        SetCurrentText(row, col, GetUncheckedValue(style));
}
