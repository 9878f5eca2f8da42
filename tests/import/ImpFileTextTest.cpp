/*
 * Feeds small texts to CImpFile and compares the preview tree it builds: a root row for the
 * source, a row per column below it, and samples with a total below each column. The fixture
 * writes the content to its folder, calls Read, and its helpers turn the nodes back into lists of
 * strings. Settings live in m_file and carry over from one read to the next, so a test sets what
 * it needs before ReadContent. Warnings are caught in a list instead of being shown in a message
 * box.
 */
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpFile.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ImpFileTextTest : public ImpSchoolTest {
protected:
    ImpFileTextTest()
    {
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        m_tree.AddColumn(0, CDataStringID(L"Target"));
        // The list is static, so the handler below needs no capture to reach it, and for the same
        // reason it would still hold the messages of an earlier test.
        s_messages.clear();
        SetDataMessageBox([](const CString& text, const CDataStringID&, UINT style) {
            s_messages.push_back(text);
            EXPECT_EQ(style, kMessageIconWarning | kMessageOk);
            return 1;
        });
    }
    // Takes the handler out again, so that it does not go on collecting for tests of other
    // fixtures.
    ~ImpFileTextTest() override { SetDataMessageBox(nullptr); }

    // Reads the content as the text source "a.csv".
    CImpFile& ReadContent(std::string_view content)
    {
        m_folder.WriteFile("a.csv", content);
        // With false the content comes from the disk; with true Read takes the entry of
        // m_memoryFiles that has the given name.
        m_file.Read(m_folder.Path(L"a.csv").c_str(), kImpSourceText, false);
        return m_file;
    }
    // The names of the columns: the fields that the first line gives.
    std::vector<CString> ColumnNames() const
    {
        std::vector<CString> names;
        // Columns are the direct children of the root row. m_strName is the bare name, without the
        // "(Column 1)" that the row's text adds.
        for (const CDataTreeNode* column = m_file.GetRootItem()->GetFirstChild(); column != nullptr;
             column = column->GetNext())
            names.push_back(m_file.GetPreviewField(column)->m_strName);
        return names;
    }
    // Every row's text below the root, depth first, one level indented per depth.
    std::vector<CString> PreviewRows() const
    {
        std::vector<CString> rows;
        const CDataTreeNode* root = m_file.GetRootItem();
        // Passing root bounds the walk to this source's rows. Columns are at level 1 and get no
        // indent; their samples and totals are at level 2.
        for (const CDataTreeNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(root, true, false))
            rows.push_back(CString(node->GetLevel() > 1 ? L"  " : L"") + node->GetItem().GetText());
        return rows;
    }

    static inline std::vector<CString> s_messages;
    CDataTree m_tree{nullptr, 0};
    CDataMemoryFiles m_memoryFiles;
    // Built from m_tree and m_memoryFiles, so it has to be declared after both.
    CImpFile m_file{m_tree, &m_memoryFiles, nullptr};
};

TEST_F(ImpFileTextTest, LinesSplitIntoTheirFields)
{
    const struct {
        const char* line;
        // The text "fixed" selects cutting by width and is not searched for in the line: "fixedab"
        // gives "fix", "eda" and "b". An empty delimiter leaves the line as one field.
        const wchar_t* delimiter;
        // The beginning may stand inside a field: "pre[a,b]post,c" keeps "pre", takes "a,b" with
        // its comma and drops "post".
        const wchar_t* beginning;
        // With an ending but no beginning a field counts as enclosed from its start, so "a,b],c"
        // splits after the bracket. With a beginning that does not occur, the bracket is plain
        // text, as in "a,b]".
        const wchar_t* ending;
        // Blanks around a field are trimmed and an empty field before a delimiter is kept, but a
        // delimiter at the end of the line opens no further field: "a,b," gives two, not three.
        std::vector<CString> fields;
    } cases[] = {
        {"a,b,", L",", L"", L"", {L"a", L"b"}},
        {",a", L",", L"", L"", {L"", L"a"}},
        {"\nx", L",", L"", L"", {L""}},  // an empty line, then a value
        {" a , b ", L",", L"", L"", {L"a", L"b"}},
        {"\"x,\"\"y\"\" z\",w", L",", L"", L"", {L"x,\"y\" z", L"w"}},
        {"\"open,to,the end", L",", L"", L"", {L"open,to,the end"}},
        // A quote doubled at either end of a quoted field's text is a quote, not the field's end.
        {"\"say \"\"hi\"\"\",w", L",", L"", L"", {L"say \"hi\"", L"w"}},
        {"\"a\"\",b\",c", L",", L"", L"", {L"a\",b", L"c"}},
        {"\"\"\"hi\"\" there\",\"\",\"\"\"\"", L",", L"", L"", {L"\"hi\" there", L"", L"\""}},
        {"5\",x\"y", L",", L"", L"", {L"5", L"x\"y"}},
        {"pre[a,b]post,c", L",", L"[", L"]", {L"prea,b", L"c"}},
        {"a,b]", L",", L"[", L"]", {L"a", L"b]"}},
        {"a,b],c", L",", L"", L"]", {L"a,b", L"c"}},
        {"abcdefgh", L"fixed", L"", L"", {L"abc", L"def", L"gh"}},
        {"fixedab", L"fixed", L"", L"", {L"fix", L"eda", L"b"}},
        {"a;b", L"", L"", L"", {L"a;b"}},
    };
    for (const auto& c : cases) {
        m_file.m_settings.m_delimiter = c.delimiter;
        m_file.m_settings.m_beginning = c.beginning;
        m_file.m_settings.m_ending = c.ending;
        // The width is set for every case but matters only under "fixed"; the other cases still
        // split at their delimiter or not at all.
        m_file.m_settings.m_fixedWidth = 3;
        ReadContent(c.line);
        EXPECT_EQ(ColumnNames(), c.fields) << c.line;
    }
}

TEST_F(ImpFileTextTest, OldLabelsOfTheDelimiterChoicesStandForTheirCharacters)
{
    // The same line tells the two labels apart: phrase 5236 splits it at the tab and leaves the
    // space, phrase 5237 does the reverse.
    for (const auto& [label, line] : {std::pair{GetPhrase(5236), "a\tb c"}, std::pair{GetPhrase(5237), "a\tb c"}}) {
        m_file.m_settings.m_delimiter = label;
        ReadContent(line);
        EXPECT_EQ(ColumnNames(), label == GetPhrase(5236) ? (std::vector<CString>{L"a", L"b c"})
                                                          : (std::vector<CString>{L"a\tb", L"c"}));
    }
}

TEST_F(ImpFileTextTest, ColumnShowsTenSamplesAndItsTotal)
{
    std::string content;
    // Fifteen lines, v0 to v14. The first names the column, the next ten give samples, and the
    // last four show only as "..." and in the total of 15 - 1 = 14.
    for (int i = 0; i < 15; ++i)
        content += "v" + std::to_string(i) + ",x\n";
    m_file.m_settings.m_skipLines = 1;
    ReadContent(content);
    const CDataTreeNode* column = m_file.GetRootItem()->GetFirstChild();
    EXPECT_EQ(column->GetItem().GetText(), CString(L"v0 (Column 1)"));
    EXPECT_TRUE(column->GetItem().IsCellBold(0));
    std::vector<CString> rows;
    for (const CDataTreeNode* row = column->GetFirstChild(); row != nullptr; row = row->GetNext())
        rows.push_back(row->GetItem().GetText());
    EXPECT_EQ(rows, (std::vector<CString>{L"v1", L"v2", L"v3", L"v4", L"v5", L"v6", L"v7", L"v8", L"v9", L"v10",
                                          L"...", L"Total: 14"}));
    const CDataTreeItem& total = column->GetLastChild()->GetItem();
    // COLORREF keeps red in its lowest byte, so this is red 2C, green 8A, blue 27: a green.
    EXPECT_EQ(total.GetCellColor(0), COLORREF{0x278A2C});
    EXPECT_TRUE(total.IsCellBold(0));
    const CImpField* field = m_file.GetPreviewField(column);
    ASSERT_NE(field, nullptr);
    // The id counts from 0 while the label counts from 1, so "Column 1" has the id "0".
    EXPECT_EQ(field->m_strId, CString(L"0"));
    EXPECT_EQ(m_file.GetPreviewField(column->GetNext())->m_strId, CString(L"1"));
    EXPECT_EQ(m_file.GetRootItem()->GetItem().GetText(), CString(L"a.csv"));
}

TEST_F(ImpFileTextTest, EveryEncodingGivesTheSamePreview)
{
    // The text mixes both line ends, has a comma inside quotes and ends without a line break; the
    // last line still counts as a row.
    const std::string utf8 = "Name,R\xC3\xA4um\nK\xC3\xB6ln,\"1,2\"\r\nZ\xC3\xBCrich,3";
    const std::string ansi = "Name,R\xE4um\nK\xF6ln,\"1,2\"\r\nZ\xFCrich,3";
    const auto utf16 = [](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        const std::wstring text = L"Name,R\u00E4um\nK\u00F6ln,\"1,2\"\r\nZ\u00FCrich,3";
        for (const wchar_t ch : text) {
            // The bytes are put together by hand because the size and byte order of wchar_t depend
            // on the platform. U+00E4 becomes E4 00 in little endian and 00 E4 in big endian.
            const char high = static_cast<char>((ch >> 8) & 0xFF);
            const char low = static_cast<char>(ch & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::vector<CString> expected{L"Name (Column 1)", L"  K\u00F6ln", L"  Z\u00FCrich", L"  Total: 2",
                                        L"R\u00E4um (Column 2)", L"  1,2", L"  3", L"  Total: 2"};
    const struct {
        std::string bytes;
        // Detection is tried just on content that opens with a byte order mark. The expected
        // "Name" also shows that the mark does not end up in the first column's name.
        int code;
    } cases[] = {
        {ansi, textEncodingAnsi},          {utf8, textEncodingUtf8},
        {"\xEF\xBB\xBF" + utf8, textEncodingUtf8}, {"\xEF\xBB\xBF" + utf8, textEncodingDetect},
        {utf16(false), textEncodingUtf16LittleEndian}, {utf16(false), textEncodingDetect},
        {utf16(true), textEncodingUtf16BigEndian},     {utf16(true), textEncodingDetect},
    };
    for (const auto& c : cases) {
        m_file.m_settings.m_encoding = c.code;
        ReadContent(c.bytes);
        EXPECT_EQ(PreviewRows(), expected) << c.code;
    }
}

TEST_F(ImpFileTextTest, MissingFileShowsItsErrorAndOnlyTheSourceRow)
{
    m_file.Read(m_folder.Path(L"missing.csv").c_str(), kImpSourceText, false);
    ASSERT_EQ(s_messages.size(), 1u);
    EXPECT_FALSE(s_messages[0].IsEmpty());
    ASSERT_NE(m_file.GetRootItem(), nullptr);
    EXPECT_EQ(m_file.GetRootItem()->GetChildCount(), 0);
    // The source keeps its row in the tree even though nothing could be read.
    EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 1);
}

TEST_F(ImpFileTextTest, FetchedSourcesReadTheirMemoryFile)
{
    // A name without a memory file shows no message in either case, but the outcome depends on the
    // type: a vault source gets no root row, a text source gets one without columns.
    m_file.Read(L"gone.csv", kImpSourceVault, true);
    EXPECT_EQ(m_file.GetRootItem(), nullptr);
    m_file.Read(L"gone.csv", kImpSourceText, true);
    EXPECT_EQ(m_file.GetRootItem()->GetChildCount(), 0);
    EXPECT_TRUE(s_messages.empty());

    static const char data[] = "a;b\n1;2\n";
    m_file.m_settings.m_delimiter = L";";
    // The name must be the one that Read is given. The size leaves out the terminating zero of the
    // literal, so 8 bytes are attached.
    m_memoryFiles.GetFile(L"v.csv", true)->Attach(reinterpret_cast<BYTE*>(const_cast<char*>(data)), sizeof data - 1, false);
    m_file.Read(L"v.csv", kImpSourceVault, true);
    EXPECT_EQ(ColumnNames(), (std::vector<CString>{L"a", L"b"}));
    // A second preview replaces the source's row.
    m_file.Read(L"v.csv", kImpSourceVault, true);
    EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 1);
    // Two columns with three rows each: the label, one sample and the total.
    EXPECT_EQ(PreviewRows().size(), 6u);
}

}  // namespace
