#include "tests/platform/grid/ComponentGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the rows whose first key is "top" first, then sorts as the kit does.
class TopFirstGrid : public ComponentGrid {
protected:
    int CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const override
    {
        const bool a = first.m_keys[0] == L"top";
        const bool b = second.m_keys[0] == L"top";
        return a != b ? (a ? -1 : 1) : ComponentGrid::CompareSortKeys(first, second, keys);
    }
};

void FillTable(ComponentGrid& grid, const std::vector<std::vector<const wchar_t*>>& rows)
{
    grid.Fill(static_cast<int>(rows.size()), 2);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < 2; ++col)
            ASSERT_TRUE(grid.GetCells().SetValue(static_cast<int>(row) + 1, static_cast<int>(col) + 1, rows[row][col]));
    }
}

}  // namespace

TEST(GridSortImpTest, SortsByTheKeysTheFirstDecidingFirst)
{
    struct Case {
        const char* name;
        CGXSortInfoArray keys;
        const char* column2;
    };
    const Case cases[] = {
        {"text ignoring case, equal rows in their order", {CGXSortInfo{1}}, "4 1 3 2 5"},
        {"text with case", {CGXSortInfo{1, GridSortKeyType::text, false, true}}, "3 4 1 2 5"},
        {"descending", {CGXSortInfo{1, GridSortKeyType::text, true}}, "5 2 1 3 4"},
        {"numbers", {CGXSortInfo{2, GridSortKeyType::numeric}}, "1 2 3 4 5"},
        {"a second key for equal firsts", {CGXSortInfo{1}, CGXSortInfo{2, GridSortKeyType::numeric, true}}, "4 3 1 2 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentGrid grid;
        FillTable(grid, {{L"b", L"1"}, {L"c", L"2"}, {L"B", L"3"}, {L"a", L"4"}, {L"d", L"5"}});
        ASSERT_TRUE(grid.SortRows(CGXRange::Table(), c.keys));
        EXPECT_EQ(grid.Column(2), c.column2);
        EXPECT_EQ(grid.GetLastSortColumn(), c.keys.front().m_nColumn);
        EXPECT_EQ(grid.IsLastSortAscending(), !c.keys.front().m_bDescending);
    }
}

TEST(GridSortImpTest, NumbersSortByValue)
{
    ComponentGrid grid;
    FillTable(grid, {{L"x", L"10"}, {L"y", L"9"}, {L"z", L"-2.5"}});
    ASSERT_TRUE(grid.SortRows(CGXRange::Rows(1, 3), {CGXSortInfo{2, GridSortKeyType::numeric}}));
    EXPECT_EQ(grid.Column(1), "z y x");
}

TEST(GridSortImpTest, ASortMovesRowDataAndTheHookSeesThePermutationFirst)
{
    TopFirstGrid grid;
    FillTable(grid, {{L"b", L"1"}, {L"top", L"2"}, {L"a", L"3"}, {L"c", L"4"}});
    ASSERT_TRUE(grid.SetRowHeight(3, 3, 44));
    ASSERT_TRUE(grid.HideRows(4, 4, true));
    ASSERT_TRUE(grid.SetCoveredCells(CGXRange(1, 1, 2, 2)));
    ASSERT_TRUE(grid.SetCurrentCell(1, 2, 0));

    ASSERT_TRUE(grid.SortRows(CGXRange(1, 1, 4, 1), {CGXSortInfo{1}}));

    EXPECT_EQ(grid.seen, std::vector<std::string>{"moving 1 over b top a c: 1 2 0 3"});
    EXPECT_EQ(grid.Column(1), "top a b c");
    EXPECT_EQ(grid.GetCells().GetRowHeight(2), 44);
    EXPECT_TRUE(grid.GetCells().IsRowHidden(4));
    int row = -1;
    int col = -1;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(grid.GetCells().GetCoveredCells(1, 1).m_bValid);
}
