/*
 * Checks that separators stand only between texts that are not empty, with a comma and space by
 * default and nothing at all for a null separator.
 */
#include "foundation/text/JoinTexts.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinTexts, LeavesOutTheEmptyOnes)
{
    EXPECT_EQ(JoinTexts({L"Math", L"", L"Art"}), CString(L"Math, Art"));
    EXPECT_EQ(JoinTexts({L"", L"Art", L""}), CString(L"Art"));
    EXPECT_EQ(JoinTexts({}), CString());
    EXPECT_EQ(JoinTextsWith(L" - ", {L"8:00", L"9:00"}), CString(L"8:00 - 9:00"));
    EXPECT_EQ(JoinTextsWith(nullptr, {L"A", L"", L"B"}), CString(L"AB"));
}

}  // namespace
