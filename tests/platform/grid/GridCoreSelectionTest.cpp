/*
 * Checks how the grid core keeps its selection and its current cell: cutting ranges out, listing
 * selected rows and columns, moving the current cell, refusing bad input and following rows and
 * columns that are inserted, removed or moved. A recording grid notes the redraws and scrolls that
 * the core asks for through its virtual methods. The tests share one shape of twenty rows by ten
 * columns, and the loops put the state back or build a new grid so that cases stay independent.
 */
#include "platform/grid/GridCore.h"
#include "tests/platform/grid/TwentyByTenGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One redraw request; the defaulted equality lets whole lists of them be compared in one
// expectation, order included.
struct Redrawn {
    CGXRange range;
    UINT redraw;
    bool operator==(const Redrawn& other) const = default;
};

struct Scrolled {
    int row;
    int col;
    UINT flags;
    bool operator==(const Scrolled& other) const = default;
};

// Scroll requests are noted and passed on, so the top row really moves. Redraw requests are only
// noted and go no further.
class RecordingSelectionGrid : public CGXGridCore {
public:
    BOOL ScrollCellIntoView(int row, int col, UINT flags, BOOL floatingCells) override
    {
        scrolled.push_back({row, col, flags});
        return CGXGridCore::ScrollCellIntoView(row, col, flags, floatingCells);
    }

    std::vector<Redrawn> redrawn;
    std::vector<Scrolled> scrolled;

protected:
    void RedrawRange(const CGXRange& range, UINT redraw) override { redrawn.push_back({range, redraw}); }
};

class GridCoreSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper returns from the helper alone; the macro makes it stop
        // the set-up too.
        ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
        // Shaping the grid may ask for redraws of its own, which must not count in a test.
        grid.redrawn.clear();
    }

    static CGXRangeList ListOf(std::initializer_list<CGXRange> ranges)
    {
        CGXRangeList list;
        for (const CGXRange& range : ranges)
            list.Add(range);
        return list;
    }

    RecordingSelectionGrid grid;
};

}  // namespace

// Deselecting cuts the cells out of every range; what is left of whole rows across all their
// columns stays whole rows.
TEST_F(GridCoreSelectionTest, DeselectCutsTheCellsOut)
{
    struct Case {
        const char* name;
        CGXRangeList before;
        CGXRange cut;
        CGXRangeList after;
    };
    // Cutting 4,4 out of 2,2-6,6 leaves the full-width rows above, the part to the left, the part
    // to the right and the full-width rows below, in that order. A cell cut from a whole row
    // leaves plain cell ranges that start at column 0, so the row header stays selected. Lists are
    // compared in order, so the order of the pieces is part of the expectation.
    const Case cases[] = {
        {"middle of a block", ListOf({CGXRange(2, 2, 6, 6)}), CGXRange(4, 4),
            ListOf({CGXRange(2, 2, 3, 6), CGXRange(4, 2, 4, 3), CGXRange(4, 5, 4, 6), CGXRange(5, 2, 6, 6)})},
        {"apart", ListOf({CGXRange(2, 2, 3, 3)}), CGXRange(5, 5, 6, 6), ListOf({CGXRange(2, 2, 3, 3)})},
        {"rows from rows", ListOf({CGXRange::Rows(2, 8)}), CGXRange::Rows(4, 5),
            ListOf({CGXRange::Rows(2, 3), CGXRange::Rows(6, 8)})},
        {"a cell from rows", ListOf({CGXRange::Rows(2, 2)}), CGXRange(2, 3),
            ListOf({CGXRange(2, 0, 2, 2), CGXRange(2, 4, 2, 10)})},
        {"columns from columns", ListOf({CGXRange::Columns(1, 4)}), CGXRange::Columns(1, 2),
            ListOf({CGXRange::Columns(3, 4)})},
        {"all of it", ListOf({CGXRange(2, 2, 3, 3), CGXRange::Rows(5, 6)}), CGXRange::Table(), ListOf({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grid.SetSelection(c.before));
        grid.redrawn.clear();
        ASSERT_TRUE(grid.SelectRange(c.cut, false));
        EXPECT_EQ(grid.GetSelection(), c.after);
        // The cut itself is what is redrawn, once, even where it met no selected cell, as in the
        // case "apart".
        EXPECT_EQ(grid.redrawn, std::vector<Redrawn>({{c.cut, kGridInvalidate}}));
    }
}

TEST_F(GridCoreSelectionTest, SelectedRowsAndColumnsWithTheCurrentCellStandingIn)
{
    ASSERT_TRUE(grid.SetCurrentCell(7, 3, 0));
    // With nothing selected, the current cell at 7, 3 gives the row and the column.
    EXPECT_EQ(grid.GetSelectedRows(), std::vector<int>({7}));
    EXPECT_EQ(grid.GetSelectedCols(), std::vector<int>({3}));
    // Row 5 lies in two ranges but is listed once, and whole rows count as having all ten columns
    // selected. Row 7 is missing: the current cell no longer stands in once there is a selection.
    ASSERT_TRUE(grid.SetSelection(ListOf({CGXRange(4, 2, 5, 3), CGXRange::Rows(5, 6), CGXRange(9, 3)})));
    EXPECT_EQ(grid.GetSelectedRows(), std::vector<int>({4, 5, 6, 9}));
    EXPECT_EQ(grid.GetSelectedCols(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_TRUE(grid.SetSelection(ListOf({CGXRange::Columns(8, 9), CGXRange(1, 2)})));
    EXPECT_EQ(grid.GetSelectedCols(), std::vector<int>({2, 8, 9}));
    // Whole columns count every row, so two of them give all twenty.
    EXPECT_EQ(grid.GetSelectedRows().size(), 20u);
    // The current cell has to go as well, or its row would still be returned for the empty
    // selection.
    grid.ResetCurrentCell();
    grid.ClearSelection();
    EXPECT_TRUE(grid.GetSelectedRows().empty());
}

// Each move is brought into view through the virtual operation with the caller's flags.
TEST_F(GridCoreSelectionTest, CurrentCellFlagsGiveTheirEffects)
{
    struct Case {
        UINT flags;
        bool cleared;
        bool shown;
        UINT redraw;
    };
    // The effects add up: 138 is 10 plus 128, and it both brings the cell into view and clears the
    // selection. Where the cell is shown, the redraw is also carried out at once.
    const Case cases[] = {
        {0, false, false, kGridInvalidate},
        {10, false, true, kGridInvalidate | kGridUpdateNow},
        {128, true, false, kGridInvalidate},
        {138, true, true, kGridInvalidate | kGridUpdateNow},
        {kGridCellUpdateNow, false, false, kGridInvalidate | kGridUpdateNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        // Each case starts from the same top row, current cell and selection, and the records are
        // cleared after that so they hold just the move under test.
        ASSERT_TRUE(grid.SetTopRow(1));
        ASSERT_TRUE(grid.SetCurrentCell(2, 2, 0));
        ASSERT_TRUE(grid.SetSelection(ListOf({CGXRange(3, 3)})));
        grid.redrawn.clear();
        grid.scrolled.clear();
        ASSERT_TRUE(grid.SetCurrentCell(15, 4, c.flags));
        int row = 0;
        int col = 0;
        ASSERT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(row, 15);
        EXPECT_EQ(col, 4);
        EXPECT_EQ(grid.GetSelection().IsEmpty(), c.cleared);
        // Nine rows fit, so showing row 15 at the bottom puts row 7 at the top; otherwise the top
        // row stays at 1.
        EXPECT_EQ(grid.GetTopRow(), c.shown ? 7 : 1);
        EXPECT_EQ(grid.scrolled, c.shown ? std::vector<Scrolled>({{15, 4, c.flags}}) : std::vector<Scrolled>());
        EXPECT_EQ(grid.redrawn.back(), (Redrawn{CGXRange(15, 4), c.redraw}));
        // The cell that is left is redrawn too. It is searched for rather than expected at a fixed
        // place, as scrolling and clearing may add requests of their own.
        EXPECT_TRUE(std::find(grid.redrawn.begin(), grid.redrawn.end(), Redrawn{CGXRange(2, 2), c.redraw}) != grid.redrawn.end());
    }
}

TEST_F(GridCoreSelectionTest, ScrollsTheFewestLinesThatShowTheCell)
{
    ASSERT_TRUE(grid.SetFrozenRows(1, 0));
    struct Case {
        int top;
        int left;
        int row;
        int col;
        int newTop;
        int newLeft;
    };
    // With one row frozen, eight scrolling rows fit, so showing row 12 takes top row 5. A row
    // above the view becomes the top row itself, as 3 does from 8. The header row 0 and the frozen
    // row 1 are in view already and move nothing. Five columns fit beside the header, so column 9
    // needs 5 as the left column.
    const Case cases[] = {
        {2, 1, 5, 3, 2, 1},
        {2, 1, 12, 3, 5, 1},
        {8, 1, 3, 3, 3, 1},
        {8, 1, 1, 3, 8, 1},
        {2, 1, 0, 3, 2, 1},
        {2, 6, 3, 2, 2, 2},
        {2, 1, 3, 9, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col << " from " << c.top << "," << c.left);
        ASSERT_TRUE(grid.SetTopRow(c.top));
        ASSERT_TRUE(grid.SetLeftCol(c.left));
        grid.redrawn.clear();
        const bool moves = c.newTop != c.top || c.newLeft != c.left;
        // The result tells whether anything moved, so a cell already in view gives false.
        EXPECT_EQ(grid.ScrollCellIntoView(c.row, c.col, kGridCellUpdateScroll, FALSE), moves);
        EXPECT_EQ(grid.GetTopRow(), c.newTop);
        EXPECT_EQ(grid.GetLeftCol(), c.newLeft);
        if (moves) {
            EXPECT_EQ(grid.redrawn.back(), (Redrawn{CGXRange::Table(), kGridInvalidate | kGridUpdateNow}));
        }
    }
}

TEST_F(GridCoreSelectionTest, RefusesRangesAndCellsOutsideTheGrid)
{
    ASSERT_TRUE(grid.SetCurrentCell(3, 3, 0));
    ASSERT_TRUE(grid.SelectRange(CGXRange(2, 2)));
    const CGXRangeList selected = grid.GetSelection();
    CGXRange badType(1, 1);
    badType.m_nType = 4;
    // Past the last row, past the last column, bottom above top, a default range, an unknown type,
    // and rows and columns that reach outside.
    for (const CGXRange& bad : {CGXRange(21, 1), CGXRange(1, 11), CGXRange(3, 3, 2, 3), CGXRange(), badType,
             CGXRange::Rows(1, 21), CGXRange::Columns(-1, 2)}) {
        SCOPED_TRACE(testing::Message() << bad.m_nTop << "," << bad.m_nLeft << "-" << bad.m_nBottom << "," << bad.m_nRight);
        EXPECT_FALSE(grid.SelectRange(bad));
        EXPECT_FALSE(grid.SelectRange(bad, false));
        // The valid range 5, 5 comes first and still must not be taken: one bad range refuses the
        // whole list.
        EXPECT_FALSE(grid.SetSelection(ListOf({CGXRange(5, 5), bad})));
        EXPECT_EQ(grid.GetSelection(), selected);
    }
    for (const auto& [row, col] : {std::pair{-1, 1}, {21, 1}, {1, 11}, {1, -1}}) {
        EXPECT_FALSE(grid.SetCurrentCell(row, col));
        EXPECT_TRUE(grid.IsCurrentCell(3, 3));
    }
    grid.ResetCurrentCell();
    int row = 0;
    int col = 0;
    EXPECT_FALSE(grid.GetCurrentCell(row, col));
    // Without a current cell both outputs are set to -1, not left at the caller's values.
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
}

TEST(GridCoreSelectionRemapTest, TheSelectionAndTheCurrentCellFollowInsertedRemovedAndMovedLines)
{
    struct Case {
        const char* what;
        BOOL (*change)(CGXGridCore&);
        std::vector<CGXRange> selection;
        int currentRow;
        int currentCol;
    };
    // A line inserted inside a range is not selected itself, so the range splits around it: row 4
    // inserted into rows 3 to 5 leaves 3 and 5 to 6. The last number given to MoveRows is where
    // the first moved row ends up. Moving row 4 to 12 therefore puts its piece at 12, and old row
    // 5 becomes row 4. Removing the current cell's row leaves no current cell, while whole columns
    // are untouched by row changes.
    const Case cases[] = {
        {"rows inserted above", [](CGXGridCore& g) { return g.InsertRows(1, 2); },
            {CGXRange(5, 2, 7, 4), CGXRange::Rows(10, 11), CGXRange::Columns(2, 3)}, 6, 3},
        {"rows inserted inside", [](CGXGridCore& g) { return g.InsertRows(4, 1); },
            {CGXRange(3, 2, 3, 4), CGXRange(5, 2, 6, 4), CGXRange::Rows(9, 10), CGXRange::Columns(2, 3)}, 5, 3},
        {"rows removed inside", [](CGXGridCore& g) { return g.RemoveRows(4, 4); },
            {CGXRange(3, 2, 4, 4), CGXRange::Rows(7, 8), CGXRange::Columns(2, 3)}, -1, -1},
        {"the whole rows removed", [](CGXGridCore& g) { return g.RemoveRows(8, 9); },
            {CGXRange(3, 2, 5, 4), CGXRange::Columns(2, 3)}, 4, 3},
        {"rows moved down past them", [](CGXGridCore& g) { return g.MoveRows(1, 2, 8); },
            {CGXRange(1, 2, 3, 4), CGXRange::Rows(6, 7), CGXRange::Columns(2, 3)}, 2, 3},
        {"a row moved out of the middle", [](CGXGridCore& g) { return g.MoveRows(4, 4, 12); },
            {CGXRange(3, 2, 3, 4), CGXRange(12, 2, 12, 4), CGXRange(4, 2, 4, 4), CGXRange::Rows(7, 8),
                CGXRange::Columns(2, 3)}, 12, 3},
        {"columns inserted", [](CGXGridCore& g) { return g.InsertCols(3, 1); },
            {CGXRange(3, 2, 5, 2), CGXRange(3, 4, 5, 5), CGXRange::Rows(8, 9), CGXRange::Columns(2, 2),
                CGXRange::Columns(4, 4)}, 4, 4},
        {"a refused move", [](CGXGridCore& g) { return g.MoveRows(4, 30, 1) ? FALSE : TRUE; },
            {CGXRange(3, 2, 5, 4), CGXRange::Rows(8, 9), CGXRange::Columns(2, 3)}, 4, 3},
    };
    for (const Case& test : cases) {
        RecordingSelectionGrid grid;
        ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
        // Every case starts from a block, two whole rows and two whole columns, with the current
        // cell inside the block.
        ASSERT_TRUE(grid.SelectRange(CGXRange(3, 2, 5, 4)));
        ASSERT_TRUE(grid.SelectRange(CGXRange::Rows(8, 9)));
        ASSERT_TRUE(grid.SelectRange(CGXRange::Columns(2, 3)));
        ASSERT_TRUE(grid.SetCurrentCell(4, 3, 0));
        ASSERT_TRUE(test.change(grid)) << test.what;
        const std::vector<CGXRange> selection(grid.GetSelection().begin(), grid.GetSelection().end());
        EXPECT_EQ(selection, test.selection) << test.what;
        int row = 0;
        int col = 0;
        // The result is not checked, since one case ends without a current cell and expects -1,
        // -1.
        grid.GetCurrentCell(row, col);
        EXPECT_EQ(row, test.currentRow) << test.what;
        EXPECT_EQ(col, test.currentCol) << test.what;
    }
}
