#pragma once
// The form view that hosts one cell grid, or, split, a splitter of two panes that are grid views
// again, up to five splitters deep. The grids report to the grid host of the calling thread, which
// owns them and lists them while they live; a drag that shuts a pane tells the host's window, whose
// answer removes the pane with Unsplit.

#include "controls/views/BaseFormView.h"

#include <memory>

class CCtrlSplit;
class CGridCells;

class CGridView : public CBaseFormView {
    DECLARE_DYNCREATE(CGridView)

public:
    static constexpr UINT kTemplateId = 21601;
    static constexpr UINT kGridId = 21138;
    static constexpr int kMaxSplitDepth = 5;

    // By run-time class, as the splitter makes its panes: deleted with its window.
    CGridView();
    // Holds a new grid without a window.
    explicit CGridView(bool autoDelete);
    ~CGridView() override;

    using CBaseFormView::Create;
    // The window at the parent's top-left corner, empty, with the initial update run; the parent is
    // the owner window.
    BOOL Create(CWnd* parent);
    void OnInitialUpdate() override;
    // Gives the grid its window, owner, colours and bars; nothing without an owner or a grid.
    void SetupGrid(CWnd* owner);
    void Cleanup();
    void ReleaseGrid();
    void DeleteSplitter();

    // 1 with two new panes in place of the grid or the panes before, 0 when refused at the deepest
    // depth or when a window cannot be made.
    int Split(bool twoRows);
    // The other pane's grid or splitter takes the whole view; null, or a pane that leaves nothing,
    // leaves the view empty.
    void Unsplit(CGridView* pane);
    CGridView* GetFirstPane() const;
    CGridView* GetLastPane() const;
    CGridView* GetOtherPane(const CGridView* pane) const;
    // The splitters among the splitters and grid views above this view.
    int GetSplitDepth() const;

    CGridCells* GetGrid() const { return m_pGrid; }
    CCtrlSplit* GetSplitter() const { return m_splitter.get(); }
    int GetSplit() const { return m_nSplit; }
    CWnd* GetOwnerWindow() const { return m_pOwnerWnd; }

protected:
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The splitter's pane as a grid view, null when not split.
    CGridView* PaneAt(int row, int column) const;
    void Relayout();

    bool m_bInitialised = false;
    const bool m_bAutoDelete;
    // Counted; null while split, and in a view whose last pane left it nothing.
    CGridCells* m_pGrid = nullptr;
    std::unique_ptr<CCtrlSplit> m_splitter;
    int m_nSplit = 0;
    CWnd* m_pOwnerWnd = nullptr;
};
