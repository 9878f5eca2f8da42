/*
 * Checks what is reported of a single path: its times, size and attributes, and whether it is a
 * file of at least a given size. Real files are made in a scratch folder and their times set
 * through the system, so exact values can be expected. A path that is not found must leave the
 * caller's record unchanged.
 */
#include "foundation/files/UtilFileInfo.h"
#include "platform/win/files/FileSystem.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class UtilFileInfoTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    // Sets both times in whole seconds. The ASSERT leaves only this helper, so a test goes on
    // after a failure here, though it is reported as failed.
    void SetTimes(const char* relative, time_t accessed, time_t modified) const
    {
        const timespec times[2] = {{accessed, 0}, {modified, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_folder.Native(relative).c_str(), times, 0), 0);
    }

    FileTestFolder m_folder;
};

TEST_F(UtilFileInfoTest, ReportsTimesSizeAndAttributes)
{
    m_folder.WriteFile("a.txt", "12345");
    m_folder.MakeReadOnly("a.txt");
    // The two times differ, so a mix-up of accessed and modified would show.
    SetTimes("a.txt", 981'173'106, 981'000'000);
    FileInfoRecord info;
    ASSERT_TRUE(GetFileInfo(Path(L"a.txt"), info));
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(info.accessed, 981'173'106);
    EXPECT_EQ(info.modified, 981'000'000);
    EXPECT_NE(info.created, 0);
    EXPECT_EQ(info.attributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);

    m_folder.MakeFolder("Sub");
    ASSERT_TRUE(GetFileInfo(Path(L"Sub"), info));
    EXPECT_EQ(info.attributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(info.size, 0u);
}

TEST_F(UtilFileInfoTest, TimesBefore1970AreNegative)
{
    m_folder.WriteFile("old.txt");
    // One day before the start of 1970: 24 * 60 * 60 = 86,400 seconds below zero. An unsigned
    // conversion on the way would turn it into a date far in the future.
    SetTimes("old.txt", -86'400, -86'400);
    FileInfoRecord info;
    ASSERT_TRUE(GetFileInfo(Path(L"old.txt"), info));
    EXPECT_EQ(info.modified, -86'400);
}

TEST_F(UtilFileInfoTest, ReportsTheFullSizeOfAFileAbove4GiB)
{
    // The size needs more than 32 bits. Cut to the low 32 it would read as 1 GiB + 3, so a lost
    // high half cannot pass unnoticed.
    constexpr ULONGLONG kSize = (5ULL << 30) + 3;
    m_folder.WriteFile("big.bin");
    fs::resize_file(m_folder.Native("big.bin"), kSize);  // sparse: takes no room
    EXPECT_EQ(GetFileSize64(Path(L"big.bin")), kSize);
    EXPECT_TRUE(FileExistsMinSize(Path(L"big.bin"), kSize));
}

TEST_F(UtilFileInfoTest, ANameWithAWildcardIsThatFileAlone)
{
    // As a pattern, "a?.txt" matches both files. The sizes tell them apart: 10 bytes for the
    // look-alike, 2 for the file really named so.
    m_folder.WriteFile("ab.txt", "look-alike");
    m_folder.WriteFile("a?.txt", "me");
    EXPECT_EQ(GetFileSize64(Path(L"a?.txt")), 2u);
    // No file has this very name, so the result is 0 although the pattern would match both.
    EXPECT_EQ(GetFileSize64(Path(L"a*.txt")), 0u);
}

TEST_F(UtilFileInfoTest, NothingFoundLeavesTheRecordAlone)
{
    FileInfoRecord info;
    // A value no search would produce here, to show that the failed calls write nothing, not even
    // zeros.
    info.size = 77;
    EXPECT_FALSE(GetFileInfo(Path(L"missing.txt"), info));
    EXPECT_FALSE(GetFileInfo(L"", info));
    EXPECT_EQ(info.size, 77u);
    EXPECT_EQ(GetFileSize64(Path(L"missing.txt")), 0u);
}

struct Existence {
    const wchar_t* path;
    ULONGLONG minimum;
    bool exists;
};

TEST_F(UtilFileInfoTest, FileExistsMinSizeWantsAFileOfTheSize)
{
    m_folder.WriteFile("four.txt", "1234");
    m_folder.MakeFolder("Folder");
    // The minimum is inclusive: 4 bytes satisfy 4 but not 5. A minimum of 0 still asks for a file
    // to exist, and a folder does not count as one.
    const std::vector<Existence> cases = {
        {L"four.txt", 0, true},
        {L"four.txt", 4, true},
        {L"four.txt", 5, false},
        {L"Folder", 0, false},
        {L"missing.txt", 0, false},
    };
    for (const Existence& c : cases)
        EXPECT_EQ(FileExistsMinSize(Path(c.path), c.minimum), c.exists) << testing::PrintToString(CString(c.path)) << " " << c.minimum;
}

}  // namespace
