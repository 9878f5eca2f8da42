#pragma once
// The framework's rich-edit control: a window of the layer's rich-edit class
// (platform/richedit/RichEdit.h) subclassed by the object, whose members send the control's
// messages. What the control reports to its parent (EN_CHANGE, EN_SELCHANGE ...) comes back to a
// derived class's message map as reflected notifications.

#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/richedit/RichEdit.h"

// The control's classes are the layer's own: both answer TRUE at once.
BOOL AfxInitRichEdit2();
BOOL AfxInitRichEdit();

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)

public:
    CRichEditCtrl() = default;

    // CWnd's own stays callable beside this class's.
    using CWnd::Create;
    // A child of the parent with the styles (ES_, WS_) and the control id, subclassed once it is made.
    // FALSE, with the last error set, when the window is not made or the object has one already
    // (ERROR_ALREADY_EXISTS).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void GetSel(CHARRANGE& range) const;
    void GetSel(long& start, long& end) const;
    // -1 for the end is the end of the text; a start of -1 takes the selection away.
    void SetSel(long start, long end);
    void SetSel(CHARRANGE& range);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    CString GetSelText() const;
    // Paragraph ends count as they come out of GetWindowText: two characters each.
    long GetTextLength() const;

    BOOL SetDefaultCharFormat(CHARFORMAT2W& format);
    BOOL SetSelectionCharFormat(CHARFORMAT2W& format);
    // The mask says which members are the same all over the selection.
    DWORD GetSelectionCharFormat(CHARFORMAT2W& format) const;
    BOOL SetParaFormat(PARAFORMAT2& format);
    DWORD GetParaFormat(PARAFORMAT2& format) const;
    // The match's start, which chrgText of the record spans, or -1.
    long FindText(DWORD flags, FINDTEXTEXW* find) const;
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);
    long GetEventMask() const;
    DWORD SetEventMask(DWORD mask);
    // The colour before; system TRUE goes back to the system's window colour.
    COLORREF SetBackgroundColor(BOOL system, COLORREF colour);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // 0 for the default of 64 KiB characters.
    void LimitText(long most = 0);
    BOOL Undo();
    BOOL Redo();
    BOOL CanUndo() const;
    void Copy();
    void Cut();
    void Paste();
    void Clear();

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
