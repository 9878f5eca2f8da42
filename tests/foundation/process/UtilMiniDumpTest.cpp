#include "foundation/process/UtilMiniDump.h"

#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr wchar_t kVersion[] = L"24.71.0.1";

CString UniqueIdentifier()
{
    CString id;
    id.Format(L"MiniDumpTest_%d_", static_cast<int>(getpid()));
    return id;
}

// The reports in the data folder, by name.
std::vector<std::string> CrashReports(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dmp")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UtilMiniDump, TheReportIsNamedByDateProgramAndVersionAndNeverReplacesAnother)
{
    FileTestFolder folder;
    const CUtilMiniDump guard(L"Merova_Quintara", kVersion, [](const CString&) {});
    const CString first = guard.MakeReportPath(folder.Path().c_str(), L"17-12-2026");
    EXPECT_EQ(first, CString(folder.Path(L"17-12-2026-Problem_in_Merova_Quintara_24_71_0_1.dmp").c_str()));
    folder.WriteFile("17-12-2026-Problem_in_Merova_Quintara_24_71_0_1.dmp");
    EXPECT_EQ(guard.MakeReportPath(folder.Path().c_str(), L"17-12-2026"),
              CString(folder.Path(L"17-12-2026-Problem_in_Merova_Quintara_24_71_0_1 (2).dmp").c_str()));
}

TEST(UtilMiniDump, ASecondInstanceOpensTheMutexTheFirstMade)
{
    const CString id = UniqueIdentifier();
    const CUtilMiniDump first(id, kVersion, [](const CString&) {});
    EXPECT_FALSE(first.IsSecondInstance());
    const CUtilMiniDump second(id, kVersion, [](const CString&) {});
    EXPECT_TRUE(second.IsSecondInstance());
}

// The helper process crashes with a guard whose message goes into a file of the data folder.
void CrashWithGuard(const CString& id, const std::filesystem::path& home)
{
    const CUtilMiniDump guard(id, kVersion, [home](const CString& message) {
        std::wofstream(home / "message.txt") << static_cast<LPCTSTR>(message);
    });
    std::raise(SIGSEGV);
}

bool EndedByTheCrash(int status)
{
    return testing::KilledBySignal(SIGSEGV)(status) || testing::ExitedWithCode(128 + SIGSEGV)(status);
}

TEST(UtilMiniDumpDeathTest, ACrashWritesAReportInTheDataFolderAndTellsWhere)
{
    // The helper is this process forked, so that it writes into this test's data folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    FileTestFolder folder;
    std::filesystem::create_directories(folder.Home());
    const CString id = UniqueIdentifier() + L"Crash";
    EXPECT_EXIT(CrashWithGuard(id, folder.Home()), EndedByTheCrash, "");
    EXPECT_EXIT(CrashWithGuard(id, folder.Home()), EndedByTheCrash, "");
    const std::vector<std::string> reports = CrashReports(folder.Home());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Crash_24_71_0_1 (2).dmp"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("Crash_24_71_0_1.dmp"), std::string::npos) << reports[1];
    std::wifstream in(folder.Home() / "message.txt");
    const std::wstring message{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
    EXPECT_NE(message.find(L"A problem report file has been generated and saved to:"), std::wstring::npos);
    EXPECT_NE(message.find(L"Crash_24_71_0_1 (2).dmp"), std::wstring::npos);
}

}  // namespace
}  // namespace test
