/*
 * Checks how an application object registers itself, gets its name and keeps its profile. Settings
 * are written to memory first and reach an XML file, in a folder named after the registry key,
 * when the instance exits or the object is destroyed. The fixture points the home folder at a
 * scratch folder, so each test has its own profile.
 */
#include "platform/mfc/WinApp.h"
#include "platform/profile/ProfileXml.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Gives an empty string when the file can't be opened.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class WinAppTest : public ::testing::Test {
protected:
    // Declared before the environment, which takes its path from here.
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
};

TEST_F(WinAppTest, IsTheMainThreadObjectAndSeenFromEveryThread)
{
    CWinApp app(L"Ravolux");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_EQ(app.m_nThreadID, GetCurrentThreadId());
    CWinApp* seen = nullptr;
    // A thread that the application object did not start must still find it. The join comes before
    // the value is read, so the two threads never touch it at once.
    std::thread([&] { seen = AfxGetApp(); }).join();
    EXPECT_EQ(seen, &app);
}

TEST_F(WinAppTest, NamedAfterTheProgramFileByDefault)
{
    CWinApp app;
    // The expected name is that of the test program itself, so it changes if that is renamed.
    EXPECT_EQ(app.m_strAppName, CString(L"test_platform"));
}

TEST_F(WinAppTest, ProfileLivesUnderTheRegistryKey)
{
    {
        // The inner scope matters: the file is written when this object goes, and the second
        // object then has to read it back.
        CWinApp app(L"Ravolux");
        app.SetRegistryKey(L"Merova");
        EXPECT_TRUE(app.WriteProfileString(L"Options", L"Language", L"Hebrew"));
        EXPECT_TRUE(app.WriteProfileInt(L"Options", L"FirstDayOfWeek", 1));
    }
    EXPECT_TRUE(std::filesystem::exists(m_home.Path() / "Merova" / "Ravolux.xml"));
    CWinApp again(L"Ravolux");
    again.SetRegistryKey(L"Merova");
    EXPECT_EQ(again.GetProfileString(L"Options", L"Language", L"English"), CString(L"Hebrew"));
    // The default, 2, differs from the stored 1, so a value that failed to load would show.
    EXPECT_EQ(again.GetProfileInt(L"Options", L"FirstDayOfWeek", 2), 1u);
    EXPECT_EQ(again.GetProfileString(L"Options", L"Missing", L"English"), CString(L"English"));
}

TEST_F(WinAppTest, ExitingTheInstanceWritesTheProfile)
{
    CWinApp app(L"Ravolux");
    app.SetRegistryKey(L"Merova");
    EXPECT_TRUE(app.WriteProfileInt(L"Options", L"FirstDayOfWeek", 1));
    const std::filesystem::path file = m_home.Path() / "Merova" / "Ravolux.xml";
    // Writing a value alone does not create the file yet; ExitInstance does.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(app.ExitInstance(), 0);
    // Compares the parsed contents, so the layout of the XML may change without breaking the test.
    EXPECT_EQ(ParseProfileXml(ReadFile(file)), (ProfileSections{{L"Options", {{L"FirstDayOfWeek", 1}}}}));
}
