#pragma once
// The framework's scroll bar: a window of the system class "ScrollBar"
// (platform/ui/controls/ScrollBar.h) subclassed by the object. Its members are the window's scroll
// members for SB_CTL; the parent's OnHScroll or OnVScroll gets the object as the sending bar.

#include "platform/mfc/Wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    CScrollBar() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the bar's styles (SBS_HORZ or SBS_VERT) and the control id.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // FALSE for a range that the bar refuses.
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    // The position before.
    int SetScrollPos(int position, BOOL redraw = TRUE);
    int GetScrollPos() const;
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minimum, LPINT maximum) const;
    // The highest position that the page leaves.
    int GetScrollLimit();
    void ShowScrollBar(BOOL show = TRUE);
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);
};
