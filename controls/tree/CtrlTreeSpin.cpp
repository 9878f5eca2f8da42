#include "controls/tree/CtrlTreeSpin.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/TreeEditorNotices.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/controls/UpDown.h"


BEGIN_MESSAGE_MAP(CCtrlTreeSpin, CCtrlSpinButton)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CCtrlTreeSpin::OnDeltaPos(NMUPDOWN* change, LRESULT* result)
{
    if (::GetKeyState(VK_LBUTTON) < 0) {
        CCtrlSpinButton::OnDeltaPos(change, result);
        return;
    }
    if (change->iDelta == 0)
        return;
    if (CWnd* tree = GetParent())
        tree->SendMessage(WM_APP_TREE_EDIT_KEY, kTreeEditId, change->iDelta > 0 ? VK_UP : VK_DOWN);
}

void CCtrlTreeSpin::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!TellTreeOfArrow(key))
        CCtrlSpinButton::OnKeyDown(key, repeats, flags);
}

void CCtrlTreeSpin::OnChar(UINT character, UINT repeats, UINT flags)
{
    if (!TellTreeOfArrow(character))
        CCtrlSpinButton::OnChar(character, repeats, flags);
}

void CCtrlTreeSpin::OnCaptureChanged(CWnd* capturing)
{
    CCtrlSpinButton::OnCaptureChanged(capturing);
    TellTreeOfCapture(*this, capturing);
}

bool CCtrlTreeSpin::TellTreeOfArrow(UINT key)
{
    if (key != VK_UP && key != VK_DOWN)
        return false;
    TellTree(*this, WM_APP_TREE_EDIT_KEY, key);
    return true;
}
