/*
 * Checks how a command line is split into arguments, how an argument is quoted so that splitting
 * gives it back, and how CommandLineToArgvW hands out the result as memory the caller frees.
 */
#include "platform/win/processes/CommandLine.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/processes/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::wstring>;

}  // namespace

// Backslashes count only before a quote: a pair gives one, and an odd one left over makes the
// quote literal. So a\\\"b becomes a\"b, while in a\\\\"b c" the four give two and the quote opens
// a quoted part.
TEST(CommandLine, SplitsByTheWindowsRules)
{
    const struct {
        const wchar_t* line;
        Arguments arguments;
    } cases[] = {
        {LR"(prog "a b c" d e)", {L"prog", L"a b c", L"d", L"e"}},
        {LR"(prog a\\\b d"e f"g h)", {L"prog", LR"(a\\\b)", L"de fg", L"h"}},
        {LR"(prog a\\\"b c d)", {L"prog", LR"(a\"b)", L"c", L"d"}},
        {LR"(prog a\\\\"b c" d e)", {L"prog", LR"(a\\b c)", L"d", L"e"}},
        {LR"(prog "a""b" "")", {L"prog", L"a\"b", L""}},
        {LR"(prog "unclosed quote)", {L"prog", L"unclosed quote"}},
        {L"prog\ta \t b  ", {L"prog", L"a", L"b"}},
        // The program takes no escapes, and ends at its closing quote.
        {LR"("C:\Program Files\dir\" x)", {LR"(C:\Program Files\dir\)", L"x"}},
        {LR"("a b"c)", {L"a b", L"c"}},
        {LR"(C:\x\"y" z)", {LR"(C:\x\"y")", L"z"}},
        {L" leading", {L"", L"leading"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(SplitCommandLine(test.line), test.arguments) << test.line;
}

TEST(CommandLine, QuotedArgumentsComeBackWhole)
{
    // The argument that follows shows that the quoting also ends in the right place: an unescaped
    // backslash at the end of a quoted argument would swallow the closing quote and join the two.
    for (const std::wstring argument : {L"plain", L"", L"a b", L"say \"hi\"", L"C:\\dir\\", L"a\\\\\"b\\", L"\t",
             L"https://example.org/?q=\"x y\"&z=1;$(id)"}) {
        const Arguments split = SplitCommandLine(L"prog " + QuoteCommandLineArgument(argument) + L" next");
        EXPECT_EQ(split, (Arguments{L"prog", argument, L"next"})) << argument;
    }
    EXPECT_EQ(QuoteCommandLineArgument(L"plain"), L"plain");
    EXPECT_EQ(QuoteCommandLineArgument(L"a b"), L"\"a b\"");
}

TEST(CommandLine, ArgvIsOneBlockThatLocalFreeReleases)
{
    // The number of blocks before the call, to compare with after the release.
    const std::size_t blocks = GlobalBlocksInUse();
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(LR"(prog "a b" c)", &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::wstring(argv[0]), L"prog");
    EXPECT_EQ(std::wstring(argv[1]), L"a b");
    EXPECT_EQ(std::wstring(argv[2]), L"c");
    // The array ends with a null pointer after the counted arguments.
    EXPECT_EQ(argv[3], nullptr);
    // LocalFree answers null when it succeeds.
    EXPECT_EQ(LocalFree(argv), nullptr);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

TEST(CommandLine, AnEmptyLineIsTheProgramFile)
{
    // Room for paths longer than MAX_PATH, so that the expected name is not cut.
    wchar_t program[MAX_PATH * 4] = {};
    GetModuleFileName(nullptr, program, MAX_PATH * 4);
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(L"", &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::wstring(argv[0]), program);
    LocalFree(argv);

    SetLastError(ERROR_SUCCESS);
    // The count has nowhere to go without the pointer, so the call fails even though the line is
    // good.
    EXPECT_EQ(CommandLineToArgvW(L"prog", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
