#include "controls/tree/TreeEditorNotices.h"

#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/WindowMessages.h"

void TellTree(CWnd& editor, UINT message, LPARAM lParam)
{
    if (CWnd* tree = editor.GetParent())
        tree->SendMessage(message, editor.GetDlgCtrlID(), lParam);
}

void TellTreeOfCapture(CWnd& editor, CWnd* capturing)
{
    TellTree(editor, WM_CAPTURECHANGED, reinterpret_cast<LPARAM>(capturing ? capturing->GetSafeHwnd() : nullptr));
}
