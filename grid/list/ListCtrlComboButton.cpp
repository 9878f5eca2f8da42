/*
 * Paints the button in layers: the bevelled face, its fill, a separator line and the chevron.
 * Nothing is drawn until the owning control has marked the button as shown, so that call must come
 * before the draw.
 */
#include "grid/list/ListCtrlComboButton.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "vocabulary/ProgramLanguage.h"

void CListCtrlComboButton::Draw(CDC* dc, const CRect& rect)
{
    if (!m_bShown)
        return;
    const int width = rect.Width() - 2;
    CRect face = g_bRightToLeft ? CRect(rect.left, rect.top, rect.left + width, rect.bottom)
                                : CRect(rect.left + 2, rect.top, rect.right, rect.bottom);
    if (m_bRaisedTop)
        --face.top;
    ++face.bottom;
    // For a rectangle from 0 to 19 the face runs from 1 to 19, or from -2 to 17 right to left.
    face.left -= g_bRightToLeft ? 2 : 1;
    dc->Draw3dRect(&face, GetThemeColor(THEME_WINDOW), GetThemeColor(THEME_FRAME));
    CRect inside = face;
    inside.DeflateRect(1, 1);
    dc->FillSolidRect(&inside, GetThemeColor(THEME_FRAME));
    dc->FillSolidRect(face.left - 2, face.top - 1, 1, face.Height() + 2, GetThemeColor(THEME_ACCENT));

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetThemeColor(THEME_TEXT));
    CPen* const before = dc->SelectObject(&pen);
    const int x = (face.left + face.right) / 2 - (g_bRightToLeft ? 1 : 0);
    const int y = (face.top + face.bottom) / 2 - 1;
    // Three strokes, one under the other, make the chevron thick.
    const POINT strokes[3][3] = {
        {{x - 3, y - 1}, {x, y + 2}, {x + 4, y - 2}},
        {{x - 3, y}, {x, y + 3}, {x + 4, y - 1}},
        {{x - 4, y}, {x, y + 4}, {x + 5, y - 1}},
    };
    // Polyline leaves out its last point, so each stroke's right end is given one pixel further to
    // look symmetrical.
    for (const auto& stroke : strokes)
        dc->Polyline(stroke, 3);
    dc->SelectObject(before);
}
