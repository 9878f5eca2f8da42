#pragma once
// The framework's static splitter: a child window that holds a fixed grid of panes, each a window
// made from a run-time class, and lays them out in rows and columns with bars between them that the
// user drags. A row (column) gets its ideal size in turn, the last one what is left; a row that
// would be smaller than its minimum gets nothing and its pane is hidden.
//
// Each step of a drag is a virtual that a derived class may replace: the press asks HitTest for the
// bar and StartTracking sets up the tracker inside the limit; mouse moves carry the tracker, clamped
// to the limit, showing it through OnInvertTracker; the release, Esc, WM_CANCELMODE and the loss of
// the capture end it through StopTracking, which applies the tracker only on the release.
//
// A pane's id is AFX_IDW_PANE_FIRST + 16 x row + column, so the first pane has the id that the
// splitter itself usually has: panes are looked up among the splitter's own children only. The
// panes' commands and notifications that the splitter does not handle go on to its parent.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"

#include <memory>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    // The most rows and the most columns.
    static constexpr int kMaxPanes = 16;

    // The parts of the splitter that OnDrawSplitter draws.
    enum ESplitType { splitBar, splitIntersection, splitBorder };

    CSplitterWnd() = default;
    // Destroys the window while the object is still whole, and with it the panes.
    ~CSplitterWnd() override;

    // Makes the window of 1 to kMaxPanes rows and columns, the panes still to be made; FALSE for
    // other counts and when the window cannot be made.
    virtual BOOL CreateStatic(
        CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_PANE_FIRST);
    // Makes the pane at the row and column from the class, its size becoming the row's ideal height
    // and the column's ideal width. FALSE, with nothing left of the pane, when the place is taken,
    // the class is no window class or the window cannot be made.
    virtual BOOL CreateView(
        int row, int column, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    // An index outside the rows (columns) raises the invalid-argument exception.
    void GetRowInfo(int row, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetColumnInfo(int column, int ideal, int minimum);

    // The pane's window, null while it is not made; a place outside the grid raises the
    // invalid-argument exception.
    CWnd* GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const;
    // Whether the window is one of the panes, with its place in row and column when given.
    BOOL IsChildPane(const CWnd* window, int* row = nullptr, int* column = nullptr) const;

    // Sizes the rows and columns from their ideal sizes and places the panes in one batch.
    virtual void RecalcLayout();
    // The pane that is its frame's active view, or else the pane with the focus; null when neither.
    virtual CWnd* GetActivePane(int* row = nullptr, int* column = nullptr);
    // The pane given, or else the one at the row and column, becomes its frame's active view when it
    // is a view inside a frame, and takes the focus otherwise.
    virtual void SetActivePane(int row, int column, CWnd* window = nullptr);

    virtual void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect);
    // Shows or, drawn again, hides the tracker at the rectangle.
    virtual void OnInvertTracker(const CRect& rect);

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

    // HitTest's codes. A static splitter has no split boxes, so 1 to 3 never come.
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,  // the bar below row 0; 101 + row
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,  // the bar right of column 0; 201 + column
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,  // where they cross: 301 + 15 x row + column
        splitterIntersection225 = 525,
    };

    // A class of the splitter's own when none is named.
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    // What the splitter's own map does not take goes to the parent.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The code of the bar or crossing at the client point.
    virtual int HitTest(CPoint point) const;
    // The rectangle of a bar or crossing; empty for a code that names none.
    virtual void GetHitRect(int hit, CRect& rect) const;
    // The client area less the border, where the panes and bars lie.
    virtual void GetInsideRect(CRect& rect) const;
    // Sets the limit, which keeps the bar's neighbours at their minimums, and the tracker at the bar;
    // takes the capture and the focus, paints what waits to be painted, and shows the tracker and the
    // cursor. Nothing for a code that names no bar.
    virtual void StartTracking(int hit);
    // Lets the capture go and hides the tracker; accepted, sizes the rows and columns from it.
    virtual void StopTracking(BOOL accept);
    virtual void SetSplitCursor(int hit);
    // The row (column) is to end at the client coordinate.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int column);

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* capturing);

    int m_nRows = 0;
    int m_nCols = 0;
    std::unique_ptr<CRowColInfo[]> m_pRowInfo;
    std::unique_ptr<CRowColInfo[]> m_pColInfo;

    // Bars are m_cxSplitter wide and reach m_cxBorderShare into the pane before them; panes lie
    // m_cxSplitterGap apart, m_cxBorder inside the client area.
    int m_cxSplitter = 7;
    int m_cySplitter = 7;
    int m_cxBorderShare = 1;
    int m_cyBorderShare = 1;
    int m_cxSplitterGap = 5;
    int m_cySplitterGap = 5;
    int m_cxBorder = 2;
    int m_cyBorder = 2;

    // While a bar is dragged: the code it was hit with, the limit that the tracker stays in, the
    // tracker (a crossing's row bar) and, for a crossing, its column bar in the second tracker.
    BOOL m_bTracking = FALSE;
    BOOL m_bTracking2 = FALSE;
    int m_htTrack = noHit;
    CRect m_rectLimit;
    CRect m_rectTracker;
    CRect m_rectTracker2;
    // From the tracker's top left corner to the point that holds it.
    CPoint m_ptTrackOffset;

    // The row (column) whose bar the code names, alone or in a crossing; -1 for none.
    static int RowOfHit(int hit);
    static int ColumnOfHit(int hit);
    // The tracker that moves up and down, and the one that moves sideways, in the drag; null for
    // none.
    CRect* RowTracker();
    CRect* ColumnTracker();

    DECLARE_MESSAGE_MAP()

private:
    // Bars between one row (column) and the next: one fewer than the most panes.
    static constexpr int kMaxBars = kMaxPanes - 1;

    // The record at the index, which raises the invalid-argument exception outside the count.
    static CRowColInfo& InfoAt(CRowColInfo* infos, int count, int index);
    static void ReadInfo(const CRowColInfo& info, int& current, int& minimum);
    static void WriteInfo(CRowColInfo& info, int ideal, int minimum);
    // Each row (column) gets its ideal size in turn and the last one what is left of the extent, a
    // gap between each and the next; one that would be smaller than its minimum gets 0.
    static void LayOutLine(CRowColInfo* infos, int count, int extent, int gap);
    // Where the pane at the index starts, from the current sizes.
    static int PaneStart(const CRowColInfo* infos, int index, int start, int gap);

    // StopTracking from the framework's handlers, which tells the capture's loss during it from one
    // that must end the drag.
    void EndTracking(BOOL accept);
    // Shows or hides the trackers of the drag.
    void InvertTrackers();
    int RowTop(int row) const;
    int ColumnLeft(int column) const;

    BOOL m_bEndingTrack = FALSE;
};
