/*
 * Checks the file kept in memory: how its buffer grows, who frees it, and how seeking, reading and
 * changing the length behave at the edges. `CRecordingMemFile` stands between the file and its
 * memory functions, notes the sizes asked for and the buffers freed, and can refuse large requests
 * to bring about a failure. Other tests use a plain `CMemFile`, on its own memory or on a caller's
 * buffer. Contents are compared through `WriteBytes` and `ReadAllBytes`.
 */
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/files/MemFile.h"
#include "tests/platform/mfc/CaughtException.h"
#include "tests/platform/mfc/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Kept outside the file, so that what its destructor frees can still be examined afterwards.
struct MemoryLog {
    std::vector<SIZE_T> requested;
    std::vector<BYTE*> freed;
};

// Records how the file asks for memory; refuses requests above the budget.
class CRecordingMemFile : public CMemFile {
public:
    // The default budget is the largest `SIZE_T`, so no request exceeds it.
    CRecordingMemFile(MemoryLog& log, UINT growBytes, SIZE_T budget = SIZE_T(-1))
        : CMemFile(growBytes)
        , m_log(log)
        , m_budget(budget)
    {
    }
    // Closes here, while the object is still of this class. In the base destructor a virtual call
    // would no longer reach this `Free`, and the release wouldn't be recorded.
    ~CRecordingMemFile() override { Close(); }

    SIZE_T BufferSize() const { return m_nBufferSize; }

protected:
    BYTE* Alloc(SIZE_T bytes) override
    {
        // Noted before the budget is checked, so refused requests are recorded too.
        m_log.requested.push_back(bytes);
        return bytes > m_budget ? nullptr : CMemFile::Alloc(bytes);
    }
    BYTE* Realloc(BYTE* buffer, SIZE_T bytes) override
    {
        m_log.requested.push_back(bytes);
        // A refusal returns null without touching the old buffer, which therefore stays valid with
        // its contents.
        return bytes > m_budget ? nullptr : CMemFile::Realloc(buffer, bytes);
    }
    void Free(BYTE* buffer) override
    {
        m_log.freed.push_back(buffer);
        CMemFile::Free(buffer);
    }

private:
    MemoryLog& m_log;
    SIZE_T m_budget;
};

}  // namespace

TEST(MemFile, BufferGrowsByWholeGrowSteps)
{
    MemoryLog log;
    CRecordingMemFile file(log, 100);
    // The lengths add up to 1, 100, 101, 351 and 351. Exactly 100 bytes still fit into the first
    // step, 101 need a second, and 351 are rounded up to 400. An empty write changes nothing.
    const struct {
        std::size_t written;
        SIZE_T bufferSize;
    } steps[] = {{1, 100}, {99, 100}, {1, 200}, {250, 400}, {0, 400}};
    std::size_t length = 0;
    for (const auto& step : steps) {
        WriteBytes(file, std::string(step.written, 'x'));
        length += step.written;
        EXPECT_EQ(file.BufferSize(), step.bufferSize) << "after " << length << " bytes";
        EXPECT_EQ(file.GetLength(), length);
    }
    // The growth from 200 to 400 is a single request, not one for each step.
    EXPECT_EQ(log.requested, (std::vector<SIZE_T>{100, 200, 400}));
}

TEST(MemFile, DerivedFileFreesItsOwnBuffer)
{
    MemoryLog log;
    {
        CRecordingMemFile file(log, 16);
        WriteBytes(file, "abc");
        // The first buffer is freed here. Writing again makes the file get another, which the
        // destructor frees, hence two in the end.
        file.Close();
        EXPECT_EQ(log.freed.size(), 1u);
        EXPECT_EQ(file.GetLength(), 0u);
        WriteBytes(file, "de");
        EXPECT_EQ(ReadAllBytes(file), "de");
    }
    EXPECT_EQ(log.freed.size(), 2u);
}

TEST(MemFile, FailedGrowthThrowsTheMemoryExceptionAndKeepsTheContents)
{
    MemoryLog log;
    // Grows by 64 with a budget of 100, so the first 64 bytes are granted. The later write needs 4
    // + 200 = 204 bytes, rounded up to 256, and is refused.
    CRecordingMemFile file(log, 64, 100);
    WriteBytes(file, "kept");
    file.SeekToEnd();
    EXPECT_TRUE(CatchException<CMemoryException>([&] { WriteBytes(file, std::string(200, 'y')); }));
    EXPECT_EQ(ReadAllBytes(file), "kept");
    EXPECT_TRUE(CatchException<CMemoryException>([&] { file.SetLength(1000); }));
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(MemFile, AttachedFixedBufferIsTheWholeContentsAndCannotGrow)
{
    BYTE buffer[6] = {'s', 'p', 'r', 'i', 'n', 'g'};
    {
        // Attached without a growth step, the buffer counts as six bytes of existing contents.
        // Writes go straight into the caller's array.
        CMemFile file(buffer, sizeof buffer);
        EXPECT_EQ(ReadAllBytes(file), "spring");
        file.Seek(1, CFile::begin);
        WriteBytes(file, "TR");
        EXPECT_EQ(std::string(buffer, buffer + 6), "sTRing");
        file.SeekToEnd();
        EXPECT_TRUE(CatchException<CMemoryException>([&] { WriteBytes(file, "s"); }));
        EXPECT_EQ(file.GetLength(), 6u);
    }
    EXPECT_EQ(std::string(buffer, buffer + 6), "sTRing");  // the file let go without freeing it
}

TEST(MemFile, AttachedGrowingBufferMovesToOneOfTheFilesOwn)
{
    BYTE buffer[4] = {'-', '-', '-', '-'};
    MemoryLog log;
    CRecordingMemFile file(log, 8);
    // With a growth step the buffer is merely room to write in, so the file starts out empty.
    file.Attach(buffer, sizeof buffer, 8);
    EXPECT_EQ(file.GetLength(), 0u);
    WriteBytes(file, "abc");
    EXPECT_EQ(std::string(buffer, buffer + 4), "abc-");
    // Seven bytes don't fit into four. One step of 8 is added to the existing size, giving the
    // request for 12, and the first three bytes have to be carried over.
    WriteBytes(file, "defg");
    EXPECT_EQ(ReadAllBytes(file), "abcdefg");
    EXPECT_EQ(log.requested, (std::vector<SIZE_T>{12}));
    file.Close();
    ASSERT_EQ(log.freed.size(), 1u);
    // The array on the stack isn't the file's to free; the one buffer released is the file's own.
    EXPECT_NE(log.freed[0], buffer);
}

TEST(MemFile, DetachHandsOverTheBufferAndLeavesTheFileEmpty)
{
    CMemFile file(32);
    WriteBytes(file, "timetable");
    // Read before `Detach`, which sets the length back to 0.
    const auto length = file.GetLength();
    BYTE* buffer = file.Detach();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, buffer + length), "timetable");
    // The buffer now belongs to the caller. It came from the C allocator, so it goes back through
    // `std::free`.
    std::free(buffer);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    WriteBytes(file, "again");
    EXPECT_EQ(ReadAllBytes(file), "again");
}

TEST(MemFile, SeekMovesWithinAndPastTheEnd)
{
    CMemFile file;
    WriteBytes(file, "0123456789");
    // The file has ten bytes and each case starts at position 5: 2 from there gives 7, -1 from the
    // end gives 9, and 4 beyond the end gives 14, which is allowed. A target below 0 is refused,
    // and so is the origin 7, which is none of the three.
    const struct {
        LONGLONG offset;
        UINT from;
        LONGLONG expected;  // -1: refused as a bad seek
    } cases[] = {
        {3, CFile::begin, 3},   {2, CFile::current, 7},    {-1, CFile::end, 9},   {-10, CFile::end, 0},
        {4, CFile::end, 14},    {-11, CFile::end, -1},     {-1, CFile::begin, -1}, {0, 7, -1},
    };
    for (const auto& c : cases) {
        file.Seek(5, CFile::begin);
        if (c.expected < 0) {
            const auto failure = CatchException<CFileException>([&] { file.Seek(c.offset, c.from); });
                ASSERT_NE(failure, nullptr) << c.offset << " from " << c.from;
                EXPECT_EQ(failure->m_cause, CFileException::badSeek);
            // A refused seek leaves the position where it was.
            EXPECT_EQ(file.GetPosition(), 5u);
        } else {
            EXPECT_EQ(file.Seek(c.offset, c.from), static_cast<ULONGLONG>(c.expected)) << c.offset << " from " << c.from;
        }
    }
}

TEST(MemFile, GapsLeftBySeekOrSetLengthReadAsZero)
{
    CMemFile file(4);
    WriteBytes(file, "ab");
    // Moves from 2 to 4, past the end, without lengthening the file. The write then puts c at
    // offset 4, and bytes 2 and 3 have to read as zero. The expected strings carry an explicit
    // length, because they would otherwise stop at the first zero.
    file.Seek(2, CFile::current);
    WriteBytes(file, "c");
    EXPECT_EQ(ReadAllBytes(file), std::string("ab\0\0c", 5));

    file.SetLength(2);
    file.SetLength(4);
    EXPECT_EQ(ReadAllBytes(file), std::string("ab\0\0", 4));
}

TEST(MemFile, ReadStopsAtTheEnd)
{
    CMemFile file;
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    WriteBytes(file, "abc");
    file.Seek(1, CFile::begin);
    // Eight bytes are asked for but two are left after position 1; a short count, not an
    // exception, tells the caller.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // Position 10 lies beyond the three bytes of contents, and reading there gives 0 just as at
    // the end itself.
    file.Seek(10, CFile::begin);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}
