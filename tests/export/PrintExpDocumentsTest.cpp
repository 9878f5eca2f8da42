/*
 * Exports small in-memory tables as PDF and XPS documents into a scratch folder and checks the
 * resulting files with outside tools. KeyedPages supplies the tables and draws each on one page,
 * so page counts and page text tell which tables went into a document. Usually a test sets
 * options, calls Use, then PrintPages, then ExportDocuments, and compares the files on disk with
 * the paths recorded in the tables and the host.
 */
#include "export/pages/PrintExpPages.h"

#include "export/run/PrintExpRunHost.h"
#include "options/export/OptExports.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/NativePath.h"
#include "platform/mfc/values/OleDateTime.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each table on a page of its own with its title as the page's text; the tables' file keys as given,
// and their weeks from one in September, captioned.
class KeyedPages final : public CPrintExpPages {
public:
    using CPrintExpPages::CPrintExpPages;

    struct Table {
        const wchar_t* title;
        const wchar_t* key;
        int week = 0;  // none
    };

    // Adds to m_tables without clearing it, so a test calls it once, before PrintPages. With an
    // empty key no file key is set, which suits the tests that expect one document for the whole
    // run.
    void Use(const std::vector<Table>& tables)
    {
        for (const Table& given : tables) {
            auto* table = new CSchedBrowse();
            table->m_title = given.title;
            if (*given.key != L'\0')
                table->GetExportData(true)->m_item.m_text = given.key;
            if (given.week > 0) {
                // Week 1 starts on Monday 7 September 2026; week 2 adds 7 * (2 - 1) = 7 days and
                // starts on the 14th.
                table->m_filter.m_fromDate = COleDateTime(2026, 9, 7, 0, 0, 0) + COleDateTimeSpan(7 * (given.week - 1), 0, 0, 0);
                table->m_filter.m_strText3.Format(L"Week %d", given.week);
            }
            table->AddRef();
            m_tables.push_back(table);
        }
    }

    // The index follows the order given to Use and must be below the number of tables.
    const CString& DocumentOf(std::size_t table) const { return m_tables[table]->GetExportData(true)->m_documentFile; }

protected:
    // Prints the title as real text, so that pdftotext can find it in the document. Clearing
    // moreToCome, where the caller passes it, reports the table as finished after this one page.
    bool DrawTable(CSchedBrowse& browse, const CRect& rect, int, int, int, int*, bool* moreToCome) override
    {
        if (moreToCome != nullptr)
            *moreToCome = false;
        // Has to come before GetPageDc, so that the title goes to this table's own page.
        NewPage(true);
        CDC* dc = GetPageDc();
        const SelectedFont font(dc->m_hDC, L"Arial", -120);
        TextOutW(dc->m_hDC, rect.left + 20, rect.top + 20, browse.m_title, browse.m_title.GetLength());
        return true;
    }
};

class PrintExpDocumentsTest : public test::DocSchoolTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT("pdfinfo", "poppler-utils");
        // The trailing backslash lets tests append a bare file name, such as Elsewhere.
        run.m_dataFolder = Program(scratch.Path()) + L"\\";
        // 30 December 2026 at 21:00:00 becomes the folder 2026.12.30 (21-00-00) in kRunFolder; the
        // real clock would change the expected paths from run to run.
        run.m_clock = [] { return COleDateTime(2026, 12, 30, 21, 0, 0); };
        COptExport& set = Set();
        set.m_exportTo = COptExport::kExportPdf;
        set.m_contentType = 1;
        set.m_pdfXpsDevice = L"vsPDF";
        run.SetPrintControl(&control);
    }

    COptExport& Set() { return sets.GetActive(); }

    static CString Program(const std::filesystem::path& path) { return WindowsPathFromNative(path.native()).c_str(); }
    static std::filesystem::path Native(const CString& path) { return NativePathFromWindows(path).value(); }

    // The files below the folder, by their paths from it.
    static std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
    {
        // Folders themselves are left out, so an empty one does not show, while a missing start
        // folder makes the iterator throw.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
        // Directory iteration has no fixed order. The sort goes by bytes, so "Adams (2).Pdf" comes
        // before "Adams.Pdf": a space is lower than a dot.
        std::ranges::sort(files);
        return files;
    }

    // The final "-" makes pdftotext write to standard output, where the text is picked up.
    static std::string TextOf(const std::filesystem::path& file)
    {
        return RunCommand({"pdftotext", file.string(), "-"}).output;
    }

    const std::filesystem::path kRunFolder = std::filesystem::path("Export") / "PDF" / "Timetable" / "2026.12.30 (21-00-00)";

    // The order matters: m_english needs m_app, and run comes last because it is built from sets
    // and host and gets a pointer to control in SetUp. It is therefore destroyed before them.
    CWinApp m_app{L"PrintExpDocumentsTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    CVSPrinter8 control;
    KeyedPages run{sets, host};
};

// Without file keys the three tables share one document of three pages. It is exported with true
// and shown by the host; the XPS test passes false and expects nothing shown.
TEST_F(PrintExpDocumentsTest, OneDocumentOfThePdfControlHoldsEveryPageAndIsShownInItsFolder)
{
    SKIP_WITHOUT("qpdf", "qpdf");
    run.Use({{L"Adams", L""}, {L"Brown", L""}, {L"Clark", L""}});
    ASSERT_TRUE(run.PrintPages());
    ASSERT_TRUE(run.ExportDocuments(true));

    EXPECT_EQ(FilesBelow(scratch.Path()), std::vector<std::string>{(kRunFolder / "Timetable.Pdf").string()});
    const std::filesystem::path file = scratch.Path() / kRunFolder / "Timetable.Pdf";
    EXPECT_EQ(PdfPages(file).size(), 3u);
    EXPECT_EQ(RunCommand({"qpdf", "--check", file.string()}).exitCode, 0);
    EXPECT_NE(TextOf(file).find("Clark"), std::string::npos);
    for (std::size_t table = 0; table < 3; ++table)
        EXPECT_EQ(Native(run.DocumentOf(table)), file) << table;
    ASSERT_EQ(host.m_shownFiles.size(), 1u);
    EXPECT_EQ(Native(host.m_shownFiles[0]), file);
}

TEST_F(PrintExpDocumentsTest, TheXpsWriterPrintsToAnXpsFileAndAPrinterTheControlLacksLeavesThePdfControl)
{
    SKIP_WITHOUT("xpstopdf", "libgxps-utils");
    Set().m_pdfXpsDevice = kXpsFilePrinter;
    run.Use({{L"Adams", L""}, {L"Brown", L""}});
    ASSERT_TRUE(run.PrintPages());
    // The option reaches the control during PrintPages, so it has to be set before that call.
    ASSERT_EQ(control.GetDevice(), kXpsFilePrinter);
    ASSERT_TRUE(run.ExportDocuments(false));

    const std::filesystem::path xps = scratch.Path() / kRunFolder / "Timetable.Xps";
    ASSERT_TRUE(std::filesystem::exists(xps));
    const std::filesystem::path converted = scratch.Path() / "converted.pdf";
    ASSERT_EQ(RunCommand({"xpstopdf", xps.string(), converted.string()}).exitCode, 0);
    EXPECT_EQ(PdfPages(converted).size(), 2u);
    EXPECT_TRUE(host.m_shownFiles.empty());

    // The name still follows the device; the PDF control makes the file.
    Set().m_pdfXpsDevice = L"XPS printer of another office";
    CString path = run.m_dataFolder + L"Elsewhere";
    // The path goes in without an extension and comes back with one: Elsewhere becomes
    // Elsewhere.Xps. The range 1 to 1 takes one of the two printed pages.
    ASSERT_TRUE(run.WriteDocumentFile(path, 1, 1));
    EXPECT_EQ(Native(path), scratch.Path() / "Elsewhere.Xps");
    EXPECT_EQ(PdfPages(Native(path)).size(), 1u);
}

// The period joins the name if a key's tables agree on it: Adams has week 1 three times and
// becomes "Adams (Week 1)", while Brown has weeks 1 and 2 and stays "Brown".
TEST_F(PrintExpDocumentsTest, EachFileKeyGetsADocumentOfItsPagesNamedAfterItWithTheSharedPeriod)
{
    Set().m_objectPerFile = 1;
    run.Use({{L"A one", L"Adams", 1},
             {L"A two", L"Adams", 1},
             {L"A three", L"Adams", 1},
             {L"B one", L"Brown", 1},
             {L"B two", L"Brown", 2}});
    ASSERT_TRUE(run.PrintPages());
    ASSERT_TRUE(run.ExportDocuments(true));

    const std::filesystem::path folder = scratch.Path() / kRunFolder;
    EXPECT_EQ(FilesBelow(folder), (std::vector<std::string>{"Adams (Week 1).Pdf", "Brown.Pdf"}));
    EXPECT_EQ(PdfPages(folder / "Adams (Week 1).Pdf").size(), 3u);
    const std::string brown = TextOf(folder / "Brown.Pdf");
    EXPECT_NE(brown.find("B two"), std::string::npos);
    EXPECT_EQ(brown.find("A three"), std::string::npos);
    EXPECT_EQ(PdfPages(folder / "Brown.Pdf").size(), 2u);
    for (std::size_t table = 0; table < 5; ++table)
        EXPECT_EQ(Native(run.DocumentOf(table)), folder / (table < 3 ? "Adams (Week 1).Pdf" : "Brown.Pdf")) << table;
    ASSERT_EQ(host.m_openedFolders.size(), 1u);
    // The slash is needed because std::filesystem compares a path with a trailing separator as
    // different from the same path without it.
    EXPECT_EQ(Native(host.m_openedFolders[0]), folder.string() + "/");
}

TEST_F(PrintExpDocumentsTest, LetterSubfoldersTakeTheDocumentsAndTheTablesFollowThem)
{
    Set().m_objectPerFile = 1;
    Set().m_subfolders = true;
    // The two documents here meet a minimum of 1, so letter folders are used. The letter is upper
    // case whatever the key has: adams goes to A.
    Set().m_subfoldersMinFiles = 1;
    run.Use({{L"A one", L"adams"}, {L"B one", L"Brown"}});
    ASSERT_TRUE(run.PrintPages());
    ASSERT_TRUE(run.ExportDocuments(false));

    const std::filesystem::path folder = scratch.Path() / kRunFolder;
    EXPECT_EQ(FilesBelow(folder), (std::vector<std::string>{"A/adams.Pdf", "B/Brown.Pdf"}));
    EXPECT_EQ(Native(run.DocumentOf(0)), folder / "A" / "adams.Pdf");
    EXPECT_EQ(Native(run.DocumentOf(1)), folder / "B" / "Brown.Pdf");
}

TEST_F(PrintExpDocumentsTest, TheUsersSubfolderLosesItsEarlierDocumentsAndOneNameTwiceGetsANumber)
{
    Set().m_objectPerFile = 1;
    Set().m_createSubfolder = true;
    Set().m_subfolder = L"Week 12";
    const std::filesystem::path folder = scratch.Path() / "Export" / "PDF" / "Week 12" / "Timetable";
    std::filesystem::create_directories(folder / "Old");
    // These unnamed streams close at the end of their statements, so both files are complete on
    // disk before the export runs.
    std::ofstream(folder / "Old" / "Adams.Pdf") << "earlier";
    std::ofstream(folder / "Notes.txt") << "kept";
    // Two keys that make one valid name.
    run.Use({{L"First", L"Adams"}, {L"Second", L"Adams."}});
    ASSERT_TRUE(run.PrintPages());
    ASSERT_TRUE(run.ExportDocuments(false));

    // Old/Adams.Pdf is gone although it lay one level down, and Notes.txt stays. The key "Adams."
    // loses its final dot and collides with "Adams", so one of the two gets the number 2.
    EXPECT_EQ(FilesBelow(folder), (std::vector<std::string>{"Adams (2).Pdf", "Adams.Pdf", "Notes.txt"}));
}

TEST_F(PrintExpDocumentsTest, AFolderOfHebrewLettersStillGetsItsDocument)
{
    const std::filesystem::path folder = scratch.Path() / "\xd7\xa9\xd7\x91\xd7\x95\xd7\xa2";
    std::filesystem::create_directories(folder);
    Set().m_folderType = 2;
    Set().m_otherFolder = Program(folder);
    run.Use({{L"Adams", L""}});
    ASSERT_TRUE(run.PrintPages());
    ASSERT_TRUE(run.ExportDocuments(false));

    EXPECT_EQ(FilesBelow(folder), std::vector<std::string>{(std::filesystem::path("Timetable") /
                                                            "2026.12.30 (21-00-00)" / "Timetable.Pdf").string()});
    // FilesBelow throws on a missing folder, so this also requires that the export created PDF in
    // the data folder.
    EXPECT_TRUE(FilesBelow(scratch.Path() / "PDF").empty()) << "the temporary file was moved";
}

TEST_F(PrintExpDocumentsTest, ADocumentThatCannotBeWrittenFailsAtOnceAndLeavesNoFile)
{
    const struct {
        const char* what;
        const wchar_t* device;
    } cases[] = {
        {"the PDF control without pages", L"vsPDF"},
        {"the file printer without pages", kPdfFilePrinter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set().m_pdfXpsDevice = c.device;
        // PrintPages is not called in this test, so the device is set on the control directly.
        control.SetDevice(c.device);
        CString path = run.m_dataFolder + L"Nothing";
        // First page 0 and last page -1 make an empty range.
        EXPECT_FALSE(run.WriteDocumentFile(path, 0, -1));
        EXPECT_FALSE(run.ExportDocuments(true));
        EXPECT_TRUE(host.m_shownFiles.empty());
    }
    EXPECT_TRUE(FilesBelow(scratch.Path()).empty());
}

}  // namespace
