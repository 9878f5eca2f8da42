#pragma once
// The grid core's selection and current cell, without a window. The selection is a list of
// ranges as they were selected (cells, whole rows, whole columns or the table); deselecting cuts
// the cells given out of every range. The current cell is one cell of the grid, or none.

#include "platform/grid/GridCoreGeometry.h"

#include <vector>

enum : UINT {
    // How a move of the current cell shows; any mix of these, 0 for none of them.
    // 10 moves the cell, brings it into view and draws at once; 128 moves it and clears the
    // selection, without scrolling; 138 does all of that.
    //
    // The window is drawn again at once, not only invalidated.
    kGridCellUpdateNow = 0x2,
    // A scroll that brings the cell into view is drawn at once, even without kGridCellUpdateNow.
    kGridCellUpdateScroll = 0x4,
    // The grid scrolls until the cell shows.
    kGridCellScrollIntoView = 0x8,
    // The selection is cleared before the cell moves.
    kGridCellClearSelection = 0x80,
};

class CGXGridCoreSelection : public CGXGridCoreGeometry {
public:
    const CGXRangeList& GetSelection() const { return m_selection; }
    // With select, the range joins the selection; without, its cells leave every selected range.
    // FALSE, changing nothing, for a range that is not well formed or reaches outside the grid.
    BOOL SelectRange(const CGXRange& range, bool select = true, UINT redraw = kGridInvalidate);
    void ClearSelection(UINT redraw = kGridInvalidate);
    // FALSE, changing nothing, when any of the ranges would be refused by SelectRange.
    BOOL SetSelection(const CGXRangeList& ranges, UINT redraw = kGridInvalidate);
    // The rows (or columns) that the selection holds, ascending, each once: whole columns and the
    // table hold every row from 1. With nothing selected, the current cell's row (or column).
    std::vector<int> GetSelectedRows() const;
    std::vector<int> GetSelectedCols() const;

    // The current cell moves to a cell of the grid, headers included, with the kGridCell... flags.
    // FALSE, changing nothing, outside the grid.
    virtual BOOL SetCurrentCell(int row, int col, UINT flags = kGridCellScrollIntoView);
    // FALSE, with -1, -1, when there is no current cell.
    BOOL GetCurrentCell(int& row, int& col) const;
    bool IsCurrentCell(int row, int col) const { return m_currentRow == row && m_currentCol == col && row >= 0; }
    // Leaves the grid without a current cell.
    void ResetCurrentCell(UINT redraw = kGridInvalidate);

    // Scrolls the fewest rows and columns that show the cell whole, or as much of it as fits;
    // frozen and header lines always show. The floating-cells flag is taken: no grid holds any.
    // TRUE when the grid scrolled. The kGridCellUpdate... bits draw the scroll at once.
    virtual BOOL ScrollCellIntoView(int row, int col, UINT flags = kGridCellUpdateScroll, BOOL floatingCells = FALSE);

protected:
    // The selected ranges keep the cells they held where those went, a removed line leaving its
    // range; the current cell follows its row and column, and a removed one leaves the grid
    // without a current cell.
    void OnLinesRemapped(bool rows, const GridLineRemap& remap) override;

private:
    std::vector<int> Selected(bool rows) const;

    CGXRangeList m_selection;
    int m_currentRow = -1;
    int m_currentCol = -1;
};
