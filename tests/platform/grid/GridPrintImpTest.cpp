#include "tests/platform/grid/ComponentGrid.h"

#include "platform/gdi/Drawing.h"
#include "platform/mfc/DC.h"
#include "tests/support/gdi/TestPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Prints into the page's drawing rectangle given, or the whole page.
class PrintGrid : public ComponentGrid {
public:
    std::optional<CRect> printRect;

protected:
    CRect GetPrintRect(CDC* dc) const override { return printRect ? *printRect : ComponentGrid::GetPrintRect(dc); }
};

// 20 rows by 8 columns; the 10 x 5 range from row 3, column 2 prints. Its first cell is red with a
// green bottom border, and the current cell inside it would have a magenta frame on screen.
class GridPrintImpTest : public testing::Test {
protected:
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kGreen = RGB(0, 255, 0);
    static constexpr COLORREF kMagenta = RGB(255, 0, 255);

    void SetUp() override
    {
        grid.Fill(20, 8);
        grid.SetGridRect(CRect(0, 0, 400, 300));
        CGXStyle red;
        red.m_interior = CGXInterior{kRed};
        red.m_borders[kGridBorderBottom] = CGXPen{PS_SOLID, kGreen};
        ASSERT_TRUE(grid.SetStyleRange(CGXRange(3, 2), red));
        ASSERT_TRUE(grid.GetProperties().SetColor(kGridColourCurrentCell, kMagenta));
        grid.GetParam().m_hideCurrentCell = kGridShowCurrentCell;
        ASSERT_TRUE(grid.SetCurrentCell(4, 3, 0));
        printing.Attach(printer.Dc());
    }
    void TearDown() override { printing.Detach(); }

    // Whether any pixel of the rectangle has the colour.
    bool Shows(const CRect& rect, COLORREF colour) const
    {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (GetPixel(printer.Dc(), x, y) == colour)
                    return true;
            }
        }
        return false;
    }

    PrintGrid grid;
    const TestPrinter printer{300};
    CDC printing;
};

}  // namespace

// The headers keep their place: row 0 is 20 pixels high and column 0 64 wide.
TEST_F(GridPrintImpTest, ARangePrintsWithoutTheCurrentCellAndInBlackAndWhiteWhenAsked)
{
    struct Case {
        const char* name;
        bool blackWhite;
        bool coloured;
    };
    const Case cases[] = {{"in colour", false, true}, {"in black and white", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printing.FillSolidRect(0, 0, printer.Page().cx, printer.Page().cy, RGB(255, 255, 255));
        grid.GetProperties().SetBlackWhite(c.blackWhite);
        ASSERT_TRUE(grid.PrintRange(&printing, CGXRange(3, 2, 12, 6)));
        EXPECT_EQ(Shows(CRect(64, 20, 128, 39), kRed), c.coloured);
        EXPECT_EQ(Shows(CRect(64, 39, 128, 40), kGreen), c.coloured);
        EXPECT_EQ(Shows(CRect(64, 39, 128, 40), RGB(0, 0, 0)), !c.coloured);
        EXPECT_FALSE(Shows(CRect(128, 40, 192, 60), kMagenta)) << "no current cell";
        EXPECT_FALSE(Shows(CRect(384, 20, 448, 220), RGB(0, 0, 0))) << "the sixth column is outside";
        EXPECT_EQ(ComponentGrid::Narrow(grid.GetCells().GetValue(3, 2)), "r3c2");
    }
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_EQ(grid.GetGridRect(), CRect(0, 0, 400, 300));
    EXPECT_FALSE(grid.GetProperties().PrintsBlackWhite()) << "printing is over";
}

TEST_F(GridPrintImpTest, ThePageRectangleComesFromTheReplacedOperation)
{
    grid.printRect = CRect(100, 200, 1000, 1500);
    ASSERT_TRUE(grid.PrintRange(&printing, CGXRange(3, 2, 12, 6)));
    EXPECT_TRUE(Shows(CRect(164, 220, 228, 239), kRed));
    EXPECT_FALSE(Shows(CRect(64, 20, 100, 200), kRed));
}

TEST_F(GridPrintImpTest, OnlyAPrintingContextAndARangeOfTheGridPrint)
{
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(grid.PrintRange(&screen, CGXRange(3, 2, 12, 6)));
    EXPECT_FALSE(grid.PrintRange(&printing, CGXRange(3, 2, 21, 6)));
    EXPECT_FALSE(Shows(CRect(64, 20, 128, 39), kRed));
}

// Rows are 20 high under a header row of 20, columns 64 wide beside a header column of 64.
TEST_F(GridPrintImpTest, APageBreaksBeforeTheFirstLineThatNoLongerFitsBesideTheFrozenOnes)
{
    ASSERT_TRUE(grid.SetRowHeight(8, 8, 150, kGridNoRedraw));
    const struct {
        const char* name;
        bool rows;
        int first;
        int extent;
        int expected;
    } cases[] = {
        {"four rows under the header", true, 1, 100, 5},
        {"the header row takes its room", true, 1, 99, 4},
        {"a tall row goes to the next page", true, 5, 100, 8},
        {"a row taller than a page has one of its own", true, 8, 100, 9},
        {"the rest fits", true, 17, 100, 21},
        {"two columns beside the header", false, 1, 192, 3},
        {"the last columns fit", false, 7, 192, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows ? grid.GetNextRowBreak(c.first, c.extent) : grid.GetNextColBreak(c.first, c.extent), c.expected);
    }
    ASSERT_TRUE(grid.SetFrozenRows(2, 0, kGridNoRedraw));
    EXPECT_EQ(grid.GetNextRowBreak(3, 100), 5) << "the frozen rows show on every page";
}
