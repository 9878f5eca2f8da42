#pragma once
// The text editor of a tree cell: the keys that end the edit or leave the cell become messages to
// the tree, its parent, and every change of the text marks the edit modified.

#include "controls/CtrlEdit.h"

class CCtrlTreeEdit : public CCtrlEdit {
public:
    CCtrlTreeEdit() = default;

    // Set by every change of the text; the tree clears it as it opens the editor.
    bool m_bModified = false;

protected:
    void OnKillFocusReflect();
    void OnChangeReflect();
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnChar(UINT character, UINT repeats, UINT flags);
    LRESULT OnEditKey(WPARAM wParam, LPARAM key);
    void OnCaptureChanged(CWnd* capturing);

    DECLARE_MESSAGE_MAP()

private:
    bool IsMultiLine() const;
};
