#include "controls/ShellHelpers.h"

#include "platform/profile/Registry.h"
#include "platform/ui/shell/ShellExecute.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Runs = std::vector<RecordingPrograms::ProgramRun>;

// Stand-ins of the desktop's opener and of its MIME query, with the desktop entries of the test's own
// data folder and the program's class-root keys in its own user data folder.
class ShellHelpersTest : public testing::Test {
protected:
    ShellHelpersTest() { m_programs.AddRecorder("browser"); }

    // The desktop's browser of HTML files, run by the Exec line given, its entry in the data folder.
    void SetBrowser(const RecordingPrograms& programs, const std::string& exec) const
    {
        programs.AddPrinter("xdg-mime", "query default text/html", "browser.desktop\n");
        const std::filesystem::path applications = m_programs.Scratch() / "data" / "applications";
        std::filesystem::create_directories(applications);
        std::ofstream(applications / "browser.desktop") << "[Desktop Entry]\nExec=" << exec << "\n";
    }

    static LONG WriteDefault(const wchar_t* keyName, const std::wstring& value)
    {
        HKEY key = nullptr;
        if (const LONG error = RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr))
            return error;
        const LONG error = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return error;
    }

    RecordingPrograms m_programs;
    ScopedEnvironment m_home{{"VANTOR_HOME", (m_programs.Scratch() / "home").c_str()},
        {"XDG_DATA_HOME", (m_programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (m_programs.Scratch() / "none").c_str()}};
};

}  // namespace

TEST_F(ShellHelpersTest, ATargetTheDesktopOpensRunsNothingElse)
{
    m_programs.AddRecorder("xdg-open");
    SetBrowser(m_programs, "browser %u");
    EXPECT_GT(ShellOpen(L"https://example.org/page", SW_SHOWMAXIMIZED), 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), (Runs{{"xdg-open", "https://example.org/page"}}));
    EXPECT_EQ(m_programs.WaitForRuns(2, std::chrono::milliseconds(300)).size(), 1u);
}

TEST_F(ShellHelpersTest, WhenTheDesktopFailsTheBrowserGetsTheTargetAsOneArgument)
{
    // Without a handler program of the desktop, every target falls to the browser's command line.
    const struct {
        const char* exec;
        const wchar_t* target;
        Runs runs;
    } cases[] = {
        {"browser --new-window %u", L"https://example.org/a b", {{"browser", "--new-window", "https://example.org/a b"}}},
        {"browser %U --private", L"www.example.org", {{"browser", "www.example.org"}}},
        {"browser", L"www.example.org", {{"browser", "www.example.org"}}},
        {"browser %u", L"https://example.org/?q=\"x\" y\";$(id)`id`", {{"browser", "https://example.org/?q=\"x\" y\";$(id)`id`"}}},
        {"browser %u", L"C:\\folder\\", {{"browser", "C:\\folder\\"}}},
        {"browser %u", L"\u05e9\u05dc\u05d5\u05dd.example", {{"browser", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d.example"}}},
    };
    for (const auto& test : cases) {
        const RecordingPrograms programs;
        programs.AddRecorder("browser");
        SetBrowser(programs, test.exec);
        EXPECT_GT(ShellOpen(test.target, SW_SHOWNORMAL), 31) << test.exec;
        EXPECT_EQ(programs.WaitForRuns(1), test.runs) << test.exec;
    }
}

TEST(BrowserCommandLine, ThePlaceholderIsCutAndTheTargetAppendedInQuotes)
{
    const struct {
        const wchar_t* command;
        const wchar_t* target;
        const wchar_t* line;
    } cases[] = {
        {L"\"C:\\Browser\\run.exe\" -osint -url \"%1\"", L"www.example.org",
            L"\"C:\\Browser\\run.exe\" -osint -url  \"www.example.org\""},
        {L"browser %1 --flag \"%1\"", L"a", L"browser %1 --flag  \"a\""},
        {L"browser --new-window %1", L"a b", L"browser --new-window  \"a b\""},
        {L"browser", L"x", L"browser \"x\""},
        {L"browser %1", L"say \"hi\"", L"browser  \"say \\\"hi\\\"\""},
        {L"browser %1", L"C:\\folder\\", L"browser  \"C:\\folder\\\\\""},
        {L"browser %1", L"", L"browser  \"\""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(BrowserCommandLine(test.command, test.target), CString(test.line)) << test.command;
}

TEST_F(ShellHelpersTest, WithoutAnHtmlClassTheShellsFailureComesBackAndNothingRuns)
{
    m_programs.AddPrinter("xdg-mime", "query default text/plain", "editor.desktop\n");
    EXPECT_EQ(ShellOpen(L"no-such-file.txt", SW_SHOWNORMAL), SE_ERR_FNF);
    EXPECT_EQ(ShellOpen(L"vantor-helper:run", SW_SHOWNORMAL), SE_ERR_ACCESSDENIED);
    EXPECT_TRUE(m_programs.WaitForRuns(1, std::chrono::milliseconds(300)).empty());
}

TEST_F(ShellHelpersTest, AClassDefaultLongerThan129CharactersReadsEmpty)
{
    const struct {
        std::size_t length;
        std::size_t read;
    } cases[] = {{0, 0}, {1, 1}, {129, 129}, {130, 0}, {400, 0}};
    for (const auto& test : cases) {
        ASSERT_EQ(WriteDefault(L"VantorTest\\Value", std::wstring(test.length, L'v')), ERROR_SUCCESS);
        wchar_t out[260];
        out[0] = L'x';
        EXPECT_EQ(ReadClassesRootDefault(HKEY_CLASSES_ROOT, L"VantorTest\\Value", out), ERROR_SUCCESS);
        EXPECT_EQ(std::wstring(out), std::wstring(test.read, L'v')) << test.length;
    }
    wchar_t out[260];
    out[0] = L'x';
    EXPECT_EQ(ReadClassesRootDefault(HKEY_CLASSES_ROOT, L"VantorTest\\Missing", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(std::wstring(out), L"");
}

TEST_F(ShellHelpersTest, ShowFileInExplorerOpensTheFolderOfTheQuotedPath)
{
    m_programs.AddRecorder("xdg-open");
    const std::filesystem::path folder = m_programs.Scratch() / "a folder, with blanks";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "the file.txt") << "x";
    const CString path = WindowsPathFromNative((folder / "the file.txt").string()).c_str();
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShowFileInExplorer(path, SW_SHOWNORMAL)), 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), (Runs{{"xdg-open", folder.string()}}));
}
