/*
 * Checks the subjects dictionary, which reads its CSV files from a folder on first use and offers
 * the result as a tree of names and codes and as a map from code to tree row. The fixture supplies
 * a temporary folder, records message boxes instead of showing them, and replaces phrases by their
 * numbers. Each test writes its files before it first asks the dictionary for anything, because
 * the content is read once and then kept. The last test looks at the process-wide dictionary
 * instead.
 */
#include "model/collections/ObjsSubjectsDictionary.h"

#include "foundation/data/UtilMessageDlg.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DictionaryMessage {
    CString text;
    int caption;
    UINT style;
};

// What the message box was asked to show; any thread may ask.
std::mutex g_dictionaryMessagesLock;
// Shared by the whole test process, so SetUp empties it; otherwise messages of an earlier test
// would be counted again.
std::vector<DictionaryMessage> g_dictionaryMessages;

// Stands in for the real message box and returns at once, so a warning cannot block the test run.
// The caption is kept as its phrase number, which can be compared without any translated text.
int RecordDictionaryMessage(const CString& text, const CDataStringID& caption, UINT style)
{
    const std::lock_guard lock(g_dictionaryMessagesLock);
    g_dictionaryMessages.push_back({text, caption.GetPhraseId(), style});
    return 1;
}

// Turns a phrase number into its digits, so a column title of 1772 in a test means that phrase
// 1772 was asked for.
CString DictionaryPhrase(UINT id, int)
{
    return CString(std::to_wstring(id).c_str());
}

struct DictionaryRow {
    CString name;
    CString code;
};

class SubjectsDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are global and must be in place before a dictionary is filled, since filling
        // may already report a file or ask for column titles.
        g_dictionaryMessages.clear();
        SetDataMessageBox(RecordDictionaryMessage);
        SetDataPhraseServices({DictionaryPhrase, nullptr});
    }
    void TearDown() override
    {
        SetDataMessageBox(nullptr);
        SetDataPhraseServices({});
    }

    // The dictionary gets a function that names the folder, not the folder itself. The lambda
    // holds its own copy of the path.
    CObjsSubjectsDictionary MakeDictionary() const
    {
        return CObjsSubjectsDictionary([path = m_folder.Path()] { return CString(path.c_str()); });
    }

    // Walks the top-level rows through their sibling links. GetTree counts as a use, so calling
    // this fills a dictionary that is still unread.
    static std::vector<DictionaryRow> Rows(CObjsSubjectsDictionary& dictionary)
    {
        std::vector<DictionaryRow> rows;
        for (CDataTreeNode* row = dictionary.GetTree().GetRoot()->GetFirstChild(); row != nullptr; row = row->GetNext())
            rows.push_back({row->GetItem().GetCellText(0), row->GetItem().GetCellText(1)});
        return rows;
    }

    static void ExpectRows(CObjsSubjectsDictionary& dictionary, const std::vector<DictionaryRow>& expected)
    {
        const std::vector<DictionaryRow> rows = Rows(dictionary);
        // Guards the indexing below. A failed ASSERT leaves only this helper, not the calling
        // test, which goes on with its next statement.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].name, expected[i].name) << "row " << i;
            EXPECT_EQ(rows[i].code, expected[i].code) << "row " << i;
        }
    }

    FileTestFolder m_folder;
};

TEST_F(SubjectsDictionaryTest, WithoutAFileThereIsNoDictionaryAndTheTreeStaysEmptyWithoutColumns)
{
    // Three near misses: the right name with another extension, the right extension with another
    // name, and a folder whose name would match. None counts as a dictionary, and none causes a
    // message.
    m_folder.WriteFile("Subjects.txt", "Code,Name\nM,Maths\n");
    m_folder.WriteFile("Other.csv", "Code,Name\nM,Maths\n");
    m_folder.MakeFolder("MoreSubjects.csv");
    CObjsSubjectsDictionary dictionary = MakeDictionary();

    EXPECT_FALSE(dictionary.HasDictionary());
    EXPECT_EQ(dictionary.GetTree().GetColumnCount(), 0);
    EXPECT_EQ(dictionary.GetTree().GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(dictionary.GetCodeMap().GetCount(), 0);
    EXPECT_TRUE(g_dictionaryMessages.empty());
}

TEST_F(SubjectsDictionaryTest, AHeaderOnlyFileGivesTheNameAndCodeColumnsAndNoRow)
{
    m_folder.WriteFile("Subjects.csv", "Code,Name\n");
    CObjsSubjectsDictionary dictionary = MakeDictionary();

    EXPECT_TRUE(dictionary.HasDictionary());
    CDataTree& tree = dictionary.GetTree();
    // The columns come with the file, not with its rows: the header line alone is enough for them,
    // and it does not turn into a subject itself.
    ASSERT_EQ(tree.GetColumnCount(), 2);
    EXPECT_EQ(tree.GetColumn(0)->title, L"1772");
    EXPECT_EQ(tree.GetColumn(0)->widthShare, 80);
    EXPECT_EQ(tree.GetColumn(1)->title, L"1773");
    EXPECT_EQ(tree.GetColumn(1)->widthShare, 20);
    EXPECT_EQ(tree.GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(dictionary.GetCodeMap().GetCount(), 0);
}

TEST_F(SubjectsDictionaryTest, EachLineGivesATrimmedCodeAndANameWithoutItsQuotes)
{
    // In the M4 line the blanks around the field go first, then the outer quotes, and each doubled
    // quote inside becomes one, leaving The "Good" Book. A third field is ignored, and a line
    // without a comma has an empty name.
    const struct {
        const char* line;
        const wchar_t* name;
        const wchar_t* code;
    } cases[] = {
        {"M1,Maths", L"Maths", L"M1"},
        {"  M2\t,  Algebra  ", L"Algebra", L"M2"},
        {"M3,\"Geometry\"", L"Geometry", L"M3"},
        {"M4, \"The \"\"Good\"\" Book\" ", L"The \"Good\" Book", L"M4"},
        {"M5,\"\"\"Quoted\"\" twice\"", L"Quoted\" twice", L"M5"},  // quotes at the ends go, doubled or not
        {"M6,Before,after the comma", L"Before", L"M6"},
        {"M7", L"", L"M7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A folder for each case keeps its single line the only row; in the fixture's folder the
        // file of the previous case would be shared.
        FileTestFolder folder;
        folder.WriteFile("Subjects.csv", std::string("Code,Name\n") + c.line + "\n");
        CObjsSubjectsDictionary dictionary([path = folder.Path()] { return CString(path.c_str()); });
        ExpectRows(dictionary, {{c.name, c.code}});
        CDataTreeNode* row = nullptr;
        // The map holds pointers to the tree's own rows, so a code leads to the very row that is
        // displayed.
        EXPECT_TRUE(dictionary.GetCodeMap().Lookup(c.code, row));
        EXPECT_EQ(row, dictionary.GetTree().GetRoot()->GetFirstChild());
    }
}

TEST_F(SubjectsDictionaryTest, TwoFilesAreReadInTheOrderOfTheirPathsIntoOneNaturallySortedList)
{
    // B is written before A, so the order of creation cannot explain the result. Sorting ignores
    // case and compares numbers by value: room 9 precedes Room 10, though a plain comparison would
    // put the 1 before the 9.
    m_folder.WriteFile("BSubjects.csv", "Code,Name\nR10,Room 10\nM,Maths (second)\n");
    m_folder.WriteFile("ASubjects.csv", "Code,Name\nM,Maths\nR9,room 9\n");
    CObjsSubjectsDictionary dictionary = MakeDictionary();

    ExpectRows(dictionary, {{L"Maths", L"M"}, {L"Maths (second)", L"M"}, {L"room 9", L"R9"}, {L"Room 10", L"R10"}});
    // The later file's line of a code wins.
    CDataTreeNode* row = nullptr;
    ASSERT_TRUE(dictionary.GetCodeMap().Lookup(L"M", row));
    EXPECT_EQ(row->GetItem().GetCellText(0), L"Maths (second)");
    // Four rows but three codes: the tree keeps both lines for M, the map one.
    EXPECT_EQ(dictionary.GetCodeMap().GetCount(), 3);
}

TEST_F(SubjectsDictionaryTest, AnUnreadableFileIsToldOnceAndTheOtherFilesAreStillRead)
{
    m_folder.WriteFile("ASubjects.csv", "Code,Name\nA,Art\n");
    // A link to a missing target appears in the folder under a matching name but cannot be opened.
    // It sits between two good files to show that reading goes on after the failure.
    std::filesystem::create_symlink(m_folder.Native("missing.csv"), m_folder.Native("BSubjects.csv"));
    m_folder.WriteFile("CSubjects.csv", "Code,Name\nC,Chemistry\n");
    CObjsSubjectsDictionary dictionary = MakeDictionary();

    ExpectRows(dictionary, {{L"Art", L"A"}, {L"Chemistry", L"C"}});
    ASSERT_EQ(g_dictionaryMessages.size(), 1u);
    EXPECT_FALSE(g_dictionaryMessages[0].text.IsEmpty());
    EXPECT_EQ(g_dictionaryMessages[0].caption, 2500);
    EXPECT_EQ(g_dictionaryMessages[0].style, kMessageOk | kMessageIconWarning);
    // Never read again.
    dictionary.GetCodeMap();
    EXPECT_EQ(g_dictionaryMessages.size(), 1u);
}

TEST_F(SubjectsDictionaryTest, TwoThreadsAskingAtFirstUseFillItOnce)
{
    std::string lines = "Code,Name\n";
    for (int i = 0; i < 500; ++i)
        lines += "S" + std::to_string(i) + ",Subject " + std::to_string(i) + "\n";
    m_folder.WriteFile("ASubjects.csv", lines);
    // The unreadable file makes a second fill visible, as it would add a second message.
    std::filesystem::create_symlink(m_folder.Native("missing.csv"), m_folder.Native("BSubjects.csv"));
    CObjsSubjectsDictionary dictionary = MakeDictionary();

    // Holds each thread until both have arrived, so that their first uses come as close together
    // as possible.
    std::latch start(2);
    CDataTree* trees[2] = {};
    std::thread first([&] {
        start.arrive_and_wait();
        trees[0] = &dictionary.GetTree();
    });
    std::thread second([&] {
        start.arrive_and_wait();
        // This thread enters through the map and the other through the tree, so both entrances
        // have to share the same single fill.
        dictionary.GetCodeMap();
        trees[1] = &dictionary.GetTree();
    });
    // Both threads must have ended before their results are read, as the trees array has no lock
    // of its own.
    first.join();
    second.join();

    EXPECT_EQ(trees[0], trees[1]);
    // A double fill would show here as 1000 rows or four columns.
    EXPECT_EQ(trees[0]->GetRoot()->GetChildCount(), 500);
    EXPECT_EQ(trees[0]->GetColumnCount(), 2);
    EXPECT_EQ(dictionary.GetCodeMap().GetCount(), 500);
    EXPECT_EQ(g_dictionaryMessages.size(), 1u);
}

TEST(SubjectsDictionaryProcessObject, IsTheProgramFoldersAndStartsUnfilled)
{
    // The test binary's folder holds no dictionary file.
    EXPECT_FALSE(g_SubjectsDictionary.HasDictionary());
    EXPECT_EQ(g_SubjectsDictionary.GetTree().GetColumnCount(), 0);
}

}  // namespace
