/*
 * Checks how the grid turns pixels into cells and units and back. The mapping functions are called
 * without a grid; the other tests use a real child window, because visible ranges, hit tests and
 * scroll limits depend on its client size. Those tests run once for each direction of layout and
 * expect the same client coordinates in both.
 */
#include "PlainGrid.h"

#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The units span 0x00640000, or 6,553,600, so mapping x 1000 multiplies to about 6.5 billion. Half
// the span is 0x00320000, which added to the start gives 0x00330000, and the way back must return
// exactly 1000.
TEST(GridMaps, UnitsWithHighHalvesMapWithoutOverflow)
{
    // A hundred steps of the high half over 2,000 pixels: the products pass 2^31.
    const CRect pixels(0, 0, 2000, 10);
    const CRect units(0x00010000, 0, 0x00650000, 10);
    EXPECT_EQ(CGridBase::MapPointToUnits(pixels, units, CPoint(1000, 0)), CPoint(0x00330000, 0));
    EXPECT_EQ(CGridBase::MapUnitsToPoint(pixels, units, CPoint(0x00330000, 0)), CPoint(1000, 0));
}

TEST(GridMaps, ClampedToTheSourceAndZeroForAnEmptyOne)
{
    const CRect pixels(100, 0, 200, 50);
    const CRect units(0, 480, 10, 540);
    // The point lies right of and above the source, so it is taken as (200, 0).
    EXPECT_EQ(CGridBase::MapPointToUnits(pixels, units, CPoint(250, -5)), CPoint(10, 480));
    EXPECT_EQ(CGridBase::MapUnitsToPoint(pixels, units, CPoint(5, 510)), CPoint(150, 25));
    // One empty side is enough to give (0, 0) on both axes, here no width and below no height.
    EXPECT_EQ(CGridBase::MapPointToUnits(CRect(5, 5, 5, 9), units, CPoint(5, 5)), CPoint(0, 0));
    EXPECT_EQ(CGridBase::MapUnitsToPoint(pixels, CRect(0, 0, 10, 0), CPoint(5, 0)), CPoint(0, 0));
}

// One fixed row and column, columns 50 and rows 20 pixels with the line, in a window of 400 x 300;
// body rows 1 to 4 carry units from 480 on, an hour each, row 5 none. Both directions of layout.
class GridGeometryTest : public testing::TestWithParam<DWORD> {
protected:
    GridGeometryTest()
    {
        m_grid.SetDefaultCellSize(49, 19);
        m_grid.SetRowCount(6);
        m_grid.SetColCount(5);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        for (int row = 1; row <= 4; ++row)
            m_grid.SetRowUnits(row, 480 + 60 * (row - 1), 540 + 60 * (row - 1));
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        // CreateEx names the class below, so it must be registered first.
        CGridBase::RegisterWindowClass();
        m_grid.CreateEx(GetParam(), L"MEROVA_GRID", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                        m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(7));
    }
    ~GridGeometryTest() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CGridCellIndices Hit(CPoint point, bool merged, bool clamp, bool endEdge)
    {
        CGridCellIndices cell;
        m_grid.HitTest(cell, point, merged, clamp, endEdge);
        return cell;
    }

    CWnd m_parent;
    CPlainGrid m_grid{0, 0};
};

// WS_EX_LAYOUTRTL mirrors client coordinates, so x counts from the right there and the tests need
// no second set of numbers.
INSTANTIATE_TEST_SUITE_P(Directions, GridGeometryTest, testing::Values(DWORD{0}, WS_EX_LAYOUTRTL));

TEST_P(GridGeometryTest, PositionsOfLinesAndRanges)
{
    EXPECT_EQ(m_grid.GetColLeft(0), 1);
    EXPECT_EQ(m_grid.GetColLeft(3), 151);
    EXPECT_EQ(m_grid.GetRowTop(2), 41);
    EXPECT_EQ(m_grid.GetRangeRect(CGridCellRange(1, 1, 2, 2), false), CRect(51, 21, 151, 61));
    EXPECT_EQ(m_grid.GetRangeRect(CGridCellRange(), false), CRect(0, 0, 0, 0));
    // The end column 2 is exclusive, which leaves column 1 alone. Units 490 and 530 are a sixth
    // and five sixths of the way through row 1.
    EXPECT_EQ(m_grid.GetRangeRect(CGridCellRange::Units(1, 490, 2, 530), false), CRect(51, 24, 101, 37));
    EXPECT_EQ(m_grid.GetUnitsRangeRect(1, 490, 1, 530, false), CRect(0, 0, 0, 0));
    EXPECT_EQ(m_grid.GetPointAtUnits(1, 510, false), CPoint(51, 31));
}

TEST_P(GridGeometryTest, ScrolledOffColumnLiesBeforeTheFixedColumns)
{
    // Column 3 now follows the fixed column at 51, and column 1 lies two widths of 50 before it.
    m_grid.m_visibleRange.SetFirstCol(3);
    EXPECT_EQ(m_grid.GetColLeft(3), 51);
    EXPECT_EQ(m_grid.GetColLeft(1), -49);
    EXPECT_LT(m_grid.GetColLeft(2), m_grid.GetFixedColsWidth());
}

TEST_P(GridGeometryTest, VisibleRangeHoldsAPartlyShownRowAndCellsInRectDoNot)
{
    // Row 4 starts at y 81 and column 2 at x 101, so the edges 95 and 130 cut both.
    const CGridCellRange visible = m_grid.GetVisibleRange(CRect(0, 0, 130, 95));
    EXPECT_EQ(visible.GetFirstRow(), 1);
    EXPECT_EQ(visible.GetLastRow(), 4);
    EXPECT_EQ(visible.GetLastCol(), 2);
    const CGridCellRange whole = m_grid.GetCellsInRect(CRect(0, 0, 130, 95));
    EXPECT_EQ(whole.GetLastRow(), 3);
    EXPECT_EQ(whole.GetLastCol(), 1);
    EXPECT_EQ(m_grid.GetCellsInRect(CRect(0, 0, 10, 10)).GetLastRow(), -1);
    EXPECT_EQ(m_grid.GetVisibleRange(CRect()).GetLastRow(), 5) << "the window shows every row";
}

TEST_P(GridGeometryTest, HitTestTable)
{
    struct Case {
        CPoint point;
        bool clamp;
        bool endEdge;
        int row;
        int col;
    };
    // Columns end at x 251 and rows at y 121. Clamping takes x -5 to the first body column, not
    // the fixed one. Column 2 begins at x 101, and as an end edge that point still belongs to
    // column 1.
    for (const Case& c : std::vector<Case>{{{60, 25}, false, false, 1, 1},
                                           {{10, 10}, false, false, 0, 0},
                                           {{-5, 25}, true, false, 1, 1},
                                           {{-5, 25}, false, false, 1, -1},
                                           {{101, 25}, false, false, 1, 2},
                                           {{101, 25}, false, true, 1, 1},
                                           {{300, 250}, false, false, -1, -1},
                                           {{300, 250}, true, false, 5, 4},
                                           {{450, 25}, false, false, 1, -1}}) {
        const CGridCellIndices cell = Hit(c.point, false, c.clamp, c.endEdge);
        EXPECT_EQ(cell.m_nRow, c.row) << c.point.x << "," << c.point.y;
        EXPECT_EQ(cell.m_nCol, c.col) << c.point.x << "," << c.point.y;
        EXPECT_EQ(cell.m_nInner, -1);
    }
    m_grid.MergeCells(CGridRowCol(2, 2), CGridRowCol(3, 3));
    // The point is in cell (3, 3), and the merged block answers with its top left cell.
    const CGridCellIndices merged = Hit(CPoint(160, 70), true, false, false);
    EXPECT_EQ(merged.m_nRow, 2);
    EXPECT_EQ(merged.m_nCol, 2);
}

TEST_P(GridGeometryTest, UnitsAtPointSnapOnTheLowHalves)
{
    // Low halves go down to a multiple: 0x13 is 19 and becomes 15, 0x21 is 33 and becomes 30.
    // Snapping the whole x would give 0x00020012 instead.
    m_grid.m_nSnapX = 5;
    m_grid.m_nSnapY = 15;
    // The cell's top-left pixel is units (1, 480); the offset carries them into the high halves.
    const CSize offset(0x00020013 - 1, 0x00010021 - 480);
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(51, 21), false, false, offset, false, -1, -1),
              CPoint(0x0002000F, 0x0001001E));
}

TEST_P(GridGeometryTest, UnitsAtPointSnapToCellEdges)
{
    struct Case {
        int y;
        bool endEdge;
        int units;
    };
    // Row 2 runs from y 41 to 60 and from 540 to 600.
    for (const Case& c : std::vector<Case>{{43, false, 540}, {58, false, 600}, {43, true, 540}, {58, true, 600}})
        EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(60, c.y), false, c.endEdge, CSize(0, 0), true, -1, -1).y, c.units)
            << c.y << " " << c.endEdge;
    // The upper half of the first body row, from the end, stays in that row.
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(60, 23), false, true, CSize(0, 0), true, -1, -1).y, 540);
}

TEST_P(GridGeometryTest, UnitsAtPointOutsideTheBodyAndWithoutUnits)
{
    const CSize none(0, 0);
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(10, 30), false, false, none, false, -1, -1), CPoint(-1, -1));
    // Row 5 fills y 101 to 120 and has no units, which the x of -1 reports.
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(60, 110), false, false, none, false, -1, -1), CPoint(-1, 1));
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(60, 110), true, false, none, false, -1, -1), CPoint(-1, 1))
        << "nothing forced, nothing searched";
    // Along the forced column, upward for an end edge: row 4, with the point clamped to its bottom.
    EXPECT_EQ(m_grid.GetUnitsAtPoint(CPoint(51, 110), true, true, none, false, -1, 1), CPoint(1, 720));
}

TEST_P(GridGeometryTest, LargestScrollPositionLeavesTheLastRowsShown)
{
    EXPECT_EQ(m_grid.GetMaxScrollPos(true), 0);
    // Zoomed to the sizes it has, the grid keeps them as the window shrinks.
    m_grid.m_nZoomWidth = m_grid.GetBodyWidth();
    m_grid.m_nZoomHeight = m_grid.GetBodyHeight();
    // Less the fixed row and the lines, 54 pixels remain, room for two of the five body rows, so
    // the last position is 3.
    m_grid.MoveWindow(0, 0, 400, 75);
    EXPECT_EQ(m_grid.GetMaxScrollPos(true), 3);
    // Beside the fixed column 119 pixels remain, room for two of the four body columns.
    m_grid.MoveWindow(0, 0, 170, 75);
    EXPECT_EQ(m_grid.GetMaxScrollPos(false), 2);
}

}  // namespace
