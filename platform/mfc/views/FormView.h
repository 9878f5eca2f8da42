#pragma once
// A view made from a dialog template: the template's window is a child of the frame (or of any
// parent), its controls at their places in dialog units, the object attached before they exist
// (DialogWindow.h). The controls are bound in DoDataExchange, which the initial update runs
// (UpdateData(FALSE)). The dialog keys (Tab, the arrows, mnemonics) move the focus among the
// form's controls while the focus is inside it, and the focus comes back to the control that had
// it last when the form gets it again.

#include "platform/mfc/views/ScrollView.h"
#include "platform/mfc/values/String.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)

public:
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* message) override;
    // The controls draw themselves on the dialog's background.
    void OnDraw(CDC* dc) override;

protected:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    // The window of the template, whatever class the request names: WS_CHILD added, the caption and
    // frame styles taken out, visible when the request is, placed at the request's rectangle with
    // its id (AFX_IDW_PANE_FIRST from a frame). The scroll sizes' total is the template's size.
    // FALSE, with nothing left behind, when the template or one of its controls' classes is missing.
    BOOL MakeWindow(const CREATESTRUCT& creation) override;

    void OnSetFocus(CWnd* previous);
    LRESULT HandleInitDialog(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Whether the focus is inside the form; a control that has it is remembered.
    bool HoldsFocus();

    CString m_strTemplateName;
    // The control inside the form that had the focus last.
    HWND m_hWndFocus = nullptr;
};
