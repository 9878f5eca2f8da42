/*
 * Checks fragments of the exported HTML, namely the selection page and the start of a page body,
 * as exact text. A test sets options on the active set, lets the run write through a
 * CDataTextFileWrite into a scratch file, and examines the bytes read back. The tables stay empty,
 * because the checks depend on their number and not on their content.
 */
#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "foundation/text/DataTextFile.h"
#include "options/export/OptExports.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

namespace {

class PiecesRun final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;

    // Clears first, so count is the total and not an addition: the cases 1, 2 and 2 give lists of
    // just those lengths.
    void SetTableCount(int count)
    {
        ClearBrowses();
        for (int t = 0; t < count; ++t) {
            auto* table = new CSchedBrowse();
            table->AddRef();
            m_tables.push_back(table);
        }
    }
};

class PrintExpHtmlPiecesTest : public testing::Test {
protected:
    COptExport& Set() { return sets.GetActive(); }

    // What the writing gave, without the byte-order mark.
    std::string Written(const std::function<void(CDataTextFileWrite&)>& write)
    {
        // The name is the same for each call, so the file holds the page written last; the xmllint
        // check relies on that.
        const std::filesystem::path file = scratch.Path() / "page.htm";
        {
            // The inner block closes and destroys the writer before the file is read back, so that
            // no buffered text is missing.
            CDataTextFileWrite page(CString(WindowsPathFromNative(file.native()).c_str()), textEncodingUtf8);
            write(page);
            page.Close();
        }
        std::stringstream text;
        // Binary mode keeps the CR LF pairs that the expected strings spell out.
        text << std::ifstream(file, std::ios::binary).rdbuf();
        std::string bytes = text.str();
        // Searching backwards from position 0 tests the very start alone. The mark takes three
        // bytes in UTF-8, and the starts_with checks would fail if it stayed.
        return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    }

    // Head and end must get the same dropDown value to form one page. The drop-down form gets one
    // option here; the check-box form stays without entries.
    std::string SelectionPage(bool dropDown, const CString& frame)
    {
        return Written([&](CDataTextFileWrite& page) {
            run.WriteSelectionPageHead(page, dropDown, frame);
            if (dropDown)
                page.WriteString(L"<option value=\"a.htm\">A</option>\r\n");
            run.WriteSelectionPageEnd(page, dropDown);
        });
    }

    static bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

    CWinApp m_app{L"PrintExpHtmlPiecesTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    // Declared last, so that it is destroyed before the sets and the host it was built from.
    PiecesRun run{sets, host};
};

TEST_F(PrintExpHtmlPiecesTest, TheListHidesForOneTableOrAnAdvancingOneWhoseScriptSwitchesTheFrame)
{
    const struct {
        int tables;
        int seconds;
        bool hidden;
        // Null where no timer is expected; otherwise the delay in milliseconds, so 5 seconds gives
        // 5000.
        const char* interval;
    } cases[] = {{1, 0, true, nullptr}, {2, 5, true, "\t5000);\r\n"}, {2, 0, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tables << " tables, " << c.seconds << " s");
        run.SetTableCount(c.tables);
        Set().m_autoScrollSec = c.seconds;
        EXPECT_EQ(run.HideSelectionList(), c.hidden);
        // With an empty frame name the script addresses the frame schedule; the name main at the
        // end of the test takes its place.
        const std::string page = SelectionPage(true, L"");
        EXPECT_EQ(Has(page, "style=\"font-size: 18pt; display: none;\" onChange=\"top.schedule.location="), c.hidden);
        EXPECT_EQ(Has(page, "setInterval"), c.interval != nullptr);
        if (c.interval != nullptr) {
            EXPECT_TRUE(Has(page, c.interval));
            EXPECT_TRUE(Has(page, "\t\ttop.schedule.location=document.selectionform.selectionlinks.options["));
        }
        EXPECT_TRUE(page.ends_with("</select>\r\n</form></center>\r\n</body>\r\n</html>\r\n"));
    }
    run.SetTableCount(2);
    Set().m_autoScrollSec = 0;
    EXPECT_TRUE(Has(SelectionPage(true, L"main"), "onChange=\"top.main.location="));
}

// The first case has the Clear button. The later ones each change one setting of it (multiple
// selection, objects per page, content type, export type) and lose the button, so the four
// conditions are needed together.
TEST_F(PrintExpHtmlPiecesTest, ClearIsForPerActivityMultipleSelectionPresentationsAndClearAllForEveryCheckBoxForm)
{
    const struct {
        int exportTo;
        int contentType;
        bool multiple;
        int perPage;
        bool clear;
    } cases[] = {
        {COptExport::kExportPresentation, 1, true, CPrintExpPages::kPerActivityPage, true},
        {COptExport::kExportPresentation, 1, false, CPrintExpPages::kPerActivityPage, false},
        {COptExport::kExportPresentation, 1, true, 1, false},
        {COptExport::kExportPresentation, 2, true, CPrintExpPages::kPerActivityPage, false},
        {COptExport::kExportImages, 1, true, CPrintExpPages::kPerActivityPage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportTo << " " << c.contentType << " " << c.multiple << " " << c.perPage);
        Set().m_exportTo = c.exportTo;
        Set().m_contentType = c.contentType;
        Set().m_htmlMultipleSelection = c.multiple;
        Set().m_objectPerPage = c.perPage;
        const std::string page = SelectionPage(false, L"");
        EXPECT_EQ(Has(page, "<input type=\"button\" onclick=\"clearCur();\" value=\"Clear\" />\r\n"), c.clear);
        EXPECT_TRUE(Has(page, "<br/>\r\n"));
        EXPECT_TRUE(Has(page, "<input type=\"button\" onclick=\"clearAll();\" value=\"Clear All\" /></form>\r\n</body>"));
        EXPECT_TRUE(Has(page, "<script src=\"selection.js\" type=\"text/javascript\"></script>\r\n"));
        EXPECT_TRUE(Has(page, "<body onload=\"initCheckBoxes();\" style=\"font-family: Tahoma; font-size: 8pt; color:#"));
        // No entries were written between head and end, so the line break directly follows the
        // opening form tag.
        EXPECT_TRUE(Has(page, "\">\r\n<form name=\"selectionform\">\r\n<br/>"));
    }
    // Without xmllint just this block is left out, and the checks above still count.
    if (OutsideToolFound("xmllint", "libxml2-utils")) {
        // Called for the file it leaves in the scratch folder, so the returned text is dropped.
        SelectionPage(true, L"");
        const std::string file = (scratch.Path() / "page.htm").string();
        const CommandOutput checked = RunCommand({"xmllint", "--html", "--noout", file});
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
    }
}

TEST_F(PrintExpHtmlPiecesTest, RightToLeftTurnsEverySelectionPageButOnlyTheBodiesOfReports)
{
    // The direction is a global, so it is put back before the first check; the three texts are
    // kept in strings to be compared afterwards.
    const bool was = g_bRightToLeft;
    std::string timetable;
    std::string report;
    std::string selection;
    g_bRightToLeft = true;
    Set().m_contentType = 1;
    timetable = Written([this](CDataTextFileWrite& page) { run.WriteHtmlBodyStart(page); });
    Set().m_contentType = CPrintExpRun::kReports;
    report = Written([this](CDataTextFileWrite& page) { run.WriteHtmlBodyStart(page); });
    selection = SelectionPage(true, L"");
    g_bRightToLeft = was;

    // The colours are left open as six hex digits. regex_match has to cover the whole text, so a
    // dir attribute in the timetable's body tag would make it fail.
    const std::regex colours(
        "\t</style>\r\n</head>\r\n<body topmargin=\"0\" leftmargin=\"0\" bottommargin=\"0\" rightmargin=\"0\" "
        "bgcolor=\"#[0-9a-f]{6}\" style=\"color: #[0-9a-f]{6};\" >\r\n");
    EXPECT_TRUE(std::regex_match(timetable, colours)) << timetable;
    EXPECT_TRUE(report.starts_with("\t</style>\r\n</head>\r\n<body dir=\"rtl\" topmargin=\"0\"")) << report;
    EXPECT_TRUE(Has(selection, "</head>\r\n<body dir=\"rtl\" style=\"font-family: Tahoma;"));
    EXPECT_TRUE(selection.starts_with("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n"
                                      "<head>\r\n<title>Schedule</title>\r\n"));
}

}  // namespace
