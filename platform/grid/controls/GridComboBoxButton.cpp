/*
 * Paints the default drop button from system colours, so that it follows the user's theme.
 */
#include "platform/grid/controls/GridComboBoxButton.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/DC.h"

void CGXComboBoxButton::Draw(CDC* dc, const CRect& rect)
{
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    dc->Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // A triangle three lines high in the middle.
    const CPoint centre = rect.CenterPoint();
    // With the centre at (20, 10), the lines are 7, 5 and 3 wide, starting at x 17, 18 and 19 on
    // rows 9 to 11.
    for (int line = 0; line < 3; ++line)
        dc->FillSolidRect(centre.x - 3 + line, centre.y - 1 + line, 7 - 2 * line, 1, GetSysColor(COLOR_BTNTEXT));
}
