/*
 * Paints a change as two outlined five-cornered shapes, the second notched to take the first one's
 * point. The cell's paint takes the colours from the item data's record and passes them to the
 * static drawing function, which needs no cell and can be called on its own.
 */
#include "grid/list/ListCtrlChanges.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <span>

IMPLEMENT_DYNAMIC(CListCtrlChanges, CListMarkerStatic)

namespace {

void DrawOutlined(CDC* dc, std::span<const POINT> corners, COLORREF fill)
{
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, GetThemeColor(THEME_LINE));
    CBrush* const brushBefore = dc->SelectObject(&brush);
    CPen* const penBefore = dc->SelectObject(&pen);
    dc->Polygon(corners.data(), static_cast<int>(corners.size()));
    dc->SelectObject(penBefore);
    dc->SelectObject(brushBefore);
}

}  // namespace

CListCtrlChanges::CListCtrlChanges(CGXGridCore* grid)
    : CListMarkerStatic(grid)
{
}

void CListCtrlChanges::DrawMarker(CDC* dc, const CRect& rect, const CGXItemData& data)
{
    DrawChangeMarker(dc, rect, data.GetRecord<CListChangeColours>());
}

void CListCtrlChanges::DrawChangeMarker(CDC* dc, const CRect& rect, const CListChangeColours* colours)
{
    if (!colours)
        return;
    const int l = rect.left + 1;
    const int t = rect.top + 1;
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    // For a rectangle from 0,0 to 42,18, a is 8 and h is 6: the tag's point lies at 17,8 and the
    // box's notch at 20,8, three pixels further right.
    const int a = (r - l) / 4 - 2;
    const int h = (b - t) / 2 - 2;
    const POINT tag[] = {{l + 2, t + 1}, {l + 2 + a, t + 1}, {l + 2 + a + h, t + 1 + h}, {l + 2 + a, b - 3}, {l + 2, b - 3}};
    DrawOutlined(dc, tag, colours->from);
    const POINT box[] = {{l + 5 + a, t + 1}, {r - 3, t + 1}, {r - 3, b - 3}, {l + 5 + a, b - 3}, {l + 5 + a + h, t + 1 + h}};
    DrawOutlined(dc, box, colours->to);
}
