/*
 * Exports small timetables as an HTML presentation or a slideshow and compares the files left in a
 * scratch folder with the expected pages, frames and lists. Each test changes the active option
 * set, queues one-object tables on the run, calls ExportPresentation and then reads the folder
 * back as file names, raw text or parsed lines. The run draws its own tiny grids and report
 * images, so the results depend on the queued names and the options. The folder that is read back
 * is worked out from those same options, so they must be set before the export and left alone
 * until the reading is done.
 */
#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "grid/cells/GridCells.h"
#include "model/ObjTeacher.h"
#include "options/export/OptExports.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/export/PresentationReadBack.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/support/CommandOutput.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Its export grid shows the table's first object in one cell, empty without one; the table of the
// object named "Nobody" has no line. Report images are as many blank files as asked.
class PresentationRun final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;
    using CPrintExpPages::ExportPresentation;

    // Queues a table with a single object; the order of the calls is the order of the pages,
    // options and slides. The table is returned for tests that want to change it further.
    CSchedBrowse& Add(int kind, CObj& object)
    {
        auto* table = new CSchedBrowse();
        table->m_objectKind = kind;
        table->m_viewKind = kind;
        table->m_objects.Add(object.m_selfRef);
        table->m_filter.m_weekdays.Add(1);
        // This reference belongs to the entry in m_tables, as the table was created here with new
        // and has no other holder.
        table->AddRef();
        m_tables.push_back(table);
        return *table;
    }

    int m_reportImages = 0;

protected:
    // Stands in for the timetable drawing: one cell with the object's name is enough to give an
    // image. A table with no objects still gets the cell, with empty text, while "Nobody" gets
    // none and so stands for a table that yields no image or page.
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        // Both counts are cleared before the name is looked at, so that the early return leaves an
        // empty grid even if an earlier table had filled it.
        grid.SetRowCount(0);
        grid.SetColCount(0);
        const CString name = browse.m_objects.GetCount() > 0 ? CString(browse.m_objects.GetPtrAt(0)->m_pObj->m_strName) : CString();
        if (name == L"Nobody")
            return;
        LayOutCellsGrid(grid, 1);
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 0, 2, 10);
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(name));
        PutInnerCell(grid, 1, 1, inner);
    }

    // Writes m_reportImages files named after the path and notes each in the table's export data,
    // from which one slide per image is expected. With 3 and a path ending in "Anna Smith" these
    // are "Anna Smith - 1.Png" to "Anna Smith - 3.Png". With the default of 0 nothing is written,
    // and a slideshow of reports then fails.
    int WriteReportImages(CSchedBrowse& table, int, int, const CString& path) override
    {
        for (int n = 1; n <= m_reportImages; ++n) {
            CString file;
            file.Format(L"%s - %d.Png", static_cast<LPCTSTR>(path), n);
            std::ofstream(NativePathFromWindows(file).value_or(""), std::ios::binary) << "png";
            table.GetExportData(true)->m_imageFiles.Add(file);
        }
        return m_reportImages;
    }
};

// Plain substring search: case, tabs and line ends count, which is why the expected pieces spell
// out their "\r\n".
bool PresentationHas(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Teachers Anna Smith, "Tom & Jerry" and Nobody (whose grid is empty), and two activities; the set
// exports small images into the user's fixed sub-folder "Show".
class PrintExpPresentationTest : public test::DocSchoolTest {
protected:
    // Google Test builds a new fixture for each test, so the scratch folder, the options and the
    // queue of tables start fresh. Nothing is queued here; a test adds the tables it needs from
    // the five objects.
    PrintExpPresentationTest()
    {
        // Exports land below this folder, which is where Folder() looks for them.
        run.m_dataFolder = CString(WindowsPathFromNative(scratch.Path().native()).c_str()) + L"\\";
        // A fixed clock makes the time written into the pages predictable: this one appears as
        // 20261230210000 behind the image names.
        run.m_clock = [] { return COleDateTime(2026, 12, 30, 21, 0, 0); };
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna Smith");
        tom = &AddObject<CObjTeacher>(kKindTeacher, L"Tom & Jerry");
        nobody = &AddObject<CObjTeacher>(kKindTeacher, L"Nobody");
        maths = &AddObject(kKindActivity, L"Maths");
        art = &AddObject(kKindActivity, L"Art");
        COptExport& set = Set();
        set.m_exportTo = COptExport::kExportPresentation;
        set.m_contentType = 1;
        set.m_objTypes.Add(kKindTeacher);
        set.m_imageWidth = 200;
        set.m_imageHeight = 120;
        set.m_createSubfolder = true;
        set.m_subfolder = L"Show";
        // The window has to exist before the export grid, which is created as its child.
        window = parent.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
        run.CreateExportGrid(CWnd::FromHandle(window), nullptr);
    }

    COptExport& Set() { return sets.GetActive(); }

    // The user's sub-folder of the target, with the level of the content.
    std::filesystem::path Folder()
    {
        // The path is worked out anew on each call, so a test that switches to the slideshow or to
        // reports is led to the matching folder. With the fixture's own settings it is
        // Export/Presentation/Show and then the phrase for a schedule.
        const bool slideshow = Set().m_exportTo == COptExport::kExportSlideshow;
        const CString content = GetPhrase(Set().m_contentType == CPrintExpRun::kReports ? CPrintExpRun::kPhraseReport
                                                                                          : CPrintExpRun::kPhraseSchedule);
        return scratch.Path() / "Export" / (slideshow ? "SlideShow" : "Presentation") / "Show" / std::string(CStringA(content));
    }
    static std::string Phrase(UINT id) { return std::string(CStringA(GetPhrase(id))); }

    // Lists the folder itself without descending into sub-folders. A set makes the comparison
    // independent of the directory's order and shows missing as well as surplus files. If the
    // export never created the folder, the iterator throws and the test fails there.
    std::set<std::string> Files()
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string Page(const char* name) { return test::ReadPresentationFile(Folder() / name); }

    // The names in outside are files that a page uses although the export does not write them,
    // such as swfobject.js for the slideshow.
    std::vector<std::string> ReadBack(std::initializer_list<std::string> outside = {})
    {
        return test::ReadBackPresentation(Folder(), outside);
    }
    static std::vector<std::string> Lines(const std::vector<std::string>& lines, const std::string& start)
    {
        return test::ReadBackLines(lines, start);
    }

    static std::string Plural(int kind) { return std::string(CStringA(GetKindPluralName(kind))); }

    // Declaration order matters from here on: the vocabulary is built on the application, and the
    // run on the option sets and the host. As members are destroyed in reverse, the run goes
    // before the window, the host and the sets it was given.
    CWinApp m_app{L"PrintExpPresentationTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    ScriptedWindow parent;
    HWND window = nullptr;
    PresentationRun run{sets, host};
    CObjTeacher* anna = nullptr;
    CObjTeacher* tom = nullptr;
    CObjTeacher* nobody = nullptr;
    CObj* maths = nullptr;
    CObj* art = nullptr;
};

}  // namespace

// The table without an image stands between the two others, so a page or option left behind for it
// would show up in the middle of the lists.
TEST_F(PrintExpPresentationTest, SingleSelectionGivesAPagePerTableInFramesWithEscapedNamesAndNoPageForATableWithoutImage)
{
    // Minutes in the options, seconds in the page: 5 becomes the refresh value 300 expected below.
    Set().m_autoRefreshMin = 5;
    run.Add(kKindTeacher, *anna);
    run.Add(kKindTeacher, *nobody);
    run.Add(kKindTeacher, *tom);
    // True asks for the result to be opened afterwards; the host records this instead of starting
    // anything, and the last checks read its lists.
    ASSERT_TRUE(run.ExportPresentation(true));

    EXPECT_EQ(Files(), (std::set<std::string>{"index.htm", "selection.htm", "Anna Smith.Htm", "Anna Smith.Png",
                                              "Tom & Jerry.Htm", "Tom & Jerry.Png"}));
    const std::vector<std::string> lines = ReadBack();
    // Two tables without automatic scrolling give the selection row 50 pixels, and the frame below
    // starts with the first table's page.
    EXPECT_EQ(Lines(lines, "FRAMES"), std::vector<std::string>{"FRAMES index.htm | [rows=50, 100%: selection.htm, Anna Smith.Htm]"});
    EXPECT_EQ(Lines(lines, "META"), std::vector<std::string>{"META index.htm | refresh | 300"});
    EXPECT_EQ(Lines(lines, "OPTION"), (std::vector<std::string>{"OPTION selection.htm | Anna Smith.Htm | Anna Smith | selected",
                                                                "OPTION selection.htm | Tom & Jerry.Htm | Tom & Jerry"}));
    // The same name is escaped in two ways: percent encoding in the address, where a space is %20
    // and the ampersand %26, and an HTML entity in the visible text.
    EXPECT_TRUE(PresentationHas(Page("selection.htm"), "<option value=\"Tom%20%26%20Jerry.Htm\">Tom &amp; Jerry</option>\r\n"));
    EXPECT_TRUE(PresentationHas(Page("index.htm"), "<title>" + Phrase(CPrintExpRun::kPhraseSchedule) + " - " + Plural(kKindTeacher) + "</title>"));
    const std::string page = Page("Tom & Jerry.Htm");
    // The file name on disk keeps its space and ampersand; the address is encoded and carries the
    // run's time as a query, so a browser does not take a cached image of an earlier run for the
    // new one.
    EXPECT_TRUE(PresentationHas(page, "<center><img src=\"Tom%20%26%20Jerry.Png?20261230210000\" /></center></body>\r\n</html>\r\n"));
    EXPECT_TRUE(PresentationHas(page, "\t\t@media (orientation: portrait) { img { width:100%; } }\r\n"));
    EXPECT_FALSE(PresentationHas(page, "FadeIn"));
    // No test here sets this option, so true is its default, and the export must hand the set back
    // as it found it.
    EXPECT_TRUE(Set().m_imageAutoSize) << "restored after the run";
    EXPECT_EQ(host.m_openedFolders.size(), 1u);
    ASSERT_EQ(host.m_openedFiles.size(), 1u);
    // The host holds a Windows path, so it is converted before it is compared with the native one.
    EXPECT_EQ(NativePathFromWindows(host.m_openedFiles[0]).value_or(""), (Folder() / "index.htm").string());
}

// The height depends on both the number of tables and the scroll time: one table gives 20, two
// that advance every 5 seconds give 20, and two that stand still give 50. The fade-in rule in the
// page follows the scroll time alone.
TEST_F(PrintExpPresentationTest, OneTableOrAnAdvancingListGivesTheSelectionRowTwentyPixels)
{
    const struct {
        int tables;
        int autoScrollSec;
        const char* rows;
    } cases[] = {{1, 0, "20"}, {2, 5, "20"}, {2, 0, "50"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.tables) + " tables, " + std::to_string(each.autoScrollSec) + " s");
        // The same run serves all three cases, so the tables of the case before must go first or
        // they would be exported again.
        run.ClearBrowses();
        run.Add(kKindTeacher, *anna);
        if (each.tables == 2)
            run.Add(kKindTeacher, *tom);
        Set().m_autoScrollSec = each.autoScrollSec;
        ASSERT_TRUE(run.ExportPresentation(false));
        EXPECT_TRUE(PresentationHas(Page("index.htm"), std::string("<frameset rows=\"") + each.rows + ", 100%\""));
        EXPECT_EQ(PresentationHas(Page("Anna Smith.Htm"), "\t\tbody { animation: 1s ease-out 0s 1 FadeIn; }\r\n"), each.autoScrollSec > 0);
        // Each case writes Anna Smith into the same folder. A page left from the case before must
        // not push the new one to a numbered name.
        EXPECT_EQ(Files().count("Anna Smith (2).Htm"), 0u) << "the reused folder was cleared";
        ReadBack();
    }
}

// With check boxes there is one schedule page for all tables instead of a page each, and the
// choice is made by boxes instead of a list. The tables contribute their images alone.
TEST_F(PrintExpPresentationTest, CheckBoxesLayTheImagesOverAnEmptyTimetableAndAFooterFrameIsBalanced)
{
    Set().m_htmlMultipleSelection = true;
    // The footer height appears twice: as the last row of the outer frameset and as the height of
    // footer.Png. Its width of 200 is the image width from the fixture.
    Set().m_marginFooterHtml = 40;
    // A header margin adds neither a file nor a frame, as the two lists below show.
    Set().m_marginHeaderHtml = 30;
    run.Add(kKindTeacher, *anna);
    run.Add(kKindTeacher, *tom);
    ASSERT_TRUE(run.ExportPresentation(false));

    EXPECT_EQ(Files(), (std::set<std::string>{"index.htm", "selection.htm", "selection.js", "schedule.Htm", "Empty.Png",
                                              "Anna Smith.Png", "Tom & Jerry.Png", "footer.Htm", "footer.Png"}));
    const std::vector<std::string> lines = ReadBack();
    // The outer frameset splits off the footer row, and the inner one in the remaining row puts
    // the boxes, 250 pixels wide, beside the schedule.
    EXPECT_EQ(Lines(lines, "FRAMES"),
              std::vector<std::string>{"FRAMES index.htm | [rows=*, 40: [cols=250, 100%: selection.htm, schedule.Htm], footer.Htm]"});
    EXPECT_EQ(Lines(lines, "CHECKBOX"), (std::vector<std::string>{"CHECKBOX selection.htm | Anna Smith | Anna Smith",
                                                                  "CHECKBOX selection.htm | Tom & Jerry | Tom & Jerry"}));
    EXPECT_TRUE(Lines(lines, "OPTION").empty());
    // The block for the tables' images is written empty behind the background image, so the page
    // shows no table until the script puts one there.
    EXPECT_TRUE(PresentationHas(Page("schedule.Htm"), "\"><img src=\"Empty.Png\" /></div>\r\n<div id=\"pngs\">\r\n</div>\r\n"));
    EXPECT_TRUE(PresentationHas(Page("selection.htm"), "<script src=\"selection.js\" type=\"text/javascript\"></script>"));
    EXPECT_FALSE(PresentationHas(Page("selection.htm"), "clearCur();")) << "Clear is for groups of activities";
    const Gdiplus::Bitmap footer(WindowsPathFromNative((Folder() / "footer.Png").native()).c_str());
    EXPECT_EQ(footer.GetWidth(), 200u);
    EXPECT_EQ(footer.GetHeight(), 40u);
    EXPECT_TRUE(PresentationHas(Page("footer.Htm"), "<div align=\"center\"><img align=\"center\" src=\"footer.Png\" /></div>"));

    // The checks above need no outside tool, so they have run by the time a machine without node
    // skips the rest.
    SKIP_WITHOUT("node", "nodejs");
    // With --check node parses the script without running it, which finds syntax errors although
    // there is no browser page around it.
    const CommandOutput checked = RunCommand({"node", "--check", (Folder() / "selection.js").string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    for (const char* function : {"function initCheckBoxes()", "function togglePng(input)", "function clearCur()",
                                 "function clearAll()"})
        EXPECT_TRUE(PresentationHas(Page("selection.js"), function)) << function;
}

// The order of the tables makes the groups: an activity belongs to the nearest resource before it.
// Here Maths goes to Anna Smith and the second Art to Tom & Jerry.
TEST_F(PrintExpPresentationTest, GroupedModeOpensAGroupPagePerResourceWithAllFirstAndItsActivitiesBelow)
{
    Set().m_htmlMultipleSelection = true;
    Set().m_objectPerPage = CPrintExpPages::kPerActivityPage;
    // An activity before any resource belongs to no group: no frame or list names its page.
    run.Add(kKindActivity, *art);
    run.Add(kKindTeacher, *anna);
    run.Add(kKindActivity, *maths);
    run.Add(kKindTeacher, *tom);
    run.Add(kKindActivity, *art);
    ASSERT_TRUE(run.ExportPresentation(false));

    const std::vector<std::string> lines = ReadBack();
    // The left column is split once more: the list of groups in 50 pixels above, the boxes of the
    // chosen group below.
    EXPECT_EQ(Lines(lines, "FRAMES"),
              std::vector<std::string>{"FRAMES index.htm | [cols=250, 100%: [rows=50, 100%: selection.htm, selection Anna Smith.Htm], "
                                       "schedule.Htm]"});
    EXPECT_EQ(Lines(lines, "OPTION"),
              (std::vector<std::string>{"OPTION selection.htm | selection Anna Smith.Htm | Anna Smith | selected",
                                        "OPTION selection.htm | selection Tom & Jerry.Htm | Tom & Jerry"}));
    // A group's own table comes first under the label "All". The first Art is listed nowhere but
    // has taken its file name, so the second becomes "Art (2)" while its label stays "Art".
    EXPECT_EQ(Lines(lines, "CHECKBOX"),
              (std::vector<std::string>{"CHECKBOX selection Anna Smith.Htm | Anna Smith | All",
                                        "CHECKBOX selection Anna Smith.Htm | Maths | Maths",
                                        "CHECKBOX selection Tom & Jerry.Htm | Tom & Jerry | All",
                                        "CHECKBOX selection Tom & Jerry.Htm | Art (2) | Art"}));
    // Choosing a group loads its page into the lower frame and leaves the list and the schedule in
    // place.
    EXPECT_TRUE(PresentationHas(Page("selection.htm"), "onChange=\"top.selectionbottom.location="));
    EXPECT_TRUE(PresentationHas(Page("selection Anna Smith.Htm"), "<input type=\"button\" onclick=\"clearCur();\" value=\"Clear\" />"));
}

// Reports override the check box option: the result has a list and a page per table, with no
// script and no schedule.Htm. There are no images either, since the report stands in the page
// itself.
TEST_F(PrintExpPresentationTest, MultipleSelectionWithReportsIsSingleSelection)
{
    Set().m_contentType = CPrintExpRun::kReports;
    Set().m_htmlMultipleSelection = true;
    run.Add(kKindTeacher, *anna);
    run.Add(kKindTeacher, *tom);
    ASSERT_TRUE(run.ExportPresentation(false));

    EXPECT_EQ(Files(), (std::set<std::string>{"index.htm", "selection.htm", "Anna Smith.Htm", "Tom & Jerry.Htm"}));
    const std::vector<std::string> lines = ReadBack();
    EXPECT_EQ(Lines(lines, "FRAMES"), std::vector<std::string>{"FRAMES index.htm | [rows=50, 100%: selection.htm, Anna Smith.Htm]"});
    EXPECT_EQ(Lines(lines, "OPTION").size(), 2u);
    EXPECT_TRUE(PresentationHas(Page("index.htm"), "<title>" + Phrase(CPrintExpRun::kPhraseReport) + " - "));
    EXPECT_TRUE(PresentationHas(Page("Anna Smith.Htm"), "\t\ttr.bottomborder2 td{ border-bottom: 2px solid #000000; }\r\n\t</style>"));
}

// The slideshow writes no page per table, just index.htm, the gallery description and the images.
// The table without an image is left out of both the folder and the gallery.
TEST_F(PrintExpPresentationTest, TheSlideshowWritesTheImagesAndAGalleryThatXmllintReadsInThePartsOrder)
{
    Set().m_exportTo = COptExport::kExportSlideshow;
    Set().m_secPerSlide = 7;
    run.Add(kKindTeacher, *anna);
    run.Add(kKindTeacher, *nobody);
    run.Add(kKindTeacher, *tom);
    ASSERT_TRUE(run.ExportPresentation(false));

    EXPECT_EQ(Files(), (std::set<std::string>{"index.htm", "gallery.xml", "Anna Smith.Png", "Tom & Jerry.Png"}));
    SKIP_WITHOUT("xmllint", "libxml2-utils");
    const CommandOutput linted = RunCommand({"xmllint", "--noout", (Folder() / "gallery.xml").string()});
    EXPECT_EQ(linted.exitCode, 0) << linted.output;
    const std::vector<std::string> lines = ReadBack({"swfobject.js"});
    EXPECT_EQ(Lines(lines, "GALLERY"), std::vector<std::string>{"GALLERY gallery | settings, albums"});
    const std::vector<std::string> settings = Lines(lines, "SETTING");
    // Must be an ASSERT, because the fixed positions up to 26 are read right after it. The first,
    // a middle and the last setting together pin the order of the list.
    ASSERT_EQ(settings.size(), 27u);
    EXPECT_EQ(settings[0], "SETTING dropShadow | false");
    EXPECT_EQ(settings[16], "SETTING slideshowDelay | 7");
    EXPECT_EQ(settings[26], "SETTING clickSound | no");
    EXPECT_EQ(Lines(lines, "ALBUM"),
              std::vector<std::string>{"ALBUM album | icon=, thumbnailsFolder=, imagesFolder=, description=Schedule of "});
    EXPECT_EQ(Lines(lines, "IMAGE"),
              (std::vector<std::string>{"IMAGE image | name=Anna Smith.Png, description=Anna Smith, thumbnail=Anna Smith.Png",
                                        "IMAGE image | name=Tom & Jerry.Png, description=Tom & Jerry, thumbnail=Tom & Jerry.Png"}));
    const std::string page = Page("index.htm");
    // The player is 10 pixels larger than the images in each direction: 200 by 120 gives 210 by
    // 130.
    EXPECT_TRUE(PresentationHas(page, "swfobject.embedSWF(\"ZenGallery.swf\", \"myAlternativeContent\", \"210\", \"130\", \"9.0.0\" ,false, "
                          "flashvars, params);\r\n"));
    EXPECT_TRUE(PresentationHas(page, "To view the slide show, you need the<br/>")) << "no player in the folder";
    EXPECT_FALSE(PresentationHas(page, "://www.adobe") || PresentationHas(page, "://get.adobe")) << "the project's own addresses only";

    // The user's player beside the pages stays, and the notice goes.
    std::ofstream(Folder() / "ZenGallery.swf") << "player";
    // The same tables are exported again into the same folder. The clearing that comes with a
    // reused folder must pass over the player, and its presence alone removes the notice.
    ASSERT_TRUE(run.ExportPresentation(false));
    EXPECT_FALSE(PresentationHas(Page("index.htm"), "To view the slide show"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "ZenGallery.swf"));
}

// One table can give several slides: the gallery follows the images noted for the table, not the
// number of tables.
TEST_F(PrintExpPresentationTest, AReportOfThreeImagesGivesTheSlideshowThreeNumberedEntries)
{
    Set().m_exportTo = COptExport::kExportSlideshow;
    Set().m_contentType = CPrintExpRun::kReports;
    run.m_reportImages = 3;
    run.Add(kKindTeacher, *anna);
    ASSERT_TRUE(run.ExportPresentation(false));

    const std::vector<std::string> lines = ReadBack({"swfobject.js"});
    EXPECT_EQ(Lines(lines, "IMAGE"),
              (std::vector<std::string>{"IMAGE image | name=Anna Smith - 1.Png, description=Anna Smith - 1, thumbnail=Anna Smith - 1.Png",
                                        "IMAGE image | name=Anna Smith - 2.Png, description=Anna Smith - 2, thumbnail=Anna Smith - 2.Png",
                                        "IMAGE image | name=Anna Smith - 3.Png, description=Anna Smith - 3, thumbnail=Anna Smith - 3.Png"}));
    // The folder is named after the report phrase here, while the title keeps the schedule phrase.
    EXPECT_TRUE(PresentationHas(Page("index.htm"), "<title>" + Phrase(CPrintExpRun::kPhraseSchedule) + " - ")) << "the slideshow is always the schedule";

    // Same run and same table, but now no image is produced, so the export has nothing to show and
    // reports failure.
    run.m_reportImages = 0;
    EXPECT_FALSE(run.ExportPresentation(false)) << "a report without images is no output";
}

// Most pairs differ in the case of the ending alone, such as a.Htm and a.htm, so this test needs a
// file system that tells them apart. What a user put into the folder under other endings has to
// survive an export.
TEST_F(PrintExpPresentationTest, AReusedFolderLosesTheWritersEndingsInExactCaseOnly)
{
    // The folder must be there before the first export, so that the run finds it already in use.
    // "Old" shows that the clearing reaches into sub-folders too.
    std::filesystem::create_directories(Folder() / "Old");
    const std::vector<std::string> gone = {"a.Htm", "b.Png", "c.Jpg", "d.Xml", "e.Js", "Old/f.Png"};
    const std::vector<std::string> kept = {"a.htm", "b.png", "d.xml", "swfobject.js", "Old/f.png", "notes.Txt"};
    for (const std::string& name : gone)
        std::ofstream(Folder() / name) << "old";
    for (const std::string& name : kept)
        std::ofstream(Folder() / name) << "old";
    run.Add(kKindTeacher, *anna);
    ASSERT_TRUE(run.ExportPresentation(false));

    for (const std::string& name : gone)
        EXPECT_FALSE(std::filesystem::exists(Folder() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(Folder() / name)) << name;
}

// The run is cancelled before it starts, yet both pages must end with their closing tags and not
// break off halfway. True is passed as in the first test, so the empty lists of the host are due
// to the cancelling.
TEST_F(PrintExpPresentationTest, ACancelledRunStillFinishesItsPagesButOpensNothingAndFails)
{
    run.Add(kKindTeacher, *anna);
    run.Cancel();
    EXPECT_FALSE(run.ExportPresentation(true));

    EXPECT_TRUE(host.m_openedFolders.empty());
    EXPECT_TRUE(host.m_openedFiles.empty());
    EXPECT_TRUE(PresentationHas(Page("index.htm"), "</frameset>\r\n<body bgcolor=\"#"));
    EXPECT_TRUE(PresentationHas(Page("selection.htm"), "</select>\r\n</form></center>\r\n</body>\r\n</html>\r\n"));
}
