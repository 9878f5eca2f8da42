#pragma once
// The program's static splitter: thin flat bars in theme colours, panes resized live while a bar is
// dragged, and sizes kept as fixed pixels, weights or the proportions remembered at the last resize,
// from which it distributes its client area itself. Commands go to the parent's routing and the
// panes' notifications to the parent, as if the panes were the parent's own children.

#include "platform/mfc/frames/SplitterWnd.h"

#include <map>

class CCtrlSplit : public CSplitterWnd {
    DECLARE_DYNCREATE(CCtrlSplit)

public:
    // Whether a pane is one of the grid's views, which draw their own highlight; answered by the grid.
    using GridPaneTest = bool (*)(const CWnd* pane);

    CCtrlSplit();

    // Until the grid installs its test, no pane is a grid view.
    static void SetGridPaneTest(GridPaneTest test);

    void SetPaneSize(int row, int pixels);
    void SetColumnSize(int column, int pixels);
    // The share in percent of what the fixed rows (columns) leave.
    void SetPaneWeight(int row, int weight);
    void SetColumnWeight(int column, int weight);
    // Sizes each row and column from its fixed size, weight, remembered proportion or, for none of
    // these, its share of the current sizes; then lays the panes out.
    void RecalcPaneSizes();
    // The pane's share of all rows' height (columns' width), measured on the panes of column 0 (row 0).
    int GetRowPercent(int row) const;
    int GetColumnPercent(int column) const;

    // The pane with the focus, when it is one of the splitter's.
    CWnd* GetActivePane(int* row = nullptr, int* column = nullptr) override;
    void SetActivePane(int row, int column, CWnd* window = nullptr) override;
    // The bars are painted with the panes' frames, and a drag shows no tracker.
    void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) override;
    void OnInvertTracker(const CRect& rect) override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Non-grid panes are framed in the line colour instead of the window colour.
    bool m_bHighlight = true;
    // What the size calculation leaves between two rows (columns).
    int m_nColumnGap = 10;
    int m_nRowGap = 10;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void StartTracking(int hit) override;
    void StopTracking(BOOL accept) override;
    void SetSplitCursor(int hit) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnHelpLayout(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Row (column) index to a fixed size (>= 0) or minus a weight in percent.
    std::map<int, int> m_rowSizes;
    std::map<int, int> m_columnSizes;
    // Row (column) index to its percent of the total, taken at the first resize after a drag.
    std::map<int, int> m_rowPercents;
    std::map<int, int> m_columnPercents;

    // The sizes of a line of rows (columns) for the space left after the gaps.
    static void DistributeLine(CRowColInfo* infos, int count, int space, const std::map<int, int>& sizes,
        const std::map<int, int>& percents);
    // The tracker's place applied to the panes at once.
    void ApplyTracker();
    // The share in percent of the pane's height among those of column 0, or its width in row 0.
    int LinePercent(int index, bool rows) const;
};
