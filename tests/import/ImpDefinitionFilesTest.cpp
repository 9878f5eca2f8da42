/*
 * Writes small definition files into a test folder and checks what the two readers make of them.
 * CImpExpVaults turns the database records into a list that can be searched by name and id, either
 * from one file or from a whole folder. CImpFieldNames takes the file patterns and finds the
 * property for a field. Order matters throughout: files are read by path and records in the order
 * written, and the first match decides. A file that cannot be used adds nothing and reports its
 * reason.
 */
#include "import/ImpExpVaults.h"
#include "import/ImpFieldNames.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ImpDefinitionFilesTest : public testing::Test {
protected:
    // Adds the XML declaration and the root element, so the body holds just the children of the
    // root.
    void WriteImport(std::string_view name, const std::string& body) const
    {
        m_folder.WriteFile(name, "<?xml version=\"1.0\"?><merova-import>" + body + "</merova-import>");
    }
    // The names are ASCII.
    CString Path(std::string_view name) const
    {
        // Each char becomes one wide character, which is right for ASCII alone. An empty name
        // stands for the folder itself, as LoadAll gets it.
        return m_folder.Path(std::wstring(name.begin(), name.end())).c_str();
    }

    FileTestFolder m_folder;
    // The application comes before the vocabulary, which is constructed from it.
    CWinApp m_app{L"ImpDefinitionFilesTest"};
    test::EnglishVocabulary m_vocabulary{m_app};
};

TEST_F(ImpDefinitionFilesTest, ReadsTheFolderInPathOrderWithoutItsSubFolders)
{
    // Case counts: capitals go first, where a listing that ignores case would not put them.
    const std::string names = "fbDaEc";
    // The files are written out of order, so the order read back cannot come from the time of
    // writing.
    for (const char name : names) {
        const std::string text(1, name);
        WriteImport(text + ".impx", R"(<databases><db name=")" + text + R"("/></databases>)");
    }
    // Replaces the a.impx from the loop. Its two definitions stay next to each other, in the order
    // of the file.
    WriteImport("a.impx", R"(<databases><db name="a"/><db name="a2" id="7"/></databases>)");
    m_folder.MakeFolder("sub");
    WriteImport("sub/0.impx", R"(<databases><db name="below"/></databases>)");
    // Shares its stem with c.impx. The flag of LoadAll decides which of the two is read: true
    // takes the import files, false the export files.
    m_folder.WriteFile("c.expx", R"(<merova-export><databases><db name="export"/></databases></merova-export>)");
    CImpExpVaults vaults;
    CStringArray problems;
    vaults.LoadAll(Path(""), true, problems);
    CString order;
    for (int i = 0; i < vaults.GetCount(); ++i)
        order += vaults[i].m_strName + L" ";
    EXPECT_EQ(order, CString(L"D E a a2 b c f "));
    EXPECT_EQ(vaults[4].m_strPath, Path("b.impx"));
    EXPECT_EQ(problems.GetSize(), 0);
    // With both a name and an id given, both have to match: b exists and 7 exists, but on
    // different entries, so the answer is -1. An empty argument sets no condition, so two of them
    // give the first entry.
    EXPECT_EQ(vaults.Find(L"", L"7"), 3);
    EXPECT_EQ(vaults.Find(L"b", L""), 4);
    EXPECT_EQ(vaults.Find(L"B", L""), -1);
    EXPECT_EQ(vaults.Find(L"b", L"7"), -1);
    EXPECT_EQ(vaults.Find(L"", L""), 0);
    // Loading again replaces the list: one entry is left of the seven before.
    vaults.LoadAll(Path(""), false, problems);
    ASSERT_EQ(vaults.GetCount(), 1);
    EXPECT_EQ(vaults[0].m_strName, CString(L"export"));
}

TEST_F(ImpDefinitionFilesTest, ReadsEachDefinitionsKindAndTexts)
{
    // The XML reader turns &quot; into a quotation mark, and the quotes keep a;b.csv together as
    // one file name beside Teachers.csv.
    WriteImport("a.impx", R"(<databases>)"
                          R"(<db id="p" files="Teachers.csv, &quot;a;b.csv&quot;" date-format="dd.mm.yyyy"/>)"
                          R"(<db type="VAULT" suffix="_yyyy-mm-dd hh.ss [Program:Year]"/>)"
                          R"(<db type="vault" link="https://example.org/data"/>)"
                          R"(<db name="%s {0}" suffix="%d"/>)"
                          R"(</databases><files><file name="*.csv"/></files>)");
    CImpExpVaults vaults;
    CString problem;
    ASSERT_TRUE(vaults.LoadFile(Path("a.impx"), true, problem));
    ASSERT_EQ(vaults.GetCount(), 4);
    // Neither a type nor a link makes a definition plain.
    EXPECT_EQ(vaults[0].m_nKind, CImpExpVault::kPlain);
    ASSERT_EQ(vaults[0].m_files.GetCount(), 2);
    EXPECT_EQ(vaults[0].m_files.GetAt(1).m_strText, CString(L"a;b.csv"));
    EXPECT_EQ(vaults[0].m_strDateFormat, CString(L"%d.%m.%Y"));
    // The files as checkable rows under one column.
    const CDataTree& files = vaults[0].m_fileTree;
    ASSERT_EQ(files.GetColumnCount(), 1);
    EXPECT_EQ(files.GetColumn(0)->title.GetText(), CString(L"Files"));
    EXPECT_EQ(files.GetColumn(0)->width, 100);
    EXPECT_EQ(files.GetColumn(0)->choiceMode, 2u);
    std::vector<CString> rows;
    for (const CDataTreeNode* row = files.GetRoot()->GetFirstChild(); row != nullptr; row = row->GetNext()) {
        rows.push_back(row->GetItem().GetText());
        EXPECT_EQ(row->GetItem().GetStyle(), 2u);
    }
    EXPECT_EQ(rows, (std::vector<CString>{L"Teachers.csv", L"a;b.csv"}));
    // A definition without files still has a root to walk, just with no rows under it.
    EXPECT_EQ(vaults[1].m_fileTree.GetRoot()->GetChildCount(), 0);
    // The type was written in capitals, so its case does not count.
    EXPECT_EQ(vaults[1].m_nKind, CImpExpVault::kVault);
    // The letters become the codes of a date format, yyyy turning into %Y and hh into %H, while
    // the bracketed field is replaced by its value, 2024.
    EXPECT_EQ(vaults[1].m_strSuffix, CString(L"_%Y-%m-%d %H.%S 2024"));
    // This one has both a type and a link, and the link decides.
    EXPECT_EQ(vaults[2].m_nKind, CImpExpVault::kLink);
    EXPECT_EQ(vaults[2].m_strLink, CString(L"https://example.org/data"));
    // Texts that merely name files stay as written.
    EXPECT_EQ(vaults[3].m_strName, CString(L"%s {0}"));
    EXPECT_EQ(vaults[3].m_strSuffix, CString(L"%d"));
}

TEST_F(ImpDefinitionFilesTest, ARefusedFileAddsNothingSaysWhyAndKeepsTheOthers)
{
    // One case for each way to fail: a file cut off in the middle, a foreign root element and an
    // empty file. The cut-off one contains a complete record, Lost, which must not be kept either.
    const struct {
        const char* name;
        std::string content;
        const wchar_t* reason;
    } cases[] = {
        {"b.impx", "<?xml version=\"1.0\"?><merova-import><databases><db name=\"Lost\"/>", L"damaged"},
        {"c.impx", "<other><databases><db name=\"Stray\"/></databases></other>", L"no \"merova-import\""},
        {"d.impx", "", L"cannot be read"},
    };
    // The good files sort before and after the three bad ones, so reading has to go on past a
    // failure.
    WriteImport("a.impx", R"(<databases><db name="Kept"/></databases><files><file name="x"/></files>)");
    WriteImport("e.impx", R"(<databases><db name="Also kept"/></databases>)");
    for (const auto& c : cases)
        m_folder.WriteFile(c.name, c.content);
    CImpExpVaults vaults;
    CStringArray problems;
    vaults.LoadAll(Path(""), true, problems);
    ASSERT_EQ(vaults.GetCount(), 2);
    EXPECT_EQ(vaults[0].m_strName, CString(L"Kept"));
    EXPECT_EQ(vaults[1].m_strName, CString(L"Also kept"));
    ASSERT_EQ(problems.GetSize(), 3);
    // The problems come in path order, b, c, d, the same as the cases, so one index serves both.
    // Each message names the file and the reason.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(std::wstring(problems[i]).find(Path(cases[i].name)), std::wstring::npos) << cases[i].name;
        EXPECT_NE(std::wstring(problems[i]).find(cases[i].reason), std::wstring::npos) << cases[i].name;
    }
    CImpFieldNames names;
    CString problem;
    ASSERT_TRUE(names.LoadFile(Path("a.impx"), true, problem));
    // The field names refuse a damaged file too. After that the pattern x of a.impx has no order.
    EXPECT_FALSE(names.LoadFile(Path("b.impx"), false, problem));
    EXPECT_NE(std::wstring(problem).find(L"damaged"), std::wstring::npos);
    // -1 stands for a file that no pattern matches.
    EXPECT_EQ(names.GetFileOrder(L"x"), -1);
    // The definition files themselves are only read.
    EXPECT_EQ(m_folder.ReadFile("b.impx"), cases[0].content);
}

TEST_F(ImpDefinitionFilesTest, FilePatternsOrderInTheOrderOfTheFile)
{
    // The patterns count from 0 in the order written, the second T*.csv being number 3.
    WriteImport("a.impx", R"(<files>)"
                          R"(<file name="T*.csv"><field name="Nam?" property="Teacher:Name"/></file>)"
                          R"(<file name="*.csv"><field name="*" property="Room:Name"/></file>)"
                          R"(<file name="Rooms.csv"/>)"
                          R"(<file name="T*.csv"><field name="Code" property="Teacher:Short Name"/></file>)"
                          R"(</files>)");
    CImpFieldNames names;
    CString problem;
    ASSERT_TRUE(names.LoadFile(Path("a.impx"), false, problem));
    // The first pattern that matches gives the order. Rooms.csv gets 1 from *.csv although its
    // exact name follows as number 2, and a path is matched by its file name.
    const struct {
        const wchar_t* path;
        int order;
    } orders[] = {
        {L"C:\\data\\Teachers.csv", 0}, {L"Rooms.csv", 1}, {L"Subjects.csv", 1}, {L"teachers.txt", -1},
    };
    for (const auto& row : orders)
        EXPECT_EQ(names.GetFileOrder(row.path), row.order) << row.path;
    // A matching file record without a fitting field lets the search go on. For Code in
    // Teachers.csv, record 0 knows just Nam?, so the * of record 1 answers and the Code of record
    // 3 is not reached.
    const struct {
        const wchar_t* file;
        const wchar_t* field;
        const wchar_t* property;
    } fields[] = {
        {L"Teachers.csv", L"Name", L"Teacher:Name"},
        {L"Teachers.csv", L"Code", L"Room:Name"},  // the catch-all comes first in the file
        {L"Rooms.csv", L"Code", L"Room:Name"},
        {L"Rooms.txt", L"Code", nullptr},
    };
    for (const auto& row : fields) {
        const CImpFieldName* found = names.FindFieldName(row.file, row.field);
        // A row without a property expects no match, so there is nothing to look into.
        if (row.property == nullptr) {
            EXPECT_EQ(found, nullptr) << row.file;
            continue;
        }
        // ASSERT, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << row.file;
        EXPECT_EQ(found->m_strProperty, CString(row.property)) << row.file << " " << row.field;
    }
    EXPECT_NE(names.FindFieldName(L"Teachers.csv", L"Nam"), nullptr);  // the catch-all's "*"
}

}  // namespace
