#include "grid/cell/GridBase.h"
#include "grid/cells/GridCells.h"

#include "graphics/GrfxFormattedText.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/grid/PlainGrid.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Content that fits from a given trial size on; the trials are read from the fits of their layouts.
class CTrialGrid : public CPlainGrid {
public:
    CTrialGrid() : CPlainGrid(6, 6, 1, 1, CSize(9, 9)) {}

    bool HasClippedContent(const CGridCellRange& /*range*/, bool width, bool height) override
    {
        asked.push_back({width, height});
        return trials.back() < fitsFrom;
    }
    int FitColumnsToContent(const CGridCellRange& range, CRect rect, CDC* dc, CUIntArray* /*widths*/) override
    {
        Record(range, rect.Height(), dc);
        return 0;
    }
    int FitRowsToContent(const CGridCellRange& range, CRect rect, CDC* dc, CUIntArray* /*heights*/) override
    {
        Record(range, rect.Width(), dc);
        return 0;
    }

    struct Asked {
        bool width;
        bool height;
    };
    int fitsFrom = 0;
    std::vector<int> trials;
    std::vector<Asked> asked;
    std::vector<CGridCellRange> ranges;
    struct Context {
        CDC* dc;
        bool printing;
        int dotsPerInch;
    };
    std::vector<Context> contexts;

    using CGridBase::m_bHideStatelessCols;
    using CGridBase::m_bHideStatelessRows;

private:
    void Record(const CGridCellRange& range, int size, CDC* dc)
    {
        trials.push_back(size);
        ranges.push_back(range);
        contexts.push_back({dc, dc->IsPrinting() != 0, dc->GetDeviceCaps(LOGPIXELSY)});
    }
};

// A parent window for the grids, whose layouts need windows of their own.
class CGridParent {
public:
    CGridParent() { m_parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr); }
    ~CGridParent() { m_parent.DestroyWindow(); }
    CGridParent(const CGridParent&) = delete;
    CGridParent& operator=(const CGridParent&) = delete;

    void Show(CGridBase& grid) { grid.Create(CRect(0, 0, 400, 300), &m_parent, 7, WS_CHILD | WS_VISIBLE); }

private:
    CWnd m_parent;
};

TEST(GridBasePrint, TheSearchBisectsTowardsTheSmallestSizeThatShowsEverything)
{
    struct SearchCase {
        const char* name;
        bool rows;
        int fitsFrom;
        int result;
        std::vector<int> trials;
    };
    const SearchCase cases[] = {
        {"fits at every trial", true, 0, 159, {2000, 1050, 575, 337, 218, 159}},
        {"never fits", true, 1 << 30, 4000, {2000, 3000, 3500, 3750, 3875, 3937}},
        {"a width that fits from 700", false, 700, 752, {2000, 1050, 575, 812, 693, 752}},
    };
    FrameworkCanvas canvas(10, 10);
    CGridParent parent;
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTrialGrid grid;
        parent.Show(grid);
        grid.fitsFrom = c.fitsFrom;
        const CRect target(10, 20, 600, 800);
        const CGridCellRange range(1, 1, 5, 5);
        const int found = c.rows ? grid.SearchFitHeight(range, target, &canvas.dc)
                                 : grid.SearchFitWidth(range, target, &canvas.dc);
        EXPECT_EQ(grid.trials, c.trials);
        for (const CTrialGrid::Asked& asked : grid.asked) {
            EXPECT_EQ(asked.width, c.rows);
            EXPECT_EQ(asked.height, !c.rows);
        }
        EXPECT_EQ(found, c.result);
    }
}

TEST(GridBasePrint, ASearchFromTheHeadersStartsAtTheBody)
{
    FrameworkCanvas canvas(10, 10);
    CGridParent parent;
    CTrialGrid grid;
    parent.Show(grid);
    grid.SearchFitHeight(CGridCellRange(0, 0, 4, 3), CRect(0, 0, 300, 300), &canvas.dc);
    ASSERT_FALSE(grid.ranges.empty());
    for (const CGridCellRange& range : grid.ranges)
        EXPECT_EQ(range, CGridCellRange(1, 1, 4, 3));
}

// A printer's page recorded: what a search draws would be printed under the page's final picture.
TEST(GridBasePrint, ASearchDrawsNothingIntoThePageItIsGiven)
{
    const TestPrinter printer(300);
    const auto records = [&](auto&& use) {
        CDC page;
        page.Attach(CreateEnhMetaFileW(printer.Dc(), nullptr, nullptr, nullptr));
        use(page);
        const HENHMETAFILE metafile = CloseEnhMetaFile(page.Detach());
        ENHMETAHEADER header{};
        GetEnhMetaFileHeader(metafile, sizeof(header), &header);
        DeleteEnhMetaFile(metafile);
        return header.nRecords;
    };
    const DWORD empty = records([](CDC&) {});

    CGridParent parent;
    CTrialGrid plain;
    parent.Show(plain);
    int found = 0;
    const DWORD afterPlain = records([&](CDC& page) {
        ASSERT_TRUE(page.IsPrinting());
        found = plain.SearchFitHeight(CGridCellRange(1, 1, 5, 5), CRect(0, 0, 500, 500), &page);
        for (const CTrialGrid::Context& trial : plain.contexts) {
            EXPECT_NE(trial.dc, &page);
            EXPECT_TRUE(trial.printing);
            EXPECT_EQ(trial.dotsPerInch, 300);
        }
    });
    EXPECT_EQ(afterPlain, empty);
    EXPECT_EQ(found, 159);

    // Cells whose text is laid out and drawn at every trial.
    auto* cells = new CGridCells;
    cells->AddRef(false);
    LayOutCellsGrid(*cells, 3);
    parent.Show(*cells);
    for (int row = 1; row <= 3; ++row) {
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 10 * (row - 1), 2, 10 * row);
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(L"Mathematics"));
        PutInnerCell(*cells, row, 1, inner);
    }
    const DWORD afterCells = records([&](CDC& page) {
        found = cells->SearchFitHeight(CGridCellRange(1, 1, 3, 3), CRect(0, 0, 2000, 2000), &page);
    });
    EXPECT_EQ(afterCells, empty);
    EXPECT_GE(found, 100);
    EXPECT_LT(found, 4000);
    EXPECT_GT(cells->GetCell(1, 1)->m_innerCells.GetHead().m_blocks[0].shownSections, 0) << "laid out and drawn";
    cells->DestroyWindow();
    cells->Release(false);
}

// An inner cell off its cell's rows and columns: the fit of the rows searches, and the layouts of its
// trials fit the columns, which would search in their turn, and so on without end.
TEST(GridBasePrint, TheLayoutsOfASearchDoNotSearchAgain)
{
    CGridParent parent;
    auto* cells = new CGridCells;
    cells->AddRef(false);
    LayOutCellsGrid(*cells, 3);
    parent.Show(*cells);
    CGridInnerTextCell inner;
    inner.m_span = CRect(1, 0, 5, 5);  // ends inside row 1 and past column 1
    inner.m_blocks[0].AppendFormattedTextSection(TextSection(L"Maths"));
    PutInnerCell(*cells, 1, 1, inner);
    const CGridCellRange body(1, 1, 3, 3);
    ASSERT_TRUE(cells->HasUnalignedInnerCells(body, true, true));
    FrameworkCanvas canvas(10, 10);
    CUIntArray heights;
    heights.SetSize(4);
    const int height = cells->FitRowsToContent(body, CRect(0, 0, 300, 300), &canvas.dc, &heights);
    EXPECT_GE(height, 100);
    EXPECT_LE(height, 4000);
    EXPECT_EQ(cells->SearchFitWidth(body, CRect(0, 0, 300, 300), &canvas.dc) > 0, true) << "and a search after it";
    cells->DestroyWindow();
    cells->Release(false);
}

TEST(GridBasePrint, TheShownRangeHidesTheBodyLinesOutsideIt)
{
    CTrialGrid grid;
    const auto hidden = [&](bool rows) {
        CArray<bool> flags;
        rows ? grid.GetRowHiddenFlags(flags) : grid.GetColHiddenFlags(flags);
        std::vector<bool> values;
        for (INT_PTR line = 0; line < flags.GetSize(); ++line)
            values.push_back(flags[line]);
        return values;
    };
    using Flags = std::vector<bool>;
    EXPECT_EQ(hidden(true), Flags(6, false));
    EXPECT_EQ(grid.GetVisibleRowCount(0, -1), 6);

    grid.SetShownRange(CGridCellRange(2, 3, 3, 4));
    EXPECT_EQ(hidden(true), (Flags{false, true, false, false, true, true}));
    EXPECT_EQ(hidden(false), (Flags{false, true, true, false, false, true}));
    EXPECT_EQ(grid.GetVisibleRowCount(0, -1), 3);
    EXPECT_EQ(grid.GetVisibleColCount(1, 3), 1);

    CGridCellRange open(2, 3);
    open.SetLastRow(-1);  // no last bounds
    open.SetLastCol(-1);
    grid.SetShownRange(open);
    EXPECT_EQ(hidden(true), (Flags{false, true, false, false, false, false}));
    EXPECT_EQ(grid.GetVisibleColCount(0, -1), 4);

    // Lines without unit states hidden too: the headers stay.
    grid.SetShownRange(CGridCellRange());
    grid.m_bHideStatelessRows = 1;
    grid.m_bHideStatelessCols = 1;
    grid.AddRowUnitsState(4, 1, 0, 0, 10, 10, RGB(255, 0, 0), RGB(128, 0, 0));
    EXPECT_EQ(hidden(true), (Flags{false, true, true, true, false, true}));
    EXPECT_EQ(grid.GetVisibleRowCount(0, -1), 2);
    EXPECT_EQ(grid.GetVisibleColCount(0, -1), 1);
}

TEST(GridBasePrint, ALineHiddenOnItsOwnTakesNoRoomUntilTheCountChanges)
{
    CTrialGrid grid;
    const int fullHeight = grid.GetRowsHeight(0, 5);
    grid.SetRowHidden(3, true);
    grid.SetColHidden(5, true);
    grid.SetRowHidden(0, true);   // a header line stays
    grid.SetRowHidden(9, true);   // outside: nothing
    EXPECT_TRUE(grid.IsRowHidden(3));
    EXPECT_FALSE(grid.IsRowHidden(0));
    EXPECT_TRUE(grid.IsColHidden(5));
    EXPECT_EQ(grid.GetVisibleRowCount(0, -1), 5);
    EXPECT_EQ(grid.GetRowsHeight(0, 5), fullHeight - grid.GetRowHeight(2, true));

    grid.SetRowHidden(3, false);
    EXPECT_FALSE(grid.IsRowHidden(3));
    grid.SetRowHidden(4, true);
    grid.SetRowCount(6);
    EXPECT_FALSE(grid.IsRowHidden(4));
    EXPECT_TRUE(grid.IsColHidden(5));  // the other direction keeps its lines
}

}  // namespace
