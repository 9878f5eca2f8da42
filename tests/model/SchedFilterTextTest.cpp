/*
 * Tests the texts a CSchedFilter makes of its weekdays, times, periods, dates, weeks and objects,
 * and the description that joins them. Parts that are unset are expected to give empty text, so
 * the description can skip them without stray commas. Several inputs are given out of order,
 * because formatting must sort what it prints while leaving the stored lists untouched.
 */
#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "model/dates/DateSpanTexts.h"
#include "tests/model/TestPeriods.h"
#include "tests/model/collections/TestPlannedCalendar.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the weekday table; weekdays count from 0 for Sunday to 6 for Saturday.
struct WeekdayTextCase {
    std::vector<int> weekdays;
    bool shortNames;
    const wchar_t* text;
};

class FilterWeekdayTexts : public ::testing::TestWithParam<WeekdayTextCase>, protected test::Periods {};

TEST_P(FilterWeekdayTexts, RunsOfDaysByTheirEnds)
{
    const WeekdayTextCase& c = GetParam();
    CSchedFilter filter;
    // Added in the order of the row, so that {5, 2, 1} proves the text is sorted.
    for (const int weekday : c.weekdays)
        filter.m_weekdays.Add(weekday);
    EXPECT_EQ(filter.FormatWeekdays(c.shortNames), c.text);
}

// Three or more days in a row shrink to their two ends, while two neighbours stay listed: 1, 2, 3,
// 5 becomes Monday - Wednesday, Friday, but 1, 2 becomes Monday, Tuesday.
INSTANTIATE_TEST_SUITE_P(Table, FilterWeekdayTexts, testing::Values(
    WeekdayTextCase{{1, 2, 3, 5}, false, L"Monday - Wednesday, Friday"},
    WeekdayTextCase{{1, 2}, false, L"Monday, Tuesday"},
    WeekdayTextCase{{5, 2, 1}, false, L"Monday, Tuesday, Friday"},
    WeekdayTextCase{{0, 1, 2, 3, 4, 5, 6}, false, L"Sunday - Saturday"},
    WeekdayTextCase{{0, 2, 4, 6}, false, L"Sunday, Tuesday, Thursday, Saturday"},
    WeekdayTextCase{{1, 2, 3, 5}, true, L"M - W, F"},
    WeekdayTextCase{{}, false, L""}));

TEST(FilterTexts, StartAndEndAsTimesOfDay)
{
    CSchedFilter filter;
    EXPECT_EQ(filter.FormatStart(false), L"");
    EXPECT_EQ(filter.FormatEnd(false), L"");
    // 485 is 8 * 60 + 5, printed with no leading zero on the hour. An end of 1440 must read 24:00
    // and not wrap to 0:00.
    filter.m_start = 485;
    filter.m_end = 1440;
    EXPECT_EQ(filter.FormatStart(false), L"8:05");
    EXPECT_EQ(filter.FormatEnd(false), L"24:00");
}

class FilterPeriodTexts : public ::testing::Test, protected test::Periods {};

TEST_F(FilterPeriodTexts, NamesOfThePeriods)
{
    CObjDayLessons& list = List(TimeScale(L"B1"), L"M1");
    CSchedFilter filter;
    EXPECT_EQ(filter.FormatPeriods(), L"");
    filter.m_periods.Add(Period(list, L"First", 480, 540).m_selfRef);
    filter.m_periods.Add(Period(list, L"Lunch", 720, 780).m_selfRef);
    EXPECT_EQ(filter.FormatPeriods(), L"First, Lunch");
}

TEST_F(FilterPeriodTexts, DatesAndWeeks)
{
    CSchedFilter filter;
    EXPECT_EQ(filter.FormatDates(kDateStyleShort), L"");
    EXPECT_EQ(filter.FormatWeeks(), L"");
    filter.m_fromDate = test::Day(2026, 3, 2);
    filter.m_toDate = test::Day(2026, 3, 6, 23, 59, 59);
    EXPECT_EQ(filter.FormatDates(kDateStyleShort), L"Mar 2-6");
    // One missing bound is enough to empty the text, even with the first date still set.
    filter.m_toDate = NoDate();
    EXPECT_EQ(filter.FormatDates(kDateStyleShort), L"") << "an open range";
    // The text shows the names, Week A and Week B, not the identifiers W1 and W2.
    filter.m_weeks.Add(m_school.Add(kKindWeek, L"W1", L"Week A").m_selfRef);
    filter.m_weeks.Add(m_school.Add(kKindWeek, L"W2", L"Week B").m_selfRef);
    EXPECT_EQ(filter.FormatWeeks(), L"Week A, Week B");
}

// Two weeks of a term, each with a Monday, and dated days made on demand.
class FilterDayTexts : public ::testing::Test {
protected:
    CObj& Dated(int year, int month, int day)
    {
        // The object is dereferenced without a check, so GetDatedDay has to deliver one for the
        // date asked.
        return *calendar.days.GetDatedDay(test::Day(year, month, day), false, true).m_pObj;
    }

    test::TestInstitution school;
    // Members are built in order of declaration: the calendar needs the school, and the weeks and
    // days below need the calendar.
    test::TestPlannedCalendar calendar{school};
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& weekA = calendar.AddWeek(term, L"Week A");
    CObjPlannedWeek& weekB = calendar.AddWeek(term, L"Week B");
    CObjPlannedDay& mondayA = calendar.AddDay(weekA, L"Monday A", {test::kMon});
    CObjPlannedDay& mondayB = calendar.AddDay(weekB, L"Monday B", {test::kMon});
};

TEST_F(FilterDayTexts, ObjectsAsADateListLeaveTheFilterAsItIs)
{
    CSchedFilter filter;
    EXPECT_EQ(filter.FormatObjects(false, false, kDateStyleDefault), L"");
    // The week is left out of the text, the undated Monday B comes first under its name, and 2 and
    // 1 March are sorted and merged into 1-2 Mar 2024.
    filter.m_days = test::List({&Dated(2024, 3, 2), &weekA, &mondayB, &Dated(2024, 3, 1)}, 0);
    const CDataObjs before = filter.m_days;
    EXPECT_EQ(filter.FormatObjects(false, false, 0), L"Monday B, 1-2 Mar 2024");
    EXPECT_EQ(filter.m_days, before) << "the week stays, in its place";
}

TEST_F(FilterDayTexts, DescriptionJoinsWhatSaysSomethingInItsOrder)
{
    CSchedFilter filter;
    EXPECT_EQ(filter.GetDescription(false, false, 0), L"");

    filter.m_weekdays.Add(2);
    filter.m_weekdays.Add(1);
    filter.m_fromDate = test::Day(2026, 3, 2);
    filter.m_toDate = test::Day(2026, 3, 6, 23, 59, 59);
    // Dates come before weekdays, and the weekdays print sorted although 2 was stored first.
    EXPECT_EQ(filter.GetDescription(false, false, 0), L"2-6 Mar 2026, Monday, Tuesday");
    // The first argument shortens the weekday names; the last one sets the style of the dates.
    EXPECT_EQ(filter.GetDescription(true, false, kDateStyleShort), L"Mar 2-6, M, T");
    EXPECT_EQ(filter.m_weekdays, (CDataEnums{2, 1})) << "the stored set keeps its order";

    // With all these parts filled, the order is weeks, dates, weekdays, objects and then the time
    // range, whatever order they were set in.
    filter.m_weeks = test::List({&weekB}, 0);
    filter.m_days = test::List({&mondayA}, 0);
    filter.m_start = 480;
    filter.m_end = 540;
    EXPECT_EQ(filter.GetDescription(false, false, 0), L"Week B, 2-6 Mar 2026, Monday, Tuesday, Monday A, 8:00-9:00");
}

}  // namespace
