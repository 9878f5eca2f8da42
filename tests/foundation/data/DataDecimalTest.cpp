/*
 * Checks a decimal number stored as a 32-bit integer and a count of decimals, so that 3.25 is 325
 * with 2. Tables drive the parsing, the formatting and the arithmetic, and single tests cover
 * comparison, scaling and construction. Equality compares the stored form, not the value: 1.5 and
 * 1.50 are unequal, so an expected result also fixes how many decimals are kept. PrintTo makes a
 * failed comparison show both the text and a scaled value.
 */
#include "foundation/data/DataDecimal.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// Shows a number that differs as its text and its stored form.
void PrintTo(const CDataDecimal& number, std::ostream* out)
{
    *out << testing::PrintToString(number.Format(CString())) << " (" << number.GetScaled(9) << "e-9)";
}

namespace {

// The result code tells an integer, a number with decimals and a refusal apart; the number is
// checked in every case, as a refusal must leave 0 with no decimals.
struct DecimalParseCase {
    const wchar_t* text;
    int result;
    CDataDecimal number;
};

class DecimalParsing : public testing::TestWithParam<DecimalParseCase> {};

TEST_P(DecimalParsing, KeepsTheDecimalsAndTheSign)
{
    const DecimalParseCase& c = GetParam();
    // Starts at 9.9, so that a parse which leaves the old value in place is noticed, above all
    // when the text is refused.
    CDataDecimal number(99, 1);
    EXPECT_EQ(number.Parse(c.text), c.result);
    EXPECT_EQ(number, c.number);
}

// Blanks and left-to-right marks (U+200E) are skipped, even around the point. Before the point a
// letter ends the number, so 12abc is 12; after it a letter takes a place as 0, so 1.2x is 120
// with 2 decimals. A second point ends the number: 1.2.3 is 12 with 1. The limit applies to the
// digits without the point: 214748364.7 gives 2147483647 and fits, 214748364.8 is one too many,
// and 1.0000000000 would need 10000000000.
INSTANTIATE_TEST_SUITE_P(Table, DecimalParsing, testing::Values(
    DecimalParseCase{L"2", CDataDecimal::kParseInteger, CDataDecimal(2, 0)},
    DecimalParseCase{L" 3.25 ", CDataDecimal::kParseDecimals, CDataDecimal(325, 2)},
    DecimalParseCase{L"1.50", CDataDecimal::kParseDecimals, CDataDecimal(150, 2)},  // not normalised
    DecimalParseCase{L"\u200E4 . 5\u200E", CDataDecimal::kParseDecimals, CDataDecimal(45, 1)},
    DecimalParseCase{L"1.2.3", CDataDecimal::kParseDecimals, CDataDecimal(12, 1)},
    DecimalParseCase{L"1.2x", CDataDecimal::kParseDecimals, CDataDecimal(120, 2)},  // a non-digit counts as 0
    DecimalParseCase{L"12abc", CDataDecimal::kParseInteger, CDataDecimal(12, 0)},
    DecimalParseCase{L"abc", CDataDecimal::kParseInteger, CDataDecimal(0, 0)},
    DecimalParseCase{L"", CDataDecimal::kParseInteger, CDataDecimal(0, 0)},
    DecimalParseCase{L".5", CDataDecimal::kParseDecimals, CDataDecimal(5, 1)},
    DecimalParseCase{L"+7", CDataDecimal::kParseInteger, CDataDecimal(7, 0)},
    // Negative numbers keep their sign, above -1 too.
    DecimalParseCase{L"-0.5", CDataDecimal::kParseDecimals, CDataDecimal(-5, 1)},
    DecimalParseCase{L"-.5", CDataDecimal::kParseDecimals, CDataDecimal(-5, 1)},
    DecimalParseCase{L"-1.25", CDataDecimal::kParseDecimals, CDataDecimal(-125, 2)},
    DecimalParseCase{L"-7", CDataDecimal::kParseInteger, CDataDecimal(-7, 0)},
    // The limits of the 32-bit value, and one past them.
    DecimalParseCase{L"2147483647", CDataDecimal::kParseInteger, CDataDecimal(INT_MAX, 0)},
    DecimalParseCase{L"-2147483648", CDataDecimal::kParseInteger, CDataDecimal(INT_MIN, 0)},
    DecimalParseCase{L"214748364.7", CDataDecimal::kParseDecimals, CDataDecimal(INT_MAX, 1)},
    DecimalParseCase{L"-2147.483648", CDataDecimal::kParseDecimals, CDataDecimal(INT_MIN, 6)},
    DecimalParseCase{L"2147483648", CDataDecimal::kParseRefused, CDataDecimal(0, 0)},
    DecimalParseCase{L"-2147483649", CDataDecimal::kParseRefused, CDataDecimal(0, 0)},
    DecimalParseCase{L"214748364.8", CDataDecimal::kParseRefused, CDataDecimal(0, 0)},
    DecimalParseCase{L"99999999999999999999999", CDataDecimal::kParseRefused, CDataDecimal(0, 0)},
    DecimalParseCase{L"1.0000000000", CDataDecimal::kParseRefused, CDataDecimal(0, 0)}));  // ten decimals of 1

// A format receives the whole part and the decimals as two integers, in that order.
struct DecimalFormatCase {
    CDataDecimal number;
    const wchar_t* format;
    const wchar_t* text;
};

class DecimalFormatting : public testing::TestWithParam<DecimalFormatCase> {};

TEST_P(DecimalFormatting, WritesTheSignificantDecimals)
{
    const DecimalFormatCase& c = GetParam();
    EXPECT_EQ(c.number.Format(c.format), CString(c.text));
}

// Trailing zeros go before the parts are split, so 150 with 2 decimals shows as 1.5, while the
// zeros right after the point stay, as in 0.05. In the cases with a format, 105 with 2 gives 1 and
// 5, and %02d restores the 05. A whole part of 0 cannot hold a sign, so -0,5 needs the minus
// written apart from it. A number without decimals passes 0 as its second part, hence 7:0.
INSTANTIATE_TEST_SUITE_P(Table, DecimalFormatting, testing::Values(
    DecimalFormatCase{CDataDecimal(150, 2), L"", L"1.5"},
    DecimalFormatCase{CDataDecimal(100, 2), L"", L"1"},
    DecimalFormatCase{CDataDecimal(5, 2), L"", L"0.05"},
    DecimalFormatCase{CDataDecimal(5, 3), L"", L"0.005"},
    DecimalFormatCase{CDataDecimal(1000, 3), L"", L"1"},
    DecimalFormatCase{CDataDecimal(0, 3), L"", L"0"},
    DecimalFormatCase{CDataDecimal(42, 0), L"", L"42"},
    DecimalFormatCase{CDataDecimal(-5, 2), L"", L"-0.05"},
    DecimalFormatCase{CDataDecimal(-150, 2), L"", L"-1.5"},
    DecimalFormatCase{CDataDecimal(-100, 2), L"", L"-1"},
    DecimalFormatCase{CDataDecimal(INT_MIN, 0), L"", L"-2147483648"},
    DecimalFormatCase{CDataDecimal(INT_MAX, 3), L"", L"2147483.647"},
    DecimalFormatCase{CDataDecimal(125, 2), L"%d,%d", L"1,25"},
    DecimalFormatCase{CDataDecimal(105, 2), L"%d h %02d", L"1 h 05"},
    DecimalFormatCase{CDataDecimal(-125, 2), L"%d,%d", L"-1,25"},
    DecimalFormatCase{CDataDecimal(-5, 1), L"%d,%d", L"-0,5"},
    DecimalFormatCase{CDataDecimal(7, 0), L"%d:%d", L"7:0"}));

// What Format writes, Parse reads back: the stored form of every decimal property.
TEST(DataDecimal, ReadsBackWhatItWrites)
{
    // None of these has a trailing zero in its decimals. Format drops such zeros, so 150 with 2
    // decimals would come back as 15 with 1 and be unequal.
    const CDataDecimal numbers[] = {
        CDataDecimal(0, 0), CDataDecimal(15, 1), CDataDecimal(-5, 1), CDataDecimal(-15, 1), CDataDecimal(-1, 9),
        CDataDecimal(INT_MAX, 0), CDataDecimal(INT_MIN, 0), CDataDecimal(INT_MIN, 3), CDataDecimal(INT_MAX, 9),
    };
    for (const CDataDecimal& number : numbers) {
        CDataDecimal read;
        read.Parse(number.Format(CString()));
        EXPECT_EQ(read, number);
    }
}

// One row is a += b or a -= b, with the number a must hold afterwards.
struct SumCase {
    CDataDecimal a;
    bool subtract;
    CDataDecimal b;
    CDataDecimal result;
};

class DecimalArithmetic : public testing::TestWithParam<SumCase> {};

TEST_P(DecimalArithmetic, AlignsDecimalsAndDropsTrailingZeros)
{
    const SumCase& c = GetParam();
    // The operators change their left side, so they work on a copy and leave the table row alone.
    CDataDecimal number = c.a;
    if (c.subtract)
        number -= c.b;
    else
        number += c.b;
    EXPECT_EQ(number, c.result);
}

// The side with fewer decimals is scaled up first: 1.5 + 0.25 becomes 150 + 25, or 175 with 2.
// Zeros are then dropped: 125 + 75 is 200 with 2, stored as 2 with 0. The range is judged after
// that, so INT_MAX + 0.0 passes through 21474836470 and still fits. Adding 1 with 15 decimals to 1
// needs 1000000000000001, which has no zero to drop, and so changes nothing; with 40 decimals even
// 64 bits could not hold the scaled value.
INSTANTIATE_TEST_SUITE_P(Table, DecimalArithmetic, testing::Values(
    SumCase{CDataDecimal(125, 2), false, CDataDecimal(75, 2), CDataDecimal(2, 0)},
    SumCase{CDataDecimal(15, 1), true, CDataDecimal(15, 1), CDataDecimal(0, 0)},
    SumCase{CDataDecimal(15, 1), false, CDataDecimal(25, 2), CDataDecimal(175, 2)},
    SumCase{CDataDecimal(5, 1), true, CDataDecimal(1, 0), CDataDecimal(-5, 1)},
    SumCase{CDataDecimal(-125, 2), true, CDataDecimal(75, 2), CDataDecimal(-2, 0)},
    SumCase{CDataDecimal(INT_MAX, 0), false, CDataDecimal(0, 1), CDataDecimal(INT_MAX, 0)},  // scaled past 32 bits, then back
    SumCase{CDataDecimal(INT_MIN, 0), true, CDataDecimal(-1, 0), CDataDecimal(INT_MIN + 1, 0)},
    // A result past the 32 bits leaves the number as it was.
    SumCase{CDataDecimal(INT_MAX, 0), false, CDataDecimal(1, 0), CDataDecimal(INT_MAX, 0)},
    SumCase{CDataDecimal(INT_MIN, 0), true, CDataDecimal(1, 0), CDataDecimal(INT_MIN, 0)},
    SumCase{CDataDecimal(1, 0), false, CDataDecimal(1, 15), CDataDecimal(1, 0)},
    SumCase{CDataDecimal(1, 0), false, CDataDecimal(1, 40), CDataDecimal(1, 0)}));

TEST(DataDecimal, AddsIntegersAndTexts)
{
    CDataDecimal number(15, 1);
    number += 2;
    EXPECT_EQ(number, CDataDecimal(35, 1));
    // A text is parsed first and then follows the same rules: 3.5 - 0.25 is 350 - 25, or 325 with
    // 2 decimals.
    number -= CString(L"0.25");
    EXPECT_EQ(number, CDataDecimal(325, 2));
    number += CString(L"-3.25");
    EXPECT_EQ(number, CDataDecimal(0, 0));
    number -= CString(L"99999999999");  // refused by the parse: nothing is taken away
    EXPECT_EQ(number, CDataDecimal(0, 0));
}

TEST(DataDecimal, ComparesByValue)
{
    EXPECT_EQ(CDataDecimal(15, 1).Compare(CDataDecimal(150, 2)), 0);
    EXPECT_FALSE(CDataDecimal(15, 1) == CDataDecimal(150, 2));  // equality wants the same decimals
    EXPECT_EQ(CDataDecimal(-5, 1).Compare(CDataDecimal(25, 2)), -1);
    // Stored values can't be compared directly: 3 is less than 299, but once aligned 300 is more
    // than 299. The negative pair below turns the order round.
    EXPECT_EQ(CDataDecimal(3, 0).Compare(CDataDecimal(299, 2)), 1);
    EXPECT_TRUE(CDataDecimal(3, 0) > CDataDecimal(299, 2));
    EXPECT_FALSE(CDataDecimal(-3, 0) > CDataDecimal(-299, 2));
    EXPECT_DOUBLE_EQ(CDataDecimal(-5, 1).ToDouble(), -0.5);
    EXPECT_TRUE(CDataDecimal(0, 3).IsZero());
    EXPECT_FALSE(CDataDecimal(1, 3).IsZero());
}

TEST(DataDecimal, ScalesToOtherDecimals)
{
    struct Case {
        CDataDecimal number;
        int decimals;
        int scaled;
    };
    // Fewer decimals cut digits off, so 1.25 with 1 decimal is 12, and a negative count goes on to
    // tens and beyond, where nothing is left. More decimals multiply, and a product past 32 bits
    // stops at the limit on its own side. Zero stays 0 even for INT_MAX decimals.
    const Case cases[] = {
        {CDataDecimal(125, 2), 2, 125},
        {CDataDecimal(125, 2), 1, 12},
        {CDataDecimal(125, 2), 4, 12500},
        {CDataDecimal(-125, 2), 1, -12},  // toward zero
        {CDataDecimal(125, 2), -5, 0},
        {CDataDecimal(INT_MAX, 0), 1, INT_MAX},  // the nearest that fits
        {CDataDecimal(INT_MIN, 0), 2, INT_MIN},
        {CDataDecimal(0, 0), INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.number.GetScaled(c.decimals), c.scaled) << c.decimals;
}

TEST(DataDecimal, ConstructsAsGiven)
{
    EXPECT_EQ(CDataDecimal(), CDataDecimal(0, 0));
    EXPECT_EQ(CDataDecimal(7), CDataDecimal(7, 0));
    // The text constructor keeps the decimals as written, just as Parse does; only arithmetic and
    // Format drop the last zero.
    EXPECT_EQ(CDataDecimal(CString(L"1.50")), CDataDecimal(150, 2));
}

}  // namespace
