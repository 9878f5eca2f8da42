#pragma once
// The list editor of a tree cell: Enter, Escape and the loss of the focus become messages to the
// tree, its parent.

#include "controls/combo/CtrlCombo.h"

class CCtrlTreeCombo : public CCtrlCombo {
public:
    CCtrlTreeCombo() = default;

protected:
    void OnKillFocus(CWnd* next);
    UINT OnGetDlgCode();
    void OnChar(UINT character, UINT repeats, UINT flags);

    DECLARE_MESSAGE_MAP()
};
