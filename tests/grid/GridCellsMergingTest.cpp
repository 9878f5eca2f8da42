/*
 * Checks the merging that UpdateDirtyCells does for changed cells: neighbours showing the same
 * lesson become one block, a block whose cells no longer agree is cut, and the inner cells of a
 * block are joined. A typical test fills cells with Show or ShowInColumn, sets m_nMergeRules or
 * the owner's answers, runs the update and reads the result with BlockAt and BlockSpans. Merged
 * blocks outlast a round, so the tests that loop remove them at its end.
 */
#include "CellsGridLayout.h"

#include "grid/cell/GridOwner.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An owner that lets cells and inner cells join as told, counting what it is asked.
class CJoiningOwner : public CGridOwner {
public:
    // Gives one answer for every pair of cells; false keeps them from forming a block at all.
    bool CanJoinCells(CGridBase*, CGridRowCol, CGridRowCol) override { return cellsJoin; }
    // Asked apart from the cells: with false here the block still forms, but it shows two inner
    // cells instead of one.
    bool OnJoinInnerCells(CGridBase*, CGridInnerTextCell*, CGridInnerTextCell*, CGridInnerTextCell*) override
    {
        ++innerJoins;
        return innerCellsJoin;
    }

    bool cellsJoin = true;
    bool innerCellsJoin = true;
    int innerJoins = 0;
};

class CMergingGrid : public CGridCells {
public:
    using CGridCells::m_nHoverEdge;
};

// The small grid with units down every body row, without a window.
class GridCellsMergingTest : public testing::Test, protected test::TestCells {
protected:
    GridCellsMergingTest()
    {
        m_grid->AddRef(false);
        LayOutCellsGrid(*m_grid, 3);
    }
    ~GridCellsMergingTest() override { m_grid->Release(false); }

    // The cell's content replaced by one inner cell of the lesson over the span.
    void Show(int row, int col, const CSchedCell& lesson, const CRect& span)
    {
        auto* cell = new CGridTextCell;
        CGridInnerTextCell inner;
        inner.m_span = span;
        inner.m_cells.AddCell(lesson);
        cell->m_innerCells.AddTail(inner);
        // Hands the new cell over to the grid. The tests mark nothing dirty after Show, so they
        // rely on this call for UpdateDirtyCells to notice the change.
        m_grid->SetCell(row, col, cell);
    }
    // Cell (row, 1) over its whole units.
    void ShowInColumn(int row, const CSchedCell& lesson) { Show(row, 1, lesson, CRect(1, 10 * (row - 1), 2, 10 * row)); }
    CGridBase::CMergedCells BlockAt(int row, int col) { return m_grid->GetMergedRange(CGridRowCol(row, col)); }
    // With true a position inside a block gives the block's joined content, not what the cell
    // itself was given.
    std::vector<CRect> BlockSpans(int row, int col) { return InnerSpansOf(m_grid->GetCell(row, col, true)); }

    // The two lessons have the same times and differ in the first argument alone, which is enough
    // to keep their cells from merging.
    const CSchedCell lesson = Cell(&a1, d1, 480, 540);
    const CSchedCell other = Cell(&a2, d1, 480, 540);
    CMergingGrid* m_grid = new CMergingGrid;
};

TEST_F(GridCellsMergingTest, NeighboursAlongTheUnitsShowingOneLessonMergeAndSplitWhenOneChanges)
{
    // The first rule alone and the same rule with 8 added must give equal results along the units.
    for (const int rules : {1, 1 | 8}) {
        SCOPED_TRACE(rules);
        m_grid->m_nMergeRules = rules;
        for (int row = 1; row <= 3; ++row)
            ShowInColumn(row, lesson);
        Show(1, 2, lesson, CRect(2, 0, 3, 10));  // across the units: not merged by the first kind
        m_grid->UpdateDirtyCells();
        EXPECT_EQ(BlockAt(2, 1).m_first, CGridRowCol(1, 1));
        EXPECT_EQ(BlockAt(2, 1).m_last, CGridRowCol(3, 1));
        // The spans touch at units 10 and 20, so 0 to 10, 10 to 20 and 20 to 30 become one from 0
        // to 30.
        EXPECT_EQ(BlockSpans(1, 1), std::vector<CRect>{CRect(1, 0, 2, 30)});  // one joined inner cell

        // The middle changes: cutting the block marks its cells dirty while the passes walk.
        ShowInColumn(2, other);
        m_grid->UpdateDirtyCells();
        for (int row = 1; row <= 3; ++row)
            EXPECT_TRUE(BlockAt(row, 1).IsSingleCell()) << row;
        EXPECT_EQ(BlockSpans(2, 1), std::vector<CRect>{CRect(1, 10, 2, 20)});
        m_grid->RemoveAllMergedCells();
    }
}

TEST_F(GridCellsMergingTest, OnlyTheExtendedPassesCutABlockAcrossTheUnits)
{
    // The merge by hand puts two different lessons into one block across the units. Rule 1 leaves
    // such a block alone, while 1 | 8 cuts it.
    for (const auto& [rules, cut] : std::vector<std::pair<int, bool>>{{1, false}, {1 | 8, true}}) {
        m_grid->m_nMergeRules = rules;
        Show(1, 1, lesson, CRect(1, 0, 2, 10));
        Show(1, 2, other, CRect(2, 0, 3, 10));
        ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(1, 2)));
        m_grid->UpdateDirtyCells();
        EXPECT_EQ(BlockAt(1, 1).IsSingleCell(), cut) << rules;
        m_grid->RemoveAllMergedCells();
    }
}

TEST_F(GridCellsMergingTest, AHeaderBlockCopiesItsFirstCell)
{
    Show(0, 1, lesson, CRect(0, 0, 0, 0));
    Show(0, 2, other, CRect(5, 5, 6, 6));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 2)));
    // Set after the merge, so the flag can reach the block's cell only through the update below.
    // The second cell's span (5, 5, 6, 6) must not show up there.
    m_grid->GetCell(0, 1, false)->m_nFlags = 0x40;
    m_grid->UpdateDirtyCells();
    EXPECT_EQ(BlockSpans(0, 2), std::vector<CRect>{CRect(0, 0, 0, 0)});
    EXPECT_EQ(m_grid->GetCell(0, 2, true)->m_nFlags, 0x40u);
}

// Row 2's units start two after row 1's end: the lesson's pieces do not touch.
TEST_F(GridCellsMergingTest, PiecesEndToEdgeAcrossAGapJoinOnlyByTheEdgeRules)
{
    m_grid->SetRowUnits(2, 12, 22);
    for (const auto& [rules, spans] : std::vector<std::pair<int, std::vector<CRect>>>{
             {1, {CRect(1, 0, 2, 10), CRect(1, 12, 2, 22)}}, {1 | 2, {CRect(1, 0, 2, 22)}}, {1 | 4, {CRect(1, 0, 2, 22)}}}) {
        // With rule 1 the cells form a block, but the pieces 0 to 10 and 12 to 22 remain two inner
        // cells. Adding 2 or 4 joins them into 0 to 22, across the gap.
        m_grid->m_nMergeRules = rules;
        Show(1, 1, lesson, CRect(1, 0, 2, 10));
        Show(2, 1, lesson, CRect(1, 12, 2, 22));
        m_grid->UpdateDirtyCells();
        ASSERT_EQ(BlockAt(1, 1).m_last, CGridRowCol(2, 1)) << rules;
        EXPECT_EQ(BlockSpans(1, 1), spans) << rules;
        m_grid->RemoveAllMergedCells();
    }
}

TEST_F(GridCellsMergingTest, TheOwnerMayKeepCellsOrInnerCellsApart)
{
    CJoiningOwner owner;
    m_grid->SetGridOwner(&owner);
    struct Case {
        bool cellsJoin;
        bool innerCellsJoin;
        bool merged;
        size_t innerCells;
    };
    // Cells refused: no block, and one inner cell in each. Cells allowed but inner cells refused:
    // a block with two. Both allowed: a block with one joined inner cell.
    for (const Case& c : {Case{false, true, false, 1}, Case{true, false, true, 2}, Case{true, true, true, 1}}) {
        owner.cellsJoin = c.cellsJoin;
        owner.innerCellsJoin = c.innerCellsJoin;
        ShowInColumn(1, lesson);
        ShowInColumn(2, lesson);
        m_grid->UpdateDirtyCells();
        EXPECT_EQ(!BlockAt(1, 1).IsSingleCell(), c.merged) << c.cellsJoin << c.innerCellsJoin;
        EXPECT_EQ(BlockSpans(1, 1).size(), c.innerCells) << c.cellsJoin << c.innerCellsJoin;
        m_grid->RemoveAllMergedCells();
    }
    // The owner is a local variable and ends before the fixture releases the grid, so the grid
    // must let go of it here.
    m_grid->SetGridOwner(nullptr);
}

TEST_F(GridCellsMergingTest, ASelectionThatNoLongerFitsBecomesOneEmptyRangeAndTheHoverGoes)
{
    ShowInColumn(3, lesson);
    const CGridCellIndices hot(3, 1, 0);
    // Makes the cell in row 3 hot, the row that is about to go.
    m_grid->SetHotState(hot, hot, CGridCellIndicesList(), -1);
    ASSERT_EQ(m_grid->m_hotIndices, hot);
    // Three rows leave the indices 0 to 2, so row 3 no longer exists.
    m_grid->SetRowCount(3);
    // As a selection kept from before the rows went.
    m_grid->CGridBase::SetSelection(CGridCellRanges(CGridCellRange(3, 1, -1, -1, true)), false, 0, nullptr);
    // Gives the update a changed cell to work on. The selection above went in through CGridBase by
    // name, past CGridCells, so it still names the lost row 3 at this point.
    m_grid->MarkCellDirty(1, 1);
    m_grid->UpdateDirtyCells();
    // What remains is a list with one default range and not an empty list, and both hot positions
    // are back at their defaults.
    EXPECT_EQ(m_grid->GetSelection(), CGridCellRanges(CGridCellRange()));
    EXPECT_EQ(m_grid->m_hotIndices, CGridCellIndices());
    EXPECT_EQ(m_grid->m_hotIndices2, CGridCellIndices());
}

}  // namespace
