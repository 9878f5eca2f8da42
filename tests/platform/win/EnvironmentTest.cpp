/*
 * Checks what GetEnvironmentVariable returns, writes and reports for set, empty and missing
 * variables. The fixture holds a ScopedEnvironment with the test variables, and a table runs them
 * through different buffer sizes. Separate tests cover the size query without a buffer and the
 * value of USERPROFILE, which is derived from HOME when it is not set itself.
 */
#include "platform/win/processes/Environment.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

class EnvironmentTest : public testing::Test {
protected:
    // The two names that differ only in case hold different values, so a lookup that ignores case
    // too early is noticed. The null entry is the one expected to be reported as not found.
    const ScopedEnvironment m_environment{
        {"VANTOR_TEST_VALUE", "abc"},
        {"VANTOR_TEST_EMPTY", ""},
        {"VANTOR_TEST_TEXT", "\xC3\xA9\xE2\x82\xAC"},
        {"VANTOR_TEST_CASE", "upper"},
        {"vantor_test_case", "lower"},
        {"VANTOR_TEST_MISSING", nullptr},
    };
};

TEST_F(EnvironmentTest, ResultsFollowTheBufferSizeConventions)
{
    // The result leaves out the terminator when the value fits and counts it when it does not. For
    // "abc", size 4 gives 3, while size 3 gives 4 and leaves the buffer alone.
    const struct {
        const wchar_t* name;
        DWORD size;
        DWORD result;
        DWORD error;  // the last error where the result alone does not tell
        std::wstring buffer;
    } cases[] = {
        {L"VANTOR_TEST_VALUE", 10, 3, ERROR_SUCCESS, L"abc"},
        {L"VANTOR_TEST_VALUE", 4, 3, ERROR_SUCCESS, L"abc"},
        {L"VANTOR_TEST_VALUE", 3, 4, ERROR_SUCCESS, L"untouched"},
        {L"VANTOR_TEST_VALUE", 0, 4, ERROR_SUCCESS, L"untouched"},
        {L"vantor_test_value", 10, 3, ERROR_SUCCESS, L"abc"},
        {L"VANTOR_TEST_CASE", 10, 5, ERROR_SUCCESS, L"upper"},
        {L"vantor_test_case", 10, 5, ERROR_SUCCESS, L"lower"},
        {L"VANTOR_TEST_TEXT", 10, 2, ERROR_SUCCESS, L"\u00E9\u20AC"},
        {L"VANTOR_TEST_EMPTY", 10, 0, ERROR_SUCCESS, L""},
        {L"VANTOR_TEST_MISSING", 10, 0, ERROR_ENVVAR_NOT_FOUND, L"untouched"},
    };
    for (const auto& c : cases) {
        wchar_t buffer[16] = L"untouched";
        // An empty value and a missing one both return 0. Starting from an unrelated error shows
        // that the call itself sets ERROR_SUCCESS for the empty value.
        SetLastError(ERROR_ACCESS_DENIED);
        EXPECT_EQ(GetEnvironmentVariable(c.name, buffer, c.size), c.result) << c.name << " in " << c.size;
        if (c.result == 0) {
            EXPECT_EQ(GetLastError(), c.error) << c.name;
        }
        EXPECT_EQ(std::wstring(buffer), c.buffer) << c.name << " in " << c.size;
    }
}

TEST_F(EnvironmentTest, SizeIsAskedWithoutABuffer)
{
    EXPECT_EQ(GetEnvironmentVariable(L"VANTOR_TEST_VALUE", nullptr, 0), 4u);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetEnvironmentVariable(nullptr, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Environment, TheUserProfileIsTheHomeFolderUnlessSet)
{
    wchar_t buffer[64] = {};
    {
        // Both spellings are cleared, because a USERPROFILE inherited from the real environment
        // would otherwise win over HOME.
        const ScopedEnvironment home{{"HOME", "/home/teacher"}, {"USERPROFILE", nullptr}, {"UserProfile", nullptr}};
        EXPECT_EQ(GetEnvironmentVariable(L"UserProfile", buffer, 64), 13u);
        EXPECT_EQ(std::wstring(buffer), L"\\home\\teacher");
    }
    {
        // A value that is set is returned as it stands: its slash is not turned into a backslash,
        // unlike in the path taken from HOME.
        const ScopedEnvironment set{{"HOME", "/home/teacher"}, {"USERPROFILE", "/elsewhere"}};
        EXPECT_EQ(GetEnvironmentVariable(L"USERPROFILE", buffer, 64), 10u);
        EXPECT_EQ(std::wstring(buffer), L"/elsewhere");
    }
    // With HOME gone too there is nothing to derive the folder from.
    const ScopedEnvironment none{{"HOME", nullptr}, {"USERPROFILE", nullptr}};
    EXPECT_EQ(GetEnvironmentVariable(L"USERPROFILE", buffer, 64), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
}
