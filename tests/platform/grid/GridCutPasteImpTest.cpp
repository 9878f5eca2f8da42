/*
 * Runs copy and paste on a small grid through the clipboard and checks the outcome by whole rows
 * of text. The fixture fills 5 rows by 4 columns with texts that name their cell, such as r2c3,
 * and freezes one row and one column as headers. A test then selects a target, pastes and compares
 * joined rows, so a stray write beside the target shows too.
 */
#include "tests/platform/grid/ComponentGrid.h"
#include "tests/support/ui/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Row 1 and column 1 are headers; a paste under 0x608 lands from row 2 and column 2 on.
class GridCutPasteImpTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.Fill(5, 4);
        ASSERT_TRUE(grid.SetFrozenRows(1, 1));
        ASSERT_TRUE(grid.SetFrozenCols(1, 1));
        grid.GetParam().m_clipboardFlags = kGridClipUnicodeText | kGridClipCutOff | kGridClipBelowHeaders;
    }

    std::string Row(int row) const
    {
        std::string text;
        for (int col = 1; col <= grid.GetColCount(); ++col)
            text += (col > 1 ? " " : "") + ComponentGrid::Narrow(grid.GetCells().GetValue(row, col));
        return text;
    }

    ComponentGrid grid;
};

}  // namespace

TEST_F(GridCutPasteImpTest, CopiesTheTextOfATwoRangeSelection)
{
    ASSERT_TRUE(grid.SelectRange(CGXRange(1, 1, 2, 2)));
    // A second selection adds to the first, so the copy holds the block's two lines and then r5c4
    // on a line of its own.
    ASSERT_TRUE(grid.SelectRange(CGXRange(5, 4)));
    ASSERT_TRUE(grid.Copy());
    EXPECT_EQ(ClipboardText(), L"r1c1\tr1c2\r\nr2c1\tr2c2\r\nr5c4\r\n");
}

TEST_F(GridCutPasteImpTest, APasteStaysInsideTheTargetTheGridAndTheBody)
{
    struct Case {
        const char* name;
        CGXRange target;
        const char* row2;
        const char* row3;
        const char* row5;
    };
    // The first target cuts off c and f; from (5, 3) only a and b fit; from (0, 0) the paste
    // starts at (2, 2).
    const Case cases[] = {
        {"3 x 2 cells into a 2 x 2 target", CGXRange(2, 2, 3, 3), "r2c1 a b r2c4", "r3c1 d e r3c4", "r5c1 r5c2 r5c3 r5c4"},
        {"past the last row and column", CGXRange(5, 3), "r2c1 r2c2 r2c3 r2c4", "r3c1 r3c2 r3c3 r3c4", "r5c1 r5c2 a b"},
        {"above and left of the body", CGXRange(0, 0), "r2c1 a b c", "r3c1 d e f", "r5c1 r5c2 r5c3 r5c4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled, since the grid would otherwise still hold the previous case's paste.
        grid.Fill(5, 4);
        PutClipboardText(L"a\tb\tc\r\nd\te\tf\r\n");
        ASSERT_TRUE(grid.SelectRange(c.target));
        ASSERT_TRUE(grid.Paste());
        // Without this the next case's target would join this one.
        grid.ClearSelection();
        EXPECT_EQ(Row(1), "r1c1 r1c2 r1c3 r1c4");
        EXPECT_EQ(Row(2), c.row2);
        EXPECT_EQ(Row(3), c.row3);
        EXPECT_EQ(Row(4), "r4c1 r4c2 r4c3 r4c4");
        EXPECT_EQ(Row(5), c.row5);
    }
}

TEST_F(GridCutPasteImpTest, ARefusedCellIsSkippedAndTheLockRefusesThePasteWhole)
{
    CGXStyle readOnly;
    readOnly.m_readOnly = true;
    // Only b meets the read-only cell: it is dropped, while a lands and the paste still succeeds.
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 3), readOnly));
    PutClipboardText(L"a\tb\r\n");
    ASSERT_TRUE(grid.SetCurrentCell(2, 2, 0));
    EXPECT_TRUE(grid.Paste());
    EXPECT_EQ(Row(2), "r2c1 a r2c3 r2c4");

    grid.GetParam().m_bReadOnly = true;
    PutClipboardText(L"x\r\n");
    EXPECT_FALSE(grid.Paste());
    EXPECT_EQ(Row(2), "r2c1 a r2c3 r2c4");
}
