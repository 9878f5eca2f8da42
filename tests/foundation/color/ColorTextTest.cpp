#include "foundation/color/ColorText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const wchar_t* text;
    bool hex;
    COLORREF expected;
};

class ParseColorCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseColorCases, KeepsEachFormsByteOrder)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseColor(c.text, c.hex), c.expected) << testing::PrintToString(CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseColorCases, testing::Values(
    ParseCase{L"#FF0000", false, 0x0000FF},     // web order: red
    ParseCase{L"#123456", false, 0x563412},
    ParseCase{L"#123456", true, 0x563412},
    ParseCase{L"#FFFFFFFF", false, 0xFFFFFF},   // the top byte of a web colour is dropped
    ParseCase{L"0xFF0000", false, 0xFF0000},    // system order: blue
    ParseCase{L"0x0000ff", false, 0x0000FF},
    ParseCase{L"FF0000", true, 0xFF0000},
    ParseCase{L"0xFFFFFFFFFF", false, 0xFFFFFFFF},
    ParseCase{L"255", false, 255},
    ParseCase{L"0123", false, 83},              // octal
    ParseCase{L"0X1f", false, 31},              // hexadecimal by its own prefix
    ParseCase{L"-1", false, 0xFFFFFFFF},        // a signed number
    ParseCase{L"99999999999", false, 0x7FFFFFFF},
    ParseCase{L"-99999999999", false, 0x80000000},
    ParseCase{L"blue", false, 0},
    ParseCase{L"", false, 0},
    ParseCase{L"", true, 0}));

TEST(FormatColorHex, WritesAtLeastSixLowerCaseDigits)
{
    EXPECT_EQ(FormatColorHex(255), CString(L"0x0000ff"));
    EXPECT_EQ(FormatColorHex(0), CString(L"0x000000"));
    EXPECT_EQ(FormatColorHex(0xABCDEF), CString(L"0xabcdef"));
    EXPECT_EQ(FormatColorHex(0x1000000), CString(L"0x1000000"));
    EXPECT_EQ(FormatColorHex(-1), CString(L"0xffffffff"));
}

TEST(FormatColorHex, ReadsBackAsWritten)
{
    for (int value : {0, 1, 0xFF, 0xFF00, 0xFF0000, 0x123456, 0xFFFFFF}) {
        EXPECT_EQ(ParseColor(FormatColorHex(value), false), static_cast<COLORREF>(value)) << value;
        EXPECT_EQ(ParseColor(FormatColorHex(value), true), static_cast<COLORREF>(value)) << value;
    }
}

}  // namespace
