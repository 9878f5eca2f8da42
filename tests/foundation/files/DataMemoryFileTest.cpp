/*
 * Exercises one memory file through its buffer: attaching memory that the caller or the file owns,
 * handing it back with Detach, and wrapping a program resource. The last argument of Attach
 * decides who frees the buffer, and memory given to the file comes from malloc to match the free
 * calls here. The resource fixtures are registered during static initialization, before the tests
 * run.
 */
#include "foundation/files/DataMemoryFile.h"

#include "platform/win/Resources.h"
#include "tests/foundation/files/MemoryFileContents.h"
#include "tests/platform/mfc/CaughtException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr BYTE kPage[] = "<html>index</html>";
// Leaves out the terminating zero: the array has 19 bytes, the page 18.
constexpr DWORD kPageSize = sizeof kPage - 1;

// The resource table keeps types and names in double quotes; one type here is stored without them.
const ProgramResource kFixtures[] = {
    {L"\"MEMORYFILETEST\"", L"\"INDEX.HTM\"", kPage, kPageSize},
    {L"MEMORYFILEPLAIN", L"\"INDEX.HTM\"", kPage, kPageSize},
};
// The registration happens as a side effect of this initializer; the kept result lets a test
// assert it before relying on the fixtures.
const bool kFixturesRegistered = RegisterProgramResources(kFixtures);

// Copies no terminating zero, so the length has to travel separately: "first" gives exactly 5
// bytes.
BYTE* HeapCopy(const char* text)
{
    auto* buffer = static_cast<BYTE*>(std::malloc(std::strlen(text)));
    std::memcpy(buffer, text, std::strlen(text));
    return buffer;
}

}  // namespace

TEST(DataMemoryFile, AttachedBufferIsTheWholeFixedContents)
{
    BYTE bytes[] = {'a', 'b', 'c', 'd'};
    CDataMemoryFile file(L"data", 1024);
    file.Write("xyz", 3);
    file.Attach(bytes, sizeof bytes, false);
    // Attach replaces the three bytes written before: the length is 4, not 7, and the position
    // goes from 3 back to 0.
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetPosition(), 0u);
    BYTE read[8] = {};
    EXPECT_EQ(file.Read(read, sizeof read), 4u);
    EXPECT_EQ(std::memcmp(read, bytes, 4), 0);
    file.SeekToEnd();
    // The attached buffer is full and cannot grow, so one more byte at its end throws.
    EXPECT_NE(CatchException<CMemoryException>([&] { file.Write("e", 1); }), nullptr);
    UINT length = 0;
    EXPECT_EQ(file.Detach(length), bytes);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(DataMemoryFile, DetachHandsOverTheBufferItOwns)
{
    CDataMemoryFile file(L"data", 16);
    file.Attach(HeapCopy("first"), 5, true);
    file.Attach(HeapCopy("second"), 6, true);  // releases the first
    EXPECT_EQ(Contents(file), "second");
    UINT length = 0;
    BYTE* buffer = file.Detach(length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "second");
    std::free(buffer);  // the file no longer owns it, so it does not free it again
    EXPECT_EQ(Contents(file), "");

    CDataMemoryFile grown(L"grown", 16);
    grown.Write("written", 7);
    // A buffer that the file allocated while writing is handed over in the same way. The length
    // counts the 7 bytes written, not the 16 given as growth.
    buffer = grown.Detach(length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "written");
    std::free(buffer);
}

TEST(DataMemoryFile, AFileWithoutABufferReadsNothing)
{
    CDataMemoryFile file(L"empty", 1024);
    BYTE read[4] = {};
    EXPECT_EQ(file.Read(read, sizeof read), 0u);
    // With a null buffer the stated length of 10 must not lead to a read.
    file.Attach(nullptr, 10, false);
    EXPECT_EQ(file.Read(read, sizeof read), 0u);
    EXPECT_EQ(file.GetName(), L"empty");
}

TEST(DataMemoryFile, LoadsAResourceStoredInQuotes)
{
    ASSERT_TRUE(kFixturesRegistered);
    CDataMemoryFile file(L"index", 1024);
    // The names are given in other letter case and without quotes, yet they find the upper-case,
    // quoted entry.
    file.LoadFromResource(L"index.htm", L"MemoryFileTest");
    EXPECT_EQ(Contents(file), "<html>index</html>");
    UINT length = 0;
    EXPECT_EQ(file.GetBuffer(length), kPage);  // wrapped, not copied
}

TEST(DataMemoryFile, AResourceTypeStoredWithoutQuotesIsNotFound)
{
    CDataMemoryFile file(L"index", 1024);
    // Existing contents show that a failed load leaves the file as it was.
    file.Write("kept", 4);
    const struct {
        LPCTSTR name;
        LPCTSTR type;
    } cases[] = {
        {L"INDEX.HTM", L"MEMORYFILEPLAIN"},
        {L"MISSING.HTM", L"MEMORYFILETEST"},
        {L"\"INDEX.HTM\"", L"\"MEMORYFILETEST\""},  // quoted once more
    };
    for (const auto& c : cases) {
        file.LoadFromResource(c.name, c.type);
        EXPECT_EQ(Contents(file), "kept") << c.type;
    }
}
