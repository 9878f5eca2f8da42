/*
 * Checks a range that takes one of three forms: a block of cells, a rectangle of units, or an
 * inner range that holds one position with its area. The tests cover validity, equality,
 * containment, the bounding union and merging, within a form and across forms. Equality leaves out
 * the primary flag and the lanes, so tests that care about them read them separately. A default
 * range is empty and serves as the answer when two ranges do not merge.
 */
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridCellRange.h"

#include <gtest/gtest.h>

namespace {

const CGridCellIndices kLane0(1, 2, 0, false, 10, 0, 20, 5, 0, 3);
// Differs from the first position in its lane alone, so the two are equal although they stand for
// different lanes.
const CGridCellIndices kLane1(1, 2, 0, false, 10, 0, 20, 5, 1, 3);

TEST(GridCellRange, FormsAndTheirValidity)
{
    // Cell bounds are inclusive, so first and last may be the same, but units need a right edge
    // beyond the left. A unit rectangle of one by one is not a single cell, because units do not
    // name a cell.
    const struct {
        const char* what;
        CGridCellRange range;
        bool valid;
        bool single;
    } cases[] = {
        {"one cell", CGridCellRange(2, 3), true, true},
        {"the empty range", CGridCellRange(-1, -1), false, false},
        {"first row after last", CGridCellRange(5, 0, 4, 0), false, false},
        {"a block", CGridCellRange(0, 0, 1, 1), true, false},
        {"units without right", CGridCellRange::Units(0, 0, 0, 5), false, false},
        {"units one by one", CGridCellRange::Units(0, 0, 1, 1), true, false},
        {"an inner range", CGridCellRange(kLane0), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.range.IsValid(), c.valid) << c.what;
        EXPECT_EQ(c.range.IsSingleCell(), c.single) << c.what;
    }
    const CGridCellRange single(2, 3);
    // A range made from one row and column has no last bounds of its own; the getters fall back to
    // the first ones.
    EXPECT_EQ(single.GetLastRow(), 2);
    EXPECT_EQ(single.GetLastCol(), 3);
    EXPECT_FALSE(single.HasCellIndices());
    EXPECT_TRUE(CGridCellRange(kLane0).HasCellIndices());
    EXPECT_EQ(CGridCellRange(kLane0).GetFirstRow(), 1);
    EXPECT_EQ(CGridCellRange(kLane0).GetLastCol(), 2);
    EXPECT_EQ(CGridCellRange::Units(1, 2, 3, 4).GetUnitsRect(), CRect(1, 2, 3, 4));
    // The getters read the same bounds in either form, with top as the first row and left as the
    // first column. Check the form before using such a value as a row index.
    EXPECT_EQ(CGridCellRange::Units(1, 2, 3, 4).GetFirstRow(), 2);  // the top
    EXPECT_EQ(CGridCellRange(kLane0).GetAreaRect(), CRect(10, 0, 20, 5));
    // The area belongs to inner ranges and the unit rectangle to unit ranges; asked of another
    // form, each getter returns an empty rectangle.
    EXPECT_EQ(CGridCellRange(0, 0, 1, 1).GetAreaRect(), CRect());
    EXPECT_EQ(CGridCellRange(kLane0).GetUnitsRect(), CRect());
}

TEST(GridCellRange, ConstructionFromPositionsAndSettersKeepThePrimaryFlag)
{
    // The corners may come in any order: rows 3 and 1 with columns 1 and 4 give rows 1 to 3 and
    // columns 1 to 4, and differing inner indexes are dropped. Two equal positions, as in the next
    // check, keep the inner cell instead.
    EXPECT_EQ(CGridCellRange(CGridCellIndices(3, 1, 0), CGridCellIndices(1, 4, 2)), CGridCellRange(1, 1, 3, 4));
    EXPECT_EQ(CGridCellRange(kLane0, kLane1), CGridCellRange(kLane0));
    // With an inner index of -1 the position names the whole cell, so the result is a plain cell
    // range.
    EXPECT_FALSE(CGridCellRange(CGridCellIndices(3, 1, -1)).HasCellIndices());

    CGridCellRange range(0, 0, -1, -1, true);
    range.SetUnits(0, 0, 10, 10);
    EXPECT_TRUE(range.IsUnits());
    EXPECT_TRUE(range.IsPrimary());
    range.SetCellIndices(kLane0);
    EXPECT_EQ(range, CGridCellRange(kLane0));
    // Going back to cells has to drop the inner cell set before, or the range would keep its old
    // form.
    range.Set(4, 5);
    EXPECT_EQ(range, CGridCellRange(4, 5, 4, 5));
    EXPECT_FALSE(range.HasCellIndices());
    // The comparisons above cannot show this, since equality ignores the flag.
    EXPECT_TRUE(range.IsPrimary());

    EXPECT_EQ(CGridCellRange::Units(0, 0, 5, 5).GetFirstCellIndices(), CGridCellIndices(0, 0, -1));
    EXPECT_EQ(CGridCellRange(kLane0).GetFirstCellIndices(), kLane0);
    EXPECT_EQ(CGridCellRange(1, 2, 3, 4).GetFirstCellIndices(), CGridCellIndices(1, 2, -1));
    EXPECT_EQ(CGridCellRange(1, 2, 3, 4).GetLastCellIndices(), CGridCellIndices(3, 4, -1));
    // Only an inner range holds a position; other forms return an unset one.
    EXPECT_EQ(CGridCellRange::Units(0, 0, 5, 5).GetCellIndices(), CGridCellIndices());
}

TEST(GridCellRange, EqualityAcrossFormsLanesAndAreas)
{
    // The form is part of equality: the same four numbers as units and as cells differ, and so do
    // an inner range and the cell around it. The area counts too, a right edge of 20 against one
    // of 30.
    const struct {
        const char* what;
        CGridCellRange a;
        CGridCellRange b;
        bool equal;
    } cases[] = {
        {"units and cells of the same numbers", CGridCellRange::Units(0, 0, 1, 1), CGridCellRange(0, 0, 1, 1), false},
        {"two lanes of one inner cell", CGridCellRange(kLane0), CGridCellRange(kLane1), true},
        {"other areas", CGridCellRange(kLane0), CGridCellRange(CGridCellIndices(1, 2, 0, false, 10, 0, 30, 5)), false},
        {"an inner range and its cell", CGridCellRange(kLane0), CGridCellRange(1, 2), false},
        {"the primary flag", CGridCellRange(1, 2, 3, 4, true), CGridCellRange(1, 2, 3, 4), true},
        {"units", CGridCellRange::Units(0, 0, 1, 2), CGridCellRange::Units(0, 0, 1, 2, true), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // The operands are swapped here, which also checks that equality is symmetric.
        EXPECT_EQ(c.b != c.a, !c.equal) << c.what;
    }
}

TEST(GridCellRange, ContainsExactlyOrNot)
{
    const CGridCellIndices inside(1, 2, 0, false, 12, 1, 18, 4);
    const CGridCellIndices whole(1, 2, 0, false, 10, 0, 20, 5);
    const CGridCellIndices past(1, 2, 0, false, 12, 1, 21, 4);
    // A unit range looks at the position's area and never at its cell, so a position without an
    // area is contained even when an exact match is asked for. A block of cells looks only at row
    // and column, so inner index 5 does not matter.
    const struct {
        const char* what;
        CGridCellRange range;
        CGridCellIndices position;
        bool exact;
        bool contained;
    } cases[] = {
        {"units, inside", CGridCellRange::Units(10, 0, 20, 5), inside, false, true},
        {"units, inside but not exact", CGridCellRange::Units(10, 0, 20, 5), inside, true, false},
        {"units, exact", CGridCellRange::Units(10, 0, 20, 5), whole, true, true},
        {"units, past", CGridCellRange::Units(10, 0, 20, 5), past, false, false},
        {"units, no area", CGridCellRange::Units(10, 0, 20, 5), CGridCellIndices(7, 7, 0), true, true},
        {"inner, inside", CGridCellRange(whole), inside, false, true},
        {"inner, another inner cell", CGridCellRange(whole), CGridCellIndices(1, 2, 1), false, false},
        {"cells, in the block", CGridCellRange(0, 0, 2, 2), CGridCellIndices(2, 1, 5), false, true},
        {"cells, outside", CGridCellRange(0, 0, 2, 2), CGridCellIndices(3, 1, 5), false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range.Contains(c.position, c.exact), c.contained) << c.what;
    EXPECT_TRUE(CGridCellRange::Units(0, 0, 10, 10).ContainsUnits(2, 2, 10, 10));
    EXPECT_FALSE(CGridCellRange::Units(0, 0, 10, 10).ContainsUnits(2, 2, 11, 10));
    // A range of cells never contains units, even where the numbers would fit.
    EXPECT_FALSE(CGridCellRange(0, 0, 10, 10).ContainsUnits(2, 2, 3, 3));
    EXPECT_TRUE(CGridCellRange::Units(0, 0, 10, 10).IntersectsUnits(RECT{9, 9, 12, 12}));
    // Right edges are exclusive: a rectangle that starts at 10 only touches the range, while one
    // that starts at 9 overlaps it by one unit.
    EXPECT_FALSE(CGridCellRange::Units(0, 0, 10, 10).IntersectsUnits(RECT{10, 0, 12, 12}));
}

// Expected values as the getters report them, so a missing last bound appears as the first one.
struct RangeBounds {
    int firstRow;
    int firstCol;
    int lastRow;
    int lastCol;
};

void ExpectBounds(const CGridCellRange& range, RangeBounds bounds, const char* what)
{
    EXPECT_EQ(range.GetFirstRow(), bounds.firstRow) << what;
    EXPECT_EQ(range.GetFirstCol(), bounds.firstCol) << what;
    EXPECT_EQ(range.GetLastRow(), bounds.lastRow) << what;
    EXPECT_EQ(range.GetLastCol(), bounds.lastCol) << what;
}

TEST(GridCellRange, BoundingUnionReplacesOnlyThisRangesUnsetBounds)
{
    const CGridCellRange empty(-1, -1);
    ExpectBounds(empty.BoundingUnion(CGridCellRange(2, 3)), {2, 3, 2, 3}, "empty with a cell");
    // The order of the operands matters. The other range's -1 takes part in the minimum like any
    // number, so the first row and column become -1 and the result is invalid. With the empty
    // range on the left, as above, the unset bounds are replaced instead.
    const CGridCellRange cellWithEmpty = CGridCellRange(2, 3).BoundingUnion(empty);
    ExpectBounds(cellWithEmpty, {-1, -1, 2, 3}, "a cell with empty");
    EXPECT_FALSE(cellWithEmpty.IsValid());
    const CGridCellRange block(0, 0, 1, 1, true);
    // Ranges of different forms have no common bounds, so the left operand comes back unchanged,
    // its primary flag included.
    const CGridCellRange acrossForms = block.BoundingUnion(CGridCellRange::Units(0, 0, 9, 9));
    ExpectBounds(acrossForms, {0, 0, 1, 1}, "cells with units");
    EXPECT_TRUE(acrossForms.IsPrimary());  // a copy
    EXPECT_EQ(CGridCellRange::Units(0, 0, 2, 2).BoundingUnion(CGridCellRange(5, 5)), CGridCellRange::Units(0, 0, 2, 2));
    const CGridCellRange units = CGridCellRange::Units(0, 0, 2, 2, true).BoundingUnion(CGridCellRange::Units(5, 1, 6, 3));
    EXPECT_EQ(units, CGridCellRange::Units(0, 0, 6, 3));
    // A union that is really computed drops the flag, unlike the copy above.
    EXPECT_FALSE(units.IsPrimary());
    // An empty unit rectangle adds nothing; its zeros do not move any edge.
    EXPECT_EQ(CGridCellRange::Units(0, 0, 2, 2).BoundingUnion(CGridCellRange::Units(0, 0, 0, 0)),
              CGridCellRange::Units(0, 0, 2, 2));
    ExpectBounds(CGridCellRange(0, 0).BoundingUnion(CGridCellRange(3, 4, 5, 5, true)), {0, 0, 5, 5}, "two blocks");
    // A single cell takes the other's inner cell only when it has none of its own.
    EXPECT_EQ(CGridCellRange(1, 2).BoundingUnion(CGridCellRange(kLane0)), CGridCellRange(kLane0));
    // A range with an inner cell of its own loses it in the union and widens to the plain cell.
    // This happens even when it is joined with itself.
    EXPECT_EQ(CGridCellRange(kLane0).BoundingUnion(CGridCellRange(1, 2)), CGridCellRange(1, 2));
    EXPECT_EQ(CGridCellRange(kLane0).BoundingUnion(CGridCellRange(kLane0)), CGridCellRange(1, 2));
}

TEST(GridCellRange, MergeWithJoinsRangesThatMakeOne)
{
    const CGridCellIndices inside(1, 2, 0, false, 12, 1, 18, 4);
    const CGridCellIndices left(1, 2, 0, false, 0, 0, 10, 5, 1, 3);
    const CGridCellIndices right(1, 2, 0, true, 10, 0, 20, 5, 2, 3);
    const CGridCellRange none;
    // Two ranges merge if they overlap or touch along a full side. Cells touch when one starts
    // right after the other ends (row 0, then row 1), units when the edges are equal (right 2,
    // left 2). Overlapping ranges become their bounding box, even where it covers cells that
    // neither had: rows and columns 0 to 2 with 1 to 3 give 0 to 3, including row 0, column 3.
    const struct {
        const char* what;
        CGridCellRange a;
        CGridCellRange b;
        CGridCellRange merged;
    } cases[] = {
        {"cells one below the other", CGridCellRange(0, 0, 0, 2), CGridCellRange(1, 0, 1, 2), CGridCellRange(0, 0, 1, 2)},
        {"cells below, other columns", CGridCellRange(0, 0, 0, 2), CGridCellRange(1, 0, 1, 1), none},
        {"cells side by side", CGridCellRange(0, 0, 1, 0), CGridCellRange(0, 1, 1, 1), CGridCellRange(0, 0, 1, 1)},
        {"cells with a gap", CGridCellRange(0, 0), CGridCellRange(0, 2), none},
        {"cells overlapping", CGridCellRange(0, 0, 2, 2), CGridCellRange(1, 1, 3, 3), CGridCellRange(0, 0, 3, 3)},
        {"units side by side", CGridCellRange::Units(0, 0, 2, 4), CGridCellRange::Units(2, 0, 5, 4),
         CGridCellRange::Units(0, 0, 5, 4)},
        {"units with a gap", CGridCellRange::Units(0, 0, 2, 4), CGridCellRange::Units(3, 0, 5, 4), none},
        {"units touching with other tops", CGridCellRange::Units(0, 0, 2, 4), CGridCellRange::Units(2, 1, 5, 4), none},
        {"units one above the other", CGridCellRange::Units(0, 0, 2, 4), CGridCellRange::Units(0, 4, 2, 6),
         CGridCellRange::Units(0, 0, 2, 6)},
        {"units overlapping", CGridCellRange::Units(0, 0, 3, 4), CGridCellRange::Units(2, 2, 5, 6),
         CGridCellRange::Units(0, 0, 5, 6)},
        {"units and cells", CGridCellRange::Units(0, 0, 2, 2), CGridCellRange(0, 0, 2, 2), none},
        {"an inner range inside units", CGridCellRange::Units(10, 0, 20, 5), CGridCellRange(inside),
         CGridCellRange::Units(10, 0, 20, 5)},
        {"units around this inner range", CGridCellRange(inside), CGridCellRange::Units(10, 0, 20, 5),
         CGridCellRange::Units(10, 0, 20, 5)},
        {"an inner range in a block", CGridCellRange(0, 0, 3, 3), CGridCellRange(CGridCellIndices(1, 2, 0)),
         CGridCellRange(0, 0, 3, 3)},
        {"another inner cell", CGridCellRange(CGridCellIndices(1, 2, 0)), CGridCellRange(CGridCellIndices(1, 2, 1)),
         none},
        {"lanes side by side", CGridCellRange(left), CGridCellRange(right),
         CGridCellRange::Units(0, 0, 20, 5)},
        {"an inner range with an area and a cell", CGridCellRange(kLane0), CGridCellRange(1, 3), none},
    };
    for (const auto& c : cases) {
        // A pair that cannot be joined gives an empty range, so callers test the result with
        // IsValid.
        const CGridCellRange merged = c.a.MergeWith(c.b);
        EXPECT_EQ(merged, c.merged) << c.what;
        EXPECT_EQ(merged.IsUnits(), c.merged.IsUnits()) << c.what;
    }
    // The same inner cell with other areas stays an inner range, its lanes dropped.
    const CGridCellIndices nextTo(1, 2, 0, false, 20, 0, 30, 5, 1, 3);
    const CGridCellRange joined = CGridCellRange(kLane0).MergeWith(CGridCellRange(nextTo, true));
    // Here the result keeps its inner cell, with an area from 10 to 30, while the lanes side by
    // side in the table became units.
    EXPECT_EQ(joined, CGridCellRange(CGridCellIndices(1, 2, 0, false, 10, 0, 30, 5)));
    EXPECT_TRUE(joined.HasCellIndices());
    // The area now covers more than one lane's share, so the old lane count no longer describes
    // it.
    EXPECT_EQ(joined.GetCellIndices().m_nLanes, 0);
    EXPECT_TRUE(joined.IsPrimary());
    // The flag survives if either of the two ranges had it, here the second.
    EXPECT_TRUE(CGridCellRange(0, 0).MergeWith(CGridCellRange(0, 1, 0, 1, true)).IsPrimary());
    EXPECT_FALSE(CGridCellRange(0, 0).MergeWith(CGridCellRange(0, 1)).IsPrimary());
}

}  // namespace
