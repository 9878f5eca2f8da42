/*
 * Checks that the user's own report rows and the excluded print keys are read from XML, written
 * back and kept in a document's container. Describe turns the whole state into lines of text, so
 * two sets of data can be compared at once. The written XML is also read by xmllint and python, so
 * that an error shared by reading and writing does not go unseen. The last fixture installs the
 * data as a part of a document, where changes must also set its modified flag.
 */
#include "reports/RepUserData.h"

#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "reports/RepUserRow.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// Indexes of the row lists. In the stored XML the same categories are called "conflicts", "A" and
// "O".
constexpr int kConflicts = 3;
constexpr int kActivities = 5;
constexpr int kObjects = 6;

// Print keys with "1", "0" and none, with the line feeds of row keys; rows of three categories with one colour in three notations, a
// row of an unknown category, a pair of an unknown column and a text row.
const wchar_t* const kStoredPart =
    L"<reports>"
    L"<p key='T1&#10;a' print='1'/>"
    L"<p key='T2&#10;b' print='0'/>"
    L"<p key='T3&#10;c'/>"
    L"<p key='T4&#10;d' print='1' category='conflicts'/>"
    L"<r category='conflicts' print='1' bkcolor='0xFF' objtype='r' col1='Fire drill &amp; &lt;talk&gt;' coltype1='t'"
    L" col2='x' coltype2='nosuchcolumn'/>"
    L"<r category='A' print='0' bkcolor='255' textcolor='0x00FF00' pos='4' borders='4' col3='90'"
    L" coltype3='colid101'/>"
    L"<r category='O' bkcolor='0377' col1='Closed on Friday' coltype1='freetext'/>"
    L"<r category='nosuchcategory' print='1' col1='lost' coltype1='t'/>"
    L"</reports>";

// The entries of a written part as python's xml.etree reads them, one line each, sorted.
const char* const kListEntries =
    "import sys, xml.etree.ElementTree as E\n"
    "lines = []\n"
    "for e in E.parse(sys.argv[1]).getroot():\n"
    "    lines.append(' '.join(k + '=' + v.replace('\\n', '|') for k, v in sorted(e.attrib.items())))\n"
    "print('\\n'.join(sorted(lines)))\n";

class RepUserDataTest : public DocSchoolTest {
protected:
    // Both are in tools/apt-packages.txt: missing, the test is skipped, but not under CI.
    static bool CheckersInstalled()
    {
        // The second tool is looked for only if the first is found.
        return OutsideToolFound("python3", "python3") && OutsideToolFound("xmllint", "libxml2-utils");
    }
    // Returns void because ASSERT_TRUE needs it. If the text does not parse, only this helper is
    // left: the data stays as it was and the calling test goes on.
    void Read(CRepUserData& data, const wchar_t* text)
    {
        CDataMemoryXml xml;
        ASSERT_TRUE(xml.CreateEmpty().parse_string(text));
        data.ReadXml(xml.GetRootElement());
    }
    static std::vector<std::string> Describe(const CRepUserData& data)
    {
        std::vector<std::string> lines;
        // The excluded keys come first, then the rows by category in their stored order, so a
        // change of order shows up as a difference too.
        for (const CString& key : data.GetExcludedKeys())
            lines.push_back("key " + WideToUtf8(static_cast<LPCTSTR>(key)));
        for (int category = 0; category < CRepUserData::kCategories; ++category) {
            for (const auto& row : data.GetUserRows(category)) {
                std::string line = std::to_string(category) + (row->IsTextRow() ? " text" : " cells");
                line += " print=" + std::to_string(row->IsIncluded()) + " bk=" + std::to_string(row->backgroundColor)
                        + " fg=" + std::to_string(row->textColor) + " kind=" + std::to_string(row->GetObjKind())
                        + " pos=" + std::to_string(row->position) + " borders=" + std::to_string(row->borderFlags);
                for (const auto& [columnId, cell] : row->GetCells())
                    line += " " + std::to_string(columnId) + ":" + WideToUtf8(static_cast<LPCTSTR>(cell->text));
                lines.push_back(line);
            }
        }
        return lines;
    }

    CWinApp m_app{L"RepUserDataTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
};

TEST_F(RepUserDataTest, ReadsTheStoredPart)
{
    CRepUserData data(nullptr);
    Read(data, kStoredPart);
    // T1 and T4 are absent because they have print='1', while T3 without the attribute counts as
    // excluded. The colours 0xFF, 255 and 0377 all read as 255, and 0x00FF00 as 65280. The row of
    // the unknown category is dropped entirely, but of the first row only the pair with the
    // unknown column.
    const std::vector<std::string> expected = {
        "key T2\nb",
        "key T3\nc",
        "3 cells print=1 bk=255 fg=0 kind=2 pos=0 borders=0 6:Fire drill & <talk>",
        "5 cells print=0 bk=255 fg=65280 kind=0 pos=4 borders=4 101:90",
        "6 text print=0 bk=255 fg=0 kind=0 pos=0 borders=0 13:Closed on Friday",
    };
    EXPECT_EQ(Describe(data), expected);
    // A text row gives its text for column 6 too, though its only cell is stored under column 13.
    EXPECT_EQ(data.GetUserRows(kObjects).front()->GetCellText(6), CString(L"Closed on Friday"));

    // Reading again replaces what was there.
    Read(data, L"<reports/>");
    EXPECT_TRUE(Describe(data).empty());
}

TEST_F(RepUserDataTest, TheWrittenPartHoldsEveryKeyAndRowWithTheirAttributes)
{
    if (!CheckersInstalled())
        GTEST_SKIP() << "python3 or xmllint is missing";
    CRepUserData data(nullptr);
    Read(data, kStoredPart);
    CDataMemoryXml written;
    data.WriteXml(written.CreateRoot(CRepUserData::kPartName));
    m_folder.WriteFile("reports.xml", WideToUtf8(XmlText(written.GetRootElement()).c_str()));
    m_folder.WriteFile("list.py", kListEntries);
    const std::string part = "'" + m_folder.Native("reports.xml").string() + "'";
    // With --noout xmllint prints no document, and its exit code tells whether the XML is
    // well-formed.
    EXPECT_EQ(RunShellCommand("xmllint --noout " + part + " 2>&1").exitCode, 0);
    const CommandOutput listed =
        RunShellCommand("python3 '" + m_folder.Native("list.py").string() + "' " + part + " 2>&1");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    // The script sorts attributes and lines, so the order in the file does not matter; capitals
    // sort before small letters, which puts category O before conflicts. A line feed in a key
    // appears as a bar. Colours come out in decimal, cells are numbered afresh so that col3
    // becomes col1, and a missing objtype is written as t. Keys that are to be printed are not
    // written.
    EXPECT_EQ(listed.output,
              "bkcolor=255 borders=0 category=O col1=Closed on Friday coltype1=freetext objtype=t pos=0 print=0 "
              "textcolor=0\n"
              "bkcolor=255 borders=0 category=conflicts col1=Fire drill & <talk> coltype1=t objtype=r pos=0 print=1 "
              "textcolor=0\n"
              "bkcolor=255 borders=4 category=A col1=90 coltype1=colid101 objtype=t pos=4 print=0 textcolor=65280\n"
              "key=T2|b print=0\n"
              "key=T3|c print=0\n");

    // Reading the written part again must give the same state, so nothing that Describe shows may
    // be lost on the way.
    CRepUserData again(nullptr);
    again.ReadXml(written.GetRootElement());
    EXPECT_EQ(Describe(again), Describe(data));
}

// The document's part, installed as the program installs it.
class RepUserDataDocumentTest : public RepUserDataTest {
protected:
    RepUserDataDocumentTest()
    {
        // The factory must be set before the contents are initialised, as that is when the
        // document's parts are made. The destructor clears the factories again, so that later
        // tests do not inherit them.
        SetDocPartFactories({nullptr, nullptr, &CRepUserData::MakeForDocument});
        m_document->InitializeContents();
    }
    ~RepUserDataDocumentTest() override { SetDocPartFactories({}); }
};

TEST_F(RepUserDataDocumentTest, AnAddedRowAndAnExcludedKeySurviveTheContainer)
{
    CRepUserData* data = CRepUserData::Of(*m_document);
    // Of gives a null pointer when the document has no such part, so the test stops here instead
    // of dereferencing it.
    ASSERT_NE(data, nullptr);
    auto row = std::make_unique<CRepUserRow>(kConflicts, kKindTeacher);
    row->SetCellText(6, L"Staff meeting", false);
    // The row is moved into the data, and the local pointer is empty afterwards.
    data->AddUserRow(kConflicts, std::move(row));
    data->SetExcluded(L"T9\nz", true);
    // This row has no cells at all, and it must come back from the container like the filled one.
    data->AddUserRow(kActivities, std::make_unique<CRepUserRow>(kActivities, kKindGroup));
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartReportRows), 0);

    data->WriteToContainer(*m_document->GetContainer());
    // The second object has no document and gets its state from the container alone, so equal
    // descriptions show that everything went through it.
    CRepUserData fresh(nullptr);
    fresh.LoadFromContainer(*m_document->GetContainer());
    EXPECT_EQ(Describe(fresh), Describe(*data));
    EXPECT_TRUE(fresh.IsExcluded(L"T9\nz"));
}

}  // namespace
}  // namespace test
