/*
 * Passes a cell editor's closing events to the tree through TellTree, with the editor's window
 * handle as LPARAM so the tree can tell which editor spoke.
 */
#include "controls/tree/CtrlTreeCombo.h"

#include "controls/ControlMessages.h"
#include "controls/tree/TreeEditorNotices.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"

BEGIN_MESSAGE_MAP(CCtrlTreeCombo, CCtrlCombo)
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CCtrlTreeCombo::OnKillFocus(CWnd* next)
{
    CCtrlCombo::OnKillFocus(next);
    TellTree(*this, WM_APP_TREE_EDIT_KILLFOCUS, reinterpret_cast<LPARAM>(m_hWnd));
}

UINT CCtrlTreeCombo::OnGetDlgCode()
{
    // Without DLGC_WANTALLKEYS a dialog would take Enter and Escape for its default and cancel
    // buttons before OnChar saw them.
    return CCtrlCombo::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

void CCtrlTreeCombo::OnChar(UINT character, UINT repeats, UINT flags)
{
    switch (character) {
    case VK_RETURN: TellTree(*this, WM_APP_TREE_EDIT_RETURN, reinterpret_cast<LPARAM>(m_hWnd)); return;
    case VK_ESCAPE: TellTree(*this, WM_APP_TREE_END_EDIT, reinterpret_cast<LPARAM>(m_hWnd)); return;
    default: CCtrlCombo::OnChar(character, repeats, flags); return;
    }
}
