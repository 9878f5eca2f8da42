#include "app/VantorUpgrade.h"

#include "tests/support/FileTestFolder.h"
#include "tests/support/RecordingPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace test {
namespace {

// An installation with its program, a stand-in that records its runs, and an upgrade folder beside it.
class UpgradeTest : public testing::Test {
protected:
    UpgradeTest()
    {
        m_programs.AddRecorder("vantor");
        m_folder.MakeFolder("install/Upgrade/Sub");
        m_folder.WriteFile("install/vantor", "the old program");
        m_folder.WriteFile("install/Upgrade/Sub/a.txt", "new a");
        m_folder.WriteFile("install/Upgrade/b.txt", "new b");
        std::filesystem::copy_file(m_programs.Scratch().parent_path() / "bin" / "vantor",
                                   m_folder.Native("install/Upgrade/vantor"));
    }

    RecordingPrograms m_programs;
    FileTestFolder m_folder;
};

TEST_F(UpgradeTest, CopiesEveryFileIntoTheInstallationAndStartsTheInstalledProgramOnce)
{
    ASSERT_TRUE(CopyUpgradeFiles(m_folder.Path(L"install\\Upgrade\\vantor").c_str()));
    EXPECT_EQ(m_folder.ReadFile("install/Sub/a.txt"), "new a");
    EXPECT_EQ(m_folder.ReadFile("install/b.txt"), "new b");
    EXPECT_NE(m_folder.ReadFile("install/vantor"), "the old program");
    const auto runs = m_programs.WaitForRuns(2, std::chrono::milliseconds(500));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], RecordingPrograms::ProgramRun{"vantor"});
}

TEST_F(UpgradeTest, AProgramOutsideAnUpgradeFolderOfTheInstallationCopiesNothing)
{
    m_folder.MakeFolder("install/Other");
    m_folder.WriteFile("install/Other/c.txt", "c");
    m_folder.WriteFile("install/Other/vantor", "another program");
    m_folder.MakeFolder("elsewhere/Upgrade");
    m_folder.WriteFile("elsewhere/Upgrade/vantor", "a program without an installation");
    for (const wchar_t* program : {L"install\\Other\\vantor", L"elsewhere\\Upgrade\\vantor"}) {
        EXPECT_FALSE(CopyUpgradeFiles(m_folder.Path(program).c_str())) << program;
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("install/c.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("elsewhere/vantor")));
    EXPECT_EQ(m_folder.ReadFile("install/vantor"), "the old program");
    EXPECT_TRUE(m_programs.WaitForRuns(1, std::chrono::milliseconds(200)).empty());
}

}  // namespace
}  // namespace test
