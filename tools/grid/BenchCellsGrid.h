#pragma once
// The cell grid of the grid benchmarks: a header row and column before body rows of periods, ten
// units down each row and a column one unit wide, whose cells show one lesson each.

#include "grid/cells/GridCells.h"
#include "tools/BenchSeconds.h"

#include <algorithm>

class CBenchCellsGrid : public CGridCells {
public:
    CBenchCellsGrid(int rows, int cols, CSize cell)
    {
        SetDefaultCellSize(cell.cx - 1, cell.cy - 1);
        SetColCount(cols + 1);
        SetRowCount(rows + 1);
        SetFixedRowCount(1);
        SetFixedColCount(1);
        for (int row = 1; row <= rows; ++row)
            SetRowUnits(row, 10 * (row - 1), 10 * row);
    }
    static CRect CellSpan(int row, int col) { return CRect(col, 10 * (row - 1), col + 1, 10 * row); }
    // The cell stored anew with one inner cell of the lesson over its units.
    void Show(int row, int col, const CSchedCell& lesson)
    {
        auto* cell = new CGridTextCell;
        CGridInnerTextCell inner;
        inner.m_span = CellSpan(row, col);
        inner.m_cells.AddCell(lesson);
        cell->m_innerCells.AddTail(inner);
        SetCell(row, col, cell);
    }
    int Blocks() const { return static_cast<int>(m_mergedList.GetCount()); }
};

// The best of five runs of the work, each after a preparation that is not timed.
template <class Prepare, class Work>
double BestOfRuns(Prepare prepare, Work work)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        prepare();
        best = std::min(best, SecondsOf(work));
    }
    return best;
}
