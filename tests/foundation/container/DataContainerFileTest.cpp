/*
 * Checks CDataContainerFile from its byte layout up to whole files: reading, writing, repairing,
 * renaming, copying and probing. Stream builds container bytes by hand, ReadStream and WriteStream
 * pass bytes through an in-memory archive, and the fixture gives each test a folder and a
 * container. Parts are XML documents packed as cabinets under the container's password, so a
 * container can read well while its parts do not unpack. Logged errors gather in one list for the
 * whole process, which the fixture empties before each test.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/UtilFileException.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ByteText.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/foundation/xml/DataXmlOutline.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The link value of a segment that no other segment follows.
constexpr DWORD kLast = CDataContainerFileSegment::kLastSegment;

// The error entries of the file log, kept by a sink that the process's file log takes on first use.
class RecordingLog : public CUtilLog {
public:
    static std::vector<CString>& Errors()
    {
        // Both statics are set up on the first call only, so one sink serves the whole process and
        // the entries outlive a single test. The list comes first because the sink writes into it.
        static std::vector<CString> errors;
        static const bool added = g_logsFile.Add(new RecordingLog);
        EXPECT_TRUE(added);
        return errors;
    }

private:
    RecordingLog() : CUtilLog(CString(), false, 2, nullptr, false) {}

    void WriteEntry(int level, const CString&, const CUtilLogMessage& message) override
    {
        // Only entries of level 1 are kept, so warnings or notes do not upset the tests that count
        // errors.
        if (level == 1)
            Errors().push_back(message.GetText());
    }
};

// A container stream laid out byte by byte, as a foreign or damaged writer may have left it.
class Stream {
public:
    // Writes the eight header bytes: the format, three bytes that a reader must ignore, and a word
    // pair with the count in its low 24 bits and the flags in the top byte. The three bytes are
    // not zero, so a reader that looked at them would show it. Count 3 with flags 0x40 becomes
    // 0x40000003.
    Stream& Header(BYTE format, DWORD count, BYTE flags = 0)
    {
        Byte(format).Byte(0xAA).Byte(0xBB).Byte(0xCC);
        return Dword(count | static_cast<DWORD>(flags) << 24);
    }
    Stream& Byte(BYTE value)
    {
        bytes += static_cast<char>(value);
        return *this;
    }
    // Numbers are laid out low byte first, so 0x1234 becomes 34 12, and Dword puts its low word
    // first in the same way.
    Stream& Word(WORD value) { return Byte(value & 0xFF).Byte(value >> 8); }
    Stream& Dword(DWORD value) { return Word(value & 0xFFFF).Word(value >> 16); }
    Stream& Raw(const std::string& data)
    {
        bytes += data;
        return *this;
    }
    // The name block, each character masked.
    Stream& Name(const std::wstring& name)
    {
        // The length counts 16-bit units, not bytes, and a zero word follows it. A name of one
        // character therefore takes 4 + 2 = 6 bytes.
        Word(static_cast<WORD>(name.size())).Word(0);
        for (wchar_t ch : name)
            Word(static_cast<WORD>(ch) ^ CDataContainerFile::kNameMask);
        return *this;
    }
    // A segment whose link the next Continue sets, or the part's last.
    Stream& Segment(const std::string& data, bool last = true, DWORD filler = 0)
    {
        // A segment starts with three numbers of four bytes: the length of its data, the room it
        // takes with its filler, and the link to the next segment. A reader needs the second
        // number to find the entry behind the filler.
        Dword(static_cast<DWORD>(data.size())).Dword(static_cast<DWORD>(data.size()) + filler);
        // Remembers where the link is about to be written. Until Continue fills it in, the link
        // reads as the last one. Only one segment can be open at a time, as a second one would
        // overwrite this position.
        if (!last)
            m_openLink = bytes.size();
        return Dword(kLast).Raw(data).Raw(std::string(filler, '\0'));
    }
    Stream& Part(const std::wstring& name, const std::string& data) { return Name(name).Segment(data); }
    // A continuation here of the segment left open.
    Stream& Continue(const std::string& data, bool last = true)
    {
        // The offset must be taken before the new segment is added, since the link points at the
        // segment's first length. In a stream of A with "hello ", then B with "in between", the
        // open link lies at 22 and is set to 60. It needs an earlier Segment with last set to
        // false.
        const DWORD here = Offset();
        for (int i = 0; i < 4; ++i)
            bytes[m_openLink + i] = static_cast<char>(here >> (8 * i));
        return Segment(data, last);
    }
    DWORD Offset() const { return static_cast<DWORD>(bytes.size()); }

    std::string bytes;

private:
    std::size_t m_openLink = std::string::npos;
};

// Returns what ReadFrom returns: the number of bytes read, or kRefused for a format it does not
// take. A stream that ends inside a field lets the archive's exception through to the caller.
DWORD ReadStream(CDataContainerFile& container, const std::string& bytes)
{
    // CMemFile wants a buffer it may write to, so it works on a copy. The copy is declared first
    // and so outlives the file and the archive that use it.
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    CArchive archive(&file, CArchive::load);
    return container.ReadFrom(archive);
}

std::string WriteStream(CDataContainerFile& container, DWORD& written)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        written = container.WriteTo(archive);
        // The archive holds bytes in its own buffer until it is closed, so the length taken below
        // would be too small without this.
        archive.Close();
    }
    const auto length = static_cast<std::size_t>(file.GetLength());
    std::string bytes(length, '\0');
    // Writing left the file position at the end, and reading from there would give nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(length));
    return bytes;
}

// The names of the set in code-point order, separated by "|".
CString SortedNames(CDataMemoryFiles& files)
{
    CStringList listed;
    files.ListFiles(CString(), listed, false, false);
    std::vector<CString> names;
    for (POSITION position = listed.GetHeadPosition(); position;)
        names.push_back(listed.GetNext(position));
    std::sort(names.begin(), names.end());
    CString joined;
    for (const CString& name : names)
        joined += (joined.IsEmpty() ? L"" : L"|") + name;
    return joined;
}

CString Outline(const CDataMemoryXml& xml)
{
    return XmlOutline(xml.GetRootElement());
}

CDataMemoryXml Document(const wchar_t* text)
{
    CDataMemoryXml xml;
    // A function that returns a value cannot use ASSERT_TRUE, so a text that does not parse is
    // reported here and the test goes on with what was built.
    EXPECT_TRUE(xml.CreateEmpty().parse_string(text));
    return xml;
}

// Positions of a part's segments.
std::vector<DWORD> SegmentPositions(CDataContainerFile& container, const CString& name)
{
    std::vector<DWORD> positions;
    // Parts of a container are CDataContainerSubFile objects, which the cast relies on. A missing
    // part stays null through the cast and gives an empty list.
    const auto* part = static_cast<CDataContainerSubFile*>(container.GetFile(name));
    if (!part)
        return positions;
    const CDataContainerFileSegments& segments = part->GetSegments();
    for (POSITION position = segments.GetHeadPosition(); position;)
        positions.push_back(segments.GetNext(position).position);
    return positions;
}

bool IsModified(CDataContainerFile& container, const CString& name)
{
    const auto* part = static_cast<CDataContainerSubFile*>(container.GetFile(name));
    // A missing part also counts as not modified, so an expected false does not show that the part
    // exists.
    return part && part->IsModified();
}

// Saves through a file that fails once the given number of bytes is written, as a full disk does.
class FailingSaveContainer : public CDataContainerFile {
public:
    explicit FailingSaveContainer(ULONGLONG failAfter) : m_failAfter(failAfter) {}

private:
    class FailingFile : public CFile {
    public:
        explicit FailingFile(ULONGLONG failAfter) : m_left(failAfter) {}

        void Write(const void* buffer, UINT count) override
        {
            // A write that just fits still passes. With 7 bytes left, a write of 10 puts 7 on the
            // disk and then throws, so a partly written file is left for the container to deal
            // with.
            if (count > m_left) {
                CFile::Write(buffer, static_cast<UINT>(m_left));
                AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, GetFilePath());
            }
            m_left -= count;
            CFile::Write(buffer, count);
        }

    private:
        ULONGLONG m_left;
    };

    // Takes the place of the container's own way of opening the file it saves to. A failed open
    // returns null with the reason in error, which keeps it apart from a write that fails later.
    std::unique_ptr<CFile> CreateSaveFile(const CString& path, CFileException& error) override
    {
        auto file = std::make_unique<FailingFile>(m_failAfter);
        if (!file->Open(path, CFile::modeCreate | CFile::modeWrite, &error))
            return nullptr;
        return file;
    }

    ULONGLONG m_failAfter;
};

class DataContainerFileTest : public testing::Test {
protected:
    // The first test to get here also installs the sink. Later ones only drop the entries of the
    // tests before them.
    DataContainerFileTest() { RecordingLog::Errors().clear(); }

    CString Path(const wchar_t* relative) const { return m_folder.Path(relative).c_str(); }

    // A few parts as the document writes them.
    static void WriteSampleParts(CDataContainerFile& container)
    {
        ASSERT_TRUE(container.WriteXml(Document(L"<T><t id=\"1\" name=\"\u00C5str\u00F6m &quot;A&quot;\"/></T>"),
                                       CString()));
        ASSERT_TRUE(container.WriteXml(Document(L"<options week=\"5\"><colors a=\"1\"/></options>"), CString()));
        ASSERT_TRUE(container.WriteXml(Document(L"<schedule><c d=\"1\" p=\"2\">note \u2013 x</c></schedule>"),
                                       L"schedule\\2024-01-08"));
        CDataMemoryXml large;
        CDataXml::xml_node root = large.CreateRoot(L"A");
        // Three thousand elements make one part much larger than the others, and their number is
        // easy to check after reading.
        for (int i = 0; i < 3000; ++i)
            root.append_child(CDataXml::node_element).set_name(L"a");
        ASSERT_TRUE(container.WriteXml(large, CString()));
    }

    FileTestFolder m_folder;
    CDataContainerFile m_container;
};

}  // namespace

TEST_F(DataContainerFileTest, AContainerWithAPasswordRoundTripsThroughDiskByteForByte)
{
    // The password has to be set before the parts are written, because each part is packed with it
    // at that moment.
    m_container.SetPassword(L"digest of the password", false);
    WriteSampleParts(m_container);
    const CString path = Path(L"school.tt");
    ASSERT_TRUE(m_container.WriteToFile(path));
    const std::string written = m_folder.ReadFile("school.tt");
    // The save goes through a file with this suffix, which must be gone once the save has
    // succeeded.
    EXPECT_FALSE(fs::exists(m_folder.Native("school.tt.saving")));

    CDataContainerFile read;
    read.SetPassword(L"digest of the password", false);
    ASSERT_TRUE(read.ReadFromFile(path));
    EXPECT_EQ(read.GetPath(), path);
    EXPECT_FALSE(read.IsDamaged());
    EXPECT_EQ(SortedNames(read), L"A.xmlz|T.xmlz|options.xmlz|schedule\\2024-01-08.xmlz");
    EXPECT_EQ(Outline(read.ReadXml(L"T")), L"T{t[id=1 name=\u00C5str\u00F6m \"A\"]}");
    EXPECT_EQ(Outline(read.ReadXml(L"options.xmlz")), L"options[week=5]{colors[a=1]}");
    EXPECT_EQ(Outline(read.ReadXml(L"schedule\\2024-01-08")), L"schedule{c[d=1 p=2]{\"note \u2013 x\"}}");
    EXPECT_EQ(read.ReadXml(L"A").GetRootElement().child_count(), 3000U);

    ASSERT_TRUE(read.WriteToFile(Path(L"again.tt")));
    // Parts that were only read go back out in their packed form, so the second file matches byte
    // for byte. Comparing inside EXPECT_TRUE keeps the binary contents out of a failure message.
    EXPECT_TRUE(m_folder.ReadFile("again.tt") == written);

    CDataContainerFile wrong;
    wrong.SetPassword(L"another digest", false);
    // The password protects the contents of the parts, not the container's layout. Reading the
    // file therefore succeeds, and only unpacking a part fails.
    ASSERT_TRUE(wrong.ReadFromFile(path));
    EXPECT_TRUE(wrong.ReadXml(L"T").GetRootElement().empty());
}

TEST_F(DataContainerFileTest, TheWrittenFormIsOneSegmentAPartInNameOrder)
{
    // The parts are made in reverse order, so the expected bytes only match if writing sorts them
    // by name.
    MakeMemoryFile(m_container, L"b.xmlz", "second");
    MakeMemoryFile(m_container, L"a.xmlz", "first");
    DWORD written = 0;
    const std::string bytes = WriteStream(m_container, written);
    // The container writes zeros where Header puts its three filler bytes, hence the replacement
    // at 1 to 3. The whole comes to 8 + 33 + 34 = 75 bytes: each part has 4 + 12 for its name, 12
    // for the segment's numbers, and then its text.
    const std::string expected = Stream()
                                     .Header(9, 2)
                                     .Part(L"a.xmlz", "first")
                                     .Part(L"b.xmlz", "second")
                                     .bytes.replace(1, 3, std::string(3, '\0'));
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(written, expected.size());
}

TEST_F(DataContainerFileTest, HandBuiltStreamsReadAsTheirLayoutSays)
{
    struct Case {
        const char* what;
        std::string stream;
        std::vector<std::pair<CString, std::string>> parts;
        bool corrupt;  // logged
        // Damaged means that contents were lost. Stray words before a name are logged as
        // corruption, but since the part behind them is still read, they do not count as damage.
        bool damaged;
        // Set when the parts no longer match the layout they were read from. A part in four
        // segments keeps its layout, while a part in five is joined and marks the structure as
        // changed.
        bool restructured;
    };
    Stream twoSegments;
    // The second piece of A lies behind B, so a reader has to follow the link and then still find
    // B as an entry of its own.
    twoSegments.Header(9, 2).Name(L"A").Segment("hello ", false).Part(L"B", "in between").Continue("world");
    // One part in segments "1", "2" and so on up to the count.
    const auto segments = [](int count) {
        // A count of 1 closes the first segment at once and the loop does not run. Otherwise each
        // Continue leaves its segment open until the last piece.
        Stream stream;
        stream.Header(8, 1).Name(L"A").Segment("1", count == 1);
        for (int piece = 2; piece <= count; ++piece)
            stream.Continue(std::to_string(piece), piece == count);
        return stream.bytes;
    };
    Stream badMask;
    // The name claims three units, but only the first is masked, so the other two do not unmask to
    // a usable name. The empty segment that follows lets the reader step over this entry and go on
    // to B.
    badMask.Header(9, 2).Word(3).Word(0).Word(L'x' ^ CDataContainerFile::kNameMask).Word(0x0041).Word(0x0042);
    badMask.Dword(0).Dword(0).Dword(kLast).Part(L"B", "kept");
    // The filler case stores a length of 1 and a room of 6, so B is only found by stepping over
    // the room. A name with a zero unit inside is built with its length given, as a plain literal
    // would end at that zero. A data length past the end of the stream keeps the bytes that are
    // there, here "cut".
    const std::vector<Case> cases = {
        {"no entries", Stream().Header(9, 0).bytes, {}, false, false, false},
        {"a flag byte", Stream().Header(8, 1, 0x7F).Part(L"A", "a").bytes, {{L"A", "a"}}, false, false, false},
        {"filler", Stream().Header(9, 2).Name(L"A").Segment("a", true, 5).Part(L"B", "b").bytes,
         {{L"A", "a"}, {L"B", "b"}}, false, false, false},
        {"two segments", twoSegments.bytes, {{L"A", "hello world"}, {L"B", "in between"}}, false, false, false},
        {"four segments", segments(4), {{L"A", "1234"}}, false, false, false},
        {"five segments", segments(5), {{L"A", "12345"}}, false, false, true},
        {"a second entry of a name", Stream().Header(9, 2).Part(L"A", "one").Part(L"A", "two").bytes,
         {{L"A", "onetwo"}}, false, false, false},
        {"junk name lengths", Stream().Header(9, 1).Word(0).Word(300).Word(7).Part(L"A", "a").bytes,
         {{L"A", "a"}}, true, false, false},
        {"a name ended by a zero unit", Stream().Header(9, 1).Name(std::wstring(L"AB\0C", 4)).Segment("a").bytes,
         {{L"AB", "a"}}, false, false, false},
        {"a name that unmasks to nothing", Stream().Header(9, 2).Name(std::wstring(1, L'\0')).Segment("aa").Part(L"B", "b").bytes,
         {{L"B", "b"}}, true, true, false},
        {"a bad mask byte", badMask.bytes, {{L"B", "kept"}}, true, true, false},
        {"missing entries", Stream().Header(9, 3).Part(L"A", "a").Part(L"B", "b").bytes,
         {{L"A", "a"}, {L"B", "b"}}, true, true, false},
        {"a length past the end", Stream().Header(9, 1).Name(L"A").Dword(0x7FFFFFFF).Dword(0x7FFFFFFF).Dword(kLast).Raw("cut").bytes,
         {{L"A", "cut"}}, true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The list belongs to the process and not to the container, so without this an earlier
        // case would make later ones look corrupt.
        RecordingLog::Errors().clear();
        CDataContainerFile container;
        // Even a damaged stream is read to its end, so the number returned is the full length in
        // each case.
        EXPECT_EQ(ReadStream(container, test.stream), test.stream.size());
        for (const auto& [name, content] : test.parts)
            EXPECT_EQ(MemoryFileContent(container, name), content) << testing::PrintToString(name);
        CStringList names;
        container.ListFiles(CString(), names, false, false);
        // Comparing the number of names catches parts that should not be there, which the loop
        // over the expected ones would miss.
        EXPECT_EQ(names.GetCount(), static_cast<INT_PTR>(test.parts.size()));
        EXPECT_EQ(!RecordingLog::Errors().empty(), test.corrupt);
        EXPECT_EQ(container.IsDamaged(), test.damaged);
        EXPECT_EQ(container.IsStructureChanged(), test.restructured);
    }
}

TEST_F(DataContainerFileTest, TheCorruptionLogTellsHowManyEntriesWereRead)
{
    // The header promises three entries and the stream ends after two.
    ReadStream(m_container, Stream().Header(9, 3).Part(L"A", "a").Part(L"B", "b").bytes);
    ASSERT_EQ(RecordingLog::Errors().size(), 1U);
    EXPECT_EQ(RecordingLog::Errors()[0], L"Corrupt file. Read 2 / 3");
}

TEST_F(DataContainerFileTest, SegmentsAreRecordedWhereTheirLengthsLie)
{
    Stream stream;
    stream.Header(9, 2).Name(L"A").Segment("hello ", false);
    const DWORD between = stream.Offset();
    stream.Part(L"B", "b");
    const DWORD continuation = stream.Offset();
    stream.Continue("world");
    ReadStream(m_container, stream.bytes);
    // The position is that of the segment's length field, behind the header and the name: 8 + 4 +
    // 2 = 14. B begins at 32, so its segment is at 38, and the second piece of A is at 51.
    EXPECT_EQ(SegmentPositions(m_container, L"A"), (std::vector<DWORD>{8 + 4 + 2, continuation}));
    EXPECT_EQ(SegmentPositions(m_container, L"B"), (std::vector<DWORD>{between + 4 + 2}));
    // Read from its first byte, as every part after a read.
    EXPECT_EQ(m_container.GetFile(L"A")->GetPosition(), 0U);
}

TEST_F(DataContainerFileTest, AnotherFormatIsRefusedAndLeavesTheSetEmpty)
{
    // 7 and 10 lie right beside the accepted formats 8 and 9, and 0 and 255 are the ends of a
    // byte.
    for (BYTE format : {0, 7, 10, 255}) {
        // Each refusal empties the container, so it is filled again for every format to show that
        // the old contents really go.
        MakeMemoryFile(m_container, L"old.xmlz", "old");
        EXPECT_EQ(ReadStream(m_container, Stream().Header(format, 1).Part(L"A", "a").bytes),
                  CDataContainerFile::kRefused)
            << int(format);
        EXPECT_TRUE(m_container.IsEmpty());
        EXPECT_FALSE(m_container.IsDamaged());
    }
    m_folder.WriteFile("old.tt", Stream().Header(7, 0).bytes);
    EXPECT_FALSE(m_container.ReadFromFile(Path(L"old.tt")));
}

TEST_F(DataContainerFileTest, AStreamThatEndsInsideAFieldThrowsFromTheStreamAndFailsTheFile)
{
    // B's second number has only two of its four bytes. A cut inside the data is tolerated and
    // keeps what is there, but a cut inside a field makes the archive throw.
    const std::string broken = Stream().Header(9, 2).Part(L"A", "a").Name(L"B").Dword(1).Word(0).bytes;
    bool thrown = false;
    try {
        ReadStream(m_container, broken);
    } catch (CArchiveException* failure) {
        thrown = failure->m_cause == CArchiveException::endOfFile;
        // MFC throws its exceptions as pointers, and whoever catches one has to delete it.
        failure->Delete();
    }
    EXPECT_TRUE(thrown);
    // Entries completed before the break stay in the container, which is marked as damaged.
    EXPECT_EQ(MemoryFileContent(m_container, L"A"), "a");
    EXPECT_TRUE(m_container.IsDamaged());

    m_folder.WriteFile("broken.tt", broken);
    // Leaves an old system error behind on purpose. The failure is one of the contents and not of
    // the file, so this error must not turn up in GetLastFileError.
    SetLastError(ERROR_HANDLE_EOF);
    EXPECT_FALSE(m_container.ReadFromFile(Path(L"broken.tt")));
    EXPECT_TRUE(m_container.IsDamaged());
    EXPECT_EQ(m_container.GetLastFileError().m_cause, CFileException::none);
    ASSERT_FALSE(RecordingLog::Errors().empty());
    EXPECT_EQ(RecordingLog::Errors().back().Find(L"Could not load the file " + Path(L"broken.tt") + L" error was:"), 0);

    // Both are shorter than the eight header bytes. The length is given because the zeros would
    // otherwise end the literal early.
    for (const std::string& tooShort : {std::string(), std::string("\x09\0\0", 3)}) {
        m_folder.WriteFile("short.tt", tooShort);
        EXPECT_FALSE(m_container.ReadFromFile(Path(L"short.tt")));
    }
}

TEST_F(DataContainerFileTest, AMissingFileIsFalseWithoutALogEntry)
{
    EXPECT_FALSE(m_container.ReadFromFile(Path(L"missing.tt")));
    // The path is kept even though nothing could be read from it.
    EXPECT_EQ(m_container.GetPath(), Path(L"missing.tt"));
    EXPECT_TRUE(RecordingLog::Errors().empty());
}

TEST_F(DataContainerFileTest, PartNamesGetTheSuffixUnlessTheyEndInItExactly)
{
    ASSERT_TRUE(m_container.WriteXml(Document(L"<schedule a=\"1\"/>"), L"schedule"));
    EXPECT_EQ(SortedNames(m_container), L"schedule.xmlz");
    EXPECT_EQ(Outline(m_container.ReadXml(L"schedule")), L"schedule[a=1]");
    EXPECT_EQ(Outline(m_container.ReadXml(L"schedule.xmlz")), L"schedule[a=1]");
    // The suffix is compared with its case, so this looks for "schedule.XMLZ.xmlz", which does not
    // exist.
    EXPECT_TRUE(m_container.ReadXml(L"schedule.XMLZ").GetRootElement().empty());

    ASSERT_TRUE(m_container.WriteXml(Document(L"<x/>"), L"upper.XMLZ"));
    EXPECT_TRUE(m_container.GetFile(L"upper.XMLZ.xmlz"));
}

TEST_F(DataContainerFileTest, APartIsACabinetOfOneUtf8FileWrittenAsTheProgramWritesXml)
{
    ASSERT_TRUE(m_container.WriteEmptyXml(L"changes"));
    EXPECT_EQ(SortedNames(m_container), L"changes.xmlz");
    EXPECT_EQ(Outline(m_container.ReadXml(L"changes")), L"changes");
    EXPECT_TRUE(IsModified(m_container, L"changes.xmlz"));

    CDataMemoryFiles unpacked;
    CUtilCabinetExtract extract(CString(), true, &unpacked);
    const std::string cabinet = MemoryFileContent(m_container, L"changes.xmlz");
    ASSERT_TRUE(extract.ExtractMemory(BytesOf(cabinet), LengthOf(cabinet), CString()));
    // The document lies in the cabinet under the fixed name "xml", whatever the part is called.
    // ReadXml looks for that name, so a part that packs it under another one gives no document.
    EXPECT_EQ(unpacked.JoinNames(L'|'), L"xml");
    // The text starts with the UTF-8 byte order mark and ends with a line feed, even for an empty
    // root element.
    EXPECT_EQ(MemoryFileContent(unpacked, L"xml"), "\xEF\xBB\xBF<changes/>\n");
}

TEST_F(DataContainerFileTest, PartsThatDoNotUnpackGiveNoDocument)
{
    m_container.SetPassword(L"secret", false);
    MakeMemoryFile(m_container, L"junk.xmlz", "not a cabinet at all");
    MakeMemoryFile(m_container, L"empty.xmlz", "");
    {
        // A cabinet of the right password whose file has another name.
        CUtilCabinetCompress cabinet(L"other.xmlz", L"secret", true, true, &m_container);
        const std::string xml = "<other/>";
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"notxml", true));
        // The cabinet is written into m_container as the part other.xmlz and has to be closed
        // before that part is read.
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    for (const wchar_t* name : {L"junk", L"empty", L"other", L"missing"}) {
        const CDataMemoryXml xml = m_container.ReadXml(name);
        EXPECT_TRUE(xml.GetRootElement().empty()) << testing::PrintToString(CString(name));
    }
    // A failed read neither removes the part nor creates one, so "missing" does not appear in the
    // list.
    EXPECT_EQ(SortedNames(m_container), L"empty.xmlz|junk.xmlz|other.xmlz");
}

TEST_F(DataContainerFileTest, APartThatIsThereButDoesNotUnpackIsMarkedUntilTheFileIsReadAgain)
{
    m_container.SetPassword(L"secret", false);
    WriteSampleParts(m_container);
    const CString path = Path(L"school.tt");
    ASSERT_TRUE(m_container.WriteToFile(path));
    // A part that is not there gives no document either, but it must not count as unreadable.
    for (const wchar_t* name : {L"T", L"options", L"missing"})
        m_container.ReadXml(name);
    EXPECT_FALSE(m_container.HasUnreadablePart());

    MakeMemoryFile(m_container, L"junk.xmlz", "not a cabinet at all");
    m_container.ReadXml(L"junk");
    EXPECT_TRUE(m_container.HasUnreadablePart());
    // Reading the file drops the junk part, and the mark goes with it.
    ASSERT_TRUE(m_container.ReadFromFile(path));
    EXPECT_FALSE(m_container.HasUnreadablePart());

    // Under another password every part is unreadable.
    CDataContainerFile wrong;
    wrong.SetPassword(L"another digest", false);
    ASSERT_TRUE(wrong.ReadFromFile(path));
    wrong.ReadXml(L"T");
    EXPECT_TRUE(wrong.HasUnreadablePart());
}

// A thread keeps its cabinet reader from one part to the next: no part, damaged or of another password,
// may leave anything that the next one reads, in this container or another.
TEST_F(DataContainerFileTest, PartsReadOneAfterAnotherOnAThreadKeepNothingOfEachOther)
{
    m_container.SetPassword(L"secret", false);
    WriteSampleParts(m_container);
    MakeMemoryFile(m_container, L"junk.xmlz", "not a cabinet at all");
    {
        CUtilCabinetCompress cabinet(L"other.xmlz", L"secret", true, true, &m_container);
        const std::string xml = "<other/>";
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"notxml", true));
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    CDataContainerFile plain;
    ASSERT_TRUE(plain.WriteXml(Document(L"<T><t id=\"2\"/></T>"), CString()));
    CDataContainerFile wrong;
    wrong.SetPassword(L"another", false);
    UINT length = 0;
    const BYTE* packed = m_container.GetFile(L"T.xmlz")->GetBuffer(length);
    // The part was packed under "secret" and is placed as it is in a container with the password
    // "another". The bytes are copied here at once, as the pointer leads into the buffer of the
    // first container's part.
    MakeMemoryFile(wrong, L"T.xmlz", std::string(reinterpret_cast<const char*>(packed), length));

    // The table below keeps pointers to the characters of this string, so it has to live as long
    // as the table.
    const CString sample = L"T{t[id=1 name=\u00C5str\u00F6m \"A\"]}";
    const struct {
        CDataContainerFile* container;
        const wchar_t* part;
        const wchar_t* outline;  // empty: no document
    } reads[] = {
        {&m_container, L"T", sample},
        {&m_container, L"other", L""},
        {&m_container, L"junk", L""},
        {&m_container, L"options", L"options[week=5]{colors[a=1]}"},
        {&wrong, L"T", L""},
        {&plain, L"T", L"T{t[id=2]}"},
        {&m_container, L"T", sample},
        {&plain, L"missing", L""},
        {&m_container, L"schedule\\2024-01-08", L"schedule{c[d=1 p=2]{\"note \u2013 x\"}}"},
    };
    // Failing reads stand between good ones, and T is read from three containers. A reader that
    // kept its password, its input or its last document from one read would give a wrong outline
    // in the next.
    for (const auto& read : reads) {
        const CDataMemoryXml xml = read.container->ReadXml(read.part);
        // Turns a read without a document into an empty outline, so that both outcomes fit one
        // comparison.
        const CString outline = xml.GetRootElement().empty() ? CString() : Outline(xml);
        EXPECT_EQ(outline, CString(read.outline)) << testing::PrintToString(CString(read.part));
    }
}

TEST_F(DataContainerFileTest, WritingAPartReplacesItsBytesAndKeepsItsSegments)
{
    Stream stream;
    // The part is read from two segments as "oldbytes". Its segments tell where it lies in the
    // file it came from, so new contents must not disturb them.
    stream.Header(9, 1).Name(L"T.xmlz").Segment("old", false).Continue("bytes");
    ReadStream(m_container, stream.bytes);
    const std::vector<DWORD> segments = SegmentPositions(m_container, L"T.xmlz");
    EXPECT_FALSE(IsModified(m_container, L"T.xmlz"));

    ASSERT_TRUE(m_container.WriteXml(Document(L"<T n=\"2\"/>"), CString()));
    EXPECT_EQ(Outline(m_container.ReadXml(L"T")), L"T[n=2]");
    EXPECT_EQ(SegmentPositions(m_container, L"T.xmlz"), segments);
    EXPECT_TRUE(IsModified(m_container, L"T.xmlz"));
    EXPECT_EQ(SortedNames(m_container), L"T.xmlz");
}

TEST_F(DataContainerFileTest, WhatCannotBeStoredIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(m_container.WriteXml(Document(L"<T n=\"1\"/>"), CString()));
    const std::string before = MemoryFileContent(m_container, L"T.xmlz");
    // One of these has no document at all, the other a document without a root element. Neither
    // may replace the T that is already stored.
    CDataMemoryXml withoutDocument;
    CDataMemoryXml withoutRoot;
    withoutRoot.CreateEmpty();
    EXPECT_FALSE(m_container.WriteXml(withoutDocument, L"T"));
    EXPECT_FALSE(m_container.WriteXml(withoutRoot, L"T"));
    EXPECT_FALSE(m_container.WriteXmlNode(CDataXml::xml_node(), L"T"));

    const CDataMemoryXml xml = Document(L"<T n=\"2\"/>");
    // A name may have 256 units in all, and the suffix takes five of them, so 251 is the longest
    // that fits and one more is refused.
    const CString longest = CString(L'n', 251);  // 256 units with the suffix
    // Characters above 0xFF are refused wherever they stand in the name, while 0xFF and even the
    // control character 1 are accepted further down.
    for (const CString& name : {longest + L"x", CString(L"T\u0100"), CString(L"\u00FF\U0001F600")})
        EXPECT_FALSE(m_container.WriteXml(xml, name)) << testing::PrintToString(name);
    EXPECT_TRUE(m_container.WriteXml(xml, longest));
    EXPECT_TRUE(m_container.WriteXml(xml, L"\u00FF\u0001"));

    // Renaming and copying check the target name by the same rules as writing, and a refusal
    // leaves the source as it was.
    EXPECT_FALSE(m_container.RenameXml(L"T", longest + L"x"));
    EXPECT_FALSE(m_container.CopyXml(L"T", L"\u0100"));
    EXPECT_EQ(MemoryFileContent(m_container, L"T.xmlz"), before);
    EXPECT_EQ(SortedNames(m_container), L"T.xmlz|" + longest + L".xmlz|\u00FF\u0001.xmlz");
}

TEST_F(DataContainerFileTest, RenamingMovesThePartWithItsSegmentsAndMark)
{
    ReadStream(m_container, Stream().Header(9, 2).Part(L"a.xmlz", "A").Part(L"b.xmlz", "B").bytes);
    m_container.CopyXml(L"a", L"a");  // marks it modified
    const std::vector<DWORD> segments = SegmentPositions(m_container, L"a.xmlz");
    EXPECT_FALSE(m_container.IsStructureChanged());

    // Both names stand for a.xmlz once the suffix is added, so this succeeds without touching the
    // structure.
    EXPECT_TRUE(m_container.RenameXml(L"a", L"a.xmlz"));
    EXPECT_FALSE(m_container.IsStructureChanged());
    // The target exists and is replaced: its contents "B" are gone, and the part keeps the
    // segments and the mark that it had as a.
    EXPECT_TRUE(m_container.RenameXml(L"a", L"b"));
    EXPECT_TRUE(m_container.IsStructureChanged());
    EXPECT_FALSE(m_container.GetFile(L"a.xmlz"));
    EXPECT_EQ(MemoryFileContent(m_container, L"b.xmlz"), "A");
    EXPECT_EQ(SegmentPositions(m_container, L"b.xmlz"), segments);
    EXPECT_TRUE(IsModified(m_container, L"b.xmlz"));
    EXPECT_FALSE(m_container.RenameXml(L"a", L"c"));
}

TEST_F(DataContainerFileTest, CopyingWritesTheWholeSourceOverTheTarget)
{
    // The target holds the longer text, so a copy that only wrote over its beginning would leave a
    // tail behind "short".
    ReadStream(m_container, Stream().Header(9, 2).Part(L"a.xmlz", "short").Part(L"b.xmlz", "a longer text").bytes);
    EXPECT_TRUE(m_container.CopyXml(L"a", L"b"));
    EXPECT_EQ(MemoryFileContent(m_container, L"b.xmlz"), "short");
    EXPECT_TRUE(m_container.CopyXml(L"b.xmlz", L"schedule\\x.tmp"));
    EXPECT_EQ(MemoryFileContent(m_container, L"schedule\\x.tmp.xmlz"), "short");
    EXPECT_TRUE(IsModified(m_container, L"schedule\\x.tmp.xmlz"));
    EXPECT_FALSE(IsModified(m_container, L"a.xmlz"));
    EXPECT_EQ(MemoryFileContent(m_container, L"a.xmlz"), "short");
    // A missing source fails before a target is made, so no empty c.xmlz is left behind.
    EXPECT_FALSE(m_container.CopyXml(L"missing", L"c"));
    EXPECT_FALSE(m_container.GetFile(L"c.xmlz"));
    // Copying does not mark the structure, not even when it adds a part. What it writes shows in
    // the modified mark of the target.
    EXPECT_FALSE(m_container.IsStructureChanged());
}

TEST_F(DataContainerFileTest, DeletingClearingAndMovingMarkTheStructureChanged)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(CDataContainerFile&);
        const wchar_t* left;
    };
    // Asking to delete a missing part marks the structure as well, although the three parts stay.
    // The list names one part without the suffix and one with it, and both are found.
    const Case cases[] = {
        {"delete a missing part", [](CDataContainerFile& c) { c.DeleteXml(L"missing"); }, L"a.xmlz|b.xmlz|c.xmlz"},
        {"delete a list",
         [](CDataContainerFile& c) {
             CStringList names;
             names.AddTail(L"a");
             names.AddTail(L"c.xmlz");
             c.DeleteXmlList(names);
         },
         L"b.xmlz"},
        {"clear", [](CDataContainerFile& c) { c.Clear(); }, L""},
        {"move away",
         [](CDataContainerFile& c) {
             CDataMemoryFiles other;
             c.MoveAllTo(other);
             EXPECT_EQ(SortedNames(other), L"a.xmlz|b.xmlz|c.xmlz");
         },
         L""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CDataContainerFile container;
        ReadStream(container, Stream().Header(9, 3).Part(L"a.xmlz", "a").Part(L"b.xmlz", "b").Part(L"c.xmlz", "c").bytes);
        test.change(container);
        EXPECT_TRUE(container.IsStructureChanged());
        EXPECT_EQ(SortedNames(container), test.left);
    }
}

TEST_F(DataContainerFileTest, ASaveThatFailsHalfWayLeavesThePreviousFileIntact)
{
    WriteSampleParts(m_container);
    const CString path = Path(L"school.tt");
    ASSERT_TRUE(m_container.WriteToFile(path));
    const std::string previous = m_folder.ReadFile("school.tt");
    m_container.WriteEmptyXml(L"more");
    DWORD size = 0;
    // Writes to memory only to learn the full size, which the failure points below are taken from.
    WriteStream(m_container, size);

    // The failures fall before the first byte, inside the eight header bytes, half way through,
    // and one byte before the end. The last one shows that the old file is not replaced until the
    // new one is complete.
    for (ULONGLONG failAfter : {0UL, 7UL, size / 2UL, size - 1UL}) {
        SCOPED_TRACE(failAfter);
        RecordingLog::Errors().clear();
        FailingSaveContainer failing(failAfter);
        // Holds the same parts as m_container, so the measured size applies to it too.
        WriteSampleParts(failing);
        failing.WriteEmptyXml(L"more");
        EXPECT_FALSE(failing.WriteToFile(path));
        EXPECT_TRUE(m_folder.ReadFile("school.tt") == previous);
        EXPECT_FALSE(fs::exists(m_folder.Native("school.tt.saving")));
        EXPECT_EQ(failing.GetLastFileError().m_cause, CFileException::diskFull);
        // The system's error code must survive the removal of the unfinished file, or the user
        // would be told a wrong reason.
        EXPECT_EQ(failing.GetLastFileError().m_lOsError, static_cast<LONG>(ERROR_DISK_FULL));
        ASSERT_EQ(RecordingLog::Errors().size(), 1U);
        EXPECT_EQ(RecordingLog::Errors()[0].Find(L"Could not save the file " + path + L" error was:"), 0);
    }

    // Here the file cannot even be opened, and the cause comes from the open and not from a write.
    EXPECT_FALSE(m_container.WriteToFile(Path(L"no such folder\\school.tt")));
    EXPECT_EQ(m_container.GetLastFileError().m_cause, CFileException::badPath);
}

TEST_F(DataContainerFileTest, TheContainerProbeTellsAcceptedFormats)
{
    m_folder.WriteFile("nine.tt", Stream().Header(9, 3, 0x40).bytes);
    m_folder.WriteFile("eight.tt", Stream().Header(8, 0).bytes + "more");
    m_folder.WriteFile("seven.tt", Stream().Header(7, 1).bytes);
    // One byte less than a header needs.
    m_folder.WriteFile("short.tt", std::string("\x09\0\0\0\0\0\0", 7));
    struct Case {
        const wchar_t* file;
        bool accepted;
        int fileError;
        BYTE format;
        DWORD count;
    };
    const Case cases[] = {
        {L"nine.tt", true, CFileException::none, 9, 3},
        {L"eight.tt", true, CFileException::none, 8, 0},
        {L"seven.tt", false, CFileException::none, 7, 1},
        {L"short.tt", false, CFileException::invalidFile, 0, 0},
        {L"missing.tt", false, CFileException::fileNotFound, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(test.file)));
        CDataContainerFileHeader header;
        // Starts from a count that is clearly wrong, so the zeros expected for the short and the
        // missing file show that the probe resets the header.
        header.countAndFlags = 0xFFFFFFFF;
        EXPECT_EQ(CDataContainerFile::ReadContainerFileHeader(Path(test.file), header), test.accepted);
        // A format that is not accepted is no file error: the cause stays none and the header
        // still tells the format and count that were found. Only a file that cannot be read as a
        // header sets a cause.
        EXPECT_EQ(g_FileException.m_cause, test.fileError);
        EXPECT_EQ(header.format, test.format);
        EXPECT_EQ(header.GetEntryCount(), test.count);
    }
    CDataContainerFileHeader header;
    CDataContainerFile::ReadContainerFileHeader(Path(L"nine.tt"), header);
    EXPECT_EQ(header.GetFlags(), 0x40);
}

TEST_F(DataContainerFileTest, TheXmlProbeLooksAtTheFirstLine)
{
    struct Case {
        const char* content;
        bool accepted;
        BYTE flags;
    };
    // A first line is enough to be accepted, even an empty one, while an empty file has none. The
    // plain XML flag depends on the root name being in that first line, so the second case, which
    // has it one line later, goes without.
    const Case cases[] = {
        {"\xEF\xBB\xBF<merova version=\"8\">\n<T/>", true, CDataContainerFileHeader::kFlagPlainXml},
        {"<T>\n<merova/>", true, 0},
        {"\n", true, 0},
        {"", false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        m_folder.WriteFile("old.xml", test.content);
        CDataContainerFileHeader header;
        EXPECT_EQ(CDataContainerFile::ReadXmlFileHeader(Path(L"old.xml"), header), test.accepted);
        // An accepted XML file is reported as format 9 with no entries, although it has no such
        // header of its own.
        EXPECT_EQ(header.format, test.accepted ? 9 : 0);
        EXPECT_EQ(header.GetFlags(), test.flags);
        EXPECT_EQ(header.GetEntryCount(), 0U);
    }
    // Past the first 128 bytes nothing is looked at.
    m_folder.WriteFile("long.xml", std::string(128, ' ') + "merova");
    CDataContainerFileHeader header;
    EXPECT_TRUE(CDataContainerFile::ReadXmlFileHeader(Path(L"long.xml"), header));
    EXPECT_EQ(header.GetFlags(), 0);
    EXPECT_FALSE(CDataContainerFile::ReadXmlFileHeader(Path(L"missing.xml"), header));
    EXPECT_EQ(g_FileException.m_cause, CFileException::fileNotFound);
}

TEST_F(DataContainerFileTest, AnOlderSinglePartFileIsPlainXmlOrACabinetOfXml)
{
    m_folder.WriteFile("plain.xml", "\xEF\xBB\xBF<merova a=\"1\"/>");
    {
        CUtilCabinetCompress cabinet(Path(L"packed.cab"), L"pw", false, true, nullptr);
        const std::string xml = "<merova b=\"2\"/>";
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"xml", true));
        ASSERT_TRUE(cabinet.CloseCabinet());
        CUtilCabinetCompress other(Path(L"other.cab"), L"pw", false, true, nullptr);
        ASSERT_TRUE(other.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"data", true));
        // Each cabinet must be closed before it can be loaded from the disk below.
        ASSERT_TRUE(other.CloseCabinet());
    }
    CDataXml::xml_parser parser;
    // The third argument says whether the file is plain XML. With false it is opened as a cabinet
    // with the password, and the document is taken from the file named "xml" in it.
    EXPECT_TRUE(CDataContainerFile::LoadSinglePartFile(Path(L"plain.xml"), CString(), true, parser));
    EXPECT_EQ(XmlOutline(parser.document_node()), L"merova[a=1]");
    EXPECT_TRUE(CDataContainerFile::LoadSinglePartFile(Path(L"packed.cab"), L"pw", false, parser));
    EXPECT_EQ(XmlOutline(parser.document_node()), L"merova[b=2]");
    // The parser still holds the document of the last successful load when this loop begins, so a
    // failed load has to clear it.
    for (const wchar_t* file : {L"other.cab", L"packed.cab", L"plain.xml"}) {
        EXPECT_FALSE(CDataContainerFile::LoadSinglePartFile(Path(file), L"wrong", false, parser));
        EXPECT_TRUE(parser.document_node().empty());
    }
}

TEST_F(DataContainerFileTest, ThreadsReadAndWriteTheirOwnPartsOfOneContainer)
{
    m_container.SetPassword(L"shared", false);
    std::vector<std::thread> threads;
    // Sized before the threads start, so that each of them can count in its own element without a
    // lock.
    std::vector<int> matches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The number is captured by value, since the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([this, t, &matches] {
            CString name;
            name.Format(L"part%d", t);
            for (int round = 0; round < 15; ++round) {
                CDataMemoryXml xml;
                xml.CreateRoot(name).get_attribute_or_add_int(L"round", round);
                m_container.WriteXml(xml, CString());
                const CDataMemoryXml read = m_container.ReadXml(name);
                CDataXml::xml_attribute attribute = read.GetRootElement().find_attribute(L"round");
                // Counts the rounds in which the thread read back the number it had just written.
                // With 15 rounds, one that was lost or mixed up with another thread's part leaves
                // the count below 15.
                matches[t] += attribute.value_as_long() == round ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(matches, std::vector<int>(4, 15));
    EXPECT_EQ(SortedNames(m_container), L"part0.xmlz|part1.xmlz|part2.xmlz|part3.xmlz");
}

TEST_F(DataContainerFileTest, CopyingToAnotherContainerCarriesEveryPartAsItIsPacked)
{
    m_container.SetPassword(L"received", false);
    WriteSampleParts(m_container);
    CDataContainerFile target;
    // The parts travel in their packed form, so the target can only read them if it has the same
    // password.
    target.SetPassword(L"received", false);
    ASSERT_TRUE(target.WriteXml(Document(L"<T><t id=\"old\"/></T>"), CString()));
    ASSERT_TRUE(target.WriteXml(Document(L"<kept/>"), CString()));

    // T exists in both and is replaced, kept exists only in the target and stays. Copying a
    // container into itself must return and change nothing.
    m_container.CopyTo(target);
    m_container.CopyTo(m_container);
    EXPECT_EQ(SortedNames(target), L"A.xmlz|T.xmlz|kept.xmlz|options.xmlz|schedule\\2024-01-08.xmlz");
    CStringList names;
    m_container.ListFiles(CString(), names, false, false);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString name = names.GetNext(pos);
        EXPECT_EQ(MemoryFileContent(target, name), MemoryFileContent(m_container, name)) << testing::PrintToString(name);
        // The target has to know that these parts differ from what it last had, even though they
        // were only copied.
        EXPECT_TRUE(IsModified(target, name)) << testing::PrintToString(name);
        EXPECT_EQ(Outline(target.ReadXml(name)), Outline(m_container.ReadXml(name))) << testing::PrintToString(name);
    }
    EXPECT_EQ(Outline(target.ReadXml(L"kept")), Outline(Document(L"<kept/>")));
    EXPECT_EQ(SortedNames(m_container), L"A.xmlz|T.xmlz|options.xmlz|schedule\\2024-01-08.xmlz");
}

TEST_F(DataContainerFileTest, TwoContainersCopyingIntoEachOtherAtOnceBothFinish)
{
    CDataContainerFile other;
    WriteSampleParts(m_container);
    ASSERT_TRUE(other.WriteXml(Document(L"<other/>"), CString()));
    // The two loops copy in opposite directions at once. If each copy held its own container's
    // lock while waiting for the other's, the two could wait for each other for good, and the test
    // would hang at the join.
    std::thread there([&] {
        for (int round = 0; round < 3000; ++round)
            other.CopyTo(m_container);
    });
    for (int round = 0; round < 3000; ++round)
        m_container.CopyTo(other);
    there.join();
    // The parts were there before the thread started, so one finished copy in each direction is
    // enough to give both containers the same five names.
    EXPECT_EQ(SortedNames(other), L"A.xmlz|T.xmlz|options.xmlz|other.xmlz|schedule\\2024-01-08.xmlz");
    EXPECT_EQ(SortedNames(m_container), SortedNames(other));
}
