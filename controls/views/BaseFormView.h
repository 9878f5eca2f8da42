#pragma once
// The base of every form view of the program: a form that never scrolls, painted in the theme's
// window colour, with the base windows' control colours and its controls' texts from the vocabulary.

#include "platform/mfc/views/FormView.h"

class CBaseFormView : public CFormView {
    DECLARE_DYNCREATE(CBaseFormView)

public:
    // For dynamic creation: template 0, which a derived class replaces.
    CBaseFormView();
    explicit CBaseFormView(UINT templateId);

    // After the framework's: WS_CLIPCHILDREN, scroll sizes of zero, the class's slot-1 brush and the
    // phrase texts.
    void OnInitialUpdate() override;

    const UINT templateId;

protected:
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    DECLARE_MESSAGE_MAP()
};
