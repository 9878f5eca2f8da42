/*
 * Writes HTML report tables to a scratch page, then compares the exact markup and what a strict
 * HTML parser reads back from it. Page puts a hand-made head and closing around whatever a test
 * writes and leaves the style element open, so the code under test has to end the styles and open
 * the body itself. ReadBack parses the file that Page wrote last, so it has to follow a Page call.
 * One test fills a table cell by cell; the other lets the run build the table from the active
 * export set.
 */
#include "export/pages/PrintExpHtmlReportTable.h"

#include "document/VantorDoc.h"
#include "export/pages/PrintExpPages.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/text/DataTextFile.h"
#include "graphics/GrfxFont.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/win/NativePath.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepRow.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportConflicts.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemPython.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The document's options and report rows, which the reports read.
struct ReportPartsInstalled {
    ReportPartsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, &CRepUserData::MakeForDocument}); }
    ~ReportPartsInstalled() { SetDocPartFactories({}); }
};

// ReportPartsInstalled stands first among the bases so that the factories are in place before
// DocSchoolTest is constructed, and are withdrawn after it has been destroyed.
class PrintExpHtmlReportTableTest : private ReportPartsInstalled, public test::DocSchoolTest {
protected:
    // Runs after the bases and the members are built, so the part factories and the vocabulary are
    // already there when the contents are made.
    PrintExpHtmlReportTableTest() { m_document->InitializeContents(); }

    COptExport& Set() { return sets.GetActive(); }

    // A page around what the writing gave, as the presentation writes it, without the byte-order mark.
    std::string Page(const std::function<void(CDataTextFileWrite&)>& write)
    {
        {
            // The inner block ends the writer's life before the file is opened again for reading.
            CDataTextFileWrite page(CString(WindowsPathFromNative(File().native()).c_str()), textEncodingUtf8);
            // The style element stays open here: column rules may follow directly, and the tags
            // that close the head must come from the callback.
            page.WriteString(L"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Report</title>\r\n\t<style>\r\n"
                             L"\t\ttr.bottomborder1 td{ border-bottom: 1px solid #000000; }\r\n"
                             L"\t\ttr.bottomborder2 td{ border-bottom: 2px solid #000000; }\r\n");
            write(page);
            page.WriteString(L"</body>\r\n</html>\r\n");
            page.Close();
        }
        std::stringstream text;
        text << std::ifstream(File(), std::ios::binary).rdbuf();
        // The UTF-8 mark takes three bytes. On a file shorter than that substr throws, which fails
        // the test.
        return text.str().substr(3);
    }

    std::filesystem::path File() const { return scratch.Path() / "report.htm"; }

    // The cells' texts as html5lib reads the page strictly, one line per row, cells joined by "|".
    std::string ReadBack()
    {
        // A missing parser is a failure and not a skip. The failure is added here because a caller
        // may drop the returned text, and an empty string alone would then go unnoticed.
        if (!SystemPythonHas("html5lib")) {
            ADD_FAILURE() << "python3-html5lib is not installed (tools/apt-packages.txt)";
            return {};
        }
        const CommandOutput output = RunCommand(
            {SystemPython(), "-c",
             "import sys, html5lib\n"
             "tree = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(open(sys.argv[1], 'rb'))\n"
             "for row in tree.iter('tr'):\n"
             "    print('|'.join(''.join(cell.itertext()) for cell in row.iter('td')))\n",
             File().string()});
        // Strict parsing raises an exception at a parse error, which ends Python with a nonzero
        // code. This check therefore catches malformed markup even when the caller ignores the
        // texts.
        EXPECT_EQ(output.exitCode, 0) << output.output;
        return output.output;
    }

    // Declaration order matters: the vocabulary takes the application, and the run takes the sets
    // and the host, so each has to come after what it refers to.
    CWinApp m_app{L"PrintExpHtmlReportTableTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    CPrintExpPages run{sets, host};
};

TEST_F(PrintExpHtmlReportTableTest, ATableHasItsColumnsRulesSpansBoldRowsBordersAndEscapedTexts)
{
    CRepReport report(0, 0, nullptr);
    // Grid columns 2 to 5 are visible. The -1 in the middle is a hidden column, which must neither
    // get a style rule nor shift the columns after it.
    for (const int gridColumn : {2, 3, -1, 4, 5}) {
        CRepColumn* column = report.AddColumn(std::make_unique<CRepColumn>(CRepColumn::kFirstCustomColumn + gridColumn + 1));
        column->gridColumn = gridColumn;
        column->hidden = gridColumn < 0;
        // Sizes are tenths of a point with the fraction dropped: 95 comes out as 9pt and 100 as
        // 10pt. The font name carries a semicolon and braces, which would end a CSS declaration or
        // rule early; the expected rules have them removed. Column 3 is bold, 4 underlined and 5
        // italic, so each trait shows up in one rule alone.
        column->font = GetGrfxFontByDesc(CGrfxFontDesc(gridColumn == 3 ? 95 : 100, L"Liberation Sans; x{}", gridColumn == 3,
                                                       gridColumn == 4, gridColumn == 5, false, 0));
    }
    // These two stand behind table rows 2 and 3; rows 0 and 1 hold the title and the column names.
    report.AddRow(L"data");
    report.AddRow(L"sum")->rowType = CRepRow::kSumRow;

    CPrintExpHtmlReportTable table(800);
    table.SetTableSize(5, 6);
    table.SetCellValue(0, 3, L"Title");
    // Columns 3 to 5 of the row become one cell, hence colspan 3. In the title row such a cell is
    // also centred, while the one in row 2 is not.
    table.CoverCells(0, 3, 5);
    for (int column = 2; column < 6; ++column) {
        table.SetColumnWidth(column, 100 + column);
        // Text from the caret on is not written: "Name^7" gives "Name", as "spanned^Font:x" below
        // gives "spanned". The widths appear on this row's cells and not on the title's.
        table.SetCellValue(1, column, column == 2 ? CString(L"Name^7") : CString(L"C") + CString(static_cast<wchar_t>(L'0' + column)));
    }
    table.SetCellValue(2, 2, L"<b>A & B</b>");
    table.SetCellValue(2, 3, L"spanned^Font:x");
    table.CoverCells(2, 3, 5);
    table.SetCellValue(3, 2, L"12");
    // Row 3, columns 2 to 5; the 1 becomes the class bottomborder1. The row of column names has
    // bottomborder2 without any such call.
    table.SetBorders(3, 2, 5, 0, 1, 0);
    // The leading bar is not written, and the cell comes out bold.
    table.SetCellValue(4, 2, L"|x");

    const std::string page = Page([&](CDataTextFileWrite& file) {
        CPrintExpHtmlReportTable::WriteColumnStyles(report, file);
        run.WriteHtmlBodyStart(file);
        table.WriteTable(report, file);
    });
    // Cutting at the end of the style element proves that the rules lie inside it.
    const std::string rules = page.substr(0, page.find("</style>"));
    for (const char* rule :
         {"\t\ttd.col2 { font-family: \"Liberation Sans x\"; font-size: 10pt; font-weight: normal; text-decoration: none; font-style: normal; }\r\n",
          "\t\ttd.col3 { font-family: \"Liberation Sans x\"; font-size: 9pt; font-weight: bold; text-decoration: none; font-style: normal; }\r\n",
          "\t\ttd.col4 { font-family: \"Liberation Sans x\"; font-size: 10pt; font-weight: normal; text-decoration: underline; font-style: normal; }\r\n",
          "\t\ttd.col5 { font-family: \"Liberation Sans x\"; font-size: 10pt; font-weight: normal; text-decoration: none; font-style: italic; }\r\n"})
        EXPECT_NE(rules.find(rule), std::string::npos) << rule;
    EXPECT_EQ(rules.find("td.col-1"), std::string::npos) << "the hidden column has no rule";

    EXPECT_NE(page.find("\t<tr>\r\n\t\t<td class=\"col2\" ><b></b></td>\r\n\t\t<td class=\"col3\" colspan=\"3\" style=\"text-align: center\">"
                        "<b>Title</b></td>\r\n\t</tr>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("\t<tr class=\"bottomborder2\">\r\n\t\t<td class=\"col2\" width=\"102\"><b>Name</b></td>\r\n"
                        "\t\t<td class=\"col3\" width=\"103\"><b>C3</b></td>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("\t<tr>\r\n\t\t<td class=\"col2\" >&lt;b&gt;A &amp; B&lt;/b&gt;</td>\r\n"
                        "\t\t<td class=\"col3\" colspan=\"3\">spanned</td>\r\n\t</tr>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("\t<tr class=\"bottomborder1\">\r\n\t\t<td class=\"col2\" ><b>12</b></td>"), std::string::npos)
        << "the sum row is bold";
    EXPECT_NE(page.find("<td class=\"col2\" ><b>x</b></td>"), std::string::npos);
    // Covered cells write no td, so the title row reads back as two cells, while the sum row keeps
    // its three empty ones. The escaped text returns as the original characters.
    EXPECT_EQ(ReadBack(), "|Title\nName|C3|C4|C5\n<b>A & B</b>|spanned\n12|||\nx|||\n");
}

TEST_F(PrintExpHtmlReportTableTest, AReportOfTheSetIsWrittenAndAReportTypeWithoutAReportRecordsItsItem)
{
    CObj& anna = AddObject<CObjTeacher>(kKindTeacher, L"Anna");
    CSchedBrowse table(kKindTeacher, CDataObjs(anna.m_selfRef), CSchedFilter());
    Set().m_contentType = CPrintExpRun::kReports;
    Set().m_reportType = CRepReportConflicts::kReportType;
    bool written = false;
    const std::string page = Page([&](CDataTextFileWrite& file) { written = run.WriteReportHtmlTable(table, 800, file); });
    ASSERT_TRUE(written);
    EXPECT_NE(page.find("<table align=\"center\""), std::string::npos);
    EXPECT_NE(page.find("</style>\r\n</head>\r\n<body"), std::string::npos);
    // The texts are not compared here; the call is made for its check that the page parses.
    ReadBack();
    // Has to be read before the second writing, which uses the same run and records an item.
    EXPECT_EQ(run.GetNothingToExportItem(), 0);

    Set().m_reportType = 5;
    const std::string none = Page([&](CDataTextFileWrite& file) { written = run.WriteReportHtmlTable(table, 800, file); });
    EXPECT_FALSE(written);
    EXPECT_EQ(none.find("<table"), std::string::npos);
    EXPECT_EQ(run.GetNothingToExportItem(), CPrintExpRun::kItemReport);
}

}  // namespace
