/*
 * Checks a set of named memory files used through integer handles, much like the C file calls:
 * Open gives a handle, Read, Write and Seek work at that handle's own position, and Close ends it.
 * The fixture gives each test a fresh set, and its helpers use the same public calls as the tests.
 * Open reports failure with 0, while valid handles are negative, so a check for a negative result
 * would misread success as failure. GetFile goes around handles and reaches the file object
 * itself.
 */
#include "foundation/files/DataMemoryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reading has no flag of its own; it is what remains when no write flag is set.
constexpr int kRead = 0;
constexpr int kWrite = CDataMemoryFiles::openWriteOnly;
constexpr int kCreateWrite = CDataMemoryFiles::openWriteOnly | CDataMemoryFiles::openCreate;

class DataMemoryFilesTest : public testing::Test {
protected:
    // A file of that name holding the text, written and closed through a handle.
    void Make(const CString& name, const std::string& text)
    {
        // Uses up one handle number per call, which counts in tests that work out the value of
        // later handles.
        const int handle = files.Open(name, kCreateWrite, 0);
        ASSERT_NE(handle, 0);
        EXPECT_EQ(files.Write(handle, text.data(), static_cast<UINT>(text.size())), text.size());
        files.Close(handle);
    }

    // Reads from the handle's present position and moves it. One call takes at most 256 bytes,
    // enough for the short texts here.
    std::string ReadAll(int handle)
    {
        char buffer[256];
        const UINT count = files.Read(handle, buffer, sizeof buffer);
        return std::string(buffer, count);
    }

    std::vector<std::wstring> Listed(const CString& prefix, bool stripFolder, bool stripExtension)
    {
        CStringList list;
        files.ListFiles(prefix, list, stripFolder, stripExtension);
        std::vector<std::wstring> names;
        // GetNext also advances the position, which becomes null after the last name and ends the
        // loop.
        for (POSITION position = list.GetHeadPosition(); position;)
            names.emplace_back(list.GetNext(position));
        std::sort(names.begin(), names.end());  // the table's order is the hash map's
        return names;
    }

    CDataMemoryFiles files;
};

}  // namespace

TEST_F(DataMemoryFilesTest, HandlesCountDownFromMinusTwo)
{
    Make(L"a", "x");  // its handle was -2
    // Closing a handle does not give its number back, so the next one is -3.
    EXPECT_EQ(files.Open(L"a", kRead, 0), -3);
    EXPECT_EQ(files.Open(L"a", kRead, 0), -4);
    // Each set counts for itself and starts again at -2.
    CDataMemoryFiles fresh;
    EXPECT_EQ(fresh.Open(L"new", kCreateWrite, 0), -2);
    EXPECT_EQ(fresh.Open(L"other", kCreateWrite, 0), -3);
}

TEST_F(DataMemoryFilesTest, OpenFailsForAMissingFileOrAWriterOnAnOpenFile)
{
    EXPECT_EQ(files.Open(L"missing", kRead, 0), 0);
    EXPECT_EQ(files.Open(L"missing", kWrite, 0), 0);
    EXPECT_EQ(files.GetFile(L"missing"), nullptr);

    Make(L"data", "abc");
    const int reader = files.Open(L"data", kRead, 0);
    EXPECT_NE(files.Open(L"data", kRead, 0), 0);  // readers share
    EXPECT_EQ(files.Open(L"data", kWrite, 0), 0);
    // Opening for both reading and writing counts as writing, so an open reader blocks it as well.
    EXPECT_EQ(files.Open(L"data", CDataMemoryFiles::openReadWrite, 0), 0);
    files.Close(reader);
    // The second reader's handle was not kept, but numbers go down by one: Make took -2, reader is
    // -3 and the second is -4. Both must be closed before a writer gets in.
    files.Close(reader - 1);
    EXPECT_NE(files.Open(L"data", kWrite, 0), 0);
}

TEST_F(DataMemoryFilesTest, NamesAreExact)
{
    Make(L"Data", "abc");
    EXPECT_EQ(files.Open(L"data", kRead, 0), 0);
    EXPECT_NE(files.GetFile(L"Data"), nullptr);
    EXPECT_EQ(files.GetFile(L"Data")->GetName(), L"Data");
}

TEST_F(DataMemoryFilesTest, EveryHandleKeepsItsOwnPosition)
{
    Make(L"data", "abcdef");
    const int first = files.Open(L"data", kRead, 0);
    const int second = files.Open(L"data", kRead, 0);
    char buffer[4];
    EXPECT_EQ(files.Read(first, buffer, 2), 2u);
    EXPECT_EQ(files.GetHandlePosition(first), 2u);
    EXPECT_EQ(files.GetHandlePosition(second), 0u);
    EXPECT_EQ(ReadAll(second), "abcdef");
    // The first handle continues at 2, where its own read ended, although the second has meanwhile
    // read the whole file.
    EXPECT_EQ(ReadAll(first), "cdef");
    EXPECT_EQ(ReadAll(first), "");
}

TEST_F(DataMemoryFilesTest, TruncatingOpenEmptiesTheFileAndDropsItsHandles)
{
    Make(L"data", "abcdef");
    const int reader = files.Open(L"data", kRead, 0);
    // Unlike a plain writer, a truncating one gets in while a reader is open; the reader's handle
    // stops being valid instead.
    const int writer = files.Open(L"data", CDataMemoryFiles::openTruncate | kWrite, 0);
    ASSERT_NE(writer, 0);
    EXPECT_EQ(files.GetFile(L"data")->GetLength(), 0u);
    EXPECT_EQ(files.GetFileByHandle(reader), nullptr);
    char buffer[4];
    EXPECT_EQ(files.Read(reader, buffer, sizeof buffer), 0u);
    EXPECT_EQ(files.GetFileByHandle(writer), files.GetFile(L"data"));
    // Truncation creates a missing file too.
    EXPECT_NE(files.Open(L"fresh", CDataMemoryFiles::openTruncate | kWrite, 0), 0);
}

TEST_F(DataMemoryFilesTest, AnAppendingWriterWritesAtTheEnd)
{
    Make(L"log", "one");
    const int writer = files.Open(L"log", kWrite | CDataMemoryFiles::openAppend, 0);
    // Moving to the start has no effect on where an appending handle writes: "two" lands at 3 and
    // the position becomes 6.
    files.Seek(writer, 0, SEEK_SET);
    files.Write(writer, "two", 3);
    EXPECT_EQ(files.GetHandlePosition(writer), 6u);
    files.Close(writer);

    const int plain = files.Open(L"log", kWrite, 0);
    // Without openAppend the handle starts at 0 and overwrites in place, so the three bytes after
    // it remain.
    files.Write(plain, "ONE", 3);
    files.Close(plain);
    EXPECT_EQ(ReadAll(files.Open(L"log", kRead, 0)), "ONEtwo");
}

TEST_F(DataMemoryFilesTest, SeekMovesByOriginClipsOnlyFromTheStartAndRefusesNegativePositions)
{
    Make(L"data", "0123456789");
    // The file has 10 bytes. From the start, 25 is clipped to 10, while 20 from the current
    // position 4 gives 24 and 5 from the end gives 15, both past the end. A negative target such
    // as 10 - 11 returns -1 and leaves the handle at 4. The smallest LONG checks that an extreme
    // offset is refused as well.
    const struct {
        LONG offset;
        int origin;
        LONG result;
        DWORD position;  // of the handle afterwards, which starts at 4
    } cases[] = {
        {7, SEEK_SET, 7, 7},
        {25, SEEK_SET, 10, 10},
        {3, SEEK_CUR, 7, 7},
        {-4, SEEK_CUR, 0, 0},
        {20, SEEK_CUR, 24, 24},
        {-3, SEEK_END, 7, 7},
        {5, SEEK_END, 15, 15},
        {3, 7, 4, 4},  // an unknown origin keeps the position
        {-1, SEEK_SET, -1, 4},
        {-5, SEEK_CUR, -1, 4},
        {-11, SEEK_END, -1, 4},
        {std::numeric_limits<LONG>::min(), SEEK_END, -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        // A new handle for each case keeps one case's position out of the next.
        const int handle = files.Open(L"data", kRead, 0);
        ASSERT_EQ(files.Seek(handle, 4, SEEK_SET), 4);
        EXPECT_EQ(files.Seek(handle, c.offset, c.origin), c.result);
        EXPECT_EQ(files.GetHandlePosition(handle), c.position);
        files.Close(handle);
    }
}

TEST_F(DataMemoryFilesTest, ReadingAnEmptyFileNeitherReadsNorMoves)
{
    const int handle = files.Open(L"empty", kCreateWrite, 0);
    char buffer[4];
    EXPECT_EQ(files.Read(handle, buffer, sizeof buffer), 0u);
    EXPECT_EQ(files.GetHandlePosition(handle), 0u);
    // Writing past the end fills the gap with zeros.
    EXPECT_EQ(files.Seek(handle, 2, SEEK_END), 2);
    // The write starts at 2 in a file of length 0, so two zero bytes come first and the length
    // becomes 3.
    files.Write(handle, "x", 1);
    EXPECT_EQ(files.Seek(handle, 0, SEEK_SET), 0);
    // The expected string needs its length spelled out, since its first zero would otherwise end
    // it.
    EXPECT_EQ(ReadAll(handle), std::string("\0\0x", 3));
}

TEST_F(DataMemoryFilesTest, OperationsOnAHandleThatIsNotOpenGiveZero)
{
    Make(L"data", "abc");
    // -2 is the handle that Make opened and closed, so a number that was once valid is covered
    // beside ones never given out.
    for (int handle : {0, -1, -2, -99, 5}) {
        char buffer[4];
        EXPECT_EQ(files.Read(handle, buffer, sizeof buffer), 0u) << handle;
        EXPECT_EQ(files.Write(handle, "x", 1), 0u) << handle;
        // A handle that is not open gives 0 here, whereas a refused move on an open handle gives
        // -1.
        EXPECT_EQ(files.Seek(handle, 1, SEEK_SET), 0) << handle;
        EXPECT_EQ(files.Close(handle), 0) << handle;
        EXPECT_EQ(files.GetHandlePosition(handle), 0u) << handle;
        EXPECT_EQ(files.GetFileByHandle(handle), nullptr) << handle;
    }
    // The unchanged length shows that none of the writes reached the file.
    EXPECT_EQ(files.GetFile(L"data")->GetLength(), 3u);
}

TEST_F(DataMemoryFilesTest, DeleteFileTakesItsHandlesAlong)
{
    Make(L"data", "abc");
    const int handle = files.Open(L"data", kRead, 0);
    // Deleting works although a reader is open. The second call returns -1 because the name is no
    // longer there.
    EXPECT_EQ(files.DeleteFile(L"data"), 0);
    EXPECT_EQ(files.DeleteFile(L"data"), -1);
    EXPECT_EQ(files.GetFileByHandle(handle), nullptr);
    EXPECT_TRUE(files.IsEmpty());
}

TEST_F(DataMemoryFilesTest, ListFilesLowersThePrefixAndStripsFolderAndExtension)
{
    for (LPCTSTR name : {L"schedule.xmlz", L"schedule\\week.2.xmlz", L"schedule7", L"Schedule-old.xmlz", L"changes.xmlz"})
        files.GetFile(name, true);
    // The prefix is lowered to "schedule" but stored names are compared as they are, so
    // "Schedule-old.xmlz" is left out. Stripping the folder takes off the prefix and a backslash
    // after it: "schedule7" becomes "7". Stripping the extension cuts at the last dot, so
    // "week.2.xmlz" keeps "week.2", and with both "schedule.xmlz" ends up empty.
    const struct {
        bool stripFolder;
        bool stripExtension;
        std::vector<std::wstring> names;
    } cases[] = {
        {false, false, {L"schedule.xmlz", L"schedule7", L"schedule\\week.2.xmlz"}},
        {true, false, {L".xmlz", L"7", L"week.2.xmlz"}},
        {false, true, {L"schedule", L"schedule7", L"schedule\\week.2"}},
        {true, true, {L"", L"7", L"week.2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stripFolder << c.stripExtension);
        EXPECT_EQ(Listed(L"Schedule", c.stripFolder, c.stripExtension), c.names);
    }
    // An empty prefix matches all five names, the capitalized one included.
    EXPECT_EQ(Listed(L"", false, false).size(), 5u);
}

TEST_F(DataMemoryFilesTest, FindFileByPrefixComparesExactly)
{
    // Passing true creates the file when the name is missing; without it GetFile returns null.
    CDataMemoryFile* file = files.GetFile(L"Export\\page.htm", true);
    EXPECT_EQ(files.FindFileByPrefix(L"Export\\"), file);
    EXPECT_EQ(files.FindFileByPrefix(L"export\\"), nullptr);
    // A prefix longer than the name does not match, even though the whole name agrees with its
    // beginning.
    EXPECT_EQ(files.FindFileByPrefix(L"Export\\page.htm.bak"), nullptr);
}

TEST_F(DataMemoryFilesTest, JoinNamesPutsTheSeparatorOnlyBetweenNames)
{
    EXPECT_EQ(files.JoinNames(L','), L"");
    files.GetFile(L"one", true);
    EXPECT_EQ(files.JoinNames(L','), L"one");
    files.GetFile(L"two", true);
    const CString joined = files.JoinNames(L',');
    // The order of the names is not fixed, so both are accepted.
    EXPECT_TRUE(joined == L"one,two" || joined == L"two,one") << static_cast<LPCTSTR>(joined);
}

TEST_F(DataMemoryFilesTest, MoveAllToHandsOverClosedFilesAndReplacesSameNames)
{
    Make(L"moved", "new");
    // Left open on purpose: the move has to end this handle, or the file would arrive in the
    // target still in use.
    const int reader = files.Open(L"moved", kRead, 0);
    CDataMemoryFiles target;
    target.GetFile(L"moved", true)->Write("old", 3);
    target.GetFile(L"kept", true);

    files.MoveAllTo(target);
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_EQ(files.GetFileByHandle(reader), nullptr);
    // A writer is refused while a file has open handles, so this succeeds only if none came along.
    const int writer = target.Open(L"moved", kWrite, 0);
    ASSERT_NE(writer, 0) << "the moved file arrived open";
    target.Close(writer);
    char buffer[4];
    EXPECT_EQ(target.Read(target.Open(L"moved", kRead, 0), buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "new");
    EXPECT_NE(target.GetFile(L"kept"), nullptr);

    // Without special care, moving a set onto itself could empty it or replace files with
    // themselves.
    target.MoveAllTo(target);  // onto itself: nothing changes
    EXPECT_NE(target.GetFile(L"moved"), nullptr);
}

TEST_F(DataMemoryFilesTest, RewindAllPutsEveryFileAtItsStart)
{
    CDataMemoryFile* a = files.GetFile(L"a", true);
    CDataMemoryFile* b = files.GetFile(L"b", true);
    a->Write("abc", 3);
    b->Write("de", 2);
    // The writes left the files' own positions at 3 and 2; these belong to the files and not to
    // handles.
    files.RewindAll();
    EXPECT_EQ(a->GetPosition(), 0u);
    EXPECT_EQ(b->GetPosition(), 0u);
    files.RemoveAll();
    EXPECT_TRUE(files.IsEmpty());
}

TEST(DataMemoryFiles, FilesAreMadeByTheOverridableFactory)
{
    // Adds nothing but a type of its own, so that dynamic_cast can tell which factory made a file.
    struct Tagged : CDataMemoryFile {
        using CDataMemoryFile::CDataMemoryFile;
    };
    struct TaggingFiles : CDataMemoryFiles {
        std::unique_ptr<CDataMemoryFile> CreateFile(const CString& name, UINT growBytes) override
        {
            return std::make_unique<Tagged>(name, growBytes);
        }
    } files;
    EXPECT_NE(dynamic_cast<Tagged*>(files.GetFile(L"part", true)), nullptr);
    // Open creates files by another route than GetFile, and both must go through the override.
    const int handle = files.Open(L"scratch", CDataMemoryFiles::openCreate, 0);
    EXPECT_NE(dynamic_cast<Tagged*>(files.GetFileByHandle(handle)), nullptr);
}

// Each thread appends to a file of its own, so what they contend for is the set's shared names and
// handles. The 500 rounds of 2 bytes must add up to 1000; a lost write or a mixed-up handle would
// change a length.
TEST(DataMemoryFiles, ThreadsShareOneSet)
{
    CDataMemoryFiles files;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&files, t] {
            const CString name = CString(L"file") + CString(static_cast<TCHAR>(L'0' + t));
            for (int i = 0; i < 500; ++i) {
                // Appending is essential here: each round opens the file anew, and without it
                // every write would start at 0 and the length would stay 2.
                const int handle = files.Open(name, CDataMemoryFiles::openWriteOnly | CDataMemoryFiles::openCreate
                                                        | CDataMemoryFiles::openAppend, 0);
                files.Write(handle, "ab", 2);
                files.Close(handle);
            }
        });
    // All threads must have ended before the lengths are read and before the set they use by
    // reference goes away.
    for (std::thread& thread : threads)
        thread.join();
    for (LPCTSTR name : {L"file0", L"file1", L"file2", L"file3"})
        EXPECT_EQ(files.GetFile(name)->GetLength(), 1000u) << name;
}
