/*
 * Exports a conflicts report as text, to a scratch folder or to memory files, and checks names,
 * bytes, returned counts and what the host is told. One fixture builds a small document of a term,
 * week, day and teacher and fills the set from it; a second adds a database definition and a fixed
 * clock. Tests change the set, then either begin a run and export, or collect the browses and
 * export one table directly. Set, host and scratch folder last for a whole test, so leftovers of
 * one pass count in the next unless cleared.
 */
#include "export/run/PrintExpRun.h"

#include "document/VantorDoc.h"
#include "options/export/PrintExpDatabaseDefinition.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/files/DataMemoryFiles.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "platform/win/NativePath.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportConflicts.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/export/PrintExpRunFixture.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {
namespace {

// The document's options and report rows, which the reports read.
struct ReportPartsInstalled {
    // As the first base of the test class this is constructed before PrintExpRunFixture and
    // destroyed after it, so the factories are in place for the fixture's whole life. Swapping the
    // two bases would break that.
    ReportPartsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, &CRepUserData::MakeForDocument}); }
    ~ReportPartsInstalled() { SetDocPartFactories({}); }
};

// A set of the conflicts report of one teacher in one week, written as text by a run of the real
// writers.
class PrintExpRunTextTest : private ReportPartsInstalled, public PrintExpRunFixture {
protected:
    PrintExpRunTextTest()
    {
        m_document->InitializeContents();
        CObj& t1 = AddObject(kKindTerm, L"T1");
        CObj& week = AddWeek(L"W1", &t1);
        CDataObjs days;
        days.Add(AddDay(week, L"Mon").m_selfRef);
        CObj& anna = AddObject<CObjTeacher>(kKindTeacher, L"Anna");
        // This run is separate from the fixture's own and needs the same data folder, or its files
        // would land where the tests do not look.
        textRun.m_dataFolder = run.m_dataFolder;

        COptExport& set = Set();
        set.m_contentType = CPrintExpRun::kReports;
        set.m_exportTo = COptExport::kExportText;
        set.m_reportType = CRepReportConflicts::kReportType;
        set.m_objTypes.Add(kKindTeacher);
        set.m_choices.Lookup(kKindTeacher)->Add(anna.m_selfRef);
        set.m_filter.m_terms.Add(t1.m_selfRef);
        set.m_filter.m_days = days;
    }

    // The files the run wrote, by their names.
    std::vector<std::string> WrittenNames() const
    {
        // Searches the whole scratch folder but drops the folder part, in no fixed order. Tests
        // therefore expect one name or none.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    CPrintExpRun textRun{sets, host};
};

TEST_F(PrintExpRunTextTest, TheDelimiterNamesTheExtensionAndTheOneFileIsShown)
{
    for (const auto& [delimiter, extension] : {std::pair{L",", ".Csv"}, std::pair{L";", ".Txt"}}) {
        SCOPED_TRACE(extension);
        // Without this the .Csv file of the first pass would still be there in the second, and two
        // names would be found instead of one.
        std::filesystem::remove_all(scratch.Path() / "Export");
        host.m_shownFiles.clear();
        Set().m_delimiter = delimiter;
        textRun.BeginRun();
        ASSERT_TRUE(textRun.Export(true, nullptr));
        const std::vector<std::string> names = WrittenNames();
        ASSERT_EQ(names.size(), 1U);
        EXPECT_EQ(std::filesystem::path(names[0]).extension(), extension);
        ASSERT_EQ(host.m_shownFiles.size(), 1U);
        // The host is given a Windows path, which has to become a native one before its file name
        // can be split off.
        EXPECT_EQ(std::filesystem::path(*NativePathFromWindows(host.m_shownFiles[0])).filename(), names[0]);
    }
    EXPECT_TRUE(host.m_openedFolders.empty());
}

TEST_F(PrintExpRunTextTest, WhatCannotBeWrittenLeavesNoFileAndPointsAtItsCause)
{
    struct Case {
        const char* name;
        int reportType;
        bool skipEmptyTables;
        int contentType;
        int item;
    };
    const Case cases[] = {
        {"no report kind", 5, false, CPrintExpRun::kReports, CPrintExpRun::kItemReport},
        {"an empty report left out", CRepReportConflicts::kReportType, true, CPrintExpRun::kReports,
         CPrintExpRun::kItemSkipEmptyTables},
        {"timetables", CRepReportConflicts::kReportType, false, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The set keeps its values between passes, so each case sets the three fields, also those
        // it does not test.
        Set().m_reportType = test.reportType;
        Set().m_skipEmptyTables = test.skipEmptyTables;
        Set().m_contentType = test.contentType;
        textRun.BeginRun();
        EXPECT_FALSE(textRun.Export(false, nullptr));
        EXPECT_EQ(textRun.GetNothingToExportItem(), test.item);
        EXPECT_TRUE(WrittenNames().empty());
    }
}

TEST_F(PrintExpRunTextTest, AFileThatCannotBeCreatedCountsNoFileAndIsShown)
{
    textRun.CollectBrowses();
    ASSERT_EQ(textRun.GetTables().size(), 1U);
    // A plain file takes the folder's name, so no folder can be made there and creating the text
    // file below it must fail.
    std::ofstream(scratch.Path() / "blocked") << "a file where the folder should be";
    const CString folder = CString(WindowsPathFromNative((scratch.Path() / "blocked").native()).c_str()) + L"\\";
    CString lastFile;
    EXPECT_EQ(textRun.ExportTableText(*textRun.GetTables()[0], folder, &lastFile, CString(), nullptr, false), 0);
    EXPECT_TRUE(lastFile.IsEmpty());
    ASSERT_EQ(host.m_filesNotCreated.size(), 1U);
    EXPECT_EQ(host.m_filesNotCreated[0].Left(folder.GetLength()), folder);
}

TEST_F(PrintExpRunTextTest, AMemoryFileIsWrittenOnceAndKeptWhenReused)
{
    textRun.CollectBrowses();
    CSchedBrowse& table = *textRun.GetTables()[0];
    CDataMemoryFiles files;
    CString name;
    ASSERT_EQ(textRun.ExportTableText(table, CString(), &name, L"Conflicts: all", &files, false), 1);
    EXPECT_EQ(name, L"Conflicts- all.Csv");
    CDataMemoryFile* file = files.GetFile(name);
    ASSERT_NE(file, nullptr);
    UINT length = 0;
    const BYTE* bytes = file->GetBuffer(length);
    const std::string text(reinterpret_cast<const char*>(bytes), length);
    // The text starts with the three bytes of the UTF-8 byte order mark and its last row is closed
    // by CR LF.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    Set().m_reportType = 5;  // nothing could be written now: the file there is kept
    // The last argument decides about a file already there: true keeps the same object and counts
    // it as 1, although nothing could be written now; false drops it first, so the failed export
    // leaves none and returns 0.
    EXPECT_EQ(textRun.ExportTableText(table, CString(), nullptr, L"Conflicts: all", &files, true), 1);
    EXPECT_EQ(files.GetFile(name), file);
    EXPECT_EQ(textRun.ExportTableText(table, CString(), nullptr, L"Conflicts: all", &files, false), 0);
    EXPECT_EQ(files.GetFile(name), nullptr);
}

// A definition of one teachers file whose suffix holds the year, the institution's number, codes that
// are not the time's six (which a date format would replace) and a doubled percent sign.
class PrintExpRunDatabaseTest : public PrintExpRunTextTest {
protected:
    PrintExpRunDatabaseTest()
    {
        definition.name = L"Vault: A";
        // With the clock below, " %Y [Institution:Number] %n %B %#d %%" becomes " 2025 77 %n %B
        // %#d %": the year and number are filled in, the doubled sign shrinks to one, and the
        // other codes stay as typed.
        definition.fileSuffix = L" %Y [Institution:Number] %n %B %#d %%";
        definition.institutionNumber = L"77";
        CPrintExpDatabaseFile& teachers = definition.files[L"Teachers: all"];
        teachers.reportType = CRepReportConflicts::kReportType;
        teachers.objKind = kKindTeacher;
        Set().m_vaultFiles = L"Teachers: all; Unknown";
        // A semicolon in the set would give .Txt, yet the expected names end in .Csv: the database
        // export uses another delimiter and must put this one back.
        Set().m_delimiter = L";";
        COleDateTime now;
        now.SetDateTime(2025, 3, 1, 9, 30, 0);
        textRun.m_clock = [now] { return now; };
    }

    CPrintExpDatabaseDefinition definition;
};

TEST_F(PrintExpRunDatabaseTest, TheDefinitionsFilesGoIntoMemoryFilesAndTheSetIsAsBefore)
{
    CDataMemoryFiles files;
    textRun.BeginRun();
    ASSERT_TRUE(textRun.ExportDataBase(definition, true, &files, false));
    EXPECT_EQ(files.JoinNames(L'|'), L"Teachers- all 2025 77 %n %B %#d %.Csv");
    EXPECT_EQ(Set().m_delimiter, L";");
    EXPECT_EQ(Set().m_exportTo, COptExport::kExportText);
    EXPECT_FALSE(Set().m_specialColumnOptions);
    EXPECT_EQ(Set().m_objTypes.GetCount(), 1);
    EXPECT_TRUE(School().m_strNumber.IsEmpty());
    EXPECT_TRUE(textRun.m_reportDateFormat.IsEmpty());
    ASSERT_EQ(host.m_shownFiles.size(), 1U);

    // The institution's own number is kept and named.
    School().m_strNumber = L"12";
    // Emptied so that the name with 77 from the first export is not joined to the one with 12.
    files.RemoveAll();
    ASSERT_TRUE(textRun.ExportDataBase(definition, false, &files, false));
    EXPECT_EQ(files.JoinNames(L'|'), L"Teachers- all 2025 12 %n %B %#d %.Csv");
    EXPECT_EQ(School().m_strNumber, L"12");
}

TEST_F(PrintExpRunDatabaseTest, AFolderThatIsNotAbsoluteGivesTheDefaultFolderClearedOfOldTexts)
{
    const std::filesystem::path own = scratch.Path() / "Export" / "Data Base" / "Vault- A";
    std::filesystem::create_directories(own);
    std::ofstream(own / "old.Csv") << "old";
    // An empty folder, a relative one and an absolute one with ".." in it are each refused. The
    // exact list of names also shows that old.Csv is gone and nothing was written elsewhere in the
    // scratch folder.
    for (const wchar_t* folder : {L"", L"relative\\folder", L"C:\\data\\..\\elsewhere"}) {
        definition.folder = folder;
        textRun.BeginRun();
        ASSERT_TRUE(textRun.ExportDataBase(definition, false, nullptr, false));
        EXPECT_EQ(WrittenNames(), std::vector<std::string>{"Teachers- all 2025 77 %n %B %#d %.Csv"});
    }
    const std::filesystem::path given = scratch.Path() / "given";
    std::filesystem::create_directories(given);
    definition.folder = WindowsPathFromNative(given.native()).c_str();
    ASSERT_TRUE(textRun.ExportDataBase(definition, false, nullptr, false));
    // Looks for this one file, since the default folder still holds the text of the loop's last
    // pass.
    EXPECT_TRUE(std::filesystem::exists(given / "Teachers- all 2025 77 %n %B %#d %.Csv"));
}

TEST_F(PrintExpRunDatabaseTest, NothingWrittenIsNoSuccess)
{
    CDataMemoryFiles files;
    Set().m_vaultFiles = L"Unknown";
    textRun.BeginRun();
    EXPECT_FALSE(textRun.ExportDataBase(definition, true, &files, false));
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_TRUE(host.m_shownFiles.empty());
    EXPECT_TRUE(host.m_openedFolders.empty());

    Set().m_vaultFiles.Empty();
    EXPECT_FALSE(textRun.ExportDataBase(definition, true, &files, false));
    // The count covers both exports of this test, so an unknown file name and an empty list may
    // not each raise a balloon.
    ASSERT_EQ(host.m_balloons.size(), 1U);
    EXPECT_EQ(host.m_balloons[0].item, 106);
}

}  // namespace
}  // namespace test
