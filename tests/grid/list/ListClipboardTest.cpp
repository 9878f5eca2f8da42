/*
 * Copies and pastes cells of a 20-row, 5-column list through the clipboard and reads the cells
 * back. Each cell starts with a text naming its place, such as r3c2, so a result shows where every
 * value came from. A test selects a source, calls CopySelection, chooses a target by selection or
 * current cell, and calls PasteToSelection. The list also keeps track of the copied column, which
 * steers a later paste as long as the clipboard still holds its own copy.
 */
#include "grid/list/ListBase.h"

#include "tests/grid/list/ListViewFixture.h"
#include "tests/support/ui/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListClipboardTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        Fill(20, 5);
    }
    // The column's texts from row first to row last.
    std::vector<std::wstring> Column(int col, int first, int last) const
    {
        std::vector<std::wstring> texts;
        for (int row = first; row <= last; ++row)
            texts.emplace_back(static_cast<LPCTSTR>(m_list->GetCells().GetValue(row, col)));
        return texts;
    }
    void Select(const CGXRange& range)
    {
        // SelectRange adds to the ranges already selected, so the old ones are cleared first.
        m_list->ClearSelection();
        ASSERT_TRUE(m_list->SelectRange(range));
    }
};

TEST_F(ListClipboardTest, APasteIntoMoreRowsThanWereCopiedRepeatsTheCopiedBlock)
{
    struct Case {
        const char* name;
        int last;
        std::vector<std::wstring> pasted;
    };
    // Two rows are copied. Rows 10 to 15 hold them three times; rows 10 to 14 hold them twice plus
    // the first row again. Row 16 is read as well to show that nothing is written past the
    // selection.
    const Case cases[] = {
        {"three blocks", 15, {L"r3c2", L"r4c2", L"r3c2", L"r4c2", L"r3c2", L"r4c2", L"r16c2"}},
        {"two blocks and a row", 14, {L"r3c2", L"r4c2", L"r3c2", L"r4c2", L"r3c2", L"r15c2", L"r16c2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the texts that the previous case pasted over.
        Fill(20, 5);
        Select(CGXRange(3, 2, 4, 2));
        m_list->CopySelection();
        Select(CGXRange(10, 2, c.last, 2));
        m_list->PasteToSelection();
        EXPECT_EQ(Column(2, 10, 16), c.pasted);
    }
}

TEST_F(ListClipboardTest, ASingleCellOfAnotherColumnTakesThePasteInTheCopiedColumn)
{
    Select(CGXRange(3, 3));
    m_list->CopySelection();
    m_list->ClearSelection();
    // With the selection cleared, the current cell alone gives the target. Only its row counts:
    // the value from column 3 lands in (6, 3), and (6, 1) keeps its text.
    ASSERT_TRUE(m_list->SetCurrentCell(6, 1));
    m_list->PasteToSelection();
    EXPECT_EQ(m_list->GetCells().GetValue(6, 3), CString(L"r3c3"));
    EXPECT_EQ(m_list->GetCells().GetValue(6, 1), CString(L"r6c1"));
}

TEST_F(ListClipboardTest, AClipboardTextFromElsewherePastesWhereItIsAsked)
{
    Select(CGXRange(2, 3));
    m_list->CopySelection();
    // Replaces the list's own copy, so the remembered column 3 must no longer apply and the text
    // goes to column 5.
    PutClipboardText(L"other\r\n");
    Select(CGXRange(4, 5));
    ASSERT_TRUE(m_list->SetCurrentCell(4, 5));
    m_list->PasteToSelection();
    EXPECT_EQ(m_list->GetCells().GetValue(4, 5), CString(L"other"));
    EXPECT_EQ(m_list->GetCells().GetValue(4, 3), CString(L"r4c3"));
}

TEST_F(ListClipboardTest, TwoSeparateRowsAreMovedTogetherBeforeThePaste)
{
    Select(CGXRange::Rows(8, 9));
    m_list->CopySelection();
    m_list->ClearSelection();
    // Two ranges that do not touch. Joining them gives the row order 2, 5, 3, 4, 6, and the paste
    // then overwrites the first two.
    ASSERT_TRUE(m_list->SelectRange(CGXRange(2, 1, 2, 5)));
    ASSERT_TRUE(m_list->SelectRange(CGXRange(5, 1, 5, 5)));
    m_list->PasteToSelection();
    // Row 5 came up under row 2, rows 3 and 4 went down, and the two joined rows took the paste.
    EXPECT_EQ(Column(1, 2, 6), (std::vector<std::wstring>{L"r8c1", L"r9c1", L"r3c1", L"r4c1", L"r6c1"}));
    ASSERT_EQ(m_list->GetSelection().GetCount(), 1U);
    EXPECT_EQ(m_list->GetSelection()[0], CGXRange(2, 1, 3, 5));
}

TEST_F(ListClipboardTest, ACellThatRefusesTheStoreIsSkipped)
{
    Select(CGXRange(3, 2, 4, 2));
    m_list->CopySelection();
    m_list->refused = CGXRange(11, 2);
    Select(CGXRange(10, 2, 13, 2));
    m_list->PasteToSelection();
    // The refused cell uses up its turn in the pattern: row 11 would have taken r4c2, and row 12
    // still starts the next block with r3c2.
    EXPECT_EQ(Column(2, 10, 13), (std::vector<std::wstring>{L"r3c2", L"r11c2", L"r3c2", L"r4c2"}));
}

TEST_F(ListClipboardTest, ACopyLeavesHiddenRowsOutAndTakesWholeRowsAsCells)
{
    ASSERT_TRUE(m_list->HideRows(3, 3, true));
    Select(CGXRange::Rows(2, 4));
    m_list->CopySelection();
    // Cells are separated by tabs, and every row ends in a line break, the last one too.
    EXPECT_EQ(ClipboardText(), L"r2c1\tr2c2\tr2c3\tr2c4\tr2c5\r\nr4c1\tr4c2\tr4c3\tr4c4\tr4c5\r\n");
    // The copy also changes the selection: the whole-row range becomes one cell range for each
    // visible row.
    ASSERT_EQ(m_list->GetSelection().GetCount(), 2U);
    EXPECT_EQ(m_list->GetSelection()[0], CGXRange(2, 1, 2, 5));
    EXPECT_EQ(m_list->GetSelection()[1], CGXRange(4, 1, 4, 5));
}

}  // namespace
