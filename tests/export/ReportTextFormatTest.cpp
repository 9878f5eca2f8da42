/*
 * Checks the text a report is exported as, byte for byte. Each test changes the fixture's export
 * set or its report, writes the report to a scratch file and compares the whole content,
 * byte-order mark included. One test also hands the file to python3's csv module, so that the
 * quoting is judged by a reader independent of the writer. Set and report live as long as the
 * test, so a later write still sees what earlier steps changed. ReadBack reads the file that the
 * last call of Written left, so Written has to run first.
 */
#include "export/run/ReportTextFormat.h"

#include "foundation/text/DataTextFile.h"
#include "options/export/OptExport.h"
#include "platform/win/NativePath.h"
#include "reports/RepReport.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemPython.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {
namespace {

// U+FEFF in UTF-8, three bytes, which the expected contents start with.
constexpr const char* kMark = "\xEF\xBB\xBF";

// A report of the columns Name, Note (hidden) and Room, with a plain row and one whose texts hold a
// double quote and a comma; written with a set's text layout and read back by python3's csv module.
class ReportTextFormatTest : public DocSchoolTest {
protected:
    ReportTextFormatTest()
    {
        Column(CRepColumn::kColumnSubject, L"Name");
        Column(CRepColumn::kColumnNote, L"Note").hidden = true;
        Column(CRepColumn::kColumnRoom, L"Room");
        Row({L"Anna", L"kept out", L"R1"});
        Row({L"Say \"hi\"", L"", L"R2, R3"});
        // With both texts empty a field is quoted just where it needs it; a test that wants
        // another wrapping sets them itself.
        set.m_fieldBeginning.Empty();
        set.m_fieldEnding.Empty();
    }

    // Hands the new column over to the report and returns a reference to it there, so that a
    // caller can go on to set hidden or propertyId.
    CRepColumn& Column(int id, const wchar_t* caption)
    {
        auto column = std::make_unique<CRepColumn>(id);
        column->caption = caption;
        return *report.AddColumn(std::move(column));
    }
    // The texts of the columns in their order.
    CRepRow& Row(const std::vector<CString>& texts)
    {
        CRepRow& row = *report.AddRow(CString());
        // Text i goes to the i-th column, hidden ones counted, so the columns must exist before
        // the row and there may be no more texts than columns. A column added later has no text in
        // the earlier rows until a test sets one.
        for (std::size_t i = 0; i < texts.size(); ++i)
            row.SetCellText(report.GetColumns()[i]->columnId, texts[i], false);
        return row;
    }

    std::filesystem::path Path() const { return scratch.Path() / "report.csv"; }
    std::string Written()
    {
        {
            // The file object is destroyed at the end of this block, before the file is opened
            // again for reading.
            CDataTextFileWrite file(CString(WindowsPathFromNative(Path().native()).c_str()), textEncodingUtf8);
            CReportTextFormat(set, L"None").Write(report, file);
        }
        // Binary, so that the \r\n line ends are compared as they were written.
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each line as python3's csv module reads it with the delimiter: its field count, then its fields.
    std::string ReadBack(const std::string& delimiter)
    {
        const std::filesystem::path script = scratch.Path() / "read.py";
        // The temporary stream closes the script at the end of the statement, before python runs
        // it. newline='' leaves the line ends to the csv module, and utf-8-sig drops the
        // byte-order mark, which would otherwise become part of the first field.
        std::ofstream(script) << "import csv, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                                 "        print(str(len(row)) + ':' + '|'.join(row))\n";
        // The single quotes keep the shell from taking a ; delimiter as the end of the command.
        // 2>&1 brings python's error messages into the output, which the expectation below prints
        // on failure.
        const CommandOutput output = RunShellCommand("'" + SystemPython() + "' '" + script.string() + "' '" +
                                                     Path().string() + "' '" + delimiter + "' 2>&1");
        EXPECT_EQ(output.exitCode, 0) << output.output;
        return output.output;
    }

    ScratchFolder scratch;
    CRepReport report{0, 0, nullptr};
    // Its delimiter is a comma from the start, which the tests that set none rely on.
    COptExport set;
};

struct LayoutCase {
    const char* name;
    const wchar_t* delimiter;
    const wchar_t* beginning;
    const wchar_t* ending;
    std::string lines;  // after the byte-order mark
};

TEST_F(ReportTextFormatTest, TheLayoutDecidesTheSeparatorsTheWrappingAndTheQuoting)
{
    // Under automatic quoting, Say "hi" is quoted for its quotes, which are doubled, and R2, R3
    // only while the comma is the delimiter: with semicolons it stays bare. Without a delimiter
    // the quotes alone keep fields apart, so every field gets them. Wrapping texts other than the
    // double quote go around a field with nothing inside it doubled. The hidden Note appears in no
    // case, not even as an empty field.
    const LayoutCase cases[] = {
        {"automatic quoting", L",", L"", L"", "Name,Room\r\nAnna,R1\r\n\"Say \"\"hi\"\"\",\"R2, R3\"\r\n"},
        {"semicolons", L";", L"", L"", "Name;Room\r\nAnna;R1\r\n\"Say \"\"hi\"\"\";R2, R3\r\n"},
        {"None writes texts as they are", L",", L"None", L"None", "Name,Room\r\nAnna,R1\r\nSay \"hi\",R2, R3\r\n"},
        {"double quotes", L",", L"\"", L"\"",
         "\"Name\",\"Room\"\r\n\"Anna\",\"R1\"\r\n\"Say \"\"hi\"\"\",\"R2, R3\"\r\n"},
        {"no delimiter quotes every field", L"", L"", L"",
         "\"Name\"\"Room\"\r\n\"Anna\"\"R1\"\r\n\"Say \"\"hi\"\"\"\"R2, R3\"\r\n"},
        {"other texts", L"\t", L"<", L">", "<Name>\t<Room>\r\n<Anna>\t<R1>\r\n<Say \"hi\">\t<R2, R3>\r\n"},
    };
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.name);
        // Each case sets all three texts, so none carries over from the case before.
        set.m_delimiter = layout.delimiter;
        set.m_fieldBeginning = layout.beginning;
        set.m_fieldEnding = layout.ending;
        EXPECT_EQ(Written(), kMark + layout.lines);
    }
}

TEST_F(ReportTextFormatTest, FixedWidthFieldsAreCutOrPaddedWithoutSeparators)
{
    set.m_delimiter = CReportTextFormat::kFixedWidth;
    set.m_fixedWidth = 5;
    set.m_fieldBeginning = L"None";
    // Longer texts are cut to 5 characters and shorter ones padded with blanks: Mathematics gives
    // Mathe, Say "hi" gives Say and its first quote, Art gets two blanks. With nothing in between,
    // Mathe and Art run together.
    Row({L"Mathematics", L"", L"Art"});
    EXPECT_EQ(Written(), std::string(kMark) + "Name Room \r\nAnna R1   \r\nSay \"R2, R\r\nMatheArt  \r\n");
}

TEST_F(ReportTextFormatTest, AColourColumnWritesItsValueAsRedGreenBlue)
{
    // The column comes after the rows, so their cells in it are filled one by one below.
    CRepColumn& color = Column(CRepColumn::kFirstCustomColumn, L"Colour");
    color.propertyId = kPropColor;
    // Red is the low byte of the value, as in a Windows COLORREF: 65280 is 0x00FF00 and gives
    // #00FF00, while 255 is 0x0000FF, all red, and gives #FF0000.
    report.GetRows()[0]->SetCellText(color.columnId, L"65280", false);
    report.GetRows()[1]->SetCellText(color.columnId, L"255", false);
    EXPECT_EQ(Written(), std::string(kMark) + "Name,Room,Colour\r\nAnna,R1,#00FF00\r\n\"Say \"\"hi\"\"\",\"R2, R3\",#FF0000\r\n");
}

// Each object comes out as a field of its own, wrapped and quoted by itself, so that a reader gets the
// objects apart.
TEST_F(ReportTextFormatTest, AColumnOfObjectsSplitIntoFieldsWritesAFieldPerObject)
{
    // Index 2 is Room, since the hidden Note counts in the list.
    CRepColumn& rooms = *report.GetColumns()[2];
    rooms.objectsToColumns = true;
    rooms.propertyId = kPropName;
    CDataObjs objects;
    for (const auto& [id, name] : {std::pair{L"R1", L"Room, one"}, std::pair{L"R2", L"Hall"}}) {
        CObj& room = AddObject(kKindRoom, id);
        room.m_strName = name;
        objects.Add(room.m_selfRef);
    }
    // Only Anna's row gets objects; the other keeps its text and still writes one field. The
    // caption is not repeated, so Anna's line has three fields under two captions.
    report.GetRows()[0]->SetCellObjects(rooms.columnId, objects, false);
    set.m_delimiter = L",";
    EXPECT_EQ(Written(), std::string(kMark) + "Name,Room\r\nAnna,\"Room, one\",Hall\r\n\"Say \"\"hi\"\"\",\"R2, R3\"\r\n");
    set.m_fieldBeginning = L"'";
    set.m_fieldEnding = L"'";
    EXPECT_EQ(Written(), std::string(kMark) + "'Name','Room'\r\n'Anna','Room, one','Hall'\r\n'Say \"hi\"','R2, R3'\r\n");
}

TEST_F(ReportTextFormatTest, RowsLeftOutAndSumRowsAreNotWritten)
{
    Row({L"Left out", L"", L"R9"}).SetIncluded(false);
    // Neither row leaves even an empty line: the expected text is that of the fixture's two rows.
    report.AddSumRow(L"Total");
    EXPECT_EQ(Written(), std::string(kMark) + "Name,Room\r\nAnna,R1\r\n\"Say \"\"hi\"\"\",\"R2, R3\"\r\n");
}

// A reader of comma-separated text gets the fields back as the report holds them, the same count on
// every line, also when the hidden last column leaves a delimiter at the end of each line.
TEST_F(ReportTextFormatTest, PythonsCsvReadsEveryFieldBack)
{
    // The interpreter lies outside the program, so a machine without it skips the test instead of
    // failing it.
    if (SystemPython().empty())
        GTEST_SKIP() << "no /usr/bin/python3";
    // Hebrew letters and a character above U+FFFF, which take two and four bytes each in UTF-8.
    Row({L"\u05E9\u05DC\u05D5\u05DD \U0001F600", L"", L"R4"});
    // Called for the file it leaves, which ReadBack reads; the text itself is not needed here.
    Written();
    EXPECT_EQ(ReadBack(","), "2:Name|Room\n2:Anna|R1\n2:Say \"hi\"|R2, R3\n2:\u05E9\u05DC\u05D5\u05DD \U0001F600|R4\n");
    set.m_delimiter = L";";
    // This write replaces the file with one split by semicolons, in which R2, R3 stands unquoted
    // and still has to come back as one field.
    EXPECT_EQ(Written().substr(0, 3), kMark);
    EXPECT_EQ(ReadBack(";"), "2:Name|Room\n2:Anna|R1\n2:Say \"hi\"|R2, R3\n2:\u05E9\u05DC\u05D5\u05DD \U0001F600|R4\n");

    set.m_delimiter = L",";
    // Name is now the only visible column, yet the comma after it stays. Python counts an empty
    // second field behind it, so Anna's line reads back as 2:Anna| and the count is still 2.
    report.GetColumns()[2]->hidden = true;
    EXPECT_EQ(Written(), std::string(kMark) + "Name,\r\nAnna,\r\n\"Say \"\"hi\"\"\",\r\n\u05E9\u05DC\u05D5\u05DD \U0001F600,\r\n");
    EXPECT_EQ(ReadBack(","), "2:Name|\n2:Anna|\n2:Say \"hi\"|\n2:\u05E9\u05DC\u05D5\u05DD \U0001F600|\n");
}

}  // namespace
}  // namespace test
