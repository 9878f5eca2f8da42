#pragma once
// A form view whose whole client area is one tree, so that a tree stands where the framework wants a
// view: a docking bar, a splitter pane, a tab page.

#include "controls/views/BaseFormView.h"
#include "controls/tree/CtrlTree.h"

class CCtrlTreeView : public CBaseFormView {
    DECLARE_DYNCREATE(CCtrlTreeView)

public:
    // The flat scroll-bar look of drop-downs, as dynamic creation makes the view.
    CCtrlTreeView();
    // Without the flat look the bars keep the theme's colours.
    explicit CCtrlTreeView(bool flatLook);
    ~CCtrlTreeView() override;

    // Makes the tree, with its scroll bars, over the whole view.
    void OnInitialUpdate() override;

    CCtrlTree m_tree;

protected:
    void OnSize(UINT type, int cx, int cy);
    // Clicks activate the window only, not the view in its frame.
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
