#include "platform/win/Environment.h"
#include "platform/win/ErrorCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class EnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("VANTOR_TEST_VALUE", "abc", 1);
        setenv("VANTOR_TEST_EMPTY", "", 1);
        setenv("VANTOR_TEST_TEXT", "\xC3\xA9\xE2\x82\xAC", 1);
        setenv("VANTOR_TEST_CASE", "upper", 1);
        setenv("vantor_test_case", "lower", 1);
    }

    void TearDown() override
    {
        for (const char* name : {"VANTOR_TEST_VALUE", "VANTOR_TEST_EMPTY", "VANTOR_TEST_TEXT", "VANTOR_TEST_CASE", "vantor_test_case"})
            unsetenv(name);
    }
};

TEST_F(EnvironmentTest, ResultsFollowTheBufferSizeConventions)
{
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
