/*
 * Prints report grids and checks where their pages break, how they are mirrored, how their pages
 * are numbered and how they are cut into images. One fixture drives the list view directly with a
 * small made-up report on a test printer's device context. The other runs the report of teachers
 * through the page pipeline, from queued tables to a PDF or image files that are then read back.
 * Both register the document's part factories through their first base class, so that these are in
 * place before the document base is constructed and until after it is destroyed.
 */
#include "export/pages/PrintExpRepListView.h"

#include "export/pages/PrintExpPages.h"
#include "export/run/PrintExpRunHost.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "reports/RepRow.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportObjects.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/TestPrinters.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// A row per key, each followed by two detail rows: its second and third columns on lines of their own
// under its first and last; a total row ends it.
class PrintExpRepListViewReport final : public CRepReport {
public:
    // These numbers link the cells to the columns: SetCellText in Build uses the same ones that
    // DefineColumns passes to AddColumn.
    static constexpr int kFirstColumn = 10;
    static constexpr int kSecondColumn = 14;
    static constexpr int kThirdColumn = 15;
    static constexpr int kLastColumn = 16;

    PrintExpRepListViewReport(CRepUserData* userData, int keys) : CRepReport(1, 3, userData), m_keys(keys) {}

    // The base class has to build first; if that fails, no rows are added. With four keys the rows
    // are named row0 to row3.
    bool Build() override
    {
        if (!CRepReport::Build())
            return false;
        for (int key = 0; key < m_keys; ++key) {
            CString name;
            name.Format(L"row%d", key);
            CRepRow* const row = AddRow(name);
            row->SetCellText(kFirstColumn, name, false);
            row->SetCellText(kSecondColumn, L"detail one", false);
            row->SetCellText(kThirdColumn, L"detail two", false);
            row->SetCellText(kLastColumn, L"last", false);
        }
        return true;
    }
    // The last argument is true for exactly the two columns that are shown on lines of their own
    // below the key's row.
    void DefineColumns() override
    {
        AddColumn(kFirstColumn, 0, 0, 0, -1, 10, false, false);
        AddColumn(kSecondColumn, 0, 0, 0, -1, 10, false, true);
        AddColumn(kThirdColumn, 0, 0, 0, -1, 10, false, true);
        AddColumn(kLastColumn, 0, 0, 0, -1, 10, false, false);
    }

private:
    const int m_keys;
};

// Registers the factories for its lifetime and clears them at the end, so that they do not leak
// into other tests of the same program.
struct PrintExpRepListViewParts {
    PrintExpRepListViewParts() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, &CRepUserData::MakeForDocument}); }
    ~PrintExpRepListViewParts() { SetDocPartFactories({}); }
};

// The order of the bases matters: they are constructed from left to right and destroyed the other
// way round, so the factories outlast the document.
class PrintExpRepListViewTest : private PrintExpRepListViewParts, public test::DocSchoolTest {
protected:
    // The steps build on each other: the document's contents before the report that is built from
    // them, the host window before its child view, and the built report before the view shows it.
    void SetUp() override
    {
        m_document->InitializeContents();
        m_host = m_window.Create(nullptr, WS_POPUP, RECT{0, 0, 600, 400});
        // The view is not deleted here; it is a child of m_host, and its window goes when TearDown
        // destroys the host.
        m_view = new CPrintExpRepListView();
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 600, 400}, CWnd::FromHandle(m_host), 1));
        m_view->OnInitialUpdate();
        ASSERT_TRUE(m_report.BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
        m_view->SetReport(&m_report);
        printing.Attach(printer.Dc());
        printing.m_bPrinting = TRUE;
    }
    void TearDown() override
    {
        // The view lets go of the report before its window is destroyed, while the report is still
        // a living member of the fixture.
        m_view->SetReport(nullptr);
        // The device context belongs to the printer and was just borrowed. Without the Detach, the
        // destructor of CDC would delete it as its own.
        printing.Detach();
        DestroyWindow(m_host);
    }

    // The breaks for a page this many grid units high, counted as the view counts them.
    CPrintInfo Begin(int gridHeight)
    {
        CPrintInfo info;
        const CSize dots(printing.GetDeviceCaps(LOGPIXELSX), printing.GetDeviceCaps(LOGPIXELSY));
        const int gridDots = GridDotsPerInch();
        // Turns grid units into printer dots. The height is rounded up so that the page is never
        // lower than asked: with 600 dots and 96 units per inch, 10 units are 62.5 dots and give
        // 63.
        info.m_rectDraw = CRect(0, 0, 600 * dots.cx / gridDots, (gridHeight * dots.cy + gridDots - 1) / gridDots);
        // The view may change the mapping while it counts. Saving and restoring the state keeps
        // that out of later measurements on the same context.
        const int state = printing.SaveDC();
        m_view->OnBeginPrinting(&printing, &info);
        printing.RestoreDC(state);
        return info;
    }
    // The grid's units per inch, as the view maps them.
    int GridDotsPerInch()
    {
        // Takes a rectangle one inch wide in printer dots and converts it under the view's own
        // mapping, so its width is then the units per inch. The conversion must come before
        // RestoreDC, which drops that mapping.
        const int state = printing.SaveDC();
        m_view->OnPrepareDC(&printing, nullptr);
        CRect inch(0, 0, printing.GetDeviceCaps(LOGPIXELSX), 1);
        printing.DPtoLP(&inch);
        printing.RestoreDC(state);
        return inch.Width();
    }
    // Sum of the row heights in grid units, with both ends included: Height(0, 1) is the title and
    // the captions.
    int Height(int first, int last) const
    {
        int height = 0;
        for (int row = first; row <= last; ++row)
            height += m_view->GetRowHeight(row);
        return height;
    }

    CWinApp m_app{L"PrintExpRepListViewTest"};
    test::EnglishVocabulary m_english{m_app};
    CRepUserData m_userData{m_document};
    PrintExpRepListViewReport m_report{&m_userData, 4};
    ScriptedWindow m_window;
    HWND m_host = nullptr;
    CPrintExpRepListView* m_view = nullptr;
    const TestPrinter printer{600};
    CDC printing;
};

// Rows 0 and 1 are the title and the captions; each key's row is followed by its two detail rows.
TEST_F(PrintExpRepListViewTest, APageBreakBetweenARowAndItsDetailRowsMovesUpSoThatTheyStartTheNextPageTogether)
{
    // The count leaves out row 0, so 14 is also the index of the last row. The keys stand at 2, 5,
    // 8 and 11, each with two detail rows, and the total is at 14.
    ASSERT_EQ(m_view->GetRowCount(), 14) << "the keys' rows and the total";
    // Ten units more than all rows together, so everything fits on one page. The list of breaks
    // starts at the first row below the captions and ends one past the last row.
    Begin(Height(0, 14) + 10);
    ASSERT_EQ(m_view->GetRowBreaks(), (std::vector<int>{2, 15})) << "all on one page";
    const int header = Height(0, 1);

    // Room for the first key, the second's row and half its first detail row.
    const int height = header + Height(2, 5) + m_view->GetRowHeight(6) / 2;
    // Shows that the moved break is the view's own doing: row 5 is the second key, and a break at
    // 6 would part it from its details.
    ASSERT_EQ(m_view->GetNextRowBreak(2, height), 6) << "the kit breaks between the row and its details";
    const CPrintInfo info = Begin(height);
    // The break at 6 moves up to 5, and the later pages follow suit: rows 2 to 4, 5 to 7, 8 to 10,
    // and 11 to 14 with the total. Five breaks therefore mean four pages.
    EXPECT_EQ(m_view->GetRowBreaks(), (std::vector<int>{2, 5, 8, 11, 15}));
    EXPECT_EQ(info.GetMaxPage(), 4u);
    EXPECT_EQ(info.m_strPageDesc, CString(L" / 4"));

    // A page that holds no whole key is split where the kit splits it, and the next page still
    // begins with a row.
    const int narrow = header + Height(2, 3) + m_view->GetRowHeight(4) / 2;
    // Called for its effect on the view's breaks; the returned page information is not needed.
    Begin(narrow);
    const std::vector<int> breaks = m_view->GetRowBreaks();
    ASSERT_GE(breaks.size(), 3u);
    // Row 4 is the first key's second detail row. Moving the break up to row 2 would leave the
    // page empty, so it stays. The next page takes the leftover row 4 and ends at 5, where the
    // second key starts.
    EXPECT_EQ(breaks[1], 4);
    EXPECT_EQ(breaks[2], 5);
    EXPECT_EQ(breaks.back(), 15);
}

// The first report column's cell of the first row, painted red, on the page printed.
TEST_F(PrintExpRepListViewTest, ARightToLeftReportPrintsItsFirstColumnOnTheRight)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    // Prints the report in the given direction and returns the leftmost and rightmost sampled x
    // with red in it, or -1 for both if no red was found.
    const auto redColumns = [&](bool rightToLeft) {
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        // Both directions print on the same surface, so the red cell of the first print has to be
        // wiped before the second.
        printing.FillSolidRect(0, 0, printer.Page().cx, printer.Page().cy, RGB(255, 255, 255));
        CPrintInfo info = Begin(Height(0, 14) + 10);
        CGXStyle red;
        red.m_interior = CGXInterior{kRed};
        // Row 2 is the first key's row. The grid column is taken from the report's column, so the
        // test does not rely on where the report places it.
        EXPECT_TRUE(m_view->SetStyleRange(CGXRange(2, m_report.GetColumns()[0]->gridColumn), red));
        const int state = printing.SaveDC();
        m_view->OnPrepareDC(&printing, &info);
        m_view->OnPrint(&printing, &info);
        printing.RestoreDC(state);
        int first = -1;
        int last = -1;
        // Samples every fourth pixel in the upper third of the page. One hit settles an x
        // position; the first hit sets the left end, and each later one moves the right end.
        for (int x = 0; x < printer.Page().cx; x += 4) {
            for (int y = 0; y < printer.Page().cy / 3; y += 4) {
                if (GetPixel(printer.Dc(), x, y) == kRed) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [left, leftEnd] = redColumns(false);
    const auto [right, rightEnd] = redColumns(true);
    ASSERT_GE(left, 0) << "the cell prints";
    ASSERT_GE(right, 0) << "the mirrored cell prints";
    // The table keeps its rectangle on the page; its columns run from the rectangle's right edge.
    const int rectRight = Begin(10).m_rectDraw.right;
    // The sum of both ends is twice the middle of the cell, and the rectangle starts at 0.
    // Comparing the sum with the right edge thus tells which half the cell is in.
    EXPECT_LT(left + leftEnd, rectRight) << "on the left without the mirror";
    EXPECT_GT(right + rightEnd, rectRight) << "on the right with it";
    EXPECT_LE(rightEnd, rectRight);
    // A mirrored x is the right edge minus x. With an edge at 1000, a cell from 100 to 300 lands
    // at 700 to 900, and 1600 is 2000 - 400. The tolerance of 16 covers four ends, each sampled in
    // steps of 4.
    EXPECT_NEAR(right + rightEnd, 2 * rectRight - left - leftEnd, 16) << "the mirror image";
}

// The pages of the report tables given, as the pipeline prints them to PDF.
class PrintExpRepListViewPages final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;

    // Takes the reference for the entry in m_tables, so a table fresh from new can be passed
    // straight in. Tables print in the order they are added.
    void Add(CSchedBrowse* table)
    {
        table->AddRef();
        m_tables.push_back(table);
    }
};

// The object report of teachers, run through the pipeline's report grid.
class PrintExpReportRunTest : private PrintExpRepListViewParts, public test::DocSchoolTest {
protected:
    void SetUp() override
    {
        m_document->InitializeContents();
        COptExport& set = sets.GetActive();
        set.m_device = kPdfFilePrinter;
        set.m_exportTo = COptExport::kExportPdf;
        set.m_contentType = CPrintExpRun::kReports;
        set.m_reportType = CRepReportObjects::kReportType;
        // The print control and the report grid have to be set before PrintPages is called; the
        // tests rely on both being ready.
        run.SetPrintControl(&control);
        run.CreateReportGrid(CWnd::FromHandle(m_host));
        ASSERT_NE(run.GetReportGrid(), nullptr);
    }
    void TearDown() override { DestroyWindow(m_host); }

    // A table of the teachers named with the letter and 1 to the count.
    CSchedBrowse* Teachers(const wchar_t* letter, int count)
    {
        CDataObjs teachers;
        for (int i = 1; i <= count; ++i) {
            CString name;
            name.Format(L"%s%d", letter, i);
            teachers.Add(AddObject<CObjTeacher>(kKindTeacher, name).m_selfRef);
        }
        // The table is handed out without a reference of its own; Add takes the first one.
        return new CSchedBrowse(kKindTeacher, teachers, CSchedFilter());
    }
    CWinApp m_app{L"PrintExpReportRunTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    ScriptedWindow m_window;
    // Initialized from m_window, so it must stay declared after it.
    HWND m_host = m_window.Create(nullptr, WS_POPUP, RECT{0, 0, 600, 400});
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    CVSPrinter8 control;
    // Declared last so that it is destroyed before the sets, the host and the print control it
    // works with.
    PrintExpRepListViewPages run{sets, host};
};

class PrintExpReportPagesTest : public PrintExpReportRunTest {
protected:
    void SetUp() override
    {
        // Checked before the base builds anything. pdftotext, used in Written, comes in the same
        // package as pdfinfo, so one check covers both.
        SKIP_WITHOUT("pdfinfo", "poppler-utils");
        PrintExpReportRunTest::SetUp();
    }

    // Each page's text as the PDF holds it.
    std::vector<std::string> Written()
    {
        // Call it after PrintPages: the control then holds the pages, and PrintDoc sends them to
        // the file. Each page is extracted on its own, so the text of page 1 is at index 0.
        const std::filesystem::path file = scratch.Path() / "report.pdf";
        control.SetOutputFile(file);
        EXPECT_EQ(control.PrintDoc(FALSE), ERROR_SUCCESS);
        std::vector<std::string> texts;
        for (std::size_t page = 1; page <= PdfPages(file).size(); ++page) {
            const std::string number = std::to_string(page);
            texts.push_back(RunCommand({"pdftotext", "-f", number, "-l", number, file.string(), "-"}).output);
        }
        return texts;
    }
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(PrintExpReportPagesTest, AReportOfSeveralPagesNumbersEachPageTitleAndOneOfOnePageDoesNot)
{
    run.Add(Teachers(L"T", 150));
    run.Add(Teachers(L"U", 1));
    ASSERT_TRUE(run.PrintPages());
    const std::vector<std::string> pages = Written();
    ASSERT_GE(pages.size(), 3u) << "two pages of the long report at least, and the short one";
    // The second report takes a single page at the end, so the others belong to the long one. With
    // four pages in all, the titles must read "(1/3)", "(2/3)" and "(3/3)".
    const std::size_t longPages = pages.size() - 1;
    const std::string count = "/" + std::to_string(longPages) + ")";
    for (std::size_t page = 0; page < longPages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(Holds(pages[page], "(" + std::to_string(page + 1) + count)) << pages[page];
    }
    // The line end keeps T10 or T100 from passing for T1.
    EXPECT_TRUE(Holds(pages[0], "T1\n")) << "the rows in their order";
    EXPECT_TRUE(Holds(pages[longPages - 1], "T150")) << pages[longPages - 1];
    EXPECT_FALSE(Holds(pages[0], "T150"));
    EXPECT_TRUE(Holds(pages.back(), "U1"));
    // The check is for a bare slash, so it holds as long as nothing else on that page contains
    // one.
    EXPECT_FALSE(Holds(pages.back(), "/")) << "one page carries no page number";
}

// The pages of a report take the cells of a page in turn, the next table the cell after them.
TEST_F(PrintExpReportPagesTest, SeveralTablesAPageGiveEachReportPageACellOfItsOwn)
{
    sets.GetActive().m_tablesHorz = 2;
    sets.GetActive().m_tablesVert = 2;
    run.Add(Teachers(L"T", 90));
    run.Add(Teachers(L"U", 1));
    ASSERT_TRUE(run.PrintPages());
    const std::vector<std::string> pages = Written();
    ASSERT_FALSE(pages.empty());
    // The number of report pages depends on the row heights, so it is read from the first title:
    // stoi starts behind "(1/" and stops at the closing bracket.
    const std::size_t counted = pages[0].find("(1/");
    ASSERT_NE(counted, std::string::npos) << pages[0];
    const int reportPages = std::stoi(pages[0].substr(counted + 3));
    ASSERT_GE(reportPages, 2);
    // Four cells to a page, rounded up, with one more cell for the second report: 3 report pages
    // and 1 make 7 / 4 = 1 page, while 4 and 1 make 8 / 4 = 2.
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(reportPages + 1 + 3) / 4);
    const std::string count = "/" + std::to_string(reportPages) + ")";
    for (int page = 1; page <= reportPages; ++page)
        EXPECT_TRUE(Holds(pages[static_cast<std::size_t>(page - 1) / 4], "(" + std::to_string(page) + count)) << page;
    // Counted from 0, the second report's cell is number reportPages, directly after the long
    // report's last one.
    EXPECT_TRUE(Holds(pages[static_cast<std::size_t>(reportPages) / 4], "U1"));
}

// The images of a report: a page of the view each, cut below its last whole row and framed.
TEST_F(PrintExpReportRunTest, AReportTooLongForOneImageGivesNumberedImagesAndOneThatFitsItsPlainName)
{
    sets.GetActive().m_exportTo = COptExport::kExportImages;
    sets.GetActive().m_imageAutoSize = false;
    // The path has no ending; the run adds ".Png", or a number and ".Png" when there are several
    // images. The result is the number of images written.
    const auto images = [&](CSchedBrowse* table, const char* name) {
        run.Add(table);
        const CString path(WindowsPathFromNative((scratch.Path() / name).native()).c_str());
        return run.WriteReportImages(*table, 300, 200, path);
    };
    // Kept for the check of its image list below; the reference taken by Add keeps it alive until
    // then.
    CSchedBrowse* const longTable = Teachers(L"T", 30);
    const int written = images(longTable, "long");
    ASSERT_GE(written, 2) << "thirty rows do not fit 200 pixels";
    EXPECT_EQ(images(Teachers(L"U", 1), "short"), 1);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
        names.push_back(entry.path().filename().string());
    // The directory's order is unspecified, so both lists are sorted as text, where "long -
    // 10.Png" comes before "long - 2.Png". The short name is appended after the sorting because it
    // follows the long ones anyway.
    std::ranges::sort(names);
    std::vector<std::string> expected;
    for (int page = 1; page <= written; ++page)
        expected.push_back("long - " + std::to_string(page) + ".Png");
    std::ranges::sort(expected);
    expected.push_back("short.Png");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(longTable->GetExportData(true)->m_imageFiles.GetSize(), written) << "each image in the table's list";

    const COLORREF frame = GetThemeColor(5);
    // A COLORREF keeps red in its lowest byte, the image's pixels keep blue there, so the channels
    // are put together again: RGB(1, 2, 3) becomes 0xFF010203, fully opaque.
    const std::uint32_t framed = 0xFF000000u | (GetRValue(frame) << 16) | (GetGValue(frame) << 8) | GetBValue(frame);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Gdiplus::Bitmap image(WindowsPathFromNative((scratch.Path() / name).native()).c_str());
        ASSERT_TRUE(image.HasPixels());
        EXPECT_EQ(image.GetWidth(), 300u);
        EXPECT_LE(image.GetHeight(), 200u);
        const int bottom = static_cast<int>(image.GetHeight()) - 1;
        // The four corners stand for the frame. The bottom is taken from the image itself, since
        // the height differs from one image to the next.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{299, 0}, std::pair{0, bottom}, std::pair{299, bottom}})
            EXPECT_EQ(image.Pixels().At(x, y), framed) << x << "," << y;
    }
    // Every image but the last of the long report holds rows over most of its height.
    for (int page = 1; page < written; ++page) {
        const std::string name = "long - " + std::to_string(page) + ".Png";
        const Gdiplus::Bitmap image(WindowsPathFromNative((scratch.Path() / name).native()).c_str());
        EXPECT_GT(image.GetHeight(), 150u) << name;
    }
    const Gdiplus::Bitmap shortImage(WindowsPathFromNative((scratch.Path() / "short.Png").native()).c_str());
    // The two bounds belong together: the image is cut to its content instead of keeping the full
    // 200 pixels, but not so far that the rows are lost.
    EXPECT_LT(shortImage.GetHeight(), 200u) << "cut below its last row";
    EXPECT_GT(shortImage.GetHeight(), 20u) << "the title, the captions and the row";
}

}  // namespace
