/*
 * Checks that the vertical scroll bar and the top row of a twenty-row grid stay in step. A
 * recording grid catches the range and position the core gives the bar. The tests either change
 * rows or settings and call UpdateScrollbars, or send scroll codes to OnGridVScroll, then compare
 * the result. Bar positions count from 0 and rows from 1, so with a bar and no frozen row the
 * position is the top row less one.
 */
#include "platform/grid/GridCore.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "tests/platform/grid/TwentyByTenGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Notes the vertical bar's last range and position as the kit sets them.
class BarsGrid : public CGXGridCore {
public:
    void SetGridScrollRange(int bar, int minimum, int maximum, BOOL) override
    {
        // The horizontal bar goes through the same calls and would overwrite the recorded values.
        if (bar == SB_VERT)
            range = std::to_string(minimum) + "-" + std::to_string(maximum);
    }
    void SetGridScrollPos(int bar, int position, BOOL) override
    {
        if (bar == SB_VERT)
            this->position = position;
    }

    std::string range;
    // Starts at -1, so a bar that was never set cannot pass for one set to 0.
    int position = -1;
};

class GridCoreScrollingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(m_grid)); }

    BarsGrid m_grid;
};

// Nine rows of 20 pixels fit below the header's.
TEST_F(GridCoreScrollingTest, RangesAndPositionsFollowTheRows)
{
    struct Case {
        const char* what;
        UINT setting;
        std::function<void(CGXGridCore&)> change;
        std::string range;
        int position;
    };
    const UINT paged = kGridScrollBar | kGridScrollPage;
    // Twenty rows less the nine that fit give 11: row 12 is the last top row that shows rows 12 to
    // 20 whole. A last row of 100 pixels leaves 80 for four more, so row 16 is the last top and
    // the range ends at 15. A frozen row takes one place from the view and one from the scrolling
    // rows, and 19 - 8 is 11 again.
    const Case cases[] = {
        {"every row may be the top one", kGridScrollBar, [](CGXGridCore&) {}, "0-19", 0},
        {"the page bit ends the range where the last rows show whole", paged, [](CGXGridCore&) {}, "0-11", 0},
        {"rows inserted", paged, [](CGXGridCore& grid) { grid.InsertRows(3, 5); }, "0-16", 0},
        {"rows removed", paged, [](CGXGridCore& grid) { grid.RemoveRows(1, 4); }, "0-7", 0},
        {"a taller last row", paged, [](CGXGridCore& grid) { grid.SetRowHeight(20, 20, 100); }, "0-15", 0},
        {"a hidden row", paged, [](CGXGridCore& grid) { grid.HideRows(14, 14, true); }, "0-10", 0},
        {"the top row", paged, [](CGXGridCore& grid) { grid.SetTopRow(4); }, "0-11", 3},
        {"a frozen row", paged, [](CGXGridCore& grid) { grid.SetFrozenRows(1, 0); }, "0-11", 0},
        {"no bar", 0, [](CGXGridCore& grid) { grid.SetTopRow(4); }, "0-0", 0},
    };
    for (const Case& expected : cases) {
        // A new grid for each case, since inserted, removed or hidden rows would carry over.
        BarsGrid grid;
        ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
        grid.GetParam().m_verticalScroll = expected.setting;
        expected.change(grid);
        grid.UpdateScrollbars();
        EXPECT_EQ(grid.range, expected.range) << expected.what;
        EXPECT_EQ(grid.position, expected.position) << expected.what;
    }
}

TEST_F(GridCoreScrollingTest, LinesPagesAndTheThumb)
{
    struct Case {
        UINT code;
        UINT position;
        int top;
    };
    // Each step starts from the top row the step before it left. A page is nine rows, so 1 goes to
    // 10 and then to 19.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 2},
        {SB_LINEUP, 0, 1},
        {SB_LINEUP, 0, 1},
        {SB_PAGEDOWN, 0, 10},
        {SB_PAGEDOWN, 0, 19},
        {SB_PAGEUP, 0, 10},
        {SB_THUMBTRACK, 6, 7},
        {SB_THUMBPOSITION, 8, 9},
        {SB_ENDSCROLL, 0, 9},
        {SB_BOTTOM, 0, 20},
        {SB_TOP, 0, 1},
    };
    for (const Case& expected : cases) {
        m_grid.OnGridVScroll(expected.code, expected.position);
        EXPECT_EQ(m_grid.GetTopRow(), expected.top) << expected.code;
        EXPECT_EQ(m_grid.position, expected.top - 1) << expected.code;
    }
    // SB_TOP left row 1 at the top, so with rows 2 and 3 hidden one line down lands on row 4.
    ASSERT_TRUE(m_grid.HideRows(2, 3, true));
    m_grid.OnGridVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(m_grid.GetTopRow(), 4);
    m_grid.OnGridHScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(m_grid.GetLeftCol(), 2);
}

TEST_F(GridCoreScrollingTest, TheThumbScrollsWhileDraggedOnlyUnderLiveTracking)
{
    m_grid.GetParam().m_bLiveThumbTracking = false;
    EXPECT_FALSE(m_grid.OnGridVScroll(SB_THUMBTRACK, 5));
    EXPECT_EQ(m_grid.GetTopRow(), 1);
    EXPECT_TRUE(m_grid.OnGridVScroll(SB_THUMBPOSITION, 5));
    EXPECT_EQ(m_grid.GetTopRow(), 6);
}

TEST_F(GridCoreScrollingTest, BringingACellIntoViewMovesTheBar)
{
    // Rows 7 to 15 are the nine that fit with row 15 last; the bar follows without a call to
    // UpdateScrollbars.
    ASSERT_TRUE(m_grid.SetCurrentCell(15, 1, 10));
    EXPECT_EQ(m_grid.GetTopRow(), 7);
    EXPECT_EQ(m_grid.position, 6);
}

}  // namespace
