/*
 * Fixes which days AddWeekDates and AddMonthDates append to a caller's vector, both with and
 * without a weekday filter. The first weekday is a program-wide global, so the fixture puts it
 * back after each test.
 */
#include "controls/CalendarDates.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataEnums.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

class CalendarDates : public testing::Test {
protected:
    ~CalendarDates() override { g_nFirstDayOfWeek = m_firstDayOfWeek; }

    // Read while the fixture is constructed, before a test body can change the global, so the
    // destructor restores the right value even when an ASSERT leaves early.
    const int m_firstDayOfWeek = g_nFirstDayOfWeek;
};

TEST_F(CalendarDates, AWeeksDaysCountFromTheUsersFirstWeekday)
{
    const struct WeekDatesCase {
        int firstDayOfWeek;  // 1 Sunday, 2 Monday
        int first;
        int last;
        COleDateTime from;
        int count;
    } cases[] = {
        {2, 0, 6, Day(2025, 3, 3), 7},  // Wednesday 5 March 2025
        {1, 0, 6, Day(2025, 3, 2), 7},
        {2, 2, 3, Day(2025, 3, 5), 2},
    };
    for (const WeekDatesCase& c : cases) {
        g_nFirstDayOfWeek = c.firstDayOfWeek;
        std::vector<COleDateTime> dates;
        // The 14:30 must be dropped, since results are compared with midnight. Third case: the
        // week starts on Monday the 3rd, so days 2 to 3 are the 5th and 6th.
        AddWeekDates(COleDateTime(2025, 3, 5, 14, 30, 0), nullptr, dates, c.first, c.last);
        ASSERT_EQ(dates.size(), static_cast<size_t>(c.count)) << c.firstDayOfWeek;
        EXPECT_EQ(dates.front(), c.from) << c.firstDayOfWeek;
    }
}

TEST_F(CalendarDates, OnlyTheGivenWeekdaysAreAdded)
{
    const CDataEnums weekdays({0, 6});
    std::vector<COleDateTime> dates;
    AddMonthDates(Day(2024, 2, 20), &weekdays, dates);
    // February 2024 has its leap day; its weekends start on Saturday the 3rd.
    ASSERT_EQ(dates.size(), 8u);
    EXPECT_EQ(dates.front(), Day(2024, 2, 3));
    EXPECT_EQ(dates.back(), Day(2024, 2, 25));
    dates.clear();
    AddMonthDates(Day(2024, 2, 20), nullptr, dates);
    EXPECT_EQ(dates.size(), 29u);
    EXPECT_EQ(dates.back(), Day(2024, 2, 29));
    // An empty set filters nothing, just like null.
    const CDataEnums none;
    dates.clear();
    AddWeekDates(Day(2024, 2, 20), &none, dates, 0, 6);
    EXPECT_EQ(dates.size(), 7u);
}

}  // namespace
