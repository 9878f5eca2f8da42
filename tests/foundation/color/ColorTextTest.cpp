#include "foundation/color/ColorText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct ColorParseCase {
    const wchar_t* text;
    bool hex;
    COLORREF expected;
};

class ParseColorCases : public testing::TestWithParam<ColorParseCase> {};

TEST_P(ParseColorCases, KeepsEachFormsByteOrder)
{
    const ColorParseCase& c = GetParam();
    EXPECT_EQ(ParseColor(c.text, c.hex), c.expected) << testing::PrintToString(CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseColorCases, testing::Values(
    ColorParseCase{L"#FF0000", false, 0x0000FF},     // web order: red
    ColorParseCase{L"#123456", false, 0x563412},
    ColorParseCase{L"#123456", true, 0x563412},
    ColorParseCase{L"#FFFFFFFF", false, 0xFFFFFF},   // the top byte of a web colour is dropped
    ColorParseCase{L"0xFF0000", false, 0xFF0000},    // system order: blue
    ColorParseCase{L"0x0000ff", false, 0x0000FF},
    ColorParseCase{L"FF0000", true, 0xFF0000},
    ColorParseCase{L"0xFFFFFFFFFF", false, 0xFFFFFFFF},
    ColorParseCase{L"255", false, 255},
    ColorParseCase{L"0123", false, 83},              // octal
    ColorParseCase{L"0X1f", false, 31},              // hexadecimal by its own prefix
    ColorParseCase{L"-1", false, 0xFFFFFFFF},        // a signed number
    ColorParseCase{L"99999999999", false, 0x7FFFFFFF},
    ColorParseCase{L"-99999999999", false, 0x80000000},
    ColorParseCase{L"blue", false, 0},
    ColorParseCase{L"", false, 0},
    ColorParseCase{L"", true, 0}));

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
