/*
 * Checks that a command line is split by the Windows quoting rules and started as a program, and
 * that a missing program gives an error code. A recording program notes the arguments it receives,
 * which are then compared with the expected list.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/WinExec.h"
#include "tests/support/RecordingPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ProgramRun = RecordingPrograms::ProgramRun;

TEST(WinExec, StartsTheProgramWithTheArgumentsOfTheWindowsRules)
{
    // A backslash before a quote makes the quote literal, while two before a closing quote leave
    // one. Dollar signs, backquotes and single quotes arrive unchanged, as no shell reads the
    // line.
    const struct {
        const char* line;
        ProgramRun run;
    } cases[] = {
        {R"(recorder "a b" c\"d)", {"recorder", "a b", "c\"d"}},
        {R"(recorder "C:\dir\\" x)", {"recorder", R"(C:\dir\)", "x"}},
        {R"(recorder "https://example.org/?a=1&b=$(id);`x`" 'y')", {"recorder", "https://example.org/?a=1&b=$(id);`x`", "'y'"}},
        {"recorder \"\u00e9t\u00e9 \u00e0\"", {"recorder", "\u00e9t\u00e9 \u00e0"}},
    };
    for (const auto& test : cases) {
        // Made anew for each case, so that the runs compared are those of this line.
        const RecordingPrograms programs;
        programs.AddRecorder("recorder");
        // By Windows convention a result above 31 means success; lower values are error codes.
        EXPECT_GT(WinExec(test.line, 1), 31u) << test.line;
        EXPECT_EQ(programs.WaitForRuns(1), std::vector<ProgramRun>{test.run}) << test.line;
    }
}

TEST(WinExec, ReportsAProgramThatIsNotThere)
{
    const RecordingPrograms programs;
    EXPECT_EQ(WinExec("no-such-program x", 1), ERROR_FILE_NOT_FOUND);
    // The quotes keep the path with its space together; here the folder is missing, not just the
    // file, which gives a different code.
    EXPECT_EQ(WinExec(R"("C:\Program Files\x.exe" y)", 1), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(WinExec("", 1), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec((programs.Scratch().string() + "/not-a-program").c_str(), 1), ERROR_FILE_NOT_FOUND);
}
