#include "platform/grid/GridRange.h"

#include <gtest/gtest.h>

namespace {

CGXRange OfType(int type, int top, int left, int bottom, int right)
{
    CGXRange range(top, left, bottom, right);
    range.m_nType = type;
    return range;
}

}  // namespace

// Only a valid range of a known type with its bounds in order is taken by a change.
TEST(GridRangeTest, WellFormedRanges)
{
    struct Case {
        CGXRange range;
        bool wellFormed;
    };
    const Case cases[] = {
        {CGXRange(2, 3), true},
        {CGXRange(), false},
        {CGXRange(3, 1, 2, 1), false},
        {CGXRange(-1, 1, 2, 1), false},
        {CGXRange::Rows(2, 4), true},
        {CGXRange::Rows(4, 2), false},
        {OfType(kGridRangeRows, 1, 9, 2, 3), true},
        {CGXRange::Columns(5, 1), false},
        {CGXRange::Table(), true},
        {OfType(4, 1, 1, 1, 1), false},
        {OfType(-1, 1, 1, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.range.m_nType << " " << c.range.m_nTop << "," << c.range.m_nLeft
                                        << "-" << c.range.m_nBottom << "," << c.range.m_nRight);
        EXPECT_EQ(c.range.IsWellFormed(), c.wellFormed);
    }
}

// The normal form gives the cells that each type holds within the bounds that stand in for the
// open ones.
TEST(GridRangeTest, NormalFormsAsCells)
{
    struct Case {
        CGXRange range;
        CGXRange cells;
    };
    const Case cases[] = {
        {CGXRange(2, 2, 3, 9), CGXRange(2, 2, 3, 8)},
        {CGXRange::Rows(3, 4), CGXRange(3, 1, 4, 8)},
        {CGXRange::Columns(0, 2), CGXRange(1, 1, 10, 2)},
        {CGXRange::Table(), CGXRange(1, 1, 10, 8)},
        {CGXRange::Rows(11, 12), CGXRange()},
        {OfType(7, 1, 1, 1, 1), CGXRange()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.range.m_nType << " top " << c.range.m_nTop);
        EXPECT_EQ(c.range.AsCells(1, 1, 10, 8), c.cells);
    }
    EXPECT_TRUE(CGXRange::Rows(3, 4).Contains(4, 1000));
    EXPECT_FALSE(OfType(9, 0, 0, 5, 5).Contains(1, 1));
}

TEST(GridRangeTest, ListHoldsCellsOfItsValidRanges)
{
    CGXRangeList list;
    list.Add(CGXRange(1, 1, 2, 2));
    list.Add(CGXRange::Columns(5, 5));
    list.Add(OfType(kGridRangeTable, 0, 0, 0, 0));
    list.RemoveAt(2);
    list.RemoveAt(7);
    EXPECT_EQ(list.GetCount(), 2U);
    EXPECT_TRUE(list.Contains(2, 2));
    EXPECT_TRUE(list.Contains(40, 5));
    EXPECT_FALSE(list.Contains(3, 3));
}
