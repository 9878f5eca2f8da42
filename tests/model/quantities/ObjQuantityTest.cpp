#include "model/quantities/ObjQuantity.h"
#include "tests/model/quantities/QuantityPrinter.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

using test::SameFields;

struct ReadCase {
    const wchar_t* text;
    CObjQuantity quantity;
};

class QuantityReading : public testing::TestWithParam<ReadCase> {};

TEST_P(QuantityReading, ReadsTimesAndCounts)
{
    const ReadCase& c = GetParam();
    CObjQuantity q(1, 2, 3, 4);
    q.FromText(c.text);
    EXPECT_PRED2(SameFields, q, c.quantity);
}

INSTANTIATE_TEST_SUITE_P(Table, QuantityReading, testing::Values(
    ReadCase{L"1:15", CObjQuantity(75)},
    ReadCase{L"7", CObjQuantity(0, 7)},
    ReadCase{L"0.25", CObjQuantity(0, 0, 360)},
    ReadCase{L"1.5", CObjQuantity(0, 1, 720)},
    ReadCase{L"2.25", CObjQuantity(0, 2, 360)},
    ReadCase{L"3.50", CObjQuantity(0, 3, 720)},
    ReadCase{L"1.123456789012", CObjQuantity(0, 1, 177)},
    // The sign covers the whole value, also where the whole part has none left.
    ReadCase{L"-1.5", CObjQuantity(0, -1, -720)},
    ReadCase{L"-0.5", CObjQuantity(0, 0, -720)},
    ReadCase{L" -2", CObjQuantity(0, -2)},
    ReadCase{L"-1:30", CObjQuantity(-90)},
    ReadCase{L"1:30 pm", CObjQuantity(810)},
    ReadCase{L"abc", CObjQuantity()},
    ReadCase{L"", CObjQuantity()}));

struct QuantityFormatCase {
    CObjQuantity quantity;
    int mode;
    bool zeroText;
    const wchar_t* text;
};

class QuantityFormatting : public testing::TestWithParam<QuantityFormatCase> {};

TEST_P(QuantityFormatting, ShowsTheFiguresOfTheMode)
{
    const QuantityFormatCase& c = GetParam();
    EXPECT_EQ(c.quantity.Format(c.mode, c.zeroText), CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, QuantityFormatting, testing::Values(
    QuantityFormatCase{CObjQuantity(90), 0, true, L"1:30"},
    QuantityFormatCase{CObjQuantity(90), 1, true, L"1:30"},
    QuantityFormatCase{CObjQuantity(90), 3, true, L"1:30"},
    QuantityFormatCase{CObjQuantity(90), 2, true, L"90"},
    QuantityFormatCase{CObjQuantity(90), 4, true, L"2"},
    QuantityFormatCase{CObjQuantity(60), 4, true, L"1.3"},
    QuantityFormatCase{CObjQuantity(-90), 1, true, L"-1:30"},
    QuantityFormatCase{CObjQuantity(0, 2, 720), 0, true, L"2.5"},
    QuantityFormatCase{CObjQuantity(0, 2, 720), -1, true, L"2.5"},
    QuantityFormatCase{CObjQuantity(0, 2), 0, true, L"2"},
    QuantityFormatCase{CObjQuantity(0, -1, -720), 0, true, L"-1.5"},
    QuantityFormatCase{CObjQuantity(0, 2, 720), 1, true, L"0:00"},  // other modes show the minutes
    QuantityFormatCase{CObjQuantity(0, 2, 720), 2, true, L"0"},
    QuantityFormatCase{CObjQuantity(), 1, true, L"0:00"},
    QuantityFormatCase{CObjQuantity(), 0, true, L"0"},
    QuantityFormatCase{CObjQuantity(), 2, true, L"0"},
    QuantityFormatCase{CObjQuantity(), 4, true, L"0"},
    QuantityFormatCase{CObjQuantity(0, 0, 0, 5), 1, false, L""}));

TEST(Quantity, TextsReadBackToTheSameValue)
{
    for (const CObjQuantity& q : {CObjQuantity(0, -1, -720), CObjQuantity(0, 0, -720), CObjQuantity(0, 3, 720),
                                   CObjQuantity(-90), CObjQuantity(75), CObjQuantity(0, -4)}) {
        CObjQuantity read;
        read.FromText(q.Format(q.m_minutes != 0 ? 1 : 0, true));
        EXPECT_PRED2(SameFields, read, q);
    }
}

TEST(Quantity, ZeroIgnoresTheFourthFigure)
{
    EXPECT_TRUE(CObjQuantity(0, 0, 0, -1).IsZero());
    EXPECT_FALSE(CObjQuantity(0, 0, 1).IsZero());
    EXPECT_TRUE(CObjQuantity(30).HasNoCount());
    EXPECT_FALSE(CObjQuantity(0, 0, 1).HasNoCount());
}

TEST(Quantity, ExceedsByMinutesOrCount)
{
    EXPECT_TRUE(CObjQuantity(0, 3).Exceeds(CObjQuantity(120, 2)));
    EXPECT_TRUE(CObjQuantity(120, 0).Exceeds(CObjQuantity(60, 5)));
    EXPECT_TRUE(CObjQuantity(0, 2, 721).Exceeds(CObjQuantity(0, 2, 720)));
    EXPECT_FALSE(CObjQuantity(0, 1, 900).Exceeds(CObjQuantity(0, 2, 0)));
    EXPECT_FALSE(CObjQuantity(60, 2).Exceeds(CObjQuantity(60, 2)));
}

TEST(Quantity, ArithmeticCoversAllFourFigures)
{
    CObjQuantity q(10, 1, 2, 3);
    q += CObjQuantity(5, 5, 5, 5);
    EXPECT_PRED2(SameFields, q, CObjQuantity(15, 6, 7, 8));
    q -= CObjQuantity(1, 2, 3, 4);
    EXPECT_PRED2(SameFields, q, CObjQuantity(14, 4, 4, 4));
    EXPECT_PRED2(SameFields, q + CObjQuantity(1, 1, 1, 1), CObjQuantity(15, 5, 5, 5));
    EXPECT_PRED2(SameFields, q * 3, CObjQuantity(42, 12, 12, 12));
}

}  // namespace
