/*
 * Checks that a change the grid refuses, or one broken off by an exception, leaves everything as
 * it was. A grid is first given a varied shape, so that damage to any part of it has something to
 * show up in. A GridState taken before the bad call is then compared with one taken after it. The
 * table of refusals shapes a new grid for every case, while the exception test uses the fixture's
 * own.
 */
#include "tests/platform/grid/ComponentGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Values, a read-only cell, sizes, a hidden row, a covered block, a selection and a current cell.
class GridComponentsRefusalTest : public testing::Test {
protected:
    void SetUp() override { Shape(grid); }

    // Static and handed its grid, so that it serves the fixture's grid as well as those made per
    // case.
    static void Shape(ComponentGrid& grid)
    {
        // The bounds in the cases below follow from these 12 rows and 3 columns: row 13 and column
        // 4 are the first ones outside.
        grid.Fill(12, 3);
        grid.SetGridRect(CRect(0, 0, 400, 300));
        CGXStyle readOnly;
        readOnly.m_readOnly = true;
        ASSERT_TRUE(grid.SetStyleRange(CGXRange(3, 2), readOnly));
        ASSERT_TRUE(grid.SetRowHeight(4, 4, 27));
        ASSERT_TRUE(grid.HideRows(5, 5, true));
        ASSERT_TRUE(grid.SetColWidth(2, 2, 70));
        ASSERT_TRUE(grid.SetCoveredCells(CGXRange(2, 2, 3, 3)));
        ASSERT_TRUE(grid.SelectRange(CGXRange(6, 1, 7, 2)));
        ASSERT_TRUE(grid.SetCurrentCell(9, 1, 0));
    }

    ComponentGrid grid;
    // Descending, so that the sort would move every row.
    const CGXSortInfoArray byFirst{CGXSortInfo{1, GridSortKeyType::text, true, false}};
};

}  // namespace

TEST_F(GridComponentsRefusalTest, BadInputIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        // Each change is handed the valid sort keys too, though most ignore them; its result has
        // to be FALSE.
        std::function<BOOL(ComponentGrid&, const CGXSortInfoArray&)> change;
    };
    // Offsets in an order count from its first row: {0, 2, 3} at row 2 covers rows 2 to 4, so 3 is
    // outside and 1 is missing, while three offsets from row 11 reach row 13. Flags work alike:
    // three from column 2 reach column 4. Inserting at 14 would leave a gap, since 13 is the place
    // right after the last row. Rows 2 and 3 moved to 12 would need a row 13.
    const Case cases[] = {
        {"remove past the last row", [](ComponentGrid& g, auto&) { return g.RemoveRows(11, 13); }},
        {"remove inverted", [](ComponentGrid& g, auto&) { return g.RemoveRows(5, 4); }},
        {"insert past the end", [](ComponentGrid& g, auto&) { return g.InsertRows(14, 1); }},
        {"an offset repeated", [](ComponentGrid& g, auto&) { return g.MoveRowsByOrder(2, {0, 1, 1}); }},
        {"an offset missing", [](ComponentGrid& g, auto&) { return g.MoveRowsByOrder(2, {0, 2, 3}); }},
        {"an order past the last row", [](ComponentGrid& g, auto&) { return g.MoveRowsByOrder(11, {2, 1, 0}); }},
        {"an empty order", [](ComponentGrid& g, auto&) { return g.MoveRowsByOrder(2, {}); }},
        {"an order over the header", [](ComponentGrid& g, auto&) { return g.MoveRowsByOrder(0, {1, 0}); }},
        {"a block past the end", [](ComponentGrid& g, auto&) { return g.MoveRowsTogether(2, 3, 12); }},
        {"a block inverted", [](ComponentGrid& g, auto&) { return g.MoveRowsTogether(3, 2, 5); }},
        {"the move hook refuses", [](ComponentGrid& g, auto&) {
             // The order that follows is valid by itself, so the refusal can come only from the
             // hook.
             g.refuseMove = true;
             return g.MoveRowsByOrder(2, {1, 0});
         }},
        {"a sort key outside", [](ComponentGrid& g, auto&) { return g.SortRows(CGXRange::Table(), {CGXSortInfo{4}}); }},
        {"a sort without keys", [](ComponentGrid& g, auto&) { return g.SortRows(CGXRange::Table(), {}); }},
        {"a sort range outside", [](ComponentGrid& g, auto& keys) { return g.SortRows(CGXRange::Rows(10, 13), keys); }},
        {"a sort range inverted", [](ComponentGrid& g, auto& keys) { return g.SortRows(CGXRange(6, 1, 3, 1), keys); }},
        {"a sort the move hook refuses", [](ComponentGrid& g, auto& keys) {
             // Range and keys are both valid here, and the descending keys would move rows, so the
             // sort does get as far as asking the hook.
             g.refuseMove = true;
             return g.SortRows(CGXRange::Table(), keys);
         }},
        {"hide flags past the end", [](ComponentGrid& g, auto&) { return g.HideRows(11, std::vector<bool>{true, true, true}); }},
        {"hide no flags", [](ComponentGrid& g, auto&) { return g.HideCols(1, std::vector<bool>{}); }},
        {"hide columns past the end", [](ComponentGrid& g, auto&) { return g.HideCols(2, std::vector<bool>{true, false, true}); }},
        {"resize a row outside", [](ComponentGrid& g, auto&) { return g.SetRowHeight(12, 13, 40); }},
        {"resize inverted", [](ComponentGrid& g, auto&) { return g.SetColWidth(3, 2, 40); }},
        {"paste outside", [](ComponentGrid& g, auto&) { return g.StoreRangeText(CGXRange(13, 1), L"x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grid per case keeps the refuseMove set by one from making a later one pass for the
        // wrong reason.
        ComponentGrid fresh;
        Shape(fresh);
        // Taken after the shaping, so that the bad call is the one thing between the two states.
        const GridState before(fresh);
        EXPECT_FALSE(c.change(fresh, byFirst));
        EXPECT_TRUE(GridState(fresh) == before);
        // -1 means that no sort has been recorded; a refused one must not leave its column behind.
        EXPECT_EQ(fresh.GetLastSortColumn(), -1);
    }
}

TEST_F(GridComponentsRefusalTest, AComparisonThatThrowsLeavesTheGridAsItWas)
{
    const GridState before(grid);
    // Putting 12 rows in order takes at least 11 comparisons, so the tenth is reached while the
    // sort is still under way.
    grid.throwAtCompare = 10;
    EXPECT_THROW(grid.SortRows(CGXRange::Table(), byFirst), std::runtime_error);
    // Exactly 10 shows that the exception ended the sort at once, with no further comparison.
    EXPECT_EQ(grid.compares, 10);
    EXPECT_TRUE(GridState(grid) == before);
    // This holds only if the sort finishes comparing before it moves the first row.
    EXPECT_TRUE(grid.seen.empty()) << "nothing moved";
    EXPECT_EQ(grid.GetLastSortColumn(), -1);
}
