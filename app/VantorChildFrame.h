#pragma once
// The child frame that holds a document's view inside its main frame. It is shown maximised with no
// caption of its own, keeps its window text to itself, paints its border flat, turns a thin strip at
// its side pane's edge into a splitter that widens or narrows the view's side pane, hands its menus'
// messages on to the main frame, tells the main frame's tabs bar of its view as it comes and goes, and
// as it closes returns the main frame to its start area.

#include "controls/menu/CtrlMenu.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

class CVantorMainFrame;
class CView;

class CVantorChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CVantorChildFrame)

public:
    // The splitter's strip beside the side pane, while maximised.
    static constexpr int kSplitterWidth = 3;

    BOOL PreCreateWindow(CREATESTRUCT& creation) override;

    // Whether a child frame of the calling thread is being closed by the framework now.
    static bool IsClosingOnThisThread();

    bool IsOverSplitter() const { return m_bSplitterHover; }
    bool IsDragging() const { return m_bDragging; }
    // Relative to the main frame's window; empty while not dragging.
    const CRect& GetDragRect() const { return m_dragRect; }

    // Set while the view's bars are laid out for editing timetables.
    bool IsTimetableLayout() const { return m_bTimetableLayout; }
    void SetTimetableLayout(bool timetable) { m_bTimetableLayout = timetable; }
    // While set, the view leaves its docked bars at their sizes when the main window changes size.
    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }

protected:
    CVantorChildFrame() = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT GetText(WPARAM capacity, LPARAM buffer) const;
    void PaintNonClient();
    void TakeSplitterStrip(WPARAM calcRects, LPARAM params) const;
    // The cursor over the strip, or the drag following it.
    void TrackSplitter();
    void OnButtonDown();
    void OnButtonUp();
    void ForwardMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The save question of the document's last window, which may keep the frame open; the
    // framework's close, which deletes the frame; the main frame's start state.
    void OnClose();
    CVantorMainFrame* MainFrame() const;
    // The frame's view, null before it is made.
    CView* PaneView() const;

    CCtrlMenu m_menu;
    CString m_strText;
    bool m_bSplitterEnabled = true;
    bool m_bSplitterHover = false;
    bool m_bDragging = false;
    CRect m_dragRect;
    bool m_bTimetableLayout = false;
    bool m_bBusy = false;
};
