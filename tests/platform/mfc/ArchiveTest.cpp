/*
 * Pins down the byte format of CArchive, its buffering and its errors. Stored runs a function
 * against a storing archive and returns the bytes; Loading does the reverse, with an archive that
 * reads given bytes, so many tests are tables of values and bytes. CauseOfThrow turns an exception
 * into its cause for comparison. CQueueFile stands in for a file that is read while it is being
 * written.
 */
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/MemFile.h"
#include "tests/platform/mfc/CaughtException.h"
#include "tests/platform/mfc/FileBytes.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace {

// Built from numbers, so zero bytes and values above 0x7F can be listed without a literal ending
// early.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string Stored(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        // The inner block ends the archive before the file is read; until then bytes may still be
        // in its buffer.
        CArchive archive(&file, CArchive::store);
        store(archive);
    }
    return ReadAllBytes(file);
}

// A memory file holding the bytes, ready to be loaded.
struct Loading {
    explicit Loading(const std::string& bytes, int bufferSize = 4096)
        : archive(&file, CArchive::load, bufferSize)
    {
        // The archive is attached while the file is still empty, which works because it reads at
        // the first extraction. Writing leaves the position at the end, so it must go back to the
        // start.
        WriteBytes(file, bytes);
        file.SeekToBegin();
    }
    // Must stay before the archive: members are made in this order and destroyed in reverse, and
    // the archive uses the file.
    CMemFile file;
    CArchive archive;
};

int CauseOfThrow(const std::function<void()>& action)
{
    const auto failure = CatchException<CArchiveException>(action);
    // The -1 means that no archive exception was caught.
    return failure ? failure->m_cause : -1;
}

// A file face like the sharing transport's: a queue of bytes, never opened.
class CQueueFile : public CFile {
public:
    UINT Read(void* buffer, UINT count) override
    {
        // Gives fewer bytes than asked when the queue runs dry, and 0 when it is empty; it does
        // not wait.
        UINT done = 0;
        for (auto* bytes = static_cast<BYTE*>(buffer); done < count && !queue.empty(); ++done) {
            bytes[done] = queue.front();
            queue.pop_front();
        }
        return done;
    }
    void Write(const void* buffer, UINT count) override
    {
        const auto* bytes = static_cast<const BYTE*>(buffer);
        queue.insert(queue.end(), bytes, bytes + count);
    }
    // Counts what is still unread, since reading removes bytes from the queue.
    ULONGLONG GetLength() const override { return queue.size(); }

    std::deque<BYTE> queue;
};

}  // namespace

TEST(Archive, ValuesAreStoredLittleEndian)
{
    // The lowest byte comes first: 0x1234 becomes 34 12. The double 1.5 is 0x3FF8000000000000, so
    // its last two bytes are F8 3F. A bool takes one byte.
    const struct {
        const char* name;
        std::function<void(CArchive&)> store;
        std::string expected;
    } cases[] = {
        {"byte", [](CArchive& a) { a << BYTE{0x7F}; }, Bytes({0x7F})},
        {"word", [](CArchive& a) { a << WORD{0x1234}; }, Bytes({0x34, 0x12})},
        {"int32", [](CArchive& a) { a << LONG{-2}; }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"int", [](CArchive& a) { a << 0x01020304; }, Bytes({0x04, 0x03, 0x02, 0x01})},
        {"uint32", [](CArchive& a) { a << DWORD{0xA1B2C3D4}; }, Bytes({0xD4, 0xC3, 0xB2, 0xA1})},
        {"double", [](CArchive& a) { a << 1.5; }, Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"true", [](CArchive& a) { a << true; }, Bytes({1})},
        {"false", [](CArchive& a) { a << false; }, Bytes({0})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.store), c.expected) << c.name;
}

// True if the expression compiles, so a missing operator can be tested for without breaking the
// build.
template <class Value>
concept Storable = requires(CArchive& archive, Value value) { archive << value; };
// Takes the value by reference, as reading needs a variable to fill.
template <class Value>
concept Loadable = requires(CArchive& archive, Value& value) { archive >> value; };

// A number of any other size must be cast by its writer, not promoted to a size the reader misses.
static_assert(!Storable<SHORT> && !Storable<char> && !Storable<LONGLONG> && !Storable<float>);
static_assert(!Loadable<SHORT> && !Loadable<LONGLONG>);
static_assert(Storable<UINT> && Storable<int> && Storable<const wchar_t*> && Loadable<UINT>);

TEST(Archive, TextsCarryTheMarkAndALengthInUtf16Units)
{
    // After the mark the length takes one byte up to 254. From 255 a byte FF and a word follow,
    // and from 0xFFFE also a word FFFF and a 32-bit number. The mark itself reads as FF and the
    // word FFFE, so that word cannot serve as a length. The sizes follow: 3 + 1 + 508 for 254
    // units, 3 + 3 + 510 for 255. U+1F600 is two units, D83D and DE00, so its length is 2.
    const std::string mark = Bytes({0xFF, 0xFE, 0xFF});
    const struct {
        const char* name;
        CString text;
        std::string expectedStart;
        std::size_t expectedSize;
    } cases[] = {
        {"empty", CString(), mark + Bytes({0}), 4},
        {"ascii", CString(L"ab"), mark + Bytes({2, 'a', 0, 'b', 0}), 8},
        {"above U+FFFF", CString(L"\U0001F600"), mark + Bytes({2, 0x3D, 0xD8, 0x00, 0xDE}), 8},
        {"254 units", CString(L'x', 254), mark + Bytes({0xFE, 'x', 0}), 4 + 508},
        {"255 units", CString(L'x', 255), mark + Bytes({0xFF, 0xFF, 0x00, 'x', 0}), 6 + 510},
        {"0xFFFD units", CString(L'x', 0xFFFD), mark + Bytes({0xFF, 0xFD, 0xFF, 'x'}), 6 + 2 * 0xFFFD},
        {"0xFFFE units", CString(L'x', 0xFFFE), mark + Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0, 'x'}),
         10 + 2 * 0xFFFE},
    };
    for (const auto& c : cases) {
        const std::string stored = Stored([&](CArchive& a) { a << c.text; });
        // Long texts are compared by their first bytes and total size; reading back checks the
        // rest.
        EXPECT_EQ(stored.substr(0, c.expectedStart.size()), c.expectedStart) << c.name;
        EXPECT_EQ(stored.size(), c.expectedSize) << c.name;

        Loading loading(stored);
        CString loaded;
        loading.archive >> loaded;
        EXPECT_EQ(loaded, c.text) << c.name;
    }
}

TEST(Archive, EveryValueReadsBackInOrder)
{
    const CString text = L"R\u00E9servation \u05D0 \U0001F600";
    const std::string stored = Stored([&](CArchive& a) {
        a << BYTE{200} << WORD{65000} << LONG{-123456} << DWORD{4000000000u} << -0.25 << true << text << false;
    });
    // A buffer of 16 makes a value straddle a refill: 11 bytes come before the double, which fills
    // bytes 11 to 18.
    Loading loading(stored, 16);
    BYTE byte = 0;
    WORD word = 0;
    LONG int32 = 0;
    DWORD uint32 = 0;
    double real = 0;
    // The two flags start as the opposite of what was stored, so each has to be read.
    bool yes = false;
    bool no = true;
    CString loaded;
    loading.archive >> byte >> word >> int32 >> uint32 >> real >> yes >> loaded >> no;
    EXPECT_EQ(byte, 200);
    EXPECT_EQ(word, 65000);
    EXPECT_EQ(int32, -123456);
    EXPECT_EQ(uint32, 4000000000u);
    EXPECT_EQ(real, -0.25);
    EXPECT_TRUE(yes);
    EXPECT_EQ(loaded, text);
    EXPECT_FALSE(no);
}

TEST(Archive, TextWithoutTheMarkIsReadAsSingleByteText)
{
    // The lengths use the same escapes, but count bytes. The last case has two bytes, C3 A9, that
    // make one character, so the bytes are decoded as UTF-8.
    const struct {
        const char* name;
        std::string bytes;
        CString expected;
    } cases[] = {
        {"short", Bytes({3, 'a', 'b', 'c'}), CString(L"abc")},
        {"word length", Bytes({0xFF, 2, 0, 'o', 'k'}), CString(L"ok")},
        {"long length", Bytes({0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'z'}), CString(L"z")},
        {"code page", Bytes({2, 0xC3, 0xA9}), CString(L"\u00E9")},
    };
    for (const auto& c : cases) {
        Loading loading(c.bytes);
        CString loaded;
        loading.archive >> loaded;
        EXPECT_EQ(loaded, c.expected) << c.name;
    }
}

TEST(Archive, ValuePastTheEndThrowsEndOfFile)
{
    // In the last case the length is 0x7FFFFFFF with a single unit behind it, and it must fail
    // like any other short text. The variables need no start value, as the read throws before they
    // are used.
    const struct {
        const char* name;
        std::string bytes;
        std::function<void(CArchive&)> load;
    } cases[] = {
        {"byte of nothing", "", [](CArchive& a) { BYTE v; a >> v; }},
        {"word of one byte", Bytes({1}), [](CArchive& a) { WORD v; a >> v; }},
        {"int32 of three bytes", Bytes({1, 2, 3}), [](CArchive& a) { LONG v; a >> v; }},
        {"double of seven bytes", std::string(7, '\0'), [](CArchive& a) { double v; a >> v; }},
        {"text cut in its mark", Bytes({0xFF, 0xFE}), [](CArchive& a) { CString v; a >> v; }},
        {"text cut in its length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x10}), [](CArchive& a) { CString v; a >> v; }},
        {"text shorter than its length", Bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b'}), [](CArchive& a) { CString v; a >> v; }},
        {"text of a huge length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
         [](CArchive& a) { CString v; a >> v; }},
    };
    for (const auto& c : cases) {
        Loading loading(c.bytes);
        EXPECT_EQ(CauseOfThrow([&] { c.load(loading.archive); }), CArchiveException::endOfFile) << c.name;
    }
}

TEST(Archive, RawReadReturnsWhatIsLeft)
{
    Loading loading(Bytes({1, 2, 3, 4, 5}), 16);
    BYTE first = 0;
    loading.archive >> first;
    char buffer[8] = {};
    // A raw read may come up short: 8 bytes are asked for and 4 are left. At the end it returns 0,
    // where the operators throw.
    EXPECT_EQ(loading.archive.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), Bytes({2, 3, 4, 5}));
    EXPECT_EQ(loading.archive.Read(buffer, sizeof buffer), 0u);
}

TEST(Archive, LargeRawBlocksPassAroundTheBuffer)
{
    std::string block(10000, '\0');
    // The pattern repeats every 256 bytes, so a piece put in the wrong place shows unless it is
    // off by a multiple of that.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    // The byte before the block means the buffer is not empty when the block arrives, and the one
    // after it shows that the order is kept.
    const std::string stored = Stored([&](CArchive& a) {
        a << BYTE{9};
        a.Write(block.data(), static_cast<UINT>(block.size()));
        a << BYTE{10};
    });
    ASSERT_EQ(stored.size(), block.size() + 2);
    Loading loading(stored, 64);
    BYTE before = 0;
    BYTE after = 0;
    std::string loaded(block.size(), '\0');
    // This read can leave part of the block in the 64-byte buffer; the raw read must use that up
    // before it goes on with the file.
    loading.archive >> before;
    EXPECT_EQ(loading.archive.Read(loaded.data(), static_cast<UINT>(loaded.size())), block.size());
    loading.archive >> after;
    EXPECT_EQ(before, 9);
    EXPECT_EQ(loaded, block);
    EXPECT_EQ(after, 10);
}

TEST(Archive, StoringWritesThroughItsBuffer)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store, 16);
    // Four values of 4 bytes fill the buffer of 16. Two leave the file empty, the fifth forces the
    // first 16 out, and Flush brings the total to 20.
    archive << DWORD{1} << DWORD{2};
    EXPECT_EQ(file.GetLength(), 0u);
    archive << DWORD{3} << DWORD{4} << DWORD{5};
    EXPECT_EQ(file.GetLength(), 16u);
    archive.Flush();
    EXPECT_EQ(file.GetLength(), 20u);
    archive << BYTE{6};
    // Closing writes the last byte and lets go of the file.
    archive.Close();
    EXPECT_EQ(file.GetLength(), 21u);
    EXPECT_EQ(archive.GetFile(), nullptr);
}

TEST(Archive, AbortDropsWhatWasNotWritten)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << DWORD{1};
        // The destructor runs right after this and must not write the dropped value.
        archive.Abort();
    }
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(Archive, WrongDirectionOrClosedArchiveIsRefused)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    CArchive loading(&file, CArchive::load);
    CArchive closed(&file, CArchive::load);
    // Opened for loading, so the read below has the right direction and is refused for the closed
    // state alone.
    closed.Close();
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsLoading());
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(loading.GetFile(), &file);
    BYTE value = 0;
    EXPECT_EQ(CauseOfThrow([&] { storing >> value; }), CArchiveException::writeOnly);
    EXPECT_EQ(CauseOfThrow([&] { loading << value; }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOfThrow([&] { closed >> value; }), CArchiveException::genericException);
}

TEST(Archive, WorksOverAFileFaceThatIsNeverOpened)
{
    CQueueFile face;
    CArchive storing(&face, CArchive::store);
    storing << LONG{7} << CString(L"hi");
    storing.Flush();
    // The number takes 4 bytes; the text takes 3 for the mark, 1 for the length and 4 for its two
    // letters.
    EXPECT_EQ(face.GetLength(), 4u + 8u);

    CArchive loading(&face, CArchive::load);
    LONG number = 0;
    loading >> number;
    EXPECT_EQ(number, 7);
    // The rest of this message was read ahead; dropping it leaves the next message to start clean.
    loading.Flush();
    face.queue.clear();
    storing << LONG{8};
    storing.Flush();
    loading >> number;
    EXPECT_EQ(number, 8);
    // With the queue empty the file returns 0 bytes, which the archive reports as the end of the
    // file.
    EXPECT_EQ(CauseOfThrow([&] { loading >> number; }), CArchiveException::endOfFile);
}
