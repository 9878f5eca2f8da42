/*
 * Reads Access databases through CImpFile and checks the preview tree, the field behind each
 * column and the messages for files or tables that can't be read. Each test writes its database
 * into the fixture's folder, or damages its bytes first, and Read returns what was reported on
 * stderr. The preview has tables at the top, columns below them and sample values below those, and
 * Column finds a node by counting along these levels. The last test calls the single steps without
 * CImpFile: open the database, get table information, open the table, get field information,
 * close.
 */
#include "foundation/data/DataTree.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpAccessDatabase.h"
#include "import/ImpFile.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/import/RecordingPreviewHost.h"
#include "tests/support/TestData.h"
#include "tests/support/JetFixtures.h"
#include "platform/win/NativeText.h"
#include "tests/support/StringPrinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class ImpFileAccessTest : public ImpSchoolTest {
protected:
    ImpFileAccessTest()
    {
        // The preview uses two columns: the texts are read from column 0, and the target of a
        // field is edited in column 1.
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        m_tree.AddColumn(0, CDataStringID(L"Target"));
    }

    CString WriteSchool() const
    {
        WriteJetDatabase(m_folder.Native("school.mdb"), SchoolJetTables());
        return m_folder.Path(L"school.mdb").c_str();
    }
    // Reads the database as an Access source, giving what its message boxes said.
    std::string Read(const CString& path)
    {
        // Message boxes end up on stderr in the tests, so the capture has to start before the
        // read. An empty result means that nothing was reported.
        testing::internal::CaptureStderr();
        m_file.Read(path, kImpSourceAccess, false);
        return testing::internal::GetCapturedStderr();
    }
    // Every row's text below the root, depth first, indented by its depth below the root.
    std::vector<CString> PreviewRows() const
    {
        std::vector<CString> rows;
        const CDataTreeNode* root = m_file.GetRootItem();
        // The walk stays below the root. A table at level 1 gets no indent, a column at level 2
        // two spaces and a sample at level 3 four.
        for (const CDataTreeNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(root, true, false))
            rows.push_back(CString(L' ', 2 * (node->GetLevel() - 1)) + node->GetItem().GetText());
        return rows;
    }
    // Both numbers count from 0, in the order of the preview. The walk does not check for the end,
    // so the database must have been read and the table and column must exist.
    const CDataTreeNode* Column(int table, int column) const
    {
        const CDataTreeNode* item = m_file.GetRootItem()->GetFirstChild();
        for (int i = 0; i < table; ++i)
            item = item->GetNext();
        item = item->GetFirstChild();
        for (int i = 0; i < column; ++i)
            item = item->GetNext();
        return item;
    }

    CDataTree m_tree{nullptr, 0};
    RecordingPreviewHost m_host;
    // The file is given the tree and the host, so both are declared before it: members are created
    // in this order and destroyed in reverse, which lets the file go first.
    CImpFile m_file{m_tree, nullptr, &m_host};
};

TEST_F(ImpFileAccessTest, VisibleTablesListTheirColumnsWithSamplesOfIntegersAndTextsAndTheirTotals)
{
    EXPECT_EQ(Read(WriteSchool()), "");
    // A column shows at most ten samples, then dots if there are more, and then the total. Class
    // has twelve values, so ten are followed by the dots and 12. The total counts a column's
    // values, not the table's rows: Code has 1 beside the three names. Columns of other types, and
    // those with nothing but nulls, have no rows below them.
    const std::vector<CString> expected {L"Classes",
        L"  Class", L"    1a", L"    1b", L"    1c", L"    1d", L"    2a", L"    2b", L"    2c", L"    2d", L"    3a", L"    3b",
        L"    ...", L"    Total: 12.",
        L"  Students", L"    300", L"    21", L"    22", L"    23", L"    24", L"    25", L"    26", L"    27", L"    28",
        L"    29", L"    ...", L"    Total: 12.",
        L"  Grade", L"    200", L"    1", L"    2", L"    3", L"    4", L"    5", L"    6", L"    7", L"    8", L"    9",
        L"    ...", L"    Total: 12.",
        L"  Room", L"    -70000", L"    100001", L"    100002", L"    100003", L"    100004", L"    100005", L"    100006",
        L"    100007", L"    100008", L"    100009", L"    ...", L"    Total: 12.",
        L"Teachers",
        L"  Name", L"    Anna Weiß", L"    Bo Li", L"    Cem Kaya", L"    Total: 3.",
        L"  Code", L"    AW", L"    Total: 1.",
        L"  Born", L"  Hours", L"  Fee", L"  Active",
        L"  Notes", L"    Head of year", L"    Total: 1.",
        L"  Room"};
    EXPECT_EQ(PreviewRows(), expected);
    EXPECT_EQ(m_host.m_progressSteps, 15);
}

TEST_F(ImpFileAccessTest, ColumnsAreKeyedByColumnAndTableAndOnlySampledOnesOfferTheTargets)
{
    Read(WriteSchool());
    const CImpField* code = m_file.GetPreviewField(Column(1, 1));
    ASSERT_NE(code, nullptr);
    // The id joins the column, counted from 0, in the high word with the table, counted from 1, in
    // the low word. Column 1 of the second table gives 1 * 65536 + 2 = 65538, and column 3 of the
    // first gives 3 * 65536 + 1 = 196609.
    EXPECT_EQ(code->m_strId, L"65538");
    EXPECT_EQ(code->m_strName, L"Code");
    EXPECT_EQ(code->m_nX, 1);
    EXPECT_EQ(code->m_nY, 0);
    EXPECT_EQ(m_file.GetPreviewField(Column(0, 3))->m_strId, L"196609");
    // A table's own row has no field; fields belong to columns.
    EXPECT_EQ(m_file.GetPreviewField(m_file.GetRootItem()->GetFirstChild()), nullptr);

    BYTE kind = 0;
    const CDataTreeItem& sampled = Column(1, 1)->GetItem();
    EXPECT_TRUE(sampled.IsCellBold(0));
    EXPECT_TRUE(sampled.GetCellEditKind(1, kind));
    EXPECT_EQ(kind, 15);
    const CDataTreeItem& total = Column(1, 1)->GetLastChild()->GetItem();
    EXPECT_EQ(total.GetCellColor(0), COLORREF{0x278A2C});
    EXPECT_TRUE(total.IsCellBold(0));
    // These columns still have a field, but their row is not bold and offers no edit control for a
    // target. Column 6, the notes, is missing from the list because its text is sampled.
    for (const int column : {2, 3, 4, 5, 7}) {  // dates, doubles, currency, Booleans, nulls alone
        const CDataTreeItem& unsampled = Column(1, column)->GetItem();
        EXPECT_NE(m_file.GetPreviewField(Column(1, column)), nullptr) << column;
        EXPECT_FALSE(unsampled.IsCellBold(0)) << column;
        EXPECT_FALSE(unsampled.GetCellEditKind(1, kind)) << column;
    }
}

TEST_F(ImpFileAccessTest, ReadingLeavesTheFileAsItWas)
{
    const CString path = WriteSchool();
    const std::filesystem::path file = m_folder.Native("school.mdb");
    // The time is set an hour back so that a write during the read shows. With the current time, a
    // quick write could leave the same time stamp.
    const auto modified = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, modified);
    std::ifstream before(file, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    Read(path);
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
}

TEST_F(ImpFileAccessTest, AFileThatDoesNotOpenIsReportedAndGivesNoFields)
{
    const CString missing = m_folder.Path(L"none.mdb").c_str();
    EXPECT_THAT(Read(missing), testing::HasSubstr(
        "Couldn't open database--Exception: Could not find file '" + WideToUtf8(static_cast<LPCTSTR>(missing)) + "'.\n"));
    // A failed open leaves the root without children, so a caller can tell from the tree alone
    // that there is nothing to import.
    EXPECT_EQ(m_file.GetRootItem()->GetFirstChild(), nullptr);

    // The file exists but holds only zero bytes, so the open gets past the search for the file and
    // fails on the format.
    m_folder.WriteFile("damaged.mdb", std::string(8192, '\0'));
    EXPECT_THAT(Read(m_folder.Path(L"damaged.mdb").c_str()),
        testing::HasSubstr("Couldn't open database--Exception: Unrecognized database format '"));
    EXPECT_EQ(m_file.GetRootItem()->GetFirstChild(), nullptr);

    // Catalog rows whose offsets send libmdb outside its page (found by the fuzzer) crashed the program
    // inside libmdb where that memory is not mapped, as under the address checks: the file is read in a
    // child process first, so the program reports it, as unreadable or as damaged tables, and goes on.
    const std::filesystem::path rows = TestDataPath("impmdb-seeds/damaged-row-offsets.mdb");
    // The text stops after the words that the database message and the table message have in
    // common, so either report passes.
    EXPECT_THAT(Read(rows.wstring().c_str()), testing::HasSubstr("Couldn't open "));
}

TEST_F(ImpFileAccessTest, ADamagedTableIsReportedAndTheOthersAreRead)
{
    // The Classes table's usage map, a row of page 1, is made as long as nothing.
    std::string bytes = JetDatabaseBytes(SchoolJetTables());
    const size_t offsets = 4096 + 0x0e;
    // The page's row offsets are two bytes each. Entry 2, at 4110 + 4 = 4114, receives the value
    // of entry 1, at 4112. A row ends where the one before it begins, so two equal offsets leave
    // row 2 with no bytes.
    bytes.replace(offsets + 2 * 2, 2, bytes.substr(offsets + 2 * 1, 2));
    m_folder.WriteFile("damaged.mdb", bytes);
    EXPECT_THAT(Read(m_folder.Path(L"damaged.mdb").c_str()),
        testing::HasSubstr("Couldn't open tabledef--Exception: The table 'Classes' is damaged.\n"));
    ASSERT_NE(m_file.GetRootItem()->GetFirstChild(), nullptr);
    EXPECT_EQ(m_file.GetRootItem()->GetFirstChild()->GetItem().GetText(), L"Teachers");
    // Teachers is the only table left: the damaged one gets no row at all, not even an empty one.
    EXPECT_EQ(m_file.GetRootItem()->GetFirstChild()->GetNext(), nullptr);
}

TEST_F(ImpFileAccessTest, TheStepsReportTheirFailuresOnlyWhenAsked)
{
    CDaoDatabase* database = nullptr;
    const CString missing = m_folder.Path(L"none.mdb").c_str();
    testing::internal::CaptureStderr();
    // The last argument decides whether a failure is reported. The result code comes back either
    // way, and the pointer stays null.
    EXPECT_EQ(OpenAccessDatabase(database, missing, false), kAccessFileNotFound);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(database, nullptr);

    ASSERT_EQ(OpenAccessDatabase(database, WriteSchool(), false), kAccessOpened);
    CDaoTableDefInfo info;
    CDaoTableDef* tableDef = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GetAccessTableInfo(database, info, 9, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Getting the captured text ends the capture, so a new one starts here. It collects the
    // messages of the next two calls together.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GetAccessTableInfo(database, info, 9, true));
    // Called without the last argument, the step reports its failure.
    EXPECT_FALSE(OpenAccessTableDef(database, tableDef, L"Pupils"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
        testing::AllOf(testing::HasSubstr("Couldn't get information on table--Exception: Item not found in this collection."),
            testing::HasSubstr("Couldn't open tabledef--Exception: Could not find the object 'Pupils'.")));
    EXPECT_EQ(tableDef, nullptr);
    ASSERT_TRUE(OpenAccessTableDef(database, tableDef, L"Classes"));
    CDaoFieldInfo field;
    // Classes has four columns, numbered 0 to 3, so 4 is the first index past the end.
    EXPECT_FALSE(GetAccessFieldInfo(tableDef, field, 4, false));
    EXPECT_TRUE(GetAccessFieldInfo(tableDef, field, 3, false));
    EXPECT_EQ(field.m_strName, L"Room");
    // The table definition belongs to the caller and is deleted while its database is still open.
    // Closing then sets the database pointer to null, and the last check shows that a null
    // database makes the step return false.
    delete tableDef;
    CloseAccessDatabase(database);
    EXPECT_EQ(database, nullptr);
    EXPECT_FALSE(GetAccessTableInfo(database, info, 0, true));
}

}  // namespace
