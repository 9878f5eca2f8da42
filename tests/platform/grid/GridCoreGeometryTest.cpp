/*
 * Pins down where a grid places its cells when rows and columns are frozen, scrolled, hidden,
 * resized and covered all at once. The layout is made in SetUp, and the table test reads it at two
 * zooms through visibility, rectangles and hit tests, with expected numbers that can be summed by
 * hand from the sizes. The remaining tests cover the sizes of hidden rows, refused values and the
 * space that borders take from a cell.
 */
#include "platform/grid/GridCore.h"

#include <gtest/gtest.h>

namespace {

// A grid of 10 rows by 8 columns in 300 x 200 pixels: row 1 a further header row and frozen,
// column 1 frozen, scrolled to row 3 and column 3, row 4 and column 4 hidden, row 5 40 pixels
// high, column 0 30 pixels wide, and a covered block over rows 6 to 7 and columns 5 to 6.
class GridCoreGeometryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The counts come first, because sizing or hiding rows and columns that do not exist is
        // refused. The scroll position comes last, as the frozen rows limit it.
        ASSERT_TRUE(grid.SetRowCount(10));
        ASSERT_TRUE(grid.SetColCount(8));
        ASSERT_TRUE(grid.SetDefaultRowHeight(20));
        ASSERT_TRUE(grid.SetDefaultColWidth(50));
        ASSERT_TRUE(grid.SetColWidth(0, 0, 30));
        ASSERT_TRUE(grid.SetRowHeight(5, 5, 40));
        ASSERT_TRUE(grid.SetFrozenRows(1, 1));
        ASSERT_TRUE(grid.SetFrozenCols(1, 0));
        ASSERT_TRUE(grid.HideRows(4, 4, true));
        ASSERT_TRUE(grid.HideCols(4, 4, true));
        ASSERT_TRUE(grid.SetCoveredCells(CGXRange(6, 5, 7, 6)));
        grid.SetGridRect(CRect(0, 0, 300, 200));
        ASSERT_TRUE(grid.SetTopRow(3));
        ASSERT_TRUE(grid.SetLeftCol(3));
    }

    CGXGridCore grid;
};

struct Hit {
    POINT point;
    GridHit hit;
    int row;
    int col;
};

}  // namespace

TEST_F(GridCoreGeometryTest, PlacesRowsAndColumnsAtEachZoom)
{
    struct Case {
        int zoom;
        int lastRow;
        int lastCol;
        int lastFullRow;
        CRect cell55;
        // The whole covered block, which GetCellRect gives even when asked for its last cell.
        CRect block;
        CRect rows3to5;
        std::vector<Hit> hits;
    };
    // Across at 100: column 0 ends at 30, frozen column 1 at 80, column 3 at 130, and with 4
    // hidden, column 5 spans 130 to 180. Down: rows 0, 1 and 3 end at 60, so the 40-pixel row 5
    // ends at 100, and row 10 ends at exactly 200, fully visible. At 150 each size is half as
    // large again: row 7 runs from 180 to 210 and is cut off, leaving 6 as the last full row.
    // Rectangles are not clipped to the grid's 300 pixels, hence 330 and 345.
    const Case cases[] = {
        {100, 10, 8, 10, {130, 60, 180, 100}, {130, 100, 230, 140}, {0, 40, 330, 100},
            {{{10, 10}, GridHit::corner, 0, 0}, {{10, 30}, GridHit::corner, 1, 0},
                {{10, 50}, GridHit::rowHeader, 3, 0}, {{10, 59}, GridHit::rowBorder, 3, 0},
                {{100, 10}, GridHit::colHeader, 0, 3}, {{128, 10}, GridHit::colBorder, 0, 3},
                {{150, 80}, GridHit::cell, 5, 5}, {{150, 110}, GridHit::cell, 6, 5}, {{290, 10}, GridHit::colHeader, 0, 8},
                {{10, 250}, GridHit::none, -1, -1}}},
        {150, 7, 6, 6, {195, 90, 270, 150}, {195, 150, 345, 210}, {0, 60, 345, 150},
            {{{10, 40}, GridHit::corner, 1, 0}, {{10, 140}, GridHit::rowHeader, 5, 0}, {{200, 100}, GridHit::cell, 5, 5},
                {{299, 199}, GridHit::cell, 7, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        // Both cases use the same grid, so this also shows that a zoom leaves the top row and left
        // column in place.
        ASSERT_TRUE(grid.SetZoom(c.zoom));
        EXPECT_EQ(grid.GetTopRow(), 3);
        EXPECT_EQ(grid.GetLeftCol(), 3);
        EXPECT_EQ(grid.GetLastVisibleRow(), c.lastRow);
        EXPECT_EQ(grid.GetLastVisibleCol(), c.lastCol);
        EXPECT_TRUE(grid.IsRowFullyVisible(c.lastFullRow));
        EXPECT_FALSE(grid.IsRowFullyVisible(c.lastFullRow + 1));
        // Row 2 is scrolled away between frozen row 1 and top row 3, and row 4 is hidden.
        EXPECT_FALSE(grid.IsRowFullyVisible(2));
        EXPECT_FALSE(grid.IsRowFullyVisible(4));
        EXPECT_EQ(grid.CalcRectFromRowCol(5, 5), c.cell55);
        EXPECT_EQ(grid.GetCellRect(7, 6), c.block);
        EXPECT_EQ(grid.CalcRectFromRange(CGXRange::Rows(3, 5)), c.rows3to5);
        // Empty rectangles come from a hidden row, a hidden column, a row scrolled out of view and
        // a row past the last.
        EXPECT_TRUE(grid.CalcRectFromRowCol(4, 5).IsRectEmpty());
        EXPECT_TRUE(grid.CalcRectFromRowCol(5, 4).IsRectEmpty());
        EXPECT_TRUE(grid.CalcRectFromRowCol(2, 5).IsRectEmpty());
        EXPECT_TRUE(grid.CalcRectFromRowCol(11, 1).IsRectEmpty());
        // The range touches the block at (7, 5), so it grows to take in all of it: up to row 6 and
        // right to column 6.
        EXPECT_EQ(grid.GetCells().ExpandToCovered(CGXRange(7, 3, 7, 5)), CGXRange(6, 3, 7, 6));
        for (const Hit& hit : c.hits) {
            SCOPED_TRACE(testing::Message() << "at " << hit.point.x << "," << hit.point.y);
            int row = 0;
            int col = 0;
            // Near an edge the border wins: y 59 is one pixel short of row 3's end at 60, and x
            // 128 two short of column 3's at 130. In the covered block the cell under the point is
            // reported, such as (7, 6), not the block's first. A miss must overwrite the zeros
            // above with -1.
            EXPECT_EQ(grid.HitTest(hit.point, row, col), hit.hit);
            EXPECT_EQ(row, hit.row);
            EXPECT_EQ(col, hit.col);
        }
    }
}

// A hidden row keeps its size for when it shows again; a bad size or zoom is refused.
TEST_F(GridCoreGeometryTest, HiddenRowsKeepTheirSize)
{
    // The size is accepted while the row is hidden, though the height reads 0 until it shows
    // again.
    ASSERT_TRUE(grid.SetRowHeight(4, 4, 25));
    EXPECT_EQ(grid.GetRowHeight(4), 0);
    ASSERT_TRUE(grid.HideRows(4, 4, false));
    EXPECT_EQ(grid.GetRowHeight(4), 25);
    EXPECT_EQ(grid.GetRowHeight(11), -1);
    EXPECT_FALSE(grid.SetZoom(0));
    EXPECT_FALSE(grid.SetZoom(-50));
    EXPECT_EQ(grid.GetZoom(), 100);
    // Row 1 is frozen and cannot be scrolled to, and 11 is past the last row; both leave the top
    // row at 3.
    EXPECT_FALSE(grid.SetTopRow(1));
    EXPECT_FALSE(grid.SetTopRow(11));
    EXPECT_EQ(grid.GetTopRow(), 3);
}

TEST_F(GridCoreGeometryTest, InnerRectLeavesOutTheBordersThatDraw)
{
    CGXStyle style = grid.LookupStyleRowCol(5, 5);
    // Each of the two pens takes one pixel although its second value is 0: the left edge goes from
    // 10 to 11 and the bottom from 30 to 29. The top and right edges stay where they are.
    style.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, 0};
    style.m_borders[kGridBorderBottom] = CGXPen{2, 0};
    EXPECT_EQ(grid.GetInnerRect(5, 5, CRect(10, 10, 50, 30), style), CRect(11, 10, 50, 29));
}
