#pragma once
// A form view that its one splitter fills, the splitter's own border lying outside the view.

#include "controls/views/BaseFormView.h"
#include "controls/views/CtrlSplit.h"

class CCtrlSplitView : public CBaseFormView {
    DECLARE_DYNCREATE(CCtrlSplitView)

public:
    CCtrlSplitView();

    // Made by the owner, with the view as its parent.
    CCtrlSplit m_split;

protected:
    void OnSize(UINT type, int cx, int cy);
    // Clicks activate the window only: the panes, not this view, are the frame's views.
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
