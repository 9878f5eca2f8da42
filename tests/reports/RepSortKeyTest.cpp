/*
 * Checks that sort keys compare by their order first and otherwise by text, with digits read as
 * numbers, so that "Room 2" precedes "Room 10".
 */
#include "reports/RepSortKey.h"

#include <gtest/gtest.h>

namespace {

CRepSortKey Key(int order, const wchar_t* text)
{
    CRepSortKey key;
    key.order = order;
    key.text = text;
    return key;
}

TEST(RepSortKeyTest, OrdersThenTextsInNaturalOrder)
{
    struct Case {
        CRepSortKey a, b;
        int sign;
    };
    const Case cases[] = {
        {Key(2, L"b"), Key(10, L"a"), -1},
        {Key(10, L"a"), Key(2, L"b"), 1},
        {Key(-1, L"Room 2"), Key(-1, L"Room 10"), -1},
        // One order alone does not decide.
        {Key(1, L"Room 10"), Key(-1, L"Room 2"), 1},
        {Key(-1, L"Room 3"), Key(-1, L"Room 3"), 0},
    };
    for (const Case& c : cases) {
        const int result = CRepSortKey::Compare(c.a, c.b);
        // Only the sign counts, so Compare may return any magnitude: a result of 7 becomes 1 - 0 =
        // 1, and -7 becomes 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << static_cast<LPCTSTR>(c.a.text);
    }
    EXPECT_TRUE(Key(2, L"b") < Key(10, L"a"));
    EXPECT_TRUE(Key(-1, L"x") == Key(-1, L"x"));
}

}  // namespace
