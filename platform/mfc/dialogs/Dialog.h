#pragma once
// The framework's dialog: a window made from a dialog template (platform/ui/dialogs/DialogManager.h) with
// the object attached before its controls exist (DialogWindow.h), run modally by DoModal or made
// modeless by Create.
//
// DoModal disables the owner (the parent's top-level window, or else the thread's main window),
// makes the dialog as a modeless one and runs the framework's modal loop (CWnd::RunModalLoop), so
// that every message of the thread goes through its pre-translation: the dialog's own runs the
// dialog keys (IsDialogMessageW), and a control's override sees what is meant for it. A dialog
// whose template is not visible is shown the first time the queue is empty. EndDialog ends the
// loop; the owner is enabled and activated again before the dialog window goes.
//
// WM_INITDIALOG runs PreInitDialog, then OnInitDialog, whose default shows the members in the
// controls (UpdateData(FALSE)). OK and Cancel (IDOK, IDCANCEL; Enter, Esc and closing come as
// them) run OnOK, which reads the controls back and ends with IDOK when that succeeds, and
// OnCancel, which ends with IDCANCEL.

#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // For dynamic creation: a derived class names its template.
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

    // EndDialog's result: IDOK, IDCANCEL or a value of the program's; -1 when the dialog cannot be
    // made, or when WM_QUIT ended the loop (it is posted again for the loop outside).
    virtual INT_PTR DoModal();
    // A modeless dialog of the template; FALSE, leaving nothing, when the template or one of its
    // controls' classes is missing. Its keys reach the dialog keys through the thread's
    // pre-translation; DestroyWindow ends it.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    // Ends a modal dialog's loop with the result; a modeless dialog stays until it is destroyed.
    void EndDialog(int result);

    // Focus moves as the dialog keys move it; a control given that answers DLGC_HASSETSEL gets its
    // whole text selected.
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // The default button's id: DC_HASDEFID in the high word, or 0 when none is set.
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    // The dialog's units to its pixels.
    void MapDialogRect(LPRECT rect) const;

    BOOL PreTranslateMessage(MSG* message) override;

    // TRUE lets the dialog manager put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    // Before OnInitDialog, once the controls exist and have their font.
    virtual void PreInitDialog();
    // With the dialog's font, before PreInitDialog; the base does nothing.
    virtual void OnSetFont(CFont* font);

protected:
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT HandleInitDialog(WPARAM, LPARAM);

    // The window that a modal dialog disables; null when there is none.
    HWND ModalOwner() const;

    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // A dialog's window is its template's, never one of a window class.
    using CWnd::Create;

    // Empty for a dialog made dynamically that names none: it is never found.
    CString m_strTemplateName;
};
