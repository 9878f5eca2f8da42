/*
 * Checks how a grid places its rows and columns on a scale of units, finds cells from units and
 * splits ranges along that scale. Units set for a cell or a whole line are stored per row and
 * column and recorded in the layout flags, where the tests expect 1 for rows, 2 for columns and 8
 * for columns whose cells disagree. Lookups and splits then depend on which direction has units,
 * so a test places units before it asks for cells. A direction without them is counted by index.
 */
#include "PlainGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GridUnits, CellsOfOneColumnWidenTheColumnAndMarkItIrregular)
{
    CPlainGrid grid(3, 2);
    grid.SetCellColUnits(0, 1, 10, 20);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 2);
    EXPECT_TRUE(grid.IsRegularLayout());
    // The column keeps the smallest left and the largest right of its cells: 10 to 20 joined with
    // 15 to 25 gives 10 to 25. Since the two cells differ, flag 8 joins flag 2 and the layout
    // stops being regular.
    grid.SetCellColUnits(1, 1, 15, 25);
    EXPECT_EQ(grid.m_colUnitsLeft[1], 10);
    EXPECT_EQ(grid.m_colUnitsRight[1], 25);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 2 | 8);
    EXPECT_FALSE(grid.IsRegularLayout());
    EXPECT_TRUE(grid.IsUnitsLayout());
}

TEST(GridUnits, LeftOfZeroLeavesTheColumnUnset)
{
    CPlainGrid grid(2, 2);
    grid.SetCellColUnits(0, 0, 0, 30);
    EXPECT_EQ(grid.m_colUnitsLeft[0], 0);
    // A stored left of 0 counts as unset, so 12 replaces it instead of losing to it as the larger
    // number. The layout also stays regular, although the two cells were given different lefts.
    grid.SetCellColUnits(1, 0, 12, 30);
    EXPECT_EQ(grid.m_colUnitsLeft[0], 12);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 2);
}

TEST(GridUnits, FirstPlacementAfterACountChangeClearsItsDirection)
{
    CPlainGrid grid(2, 3);
    grid.SetCellColUnits(1, 2, 100, 160);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 2);
    // The other columns lost their regular units; the rows kept theirs.
    EXPECT_EQ(grid.m_colUnitsLeft[0], 0);
    EXPECT_EQ(grid.m_colUnitsRight[1], 0);
    // Row 0 still has its units, but column 0 has none, and a cell lacking units in one direction
    // yields an empty rectangle.
    EXPECT_EQ(grid.GetRangeUnitsRect(0, 0, -1, -1), CRect(0, 0, 0, 0));
    // Unset columns are left out, otherwise their 0 would pull the left edge down from 100. The
    // two rows contribute their regular units, 1 to 3.
    EXPECT_EQ(grid.GetUnitsExtents(), CRect(100, 1, 160, 3));
    grid.SetCellColUnits(0, 0, 40, 90);
    EXPECT_EQ(grid.GetUnitsExtents(), CRect(40, 1, 160, 3));
    // Changing the number of rows resets the column flag too, so units have to be placed again
    // after any such change.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 0);
}

TEST(GridUnits, WholeLinesAndCellsWithUnits)
{
    CPlainGrid grid(3, 3, 1, 1);
    grid.SetRowUnits(2, 480, 540);
    EXPECT_EQ(grid.m_nUnitsLayoutFlags, 1);
    // A last row and column of -1 stand for the first cell alone. Row 2 supplies 480 to 540, while
    // column 1 supplies its regular units 1 to 2.
    EXPECT_EQ(grid.GetRangeUnitsRect(2, 1, -1, -1), CRect(1, 480, 2, 540));
    EXPECT_TRUE(grid.HasCellUnits(2, 1));
    // Row 1 was never placed once row 2 had units, and column 0 in the next check is fixed; either
    // is enough to leave a cell without units.
    EXPECT_FALSE(grid.HasCellUnits(1, 1));
    EXPECT_FALSE(grid.HasCellUnits(2, 0));
    grid.SetColUnits(2, 5, 9);
    EXPECT_EQ(grid.GetRangeUnitsRect(2, 2, -1, -1), CRect(5, 480, 9, 540));
}

// One fixed row, body rows 1 and 2 at 480 to 540 and 540 to 600.
class GridUnitsFindTest : public testing::Test {
protected:
    GridUnitsFindTest()
    {
        grid.SetRowUnits(1, 480, 540);
        grid.SetRowUnits(2, 540, 600);
    }
    // Only the rows receive units, so the x values that the tests pass are plain column indexes.
    CPlainGrid grid{3, 2, 1, 0};
};

// From the start the result is the first row that ends after y, from the end the last row that
// begins before y. At 540 this gives row 2 and row 1. At 470, above both rows, the search from the
// start still returns row 1, but the one from the end finds nothing and returns -1.
TEST_F(GridUnitsFindTest, BoundaryBelongsToTheLaterRowFromTheStartAndTheEarlierFromTheEnd)
{
    struct Case {
        int y;
        bool fromEnd;
        int row;
    };
    for (const Case& c : std::vector<Case>{{540, false, 2},
                                           {540, true, 1},
                                           {500, false, 1},
                                           {500, true, 1},
                                           {600, true, 2},
                                           {470, false, 1},
                                           {470, true, -1}}) {
        EXPECT_EQ(grid.FindRowAtUnits(0, c.y, c.fromEnd), c.row) << c.y << " " << c.fromEnd;
        // The rows were placed as whole lines, so a search within column 1 must agree with the
        // search over the grid.
        EXPECT_EQ(grid.FindCellRowAtUnits(1, 0, c.y, c.fromEnd), c.row) << c.y << " " << c.fromEnd;
    }
}

TEST_F(GridUnitsFindTest, CellAndRangeWithColumnsFirst)
{
    const CGridCellIndices cell = grid.GetCellAtUnits(1, 550, false);
    EXPECT_EQ(cell.m_nRow, 2);
    EXPECT_EQ(cell.m_nCol, 1);
    EXPECT_EQ(grid.GetRangeAtUnits(0, 500, 2, 600), CGridCellRange(1, 0, 2, 1));
    // The right and bottom edges are exclusive: 540 is where row 2 begins, yet only row 1 is
    // returned, and 1 to 2 covers column 1 alone.
    EXPECT_EQ(grid.GetRangeAtUnits(1, 480, 2, 540), CGridCellRange(1, 1, 1, 1));
}

TEST(GridUnits, RangeWithRowsFirstFindsTheColumnsInsideEachRow)
{
    // Days across the columns, placed cell by cell: each row has its own columns.
    CPlainGrid grid(3, 3, 0, 1);
    grid.SetCellColUnits(0, 1, 0, 60);
    grid.SetCellColUnits(0, 2, 60, 120);
    grid.SetCellColUnits(1, 1, 0, 30);
    grid.SetCellColUnits(1, 2, 30, 120);
    // The mask drops the irregular flag and leaves the two direction flags. Columns alone must
    // have units here, or the lookup would not go row by row.
    ASSERT_EQ(grid.m_nUnitsLayoutFlags & 3, 2);
    // Units 40 to 50 lie in column 1 of row 0 (0 to 60) but in column 2 of row 1 (30 to 120). The
    // result spans both, columns 1 to 2.
    EXPECT_EQ(grid.GetRangeAtUnits(40, 0, 50, 2), CGridCellRange(0, 1, 1, 2));
    EXPECT_EQ(grid.GetRangeAtUnits(10, 0, 20, 1), CGridCellRange(0, 1, 0, 1));
}

TEST(GridUnits, SplittingUnitByUnit)
{
    CPlainGrid grid(3, 3);
    grid.SetRowUnits(1, 480, 540);
    CGridCellRanges ranges(CGridCellRange::Units(10, 480, 13, 540, true));
    EXPECT_TRUE(grid.SplitRanges(ranges));
    ASSERT_EQ(ranges.GetCount(), 3);
    std::vector<CRect> pieces;
    for (POSITION pos = ranges.GetHeadPosition(); pos;)
        pieces.push_back(ranges.GetNext(pos).GetUnitsRect());
    // The width of 3 is cut into pieces one unit wide, and the rows' 480 to 540 stays whole. The
    // first piece, 10 to 11, moves to the end of the list and carries the primary flag.
    EXPECT_EQ(pieces, (std::vector<CRect>{{11, 480, 12, 540}, {12, 480, 13, 540}, {10, 480, 11, 540}}));
    EXPECT_TRUE(ranges.GetTail().IsPrimary());

    CGridCellRanges single(CGridCellRange::Units(10, 480, 11, 540));
    // One unit wide leaves nothing to cut: the call returns false and the list keeps its range.
    EXPECT_FALSE(grid.SplitRanges(single));
    EXPECT_EQ(single.GetCount(), 1);
}

TEST(GridUnits, SplittingCellRangesByColumn)
{
    CPlainGrid grid(3, 3);
    grid.SetRowUnits(1, 480, 540);
    CGridCellRanges ranges(CGridCellRange(0, 0, 1, 2));
    EXPECT_TRUE(grid.SplitRanges(ranges));
    EXPECT_EQ(ranges.GetCount(), 3);
    // Columns 0 to 2 become one range each, both rows staying together, and again the piece of the
    // first column ends up last.
    EXPECT_EQ(ranges.GetTail(), CGridCellRange(0, 0, 1, 0));
}

TEST(GridUnits, SplittableOnlyWhenTheLinesVary)
{
    CPlainGrid grid(3, 3);
    EXPECT_FALSE(grid.CanSplitRange(CGridCellRange(0, 0, 1, 2)));
    grid.SetCellRowUnits(0, 1, 480, 540);
    grid.SetCellRowUnits(1, 1, 500, 540);
    EXPECT_TRUE(grid.CanSplitRange(CGridCellRange(0, 0, 1, 2)));
    // Even with units in the rows, a range needs more than one column to be split. The same holds
    // for units: 10 to 12 is two wide, 10 to 11 only one.
    EXPECT_FALSE(grid.CanSplitRange(CGridCellRange(0, 0, 1, 0)));
    EXPECT_TRUE(grid.CanSplitRange(CGridCellRange::Units(10, 480, 12, 540)));
    EXPECT_FALSE(grid.CanSplitRange(CGridCellRange::Units(10, 480, 11, 540)));
}

TEST(GridUnits, OrientationWithANewLayoutDropsTheZoom)
{
    CPlainGrid grid(2, 2);
    grid.SetUnitsOrientation(7, false, false);
    grid.m_nZoomWidth = 900;
    grid.m_nZoomHeight = 700;
    grid.m_nMinBodyColWidth = 30;
    grid.m_nMinBodyRowHeight = 20;
    // The same first argument with another orientation keeps the zoom and the minimum sizes; the
    // change from 7 to 8 below resets all four to 0.
    grid.SetUnitsOrientation(7, true, false);
    EXPECT_EQ(grid.m_nZoomWidth, 900);
    EXPECT_EQ(grid.m_nMinBodyRowHeight, 20);
    grid.SetUnitsOrientation(8, true, false);
    EXPECT_EQ(grid.m_nZoomWidth, 0);
    EXPECT_EQ(grid.m_nZoomHeight, 0);
    EXPECT_EQ(grid.m_nMinBodyColWidth, 0);
    EXPECT_EQ(grid.m_nMinBodyRowHeight, 0);
}

TEST(GridUnits, RangeUnitsByForm)
{
    CPlainGrid grid(3, 3);
    EXPECT_EQ(grid.GetRangeUnits(CGridCellRange::Units(5, 6, 7, 8)), CRect(5, 6, 7, 8));
    // Without placed units a block is measured by index with exclusive ends, so cells 1 to 2
    // become 1 to 3. An inner range answers with its own area instead.
    EXPECT_EQ(grid.GetRangeUnits(CGridCellRange(1, 1, 2, 2)), CRect(1, 1, 3, 3));
    EXPECT_EQ(grid.GetRangeUnits(CGridCellRange(CGridCellIndices(1, 1, 0, false, 20, 30, 40, 50))),
              CRect(20, 30, 40, 50));
    EXPECT_EQ(grid.GetRangeSpanUnits(CGridCellRange(1, 1)), grid.GetUnitsExtents());
}

TEST(GridUnits, CellRectsLaidOutRowByRow)
{
    CPlainGrid grid(0, 0);
    // Set while the grid is empty, so that the rows and columns added next are created with this
    // size.
    grid.SetDefaultCellSize(10, 5);
    grid.SetRowCount(3);
    grid.SetColCount(3);
    CList<CRect> pixels;
    CList<CRect> units;
    grid.GetRangeCellRects(1, 1, 2, 2, 100, 200, pixels, units);
    // The head and tail are read next, which an empty list does not allow.
    ASSERT_EQ(pixels.GetCount(), 4);
    const CRect first = pixels.GetHead();
    const CRect last = pixels.GetTail();
    const CRect lastUnits = units.GetTail();
    // Each cell takes its size plus one pixel, 11 by 6, so column 2 starts at 111, exactly where
    // column 1 ends.
    EXPECT_EQ(first, CRect(100, 200, 111, 206));
    EXPECT_EQ(last, CRect(111, 206, 122, 212));
    EXPECT_EQ(lastUnits, CRect(2, 2, 3, 3));
}

}  // namespace
