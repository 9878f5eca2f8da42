#include "app/VantorCommandLine.h"

#include "document/VantorFileDesc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<CString> arguments;
    CString file;
    CString lastSwitch;
    bool exportRun;
    CString exportTarget;
    bool saveAs;
    CString saveAsTarget;
    int port;
};

class VantorCommandLineTable : public testing::TestWithParam<CommandLineCase> {};

TEST_P(VantorCommandLineTable, ReadsTheSwitchesAndTheirValues)
{
    const CommandLineCase& c = GetParam();
    CVantorCommandLine line;
    line.Parse(c.arguments);
    EXPECT_EQ(line.m_strFileName, c.file);
    EXPECT_EQ(line.m_strLastSwitch, c.lastSwitch);
    EXPECT_EQ(line.m_bExport, c.exportRun);
    EXPECT_EQ(line.m_strExportTarget, c.exportTarget);
    EXPECT_EQ(line.m_bSaveAs, c.saveAs);
    EXPECT_EQ(line.m_strSaveAsTarget, c.saveAsTarget);
    EXPECT_EQ(line.m_nServerPort, c.port);
}

INSTANTIATE_TEST_SUITE_P(Cases, VantorCommandLineTable,
    testing::Values(
        CommandLineCase{"SaveAsInAnyCaseKeepsTheTargetsCase", {L"/a/In.plorx8", L"-SaveAs", L"/b/Out File.PLORX8"},
            L"\\a\\In.plorx8", L"saveas", false, L"", true, L"\\b\\Out File.PLORX8", 0},
        CommandLineCase{"ServerWithSeparator", {L"-server:2000"}, L"", L"server:2000", false, L"", false, L"", 2000},
        CommandLineCase{"ServerAlone", {L"-server"}, L"", L"server", false, L"", false, L"", 0},
        CommandLineCase{"ServerWithoutSeparatorLosesTheFirstDigit", {L"-server2000"}, L"", L"server2000", false, L"",
            false, L"", 0},
        CommandLineCase{"ServerWithWordAfterSixLetters", {L"-servers:1"}, L"", L"servers:1", false, L"", false, L"", 0},
        CommandLineCase{"ExportTakesTheOneArgumentAfterIt", {L"-exp", L"/a", L"/b"}, L"\\b", L"exp", true, L"\\a",
            false, L"", 0},
        CommandLineCase{"SaveAsWithoutAValueTakesNoSwitch", {L"/f", L"-saveas", L"-password", L"p"}, L"\\f",
            L"password", false, L"", true, L"", 0},
        CommandLineCase{"ExportLongForm", {L"/f.plorx8", L"-export", L"/d.xml"}, L"\\f.plorx8", L"export", true,
            L"\\d.xml", false, L"", 0},
        CommandLineCase{"UnknownSwitchTakesNoValue", {L"/f", L"-colour", L"/x"}, L"\\f", L"colour", false, L"", false,
            L"", 0},
        CommandLineCase{"SlashIsAPathNotASwitch", {L"/upgrade"}, L"\\upgrade", L"", false, L"", false, L"", 0}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(VantorCommandLine, APasswordBeforeTheFileIsKeptOnlyAsItsDigest)
{
    CVantorCommandLine line;
    line.Parse({L"-password", L"secret", L"/a/week.plorx8"});
    EXPECT_EQ(line.m_strPasswordDigest, GetPasswordDigest(L"secret"));
    EXPECT_EQ(line.m_nPasswordLength, 6);
    EXPECT_EQ(line.m_strFileName, L"\\a\\week.plorx8");
    EXPECT_TRUE(line.m_problems.empty());

    CVantorCommandLine none;
    none.Parse({L"/a"});
    EXPECT_FALSE(none.HasPassword());
}

TEST(VantorCommandLine, NamesEachUnknownSwitchButNeverAPassword)
{
    CVantorCommandLine line;
    line.Parse({L"/f", L"-help", L"-Password=secret", L"-upgrade", L"-server:80"});
    ASSERT_EQ(line.m_problems.size(), 2u);
    EXPECT_EQ(line.m_problems[0].Left(6), L"-help ");
    EXPECT_EQ(line.m_problems[1].Left(13), L"-password... ");
    for (const CString& problem : line.m_problems)
        EXPECT_EQ(problem.Find(L"secret"), -1);
}

TEST(VantorCommandLine, SetsTheFlagsOfTheWordsWithoutValues)
{
    CVantorCommandLine line;
    line.Parse({L"-UPGRADE", L"-service", L"-vault", L"-gcal"});
    EXPECT_TRUE(line.m_bUpgrade);
    EXPECT_TRUE(line.m_bService);
    EXPECT_TRUE(line.m_bVault);
    EXPECT_TRUE(line.m_bGcal);
    EXPECT_TRUE(line.m_strFileName.IsEmpty());
}

TEST(VantorCommandLine, MakesARelativePathAbsoluteAgainstTheCurrentFolder)
{
    CVantorCommandLine line;
    line.Parse({L"school/./week.plorx8", L"-saveas", L"../copy.plorx8"});
    const std::filesystem::path here = std::filesystem::current_path();
    const auto programForm = [](const std::filesystem::path& path) {
        CString text(path.wstring().c_str());
        text.Replace(L'/', L'\\');
        return text;
    };
    EXPECT_EQ(line.m_strFileName, programForm(here / "school" / "week.plorx8"));
    EXPECT_EQ(line.m_strSaveAsTarget, programForm((here.parent_path() / "copy.plorx8").lexically_normal()));
}

}  // namespace
}  // namespace test
