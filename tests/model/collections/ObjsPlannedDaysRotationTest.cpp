/*
 * Checks which planned day a calendar date gets when the weeks of a term take turns. Each test
 * builds terms through the fixture, refills the trees and asks GetDayForDate, mostly through
 * DaysFor, which turns the answers into names. Turns are counted from the start of the term that
 * decides, and blocking holidays are passed over. When no planned day fits, the caller gets a day
 * made for that very date, or none if it asked for generic days only.
 */
#include "foundation/data/DataObj.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsPlannedDays.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/collections/TestPlannedCalendar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using test::Day;
using test::kMon;
using test::kThu;
using test::kTue;

// Monday 4 March 2024 and the weeks after it.
COleDateTime Monday(int week)
{
    // Week 0 is 4 March and week 1 is 11 March; whole weeks are added, so the weekday stays the
    // same.
    return Day(2024, 3, 4) + COleDateTimeSpan(7L * week, 0, 0, 0);
}

COleDateTime Thursday(int week)
{
    return Monday(week) + COleDateTimeSpan(3, 0, 0, 0);
}

class DayRotation : public testing::Test {
protected:
    // The name of the day for each date, "-" for none.
    std::vector<std::wstring> DaysFor(std::initializer_list<COleDateTime> dates, bool genericOnly = false)
    {
        // Refilled first, so that the terms, weeks and days the test has just added are taken into
        // account.
        days.RefillExtraTrees();
        std::vector<std::wstring> names;
        for (const COleDateTime& date : dates) {
            // With genericOnly off, a date without a planned day gets a dated one, so tests that
            // expect "-" switch it on.
            const CDataObj day = days.GetDayForDate(date, genericOnly);
            names.emplace_back(day.IsSet() ? static_cast<LPCTSTR>(day.m_pObj->m_strName) : L"-");
        }
        return names;
    }

    // A term of weeks from Monday 4 March, each week with one day of each name, on its weekdays.
    CObjSemester& AddRotatingTerm(const wchar_t* id, std::initializer_list<std::initializer_list<const wchar_t*>> weeks,
                                  const CDataEnums& weekdays, const COleDateTime& start = Monday(0))
    {
        // The end lies one second before midnight, so that 28 June still belongs to the term.
        CObjSemester& term = calendar.AddTerm(id, start, Day(2024, 6, 28, 23, 59, 59));
        for (const auto& week : weeks) {
            // The week is named after its first day, so a week must list at least one.
            CObjPlannedWeek& added = calendar.AddWeek(term, *week.begin());
            for (const wchar_t* day : week)
                calendar.AddDay(added, day, weekdays);
        }
        return term;
    }

    test::TestInstitution school;
    test::TestPlannedCalendar calendar{school};
    CObjsPlannedDays& days = calendar.days;
};

TEST_F(DayRotation, WeeksTakeTurnsFromTheStartOfTheTerm)
{
    AddRotatingTerm(L"Y1", {{L"A"}, {L"B"}}, {kMon});
    EXPECT_EQ(DaysFor({Monday(0), Monday(1), Monday(2), Monday(3)}), (std::vector<std::wstring>{L"A", L"B", L"A", L"B"}));
    EXPECT_EQ(DaysFor({Monday(0) + COleDateTimeSpan(1, 0, 0, 0)}, true), std::vector<std::wstring>{L"-"})
        << "no day recurs on Tuesday";
}

TEST_F(DayRotation, ABlockingHolidayGivesItsTurnToTheNextDay)
{
    // The holiday on week 1 uses up no turn, so B comes in week 2, A in week 3 and B in week 4.
    // The second holiday, on week 2, is added with false and does not block, so B keeps that
    // Monday.
    AddRotatingTerm(L"Y1", {{L"A"}, {L"B"}}, {kMon});
    calendar.AddHoliday(L"H1", Monday(1));
    calendar.AddHoliday(L"H2", Monday(2), NoDate(), false);
    EXPECT_EQ(DaysFor({Monday(0), Monday(2), Monday(3), Monday(4)}), (std::vector<std::wstring>{L"A", L"B", L"A", L"B"}));
}

TEST_F(DayRotation, ADayOnSeveralWeekdaysMovesTheTurnOfEachOn)
{
    AddRotatingTerm(L"Y1", {{L"First"}, {L"Second"}}, {kMon, kThu});
    // First on Monday moves the turn of Thursday on as well, so Thursday gets Second. That in turn
    // moves Monday on, which brings it back to First. Separate counts would give First on both
    // days of week 0.
    EXPECT_EQ(DaysFor({Monday(0), Thursday(0), Monday(1), Thursday(1)}),
              (std::vector<std::wstring>{L"First", L"Second", L"First", L"Second"}));
}

TEST_F(DayRotation, OfTwoTermsHoldingADateTheLaterOneWithAStartDateDecides)
{
    AddRotatingTerm(L"Y1", {{L"Earlier"}}, {kMon});
    AddRotatingTerm(L"Y2", {{L"Later"}}, {kMon});
    // Added last but without a start date, so it does not win over Y2.
    AddRotatingTerm(L"Y3", {{L"Open"}}, {kMon}, NoDate());
    EXPECT_EQ(DaysFor({Monday(0)}), std::vector<std::wstring>{L"Later"});
}

TEST_F(DayRotation, ATermWithoutAStartDateGivesItsFirstDayOfTheWeekday)
{
    AddRotatingTerm(L"Y1", {{L"A", L"A2"}, {L"B"}}, {kMon}, NoDate());
    // Without a start there is nothing to count turns from, so A comes on both Mondays and neither
    // A2 nor B gets one.
    EXPECT_EQ(DaysFor({Monday(0), Monday(1)}), (std::vector<std::wstring>{L"A", L"A"}));
    EXPECT_EQ(DaysFor({Monday(0) + COleDateTimeSpan(1, 0, 0, 0)}, true), std::vector<std::wstring>{L"-"});
}

TEST_F(DayRotation, OnlyGenericDaysComeFromAnEarlierTermButTurnFromTheStartOfTheLaterOne)
{
    AddRotatingTerm(L"Y1", {{L"A"}, {L"B"}}, {kMon});
    calendar.AddTerm(L"Y2", Monday(1), Day(2024, 6, 28, 23, 59, 59));
    // Y2 has no days, so those of Y1 are used, but counted from Y2's start in week 1: A there, B
    // in week 2, A in week 3. Counted from Y1's start, week 2 would be A.
    EXPECT_EQ(DaysFor({Monday(2), Monday(3)}, true), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_TRUE(days.GetDayForDate(Monday(2), false).IsDatedDay()) << "the later term has no days";
}

TEST_F(DayRotation, ADateOutsideEveryTermGetsItsDatedDayUnlessOnlyGenericDaysAreAsked)
{
    AddRotatingTerm(L"Y1", {{L"A"}, {L"B"}}, {kTue});
    // A Tuesday like the term's days, but after its end, so the date and not the weekday rules it
    // out.
    const COleDateTime outside = Day(2024, 8, 6);
    EXPECT_EQ(DaysFor({outside}, true), std::vector<std::wstring>{L"-"});
    // Looks for the dated day without making it, to show that the generic query before left none
    // behind.
    EXPECT_TRUE(days.GetDatedDay(outside, false, false).IsNull()) << "nothing was made";
    const CDataObj dated = days.GetDayForDate(outside, false);
    EXPECT_EQ(dated.GetDayDate(), outside);
    EXPECT_EQ(days.GetDayForDate(outside, false), dated) << "made once";
    EXPECT_EQ(days.GetDayForDate(Monday(0), true).m_pObj, nullptr) << "the term holds no Monday";
}

TEST_F(DayRotation, WithoutAnyDayEveryDateGetsItsDatedDay)
{
    // The date asked for lies within the term, but the term has no weeks and so nothing to take
    // turns.
    calendar.AddTerm(L"Y1", Monday(0), Monday(10));
    days.RefillExtraTrees();
    EXPECT_TRUE(days.GetDayForDate(Monday(1), true).IsNull());
    EXPECT_TRUE(days.GetDayForDate(Monday(1), false).IsDatedDay());
}

}  // namespace
