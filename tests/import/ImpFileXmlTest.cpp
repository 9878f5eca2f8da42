/*
 * Reads small XML documents through CImpFile and checks the preview tree: a row for each distinct
 * path of element and attribute names, with samples and a total below those that hold values. Read
 * fills the tree, Rows lists what it shows, and Keys lists the rows that stand for a field.
 * Further tests cover sources that are missing or held in memory and the progress steps reported
 * to the host.
 */
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpFile.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/import/RecordingPreviewHost.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An XML source previewed as the tree of its keys.
class ImpFileXmlTest : public ImpSchoolTest {
protected:
    ImpFileXmlTest()
    {
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        m_tree.AddColumn(0, CDataStringID(L"Target"));
    }

    const CImpFile& Read(std::string_view content)
    {
        m_folder.WriteFile("a.xml", content);
        m_file.Read(m_folder.Path(L"a.xml").c_str(), kImpSourceXml, false);
        return m_file;
    }
    // Every row below the root, depth first: its level's indent, its text, and "*" when it is bold.
    std::vector<CString> Rows() const
    {
        std::vector<CString> rows;
        const CDataTreeNode* root = m_file.GetRootItem();
        for (const CDataTreeNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(root, true, false)) {
            // Repeats the blank: level 1 gets none, level 3 gets four.
            CString row(L' ', 2 * (node->GetLevel() - 1));
            row += node->GetItem().GetText();
            if (node->GetItem().IsCellBold(0))
                row += L"*";
            rows.push_back(row);
        }
        return rows;
    }
    // The keys of the preview fields in the order of their rows.
    std::vector<CString> Keys() const
    {
        std::vector<CString> keys;
        const CDataTreeNode* root = m_file.GetRootItem();
        for (const CDataTreeNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(root, true, false)) {
            // Samples, the ellipsis and totals have no preview field and are passed over, which
            // leaves the rows of elements, attributes and CDATA.
            if (const CImpField* field = m_file.GetPreviewField(node); field != nullptr)
                keys.push_back(field->m_strId);
        }
        return keys;
    }

    CDataTree m_tree{nullptr, 0};
    CDataMemoryFiles m_memoryFiles;
    CImpFile m_file{m_tree, &m_memoryFiles, nullptr};
};

// Both teachers fall into one row because their path is the same. The blank code and the blank
// room give no sample, so code counts 1 and room has no rows below it and is not bold; " Bea " is
// shown trimmed. The comment gets no row.
TEST_F(ImpFileXmlTest, SiblingsShareTheFieldsOfTheirPath)
{
    Read(R"(<?xml version="1.0"?><school><!-- staff --><teacher code="T1"><name>Anna</name></teacher>)"
         R"(<teacher code=" "><name> Bea </name><room>  </room></teacher></school>)");
    EXPECT_EQ(Rows(), (std::vector<CString>{
                          L"school",
                          L"  teacher",
                          L"    code*",
                          L"      T1",
                          L"      Total: 1.*",
                          L"    name*",
                          L"      Anna",
                          L"      Bea",
                          L"      Total: 2.*",
                          L"    room",
                      }));
    EXPECT_EQ(Keys(), (std::vector<CString>{L"school", L"school\\teacher", L"school\\teacher\\code",
                                            L"school\\teacher\\name", L"school\\teacher\\room"}));
    // Goes down from the root to school, teacher and code; the row after code is name.
    const CDataTreeNode* name = m_file.GetRootItem()->GetFirstChild()->GetFirstChild()->GetFirstChild()->GetNext();
    // The row carries the length of its key, here 6 + 1 + 7 + 1 + 4 = 19.
    EXPECT_EQ(name->GetItem().GetData(), static_cast<DWORD>(CString(L"school\\teacher\\name").GetLength()));
    // Starts at a value other than the expected one, so the 15 must come from the call. Cell 1 is
    // the Target column.
    BYTE editKind = 0;
    EXPECT_TRUE(name->GetItem().GetCellEditKind(1, editKind));
    EXPECT_EQ(editKind, 15);
    EXPECT_EQ(name->GetLastChild()->GetItem().GetCellColor(0), COLORREF{0x278A2C});
}

TEST_F(ImpFileXmlTest, CdataIsAFieldBelowItsParentsKey)
{
    Read("<a><b><![CDATA[raw <text>]]></b></a>");
    // The CDATA section has no name of its own, so its key is the parent's key and a separator
    // with nothing after it.
    EXPECT_EQ(Keys(), (std::vector<CString>{L"a", L"a\\b", L"a\\b\\"}));
    EXPECT_EQ(Rows().back(), CString(L"      Total: 1.*"));
}

TEST_F(ImpFileXmlTest, TenSamplesThenAnEllipsisAndTheWholeCount)
{
    std::string content = "<r>";
    for (int i = 0; i < 12; ++i)
        content += "<v>" + std::to_string(i) + "</v>";
    Read(content + "</r>");
    const std::vector<CString> rows = Rows();
    // Rows for r and v, ten samples, the ellipsis and the total make 14. The check has to stop the
    // test, as the lines below index the list.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[12], CString(L"    ..."));
    EXPECT_EQ(rows[13], CString(L"    Total: 12.*"));
}

TEST_F(ImpFileXmlTest, UnreadableOrMissingSourceShowsOnlyItsRoot)
{
    // Rows starts from the root without testing it for null, so each of these reads must also
    // leave a root row in place.
    Read("");
    EXPECT_TRUE(Rows().empty());
    m_file.Read(m_folder.Path(L"missing.xml").c_str(), kImpSourceXml, false);
    EXPECT_TRUE(Rows().empty());
    m_file.Read(L"https://example.org/a.xml", kImpSourceXml, true);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ImpFileXmlTest, FetchedSourceIsReadFromItsMemoryFile)
{
    const std::string content = "<a x=\"1\"/>";
    // The memory file is stored under the full address, the same text that Read gets; nothing is
    // fetched here.
    CDataMemoryFile* file = m_memoryFiles.GetFile(L"https://example.org/a.xml", true);
    file->Write(content.data(), static_cast<UINT>(content.size()));
    m_file.Read(L"https://example.org/a.xml", kImpSourceXml, true);
    EXPECT_EQ(Keys(), (std::vector<CString>{L"a", L"a\\x"}));
}

TEST_F(ImpFileXmlTest, TheBusyAnimationStepsForEveryNodeAndEveryLine)
{
    RecordingPreviewHost host;
    CImpFile source(m_tree, nullptr, &host);
    m_folder.WriteFile("b.xml", "<a><b>1</b><!-- c --><b>2</b></a>");
    source.Read(m_folder.Path(L"b.xml").c_str(), kImpSourceXml, false);
    // Three elements, two texts and one comment. The comment takes a step although it gets no row.
    EXPECT_EQ(host.m_progressSteps, 6) << "the elements, the texts and the comment";
    // The host keeps adding up, so the count starts again for the second source.
    host.m_progressSteps = 0;
    m_folder.WriteFile("b.csv", "a,b\n1,2\n3,4\n");
    source.Read(m_folder.Path(L"b.csv").c_str(), kImpSourceText, false);
    // One step per line, the line with the column names included.
    EXPECT_EQ(host.m_progressSteps, 3);
}

}  // namespace
