#include "tests/platform/grid/ComponentGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GridMoveRowsColsImpTest = ComponentGridTest;

TEST_F(GridMoveRowsColsImpTest, InsertedAndRemovedRowsReachTheirHooksAndTheCurrentCellFollows)
{
    ASSERT_TRUE(grid.SetCurrentCell(4, 2, 0));
    ASSERT_TRUE(grid.InsertRows(2, 2));
    int row = -1;
    int col = -1;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 6);
    ASSERT_TRUE(grid.RemoveRows(1, 3));
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(grid.Column(1), "r2c1 r3c1 r4c1 r5c1");
    ASSERT_TRUE(grid.RemoveRows(3, 3));
    EXPECT_FALSE(grid.GetCurrentCell(row, col)) << "the current cell leaves with its row";
    EXPECT_EQ(grid.seen, (std::vector<std::string>{"inserted 2 2", "removed 1 3", "removed 3 3"}));
}

TEST_F(GridMoveRowsColsImpTest, RowsMoveByOrderWithAllTheyHold)
{
    CGXStyle readOnly;
    readOnly.m_readOnly = true;
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 3), readOnly));
    ASSERT_TRUE(grid.SetRowHeight(3, 3, 31));
    ASSERT_TRUE(grid.HideRows(4, 4, true));
    ASSERT_TRUE(grid.SetCoveredCells(CGXRange(2, 1, 3, 2)));
    ASSERT_TRUE(grid.SetCoveredCells(CGXRange(5, 1, 5, 2)));
    ASSERT_TRUE(grid.SetCurrentCell(2, 1, 0));

    ASSERT_TRUE(grid.MoveRowsByOrder(2, {3, 2, 0, 1}));

    EXPECT_EQ(grid.seen, std::vector<std::string>{"moving 2 over r1c1 r2c1 r3c1 r4c1 r5c1: 3 2 0 1"});
    EXPECT_EQ(grid.Column(1), "r1c1 r5c1 r4c1 r2c1 r3c1");
    EXPECT_TRUE(grid.LookupStyleRowCol(4, 3).m_readOnly.value_or(false));
    EXPECT_EQ(grid.GetCells().GetRowHeight(5), 31);
    EXPECT_TRUE(grid.GetCells().IsRowHidden(3));
    EXPECT_FALSE(grid.GetCells().IsRowHidden(4));
    int row = -1;
    int col = -1;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 4);
    EXPECT_FALSE(grid.GetCells().GetCoveredCells(4, 1).m_bValid) << "a block over two moved rows is uncovered";
    EXPECT_EQ(grid.GetCells().GetCoveredCells(2, 2), CGXRange(2, 1, 2, 2)) << "a block in one row moves with it";
}

TEST_F(GridMoveRowsColsImpTest, ABlockOfRowsMovesTogetherEitherWay)
{
    ASSERT_TRUE(grid.MoveRowsTogether(4, 5, 1));
    EXPECT_EQ(grid.Column(1), "r4c1 r5c1 r1c1 r2c1 r3c1");
    ASSERT_TRUE(grid.MoveRowsTogether(1, 2, 4));
    EXPECT_EQ(grid.Column(1), "r1c1 r2c1 r3c1 r4c1 r5c1");
}
