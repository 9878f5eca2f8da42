#pragma once
// The grid kit's grid view: a framework view that is a grid core with the kit's components
// (components/), whose rectangle is the window's client area and whose redraws invalidate the
// window. Each message handler calls the core's virtual handler of it (CGXGridCoreMessages and the
// layers under it), so that a grid replaces or
// extends what the view does: the mouse and the
// keys (WM_KEYDOWN and WM_KEYUP both) go to the user-selection operations, focus changes show or
// hide the current cell, the window's scroll bars scroll the grid by rows and columns, painting
// draws the grid. A selection dragged above or below the scrolling rows scrolls a row at a time
// through WM_VSCROLL, and one dragged left or right of the scrolling columns a column at a time
// through WM_HSCROLL, extending the selection to the cells that come into view, until the drag
// comes back or ends, which SB_ENDSCROLL follows on each bar that was stepped.

#include "platform/grid/GridKitView.h"
#include "platform/grid/components/GridUserResizeCellsImp.h"

class CGXGridView : public CGXView, public CGXGridUserResizeCellsImp {
    DECLARE_DYNCREATE(CGXGridView)

public:
    CRect GetGridRect() const override;
    void OnDraw(CDC* dc) override;
    // The window's own bars.
    void SetGridScrollRange(int bar, int minimum, int maximum, BOOL redraw) override;
    void SetGridScrollPos(int bar, int position, BOOL redraw) override;
    CWnd* GetGridWnd() override { return this; }

protected:
    CGXGridView() = default;

    void RedrawRange(const CGXRange& range, UINT redraw) override;
    bool HasGridFocus() const override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnKeyUp(UINT key, UINT repeats, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeats, UINT flags);
    void OnChar(UINT character, UINT repeats, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnTimer(UINT_PTR id);
    void OnCaptureChanged(CWnd* capture);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    UINT OnGetDlgCode();
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    void Key(UINT message, UINT key, UINT repeats, UINT flags);
    // The line steps towards the point, across and down, each 0 while the point lies among the
    // scrolling lines of its direction.
    CSize AutoScrollSteps(CPoint point) const;
    void EndAutoScroll();

    bool m_bAutoScrolling = false;
    CPoint m_autoScrollPoint;
    // Whether the drag has asked for steps across and down since it began scrolling.
    bool m_autoScrolledAcross = false;
    bool m_autoScrolledDown = false;
};
