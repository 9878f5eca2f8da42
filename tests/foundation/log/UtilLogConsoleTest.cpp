/*
 * Checks which kinds of error output the console sink writes to and what the lines look like.
 * ErrorOutput leads the process's error output into a pipe or file, WriteEntries sends two entries
 * through a new sink, and the text is read back once the old output has been restored. The sink
 * has to be created while the output is redirected.
 */
#include "foundation/log/UtilLogConsole.h"
#include "foundation/log/UtilLogs.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The error output led elsewhere for one test, as the program finds it when it starts.
class ErrorOutput {
public:
    explicit ErrorOutput(int descriptor)
        : m_saved(dup(STDERR_FILENO))
    {
        // Takes over the descriptor: after the copy the original is closed, so the error output is
        // the sole holder of that end.
        dup2(descriptor, STDERR_FILENO);
        close(descriptor);
    }
    ~ErrorOutput()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

private:
    int m_saved;
};

// What is in the pipe so far.
std::string Drain(int descriptor)
{
    // Without this flag, read would wait for more for as long as some write end is open. An empty
    // pipe now gives -1, a closed one 0, and both end the loop.
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

void WriteEntries(CUtilLog* console)
{
    CUtilLogs logs(true);
    logs.Add(console);
    // Just the message parts reach the console, joined by a blank and encoded as UTF-8; "user"
    // does not appear in the expected text.
    WriteLog2(logs, 1, L"user", L"Could not open", L"Caf\u00E9 \U0001F600.xml");
    WriteLog3(logs, 3, L"", L"", static_cast<DWORD>(5), L"parts");
}

TEST(UtilLogConsoleTest, APipeGetsTheMessagesOneLineEach)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    {
        ErrorOutput output(ends[1]);
        WriteEntries(new CUtilLogConsole);
    }
    EXPECT_EQ(Drain(ends[0]), "Could not open Caf\xC3\xA9 \xF0\x9F\x98\x80.xml\n5 parts\n");
    close(ends[0]);
}

// What the sink of that reach leaves in an error output led into a file.
std::string WrittenIntoAFile(CUtilLogConsole::Reach reach)
{
    const ScratchFolder scratch;
    const std::string path = (scratch.Path() / "errors.txt").string();
    {
        ErrorOutput output(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        WriteEntries(new CUtilLogConsole(reach));
    }
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(UtilLogConsoleTest, AnErrorOutputIntoAFileIsNoConsole)
{
    // With this reach a file stays empty, while the other reach writes the same two lines as into
    // the pipe.
    EXPECT_EQ(WrittenIntoAFile(CUtilLogConsole::Reach::terminalOrPipe), "");
}

TEST(UtilLogConsoleTest, ACommandLineRunWritesIntoAFileToo)
{
    EXPECT_EQ(WrittenIntoAFile(CUtilLogConsole::Reach::anyErrorOutput),
              "Could not open Caf\xC3\xA9 \xF0\x9F\x98\x80.xml\n5 parts\n");
}

TEST(UtilLogConsoleTest, AConsoleWhoseReaderHasGoneDoesNotEndTheProgram)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With no reader left, a write fails and raises SIGPIPE, which by default ends the process.
    close(ends[0]);
    ErrorOutput output(ends[1]);
    WriteEntries(new CUtilLogConsole);
    sigset_t pending;
    // A signal that was merely blocked would still be waiting here and strike once unblocked, so
    // none may be pending.
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace
