/*
 * Checks the asterisks shown in place of a password and the test that tells such a mask from a
 * typed password, with 105 as the longest mask.
 */
#include "vocabulary/PasswordMask.h"

#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordMask, ShowsOneAsteriskPerCharacterUpTo105)
{
    EXPECT_EQ(MaskPassword(3), CString(L"***"));
    EXPECT_EQ(MaskPassword(0), CString());
    EXPECT_EQ(MaskPassword(-4), CString());
    EXPECT_EQ(MaskPassword(105), CString(L'*', 105));
    // Longer passwords are cut to the limit: 120 gives 105 asterisks.
    EXPECT_EQ(MaskPassword(120), CString(L'*', 105));
}

TEST(PasswordMask, KeepsTheStoredPasswordForAFieldOfAsterisksOnly)
{
    EXPECT_TRUE(IsPasswordMask(CString(L'*', 105)));
    EXPECT_TRUE(IsPasswordMask(L"****"));
    EXPECT_TRUE(IsPasswordMask(L""));  // an emptied field
    // One more than MaskPassword ever makes, so it counts as typed text.
    EXPECT_FALSE(IsPasswordMask(CString(L'*', 106)));
    EXPECT_FALSE(IsPasswordMask(L"**x*"));
    EXPECT_FALSE(IsPasswordMask(L"secret"));
    EXPECT_FALSE(IsPasswordMask(L" **"));
}

}  // namespace
