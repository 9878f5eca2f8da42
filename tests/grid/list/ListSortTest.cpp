/*
 * Sorts a small list by column 1 and checks where the rows and what belongs to them end up. Column
 * 2 holds the number each row had before the sort, so reading it from top to bottom afterwards
 * gives the new arrangement. One test runs a table of keys through filling, sorting and reading;
 * the others follow row data, hidden rows, covered blocks, the current cell and the selection.
 * Column 2 has to be filled before the sort, or the order read back says nothing.
 */
#include "grid/list/ListBase.h"

#include "tests/grid/list/ListViewFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListSortTest : public ListViewFixture {
protected:
    // Column 1 takes the keys, column 2 each row's number before the sort.
    void FillKeys(const std::vector<std::wstring>& keys)
    {
        // Rows count from 1 and the vector from 0, hence the row - 1 below. The helper returns
        // void because the ASSERT macros need that.
        ASSERT_TRUE(m_list->SetRowCount(static_cast<int>(keys.size())));
        for (int row = 1; row <= static_cast<int>(keys.size()); ++row) {
            m_list->GetCells().SetValue(row, 1, keys[static_cast<std::size_t>(row - 1)].c_str());
            m_list->GetCells().SetValue(row, 2, std::to_wstring(row).c_str());
        }
    }
    // The rows' former numbers in their order now.
    std::vector<std::wstring> Order() const
    {
        std::vector<std::wstring> order;
        for (int row = 1; row <= m_list->GetRowCount(); ++row)
            order.emplace_back(static_cast<LPCTSTR>(m_list->GetCells().GetValue(row, 2)));
        return order;
    }
    BOOL Sort(GridSortKeyType type, bool descending)
    {
        CGXSortInfo key;
        key.m_nColumn = 1;
        key.m_type = type;
        key.m_bDescending = descending;
        return m_list->SortRows(CGXRange::Table(), {key});
    }
};

TEST_F(ListSortTest, KeysCompareAsTextInNaturalOrderAndEqualOnesKeepTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> keys;
        GridSortKeyType type;
        bool descending;
        std::vector<std::wstring> order;
    };
    // Natural order reads a run of digits as a number: 1, 9, 10 puts the rows as 3, 2, 1, where a
    // comparison by character would give 3, 1, 2. Descending is not ascending reversed: equal keys
    // stay in their old order, so b, a, b, a gives 1, 3, 2, 4 and not 3, 1, 4, 2.
    const Case cases[] = {
        {"a number inside the text", {L"Room 10", L"Room 9", L"Room 1"}, GridSortKeyType::text, false, {L"3", L"2", L"1"}},
        {"equal keys ascending", {L"b", L"a", L"b", L"a"}, GridSortKeyType::text, false, {L"2", L"4", L"1", L"3"}},
        {"equal keys descending", {L"b", L"a", L"b", L"a"}, GridSortKeyType::text, true, {L"1", L"3", L"2", L"4"}},
        // As a number 1e3 is a thousand, as text it starts with 1.
        {"a numeric key", {L"5", L"1e3"}, GridSortKeyType::numeric, false, {L"2", L"1"}},
        {"a date key", {L"2024-10-01", L"2024-9-30"}, GridSortKeyType::date, false, {L"2", L"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same list serves all the cases, so both columns are written anew and the row count
        // follows the keys.
        FillKeys(c.keys);
        ASSERT_TRUE(Sort(c.type, c.descending));
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(m_list->GetLastSortColumn(), 1);
        EXPECT_EQ(m_list->IsLastSortAscending(), !c.descending);
    }
}

TEST_F(ListSortTest, RowDataHiddenRowsCoveredBlocksAndTheCurrentCellGoWithTheirRows)
{
    // Four rows, each with data of its own.
    ASSERT_TRUE(m_list->RemoveRows(1, m_list->GetRowCount()));
    ASSERT_TRUE(m_list->InsertRows(1, 4));
    ASSERT_TRUE(m_list->SetColCount(4));
    // made counts each data object created so far, so the last four belong to the rows just
    // inserted. If it stands at 7, row 1 has number 4 and row 4 has number 7.
    const int firstNumber = m_list->made - 3;
    for (int row = 1; row <= 4; ++row) {
        // The keys are d, b, c, a. Sorted, a comes from row 4 and d from row 1, while b and c keep
        // rows 2 and 3.
        m_list->GetCells().SetValue(row, 1, std::wstring(1, L"dbca"[row - 1]).c_str());
        m_list->GetCells().SetValue(row, 2, std::to_wstring(row).c_str());
    }
    ASSERT_TRUE(m_list->HideRows(2, 2, true));
    // A block over the rows of d and b, and one on c's row alone.
    ASSERT_TRUE(m_list->SetCoveredCells(CGXRange(1, 3, 2, 4)));
    ASSERT_TRUE(m_list->SetCoveredCells(CGXRange(3, 3, 3, 4)));
    ASSERT_TRUE(m_list->SetCurrentCell(1, 2));
    // Drops the notes of the setup, so that the count below is that of the sort alone.
    m_list->renumbered.clear();

    ASSERT_TRUE(Sort(GridSortKeyType::text, false));
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"4", L"2", L"3", L"1"}));
    // The former row now at each place. Row 1 holds what was row 4, so its data number is
    // firstNumber + 3.
    const int numbers[] = {4, 2, 3, 1};
    for (int row = 1; row <= 4; ++row) {
        const auto* data = dynamic_cast<NumberedRowData*>(m_list->GetRowData(row));
        ASSERT_NE(data, nullptr) << row;
        EXPECT_EQ(data->number, firstNumber + numbers[row - 1] - 1) << row;
    }
    // Four notices, although b and c did not change places.
    EXPECT_EQ(m_list->renumbered.size(), 4U);
    EXPECT_TRUE(m_list->GetCells().IsRowHidden(2));
    EXPECT_FALSE(m_list->GetCells().IsRowHidden(4));
    // b's row arrives first of the block's two, which stays a block on it alone.
    EXPECT_EQ(m_list->GetCells().GetCoveredCells(2, 3), CGXRange(2, 3, 2, 4));
    EXPECT_FALSE(m_list->GetCells().GetCoveredCells(4, 3).m_bValid);
    EXPECT_EQ(m_list->GetCells().GetCoveredCells(3, 4), CGXRange(3, 3, 3, 4));
    // Values that no cell has, so the expectations hold just when the call has written both. The
    // current cell was on d's row and goes with it to row 4.
    int row = -1;
    int col = -1;
    ASSERT_TRUE(m_list->GetCurrentCell(row, col));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(m_list->GetSelection()[0], CGXRange(4, 2));
}

TEST_F(ListSortTest, InSingleRowModeTheCurrentRowStaysSelectedWhole)
{
    // The mode is set before the current cell, so that the selection is made under it. Key b then
    // moves from row 1 to row 2, and the selection spans all three columns there.
    m_list->GetParam().m_selectionMode = kGridSelectSingleRow;
    FillKeys({L"b", L"a", L"c"});
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    ASSERT_TRUE(Sort(GridSortKeyType::text, false));
    ASSERT_EQ(m_list->GetSelection().GetCount(), 1U);
    EXPECT_EQ(m_list->GetSelection()[0], CGXRange(2, 1, 2, 3));
}

}  // namespace
