#include "foundation/calendar/WeekArithmetic.h"

#include "foundation/data/DataSave.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kSaturday = 7;

COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// Each test picks its first day of the week; the program's setting comes back afterwards.
template <class Base>
class KeepsFirstDay : public Base {
    CDataSave m_firstDay{&g_nFirstDayOfWeek};
};

using WeekArithmetic = KeepsFirstDay<testing::Test>;

TEST_F(WeekArithmetic, WeekdaysArePlacedFromTheFirstDay)
{
    g_nFirstDayOfWeek = kMonday;
    EXPECT_EQ(GetDayOfWeekIndex(kMonday), 1);
    EXPECT_EQ(GetDayOfWeekIndex(kSunday), 7);
    EXPECT_EQ(GetDayOfWeekIndex(kSaturday), 6);
    g_nFirstDayOfWeek = kSunday;
    EXPECT_EQ(GetDayOfWeekIndex(kSaturday), 7);
    EXPECT_EQ(GetDayOfWeekIndex(kSunday), 1);
    g_nFirstDayOfWeek = kSaturday;
    EXPECT_EQ(GetDayOfWeekIndex(kSaturday), 1);
    EXPECT_EQ(GetDayOfWeekIndex(kSunday), 2);
    EXPECT_EQ(GetDayOfWeekFromFirst(Date(2024, 3, 13)), 5);  // a Wednesday
}

struct WeekCase {
    int firstDay;
    COleDateTime date;
    COleDateTime start;
    COleDateTime end;
};

using WeekBounds = KeepsFirstDay<testing::TestWithParam<WeekCase>>;

TEST_P(WeekBounds, RunFromTheFirstDayToTheDayBeforeIt)
{
    const WeekCase& c = GetParam();
    g_nFirstDayOfWeek = c.firstDay;
    EXPECT_EQ(GetWeekStart(c.date), c.start);
    EXPECT_EQ(GetWeekEnd(c.date), c.end);
}

// Wednesday 13 March 2024 at 15:30 in a week that begins on each day in turn.
INSTANTIATE_TEST_SUITE_P(EachFirstDay, WeekBounds, testing::Values(
    WeekCase{1, Date(2024, 3, 13, 15, 30), Date(2024, 3, 10), Date(2024, 3, 16, 23, 59, 59)},
    WeekCase{2, Date(2024, 3, 13, 15, 30), Date(2024, 3, 11), Date(2024, 3, 17, 23, 59, 59)},
    WeekCase{3, Date(2024, 3, 13, 15, 30), Date(2024, 3, 12), Date(2024, 3, 18, 23, 59, 59)},
    WeekCase{4, Date(2024, 3, 13, 15, 30), Date(2024, 3, 13), Date(2024, 3, 19, 23, 59, 59)},
    WeekCase{5, Date(2024, 3, 13, 15, 30), Date(2024, 3, 7), Date(2024, 3, 13, 23, 59, 59)},
    WeekCase{6, Date(2024, 3, 13, 15, 30), Date(2024, 3, 8), Date(2024, 3, 14, 23, 59, 59)},
    WeekCase{7, Date(2024, 3, 13, 15, 30), Date(2024, 3, 9), Date(2024, 3, 15, 23, 59, 59)}));

INSTANTIATE_TEST_SUITE_P(Edges, WeekBounds, testing::Values(
    // A Monday afternoon with Monday first: that Monday and the Sunday after it.
    WeekCase{2, Date(2024, 3, 11, 15, 30), Date(2024, 3, 11), Date(2024, 3, 17, 23, 59, 59)},
    // Across the end of a year and a leap day.
    WeekCase{2, Date(2025, 1, 1), Date(2024, 12, 30), Date(2025, 1, 5, 23, 59, 59)},
    WeekCase{1, Date(2024, 3, 1, 12), Date(2024, 2, 25), Date(2024, 3, 2, 23, 59, 59)},
    // Dates before 30 December 1899 count their time forward from their midnight.
    WeekCase{2, Date(1850, 6, 15, 6), Date(1850, 6, 10), Date(1850, 6, 16, 23, 59, 59)}));

TEST_F(WeekArithmetic, InvalidDatesComeBackUnchanged)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(GetWeekStart(invalid).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(GetWeekEnd(invalid).GetStatus(), COleDateTime::invalid);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(GetWeekStart(null).GetStatus(), COleDateTime::null);
    EXPECT_EQ(GetWeekOfYear(invalid), -1);
    EXPECT_EQ(GetDayOfWeekFromFirst(invalid), -1);
}

TEST_F(WeekArithmetic, AWeekStartBeforeTheFirstValidYearIsInvalid)
{
    g_nFirstDayOfWeek = kMonday;
    const COleDateTime first = Date(100, 1, 1);  // a Friday
    ASSERT_EQ(first.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(GetWeekStart(first).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(GetWeekEnd(first), Date(100, 1, 3, 23, 59, 59));
}

struct WeekNumberCase {
    int firstDay;
    COleDateTime date;
    int week;
};

using WeekNumbers = KeepsFirstDay<testing::TestWithParam<WeekNumberCase>>;

TEST_P(WeekNumbers, CountFromTheYearsFirstFirstDay)
{
    const WeekNumberCase& c = GetParam();
    g_nFirstDayOfWeek = c.firstDay;
    EXPECT_EQ(GetWeekOfYear(c.date), c.week);
}

INSTANTIATE_TEST_SUITE_P(Table, WeekNumbers, testing::Values(
    // 1 January 2015 is a Thursday: with Monday first, 1 to 4 January are week 0.
    WeekNumberCase{kMonday, Date(2015, 1, 1), 0},
    WeekNumberCase{kMonday, Date(2015, 1, 4, 23, 59, 59), 0},
    WeekNumberCase{kMonday, Date(2015, 1, 5), 1},
    WeekNumberCase{kSunday, Date(2015, 1, 4), 1},
    // 1 January 2018 is a Monday and so in week 1.
    WeekNumberCase{kMonday, Date(2018, 1, 1), 1},
    WeekNumberCase{kMonday, Date(2018, 1, 7), 1},
    WeekNumberCase{kMonday, Date(2018, 1, 8), 2},
    WeekNumberCase{kMonday, Date(2024, 12, 31), 53}));

}  // namespace
