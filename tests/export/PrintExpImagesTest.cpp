/*
 * Exports timetables as PNG files and reads them back to check size, transparency, names, the link
 * texts beside them and the refusals. GridImages fills the export grid itself in place of the real
 * view, so the tests know what each table contains. The fixture points the run at a scratch folder
 * and fixes its clock, which makes the dated output folder predictable. Tests go through
 * ExportImages for a whole run, or call WriteTimetableImage for one table, size and path. Results
 * are then looked for on disk, in the table's export data and in the item the run recorded.
 */
#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "grid/cells/GridCells.h"
#include "options/export/OptExports.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocSchool.h"
#include "tests/grid/CellsGridLayout.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Its export grid has a header row and column of 10 pixels and three body lines of 30 each way, with
// the table's title in the first body cell unless the table has none.
class GridImages final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;
    using CPrintExpPages::ExportImages;

    CSchedBrowse& Add(const wchar_t* title)
    {
        auto* table = new CSchedBrowse();
        table->m_title = title;
        // A day is needed because a table whose filter has none counts as having nothing to draw.
        table->m_filter.m_weekdays.Add(1);
        // The list holds bare pointers, so the reference is taken by hand before the table goes
        // in.
        table->AddRef();
        m_tables.push_back(table);
        return *table;
    }

protected:
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        // One grid serves table after table. Emptying it first keeps cells of the table before
        // from staying in the next one.
        grid.SetRowCount(0);
        grid.SetColCount(0);
        LayOutCellsGrid(grid, browse.m_title.IsEmpty() ? 0 : 1);
        // An untitled table ends here without a single lesson cell, which is how a test gets an
        // empty table.
        if (browse.m_title.IsEmpty())
            return;
        CGridInnerTextCell inner;
        inner.m_span = CRect(1, 0, 2, 10);
        inner.m_blocks[0].AppendFormattedTextSection(TextSection(browse.m_title));
        // Both cells below get the same lessons, so an export that gathers links cell by cell
        // meets each lesson twice.
        inner.m_cells = m_lessons;
        PutInnerCell(grid, 1, 1, inner);
        PutInnerCell(grid, 2, 1, inner);
    }

public:
    // The lessons of the first two cells of the first body column.
    CSchedCellPtr m_lessons;
};

class PrintExpImagesTest : public test::DocSchoolTest {
protected:
    PrintExpImagesTest()
    {
        // The trailing backslash is needed because the tests append bare file names to this
        // folder.
        run.m_dataFolder = CString(WindowsPathFromNative(scratch.Path().native()).c_str()) + L"\\";
        // The fixed time becomes the folder name "2026.12.30 (21-00-00)" that Folder expects.
        run.m_clock = [] { return COleDateTime(2026, 12, 30, 21, 0, 0); };
        Set().m_exportTo = COptExport::kExportImages;
        Set().m_contentType = 1;
        // The export grid needs a parent window, so this comes before CreateExportGrid. The popup
        // is created without WS_VISIBLE.
        window = parent.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
        run.CreateExportGrid(CWnd::FromHandle(window), nullptr);
    }

    COptExport& Set() { return sets.GetActive(); }

    std::filesystem::path Folder() const
    {
        return scratch.Path() / "Export" / "Images" / "Timetable" / "2026.12.30 (21-00-00)";
    }

    // The images of the folder, by name.
    std::vector<std::string> Images() const
    {
        std::vector<std::string> names;
        // The directory iterator would throw on a missing folder; a run that wrote nothing gives
        // an empty list instead.
        if (!std::filesystem::exists(Folder()))
            return names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. After sorting, "Timetable (2).Png" precedes
        // "Timetable.Png", as a space sorts before a dot.
        std::ranges::sort(names);
        return names;
    }

    static std::unique_ptr<Gdiplus::Bitmap> Read(const std::filesystem::path& file)
    {
        return std::make_unique<Gdiplus::Bitmap>(WindowsPathFromNative(file.native()).c_str());
    }

    // Without pngcheck on the machine this checks nothing and the test goes on.
    static void ExpectValidPng(const std::filesystem::path& file)
    {
        if (OutsideToolFound("pngcheck", "pngcheck")) {
            EXPECT_EQ(RunCommand({"pngcheck", "-q", file.string()}).exitCode, 0) << file;
        }
    }

    // The top byte of a 32-bit pixel is its alpha: 255 is opaque and 0 fully transparent.
    static std::uint32_t Alpha(const Gdiplus::Bitmap& image, int x, int y) { return image.Pixels().At(x, y) >> 24; }

    CWinApp m_app{L"PrintExpImagesTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    ScriptedWindow parent;
    HWND window = nullptr;
    // Declared last, so it is destroyed before the host, the sets and the parent window that it
    // works with.
    GridImages run{sets, host};
};

TEST_F(PrintExpImagesTest, AnAutoSizedImageTakesTheTableUnderItsTitleAndAFixedOneTheSetsSize)
{
    const CSchedBrowse& table = run.Add(L"Adams");
    ASSERT_TRUE(run.ExportImages(true));

    // The file is named after the kind of content, not after the table's title "Adams".
    ASSERT_EQ(Images(), std::vector<std::string>{"Timetable.Png"});
    const std::filesystem::path file = Folder() / "Timetable.Png";
    ExpectValidPng(file);
    const std::unique_ptr<Gdiplus::Bitmap> image = Read(file);
    ASSERT_TRUE(image->HasPixels());
    // The grid's search finds the table's size to within 100 pixels, from 100 up; the strip adds its own.
    EXPECT_GE(image->GetWidth(), 100u);
    // The grid measures 10 + 3 * 30 = 100 pixels each way, so with the search's step of 100 the
    // width stays well below 300.
    EXPECT_LT(image->GetWidth(), 300u);
    EXPECT_GT(image->GetHeight(), 100u + 20u) << "the title strip lies above the table";
    EXPECT_LT(image->GetHeight(), 400u);
    // The bottom row is opaque: an exported image has no fading band, unlike the presentation
    // image tested below.
    EXPECT_EQ(Alpha(*image, 50, static_cast<int>(image->GetHeight()) - 1), 255u);
    ASSERT_EQ(const_cast<CSchedBrowse&>(table).GetExportData(true)->m_imageFiles.GetSize(), 1);
    EXPECT_EQ(host.m_openedFolders.size(), 1u);

    Set().m_imageAutoSize = false;
    // The path has no extension; the writing adds ".Png".
    CString path = CString(WindowsPathFromNative((scratch.Path() / "Fixed").native()).c_str());
    ASSERT_TRUE(run.WriteTimetableImage(run.Add(L"Brown"), 1280, 720, path, false));
    const std::unique_ptr<Gdiplus::Bitmap> fixed = Read(scratch.Path() / "Fixed.Png");
    // The fixed size is that of the whole image, so the title does not add to the 720 pixels of
    // height.
    EXPECT_EQ(fixed->GetWidth(), 1280u);
    EXPECT_EQ(fixed->GetHeight(), 720u);
}

TEST_F(PrintExpImagesTest, APresentationImageHasMarginsAndABandAndAPlainOneShowsWhiteAsTransparent)
{
    Set().m_exportTo = COptExport::kExportPresentation;
    Set().m_imageAutoSize = false;
    CSchedBrowse& table = run.Add(L"Adams");
    const CString folder = run.m_dataFolder;

    ASSERT_TRUE(run.WriteTimetableImage(table, 400, 300, folder + L"Shown", false));
    const std::unique_ptr<Gdiplus::Bitmap> shown = Read(scratch.Path() / "Shown.Png");
    ASSERT_TRUE(shown->HasPixels());
    ExpectValidPng(scratch.Path() / "Shown.Png");
    // In an image 400 wide, x 7 and x 392 lie equally far from their edges, since 399 - 7 = 392.
    EXPECT_EQ(Alpha(*shown, 7, 150), 0u) << "side margin";
    EXPECT_EQ(Alpha(*shown, 392, 150), 0u) << "side margin";
    EXPECT_EQ(Alpha(*shown, 200, 150), 255u) << "table";
    // Both samples lie in the band at the bottom of the 300 rows. Row 262 is near the table and
    // row 298 is the last but one, so a fading reflection must be weaker there.
    const std::uint32_t nearTable = Alpha(*shown, 200, 262);
    const std::uint32_t farFromTable = Alpha(*shown, 200, 298);
    EXPECT_GT(nearTable, 0u) << "the band reflects the table";
    EXPECT_LT(nearTable, 255u);
    EXPECT_LT(farFromTable, nearTable) << "the reflection fades";

    // The last argument asks for the plain form: no margins, no band, and white pixels made
    // transparent.
    ASSERT_TRUE(run.WriteTimetableImage(table, 400, 300, folder + L"Plain", true));
    const std::unique_ptr<Gdiplus::Bitmap> plain = Read(scratch.Path() / "Plain.Png");
    ASSERT_TRUE(plain->HasPixels());
    EXPECT_EQ(Alpha(*plain, 0, 0), 255u) << "the header's line at the corner";
    EXPECT_EQ(Alpha(*plain, 200, 150), 0u) << "white is transparent";
    // Row 280 lies between the two band rows sampled above, where a reflection would have left
    // some alpha.
    EXPECT_EQ(Alpha(*plain, 200, 280), 0u) << "no band";
}

TEST_F(PrintExpImagesTest, TablesOfOneNameGetNumbersAndADroppedTableMarksItsItemAndWritesNothing)
{
    // Both tables then ask for the same file name, and the second gets the number 2 instead of
    // overwriting the first.
    Set().m_objectPerFile = 0;
    run.Add(L"Adams");
    run.Add(L"Adams");
    ASSERT_TRUE(run.ExportImages(true));
    EXPECT_EQ(Images(), (std::vector<std::string>{"Timetable (2).Png", "Timetable.Png"}));

    Set().m_skipEmptyTables = true;
    // No title means no lesson cells from FillExportGrid, so the setting to skip empty tables
    // applies to it.
    CSchedBrowse& empty = run.Add(L"");
    EXPECT_FALSE(run.WriteTimetableImage(empty, 100, 100, run.m_dataFolder + L"Empty", false));
    EXPECT_EQ(run.GetNothingToExportItem(), CPrintExpRun::kItemSkipEmptyTables);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Empty.Png"));
}

TEST_F(PrintExpImagesTest, LessonsWithALinkOrAWebNoteGiveTheImageALinksTextEachOnce)
{
    CObj& maths = AddObject(kKindActivity, L"Maths");
    CObj& art = AddObject(kKindActivity, L"Art");
    CObj& music = AddObject(kKindActivity, L"Music");
    CSchedCell linked{CDataObj(&maths)};
    // The bar parts the address from its label, and the text file gives each a line of its own.
    linked.SetLink(L"https://example.org/maths|room 4");
    linked.SetText(L"see http://example.org/notes");
    CSchedCell noted{CDataObj(&art)};
    // The upper-case scheme shows that web addresses in notes are found whatever their case.
    noted.SetText(L"HTTP://example.org/art");
    CSchedCell plain{CDataObj(&music)};
    // Neither a link nor a web address, so Music must be absent from the text file.
    plain.SetText(L"bring a recorder");
    for (const CSchedCell* lesson : {&linked, &noted, &plain})
        run.m_lessons.AddCell(*lesson);
    Set().m_imageTextFiles = true;
    Set().m_imageAutoSize = false;
    CSchedBrowse& table = run.Add(L"Adams");
    ASSERT_TRUE(run.WriteTimetableImage(table, 200, 200, run.m_dataFolder + L"Linked", false));

    const std::filesystem::path text = scratch.Path() / "Linked.Png.Txt";
    ASSERT_EQ(table.GetExportData(true)->m_linksFiles.GetSize(), 1);
    std::stringstream written;
    written << std::ifstream(text, std::ios::binary).rdbuf();
    // A blank line parts two lessons and nothing follows the last. Each lesson is listed once
    // although it stands in two cells.
    EXPECT_EQ(written.str(), "Maths\nhttps://example.org/maths\nroom 4\nsee http://example.org/notes\n\n"
                             "Art\nHTTP://example.org/art");

    // With the lesson without a link alone in the cells, no text file may be written or recorded.
    run.m_lessons = CSchedCellPtr(plain, false);
    CSchedBrowse& other = run.Add(L"Brown");
    ASSERT_TRUE(run.WriteTimetableImage(other, 200, 200, run.m_dataFolder + L"Unlinked", false));
    EXPECT_EQ(other.GetExportData(true)->m_linksFiles.GetSize(), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Unlinked.Png.Txt"));
}

TEST_F(PrintExpImagesTest, ImagesTooLargeOrUnsavableAreRefusedAndNotRecorded)
{
    Set().m_imageAutoSize = false;
    // 20000 by 20000 is 400 million pixels; this refusal by area is reported with the same item as
    // a height that is too large.
    const struct {
        const char* what;
        int width;
        int height;
        int item;
    } cases[] = {
        {"too wide", 40000, 100, 76},
        {"too high", 100, 40000, 77},
        {"too large an area", 20000, 20000, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases expect the same item, so each begins a run of its own. A 77 left over
        // from the case before would hide a refusal that recorded nothing.
        run.BeginRun();
        CSchedBrowse& table = run.Add(L"Adams");
        EXPECT_FALSE(run.WriteTimetableImage(table, c.width, c.height, run.m_dataFolder + L"Large", false));
        EXPECT_EQ(run.GetNothingToExportItem(), c.item);
        EXPECT_EQ(table.GetExportData(true)->m_imageFiles.GetSize(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Large.Png"));

    CSchedBrowse& table = run.Add(L"Adams");
    // The folders in this path do not exist, so drawing can succeed but saving cannot.
    EXPECT_FALSE(run.WriteTimetableImage(table, 100, 100, run.m_dataFolder + L"Missing\\Folder\\Image", false));
    EXPECT_EQ(table.GetExportData(true)->m_imageFiles.GetSize(), 0) << "a failed save is not recorded";
}

}  // namespace
