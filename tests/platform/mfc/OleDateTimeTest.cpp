/*
 * Tests dates stored as a count of days with the time of day as a fraction, and the spans between
 * them. Many cases sit around 30 December 1899, where the count is zero: below it the whole part
 * goes down while the fraction still counts forward from midnight, so the stored numbers don't run
 * in time order. The tests convert between numbers and calendar fields, move and compare dates,
 * and check how the invalid and null states spread. Comparing by fields hides rounding in the last
 * digits.
 */
#include "platform/mfc/values/OleDateTime.h"

#include "tests/support/LocalTimeZone.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One second as a fraction of a day, the unit of the stored value.
constexpr double kSecond = 1.0 / 86400;

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields FieldsOf(const COleDateTime& date)
{
    return {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond()};
}

COleDateTime Make(const Fields& f)
{
    return COleDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Needed by EXPECT_EQ, and it must stay in the namespace of Fields to be found by
// argument-dependent lookup.
bool operator==(const Fields& a, const Fields& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

std::ostream& operator<<(std::ostream& out, const Fields& f)
{
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

COleDateTime Invalid()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

COleDateTime Null()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

}  // namespace

TEST(OleDateTime, FieldsAndValuesConvertBothWays)
{
    const struct {
        Fields fields;
        // Days since 30 December 1899, with the time in the size of the fraction. For -1.25 the
        // whole part -1 gives 29 December and 0.25 of a day gives 06:00; -1.75 is the same day at
        // 18:00.
        DATE value;
        // From 1 for Sunday to 7 for Saturday.
        int dayOfWeek;
        // From 1 for 1 January, so 1 March 1900 is 31 + 28 + 1 = 60: that year has no 29 February,
        // and neither has 2100.
        int dayOfYear;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0, 7, 364},
        {{1899, 12, 30, 12, 0, 0}, 0.5, 7, 364},
        {{1899, 12, 29, 0, 0, 0}, -1.0, 6, 363},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6, 363},
        {{1899, 12, 29, 18, 0, 0}, -1.75, 6, 363},
        {{1899, 12, 31, 0, 0, 0}, 1.0, 1, 365},
        {{1900, 1, 1, 0, 0, 0}, 2.0, 2, 1},
        {{1900, 2, 28, 0, 0, 0}, 60.0, 4, 59},
        {{1900, 3, 1, 0, 0, 0}, 61.0, 5, 60},
        {{1800, 1, 1, 12, 0, 0}, -36522.5, 4, 1},
        {{2000, 2, 29, 0, 0, 0}, 36585.0, 3, 60},
        {{2024, 1, 5, 18, 0, 0}, 45296.75, 6, 5},
        {{2100, 2, 28, 0, 0, 0}, 73109.0, 1, 59},
        {{2100, 3, 1, 0, 0, 0}, 73110.0, 2, 60},
        {{100, 1, 1, 0, 0, 0}, -657434.0, 6, 1},
        {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399 * kSecond, 6, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields);
        const COleDateTime made = Make(c.fields);
        EXPECT_EQ(made.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(made.m_dt, c.value);
        const COleDateTime read(c.value);
        EXPECT_EQ(read.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(read), c.fields);
        EXPECT_EQ(read.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(read.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(OleDateTime, FieldsOutsideTheCalendarGiveAnInvalidDate)
{
    const Fields cases[] = {
        {99, 12, 31, 23, 59, 59}, {10000, 1, 1, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0},   {2024, 0, 1, 0, 0, 0},   {2024, 13, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0},   {2024, 1, 1, 0, 60, 0},  {2024, 1, 1, 0, 0, 60},  {2024, 1, 1, -1, 0, 0},
    };
    for (const Fields& f : cases) {
        SCOPED_TRACE(testing::Message() << f);
        // Starts out valid so that the failure has to clear an earlier value.
        COleDateTime date(2024, 1, 5, 10, 0, 0);
        EXPECT_EQ(date.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second), COleDateTime::invalid);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        // 0.0 is also the value of 30 December 1899, so only the status tells a failed date from
        // that one.
        EXPECT_EQ(date.m_dt, 0.0);
        EXPECT_EQ(FieldsOf(date), (Fields{-1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        EXPECT_EQ(Make(f).GetStatus(), COleDateTime::invalid);
    }
}

TEST(OleDateTime, SettingADateAfterAFailureMakesItValidAgain)
{
    COleDateTime date;
    EXPECT_EQ(date.SetDate(2024, 2, 30), COleDateTime::invalid);
    EXPECT_EQ(date.SetDate(2024, 2, 29), COleDateTime::valid);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(FieldsOf(date), (Fields{2024, 2, 29, 0, 0, 0}));
}

TEST(OleDateTime, ValuesOutsideTheYears100To9999AreInvalid)
{
    // The lower limit lies almost a whole day further down than it seems: -657434 less 86399
    // seconds is still 1 January 100, at 23:59:59, because the fraction counts forward. Only
    // -657435 falls in the year 99. At the top, 86399.4 seconds round down to 23:59:59 and stay
    // inside.
    const struct {
        DATE value;
        bool valid;
    } cases[] = {
        {-657434.0, true},
        {-657434.0 - 86399 * kSecond, true},
        {-657435.0, false},
        {2958465.0 + 86399.4 * kSecond, true},
        {2958465.0 + 86399.6 * kSecond, false},  // rounds to 1 January 10000
        {2958466.0, false},
        {1e300, false},
        {-1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        const COleDateTime date(c.value);
        EXPECT_EQ(date.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid) << c.value;
        EXPECT_EQ(date.GetYear() != -1, c.valid) << c.value;
    }
}

TEST(OleDateTime, TimesRoundToTheNearestSecond)
{
    const DATE noon = 45296.5;
    // A round-up at the end of a day must carry into the date. -1.0 less 86399.6 seconds is 29
    // December with a time that rounds to 24:00, hence 30 December at midnight, although the
    // number itself is close to -2. The row for 367 carries into a new year.
    const struct {
        DATE value;
        Fields expected;
    } cases[] = {
        {noon + 0.499 * kSecond, {2024, 1, 5, 12, 0, 0}},
        {noon + 0.501 * kSecond, {2024, 1, 5, 12, 0, 1}},
        {noon - 0.499 * kSecond, {2024, 1, 5, 12, 0, 0}},
        {noon - 0.501 * kSecond, {2024, 1, 5, 11, 59, 59}},
        {45297.0 - 0.6 * kSecond, {2024, 1, 5, 23, 59, 59}},
        {45297.0 - 0.4 * kSecond, {2024, 1, 6, 0, 0, 0}},
        {367.0 - 0.4 * kSecond, {1901, 1, 1, 0, 0, 0}},
        // Before 1899-12-30 the fraction still counts forward from the day's midnight.
        {-1.0 - 0.4 * kSecond, {1899, 12, 29, 0, 0, 0}},
        {-1.0 - 86399.4 * kSecond, {1899, 12, 29, 23, 59, 59}},
        {-1.0 - 86399.6 * kSecond, {1899, 12, 30, 0, 0, 0}},
        {-2.0 - 86399.6 * kSecond, {1899, 12, 29, 0, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldsOf(COleDateTime(c.value)), c.expected) << "value " << testing::PrintToString(c.value);
}

TEST(OleDateTime, SystemTimeConvertsBothWays)
{
    SYSTEMTIME time;
    ASSERT_TRUE(COleDateTime(1899, 12, 29, 6, 30, 15).GetAsSystemTime(time));
    EXPECT_EQ(time.wYear, 1899);
    EXPECT_EQ(time.wMonth, 12);
    EXPECT_EQ(time.wDay, 29);
    EXPECT_EQ(time.wDayOfWeek, 5);  // Friday, counted from 0 for Sunday
    EXPECT_EQ(time.wHour, 6);
    EXPECT_EQ(time.wMinute, 30);
    EXPECT_EQ(time.wSecond, 15);
    EXPECT_EQ(time.wMilliseconds, 0);
    EXPECT_EQ(COleDateTime(time), COleDateTime(1899, 12, 29, 6, 30, 15));

    // Kept to show that a failed conversion leaves the output's year alone.
    const SYSTEMTIME before = time;
    EXPECT_FALSE(Invalid().GetAsSystemTime(time));
    EXPECT_FALSE(Null().GetAsSystemTime(time));
    EXPECT_EQ(time.wYear, before.wYear);
    // A zeroed record has month 0 and day 0, which no date has.
    EXPECT_EQ(COleDateTime(SYSTEMTIME{}).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, DatesThatAreNotValidHaveNoFields)
{
    for (const COleDateTime& date : {Invalid(), Null()}) {
        EXPECT_EQ(FieldsOf(date), (Fields{-1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        EXPECT_EQ(date.Format(L"%d/%m/%Y"), L"");
    }
}

TEST(OleDateTime, EqualityAndOrderFollowTheTime)
{
    const COleDateTime early(1899, 12, 29, 6, 0, 0);  // -1.25
    const COleDateTime late(1899, 12, 29, 18, 0, 0);  // -1.75
    const COleDateTime noon(1899, 12, 30, 12, 0, 0);  // 0.5
    // The raw numbers run the other way here, -1.25 being greater than -1.75, so the order can't
    // come from comparing m_dt.
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(late < COleDateTime(0.0));
    EXPECT_TRUE(late < noon);
    EXPECT_TRUE(noon > early);
    EXPECT_TRUE(early <= early);
    EXPECT_TRUE(COleDateTime(-0.5) == noon);  // the same time written with the other sign
    EXPECT_TRUE(early != late);

    // Two null dates are equal, but an invalid date doesn't even equal another invalid one.
    EXPECT_TRUE(Null() == Null());
    EXPECT_FALSE(Invalid() == Invalid());
    EXPECT_FALSE(Null() == COleDateTime(0.0));
    EXPECT_FALSE(Invalid() == COleDateTime(0.0));
    // The order comparisons tried here are all false, <= and >= included, so the negation of one
    // doesn't imply its opposite.
    for (const COleDateTime& other : {Invalid(), Null()}) {
        EXPECT_FALSE(noon < other);
        EXPECT_FALSE(noon > other);
        EXPECT_FALSE(noon <= other);
        EXPECT_FALSE(other >= noon);
    }
}

TEST(OleDateTime, SpansMoveDatesAcrossDecember1899)
{
    // Adding to the raw number would go wrong before 30 December 1899: -1.75 + 0.5 is -1.25, which
    // is 06:00 on the same day. On a steady scale 29 December 18:00 is -0.25, and half a day more
    // is 0.25, which is 06:00 on the 30th.
    const struct {
        COleDateTime start;
        COleDateTimeSpan span;
        COleDateTime expected;
    } cases[] = {
        {COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTimeSpan(0, 12, 0, 0), COleDateTime(1899, 12, 30, 6, 0, 0)},
        {COleDateTime(1899, 12, 30, 6, 0, 0), COleDateTimeSpan(0, -12, 0, 0), COleDateTime(1899, 12, 29, 18, 0, 0)},
        {COleDateTime(1899, 12, 31, 0, 0, 0), COleDateTimeSpan(-2.0), COleDateTime(1899, 12, 29, 0, 0, 0)},
        {COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTimeSpan(0.5), COleDateTime(1899, 12, 29, 18, 0, 0)},
        {COleDateTime(1899, 12, 28, 23, 0, 0), COleDateTimeSpan(0, 2, 0, 0), COleDateTime(1899, 12, 29, 1, 0, 0)},
        {COleDateTime(1900, 2, 28, 0, 0, 0), COleDateTimeSpan(1, 0, 0, 0), COleDateTime(1900, 3, 1, 0, 0, 0)},
        {COleDateTime(2000, 2, 28, 0, 0, 0), COleDateTimeSpan(1, 0, 0, 0), COleDateTime(2000, 2, 29, 0, 0, 0)},
        {COleDateTime(2024, 1, 5, 23, 59, 59), COleDateTimeSpan(0, 0, 0, 1), COleDateTime(2024, 1, 6, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << FieldsOf(c.start) << " + " << c.span.GetTotalDays());
        EXPECT_EQ(FieldsOf(c.start + c.span), FieldsOf(c.expected));
        EXPECT_EQ(FieldsOf(c.expected - c.span), FieldsOf(c.start));
        EXPECT_NEAR((c.expected - c.start).GetTotalDays(), c.span.GetTotalDays(), 1e-9);
        COleDateTime moved = c.start;
        moved += c.span;
        EXPECT_EQ(FieldsOf(moved), FieldsOf(c.expected));
        moved -= c.span;
        EXPECT_EQ(FieldsOf(moved), FieldsOf(c.start));
    }
}

TEST(OleDateTime, DayStepsKeepTheWeekdaysInTurn)
{
    // The walk passes both 30 December 1899 and the turn of the year, with a time of day that must
    // not drift.
    COleDateTime date(1899, 12, 20, 15, 30, 0);
    int weekday = date.GetDayOfWeek();
    while (date < COleDateTime(1900, 1, 10, 0, 0, 0)) {
        const COleDateTime next = date + COleDateTimeSpan(1, 0, 0, 0);
        // Saturday, 7, goes to 7 % 7 + 1 = 1, Sunday. The assertion also ends the loop if a step
        // fails to move the date.
        ASSERT_EQ(next.GetDayOfWeek(), weekday % 7 + 1) << FieldsOf(next);
        ASSERT_EQ(next.GetHour(), 15);
        ASSERT_EQ(next.GetMinute(), 30);
        EXPECT_NEAR((next - date).GetTotalDays(), 1.0, 1e-9);
        weekday = next.GetDayOfWeek();
        date = next;
    }
}

TEST(OleDateTime, ArithmeticWithWhatIsNotValidGivesInvalid)
{
    const COleDateTime date(2024, 1, 5, 0, 0, 0);
    COleDateTimeSpan invalidSpan = Invalid() - date;
    EXPECT_EQ(invalidSpan.GetStatus(), COleDateTimeSpan::invalid);
    // Null isn't carried over: the result is invalid.
    EXPECT_EQ((date - Null()).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((date + invalidSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((Invalid() + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((Null() - COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    // Valid operands can still give an invalid date when the result leaves the years 100 to 9999.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 12, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 12, 0, 0) - COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, SpansCountDaysAndSeconds)
{
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(1, 12, 0, 0).GetTotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(0, 0, 0, -90).GetTotalDays(), -90 * kSecond);
    EXPECT_EQ(COleDateTimeSpan(0, 1, 2, 3).GetTotalSeconds(), 3723);
    EXPECT_EQ(COleDateTimeSpan(2.4 * kSecond).GetTotalSeconds(), 2);
    EXPECT_EQ(COleDateTimeSpan(2.6 * kSecond).GetTotalSeconds(), 3);
    // Rounds to the nearest second on both sides of zero; cutting off the fraction would give -2.
    EXPECT_EQ(COleDateTimeSpan(-2.6 * kSecond).GetTotalSeconds(), -3);
    // 45296 for 5 January 2024 less 2 for 1 January 1900.
    EXPECT_DOUBLE_EQ((COleDateTime(2024, 1, 5, 0, 0, 0) - COleDateTime(1900, 1, 1, 0, 0, 0)).GetTotalDays(), 45294);
}

TEST(OleDateTime, FormatWritesTheDateItHolds)
{
    // %#d drops the leading zero of the day, and %Y writes the year 100 without padding it to four
    // digits.
    const struct {
        COleDateTime date;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {COleDateTime(2024, 1, 5, 7, 8, 9), L"%#d %B %Y", L"5 January 2024"},
        {COleDateTime(2024, 1, 5, 7, 8, 9), L"%d/%m/%Y %H:%M:%S", L"05/01/2024 07:08:09"},
        {COleDateTime(1899, 12, 29, 6, 0, 0), L"%d/%m/%Y %H:%M", L"29/12/1899 06:00"},
        {COleDateTime(100, 1, 1, 0, 0, 0), L"%Y/%m/%d", L"100/01/01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.Format(c.format), c.expected);
}

TEST(OleDateTime, CurrentTimeIsTheLocalClock)
{
    // Local time in this zone always differs from UTC, so a clock read in UTC would fail the test.
    const LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    // Builds the expected date from the C library's fields, whose years count from 1900 and months
    // from 0.
    const auto localDate = [](std::time_t time) {
        std::tm fields{};
        localtime_r(&time, &fields);
        return COleDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                            fields.tm_sec);
    };
    // The clock may tick during the call, so the result is held between two readings instead of
    // compared with one.
    const std::time_t before = std::time(nullptr);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(localDate(before) <= now && now <= localDate(after));
}
