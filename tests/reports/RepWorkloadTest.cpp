/*
 * Checks CRepWorkload, which reads workload CSV files from a user's and a program's folder into a
 * tree and a map of quotas by code. The fixture installs a recording message box and fixed
 * phrases, and keeps a folder of its own for the files. The first test lets a python script write
 * the files and print what they should give, renders the table's own result as JSON and has python
 * compare the two. The other tests write small files by hand for the empty cases and for two
 * threads reading at once. Messages end up in a global list, because the hook that receives them
 * is a free function.
 */
#include "reports/workload/RepWorkload.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/text/DataPhraseServices.h"
#include "reports/workload/RepQuota.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// One message box that the code under test asked for. The caption is kept as its phrase id, so
// that a test compares a number and not a wording.
struct WorkloadMessage {
    CString text;
    int caption;
    UINT style;
};

// Guards the list below, since tables are also read on several threads and a reading may report a
// file. SetUp and the tests' own looks at the list take no lock: they run while no reading thread
// is alive.
std::mutex g_workloadMessagesLock;
std::vector<WorkloadMessage> g_workloadMessages;

// Stands in for the message box: it notes the call and answers 1 at once, so that no test waits
// for a click.
int RecordWorkloadMessage(const CString& text, const CDataStringID& caption, UINT style)
{
    const std::lock_guard lock(g_workloadMessagesLock);
    g_workloadMessages.push_back({text, caption.GetPhraseId(), style});
    return 1;
}

// Ids without fixed words come back as their digits, so a phrase that nobody expected shows up in
// a comparison as a number, such as 3646 for the id 3646.
CString WorkloadPhrase(UINT id, int)
{
    switch (id) {
    case 6255:
        return L"Preschool; Elementary; Middle; High";
    case 3619:
        return L"Quota";
    case 6258:
        return L"Job Code";
    default:
        return CString(std::to_wstring(id).c_str());
    }
}

// Escapes quotes and backslashes only, so a"b becomes "a\"b". The text must hold no line ends or
// other control characters, which python's parser refuses inside a string.
std::string Json(const CString& text)
{
    std::string quoted = "\"";
    // The walk goes over UTF-8 bytes. Those of a multi-byte character are all above 0x7F, so none
    // can be taken for a quote or a backslash.
    for (const char c : WideToUtf8(static_cast<LPCTSTR>(text))) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The tree's nodes and leaves with their looks, and the quotas by code, in the form the script prints.
class TreeJson {
public:
    static std::string Of(CDataTree& tree, const CRepWorkload::QuotaMap& quotas, int typeCount)
    {
        // The order of the object keys and of the codes in the map does not matter, as the texts
        // are compared after parsing. The order of columns, nodes and counts does, as they go into
        // arrays.
        std::string json = "{\"columns\":[";
        for (int i = 0; i < tree.GetColumnCount(); ++i) {
            const CDataTreeColumn& column = *tree.GetColumn(i);
            // The conditional gives a plain char pointer; the std::string beside it is what makes
            // the plus signs join texts.
            json += (i > 0 ? "," : "") + std::string("{\"title\":") + Json(column.title.GetText())
                + ",\"share\":" + std::to_string(column.widthShare) + "}";
        }
        json += "],\"tree\":" + Children(tree.GetRoot(), tree.GetColumnCount()) + ",\"quotas\":{";
        bool first = true;
        // GetNextAssoc hands out the current pair and moves the position on, to null after the
        // last one, so the loop has no step of its own.
        for (POSITION position = quotas.GetStartPosition(); position != nullptr;) {
            CString code;
            CRepQuota* quota = nullptr;
            quotas.GetNextAssoc(position, code, quota);
            json += (first ? "" : ",") + Json(code) + ":{\"department\":" + Json(quota->department)
                + ",\"line\":" + std::to_string(quota->line) + ",\"counts\":[";
            // typeCount must be the length of the type list that the quotas were read for, since
            // one count is taken for each type.
            for (int t = 0; t < typeCount; ++t)
                json += (t > 0 ? "," : "") + std::to_string(quota->quotas.at(static_cast<std::size_t>(t)).m_count);
            json += "]}";
            first = false;
        }
        return json + "}}";
    }

private:
    // Goes down depth first and prints only what hangs below the parent, so the root itself does
    // not appear. A node without children ends the descent.
    static std::string Children(const CDataTreeNode* parent, int columns)
    {
        std::string json = "[";
        for (const CDataTreeNode* node = parent->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            const CDataTreeItem& item = node->GetItem();
            json += (node != parent->GetFirstChild() ? "," : "") + std::string("{\"text\":") + Json(item.GetText());
            // Having children is the only mark of a heading. A node without them is printed as a
            // leaf, with its cells from column 1 on.
            if (node->GetFirstChild() != nullptr) {
                json += ",\"value\":" + std::to_string(static_cast<int>(item.GetData())) + ",\"bold\":"
                    + (item.IsCellBold(0) ? "true" : "false") + ",\"span\":" + std::to_string(item.GetCellSpan(0))
                    + ",\"children\":" + Children(node, columns) + "}";
                continue;
            }
            json += ",\"cells\":[";
            for (int column = 1; column < columns; ++column)
                json += (column > 1 ? "," : "") + Json(item.GetCellText(column));
            json += "],\"style\":" + std::to_string(item.GetStyle()) + ",\"bold1\":"
                + (item.IsCellBold(1) ? "true" : "false") + "}";
        }
        return json + "]";
    }
};

// Without python3 the caller skips its test. Where the variable CI is exactly "true", the
// expectation below has by then marked the test as failed, and a skip does not undo that.
bool HasPython()
{
    if (RunShellCommand("command -v python3 >/dev/null").exitCode == 0)
        return true;
    const char* const ci = std::getenv("CI");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that gives one.
    EXPECT_FALSE(ci != nullptr && std::string(ci) == "true") << "python3 is missing, and CI=true";
    return false;
}

class RepWorkloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list is global and outlives a test, so what an earlier test recorded goes first.
        g_workloadMessages.clear();
        SetDataMessageBox(RecordWorkloadMessage);
        SetDataPhraseServices({WorkloadPhrase, nullptr});
        m_folder.MakeFolder("user");
        m_folder.MakeFolder("program");
    }
    void TearDown() override
    {
        // The hooks are set for the whole process; left in place, they would serve the tests that
        // run after this fixture.
        SetDataMessageBox(nullptr);
        SetDataPhraseServices({});
    }

    // The user's folder, then the program's.
    CRepWorkload MakeTable() const
    {
        // The folders are asked for through a callback that holds this fixture, so the table must
        // not outlive the test.
        return CRepWorkload([this] {
            return std::vector<CString>{m_folder.Path(L"user").c_str(), m_folder.Path(L"program").c_str()};
        });
    }
    // The script's files for the types, and what it expects of them.
    CommandOutput WriteFiles(const std::vector<std::string>& types) const
    {
        // Paths and types stand in single quotes with no escaping, so none of them may contain a
        // single quote.
        std::string command = "python3 '" + TestDataPath("reports/workload_files.py").string() + "' '"
            + m_folder.Native().string() + "'";
        for (const std::string& type : types)
            command += " '" + type + "'";
        return RunShellCommand(command + " 2>&1");
    }
    // "same", or both texts.
    std::string CompareJson(const std::string& expected, const std::string& actual) const
    {
        m_folder.WriteFile("expected.json", expected);
        m_folder.WriteFile("actual.json", actual);
        // Parsing both files first makes spacing and key order irrelevant. The print leaves off
        // its line end because the caller compares with "same" exactly. A text that is no JSON
        // gives python's error instead, which then shows in the failed comparison.
        return RunShellCommand("python3 -c 'import json, sys\n"
                               "a, b = (json.load(open(p)) for p in sys.argv[1:])\n"
                               "print(\"same\" if a == b else json.dumps(a) + \"\\n\" + json.dumps(b), end=\"\")' '"
                               + m_folder.Native("expected.json").string() + "' '"
                               + m_folder.Native("actual.json").string() + "' 2>&1")
            .output;
    }

    static CDataObjStrs Types(const std::vector<std::string>& names)
    {
        CDataObjStrs types;
        for (const std::string& name : names)
            types.Add(CDataObjStr(CString(Utf8ToWide(name).c_str())));
        return types;
    }

    FileTestFolder m_folder;
};

TEST_F(RepWorkloadTest, TheFilesGiveTheTreeAndQuotasThatPythonReckonsAndAMissingFileIsToldAndPassedOver)
{
    if (!HasPython())
        GTEST_SKIP() << "python3 is missing";
    const std::vector<std::string> names{"Lecture", "Lab", "Tutorial"};
    const CommandOutput expected = WriteFiles(names);
    ASSERT_EQ(expected.exitCode, 0) << expected.output;
    CRepWorkload table = MakeTable();
    ASSERT_TRUE(table.HasFiles());
    ASSERT_EQ(table.GetFiles().GetSize(), 3);
    // The file goes after the table has listed it and before the first reading, so the reading
    // meets a name that it cannot open. It must tell this once and still give the rest.
    std::filesystem::remove(m_folder.Native("user/TermWorkload.csv"));

    const CDataObjStrs types = Types(names);
    CDataTree& tree = table.GetTree(types);
    EXPECT_EQ(CompareJson(expected.output, TreeJson::Of(tree, table.GetQuotas(types), 3)), "same");
    ASSERT_EQ(g_workloadMessages.size(), 1u);
    EXPECT_EQ(g_workloadMessages[0].caption, 3646);
    EXPECT_EQ(g_workloadMessages[0].style, 0x30u);
    EXPECT_FALSE(g_workloadMessages[0].text.IsEmpty());

    // Read once: a later file is not looked at, and the missing one is not told again.
    m_folder.WriteFile("user/ZWorkload.csv", "Code,Title,Department,Lecture\nT7,Teacher,High,1\n");
    EXPECT_EQ(&table.GetTree(types), &tree);
    EXPECT_EQ(table.GetQuotas(types).Find(L"T7"), nullptr);
    EXPECT_EQ(g_workloadMessages.size(), 1u);
}

TEST_F(RepWorkloadTest, WithoutFilesOrWithoutTypesNothingIsRead)
{
    // Neither of the two counts: the text file lies outside both folders and has another
    // extension, and the second has a fitting name but is itself a folder.
    m_folder.WriteFile("Workload.txt", "Code,Title,Department,Lecture\nT1,Teacher,High,1\n");
    m_folder.MakeFolder("user/FolderWorkload.csv");
    CRepWorkload empty = MakeTable();
    EXPECT_FALSE(empty.HasFiles());
    EXPECT_EQ(empty.GetTree(Types({"Lecture"})).GetColumnCount(), 0);
    EXPECT_EQ(empty.GetQuotas(Types({"Lecture"})).GetCount(), 0);

    m_folder.WriteFile("program/SchoolWorkload.csv", "Code,Title,Department,Lecture\nT1,Teacher,High,1\n");
    // Now there is a file to read, so the empty type list alone is what keeps the tree and the
    // quotas empty.
    CRepWorkload untyped = MakeTable();
    EXPECT_TRUE(untyped.HasFiles());
    EXPECT_EQ(untyped.GetTree(CDataObjStrs()).GetColumnCount(), 0);
    EXPECT_EQ(untyped.GetQuotas(CDataObjStrs()).GetCount(), 0);
    EXPECT_TRUE(g_workloadMessages.empty());
}

TEST_F(RepWorkloadTest, TwoTypeListsReadOnTwoThreadsAtOnceEachGetTheirOwnColumnsAndQuotas)
{
    // Both lists differ from the file's order or leave columns out, so counts must be found by
    // heading: Exam, Lecture has to give 5, 3 and not the first two numbers, 3, 4.
    m_folder.WriteFile("program/SchoolWorkload.csv", "Code,Title,Department,Lecture,Lab,Exam\nT1,Teacher,High,3,4,5\n");
    CRepWorkload table = MakeTable();
    const CDataObjStrs first = Types({"Lecture", "Lab"});
    const CDataObjStrs second = Types({"Exam", "Lecture"});
    struct Seen {
        std::vector<CString> titles;
        std::vector<int> counts;
    };
    // One slot a thread, so the writes need no lock; the main thread looks only after both joins.
    Seen seen[2];
    // Holds each thread until the other has arrived, so that the two first readings overlap as far
    // as possible.
    std::latch start(2);
    const auto read = [&](const CDataObjStrs& types, Seen& out) {
        start.arrive_and_wait();
        CDataTree& tree = table.GetTree(types);
        for (int i = 0; i < tree.GetColumnCount(); ++i)
            out.titles.push_back(tree.GetColumn(i)->title.GetText());
        // If T1 is not found the counts stay empty, and the comparison after the joins fails.
        if (const CRepQuota* job = table.GetQuotas(types).Find(L"T1")) {
            for (const CObjQuantity& quota : job->quotas)
                out.counts.push_back(quota.m_count);
        }
    };
    // std::thread copies its arguments; without std::ref the result could not be bound to the
    // caller's slot.
    std::thread one(read, std::cref(first), std::ref(seen[0]));
    std::thread two(read, std::cref(second), std::ref(seen[1]));
    one.join();
    two.join();
    EXPECT_EQ(seen[0].titles, (std::vector<CString>{L"Job Code", L"Lecture", L"Lab"}));
    EXPECT_EQ(seen[0].counts, (std::vector<int>{3, 4}));
    EXPECT_EQ(seen[1].titles, (std::vector<CString>{L"Job Code", L"Exam", L"Lecture"}));
    EXPECT_EQ(seen[1].counts, (std::vector<int>{5, 3}));
    // The same list asked again is the same reading.
    EXPECT_EQ(&table.GetTree(Types({"Lecture", "Lab"})), &table.GetTree(first));
}

}  // namespace
}  // namespace test
