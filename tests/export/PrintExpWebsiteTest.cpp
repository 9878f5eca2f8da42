/*
 * Runs the website export on a small timetable and checks what it leaves on disk. The fixture
 * builds the objects and the export set, WebsiteRun supplies a simple grid in place of a real
 * timetable, and a headless host records the files and folders that the export would open. Tests
 * change the set or the names, call ExportWebsite and then compare file lists, search the pages'
 * raw text or call ReadBack, which has a Python script parse the whole site. Everything lies below
 * one scratch folder.
 */
#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "grid/cells/GridCells.h"
#include "model/ObjTeacher.h"
#include "options/export/OptExports.h"
#include "platform/print/VSPrinter8.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemPython.h"
#include "tests/support/TestData.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Its export grid shows one body cell with the table's object, or the text given for that object.
class WebsiteRun final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;
    using CPrintExpPages::ExportWebsite;

    // Maps an object's name to the text its cell shows instead. Objects with equal names therefore
    // share one entry.
    std::map<std::wstring, std::wstring> m_cellTexts;

protected:
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        // The same grid may be filled many times, once per image. Setting both counts to zero
        // clears what the last filling left before the layout is made anew.
        grid.SetRowCount(0);
        grid.SetColCount(0);
        LayOutCellsGrid(grid, 1);
        // A table without objects gives an empty cell and not an access to a first object that is
        // not there.
        std::wstring text = browse.m_objects.GetCount() > 0 ? std::wstring(browse.m_objects.GetPtrAt(0)->m_pObj->m_strName) : L"";
        if (const auto found = m_cellTexts.find(text); found != m_cellTexts.end())
            text = found->second;
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 0, 2, 10);
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(text.c_str()));
        PutInnerCell(grid, 1, 1, inner);
    }
};

// The name as a page's address writes it.
std::string UrlPath(std::string name)
{
    // Replaces one space per round, so "Anna Smith" becomes "Anna%20Smith". The loop ends because
    // the replacement contains no space. Other special characters are left alone, which is enough
    // for the names used here.
    for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' '))
        name.replace(at, 1, "%20");
    return name;
}

std::string ReadFile(const std::filesystem::path& file)
{
    // Read in binary mode, so the line ends stay as written and the tests can compare "\r\n"
    // exactly.
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Two weeks of two days, two teachers and two rooms; the set exports the teachers' website over both
// weeks into the user's fixed sub-folder "Site".
class PrintExpWebsiteTest : public test::DocSchoolTest {
protected:
    PrintExpWebsiteTest()
    {
        // The trailing backslash is part of the value, since the export's folders are expected
        // directly below the scratch folder.
        run.m_dataFolder = CString(WindowsPathFromNative(scratch.Path().native()).c_str()) + L"\\";
        run.m_clock = [] { return COleDateTime(2026, 12, 30, 21, 0, 0); };
        CObj& term = AddObject(kKindTerm, L"T1");
        for (CObj* week : {&AddWeek(L"W1", &term), &AddWeek(L"W2", &term)}) {
            for (const wchar_t* day : {L"Mon", L"Tue"}) {
                // The week's id is put in front of the day's name, so Monday has a different id in
                // each week. The short name stays "Mon" in both, and that is the part that appears
                // in image names such as "W1 Mon.Png".
                CObjPlannedDay& made = AddDay(*week, LPCTSTR(CString(week->m_strId) + day));
                made.m_strShortName = day;
                // The days are collected week by week, so entries 0 and 1 are those of W1. A test
                // relies on this order.
                days.Add(made.m_selfRef);
            }
        }
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna Smith");
        bob = &AddObject<CObjTeacher>(kKindTeacher, L"Bob Stone");
        r1 = &AddObject(kKindRoom, L"R1");
        r2 = &AddObject(kKindRoom, L"R2");

        COptExport& set = Set();
        set.m_exportTo = COptExport::kExportWebsite;
        set.m_contentType = 1;
        set.m_objTypes.Add(kKindTeacher);
        Choose(kKindTeacher, {anna, bob});
        set.m_filter.m_terms.Add(term.m_selfRef);
        set.m_filter.m_days = days;
        set.m_createSubfolder = true;
        set.m_subfolder = L"Site";
        // The export grid needs a parent window. This one is created without WS_VISIBLE and never
        // appears on the screen.
        window = parent.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
        run.CreateExportGrid(CWnd::FromHandle(window), nullptr);
    }

    COptExport& Set() { return sets.GetActive(); }

    // Replaces the objects chosen for one kind. The lookup's result is dereferenced at once, so
    // the set must already have an entry for that kind.
    void Choose(int kind, std::initializer_list<CObj*> objects)
    {
        CDataObjs& choice = *Set().m_choices.Lookup(kind);
        choice.RemoveAll(true);
        for (CObj* obj : objects)
            choice.Add(obj->m_selfRef);
    }

    std::filesystem::path Site() const { return scratch.Path() / "Export" / "Website" / "Site" / "Timetable"; }

    // The files of the site, relative to it.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Site())) {
            // Folders are left out, so a comparison with this set says nothing about an empty
            // folder.
            if (entry.is_regular_file())
                names.insert(std::filesystem::relative(entry.path(), Site()).string());
        }
        return names;
    }

    // The lines of the site's read-back (tests/data/website/check_site.py); none that is an error.
    std::vector<std::string> ReadBack()
    {
        std::vector<std::string> lines;
        // A missing html5lib fails the test and does not skip it. The empty list returned then
        // makes each later search for a line fail too.
        if (!SystemPythonHas("html5lib")) {
            ADD_FAILURE() << "python3-html5lib is not installed (tools/apt-packages.txt)";
            return lines;
        }
        const CommandOutput output =
            RunCommand({SystemPython(), TestDataPath("website/check_site.py").string(), Site().string()});
        EXPECT_EQ(output.exitCode, 0) << output.output;
        std::istringstream text(output.output);
        for (std::string line; std::getline(text, line);) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the line begins with "ERROR".
            EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
            lines.push_back(line);
        }
        return lines;
    }

    // Compares whole lines. A page with the right address but another title is not found.
    static bool Holds(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    CWinApp m_app{L"PrintExpWebsiteTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    ScriptedWindow parent;
    HWND window = nullptr;
    // Takes the sets and the host in its constructor, so both must be declared above it. They then
    // also outlive it.
    WebsiteRun run{sets, host};
    CDataObjs days;
    CObjTeacher* anna = nullptr;
    CObjTeacher* bob = nullptr;
    CObj* r1 = nullptr;
    CObj* r2 = nullptr;
};

TEST_F(PrintExpWebsiteTest, OneKindGivesAFolderPerResourceWithWeekAndDayImagesReadBackByHtml5lib)
{
    ASSERT_TRUE(run.ExportWebsite(true));

    const std::set<std::string> expected = {
        "index.htm",
        "Anna Smith/index.htm", "Anna Smith/W1.Png", "Anna Smith/W2.Png", "Anna Smith/W1 Mon.Png",
        "Anna Smith/W1 Tue.Png", "Anna Smith/W2 Mon.Png", "Anna Smith/W2 Tue.Png",
        "Bob Stone/index.htm", "Bob Stone/W1.Png", "Bob Stone/W2.Png", "Bob Stone/W1 Mon.Png",
        "Bob Stone/W1 Tue.Png", "Bob Stone/W2 Mon.Png", "Bob Stone/W2 Tue.Png",
    };
    // The comparison is exact, so a surplus file fails too. Each teacher has one page, two week
    // images and four day images, which makes 2 x 7 files and the index, 15 in all.
    EXPECT_EQ(Files(), expected);
    const std::vector<std::string> lines = ReadBack();
    EXPECT_TRUE(Holds(lines, "PAGE index.htm | " + std::string(CStringA(GetKindPluralName(kKindTeacher)))));
    EXPECT_TRUE(Holds(lines, "PAGE Anna Smith/index.htm | Anna Smith"));

    // With one kind the first resource's page is the entry.
    ASSERT_EQ(host.m_openedFiles.size(), 1u);
    EXPECT_EQ(NativePathFromWindows(host.m_openedFiles[0]).value_or(""), (Site() / "Anna Smith" / "index.htm").string());
    ASSERT_EQ(host.m_openedFolders.size(), 1u);

    const std::string page = ReadFile(Site() / "Anna Smith" / "index.htm");
    // The first week is the selected one when a page opens. The other is only listed.
    EXPECT_NE(page.find("<select id=\"selectWeek\" onChange=\"onSelectWeek()\">\r\n\t\t\t\t<option selected>W1</option>\r\n"
                        "\t\t\t\t<option>W2</option>\r\n\t\t\t</select>"),
              std::string::npos);
    // The second week's list of days starts hidden, since the page opens on the first week.
    EXPECT_NE(page.find("<select id=\"selectDay2\" class=\"selectDay\" onChange=\"onSelectDay(this)\" style=\"display: none\">"),
              std::string::npos);
    EXPECT_NE(page.find("<option selected>Anna Smith</option>\r\n\t\t\t\t<option>Bob Stone</option>"), std::string::npos);
    // Both teachers' pages carry the same list of names, but each page selects its own.
    EXPECT_NE(ReadFile(Site() / "Bob Stone" / "index.htm").find("<option>Anna Smith</option>\r\n\t\t\t\t<option selected>Bob Stone</option>"),
              std::string::npos);
    EXPECT_NE(page.find("#selectWeek { margin-left: auto; }"), std::string::npos);
    EXPECT_NE(page.find("dir=\"ltr\""), std::string::npos);
    // No document was made without a print control: the print link goes nowhere.
    EXPECT_NE(page.find("<a id=\"btnPrint\" href=\"\">"), std::string::npos);

    // Every ".Png" carries one stamp, the same all over the page.
    const std::regex png(R"(\.Png(\?(\d{14}))?)");
    std::set<std::string> stamps;
    // Group 1 is the question mark with its fourteen digits, and group 2 the digits alone. An
    // image name without a stamp leaves group 1 unmatched and would also add an empty string to
    // the set. A size of 1 thus proves that there is at least one image and only one stamp.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), png); it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE((*it)[1].matched) << "a .Png without its stamp";
        stamps.insert((*it)[2].str());
    }
    EXPECT_EQ(stamps.size(), 1u);
    EXPECT_EQ(page.find(".Png??"), std::string::npos);
}

TEST_F(PrintExpWebsiteTest, EachResourcesPrintableDocumentLiesBesideItsPageAsItsPrintLink)
{
    SKIP_WITHOUT("pdfinfo", "poppler-utils");
    CVSPrinter8 control;
    // The printable documents are made only when the run has a print control. The test without one
    // expects an empty print link.
    run.SetPrintControl(&control);
    Set().m_pdfXpsDevice = L"vsPDF";
    ASSERT_TRUE(run.ExportWebsite(false));
    // The run belongs to the fixture and outlives this local control, so it has to let go of the
    // pointer before the test ends.
    run.SetPrintControl(nullptr);

    for (const char* name : {"Anna Smith", "Bob Stone"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path document = Site() / name / (std::string(name) + ".Pdf");
        ASSERT_TRUE(std::filesystem::exists(document));
        EXPECT_EQ(PdfPages(document).size(), 2u) << "a page per week";
        const std::string page = ReadFile(Site() / name / "index.htm");
        // The link is relative to the page's own folder, and the space in it is encoded: "Anna
        // Smith" gives "Anna%20Smith.Pdf".
        EXPECT_NE(page.find("<a id=\"btnPrint\" href=\"" + UrlPath(name) + ".Pdf\">"), std::string::npos);
    }
    EXPECT_EQ(Set().m_exportTo, COptExport::kExportWebsite) << "the set is as before";
    // The lines themselves are not needed here. The call is made for its own checks, which fail on
    // any error the script reports.
    ReadBack();
}

TEST_F(PrintExpWebsiteTest, TwoKindsGiveAKindListAndASingleWeekHidesItsListAndPushesTheRestAside)
{
    Set().m_objTypes.Add(kKindRoom);
    Choose(kKindRoom, {r1, r2});
    // Narrows the filter to W1 with its two days. The references come from the fixture's own list,
    // because the filter's has just been emptied.
    Set().m_filter.m_days.RemoveAll(true);
    Set().m_filter.m_days.Add(days.GetAt(0));
    Set().m_filter.m_days.Add(days.GetAt(1));
    ASSERT_TRUE(run.ExportWebsite(true));

    const std::string teachers(CStringA(GetKindPluralName(kKindTeacher)));
    const std::string rooms(CStringA(GetKindPluralName(kKindRoom)));
    const std::vector<std::string> lines = ReadBack();
    // With two kinds the entry page belongs to neither, so its title is empty. With one kind it
    // carries that kind's name.
    EXPECT_TRUE(Holds(lines, "PAGE index.htm | "));
    EXPECT_TRUE(Holds(lines, "PAGE " + rooms + "/R2/index.htm | R2"));
    const std::string entry = ReadFile(Site() / "index.htm");
    // The kinds appear in the order in which the set lists them: teachers first, then the rooms
    // added above.
    EXPECT_NE(entry.find("\t<div class=\"select\" onclick=\"onSelect(this)\">" + teachers + "</div>\r\n\t<div class=\"select\" "
                         "onclick=\"onSelect(this)\">" + rooms + "</div>\r\n"),
              std::string::npos);
    // The list of kinds is what opens now. With a single kind it was the first resource's page.
    ASSERT_EQ(host.m_openedFiles.size(), 1u);
    EXPECT_EQ(NativePathFromWindows(host.m_openedFiles[0]).value_or(""), (Site() / "index.htm").string());
    // Two kinds add one folder level: the kind, then the resource. Each kind gets an index page of
    // its own.
    EXPECT_TRUE(std::filesystem::exists(Site() / teachers / "index.htm"));
    EXPECT_TRUE(std::filesystem::exists(Site() / rooms / "R1" / "W1 Mon.Png"));

    const std::string page = ReadFile(Site() / rooms / "R1" / "index.htm");
    EXPECT_NE(page.find("#selectWeek { display: none }"), std::string::npos);
    // The automatic margin pushes the lists to the far side. It normally sits on the week list,
    // but a hidden element takes no space, so the list of days has to carry it.
    EXPECT_NE(page.find(".selectDay { margin-left: auto; }"), std::string::npos);
    EXPECT_NE(page.find("font-size: 150%; margin-left: auto; }"), std::string::npos);
}

TEST_F(PrintExpWebsiteTest, NamesAreEscapedCollidingOnesNumberedAndOnlyWebAddressesBecomeLinks)
{
    // Equal names make the folders collide, and the markup characters must be escaped in the
    // pages. Windows file names cannot contain "<" or ">", so the test asks only how the two
    // folder names relate and does not spell them out.
    anna->m_strName = L"<b>A & B</b>";
    bob->m_strName = L"<b>A & B</b>";
    run.m_cellTexts[L"<b>A & B</b>"] = L"see http://example.org/x";
    ASSERT_TRUE(run.ExportWebsite(false));
    // With false as its argument, the export opens nothing when it is done.
    EXPECT_TRUE(host.m_openedFiles.empty());

    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(Site())) {
        if (entry.is_directory())
            folders.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. After sorting, the plain name comes first, since it
    // is the beginning of the numbered one.
    std::sort(folders.begin(), folders.end());
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1], folders[0] + " (2)");
    const std::vector<std::string> lines = ReadBack();
    // The number appears in the page's title as well as in the folder's name, so the two teachers
    // can be told apart.
    EXPECT_TRUE(Holds(lines, "PAGE " + folders[1] + "/index.htm | " + folders[1]));
    // A link line names the page, the image that carries the link and the address. Week and day
    // images are both checked, because the cell appears in each.
    EXPECT_TRUE(Holds(lines, "LINK " + folders[0] + "/index.htm | W1.Png | http://example.org/x"));
    EXPECT_TRUE(Holds(lines, "LINK " + folders[0] + "/index.htm | W2 Tue.Png | http://example.org/x"));

    // A cell whose "http" starts no web address gives no link; markup in a name stays text.
    run.m_cellTexts[L"<b>A & B</b>"] = L"javascript:alert(1) http";
    anna->m_strName = L"<script>";
    bob->m_strName = L"Bob";
    ASSERT_TRUE(run.ExportWebsite(false));
    for (const std::string& line : ReadBack())
        EXPECT_NE(line.rfind("LINK", 0), 0u) << line;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Site())) {
        if (entry.path().extension() == ".htm") {
            EXPECT_EQ(ReadFile(entry.path()).find("<script>alert"), std::string::npos);
        }
    }
}

TEST_F(PrintExpWebsiteTest, ARightToLeftRunMirrorsThePagesAndAReusedFolderLosesOnlyTheWritersFiles)
{
    // A folder that belongs to no exported teacher, as an earlier export might have left it.
    std::filesystem::create_directories(Site() / "Old");
    for (const char* name : {"keep.Jpg", "keep.png", "keep.HTM", "gone.Png", "gone.Htm", "gone.Pdf", "gone.Xps", "index.htm"})
        std::ofstream(Site() / "Old" / name) << "x";

    const bool wasRightToLeft = g_bRightToLeft;
    // The direction is a global. It is put back before the result is asserted, so a failed export
    // cannot leave later tests running from right to left.
    g_bRightToLeft = true;
    const bool written = run.ExportWebsite(false);
    g_bRightToLeft = wasRightToLeft;
    ASSERT_TRUE(written);

    std::set<std::string> old;
    for (const auto& entry : std::filesystem::directory_iterator(Site() / "Old"))
        old.insert(entry.path().filename().string());
    // The extension is compared with its case: ".Png", ".Htm", ".Pdf" and ".Xps" are removed along
    // with index.htm, while ".png", ".HTM" and ".Jpg" stay.
    EXPECT_EQ(old, (std::set<std::string>{"keep.Jpg", "keep.png", "keep.HTM"}));

    const std::string page = ReadFile(Site() / "Bob Stone" / "index.htm");
    EXPECT_NE(page.find("dir=\"rtl\""), std::string::npos);
    EXPECT_NE(page.find("text-align: right;"), std::string::npos);
    // The automatic margin changes sides with the direction. From left to right it is margin-left.
    EXPECT_NE(page.find("#selectWeek { margin-right: auto; }"), std::string::npos);
    EXPECT_EQ(page.find("ALIGN"), std::string::npos);
    EXPECT_NE(ReadFile(Site() / "index.htm").find("dir=\"rtl\""), std::string::npos);
    ReadBack();
}

}  // namespace
