/*
 * Tests CalendarTime's validity rules, its conversion to and from a count of days since 1 January
 * 1970, and its formatting. Fixed tables pin known results, and a walk through nearly ten thousand
 * years then checks each day against the one before it. That walk takes its expected date from
 * NextDay, which relies on IsValid alone, so the validity table underpins it.
 */
#include "platform/mfc/values/CalendarTime.h"

#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

CalendarTime Date(int year, int month, int day)
{
    return CalendarTime{.year = year, .month = month, .day = day};
}

CalendarTime NextDay(const CalendarTime& date)
{
    // Tries the next day number and lets IsValid decide whether the month has ended: 28 February
    // 2023 gives an invalid 29, so the result is 1 March, while in 2024 the 29th is returned.
    const CalendarTime sameMonth = Date(date.year, date.month, date.day + 1);
    if (sameMonth.IsValid())
        return sameMonth;
    return date.month < 12 ? Date(date.year, date.month + 1, 1) : Date(date.year + 1, 1, 1);
}

bool SameDate(const CalendarTime& a, const CalendarTime& b)
{
    // The time of day is left out of the comparison.
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

TEST(CalendarTime, ValidityFollowsTheGregorianCalendar)
{
    // Century years are leap years only when divisible by 400, hence 2000 but not 1900 or 2100.
    // The values 257 and -65535 would both turn into 1 if cut to 8 and 16 bits, so they show that
    // the range is checked on the full int. The rows that give only a year and a time rely on the
    // default month and day being valid.
    const struct {
        CalendarTime time;
        bool valid;
    } cases[] = {
        {Date(1900, 2, 28), true},
        {Date(1900, 2, 29), false},
        {Date(2000, 2, 29), true},
        {Date(2100, 2, 29), false},
        {Date(2024, 2, 29), true},
        {Date(2023, 2, 29), false},
        {Date(2024, 4, 30), true},
        {Date(2024, 4, 31), false},
        {Date(2024, 12, 31), true},
        {Date(2024, 0, 1), false},
        {Date(2024, 13, 1), false},
        {Date(2024, 1, 0), false},
        {Date(2024, 1, 257), false},
        {Date(2024, 257, 1), false},
        {Date(65535, 1, 1), false},
        {Date(-65535, 1, 1), false},
        {{.year = 2024, .hour = 23, .minute = 59, .second = 59}, true},
        {{.year = 2024, .hour = 24}, false},
        {{.year = 2024, .minute = 60}, false},
        {{.year = 2024, .second = 60}, false},
        {{.year = 2024, .hour = -1}, false},
    };
    for (const auto& c : cases) {
        const CalendarTime& t = c.time;
        EXPECT_EQ(t.IsValid(), c.valid)
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
    }
}

TEST(CalendarTime, KnownDaysHaveTheirCountsAndWeekdays)
{
    // Weekdays count from Sunday as 0. Days before 1970 are negative, where the remainder in C++
    // is negative too: 4 - 25569 is -25565, which leaves -1 and has to become 6, a Saturday. Day
    // 60 is 1 March in 1900 (31 + 28 + 1) but 29 February in 2000 (31 + 29).
    const struct {
        CalendarTime date;
        std::int64_t days;
        int weekday;
        int dayOfYear;
    } cases[] = {
        {Date(1970, 1, 1), 0, 4, 1},
        {Date(1969, 12, 31), -1, 3, 365},
        {Date(1899, 12, 30), -25569, 6, 364},
        {Date(1900, 1, 1), -25567, 1, 1},
        {Date(1900, 3, 1), -25508, 4, 60},
        {Date(2000, 2, 29), 11016, 2, 60},
        {Date(2000, 12, 31), 11322, 0, 366},
        {Date(2024, 1, 5), 19727, 5, 5},
        {Date(1, 1, 1), -719162, 1, 1},
        {Date(100, 1, 1), -683003, 5, 1},
        {Date(9999, 12, 31), 2932896, 5, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(c.date.DaysSinceEpoch(), c.days);
        EXPECT_EQ(c.date.DayOfWeek(), c.weekday);
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
        EXPECT_TRUE(SameDate(CalendarTime::FromDays(c.days, 0), c.date));
    }
}

TEST(CalendarTime, EveryDayOfTheYears100To9999FollowsTheDayBefore)
{
    // Starts one day early, so that the first date checked is 1 January of the year 100.
    CalendarTime previous = Date(99, 12, 31);
    const std::int64_t last = Date(9999, 12, 31).DaysSinceEpoch();
    for (std::int64_t days = previous.DaysSinceEpoch() + 1; days <= last; ++days) {
        const CalendarTime date = CalendarTime::FromDays(days, 0);
        // Assertions that end the test, since one wrong day would otherwise repeat its failure
        // over millions of rounds.
        ASSERT_TRUE(SameDate(date, NextDay(previous))) << "day " << days;
        ASSERT_EQ(date.DaysSinceEpoch(), days);
        ASSERT_EQ(date.DayOfWeek(), (previous.DayOfWeek() + 1) % 7) << "day " << days;
        ASSERT_EQ(date.DayOfYear(), date.month == 1 && date.day == 1 ? 1 : previous.DayOfYear() + 1) << "day " << days;
        previous = date;
    }
}

TEST(CalendarTime, SecondsOfTheDayBecomeTheTime)
{
    // This is 86398, one second short of the day's last second, so all three fields are near their
    // upper limits.
    const CalendarTime time = CalendarTime::FromDays(0, 23 * 3600 + 59 * 60 + 58);
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    EXPECT_EQ(time.second, 58);
    EXPECT_EQ(time.SecondsOfDay(), 23 * 3600 + 59 * 60 + 58);
}

TEST(CalendarTime, FormatWritesTheCodes)
{
    const CalendarTime morning{.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 8, .second = 9};
    const CalendarTime evening{.year = 987, .month = 12, .day = 25, .hour = 23, .minute = 45, .second = 30};
    const CalendarTime midnight{.year = 10000, .month = 10, .day = 10, .hour = 0, .minute = 0, .second = 0};
    // The # flag drops the leading zero, and hour 0 still prints one digit. %Y is never padded or
    // cut, as 987 and 10000 show. An unknown code or a lone % at the end is copied as it stands,
    // and formatting goes on after it: %q%d gives %q05.
    const struct {
        // A reference, so the three times above must outlive the table.
        const CalendarTime& time;
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {morning, L"%d/%m/%Y", L"05/03/2024"},
        {morning, L"%#d/%#m/%Y", L"5/3/2024"},
        {morning, L"%#d ", L"5 "},
        {evening, L"%#d", L"25"},
        {morning, L"%d-%m-%Y (%H-%M-%S)", L"05-03-2024 (07-08-09)"},
        {morning, L"%#H:%#M:%#S", L"7:8:9"},
        {evening, L"%H:%M", L"23:45"},
        {morning, L"%Y%m%dT%H%M%SZ", L"20240305T070809Z"},
        {evening, L"%Y", L"987"},
        {midnight, L"%H:%M:%S %#H %d/%m/%Y", L"00:00:00 0 10/10/10000"},
        {morning, L"%B %d, %Y", L"March 05, 2024"},
        {evening, L"%B", L"December"},
        {morning, L"100%% sure", L"100% sure"},
        {morning, L"", L""},
        {morning, L"no codes", L"no codes"},
        {morning, L"%q%d", L"%q05"},
        {morning, L"%#q", L"%#q"},
        {morning, L"end %", L"end %"},
        {morning, L"end %#", L"end %#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.time.Format(c.format), c.expected) << "format \"" << testing::PrintToString(c.format) << "\"";
}
