#include "platform/grid/GridCells.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GridCellsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cells.SetRowCount(6));
        ASSERT_TRUE(cells.SetColCount(4));
        ASSERT_TRUE(cells.SetFrozenRows(2, 1));
        for (int row = 0; row <= 6; ++row)
            ASSERT_TRUE(cells.SetValue(row, 1, CString(static_cast<wchar_t>(L'A' + row - 1))));
        ASSERT_TRUE(cells.SetRowHeight(3, 33));
        ASSERT_TRUE(cells.HideRows(4, 4, true));
        ASSERT_TRUE(cells.SetCoveredCells(CGXRange(5, 2, 6, 3)));
    }

    CString Column1() const
    {
        CString text;
        for (int row = 1; row <= cells.GetRowCount(); ++row)
            text += cells.GetValue(row, 1).IsEmpty() ? CString(L".") : cells.GetValue(row, 1);
        return text;
    }

    CGXGridCells cells;
};

}  // namespace

// Rows carry their cells, sizes and hidden states, and covered blocks follow them; a change
// that would tear a block apart is refused.
TEST_F(GridCellsTest, RowsMoveWithWhatTheyHold)
{
    ASSERT_TRUE(cells.InsertRows(2, 2));
    EXPECT_EQ(Column1(), CString(L"A..BCDEF"));
    EXPECT_EQ(cells.GetFrozenRows(), 4);
    EXPECT_EQ(cells.GetHeaderRows(), 1);
    EXPECT_EQ(cells.GetRowHeight(5), 33);
    EXPECT_TRUE(cells.IsRowHidden(6));
    EXPECT_EQ(cells.GetCoveredCells(8, 3), CGXRange(7, 2, 8, 3));

    ASSERT_TRUE(cells.MoveRows(7, 8, 1));
    EXPECT_EQ(Column1(), CString(L"EFA..BCD"));
    EXPECT_EQ(cells.GetCoveredCells(1, 2), CGXRange(1, 2, 2, 3));
    EXPECT_FALSE(cells.MoveRows(2, 2, 5));
    EXPECT_EQ(Column1(), CString(L"EFA..BCD"));

    ASSERT_TRUE(cells.RemoveRows(2, 4));
    EXPECT_EQ(Column1(), CString(L"E.BCD"));
    EXPECT_EQ(cells.GetCoveredCells(1, 3), CGXRange(1, 2, 1, 3));
    EXPECT_EQ(cells.GetValue(0, 1), CString(L"@"));
}

TEST_F(GridCellsTest, ColumnsMoveWithTheirCells)
{
    ASSERT_TRUE(cells.InsertCols(1, 1));
    EXPECT_EQ(cells.GetValue(2, 2), CString(L"B"));
    EXPECT_EQ(cells.GetValue(2, 1), CString());
    EXPECT_EQ(cells.GetCoveredCells(5, 3), CGXRange(5, 3, 6, 4));
    ASSERT_TRUE(cells.MoveCols(2, 2, 5));
    EXPECT_EQ(cells.GetValue(3, 5), CString(L"C"));
    EXPECT_EQ(cells.GetCoveredCells(6, 3), CGXRange(5, 2, 6, 3));
    ASSERT_TRUE(cells.RemoveCols(5, 5));
    EXPECT_EQ(cells.GetColCount(), 4);
    EXPECT_EQ(cells.GetValue(3, 4), CString());
}

TEST_F(GridCellsTest, RangeWidensToWholeBlocks)
{
    ASSERT_TRUE(cells.SetCoveredCells(CGXRange(3, 3, 5, 4)) == FALSE);
    // The first block widens the range to a cell of the second one.
    ASSERT_TRUE(cells.SetCoveredCells(CGXRange(4, 1, 5, 1)));
    EXPECT_EQ(cells.ExpandToCovered(CGXRange(6, 1, 6, 2)), CGXRange(4, 1, 6, 3));
    EXPECT_EQ(cells.ExpandToCovered(CGXRange(1, 1)), CGXRange(1, 1));
    ASSERT_TRUE(cells.RemoveCoveredCells(4, 1));
    EXPECT_EQ(cells.ExpandToCovered(CGXRange(6, 1, 6, 2)), CGXRange(5, 1, 6, 3));
}

// Every change with bad input answers FALSE and leaves the cells, sizes, hidden states and blocks
// as they were.
TEST_F(GridCellsTest, RefusesBadInputAndChangesNothing)
{
    CGXStyle style;
    style.m_maxLength = 3;
    CGXRange badType(1, 1);
    badType.m_nType = 4;
    const std::function<BOOL(CGXGridCells&)> changes[] = {
        [](CGXGridCells& c) { return c.SetRowCount(-1); },
        [](CGXGridCells& c) { return c.InsertRows(2, -3); },
        [](CGXGridCells& c) { return c.InsertRows(8, 1); },
        [](CGXGridCells& c) { return c.InsertRows(0, 1); },
        [](CGXGridCells& c) { return c.InsertCols(6, 1); },
        [](CGXGridCells& c) { return c.RemoveRows(3, 2); },
        [](CGXGridCells& c) { return c.RemoveRows(5, 7); },
        [](CGXGridCells& c) { return c.RemoveCols(0, 1); },
        [](CGXGridCells& c) { return c.MoveRows(1, 2, 6); },
        [](CGXGridCells& c) { return c.MoveRows(6, 6, 2); },
        [](CGXGridCells& c) { return c.MoveCols(3, 3, 1); },
        [](CGXGridCells& c) { return c.SetValue(7, 1, L"x"); },
        [](CGXGridCells& c) { return c.SetValue(1, -1, L"x"); },
        [&](CGXGridCells& c) { return c.ChangeCellStyle(1, 5, style, false); },
        [&](CGXGridCells& c) { return c.ChangeRowStyle(-1, style, false); },
        [](CGXGridCells& c) { return c.SetRowHeight(2, -2); },
        [](CGXGridCells& c) { return c.SetColWidth(9, 10); },
        [](CGXGridCells& c) { return c.HideRows(3, 9, true); },
        [](CGXGridCells& c) { return c.HideCols(2, 1, true); },
        [](CGXGridCells& c) { return c.SetFrozenRows(7, 0); },
        [](CGXGridCells& c) { return c.SetFrozenCols(1, 2); },
        [](CGXGridCells& c) { return c.SetCoveredCells(CGXRange(6, 3, 7, 4)); },
        [](CGXGridCells& c) { return c.SetCoveredCells(CGXRange(4, 1, 5, 2)); },
        [](CGXGridCells& c) { return c.SetCoveredCells(CGXRange(1, 1)); },
        [&](CGXGridCells& c) { return c.SetCoveredCells(badType); },
        [](CGXGridCells& c) { return c.SetCoveredCells(CGXRange::Rows(1, 2)); },
        [](CGXGridCells& c) { return c.RemoveCoveredCells(1, 1); },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(testing::Message() << "change " << index++);
        EXPECT_FALSE(change(cells));
        EXPECT_EQ(Column1(), CString(L"ABCDEF"));
        EXPECT_EQ(cells.GetRowCount(), 6);
        EXPECT_EQ(cells.GetColCount(), 4);
        EXPECT_EQ(cells.GetFrozenRows(), 2);
        EXPECT_EQ(cells.GetFrozenCols(), 0);
        EXPECT_EQ(cells.GetRowHeight(3), 33);
        EXPECT_EQ(cells.GetRowHeight(2), -1);
        EXPECT_TRUE(cells.IsRowHidden(4));
        EXPECT_FALSE(cells.IsRowHidden(3));
        EXPECT_EQ(cells.GetCellStyle(1, 4), nullptr);
        EXPECT_EQ(cells.GetCoveredCells(6, 3), CGXRange(5, 2, 6, 3));
        EXPECT_FALSE(cells.GetCoveredCells(4, 1).m_bValid);
    }
    EXPECT_EQ(cells.GetValue(7, 1), CString());
    EXPECT_EQ(cells.GetRowHeight(99), -1);
    EXPECT_EQ(cells.GetCellStyle(-1, 0), nullptr);
}
