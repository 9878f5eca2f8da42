/*
 * Starts real child processes with CreateProcessW and checks what reaches them and what comes
 * back. The fixture's environment tells the probe program where to write its record and which code
 * to exit with. Run starts a command line and waits for its end; only then does Record read the
 * file and split it into the folder, the descriptors and the arguments. The tests of waiting and
 * of failed starts call CreateProcessW themselves, as they need the handles or the error.
 */
#include "platform/win/processes/ChildProcess.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class ChildProcessTest : public testing::Test {
protected:
    static std::wstring Probe()
    {
        // On Linux this link names the running test program, so the probe is expected in the same
        // folder, whatever the current folder is.
        return WindowsPathFromNative((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test_process_probe").string());
    }

    // What the probe wrote: its folder, its descriptors, then its arguments.
    std::vector<std::string> Record() const
    {
        std::ifstream in(m_record, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> lines;
        // The first two entries end with a newline and the arguments with a NUL, so an argument
        // may itself hold spaces or newlines. A record of "/w\n0 1 2 \nprog\0a b\0" gives "/w", "0
        // 1 2 ", "prog" and "a b".
        const std::size_t folderEnd = text.find('\n');
        const std::size_t descriptorsEnd = text.find('\n', folderEnd + 1);
        lines.push_back(text.substr(0, folderEnd));
        lines.push_back(text.substr(folderEnd + 1, descriptorsEnd - folderEnd - 1));
        for (std::size_t start = descriptorsEnd + 1; start < text.size();) {
            const std::size_t end = text.find('\0', start);
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Runs the command line to its end; its exit code.
    static DWORD Run(std::wstring commandLine, LPCWSTR folder, LPCWSTR application = nullptr)
    {
        STARTUPINFOW startup;
        startup.dwFlags = STARTF_FORCEONFEEDBACK;
        PROCESS_INFORMATION information;
        // CreateProcessW may write to the command line, which is why Run takes its own copy. An
        // empty line is passed as null, so that the application name alone decides what runs.
        EXPECT_TRUE(CreateProcessW(application, commandLine.empty() ? nullptr : commandLine.data(), nullptr, nullptr,
            FALSE, 0, nullptr, folder, &startup, &information))
            << GetLastError();
        // The limit of ten seconds turns a child that hangs into a failure instead of a stuck
        // test.
        EXPECT_EQ(WaitForSingleObject(information.hProcess, 10000), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &exitCode));
        // The child's main thread has the id of the process, as on Linux.
        EXPECT_EQ(information.dwProcessId, information.dwThreadId);
        // The thread and the process have a handle each, and both have to be closed.
        EXPECT_TRUE(CloseHandle(information.hThread));
        EXPECT_TRUE(CloseHandle(information.hProcess));
        return exitCode;
    }

    ScratchFolder m_folder;
    // Members are initialised in this order: the record's path needs the folder, and the
    // environment below needs the path.
    std::filesystem::path m_record = m_folder.Path() / "record";
    // An exit code other than 0 cannot be confused with the 0 that Run starts from.
    ScopedEnvironment m_environment{{"VANTOR_PROBE_RECORD", m_record.c_str()}, {"VANTOR_PROBE_EXIT", "7"}};
};

}  // namespace

TEST_F(ChildProcessTest, TheChildRunsInTheFolderWithTheArgumentsOfTheWindowsRules)
{
    std::filesystem::create_directories(m_folder.Path() / "work place");
    // A descriptor that this process would hand down if it did not close them.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are the standard streams, which the child is meant to have; only a higher
    // one can show a leak.
    ASSERT_GE(leaked, 3);
    const std::wstring line = L"\"" + Probe() + L"\" /upgrade \"a b\" c\\\"d \"e\\\\\"";
    EXPECT_EQ(Run(line, WindowsPathFromNative((m_folder.Path() / "work place").string()).c_str()), 7u);
    ::close(leaked);
    const std::vector<std::string> record = Record();
    // Guards the indexing and the iterator arithmetic below.
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[0], (m_folder.Path() / "work place").string());
    EXPECT_EQ(record[1], "0 1 2 ");
    const std::vector<std::string> arguments(record.begin() + 2, record.end());
    // The arguments are the line's as they are, the program's own name too.
    EXPECT_EQ(arguments, (std::vector<std::string>{WideToUtf8(Probe()), "/upgrade", "a b", "c\"d", "e\\"}));
}

TEST_F(ChildProcessTest, TheApplicationNameAloneIsTheProgramAndItsOnlyArgument)
{
    // Replaces the fixture's exit code of 7 for this test.
    const ScopedEnvironment code{{"VANTOR_PROBE_EXIT", "0"}};
    EXPECT_EQ(Run(L"", nullptr, Probe().c_str()), 0u);
    const std::vector<std::string> record = Record();
    // Folder, descriptors and the program's name: no further argument.
    ASSERT_EQ(record.size(), 3u);
    // Without a folder of its own the child starts in the folder of its parent.
    EXPECT_EQ(record[0], std::filesystem::current_path().string());
}

TEST_F(ChildProcessTest, AHandleIsSignalledOnlyOnceTheChildEnded)
{
    // A bare name without a path, so the program has to be searched for. It has to outlast the
    // checks up to the first wait.
    std::wstring line = L"sleep 0.3";
    STARTUPINFOW startup;
    PROCESS_INFORMATION information;
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &information));
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    // A timeout of 0 only asks for the state and returns at once.
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 0), WAIT_TIMEOUT);
    // Closing one handle leaves the other waitable.
    CloseHandle(information.hThread);
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(information.hProcess);
}

TEST_F(ChildProcessTest, AStartThatCannotBeIsReported)
{
    const std::filesystem::path plain = m_folder.Path() / "plain.txt";
    std::ofstream(plain) << "not a program";
    // An unknown name, a file that is no program, a path that leads nowhere and a missing start
    // folder: each has an error code of its own.
    const struct {
        std::wstring line;
        std::wstring folder;
        DWORD error;
    } cases[] = {
        {L"no-such-program-anywhere x", L"", ERROR_FILE_NOT_FOUND},
        {L"\"" + WindowsPathFromNative(plain.string()) + L"\"", L"", ERROR_BAD_FORMAT},
        {L"\"C:\\Program Files\\x.exe\"", L"", ERROR_PATH_NOT_FOUND},
        {L"sleep 0", WindowsPathFromNative((m_folder.Path() / "missing").string()), ERROR_DIRECTORY},
    };
    // Copied, because CreateProcessW needs a line it may write to and the table is constant.
    for (auto test : cases) {
        STARTUPINFOW startup;
        PROCESS_INFORMATION information;
        // Cleared, so that an error left by the case before cannot pass for this one's.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CreateProcessW(nullptr, test.line.data(), nullptr, nullptr, FALSE, 0, nullptr,
            test.folder.empty() ? nullptr : test.folder.c_str(), &startup, &information))
            << test.line;
        EXPECT_EQ(GetLastError(), test.error) << test.line;
        EXPECT_EQ(information.hProcess, nullptr);
    }
}
