/*
 * Tests the text file writer and reader on files in a test folder and on memory files, covering
 * encodings, marks, detection, line ends, buffer limits and failures. Many tests read the same
 * bytes twice, once by ReadLine and once by ReadAll, and expect both to give the same lines. A
 * writer holds bytes back until a buffer of 1024 is full or it is flushed, closed or destroyed, so
 * tests that reopen a path first let its writer go out of scope. A writer that cannot create its
 * file throws, while a reader that cannot open one stays closed and fills the error record passed
 * to it.
 */
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilFileException.h"
#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/files/MemFile.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

class DataTextFileTest : public testing::Test {
protected:
    CString PathOf(std::wstring_view name) const { return m_folder.Path(name).c_str(); }

    // Every line the reader gives, until it reports the end.
    static std::vector<CString> ReadLines(CDataTextFileRead& reader)
    {
        // An empty line still returns true and is kept as an entry; false ends the loop. A reader
        // without a file therefore gives an empty list.
        std::vector<CString> lines;
        CString line;
        while (reader.ReadLine(line))
            lines.push_back(line);
        return lines;
    }

    // GoogleTest builds a new fixture for each test, so no two tests share this object.
    FileTestFolder m_folder;
};

struct LineEndCase {
    const char* what;
    int mode;
    const wchar_t* lineEnd;
};

// The mode goes to the reader and the text to the writer. CR LF needs the mode that accepts any
// line end, because the CR and LF modes would leave the other character in the lines.
const std::vector<LineEndCase> kLineEnds = {
    {"CR", textLineEndsCr, L"\r"},
    {"LF", textLineEndsLf, L"\n"},
    {"CR LF", textLineEndsAny, L"\r\n"},
};

struct EncodingCase {
    const char* what;
    int encoding;
    bool mark;
    std::vector<CString> lines;
    // Compared as a prefix. It includes the first letter, so that a mark that is missing, or
    // written where none was asked for, shows up.
    std::string start;  // of the file written
};

// An empty line among them, and in the Unicode forms a Hebrew word and a character above U+FFFF.
const std::vector<CString> kUnicodeLines = {L"Zo\u00EB \U0001F600", L"", L"\u05E9\u05DC\u05D5\u05DD"};
// Holds characters that Windows-1252 has a byte for; others would be written as question marks and
// not compare equal.
const std::vector<CString> kAnsiLines = {L"Zo\u00EB caf\u00E9 \u20AC", L"", L"na\u00EFve"};

// The lines begin with an ASCII letter, so without a mark one of the first two UTF-16 bytes is
// zero: 00 5A for Z in big-endian, 5A 00 in little-endian. ANSI asks for a mark but has none, so
// its file starts with the text.
const std::vector<EncodingCase> kEncodings = {
    {"UTF-8", textEncodingUtf8, true, kUnicodeLines, "\xEF\xBB\xBFZ"},
    {"UTF-16 big-endian", textEncodingUtf16BigEndian, true, kUnicodeLines, "\xFE\xFF\0Z"s},
    {"UTF-16 little-endian", textEncodingUtf16LittleEndian, true, kUnicodeLines, "\xFF\xFEZ\0"s},
    {"UTF-16 big-endian without mark", textEncodingUtf16BigEndian, false, kUnicodeLines, "\0Z"s},
    {"UTF-16 little-endian without mark", textEncodingUtf16LittleEndian, false, kUnicodeLines, "Z\0"s},
    {"ANSI", textEncodingAnsi, true, kAnsiLines, "Zo"},
};

TEST_F(DataTextFileTest, WritesReadsBackAndDetectsEveryEncodingWithEveryLineEnd)
{
    for (const EncodingCase& encoding : kEncodings) {
        for (const LineEndCase& lineEnd : kLineEnds) {
            const std::string what = std::string(encoding.what) + ", " + lineEnd.what;
            {
                // The inner scope destroys the writer, which puts its buffered bytes into the file
                // before it is read below.
                CDataTextFileWrite writer(PathOf(L"text.txt"), encoding.encoding, encoding.mark);
                for (const CString& line : encoding.lines)
                    writer.WriteString(line).WriteString(lineEnd.lineEnd);
            }
            EXPECT_EQ(m_folder.ReadFile("text.txt").substr(0, encoding.start.size()), encoding.start) << what;

            CFileException error;
            CDataTextFileRead lineReader(PathOf(L"text.txt"), &error, textEncodingDetect, lineEnd.mode);
            ASSERT_TRUE(lineReader.IsOpen()) << what;
            EXPECT_EQ(ReadLines(lineReader), encoding.lines) << what;

            // A second reader is needed because the first has already gone to the end of the file.
            CDataTextFileRead wholeReader(PathOf(L"text.txt"), &error, textEncodingDetect, lineEnd.mode);
            CString whole;
            ASSERT_TRUE(wholeReader.ReadAll(whole, L"|")) << what;
            // The third separator is there because the last line was written with a line end too.
            EXPECT_EQ(whole, encoding.lines[0] + L"|" + encoding.lines[1] + L"|" + encoding.lines[2] + L"|") << what;
        }
    }
}

TEST_F(DataTextFileTest, CharactersAboveU0000FFFFAreFourUtf8BytesAndOneSurrogatePair)
{
    {
        // The mark argument is left out and both files still begin with a mark, so writing one is
        // the default.
        CDataTextFileWrite utf8(PathOf(L"utf8.txt"), textEncodingUtf8);
        utf8.WriteChar(L'\U0001F600');
        CDataTextFileWrite utf16(PathOf(L"utf16.txt"), textEncodingUtf16BigEndian);
        utf16.WriteChar(L'\U0001F600');
    }
    EXPECT_EQ(m_folder.ReadFile("utf8.txt"), "\xEF\xBB\xBF\xF0\x9F\x98\x80");
    EXPECT_EQ(m_folder.ReadFile("utf16.txt"), "\xFE\xFF\xD8\x3D\xDE\x00"s);
}

struct Detection {
    const char* what;
    // The name matters as well as the bytes: the extension decides whether an XML declaration is
    // looked at.
    std::wstring_view name;
    std::string bytes;
    int encoding;
    CString text;
};

TEST_F(DataTextFileTest, TellsTheEncodingOfFilesWrittenElsewhere)
{
    const std::string xmlUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xC3\xA9</a>";
    // The first two cases hold the same bytes under different names. As XML, C3 A9 is one letter
    // in UTF-8; as plain text without a mark they are two ANSI letters. An incomplete mark, EF BB
    // alone, is not passed over but read as text.
    const std::vector<Detection> cases = {
        {"XML whose declaration names UTF-8", L"a.xml", xmlUtf8, textEncodingDetect,
         L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>|<a>\u00E9</a>"},
        {"the same bytes in a text file are ANSI", L"a.txt", xmlUtf8, textEncodingDetect,
         L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>|<a>\u00C3\u00A9</a>"},
        {"two bytes of the UTF-8 mark are ANSI from the first byte", L"b.txt", "\xEF\xBB" "A", textEncodingDetect,
         L"\u00EF\u00BBA"},
        {"little-endian without a mark", L"c.txt", "a\0\xE9\0"s, textEncodingDetect, L"a\u00E9"},
        {"big-endian without a mark", L"d.txt", "\0a\0\xE9"s, textEncodingDetect, L"a\u00E9"},
        {"a mark is passed over when the encoding is given", L"e.txt", "\xFF\xFE" "ab", textEncodingUtf8, L"ab"},
        {"the old three-byte form of a pair", L"f.txt", "\xEF\xBB\xBF\xED\xA0\xBD\xED\xB8\x80", textEncodingDetect,
         L"\U0001F600"},
    };
    for (const Detection& c : cases) {
        // Copying each wide character into a char is enough because the names are plain ASCII.
        m_folder.WriteFile(std::string(c.name.begin(), c.name.end()), c.bytes);
        CDataTextFileRead reader(PathOf(c.name), nullptr, c.encoding, textLineEndsAny);
        CString text;
        ASSERT_TRUE(reader.ReadAll(text, L"|")) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

struct Lines {
    const char* what;
    int mode;
    std::string bytes;
    std::vector<CString> lines;
};

TEST_F(DataTextFileTest, EachLineEndEndsOneLine)
{
    // CR followed by LF counts as one line end, while LF followed by CR counts as two and leaves
    // an empty line between. A line end at the close of the text starts no further line, so "x"
    // with LF is one line and an empty file has none.
    const std::vector<Lines> cases = {
        {"CR LF", textLineEndsAny, "ab\r\nc", {L"ab", L"c"}},
        {"CR CR", textLineEndsAny, "a\r\rb", {L"a", L"", L"b"}},
        {"LF CR", textLineEndsAny, "a\n\rb", {L"a", L"", L"b"}},
        {"a leading line end", textLineEndsAny, "\r\nx", {L"", L"x"}},
        {"two leading line ends", textLineEndsAny, "\r\n\r\nx", {L"", L"", L"x"}},
        {"a trailing line end", textLineEndsAny, "x\n", {L"x"}},
        {"LF LF in LF mode", textLineEndsLf, "a\n\nb", {L"a", L"", L"b"}},
        {"CR LF in LF mode keeps the CR", textLineEndsLf, "a\r\nb", {L"a\r", L"b"}},
        {"CR CR in CR mode", textLineEndsCr, "a\r\rb", {L"a", L"", L"b"}},
        {"CR LF in CR mode keeps the LF", textLineEndsCr, "a\r\nb", {L"a", L"\nb"}},
        {"nothing", textLineEndsAny, "", {}},
    };
    for (const Lines& c : cases) {
        m_folder.WriteFile("lines.txt", c.bytes);
        // A fixed ANSI encoding keeps detection out of this test and makes each byte one
        // character.
        CDataTextFileRead reader(PathOf(L"lines.txt"), nullptr, textEncodingAnsi, c.mode);
        EXPECT_EQ(ReadLines(reader), c.lines) << c.what;
    }
}

TEST_F(DataTextFileTest, ReadAllEndsWithTheSeparatorWhenTheTextEndsWithALineEnd)
{
    // The separator equals the line ends in the files, so the result has to be the file's own
    // text, with or without a final line end.
    const std::vector<std::pair<std::string, CString>> cases = {
        {"ab\r\nc", L"ab\r\nc"},
        {"ab\r\nc\r\n", L"ab\r\nc\r\n"},
        {"\r\n\r\n", L"\r\n\r\n"},
        {"", L""},
    };
    for (const auto& [bytes, text] : cases) {
        m_folder.WriteFile("all.txt", bytes);
        CDataTextFileRead reader(PathOf(L"all.txt"), nullptr, textEncodingAnsi, textLineEndsAny);
        // The old content shows that ReadAll replaces the text, even when the file is empty, and
        // still returns true.
        CString read = L"stale";
        ASSERT_TRUE(reader.ReadAll(read, L"\r\n"));
        EXPECT_EQ(read, text) << bytes;
    }
}

TEST_F(DataTextFileTest, ALineEndAtAnyPlaceOfALongLineEndsItThere)
{
    // Each kind of line end after lines of every length up to well past a vector's width.
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        for (std::size_t length = 0; length <= 40; ++length) {
            const std::string line(length, 'x');
            // The two line ends fall at different offsets: for length 5 and CR LF they start at 5
            // and 12. The final letter has no line end, so no separator may follow it.
            m_folder.WriteFile("ends.txt", line + end + line + end + "y");
            CDataTextFileRead reader(PathOf(L"ends.txt"), nullptr, textEncodingAnsi, textLineEndsAny);
            CString whole;
            ASSERT_TRUE(reader.ReadAll(whole, L"|"));
            const CString expected = CString(line.c_str()) + L"|" + CString(line.c_str()) + L"|y";
            EXPECT_EQ(whole, expected) << length;
        }
    }
}

TEST_F(DataTextFileTest, CharactersSpanningBufferFillsReadWhole)
{
    // One round of the three characters takes 9 bytes in UTF-8 and 8 in UTF-16. After the 3-byte
    // mark a fill of 1024 bytes holds 1021 bytes of text, 113 rounds and 4 bytes, and so ends
    // inside the euro sign. In UTF-16 the 1022 bytes after the mark are 127 rounds and 6 bytes,
    // which ends between the halves of the surrogate pair.
    CString line;
    for (int i = 0; i < 700; ++i)
        line += L"\u00E9\u20AC\U0001F600";
    for (const int encoding : {textEncodingUtf8, textEncodingUtf16LittleEndian}) {
        {
            CDataTextFileWrite writer(PathOf(L"long.txt"), encoding);
            // The second line is written without a line end and must be returned all the same.
            writer.WriteString(line).WriteString(L"\n").WriteString(line);
        }
        CDataTextFileRead reader(PathOf(L"long.txt"), nullptr, textEncodingDetect, textLineEndsAny);
        EXPECT_EQ(ReadLines(reader), (std::vector<CString>{line, line})) << encoding;
    }
}

TEST_F(DataTextFileTest, ALineEndCutByABufferFillEndsOneLine)
{
    // The first fill ends between CR and LF, or just after a CR that no LF follows.
    const std::string first(1023, 'x');
    const std::vector<Lines> cases = {
        {"CR LF", textLineEndsAny, first + "\r\ny", {CString(first.c_str()), L"y"}},
        {"CR then a letter", textLineEndsAny, first + "\ry", {CString(first.c_str()), L"y"}},
        {"CR at the end", textLineEndsAny, first + "\r", {CString(first.c_str())}},
        {"CR LF in CR mode", textLineEndsCr, first + "\r\ny", {CString(first.c_str()), L"\ny"}},
    };
    for (const Lines& c : cases) {
        m_folder.WriteFile("cut.txt", c.bytes);
        CDataTextFileRead lineReader(PathOf(L"cut.txt"), nullptr, textEncodingAnsi, c.mode);
        EXPECT_EQ(ReadLines(lineReader), c.lines) << c.what;

        CDataTextFileRead wholeReader(PathOf(L"cut.txt"), nullptr, textEncodingAnsi, c.mode);
        CString whole;
        ASSERT_TRUE(wholeReader.ReadAll(whole, L"|")) << c.what;
        CString joined;
        for (const CString& line : c.lines)
            joined += line + L"|";
        // A text ending in y has no final line end, so the separator added after its last line is
        // taken off again.
        if (c.bytes.back() == 'y')
            joined.Delete(joined.GetLength() - 1);
        EXPECT_EQ(whole, joined) << c.what;
    }
}

TEST_F(DataTextFileTest, AWholeTextLargerThanItsPiecesReadsAsItsLines)
{
    // Characters of every UTF-8 length and CR LF pairs, over many pieces of the file.
    std::vector<CString> lines;
    // The changing number of leading letters shifts the characters and line ends against the piece
    // limits. In UTF-8 the file comes to 280000 bytes with its mark.
    for (int i = 0; i < 20000; ++i)
        lines.push_back(CString(L'x', i % 7) + L"\u00E9\u20AC\U0001F600");
    for (const int encoding : {textEncodingUtf8, textEncodingUtf16BigEndian}) {
        CString expected;
        {
            CDataTextFileWrite writer(PathOf(L"large.txt"), encoding);
            for (const CString& line : lines) {
                writer.WriteString(line).WriteString(L"\r\n");
                // One separator stands for each CR LF pair, also where a piece ends between the
                // two.
                expected += line + L"\n";
            }
        }
        CDataTextFileRead reader(PathOf(L"large.txt"), nullptr, textEncodingDetect, textLineEndsAny);
        CString whole;
        ASSERT_TRUE(reader.ReadAll(whole, L"\n")) << encoding;
        EXPECT_EQ(whole, expected) << encoding;
    }
}

TEST_F(DataTextFileTest, AWholeTextReadsAsItsLinesReadOneByOne)
{
    // Damage before a line end, line ends cut between the first bytes read and the pieces after them,
    // in every line-end mode and in both encodings whose line ends are single bytes.
    const std::string first(1023, 'x');
    // One byte short of a first read of 1024 and a piece of 64 KiB, so an added CR is the last
    // byte of that piece and its LF opens the next.
    const std::string pieces(1024 + 64 * 1024 - 1, 'y');
    // The first texts break a UTF-8 sequence just before a line end, which must still be found.
    // The text using substr is one letter shorter, so that the two bytes of its first accented
    // letter close the piece and the euro sign starts in the next.
    const std::vector<std::string> texts = {
        "a\xC3\r\nb\xE2\x82\nc\xF0\x9F\x98\rd",
        "\xEF\xBB\xBF\xED\xA0\xBD\r\n\xED\xA0\xBD\xED\xB8\x80\n\xC3",
        "\r\n\n\r\r",
        first + "\r\nz\r",
        pieces + "\r\nz\n",
        pieces + "\rz",
        pieces.substr(1) + "\xC3\xA9\xE2\x82\xAC\r\n",
        std::string(5000, 'w') + "\xC3",
    };
    for (const std::string& bytes : texts) {
        for (const int encoding : {textEncodingUtf8, textEncodingAnsi}) {
            for (const int mode : {textLineEndsAny, textLineEndsCr, textLineEndsLf}) {
                const std::string what = bytes.substr(0, 16) + " of " + std::to_string(bytes.size()) + " bytes, encoding " +
                                         std::to_string(encoding) + ", mode " + std::to_string(mode);
                m_folder.WriteFile("whole.txt", bytes);
                CDataTextFileRead lineReader(PathOf(L"whole.txt"), nullptr, encoding, mode);
                // The lines read one by one are the reference, so this test checks that the two
                // ways of reading agree and not what the damaged bytes turn into.
                CString expected;
                for (const CString& line : ReadLines(lineReader))
                    expected += line + L"|";
                const char last = bytes.back();
                // Whether the final byte ends a line depends on the mode. In CR mode a text ending
                // in CR LF has a last line holding just the LF, which nothing ends, so its
                // separator is removed below.
                const bool endsLine = mode == textLineEndsCr ? last == '\r' : mode == textLineEndsLf ? last == '\n' : last == '\r' || last == '\n';
                if (!endsLine)
                    expected.Delete(expected.GetLength() - 1);

                CDataTextFileRead wholeReader(PathOf(L"whole.txt"), nullptr, encoding, mode);
                CString whole;
                ASSERT_TRUE(wholeReader.ReadAll(whole, L"|")) << what;
                EXPECT_EQ(whole, expected) << what;
            }
        }
    }
}

TEST_F(DataTextFileTest, AWholeTextReadAfterLinesIsTheRestOfThem)
{
    // The file is small enough to be buffered whole by the first ReadLine, so ReadAll must go on
    // from the buffer and not from the file position. The LF after "one" must not come out as an
    // empty line.
    m_folder.WriteFile("rest.txt", "\xEF\xBB\xBF" "one\r\ntwo\r\n\xC3\xA9three\nfour");
    CDataTextFileRead reader(PathOf(L"rest.txt"), nullptr, textEncodingDetect, textLineEndsAny);
    CString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, L"one");
    CString rest;
    ASSERT_TRUE(reader.ReadAll(rest, L"|"));
    EXPECT_EQ(rest, L"two|\u00E9three|four");
    // At the end ReadLine returns false, but ReadAll still succeeds and gives an empty text.
    EXPECT_FALSE(reader.ReadLine(line));
    ASSERT_TRUE(reader.ReadAll(rest, L"|"));
    EXPECT_EQ(rest, L"");
}

TEST_F(DataTextFileTest, BytesReachTheFileInWholeBuffersAndOnFlush)
{
    CMemFile memory;
    CDataTextFileWrite writer(&memory, textEncodingAnsi, false);
    writer.WriteString(CString(L'x', 1500));
    // One buffer of 1024 bytes has gone out; the other 476 wait for the flush.
    EXPECT_EQ(memory.GetLength(), 1024u);
    writer.Flush();
    EXPECT_EQ(memory.GetLength(), 1500u);
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());

    // The caller's file stays open and is read from where it stands.
    memory.SeekToBegin();
    CDataTextFileRead reader(&memory, textEncodingDetect, textLineEndsAny);
    CString text;
    ASSERT_TRUE(reader.ReadAll(text, L""));
    EXPECT_EQ(text, CString(L'x', 1500));
    reader.Close();
    EXPECT_EQ(memory.GetLength(), 1500u);
}

TEST_F(DataTextFileTest, ALongTextReachesTheFileInAsManyWholeBuffersAsItFills)
{
    CMemFile memory;
    CDataTextFileWrite writer(&memory, textEncodingUtf8, false);
    writer.WriteString(CString(L'a', 1000));
    EXPECT_EQ(memory.GetLength(), 0u);
    writer.WriteString(CString(L'\u00E9', 1500));  // two bytes each
    // The total is 1000 + 3000 = 4000 bytes, which fills three buffers, 3 x 1024 = 3072, and
    // leaves 928 for the flush.
    EXPECT_EQ(memory.GetLength(), 3072u);
    writer.Flush();
    EXPECT_EQ(memory.GetLength(), 4000u);
}

TEST_F(DataTextFileTest, AWriterThatCannotCreateItsFileThrowsTheThreadsRecord)
{
    const CString path = PathOf(L"missing\\a.txt");
    try {
        CDataTextFileWrite writer(path, textEncodingUtf8);
        FAIL() << "created in a missing folder";
    } catch (CFileException* error) {
        // The pointer thrown is the address of the thread's own record and not a new object, so
        // handlers and later code look at the same error.
        EXPECT_EQ(error, &g_FileException);
        EXPECT_EQ(error->m_cause, CFileException::badPath);
        EXPECT_EQ(error->m_strFileName, path);
        error->Delete();
    }

    // Without a path nothing is opened, and writing does nothing.
    CDataTextFileWrite unopened(CString(), textEncodingUtf8);
    unopened.WriteString(L"lost on purpose").Flush();
    EXPECT_FALSE(unopened.IsOpen());
}

TEST_F(DataTextFileTest, AReaderThatCannotOpenItsFileIsClosedAndSaysWhy)
{
    CFileException error;
    CDataTextFileRead reader(PathOf(L"none.txt"), &error, textEncodingDetect, textLineEndsAny);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    CString text = L"kept";
    // Without an open file both ways of reading return false, which sets this apart from an empty
    // file, where ReadAll returns true.
    EXPECT_FALSE(reader.ReadLine(text));
    EXPECT_FALSE(reader.ReadAll(text, L"\n"));
    EXPECT_FALSE(CDataTextFileRead().IsOpen());
    CDataTextFileRead onNoFile(nullptr, textEncodingDetect, textLineEndsAny);
    EXPECT_FALSE(onNoFile.ReadLine(text));
}

TEST_F(DataTextFileTest, AFailedFlushDropsItsBytesAndAFailedCloseInTheDestructorIsKept)
{
    BYTE room[4] = {};
    CMemFile full(room, sizeof room);  // fixed: writing past it fails
    // Declared after the memory file so that it is destroyed first, while the file it writes to
    // still exists.
    CDataTextFileWrite writer(&full, textEncodingAnsi, false);
    // The eight bytes fit the writer's buffer, so the failure does not show until the flush pushes
    // them into the room of four.
    writer.WriteString(L"too long");
    EXPECT_THROW(writer.Flush(), CMemoryException*);
    // The failed flush has emptied the buffer; bytes kept there would fail again here and in the
    // destructor.
    EXPECT_NO_THROW(writer.Flush());  // nothing is left to write

    CFile device;
    // Writes to this device fail for want of space. Systems without it skip the rest of the test.
    if (!device.Open(L"\\dev\\full", CFile::modeWrite))
        GTEST_SKIP() << "no /dev/full";
    // Empties the record, so that the cause found below can come from the writer alone.
    ClearFileException();
    {
        // The text stays in the buffer until the scope ends, so the write fails in the destructor.
        // No exception leaves it; the error is kept in the thread's record instead.
        CDataTextFileWrite onFullDisk(&device, textEncodingUtf8);
        onFullDisk.WriteString(L"never stored");
    }
    EXPECT_EQ(g_FileException.m_cause, CFileException::diskFull);
}

}  // namespace
