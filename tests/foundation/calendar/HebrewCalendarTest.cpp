#include "foundation/calendar/HebrewCalendar.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNisan = 1;
constexpr int kElul = 6;
constexpr int kTishri = 7;
constexpr int kHeshvan = 8;
constexpr int kKislev = 9;
constexpr int kTevet = 10;
constexpr int kShevat = 11;
constexpr int kAdar = 12;
constexpr int kAdarII = 13;

struct CivilCase {
    int year;
    int month;
    int day;
    CHebrewDate hebrew;
    const wchar_t* text;
};

class HebrewDates : public testing::TestWithParam<CivilCase> {};

TEST_P(HebrewDates, OfCivilDates)
{
    const CivilCase& c = GetParam();
    const COleDateTime date(c.year, c.month, c.day, 13, 45, 0);  // the time of day plays no part
    CHebrewDate hebrew;
    ASSERT_TRUE(hebrew.SetFromCivil(date));
    EXPECT_EQ(hebrew.day, c.hebrew.day);
    EXPECT_EQ(hebrew.month, c.hebrew.month);
    EXPECT_EQ(hebrew.year, c.hebrew.year);
    EXPECT_EQ(HebrewDateText(date), CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, HebrewDates, testing::Values(
    CivilCase{2019, 9, 29, {29, kElul, 5779}, L"\u05DB\"\u05D8 אלול"},
    CivilCase{2019, 9, 30, {1, kTishri, 5780}, L"\u05D0' תשרי"},  // the new year
    CivilCase{2024, 3, 25, {15, kAdarII, 5784}, L"\u05D8\"\u05D5 אדר ב'"},
    CivilCase{2024, 4, 17, {9, kNisan, 5784}, L"\u05D8' ניסן"},
    CivilCase{2024, 2, 23, {14, kAdar, 5784}, L"\u05D9\"\u05D3 אדר א'"},  // the first Adar of a leap year
    CivilCase{2023, 3, 7, {14, kAdar, 5783}, L"\u05D9\"\u05D3 אדר"},       // the one Adar of a common year
    CivilCase{2024, 12, 1, {30, kHeshvan, 5785}, L"\u05DC' חשוון"},        // a long Heshvan
    CivilCase{2024, 12, 26, {25, kKislev, 5785}, L"\u05DB\"\u05D4 כסלו"},
    CivilCase{2000, 1, 1, {23, kTevet, 5760}, L"\u05DB\"\u05D2 טבת"},
    CivilCase{1899, 12, 30, {28, kTevet, 5660}, L"\u05DB\"\u05D7 טבת"},     // automation day 0
    CivilCase{1800, 1, 1, {4, kTevet, 5560}, L"\u05D3' טבת"},
    CivilCase{100, 1, 1, {4, kShevat, 3860}, L"\u05D3' שבט"},
    CivilCase{9999, 12, 31, {28, kHeshvan, 13760}, L"\u05DB\"\u05D7 חשוון"}));

// The days of Tishri 5785, which began on 3 October 2024, written as numerals.
TEST(HebrewDateText, WritesDaysAsHebrewNumerals)
{
    struct Case {
        int octoberDay;
        const wchar_t* numeral;
    };
    const Case cases[] = {
        {3, L"\u05D0'"},             // 1
        {12, L"\u05D9'"},            // 10
        {13, L"\u05D9\"\u05D0"},     // 11
        {17, L"\u05D8\"\u05D5"},     // 15 as 9 + 6
        {18, L"\u05D8\"\u05D6"},     // 16 as 9 + 7
        {19, L"\u05D9\"\u05D6"},     // 17
        {22, L"\u05DB'"},            // 20
        {31, L"\u05DB\"\u05D8"},     // 29
    };
    for (const Case& c : cases)
        EXPECT_EQ(HebrewDateText(COleDateTime(2024, 10, c.octoberDay, 0, 0, 0)), CString(c.numeral) + L" תשרי") << c.octoberDay;
    EXPECT_EQ(HebrewDateText(COleDateTime(2024, 11, 1, 0, 0, 0)), CString(L"\u05DC' תשרי"));  // 30
}

TEST(HebrewDateText, IsEmptyForADateThatIsNotValid)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(HebrewDateText(invalid), CString());
    CHebrewDate hebrew{5, 5, 5};
    EXPECT_FALSE(hebrew.SetFromCivil(invalid));
    EXPECT_EQ(hebrew.day, 0);
    EXPECT_EQ(hebrew.month, 0);
    EXPECT_EQ(hebrew.year, 0);
}

// Year lengths from one new year to the next, with what they make of Heshvan and Kislev.
TEST(HebrewCalendar, YearLengthsShapeTheAutumnMonths)
{
    struct Case {
        int year;
        int days;
        bool leap;
        int heshvan;
        int kislev;
    };
    const Case cases[] = {
        {5781, 353, false, 29, 29},
        {5782, 384, true, 29, 30},
        {5783, 355, false, 30, 30},
        {5784, 383, true, 29, 29},
        {5785, 355, false, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysInHebrewYear(c.year), c.days) << c.year;
        EXPECT_EQ(HebrewLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(LastMonthOfHebrewYear(c.year), c.leap ? 13 : 12) << c.year;
        EXPECT_EQ(LastDayOfHebrewMonth(kHeshvan, c.year), c.heshvan) << c.year;
        EXPECT_EQ(LastDayOfHebrewMonth(kKislev, c.year), c.kislev) << c.year;
        EXPECT_EQ(LastDayOfHebrewMonth(kAdar, c.year), c.leap ? 30 : 29) << c.year;
        EXPECT_EQ(LongHeshvan(c.year), c.heshvan == 30) << c.year;
        EXPECT_EQ(ShortKislev(c.year), c.kislev == 29) << c.year;
    }
}

// Every day of two leap cycles goes to a Hebrew date and back to the same day, and the days follow each
// other without a gap.
TEST(HebrewCalendar, AbsoluteDaysRoundTrip)
{
    const int first = AbsoluteFromHebrew(1, kTishri, 5760);
    const int last = AbsoluteFromHebrew(1, kTishri, 5798);
    CHebrewDate previous = HebrewFromAbsolute(first - 1);
    for (int absolute = first; absolute < last; ++absolute) {
        const CHebrewDate date = HebrewFromAbsolute(absolute);
        ASSERT_EQ(AbsoluteFromHebrew(date.day, date.month, date.year), absolute);
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, LastDayOfHebrewMonth(date.month, date.year));
        if (date.day != 1) {
            ASSERT_EQ(date.day, previous.day + 1) << absolute;
        }
        previous = date;
    }
}

}  // namespace
