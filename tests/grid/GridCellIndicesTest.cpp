/*
 * Checks when two grid positions count as the same, when one lies within another, and how lists of
 * positions compare. A position holds a row, a column, an inner index, a merged flag, an area and
 * a lane with its lane count. The lists build on the equality of single positions, so what that
 * equality ignores is ignored by them as well.
 */
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridRowCol.h"

#include <gtest/gtest.h>

namespace {

TEST(GridCellIndices, PositionsCompareWithoutMergedFlagAndLanes)
{
    const CGridCellIndices base(1, 2, 0, false, 10, 0, 20, 5, 0, 3);
    EXPECT_EQ(base, CGridCellIndices(1, 2, 0, true, 10, 0, 20, 5, 2, 3));
    EXPECT_NE(base, CGridCellIndices(1, 2, 1, false, 10, 0, 20, 5, 0, 3));
    EXPECT_NE(base, CGridCellIndices(1, 2, 0, false, 10, 0, 21, 5, 0, 3));
    EXPECT_FALSE(CGridCellIndices().IsSet());
    EXPECT_FALSE(CGridCellIndices(1, -1, 0).IsSet());
    // An inner index of -1 means the cell as a whole and still counts as set; only the row and
    // column must not be negative.
    EXPECT_TRUE(CGridCellIndices(1, 2, -1).IsSet());
    EXPECT_FALSE(CGridCellIndices(1, 2, 0).HasArea());
    EXPECT_TRUE(base.HasArea());

    CGridCellIndices moved;
    moved.AssignWithArea(base, 30, 1, 40, 2);
    EXPECT_EQ(moved, CGridCellIndices(1, 2, 0, false, 30, 1, 40, 2));
    // Equality ignores lanes, so the comparison above would pass even if the lane count had been
    // lost.
    EXPECT_EQ(moved.m_nLanes, 3);

    EXPECT_EQ(CGridRowCol(CGridCellIndices(4, 7, 0)), CGridRowCol(4, 7));
    EXPECT_EQ(CGridRowCol(4, 7).m_nCol, 7);
    EXPECT_NE(CGridRowCol(4, 7), CGridRowCol(7, 4));
    EXPECT_EQ(CGridRowCol(), CGridRowCol(-1, -1));
}

// An inner index of -1 in the other position accepts whatever lies in that cell. Otherwise the
// inner index must match too, and areas are compared only if both positions have one: 12 to 18
// fits in 10 to 20, 12 to 21 does not.
TEST(GridCellIndices, WithinTakesTheCellTheInnerCellAndItsArea)
{
    const CGridCellIndices inner(1, 2, 0, false, 10, 0, 20, 5);
    const struct {
        const char* what;
        CGridCellIndices position;
        CGridCellIndices other;
        bool within;
    } cases[] = {
        {"the cell alone", inner, CGridCellIndices(1, 2, -1), true},
        {"another cell", inner, CGridCellIndices(1, 3, -1), false},
        {"the same inner cell", inner, inner, true},
        {"another inner cell", inner, CGridCellIndices(1, 2, 1, false, 10, 0, 20, 5), false},
        {"inside its area", CGridCellIndices(1, 2, 0, false, 12, 1, 18, 4), inner, true},
        {"past its area", CGridCellIndices(1, 2, 0, false, 12, 1, 21, 4), inner, false},
        {"without an area", CGridCellIndices(1, 2, 0), inner, true},
        {"in one without an area", inner, CGridCellIndices(1, 2, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.position.IsWithin(c.other), c.within) << c.what;
}

TEST(GridCellIndices, ListsCompareAsSetsOfPositions)
{
    CGridCellIndicesList ab;
    ab.AddTail(CGridCellIndices(0, 0, 0));
    ab.AddTail(CGridCellIndices(0, 1, 0));
    CGridCellIndicesList baa;
    baa.AddTail(CGridCellIndices(0, 1, 0, true));
    baa.AddTail(CGridCellIndices(0, 0, 0));
    baa.AddTail(CGridCellIndices(0, 0, 0));
    // The repeated position and the merged flag make no difference, and neither does the order.
    EXPECT_TRUE(ab == baa);
    CGridCellIndicesList a;
    a.AddTail(CGridCellIndices(0, 0, 0));
    EXPECT_TRUE(a.IsSubsetOf(ab));
    EXPECT_FALSE(ab.IsSubsetOf(a));
    EXPECT_TRUE(a != ab);
    CGridCellIndicesList copy(ab);
    EXPECT_EQ(copy.GetCount(), 2);
    // Assignment replaces the old contents rather than appending to them, so the count falls from
    // 2 to 1.
    copy = a;
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_TRUE(CGridCellIndicesList() == CGridCellIndicesList());
}

}  // namespace
