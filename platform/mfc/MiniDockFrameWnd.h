#pragma once
// The small frame that a floating bar lies in, inside the frame's floating dock bar. It fits its
// bar and takes its title from the dock bar, which has the bar's text. Sizing its edges asks a
// bar of a dynamic size for its layout at the new length; a press on its caption drags the bar
// (so that it can be docked again) and a double click docks it back. Closing it hides its bars;
// once its last bar has left, it goes.

#include "platform/mfc/DockBar.h"
#include "platform/mfc/MiniFrameWnd.h"

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)

public:
    CMiniDockFrameWnd();

    using CMiniFrameWnd::Create;
    // Owned by the frame, hidden, with the floating dock bar along the side of the style's
    // CBRS_ALIGN_ bits (the top when none). FALSE, without a window, when it cannot be made.
    virtual BOOL Create(CWnd* parent, DWORD barStyle);

    // The frame sized to its dock bar's bars, titled with the dock bar's text, then laid out.
    void RecalcLayout(BOOL notify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    // The first bar of the dock bar, null when it is empty.
    CControlBar* FirstBar() const;

    void OnClose();
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* position);

    DECLARE_MESSAGE_MAP()

private:
    // The edge (WMSZ_) that the user's size loop moves, 0 outside it.
    UINT m_nSizingEdge = 0;
};
