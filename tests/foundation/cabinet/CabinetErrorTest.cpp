/*
 * Checks how CError turns two sources of failure, the platform record that a cabinet library fills
 * in and the program's own code, into one state and one text. Each test builds a fresh error over
 * the same table of texts, sets one or both sides, and then reads back HasFailed and
 * GetLastErrorText.
 */
#include "foundation/cabinet/CabinetError.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cerrno>

using Cabinet::CError;
using Cabinet::CErrorText;

namespace {

constexpr CErrorText kTexts[] = {
    {0, L"Success"},
    {1, L"Library failure"},
    {1001, L"Own failure"},
};

}  // namespace

TEST(CabinetError, NothingWrongIsSuccess)
{
    CError error(kTexts);
    EXPECT_FALSE(error.HasFailed());
    EXPECT_EQ(error.GetLastErrorText(), L"Success");
}

TEST(CabinetError, TheOwnCodeComesBeforeTheLibrarysAndCarriesItsErrorNumber)
{
    struct Case {
        int libraryCode;
        int libraryNumber;
        int ownCode;
        int ownNumber;
        const wchar_t* text;
    };
    // An own code replaces the library's text, but the library's error number still shows unless
    // an own number is given: 1001 with ENOENT ends in "Error 2", and with EACCES in "Error 13".
    // Codes missing from kTexts, such as 7 and 4242, give "Unknown error".
    const Case cases[] = {
        {1, 0, 0, 0, L"Library failure"},
        {1, ENOENT, 0, 0, L"Library failure\nError 2: No such file or directory"},
        {1, ENOENT, 1001, 0, L"Own failure\nError 2: No such file or directory"},
        {1, ENOENT, 1001, EACCES, L"Own failure\nError 13: Permission denied"},
        {0, 0, 1001, 0, L"Own failure"},
        {7, 0, 0, 0, L"Unknown error"},
        {0, 0, 4242, 0, L"Unknown error"},
    };
    for (const Case& test : cases) {
        CError error(kTexts);
        *error.GetPlatformRecord() = {test.libraryCode, test.libraryNumber, test.libraryCode != 0};
        if (test.ownCode)
            error.SetOwn(test.ownCode, test.ownNumber);
        EXPECT_TRUE(error.HasFailed());
        EXPECT_EQ(error.GetLastErrorText(), test.text);
    }
}

TEST(CabinetError, ClearingForgetsBothSides)
{
    CError error(kTexts);
    *error.GetPlatformRecord() = {1, ENOENT, TRUE};
    error.SetOwn(1001, EACCES);
    error.Clear();
    EXPECT_FALSE(error.HasFailed());
    EXPECT_EQ(error.GetOwnCode(), 0);
    EXPECT_EQ(error.GetLastErrorText(), L"Success");
}
