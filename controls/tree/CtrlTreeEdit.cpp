#include "controls/tree/CtrlTreeEdit.h"

#include "controls/ControlMessages.h"
#include "controls/tree/TreeEditorNotices.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "vocabulary/ProgramLanguage.h"

BEGIN_MESSAGE_MAP(CCtrlTreeEdit, CCtrlEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CCtrlTreeEdit::OnKillFocusReflect)
    ON_CONTROL_REFLECT(EN_CHANGE, &CCtrlTreeEdit::OnChangeReflect)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_APP_TREE_EDIT_KEY, &CCtrlTreeEdit::OnEditKey)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CCtrlTreeEdit::OnKillFocusReflect()
{
    TellTree(*this, WM_APP_TREE_EDIT_KILLFOCUS, reinterpret_cast<LPARAM>(m_hWnd));
}

void CCtrlTreeEdit::OnChangeReflect()
{
    m_bModified = true;
}

UINT CCtrlTreeEdit::OnGetDlgCode()
{
    return CCtrlEdit::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

void CCtrlTreeEdit::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!IsMultiLine()) {
        if (key == VK_UP || key == VK_DOWN) {
            TellTree(*this, WM_APP_TREE_EDIT_KEY, key);
            return;
        }
        if (key == VK_LEFT || key == VK_RIGHT) {
            const bool rightAligned = (GetExStyle() & WS_EX_RIGHT) != 0;
            const UINT towardsStart = rightAligned ? VK_RIGHT : VK_LEFT;
            // Text aligned against the layout runs the other way on the screen than the tree's cells.
            const UINT reported = rightAligned != g_bRightToLeft ? (key == VK_LEFT ? VK_RIGHT : VK_LEFT) : key;
            int start = 0;
            int end = 0;
            GetSel(start, end);
            const bool leaves = key == towardsStart ? start == 0 && end == 0
                                                    : start == GetWindowTextLength() && end == start;
            if (leaves) {
                TellTree(*this, WM_APP_TREE_EDIT_KEY, reported);
                return;
            }
        }
    }
    CCtrlEdit::OnKeyDown(key, repeats, flags);
}

void CCtrlTreeEdit::OnChar(UINT character, UINT repeats, UINT flags)
{
    switch (character) {
    case VK_TAB: TellTree(*this, WM_APP_TREE_EDIT_KEY, VK_TAB); return;
    case VK_RETURN:
        if (IsMultiLine())
            break;
        TellTree(*this, WM_APP_TREE_EDIT_RETURN, reinterpret_cast<LPARAM>(m_hWnd));
        return;
    case VK_ESCAPE: TellTree(*this, WM_APP_TREE_END_EDIT, reinterpret_cast<LPARAM>(m_hWnd)); return;
    default: break;
    }
    CCtrlEdit::OnChar(character, repeats, flags);
}

LRESULT CCtrlTreeEdit::OnEditKey(WPARAM, LPARAM key)
{
    TellTree(*this, WM_APP_TREE_EDIT_KEY, key);
    return 0;
}

void CCtrlTreeEdit::OnCaptureChanged(CWnd* capturing)
{
    CCtrlEdit::OnCaptureChanged(capturing);
    TellTreeOfCapture(*this, capturing);
}

bool CCtrlTreeEdit::IsMultiLine() const
{
    return (GetStyle() & ES_MULTILINE) != 0;
}
