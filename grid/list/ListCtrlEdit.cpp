/*
 * Draws a cell through CListCellText unless it is the one being edited, which gets its background
 * here and has the edit window moved over it. StartEditing and Draw both take the window's place
 * from EditRect, which starts from GetTextRect, so a repaint puts the window back where editing
 * began.
 */
#include "grid/list/ListCtrlEdit.h"

#include "grid/list/ListCellText.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CListCtrlEdit, CGXEditControl)

CListCtrlEdit::CListCtrlEdit(CGXGridCore* grid)
    : CGXEditControl(grid)
{
}

// Printing is left out so that the current cell prints as text and the screen's edit window is not
// moved to the printed rectangle.
bool CListCtrlEdit::IsEditing(int row, int col) const
{
    return IsActive() && Grid()->IsCurrentCell(row, col) && !Grid()->GetProperties().IsPrinting();
}

CRect CListCtrlEdit::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    CRect text = CGXEditControl::GetTextRect(row, col, rect, style);
    if (g_bRightToLeft && IsEditing(row, col))
        ++text.left;
    return text;
}

CRect CListCtrlEdit::EditRect(int row, int col, const CGXStyle& style)
{
    CRect rect = GetTextRect(row, col, nullptr, &style);
    if (!style.m_wrapText.value_or(false)) {
        TEXTMETRIC metrics{};
        {
            // The scope ends the use of the screen's device context once the font's metrics are
            // read, with the earlier font selected back first.
            CClientDC screen(Grid()->GetGridWnd());
            CFont* const before = Grid()->SelectFontForStyle(&screen, style);
            screen.GetTextMetrics(&metrics);
            screen.SelectObject(before);
        }
        const int line = metrics.tmHeight + metrics.tmExternalLeading;
        const UINT vertical = style.m_verticalAlignment.value_or(DT_TOP);
        // For a 30-pixel-high rectangle and a 16-pixel line, centring lowers the top by 7 and the
        // bottom is then cut to top + 16. A rectangle lower than the line keeps its top and
        // bottom. Wrapped text skips all this and keeps the full height.
        if (vertical == DT_VCENTER)
            rect.top += std::max(0, (rect.Height() - line) / 2);
        else if (vertical == DT_BOTTOM)
            rect.top = std::max(rect.top, rect.bottom - line);
        rect.bottom = std::min(rect.bottom, rect.top + line);
    }
    if (style.m_horizontalAlignment.value_or(DT_LEFT) == DT_RIGHT)
        ++rect.right;
    return rect;
}

BOOL CListCtrlEdit::StartEditing(int row, int col, const CString& text)
{
    if (!CGXEditControl::StartEditing(row, col, text))
        return FALSE;
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    if (Grid()->GetProperties().PrintsBlackWhite())
        GetEditWindow()->SetBackground(RGB(255, 255, 255));
    GetEditWindow()->MoveWindow(EditRect(row, col, style), FALSE);
    return TRUE;
}

void CListCtrlEdit::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    if (!IsEditing(row, col)) {
        CListCellText::Draw(*this, dc, rect, row, col, style, GetDisplayedText(row, col, style),
            CListCellText::NoteRule::withoutStandard);
        return;
    }
    DrawBackground(dc, rect, style, true);
    if (CGXEditWindow* const edit = GetEditWindow(); edit && edit->IsWindowVisible())
        edit->MoveWindow(EditRect(row, col, style), TRUE);
}
