/*
 * Checks what opening a target hands to the desktop's handler program, and what is refused before
 * any program starts. A recorder named xdg-open takes the handler's place and notes its argument,
 * so tests compare whole lists of runs: a split argument, a changed character or an extra start
 * shows up as a difference. Success is an answer above 32, and refusals are told apart by their
 * SE_ERR codes. As the handler runs as a separate program, checks wait for its record.
 */
#include "platform/ui/shell/HtmlHelp.h"
#include "platform/ui/shell/ShellExecute.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "tests/support/RecordingPrograms.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The one run of the handler, with the target it was given.
std::vector<RecordingPrograms::ProgramRun> Opened(const std::string& target)
{
    return {RecordingPrograms::ProgramRun{"xdg-open", target}};
}

class ShellExecuteTest : public testing::Test {
protected:
    // Without this recorder an address has no handler and the answer would be SE_ERR_NOASSOC.
    ShellExecuteTest() { m_programs.AddRecorder("xdg-open"); }

    // The returned handle is really a number, so it is converted for comparison with 32 and the
    // error codes.
    static INT_PTR Open(const std::wstring& target, LPCWSTR parameters = nullptr, LPCWSTR folder = nullptr)
    {
        return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), parameters, folder, SW_SHOWNORMAL));
    }

    // Any folder in the name must exist already, as only the file is created. The stream is a
    // temporary, so the file is written and closed before the path is returned.
    std::filesystem::path MakeFile(const std::string& name) const
    {
        const std::filesystem::path file = m_programs.Scratch() / name;
        std::ofstream(file) << "x";
        return file;
    }

    static std::wstring ProgramPath(const std::filesystem::path& path) { return WindowsPathFromNative(path.string()); }

    RecordingPrograms m_programs;
};

}  // namespace

TEST_F(ShellExecuteTest, AnAddressReachesTheHandlerAsOneArgument)
{
    // Spaces, quotes, $(...) and backquotes would be split or run if a shell saw the text. The
    // upper-case scheme and the %20 must also arrive unchanged.
    for (const char* address : {"https://example.org/a b?q=\"quoted\"&r='single'",
             "http://example.org/;$(touch pwned)`id`|cat>x", "mailto:someone@example.org?subject=Hello there",
             "FTP://example.org/file", "file:///tmp/a%20b"}) {
        // A fresh recorder for each address keeps the list at one run, so earlier addresses cannot
        // satisfy the check.
        const RecordingPrograms programs;
        programs.AddRecorder("xdg-open");
        EXPECT_GT(Open(std::wstring(address, address + std::strlen(address))), 32) << address;
        EXPECT_EQ(programs.WaitForRuns(1), Opened(address)) << address;
    }
}

// The answer depends on why a target is refused: an unaccepted scheme gives access denied, a
// leading dash or empty text is a file not found, and a verb other than open on a good address has
// no association. A null verb is treated as open.
TEST_F(ShellExecuteTest, TargetsThatCouldRunOrSteerAProgramStartNothing)
{
    const struct {
        const wchar_t* target;
        const wchar_t* verb;
        INT_PTR answer;
    } cases[] = {
        {L"javascript:alert(1)", L"open", SE_ERR_ACCESSDENIED},
        {L"data:text/html,<script>alert(1)</script>", nullptr, SE_ERR_ACCESSDENIED},
        {L"vantor-helper:run?x", L"open", SE_ERR_ACCESSDENIED},
        {L"-x", L"open", SE_ERR_FNF},
        {L"--help", nullptr, SE_ERR_FNF},
        {L"https://example.org/", L"print", SE_ERR_NOASSOC},
        {L"C:\\Windows\\notepad.exe", L"open", SE_ERR_PNF},
        {L"", L"open", SE_ERR_FNF},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, test.verb, test.target, nullptr, nullptr, SW_SHOWNORMAL)),
            test.answer)
            << test.target;
    }
    // Only the address opened after them reaches the handler.
    ASSERT_GT(Open(L"https://example.org/after"), 32);
    // Waits for the expected run first, so the short wait that follows only has to cover a stray
    // second one. It should time out with the single run still in the list.
    m_programs.WaitForRuns(1);
    EXPECT_EQ(m_programs.WaitForRuns(2, std::chrono::milliseconds(300)), Opened("https://example.org/after"));
}

TEST_F(ShellExecuteTest, AFileIsOpenedByItsNativePath)
{
    const std::filesystem::path file = MakeFile("report; $(id) 'final'.txt");
    EXPECT_GT(Open(ProgramPath(file)), 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), Opened(file.string()));
}

TEST_F(ShellExecuteTest, AFileNamedLikeAnOptionIsPassedAsAPath)
{
    // A bare -rf would be read as options by the handler, so the existing file must be passed as
    // ./-rf. The text alone does not decide: -x, which names no file, is refused.
    MakeFile("-rf");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_programs.Scratch());
    const INT_PTR answer = Open(L"-rf");
    // The working folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(before);
    EXPECT_GT(answer, 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), Opened("./-rf"));
}

TEST_F(ShellExecuteTest, ARelativeFileIsFoundInTheFolderGiven)
{
    const std::filesystem::path file = MakeFile("notes.txt");
    EXPECT_GT(Open(L"notes.txt", nullptr, ProgramPath(m_programs.Scratch()).c_str()), 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), Opened(file.string()));
    // The folder exists here, so the answer shows that the joined path is looked up before the
    // handler starts.
    EXPECT_EQ(Open(L"missing.txt", nullptr, ProgramPath(m_programs.Scratch()).c_str()), SE_ERR_FNF);
}

TEST_F(ShellExecuteTest, ExplorerSelectOpensTheFolderOfThePath)
{
    std::filesystem::create_directories(m_programs.Scratch() / "a folder");
    const std::filesystem::path file = MakeFile("a folder/the file.txt");
    // The path is quoted because it contains spaces. Selecting a file comes down to opening its
    // parent, so the handler receives the folder without the file name.
    const std::wstring parameters = L"/select,\"" + ProgramPath(file) + L"\"";
    EXPECT_GT(Open(L"explorer.exe", parameters.c_str()), 32);
    EXPECT_EQ(m_programs.WaitForRuns(1), Opened((m_programs.Scratch() / "a folder").string()));

    // The parent of gone.txt exists, so the refusal comes from the file itself. The upper-case
    // program name shows that case is ignored.
    const std::wstring missing = L"/select,\"" + ProgramPath(m_programs.Scratch() / "gone.txt") + L"\"";
    EXPECT_EQ(Open(L"EXPLORER.EXE", missing.c_str()), SE_ERR_FNF);
    EXPECT_EQ(Open(L"explorer.exe", L"/e,C:\\"), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, WithoutAHandlerProgramThereIsNoAssociation)
{
    // This newer set has no xdg-open and hides the fixture's recorder while it lives.
    const RecordingPrograms empty;
    EXPECT_EQ(Open(L"https://example.org/"), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, HelpFilesOpenWithTheDesktopAndGiveNoWindow)
{
    const std::filesystem::path file = MakeFile("Guide.chm");
    // The part from :: on names a topic inside the help file and must be cut off before the file
    // is opened. The result is null on success too, so only the recorded run proves the opening.
    EXPECT_EQ(HtmlHelpW(nullptr, (ProgramPath(file) + L"::/start.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(m_programs.WaitForRuns(1), Opened(file.string()));
    // Other commands open nothing.
    EXPECT_EQ(HtmlHelpW(nullptr, ProgramPath(file).c_str(), 0x000F, 0), nullptr);
    EXPECT_EQ(m_programs.WaitForRuns(2, std::chrono::milliseconds(300)).size(), 1u);

    // With no one to answer, the box that reports a missing file writes to the error stream.
    const std::wstring missing = ProgramPath(m_programs.Scratch() / "Missing.chm");
    // Capture starts just before the call and ends after it, so the text compared holds this one
    // report.
    testing::internal::CaptureStderr();
    EXPECT_EQ(HtmlHelpW(nullptr, missing.c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Help: Cannot open the help file \"" + WideToUtf8(missing) + "\".\n");
}
