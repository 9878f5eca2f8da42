/*
 * Checks how printed timetables are divided into pages and what ends up on them. The first tests
 * call the page arithmetic alone, with lines and sizes given as numbers. The later ones run
 * PrintPages against a real print control, with DrawTable or FillExportGrid overridden so that the
 * content is known, and then inspect the rectangles used, the text of the written PDF or the page
 * as an image. Settings, host and control belong to the fixture and are handed to the run, so a
 * set has to be changed before PrintPages is called.
 */
#include "export/pages/PrintExpPages.h"

#include "export/pages/PrintExpTitlesView.h"
#include "export/run/PrintExpRunHost.h"
#include "controls/views/CtrlRichEditView.h"
#include "grid/cells/GridCells.h"
#include "options/export/OptExports.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/print/PageImage.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/ErrorCodes.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns extents into edges that touch: {5, 5, 50} gives starts 0, 5, 10 and ends 5, 10, 60. An
// empty hidden list means that no line is hidden.
CPrintExpGridLines Lines(std::vector<int> extents, int fixedCount = 0, std::vector<bool> hidden = {})
{
    CPrintExpGridLines lines;
    lines.fixedCount = fixedCount;
    int edge = 0;
    for (const int extent : extents) {
        lines.starts.push_back(edge);
        edge += extent;
        lines.ends.push_back(edge);
    }
    lines.hidden = std::move(hidden);
    return lines;
}

TEST(PrintExpPageSplitTest, TheWidestPageIsAsNarrowAsTheLinesAllowAndEachPageTakesWhatFitsIt)
{
    // Each span is the first line, the last line and the extent; -1, -1, 0 marks a page left
    // without lines. In the third case the two fixed lines drop out and leave 10, 20, 30, 40. At
    // 50 a page they would need three pages (10 + 20, 30, 40), so 60 is the least that makes two:
    // 10 + 20 + 30, then 40. The hidden 90 lies inside its page's span without adding to the
    // extent, which stays 10 + 10 = 20.
    const struct {
        const char* what;
        CPrintExpGridLines lines;
        int pages;
        int best;
        std::vector<CPrintExpPageSpan> spans;
    } cases[] = {
        {"nine narrow and a wide one", Lines({5, 5, 5, 5, 5, 5, 5, 5, 5, 50}), 2, 50, {{0, 8, 45}, {9, 9, 50}}},
        {"one page takes the sum", Lines({5, 5, 5, 5, 5, 5, 5, 5, 5, 50}), 1, 95, {{0, 9, 95}, {-1, -1, 0}}},
        {"fixed header lines count nothing", Lines({400, 300, 10, 20, 30, 40}, 2), 2, 60, {{2, 4, 60}, {5, 5, 40}}},
        {"hidden lines count nothing", Lines({10, 90, 10, 10}, 0, {false, true, false, false}), 2, 20,
         {{0, 2, 20}, {3, 3, 10}}},
        {"more pages than lines", Lines({7, 3}), 3, 7, {{0, 0, 7}, {1, 1, 3}, {-1, -1, 0}}},
        {"only fixed lines", Lines({10, 10}, 2), 2, 0, {{-1, -1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The best extent is passed on to PageRange, which fills page after page with as many
        // whole lines as fit it.
        const int best = CPrintExpPages::BestPageExtent(c.pages, c.lines);
        EXPECT_EQ(best, c.best);
        for (std::size_t page = 0; page < c.spans.size(); ++page) {
            const CPrintExpPageSpan span = CPrintExpPages::PageRange(static_cast<int>(page), best, c.lines);
            EXPECT_EQ(span.first, c.spans[page].first) << "page " << page;
            EXPECT_EQ(span.last, c.spans[page].last) << "page " << page;
            EXPECT_EQ(span.extent, c.spans[page].extent) << "page " << page;
        }
    }
}

TEST(PrintExpPageSplitTest, TablesOnAPageShareTheBodyInCellsAGapApartAndNeverLessThanAUnit)
{
    const CRect body(300, 400, 10300, 15400);
    // The body is 10000 by 15000. Two widths of 4972 leave 56 units for the one gap, and three
    // heights of 4962 leave 114 for two gaps with the rounding.
    EXPECT_EQ(CPrintExpPages::TableCellSize(body, 2, 3), CSize(4972, 4962));
    EXPECT_EQ(CPrintExpPages::TableCellSize(body, 1, 1), CSize(10000, 15000));
    // When one direction does not fit, both sizes are zero, even though a single row of 100 would
    // have fitted. Printing takes this as the sign to give each table a page.
    EXPECT_EQ(CPrintExpPages::TableCellSize(CRect(0, 0, 100, 100), 3, 1), CSize(0, 0));
}

// Its tables show their objects side by side as told.
class ObjectLinesPages final : public CPrintExpPages {
public:
    ObjectLinesPages(COptExports& sets, CPrintExpRunHost& host, CSize objects)
        : CPrintExpPages(sets, host)
        , m_objects(objects)
    {
    }

protected:
    CSize GetObjectLines(const CSchedBrowse&) const override { return m_objects; }

private:
    CSize m_objects;
};

TEST(PrintExpPageSplitTest, ColumnsNarrowerThanThePrintedLimitSetTheNarrowCellsFlag)
{
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    const CSchedBrowse table;
    // The grid below has 10 columns and 5 rows, so 1000 by 1000 makes cells of 100 by 200, and
    // 1130 by 275 makes cells of 113 by 55. Either direction alone can set the flag. Objects lying
    // along a direction lower its limit: columns of 100 pass with two objects side by side, but
    // not with two stacked.
    const struct {
        const char* what;
        int width;
        int height;
        bool printing;
        CSize objects;
        bool narrow;
    } cases[] = {
        {"columns of 100 printed", 1000, 1000, true, {1, 1}, true},
        {"columns of 113 printed", 1130, 1000, true, {1, 1}, false},
        {"rows of 55 printed", 1130, 275, true, {1, 1}, true},
        {"columns of 100 on a screen", 1000, 1000, false, {1, 1}, false},
        {"two objects of 100 side by side", 1000, 1000, true, {2, 1}, false},
        {"two objects of 100 one above the other", 1000, 1000, true, {1, 2}, true},
        {"rows of 55 for two objects each", 1130, 275, true, {1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectLinesPages pages(sets, host, c.objects);
        CDC dc;
        // The device context has no handle; this flag is what tells paper from screen, and on a
        // screen the limits do not apply.
        dc.m_bPrinting = c.printing;
        pages.CheckNarrowCells(table, CRect(0, 0, c.width, c.height), CSize(10, 5), &dc);
        EXPECT_EQ(pages.m_narrowCells != 0, c.narrow);
    }
}

// Each table drawn as its title in its cell, the page started or joined as the pipeline asks.
class TitledPages : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;

    // Adds to the tables already there. The keys may be fewer than the titles or absent; a key is
    // the text that decides which file a table belongs to.
    void Use(const std::vector<const wchar_t*>& titles, const std::vector<const wchar_t*>& keys = {})
    {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            auto* table = new CSchedBrowse();
            table->m_title = titles[i];
            if (i < keys.size())
                table->GetExportData(true)->m_item.m_text = keys[i];
            table->AddRef();
            m_tables.push_back(table);
        }
    }

    // One rectangle for each table drawn, in drawing order. It is not cleared between runs.
    std::vector<CRect> m_rects;

protected:
    bool DrawTable(CSchedBrowse& browse, const CRect& rect, int, int, int indexOnPage, int*, bool* moreToCome) override
    {
        // A title never runs over to a further page, so the pipeline is told that nothing is left.
        // The pointer may be null.
        if (moreToCome != nullptr)
            *moreToCome = false;
        // The first table of a page opens it and the others join it; without this split, tables
        // meant to share a page would each start one.
        if (indexOnPage == 0)
            NewPage(true);
        else
            AddTableToPage();
        // Fetched after the page has been started or joined, so that the drawing lands on the
        // current page.
        CDC* dc = GetPageDc();
        const SelectedFont font(dc->m_hDC, L"Arial", -120);
        TextOutW(dc->m_hDC, rect.left + 20, rect.top + 20, browse.m_title, browse.m_title.GetLength());
        m_rects.push_back(rect);
        return true;
    }
};

class PrintExpPagesTest : public test::DocSchoolTest {
protected:
    void SetUp() override
    {
        // The tests count pages with this tool, so they are skipped where it is not installed.
        SKIP_WITHOUT("pdfinfo", "poppler-utils");
        COptExport& set = Set();
        set.m_device = kPdfFilePrinter;
        set.m_exportTo = COptExport::kExportPdf;
        set.m_contentType = 1;
        run.SetPrintControl(&control);
    }

    COptExport& Set() { return sets.GetActive(); }

    // The pages written as PDF, each page's text.
    std::vector<std::string> Written()
    {
        // Call after PrintPages: this writes out the pages the control has gathered and then reads
        // the text of each.
        const std::filesystem::path file = scratch.Path() / "pages.pdf";
        control.SetOutputFile(file);
        EXPECT_EQ(control.PrintDoc(FALSE), ERROR_SUCCESS);
        std::vector<std::string> texts;
        // The tool counts pages from 1, while the returned list starts at 0. Equal first and last
        // numbers pick one page.
        for (std::size_t page = 1; page <= PdfPages(file).size(); ++page) {
            const std::string number = std::to_string(page);
            texts.push_back(RunCommand({"pdftotext", "-f", number, "-l", number, file.string(), "-"}).output);
        }
        return texts;
    }

    static std::vector<int> TablesPerPage(const CPrintExpPages& pages)
    {
        std::vector<int> counts;
        for (const CSchedBrowsesArrMap& tables : pages.GetPageTables())
            counts.push_back(tables.GetCount());
        return counts;
    }

    CWinApp m_app{L"PrintExpPagesTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    CVSPrinter8 control;
    TitledPages run{sets, host};
};

TEST_F(PrintExpPagesTest, SeveralTablesAPageFillTheCellsRowByRowAndTheLastPageTakesTheRest)
{
    // Three across and one down, so seven tables make pages of 3, 3 and 1.
    Set().m_tablesHorz = 3;
    run.Use({L"T1", L"T2", L"T3", L"T4", L"T5", L"T6", L"T7"});
    ASSERT_TRUE(run.PrintPages());

    EXPECT_EQ(TablesPerPage(run), (std::vector<int>{3, 3, 1}));
    const std::vector<std::string> pages = Written();
    ASSERT_EQ(pages.size(), 3u);
    for (const char* title : {"T1", "T2", "T3"})
        EXPECT_NE(pages[0].find(title), std::string::npos) << title;
    EXPECT_NE(pages[2].find("T7"), std::string::npos);

    const CRect& body = run.GetPageRect(CPrintExpPages::kBody);
    const CSize cell = CPrintExpPages::TableCellSize(body, 3, 1);
    ASSERT_EQ(run.m_rects.size(), 7u);
    EXPECT_EQ(run.m_rects[0], CRect(body.left, body.top, body.left + cell.cx, body.top + cell.cy));
    // The third cell lies two cells and two gaps from the left edge of the body.
    EXPECT_EQ(run.m_rects[2].left, body.left + 2 * (cell.cx + CPrintExpPages::kTableGap));
    // The fourth table opens the second page and takes the first cell's place again, as positions
    // count from the page.
    EXPECT_EQ(run.m_rects[3], run.m_rects[0]);
}

TEST_F(PrintExpPagesTest, CellsOfLessThanAUnitGiveWayToOneTableAPage)
{
    Set().m_paperSize = CVSPrinter8::kCustomPaper;
    // A width of 20 with margins of 8 and 8 leaves 4 millimetres for three tables and their gaps,
    // which is too little for cells.
    Set().m_paperWidth = 20;
    Set().m_marginLeft = 8;
    Set().m_marginRight = 8;
    Set().m_tablesHorz = 3;
    run.Use({L"T1", L"T2", L"T3"});
    ASSERT_TRUE(run.PrintPages());

    EXPECT_EQ(TablesPerPage(run), (std::vector<int>{1, 1, 1}));
    // Having given way, the run hands every table the whole body and not a cell of it.
    for (const CRect& rect : run.m_rects)
        EXPECT_EQ(rect, run.GetPageRect(CPrintExpPages::kBody));
}

TEST_F(PrintExpPagesTest, EachFileKeyStartsOnAFreshPage)
{
    Set().m_tablesHorz = 2;
    // Two by two gives four cells, so the three tables would fit one page. Starting a page for key
    // B is what makes it 2 and 1.
    Set().m_tablesVert = 2;
    Set().m_objectPerFile = 1;
    run.Use({L"A1", L"A2", L"B1"}, {L"A", L"A", L"B"});
    ASSERT_TRUE(run.PrintPages());

    EXPECT_EQ(TablesPerPage(run), (std::vector<int>{2, 1}));
    const std::vector<std::string> pages = Written();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("B1"), std::string::npos);
    EXPECT_EQ(pages[0].find("B1"), std::string::npos);
}

TEST_F(PrintExpPagesTest, OneTableAPageGivesEachTheBodyAndPagesOfItsOwn)
{
    run.Use({L"First", L"Second"});
    ASSERT_TRUE(run.PrintPages());

    ASSERT_EQ(run.m_rects.size(), 2u);
    EXPECT_EQ(run.m_rects[0], run.GetPageRect(CPrintExpPages::kBody));
    const std::vector<std::string> pages = Written();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Second"), std::string::npos);
}

TEST_F(PrintExpPagesTest, TheMarginsGoToTheControlAsCentimetresAndTheTitlesSitTwoMillimetresInside)
{
    // An inch has 1440 twips and 25.4 millimetres, so 15 millimetres are about 850 twips.
    constexpr double kTwipsPerMillimetre = 1440 / 25.4;
    const struct {
        const char* what;
        int top;
        int bottom;
        double header;
        double footer;
    } cases[] = {
        {"15 and 25 mm", 15, 25, 13, 23},
        {"no margin", 0, 1, 0, 0},
    };
    run.Use({L"Only"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set().m_marginTop = c.top;
        Set().m_marginBottom = c.bottom;
        ASSERT_TRUE(run.PrintPages());
        EXPECT_NEAR(control.GetMarginTop(), c.top * kTwipsPerMillimetre, 0.5);
        EXPECT_NEAR(control.GetMarginHeader(), c.header * kTwipsPerMillimetre, 0.5);
        EXPECT_NEAR(control.GetMarginFooter(), c.footer * kTwipsPerMillimetre, 0.5);
        // The control keeps margins in twips, while the body rectangle is in the scaled units of
        // the page, hence the division.
        EXPECT_EQ(run.GetPageRect(CPrintExpPages::kBody).top,
                  static_cast<int>(control.GetMarginTop() / control.GetScaleY()));
    }
}

TEST_F(PrintExpPagesTest, OnlyTheCustomPaperTakesTheSetsWidthAndHeight)
{
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    Set().m_paperWidth = 150;
    Set().m_paperHeight = 100;
    run.Use({L"Paper"});
    // Both papers are printed with the same 150 by 100 in the set. Code 9 must still give 210 by
    // 297, so the set's size may not leak into it. The long literal keeps the two tuples of one
    // type, which the braced list needs.
    for (const auto& [code, width, height] :
         {std::tuple{CVSPrinter8::kCustomPaper, 150.0, 100.0}, std::tuple{9L, 210.0, 297.0}}) {
        SCOPED_TRACE(code);
        Set().m_paperSize = static_cast<int>(code);
        ASSERT_TRUE(run.PrintPages());
        const std::filesystem::path file = scratch.Path() / "paper.pdf";
        control.SetOutputFile(file);
        ASSERT_EQ(control.PrintDoc(FALSE), ERROR_SUCCESS);
        const std::vector<PdfPage> pages = PdfPages(file);
        ASSERT_EQ(pages.size(), 1u);
        // A PDF measures in points: 150 millimetres are about 425.
        EXPECT_NEAR(pages[0].width, width * kPointsPerMillimetre, 0.5);
        EXPECT_NEAR(pages[0].height, height * kPointsPerMillimetre, 0.5);
    }
}

TEST_F(PrintExpPagesTest, WithoutAControlOrTablesNothingIsDrawn)
{
    // Here the control is set but there are no tables; further down it is the other way round.
    // Either lack alone must stop the run.
    EXPECT_FALSE(run.PrintPages());
    run.Use({L"Table"});
    run.SetPrintControl(nullptr);
    EXPECT_FALSE(run.PrintPages());
    EXPECT_TRUE(run.m_rects.empty());
}

TEST_F(PrintExpPagesTest, EveryFileBeginsWithACoverWithoutHeaderAndTheNextPagesCarryTheirNumberInTheFile)
{
    ScriptedWindow parent;
    const HWND window = parent.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
    CPrintExpTitlesView titles;
    // The editors have to exist before their texts can be set, and the titles must be handed to
    // the run before it prints.
    ASSERT_TRUE(titles.CreateEditors(CWnd::FromHandle(window), Set()));
    titles.GetEditor(CPrintExpTitlesView::kCover)->SetWindowText(L"Cover sheet");
    titles.GetEditor(CPrintExpTitlesView::kHeader)->SetWindowText(L"Header [page]");
    run.SetTitles(&titles);
    Set().m_coverPage = true;
    // Two keys make two files, each of a cover and one table page, so the covers are pages 0 and 2
    // of the four.
    Set().m_objectPerFile = 1;
    run.Use({L"A1", L"B1"}, {L"A", L"B"});
    ASSERT_TRUE(run.PrintPages());

    const std::vector<std::string> pages = Written();
    ASSERT_EQ(pages.size(), 4u);
    for (const std::size_t cover : {0u, 2u}) {
        EXPECT_NE(pages[cover].find("Cover sheet"), std::string::npos) << pages[cover];
        EXPECT_EQ(pages[cover].find("Header"), std::string::npos) << pages[cover];
        // A cover counts as page 1 of its file but must not show it. The digit would also give
        // away a table title such as "A1" drawn on the cover.
        EXPECT_EQ(pages[cover].find('1'), std::string::npos) << pages[cover];
    }
    EXPECT_NE(pages[1].find("Header 2"), std::string::npos) << pages[1];
    EXPECT_NE(pages[3].find("B1"), std::string::npos);
    // The count starts again with each file: the fourth page of the run is the second of its file.
    EXPECT_NE(pages[3].find("Header 2"), std::string::npos) << pages[3];
    DestroyWindow(window);
}

// A grid of a wide header column and four body columns, filled by hand as the view would fill it.
class GridPages : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;

    void Use()
    {
        auto* table = new CSchedBrowse();
        // Without a day in the filter the table would be refused before it is drawn.
        table->m_filter.m_weekdays.Add(1);
        table->AddRef();
        m_tables.push_back(table);
    }
    // Counts the header column too, so 1 leaves a table without body columns.
    int m_columns = 5;

protected:
    void FillExportGrid(CSchedBrowse&, CGridCells& grid) override
    {
        grid.SetRowCount(4);
        grid.SetColCount(m_columns);
        grid.SetFixedRowCount(1);
        grid.SetFixedColCount(1);
        for (int col = 0; col < m_columns; ++col)
            grid.SetColWidth(col, 100 * (col + 1));
        // The weights 1, 4, 9 and 16 make the body columns unequal. With equal ones a mirrored
        // table would look much like one that is not.
        for (int col = 1; col < m_columns; ++col)
            grid.SetColWeight(col, col * col);
        for (int row = 0; row < 4; ++row)
            grid.SetRowHeight(row, 80);
    }
};

// Adds a run with a real export grid to the print control of the base fixture.
class PrintExpGridPagesTest : public PrintExpPagesTest {
protected:
    void SetUp() override
    {
        // The base comes first, since it chooses the PDF device and the content that the grid run
        // prints too.
        PrintExpPagesTest::SetUp();
        Set().m_marginLeft = 20;
        Set().m_marginRight = 20;
        grids.SetPrintControl(&control);
        // The grid is a child window and needs the popup, which the member initializer has already
        // created.
        grids.CreateExportGrid(CWnd::FromHandle(m_window), CWnd::FromHandle(m_window));
        ASSERT_NE(grids.GetExportGrid(), nullptr);
    }
    ~PrintExpGridPagesTest() override { DestroyWindow(m_window); }

    ArgbImage Printed(bool rightToLeft)
    {
        // The direction is a global; the scoped value puts the old one back on return, so it does
        // not reach other tests.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        EXPECT_TRUE(grids.PrintPages());
        const PrintDocument& document = *control.GetDispatch();
        return PageImage(document, document.Pages().front(), 100);
    }

    ScriptedWindow m_parent;
    HWND m_window = m_parent.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
    GridPages grids{sets, host};
};

// The x of every vertical line, a column of the page inked over most of the table's height.
std::vector<int> VerticalLines(const ArgbImage& image)
{
    std::vector<int> lines;
    // The corner pixel is taken as blank paper, and any other colour counts as ink.
    const std::uint32_t paper = image.At(0, 0);
    for (int x = 0; x < image.width; ++x) {
        int inked = 0;
        for (int y = 0; y < image.height; ++y)
            inked += image.At(x, y) != paper;
        if (inked > image.height / 2 && (lines.empty() || x > lines.back() + 2))
            lines.push_back(x);
    }
    return lines;
}

TEST_F(PrintExpGridPagesTest, ARightToLeftLanguageMirrorsTheTableOnThePage)
{
    grids.Use();
    const ArgbImage leftToRight = Printed(false);
    const ArgbImage rightToLeft = Printed(true);
    const std::vector<int> lines = VerticalLines(leftToRight);
    const std::vector<int> mirrored = VerticalLines(rightToLeft);
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(mirrored.size(), lines.size());
    // Guards the comparison below: if the columns were symmetric, a table that was never mirrored
    // would pass it as well.
    EXPECT_GT(std::abs(mirrored[1] - lines[1]), 10) << "the columns are not alike on both sides";
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(mirrored[lines.size() - 1 - i], leftToRight.width - 1 - lines[i], 2) << i;
}

TEST_F(PrintExpGridPagesTest, ATableWithoutDaysOrWithoutBodyLinesIsNotDrawnAndNamesTheSettingToBlame)
{
    // The item names the setting to blame. Missing body columns are item 32, but with only
    // scheduled days shown that choice is blamed instead, under the same item 31 as a filter
    // without days. In the last case the grid has columns but FillExportGrid puts no lesson in it,
    // which matters once empty tables are skipped.
    const struct {
        const char* what;
        bool days;
        int columns;
        bool onlyScheduledDays;
        bool skipEmptyTables;
        int item;
    } cases[] = {
        {"no day", false, 5, false, false, 31},
        {"no body column", true, 1, false, false, 32},
        {"no body column with only scheduled days", true, 1, true, false, 31},
        {"no lesson with empty tables skipped", true, 5, false, true, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A run for each case, so that no item or page count carries over from the one before.
        GridPages pages(sets, host);
        pages.SetPrintControl(&control);
        pages.CreateExportGrid(CWnd::FromHandle(m_window), CWnd::FromHandle(m_window));
        pages.Use();
        // Use has just put a day into the filter, so the case without days has to take it out
        // again.
        if (!c.days)
            pages.GetTables().front()->m_filter.m_weekdays.RemoveAll(true);
        pages.m_columns = c.columns;
        Set().m_onlyScheduledDays = c.onlyScheduledDays;
        Set().m_skipEmptyTables = c.skipEmptyTables;
        EXPECT_FALSE(pages.PrintPages());
        EXPECT_EQ(pages.GetNothingToExportItem(), c.item);
        // A refused table must not leave a blank page behind.
        EXPECT_EQ(pages.GetRunPageCount(), 0);
    }
}

}  // namespace
