#pragma once
// The framework's edit control: a window of the system class "Edit" (platform/ui/controls/Edit.h)
// subclassed by the object, whose members send the edit's messages. The message map of a class
// derived from it sees the edit's messages first, and what the edit reports to its parent
// (EN_CHANGE, EN_KILLFOCUS ...) comes back to it as reflected notifications.

#include "platform/mfc/Wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the edit styles (ES_) and the control id, subclassed once it is
    // made (PreSubclassWindow runs then). FALSE, with the last error set, when the window is not
    // made or the object has one already (ERROR_ALREADY_EXISTS).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The selection's start in the low word and its end in the high word.
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    // -1 for the end is the end of the text; scrolling to the caret is the edit's own.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    // 0 lets typing and pasting leave as many characters as there may be.
    void LimitText(int most = 0);
    void SetLimitText(UINT most);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(TCHAR character);
    // The nearest position in the low word and its line in the high one, for a client point.
    int CharFromPos(POINT point) const;
    // The client point of the caret at the position; (-1, -1) past the end of the text.
    POINT PosFromChar(UINT position) const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    void Clear();

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
