#pragma once
// The grid kit's tab control with its own plain look: the tabs side by side from the left, each as
// wide as its label in its state's font plus a margin, scrolled as far as the active tab needs. A
// click activates a tab; with Ctrl held, while m_bCtrlClickSelects, it toggles the tab's selection
// instead. Derived controls replace the look and the mouse handling.

#include "platform/grid/TabControlBase.h"

class SECTabControl : public SECTabControlBase {
    DECLARE_DYNCREATE(SECTabControl)

public:
    SECTabControl() = default;

    // The fonts, pens, brushes and text colours of the three states, from the system's.
    void Initialize(DWORD style) override;
    void RecalcLayout() override;
    void ScrollToTab(int index) override;
    void InvalidateTab(int index) override;
    int CalcTabWidth(int index) override;

    // The tab's rectangle in the client area, scrolled.
    CRect GetTabRect(int index) const;
    // The tab under the client point, -1 for none.
    int TabFromPoint(CPoint point) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // 0 unselected, 1 selected, 2 active: the index of the drawing objects.
    int StateOf(int index) const;
};
