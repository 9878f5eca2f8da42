#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilFileLoad.h"
#include "tests/foundation/files/MemoryFileContents.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

TEST(UtilFileLoadTest, AWholeFileBecomesTheMemoryFilesContents)
{
    FileTestFolder folder;
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    folder.WriteFile("data.bin", bytes);
    CDataMemoryFile file(L"data", 1024);
    file.Write("old", 3);
    ASSERT_TRUE(LoadFileIntoMemoryFile(folder.Path(L"data.bin").c_str(), file));
    EXPECT_EQ(Contents(file), bytes);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(UtilFileLoadTest, MissingAndEmptyFilesLeaveTheMemoryFileAsItWas)
{
    FileTestFolder folder;
    folder.WriteFile("empty.bin", "");
    folder.MakeFolder("folder");
    CDataMemoryFile file(L"data", 1024);
    file.Write("old", 3);
    for (const wchar_t* name : {L"empty.bin", L"missing.bin", L"folder"})
        EXPECT_FALSE(LoadFileIntoMemoryFile(folder.Path(name).c_str(), file)) << name;
    EXPECT_EQ(Contents(file), "old");
}

TEST(UtilFileLoadTest, AFileThatCannotBeReadLeavesTheMemoryFileAsItWas)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    FileTestFolder folder;
    folder.WriteFile("secret.bin", "hidden");
    std::filesystem::permissions(folder.Native("secret.bin"), std::filesystem::perms::none);
    CDataMemoryFile file(L"data", 1024);
    file.Write("old", 3);
    EXPECT_FALSE(LoadFileIntoMemoryFile(folder.Path(L"secret.bin").c_str(), file));
    EXPECT_EQ(Contents(file), "old");
}

}  // namespace
