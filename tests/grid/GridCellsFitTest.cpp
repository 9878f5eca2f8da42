/*
 * Checks how row heights and column widths are worked out from the content of cells. The first
 * tests share one size among several lines through DistributeRowHeights and DistributeColWidths,
 * the next fit a range with FitRowsToContent and FitColumnsToContent, and the last asks which
 * content is clipped. Sizes travel in a CUIntArray with one entry per line, the header at index 0,
 * and LineSize reads them back as signed numbers. No window is created; the fits get the device
 * context of the fixture's canvas.
 */
#include "grid/cells/GridCells.h"

#include "graphics/GrfxFormattedText.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

namespace {

// Opens m_bUnitsAcross, so that a test can switch the direction in which the units run.
class CFitGrid : public CGridCells {
public:
    using CGridCells::m_bUnitsAcross;
};

// The array holds unsigned numbers, yet an empty header row is stored as a negative size; the cast
// gives -1 back where the raw entry reads 4294967295.
int LineSize(const CUIntArray& sizes, int line)
{
    return static_cast<int>(sizes[line]);
}

// The grid of CellsGridLayout: a header row and column, three body rows and columns with units.
class GridCellsFitTest : public testing::Test {
protected:
    GridCellsFitTest()
    {
        m_grid->AddRef(false);
        LayOutCellsGrid(*m_grid, 3);
        // One entry for the header and three for the body lines.
        m_sizes.SetSize(4);
    }
    ~GridCellsFitTest() override { m_grid->Release(false); }

    // By default the inner cell spans its body cell's units.
    CGridInnerTextCell& PutText(int row, int col, const wchar_t* text, CRect span = CRect(0, 0, 0, 0))
    {
        // A rectangle of four zeros stands for the default: row 2, column 1 gives (1, 10, 2, 20).
        if (span.IsRectNull())
            span = CRect(col, 10 * (row - 1), col + 1, 10 * row);
        CGridInnerTextCell inner;
        inner.m_span = span;
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(text));
        return PutInnerCell(*m_grid, row, col, inner);
    }

    CFitGrid* m_grid = new CFitGrid;
    // Serves for its device context alone; no test here looks at the pixels.
    FrameworkCanvas m_canvas{10, 10};
    CUIntArray m_sizes;
};

TEST_F(GridCellsFitTest, SharesGiveTheFirstLinesAPixelMoreAndSkipHiddenLines)
{
    const CSize character(7, 8);  // a text line's floor of 8 / 2 stays below the natural 10
    struct ShareCase {
        const char* name;
        bool rows;
        bool hideMiddle;
        CGridCellRange range;
        int needed[4];
        int minimum[4];
    };
    // 41 over two lines is 20 each with one pixel left, which goes to the first: 21 and 20. The
    // minimum of 10 splits into 5 and 5. With row 2 hidden, rows 1 and 3 share the same 41 and row
    // 2 gets 0.
    const ShareCase cases[] = {
        {"two rows", true, false, {1, 1, 2, 1}, {0, 21, 20, 0}, {0, 5, 5, 0}},
        {"two columns", false, false, {1, 1, 1, 2}, {0, 21, 20, 0}, {0, 5, 5, 0}},
        {"a hidden row between", true, true, {1, 1, 3, 1}, {0, 21, 0, 20}, {0, 5, 0, 5}},
    };
    // The cases share one grid and the texts stay in it, so the case that writes them comes last.
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 2 is hidden as the only empty one.
        if (c.hideMiddle) {
            PutText(1, 1, L"a");
            PutText(3, 1, L"b");
        }
        // Set in every case: with false the empty rows of the first cases stay visible and take
        // their shares.
        m_grid->SetHideEmptyLines(c.hideMiddle, false);
        CUIntArray needed;
        CUIntArray minimum;
        // SetSize fills the new entries with zeros, which is why lines without a share compare
        // equal to 0.
        needed.SetSize(4);
        minimum.SetSize(4);
        if (c.rows)
            m_grid->DistributeRowHeights(c.range, CSize(41, 41), CSize(10, 10), character, needed, minimum);
        else
            m_grid->DistributeColWidths(c.range, CSize(41, 41), CSize(10, 10), character, needed, minimum);
        for (int line = 0; line < 4; ++line) {
            EXPECT_EQ(LineSize(needed, line), c.needed[line]) << line;
            EXPECT_EQ(LineSize(minimum, line), c.minimum[line]) << line;
        }
    }
}

TEST_F(GridCellsFitTest, AHeaderWithoutContentNeedsNothingAndEarlierNeedsStay)
{
    CUIntArray needed;
    CUIntArray minimum;
    needed.SetSize(4);
    minimum.SetSize(4);
    // Row 1 already needs 30 from an earlier step, and sharing out a size of 0 must not lower
    // that. Header row 0 does not even get the minimum of 12 while it has no content.
    needed.SetAt(1, 30);
    m_grid->DistributeRowHeights(CGridCellRange(0, 1, 1, 1), CSize(0, 0), CSize(12, 12), CSize(7, 8), needed,
                                 minimum);
    EXPECT_EQ(LineSize(needed, 0), 0);
    EXPECT_EQ(LineSize(minimum, 0), 0);
    EXPECT_EQ(LineSize(needed, 1), 30);
}

TEST_F(GridCellsFitTest, AnEmptyHeaderRowTakesNoRoomWithItsLine)
{
    for (int row = 1; row <= 3; ++row)
        PutText(row, 1, L"Maths");
    // A bottom of -1 sets no target height, so the rows get the heights their texts need.
    const int total = m_grid->FitRowsToContent(CGridCellRange(1, 1, 3, 3), CRect(0, 0, 0, -1), &m_canvas.dc, &m_sizes);
    EXPECT_EQ(LineSize(m_sizes, 0), -m_grid->GetGridLineWidth());
    int body = 0;
    for (int row = 1; row <= 3; ++row) {
        EXPECT_GT(LineSize(m_sizes, row), 8) << row;
        body += LineSize(m_sizes, row);
    }
    // The top line and one below each row, the header's cancelled by its size.
    EXPECT_EQ(total, body + 4);
    // Rows with the same text get the same height when no target has to be filled.
    EXPECT_EQ(LineSize(m_sizes, 1), LineSize(m_sizes, 2));
}

TEST_F(GridCellsFitTest, ATargetIsFilledByTheRowsOfTheRange)
{
    for (int row = 1; row <= 3; ++row)
        PutText(row, 1, L"Maths");
    // With a target the result is the sum of the sizes, without the lines that the total of the
    // test above includes: 300 less five lines of one pixel is 295. A header size of -1 leaves 296
    // for the three body rows.
    const int total = m_grid->FitRowsToContent(CGridCellRange(1, 1, 3, 3), CRect(0, 0, 100, 300), &m_canvas.dc,
                                               &m_sizes);
    // Without the five lines, and with the empty header's size.
    EXPECT_EQ(total, 300 - 5);
    EXPECT_EQ(LineSize(m_sizes, 0) + LineSize(m_sizes, 1) + LineSize(m_sizes, 2) + LineSize(m_sizes, 3), total);
}

TEST_F(GridCellsFitTest, InnerCellsOffTheRowsAreLeftToTheSearch)
{
    PutText(1, 1, L"Maths", CRect(1, 0, 2, 5));  // ends in the middle of row 1's units
    // The sevens are marks: they show that a fit which gives up leaves the array alone.
    for (int row = 0; row < 4; ++row)
        m_sizes.SetAt(row, 7);
    // Row 1 holds units 0 to 10 and the span stops at 5, so the height cannot be assigned to whole
    // rows. Without a target the answer is then 0.
    EXPECT_EQ(m_grid->FitRowsToContent(CGridCellRange(1, 1, 3, 3), CRect(0, 0, 0, -1), &m_canvas.dc, &m_sizes), 0);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(LineSize(m_sizes, row), 7) << row;

    const CRect target(0, 0, 200, 300);
    // With a target, the same range gives the height that SearchFitHeight finds.
    const int searched = m_grid->SearchFitHeight(CGridCellRange(1, 1, 3, 3), target, &m_canvas.dc);
    EXPECT_EQ(m_grid->FitRowsToContent(CGridCellRange(1, 1, 3, 3), target, &m_canvas.dc, &m_sizes), searched);
}

// A block over two columns whose inner cell's span covers the first: the whole cell is shared by both
// columns, the inner cell only by the columns of its span once the units run across them.
TEST_F(GridCellsFitTest, ColumnsTakeInnerCellsByTheirSpansWithTheUnitsAcross)
{
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(1, 2)));
    // After the merge this is the cell of the whole block; the inner cell is added to it directly,
    // without a layout pass.
    CGridTextCell* block = m_grid->GetCell(1, 1, true);
    CGridInnerTextCell inner;
    inner.m_span = CRect(1, 0, 2, 10);
    inner.m_blocks[0].AppendFormattedTextSection(TextSection(L"Mathematics"));
    block->m_innerCells.AddTail(inner);

    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "units across" : "units down");
        m_grid->m_bUnitsAcross = across;
        CUIntArray widths;
        widths.SetSize(4);
        m_grid->FitColumnsToContent(CGridCellRange(1, 1, 3, 3), CRect(0, 0, -1, 0), &m_canvas.dc, &widths);
        // Read after the fit, since the test itself does not fill in m_neededSize. Asking for more
        // than 20 keeps a size of 0 from passing the comparisons below.
        const int needed = block->m_innerCells.GetHead().m_neededSize[0].cx;
        ASSERT_GT(needed, 20);
        if (across) {
            EXPECT_EQ(LineSize(widths, 1), needed);
            EXPECT_EQ(LineSize(widths, 2), 0);
        } else {
            // Both columns carry half the text; an odd width gives the first one the extra pixel,
            // so they may differ by 1.
            EXPECT_GE(LineSize(widths, 1), LineSize(widths, 2));
            EXPECT_LE(LineSize(widths, 1) - LineSize(widths, 2), 1);
            EXPECT_GT(LineSize(widths, 2), 0);
        }
    }
}

TEST_F(GridCellsFitTest, ClippedTextIsAskedOfBlockStartsAndOfHeadersOnlyForTheirDirection)
{
    CGridInnerTextCell& body = PutText(2, 2, L"Maths");
    CGrfxFormattedText& text = body.m_blocks[0];
    CGridInnerTextCell& header = PutText(2, 0, L"Mon");
    CGrfxFormattedText& headerText = header.m_blocks[0];
    // Sets by hand the three results that the clipping tests read, without any drawing: one
    // section shown, whether it fits sideways and whether it is complete downwards.
    const auto fits = [](CGrfxFormattedText& block, bool across, bool down) {
        block.shownSections = 1;
        block.allFit = across;
        block.allComplete = down;
    };
    fits(text, true, true);
    fits(headerText, true, true);
    // The range starts at row 1 and column 1, yet the header cell (2, 0) beside it is asked too,
    // as the later checks show. The second argument of HasClippedContent asks about the width, the
    // third about the height.
    const CGridCellRange range(1, 1, 3, 3);
    EXPECT_FALSE(m_grid->HasClippedContent(range, true, true));

    fits(text, true, false);  // cut off below
    EXPECT_FALSE(m_grid->HasClippedContent(range, true, false));
    EXPECT_TRUE(m_grid->HasClippedContent(range, false, true));
    EXPECT_FALSE(m_grid->HasClippedContent(range, false, false));
    fits(text, false, true);  // cut off at the side: both tests see it
    EXPECT_TRUE(m_grid->HasClippedContent(range, true, false));
    EXPECT_TRUE(m_grid->HasClippedContent(range, false, true));
    fits(text, true, true);
    text.shownSections = 0;  // a section left out
    EXPECT_TRUE(m_grid->HasClippedContent(range, true, false));

    fits(text, true, true);
    fits(headerText, true, false);
    EXPECT_FALSE(m_grid->HasClippedContent(range, false, true)) << "a header column only for the width";
    fits(headerText, false, true);
    EXPECT_TRUE(m_grid->HasClippedContent(range, true, false));

    // Inside a block only its first cell answers.
    fits(headerText, true, true);
    // Rows 1 and 2 of column 2 become one block, whose cell gets a copy of the text marked as
    // clipped. Position (1, 2) reports it while (2, 2), inside the same block, answers false, so
    // the block is not counted twice.
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 2), CGridRowCol(2, 2)));
    m_grid->GetCell(1, 2, true)->m_innerCells.AddTail(body);
    fits(m_grid->GetCell(1, 2, true)->m_innerCells.GetHead().m_blocks[0], false, false);
    EXPECT_TRUE(m_grid->CellHasClippedText(1, 2, true, true));
    EXPECT_FALSE(m_grid->CellHasClippedText(2, 2, true, true));
}

}  // namespace
