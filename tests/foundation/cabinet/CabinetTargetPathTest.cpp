#include "foundation/cabinet/CabinetTargetPath.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using Cabinet::IsNameInsideTarget;
using Cabinet::MeetsLinkBelow;

TEST(CabinetTargetPath, NamesThatStayInsideTheTarget)
{
    for (const wchar_t* name : {L"xml", L"Log\\01-02-2020.htm", L"a/b/c.txt", L"a\\.\\b", L"..x", L"x..",
                                L"a\\..b\\c", L"\u00e9t\u00e9.txt", L"ab:c"}) {
        EXPECT_TRUE(IsNameInsideTarget(name)) << testing::PrintToString(CString(name));
    }
}

TEST(CabinetTargetPath, NamesThatWouldLeaveTheTarget)
{
    for (const wchar_t* name : {L"", L"..", L"..\\x", L"../x", L"a\\..\\..\\x", L"a/../b", L"a\\..", L"\\x",
                                L"/etc/passwd", L"\\\\server\\share\\x", L"C:x", L"c:\\x", L"a\\", L"a/"}) {
        EXPECT_FALSE(IsNameInsideTarget(name)) << testing::PrintToString(CString(name));
    }
}

class CabinetTargetLinkTest : public testing::Test {
protected:
    CabinetTargetLinkTest()
    {
        m_folder.MakeFolder("target/sub");
        m_folder.MakeFolder("outside");
        m_folder.WriteFile("outside/secret", "keep");
    }

    CString Target() const { return m_folder.Path(L"target\\").c_str(); }

    FileTestFolder m_folder;
};

TEST_F(CabinetTargetLinkTest, PlainFoldersAndNewNamesPass)
{
    EXPECT_FALSE(MeetsLinkBelow(Target(), L"new.txt"));
    EXPECT_FALSE(MeetsLinkBelow(Target(), L"sub\\new.txt"));
    EXPECT_FALSE(MeetsLinkBelow(Target(), L"missing\\deeper\\new.txt"));
    m_folder.WriteFile("target/sub/old.txt");
    EXPECT_FALSE(MeetsLinkBelow(Target(), L"sub/old.txt"));
}

TEST_F(CabinetTargetLinkTest, ALinkOnTheWayOrInPlaceOfTheFileIsMet)
{
    fs::create_directory_symlink(m_folder.Native("outside"), m_folder.Native("target/away"));
    fs::create_symlink(m_folder.Native("outside/secret"), m_folder.Native("target/sub/file"));
    fs::create_symlink(m_folder.Native("nowhere"), m_folder.Native("target/dangling"));
    EXPECT_TRUE(MeetsLinkBelow(Target(), L"away\\secret"));
    EXPECT_TRUE(MeetsLinkBelow(Target(), L"away\\new\\x"));
    EXPECT_TRUE(MeetsLinkBelow(Target(), L"sub\\file"));
    EXPECT_TRUE(MeetsLinkBelow(Target(), L"dangling"));
}

TEST_F(CabinetTargetLinkTest, TheTargetFolderItselfMayBeALink)
{
    fs::create_directory_symlink(m_folder.Native("outside"), m_folder.Native("chosen"));
    EXPECT_FALSE(MeetsLinkBelow(m_folder.Path(L"chosen\\").c_str(), L"secret"));
}
