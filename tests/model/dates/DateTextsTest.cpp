/*
 * Checks the formatting and parsing of single dates, the naming of weekdays and months, leap years
 * and the two ways of numbering weeks. Formatters and parsers read process-wide settings, so the
 * shared fixture installs English phrases and weekday choices, lets each test pick its settings
 * through Use, and resets them at the end. Parameterized suites run tables of cases through one
 * test body, and two loops cover two centuries to show that texts read back and that week numbers
 * never skip or repeat wrongly.
 */
#include "model/dates/DateTexts.h"

#include "foundation/text/DataPhraseServices.h"
#include "model/dates/DateSettings.h"
#include "model/dates/WeekdayChoices.h"
#include "platform/mfc/values/OleDateTime.h"
#include "tests/model/TestDates.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using test::Day;

// A default-constructed date is not marked invalid by itself, so the status is set explicitly.
COleDateTime NotValid()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// English names, and settings that each test chooses.
class DateTextsTest : public testing::Test {
protected:
    // The phrases go in first so that the weekday choices can be filled with the English names
    // that FindWeekdayByText is later asked for.
    DateTextsTest()
    {
        SetDataPhraseServices({&test::EnglishDatePhrase, &test::EnglishDatePhrase});
        FillWeekdayChoices();
    }
    ~DateTextsTest() override
    {
        SetDateSettings({});
        SetDataPhraseServices({});
    }

    // The parameters stand in a different order from the settings they fill: the suffix comes
    // second here but last in the structure. Swapping the two flags would still compile, since
    // both are bool.
    static void Use(int order, bool ordinalSuffix = false, bool sundayWeekNumbers = true)
    {
        SetDateSettings({order, sundayWeekNumbers, ordinalSuffix});
    }
};

// One call of FormatDate with the settings in force around it. settingOrder goes into the
// settings, while order is passed as an argument, where -1 leaves the choice to the settings. A
// null or empty format selects the built-in forms.
struct DateFormatCase {
    int settingOrder;
    bool ordinalSuffix;
    bool numeric;
    bool withWeekday;
    bool shortNames;
    const wchar_t* format;
    int order;
    const wchar_t* expected;
};

// GoogleTest prints a parameter through this operator, so a failing case is named by the text it
// expects.
std::ostream& operator<<(std::ostream& out, const DateFormatCase& c)
{
    return out << WideToUtf8(c.expected);
}

// Inherits the fixture as well as the parameter interface, so the phrases are installed before
// each case and the settings reset after it.
class DateFormatting : public DateTextsTest, public testing::WithParamInterface<DateFormatCase> {};

TEST_P(DateFormatting, WritesFridayFiveJanuary2024)
{
    // Day 5 and month 1 differ and both need a leading zero, so a swapped order or missing padding
    // shows in the text.
    const DateFormatCase& c = GetParam();
    Use(c.settingOrder, c.ordinalSuffix);
    EXPECT_EQ(FormatDate(Day(2024, 1, 5), c.numeric, c.withWeekday, c.shortNames, c.format, c.order),
              CString(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Words, DateFormatting, testing::Values(
    DateFormatCase{0, false, false, false, false, nullptr, -1, L"5 January 2024"},
    DateFormatCase{1, false, false, false, false, nullptr, -1, L"January 5, 2024"},
    DateFormatCase{2, false, false, false, false, nullptr, -1, L"January 5, 2024"},  // year-first has no word form
    DateFormatCase{1, true, false, false, false, nullptr, -1, L"January 5th, 2024"},
    DateFormatCase{0, true, false, false, false, nullptr, -1, L"5 January 2024"},  // the day-first form has no suffix
    DateFormatCase{0, false, false, true, false, nullptr, -1, L"Friday, 5 January 2024"},
    DateFormatCase{0, false, false, true, true, nullptr, -1, L"F, 5 Jan 2024"},
    DateFormatCase{1, false, false, true, true, nullptr, -1, L"F, Jan 5, 2024"},
    DateFormatCase{0, false, false, false, false, nullptr, 1, L"January 5, 2024"}));  // the order given wins

// Order 7 does not fall back to the day-first setting but gives the month-first form. An empty
// format string behaves like a null one.
INSTANTIATE_TEST_SUITE_P(Numbers, DateFormatting, testing::Values(
    DateFormatCase{0, false, true, false, false, nullptr, -1, L"05/01/2024"},
    DateFormatCase{1, false, true, false, false, nullptr, -1, L"01/05/2024"},
    DateFormatCase{2, false, true, false, false, nullptr, -1, L"2024/01/05"},
    DateFormatCase{0, false, true, true, true, nullptr, -1, L"05/01/2024"},  // no weekday in numbers
    DateFormatCase{0, false, true, false, false, nullptr, 2, L"2024/01/05"},
    DateFormatCase{0, false, true, false, false, nullptr, 7, L"01/05/2024"},  // an unknown order: month first
    DateFormatCase{0, false, true, false, false, L"", -1, L"05/01/2024"}));

// A format of its own overrides the numeric and weekday flags, the order and the suffix. The #
// flag drops leading zeros, so 5 January becomes "5.1." and not "05.01.".
INSTANTIATE_TEST_SUITE_P(CustomFormat, DateFormatting, testing::Values(
    DateFormatCase{0, false, true, true, false, L"%Y-%m-%d", -1, L"2024-01-05"},
    DateFormatCase{1, true, false, true, false, L"%#d.%#m.", -1, L"5.1."}));

TEST_F(DateTextsTest, DayNumbersCarryTheEnglishOrdinalSuffixWhenItIsOn)
{
    // The last digit decides the suffix except for 11 to 13: 21 gives "21st" and 22 gives "22nd",
    // but 11 and 12 take "th".
    const std::map<int, const wchar_t*> suffixed = {
        {1, L"1st"}, {2, L"2nd"}, {3, L"3rd"}, {4, L"4th"}, {11, L"11th"}, {12, L"12th"}, {13, L"13th"},
        {21, L"21st"}, {22, L"22nd"}, {23, L"23rd"}, {24, L"24th"}, {30, L"30th"}, {31, L"31st"},
    };
    Use(0, true);
    for (const auto& [day, text] : suffixed)
        EXPECT_EQ(FormatDayNumber(Day(2024, 1, day)), CString(text)) << day;
    Use(0, false);
    EXPECT_EQ(FormatDayNumber(Day(2024, 1, 1)), CString(L"1"));
    EXPECT_EQ(FormatDayNumber(Day(2024, 1, 31)), CString(L"31"));
}

TEST_F(DateTextsTest, NamesAndIdentifiersOfADay)
{
    // The suffix is switched on to show where it applies: it reaches the text of day and weekday,
    // "5th, Friday", but not the identifier or the fixed day/month/year form.
    Use(0, true);
    const COleDateTime friday = Day(2024, 1, 5);
    EXPECT_EQ(GetWeekdayName(friday, false), CString(L"Friday"));
    EXPECT_EQ(GetWeekdayName(friday, true), CString(L"F"));
    EXPECT_EQ(GetWeekdayName(Day(2024, 1, 7), true), CString(L"Su"));
    EXPECT_EQ(GetWeekdayName(Day(2024, 1, 6), false), CString(L"Saturday"));
    EXPECT_EQ(FormatMonthYear(friday, false), CString(L"January 2024"));
    EXPECT_EQ(FormatMonthYear(Day(2024, 12, 31), true), CString(L"Dec 2024"));
    EXPECT_EQ(FormatDayAndWeekday(friday, false), CString(L"5th, Friday"));
    EXPECT_EQ(FormatDayAndWeekday(friday, true), CString(L"5th, F"));
    EXPECT_EQ(FormatDayId(friday), CString(L"20240105"));
    // The year is padded to four digits, so identifiers keep eight characters and sort as text in
    // the order of their dates.
    EXPECT_EQ(FormatDayId(Day(999, 3, 1)), CString(L"09990301"));
    EXPECT_EQ(FormatDateDMY(friday), CString(L"05/01/2024"));
    Use(2);
    EXPECT_EQ(FormatDateDMY(friday), CString(L"05/01/2024"));  // whatever the order
}

TEST_F(DateTextsTest, ADateThatIsNotValidHasNoTexts)
{
    const COleDateTime bad = NotValid();
    EXPECT_EQ(FormatDate(bad, true, false, false, nullptr), CString());
    EXPECT_EQ(FormatDate(bad, false, true, false, nullptr), CString());
    // The validity check also covers a custom format, which would otherwise be filled in from a
    // date without meaning.
    EXPECT_EQ(FormatDate(bad, false, false, false, L"%Y"), CString());
    EXPECT_EQ(FormatDateDMY(bad), CString());
    EXPECT_EQ(GetWeekdayName(bad, false), CString());
    EXPECT_EQ(FormatMonthYear(bad, false), CString());
    EXPECT_EQ(FormatDayNumber(bad), CString());
    EXPECT_EQ(FormatDayAndWeekday(bad, true), CString());
    EXPECT_EQ(FormatDayId(bad), CString());
}

TEST_F(DateTextsTest, RangesOfDatesHaveNoText)
{
    EXPECT_EQ(FormatDateRangeText(Day(2024, 1, 1), Day(2024, 1, 31), true), CString());
    EXPECT_EQ(FormatDateRangeText(Day(2024, 1, 1), NotValid(), false), CString());
}

// One call of ParseDate. dayFirst takes precedence over settingOrder when true; when false, the
// setting decides. An expected date that is not valid means the text must be rejected.
struct DateParseCase {
    int settingOrder;
    bool dayFirst;
    const wchar_t* text;
    COleDateTime expected;
};

std::ostream& operator<<(std::ostream& out, const DateParseCase& c)
{
    return out << '"' << WideToUtf8(c.text) << "\" order " << c.settingOrder << (c.dayFirst ? " day first" : "");
}

class DateParsing : public DateTextsTest, public testing::WithParamInterface<DateParseCase> {};

TEST_P(DateParsing, ReadsTheFieldsInTheirOrder)
{
    const DateParseCase& c = GetParam();
    Use(c.settingOrder);
    // The target starts with another date and a time, so a parser that left any old part in place,
    // even on failure, would be noticed.
    COleDateTime out(2001, 2, 3, 4, 5, 6);  // its time does not survive
    COleDateTime& answered = ParseDate(out, c.text, c.dayFirst);
    EXPECT_EQ(&answered, &out);
    // For a rejected text only the status is compared, because the value inside an invalid date
    // carries no meaning.
    if (c.expected.GetStatus() == COleDateTime::valid)
        EXPECT_EQ(out, c.expected);
    else
        EXPECT_EQ(out.GetStatus(), COleDateTime::invalid) << testing::PrintToString(out);
}

// Years 0 to 49 count from 2000 and 50 to 99 from 1900, so 49 is 2049 and 50 is 1950; from 100 on
// they are taken as written. Days that the month lacks are rejected, not carried over: 29/2/2023
// does not become 1 March.
INSTANTIATE_TEST_SUITE_P(DayFirst, DateParsing, testing::Values(
    DateParseCase{0, true, L"5/1/24", Day(2024, 1, 5)},
    DateParseCase{1, true, L"5/1/24", Day(2024, 1, 5)},  // dayFirst overrides the setting
    DateParseCase{2, true, L"05/01/2024", Day(2024, 1, 5)},  // the stored form under the year-first order
    DateParseCase{0, false, L"5/1/24", Day(2024, 1, 5)},
    DateParseCase{0, true, L"5/1/0", Day(2000, 1, 5)},
    DateParseCase{0, true, L"5/1/49", Day(2049, 1, 5)},
    DateParseCase{0, true, L"5/1/50", Day(1950, 1, 5)},
    DateParseCase{0, true, L"5/1/99", Day(1999, 1, 5)},
    DateParseCase{0, true, L"5/1/100", Day(100, 1, 5)},
    DateParseCase{0, true, L"5/1", Day(2000, 1, 5)},  // a missing year reads as 0
    DateParseCase{0, true, L" 5/ 1/ 2024", Day(2024, 1, 5)},
    DateParseCase{0, true, L"29/2/2024", Day(2024, 2, 29)},
    DateParseCase{0, true, L"29/2/2023", NotValid()},
    DateParseCase{0, true, L"31/4/2024", NotValid()},
    DateParseCase{0, true, L"0/1/2024", NotValid()},
    DateParseCase{0, true, L"5/13/2024", NotValid()},
    DateParseCase{0, true, L"5/1/-3", NotValid()},
    DateParseCase{0, true, L"", NotValid()},
    DateParseCase{0, true, L"five/one/2024", NotValid()}));

// 31/12/1999 has no month 31, and the parser rejects it without trying the fields the other way
// round.
INSTANTIATE_TEST_SUITE_P(MonthFirst, DateParsing, testing::Values(
    DateParseCase{1, false, L"5/1/24", Day(2024, 5, 1)},
    DateParseCase{1, false, L"12/31/1999", Day(1999, 12, 31)},
    DateParseCase{1, false, L"31/12/1999", NotValid()}));

// Under this order "05/01/2024" reads as year 5, month 1 and day 2024, which fails. With dayFirst
// set, "2024/01/05" fails likewise, since 2024 is then the day.
INSTANTIATE_TEST_SUITE_P(YearFirst, DateParsing, testing::Values(
    DateParseCase{2, false, L"2024/01/05", Day(2024, 1, 5)},
    DateParseCase{2, false, L"24/1/5", Day(2024, 1, 5)},
    DateParseCase{2, false, L"75/12/31", Day(1975, 12, 31)},
    DateParseCase{2, false, L"05/01/2024", NotValid()},
    DateParseCase{2, true, L"2024/01/05", NotValid()}));

TEST_F(DateTextsTest, DateTextsReadBackUnderEveryDateOrder)
{
    for (const int order : {kDateOrderDayMonthYear, kDateOrderMonthDayYear, kDateOrderYearMonthDay}) {
        Use(order);
        // Every 13th day from 1901 to 2100, which meets every day of the month and every month.
        for (COleDateTime date = Day(1901, 1, 1); date <= Day(2100, 12, 31); date += COleDateTimeSpan(13.0)) {
            COleDateTime read;
            // The two forms need different arguments to read back: the numeric text follows the
            // setting, so dayFirst is false, while the fixed form puts the day first under every
            // order and needs true.
            EXPECT_EQ(ParseDate(read, FormatDate(date, true, false, false, nullptr), false), date) << order;
            EXPECT_EQ(ParseDate(read, FormatDateDMY(date), true), date) << order;
        }
    }
}

TEST_F(DateTextsTest, WeekdaysAreFoundByTheirNames)
{
    // The result counts from 0 for Sunday, unlike COleDateTime::GetDayOfWeek, which starts at 1.
    // Case is ignored, but the whole name must match; -1 means no match.
    EXPECT_EQ(FindWeekdayByText(L"Sunday"), 0);
    EXPECT_EQ(FindWeekdayByText(L"Wednesday"), 3);
    EXPECT_EQ(FindWeekdayByText(L"Saturday"), 6);
    EXPECT_EQ(FindWeekdayByText(L"monday"), 1);
    EXPECT_EQ(FindWeekdayByText(L"Mon"), -1);
    EXPECT_EQ(FindWeekdayByText(L"Su"), -1);  // short names are not choices
    EXPECT_EQ(FindWeekdayByText(L"Someday"), -1);
    EXPECT_EQ(FindWeekdayByText(L""), -1);
}

TEST(LeapYears, FollowTheGregorianRule)
{
    // Years divisible by 100 are leap years only when 400 divides them too, hence 2000 and 1600
    // but not 1900 or 2100.
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(1600));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
}

struct WeekCase {
    COleDateTime date;
    int week;
};

std::ostream& operator<<(std::ostream& out, const WeekCase& c)
{
    PrintTo(c.date, &out);
    return out;
}

class SundayWeekNumbering : public testing::TestWithParam<WeekCase> {};

TEST_P(SundayWeekNumbering, CountWeeksInTheYearOfTheirWednesday)
{
    EXPECT_EQ(GetWeekNumberSundayWeeks(GetParam().date), GetParam().week);
}

// A week runs from Sunday to Saturday and takes its number from its Wednesday. For 1 January 2015
// that is 31 December 2014, day 365 of its year: (365 - 1) / 7 + 1 = 53. For Sunday 7 January 2018
// it is the 10th: (10 - 1) / 7 + 1 = 2. A date that is not valid gives 1.
INSTANTIATE_TEST_SUITE_P(Table, SundayWeekNumbering, testing::Values(
    WeekCase{Day(2018, 1, 1), 1},     // Monday
    WeekCase{Day(2018, 1, 6), 1},     // Saturday
    WeekCase{Day(2018, 1, 7), 2},     // Sunday
    WeekCase{Day(2015, 1, 1), 53},    // Thursday: its week's Wednesday is in 2014
    WeekCase{Day(2019, 12, 29), 1},   // Sunday
    WeekCase{Day(2019, 12, 31), 1},   // Tuesday
    WeekCase{Day(2015, 12, 27), 52},  // Sunday 27 December 2015 to Saturday 2 January 2016: one week
    WeekCase{Day(2015, 12, 31), 52},
    WeekCase{Day(2016, 1, 2), 52},
    WeekCase{Day(2016, 1, 3), 1},
    WeekCase{Day(2020, 1, 1), 1},     // a Wednesday
    WeekCase{Day(2020, 12, 31), 53},  // Thursday of the week of Wednesday 30 December
    WeekCase{Day(2021, 1, 2), 53},
    WeekCase{Day(100, 1, 1), 52},     // the first valid day: its Wednesday lies before it
    WeekCase{Day(9999, 12, 31), 52},  // the last
    WeekCase{COleDateTime(2018, 1, 7, 23, 59, 59), 2},
    WeekCase{NotValid(), 1}));

TEST(SundayWeekNumbers, GiveEveryWeekOneNumberFrom1901To2100)
{
    // Each Sunday starts a week whose seven days share a number; the number goes up by one from week to
    // week, and starts again at 1 with the first week whose Wednesday falls in January, after a 52nd
    // or 53rd week.
    COleDateTime date = Day(1901, 1, 1);
    // 1 January 1901 is a Tuesday whose Wednesday is the 2nd, so the walk starts inside week 1 and
    // needs this number before it meets its first Sunday.
    int week = GetWeekNumberSundayWeeks(date);
    ASSERT_EQ(week, 1);
    for (; date <= Day(2100, 12, 31); date += COleDateTimeSpan(1.0)) {
        const int number = GetWeekNumberSundayWeeks(date);
        // GetDayOfWeek returns 1 for Sunday. Any other day must repeat the number of the day
        // before. The assertions end the test at the first failure, which would otherwise be
        // reported for many of the over 73,000 days.
        if (date.GetDayOfWeek() != 1) {
            ASSERT_EQ(number, week) << testing::PrintToString(date);
            continue;
        }
        const COleDateTime wednesday = date + COleDateTimeSpan(3.0);
        // A Wednesday from the 1st to the 7th of January is the first of its year, so the Sunday
        // three days earlier opens week 1, even when that Sunday still lies in December.
        if (wednesday.GetMonth() == 1 && wednesday.GetDay() <= 7) {
            ASSERT_TRUE(week == 52 || week == 53) << testing::PrintToString(date);
            ASSERT_EQ(number, 1) << testing::PrintToString(date);
        } else {
            ASSERT_EQ(number, week + 1) << testing::PrintToString(date);
        }
        week = number;
    }
}

TEST(SimpleWeekNumbers, CountSevenDaysFromTheFirstOfJanuary)
{
    // Weekdays play no part here: the number is (day of the year - 1) / 7 + 1. In 2019, 30
    // December is day 364 and gives 52, while the 31st is day 365 and gives 53.
    EXPECT_EQ(GetWeekNumberSimple(Day(2018, 1, 7)), 1);
    EXPECT_EQ(GetWeekNumberSimple(Day(2018, 1, 8)), 2);
    EXPECT_EQ(GetWeekNumberSimple(Day(2019, 12, 30)), 52);
    EXPECT_EQ(GetWeekNumberSimple(Day(2019, 12, 31)), 53);
    EXPECT_EQ(GetWeekNumberSimple(Day(2024, 12, 31)), 53);
    EXPECT_EQ(GetWeekNumberSimple(NotValid()), 1);
}

TEST_F(DateTextsTest, TheWeekNumberingSettingChoosesTheRule)
{
    // Both dates give different numbers under the two rules, so each shows which one is in use: 2
    // against 1, and 53 against 1.
    Use(0, false, true);
    EXPECT_EQ(GetWeekNumber(Day(2018, 1, 7)), 2);
    EXPECT_EQ(GetWeekNumber(Day(2015, 1, 1)), 53);
    Use(0, false, false);
    EXPECT_EQ(GetWeekNumber(Day(2018, 1, 7)), 1);
    EXPECT_EQ(GetWeekNumber(Day(2015, 1, 1)), 1);
}

}  // namespace
