#pragma once
// The text editor of a tree cell: the keys that end the edit or leave the cell become messages to
// the tree, its parent, and every change of the text marks the edit modified. Typing a password, the
// user hears once of Caps Lock and of an input language other than English.

#include "controls/fields/CtrlEdit.h"

class CCtrlTreeEdit : public CCtrlEdit {
public:
    CCtrlTreeEdit() = default;

    // The notes are showing, or were shown while the text was typed; emptying the text re-arms them.
    bool m_bCapsLockWarned = false;
    bool m_bLanguageWarned = false;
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
    void UpdatePasswordNotes();
};
