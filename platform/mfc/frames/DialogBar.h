#pragma once
// The framework's dialog bar: a control bar made from a dialog template, its controls at their
// places in dialog units. Its size is the template's; docked with stretch it is as long as its side.
// The idle update enables each control whose command some handler of the frame takes, and the
// dialog keys move the focus among its controls while the focus is inside it.

#include "platform/mfc/ControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)

public:
    CDialogBar() = default;

    // FALSE, with nothing left behind, when the template or one of its controls' classes is missing.
    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // The template's size in pixels.
    CSize m_sizeDefault;

private:
    // A bar is made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
};
