/*
 * Lets the base start the editing and touches the edit window only when that succeeded. Reading
 * order and right alignment are set for right-to-left languages, then the whole grid window is
 * repainted.
 */
#include "grid/reports/GXEditControlTransp.h"

#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

CGXEditControlTransp::CGXEditControlTransp(CGXGridCore* grid) : CGXEditControl(grid) {}

BOOL CGXEditControlTransp::StartEditing(int row, int col, const CString& text)
{
    if (!CGXEditControl::StartEditing(row, col, text))
        return FALSE;
    CGXEditWindow* const edit = GetEditWindow();
    edit->SetBackground(RGB(255, 255, 255));
    if (g_bRightToLeft) {
        edit->ModifyStyleEx(0, WS_EX_RTLREADING | WS_EX_RIGHT);
        edit->ModifyStyle(ES_CENTER, ES_RIGHT);
    }
    edit->SetSel(0, -1);
    Grid()->GetGridWnd()->Invalidate();
    const int end = edit->GetWindowTextLength();
    // This ends the selection made above: typing adds to the text instead of replacing it.
    edit->SetSel(end, end);
    return TRUE;
}
