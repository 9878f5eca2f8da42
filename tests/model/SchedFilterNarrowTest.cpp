/*
 * Tests how a CSchedFilter narrows and resolves its lists of days, weeks, terms and weekdays
 * against a small calendar of two terms. The fixture gives the terms different spans and disjoint
 * weekdays, so a result shows which term it came from. The first test runs one filter through a
 * chain of operations, where a step may rely on the list an earlier step left behind. The others
 * check lists and date spans computed from a filter or a set of terms, and the exchange of dated
 * days between two modes.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestSchedDays.h"
#include "tests/model/TestSchedules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::Day;
using test::Refs;

// Beside the fixture's term Y1 with week W1 (days D1, D2): a second term with a week and a day, and
// two dated days, a Monday in the past and a Saturday far ahead.
class SchedFilterNarrowing : public testing::Test, protected test::TestSchedDays {
protected:
    SchedFilterNarrowing()
    {
        monday.SetDatedDayDate(Day(2024, 9, 2));
        saturday.SetDatedDayDate(Day(2999, 9, 7));
        term.m_startDate = Day(2024, 9, 1);
        // Both terms end at the last second of their final day, and the span test expects that
        // time of day back unchanged.
        term.m_endDate = Day(2024, 12, 20, 23, 59, 59);
        term.m_workingWeekdays = CDataEnums{1, 2, 3};
        term2.m_startDate = Day(2025, 1, 6);
        term2.m_endDate = Day(2025, 3, 28, 23, 59, 59);
        term2.m_workingWeekdays = CDataEnums{4, 5};
    }

    CObjSemester& term2 = calendar.AddTerm(L"Y2");
    CObjPlannedWeek& week2 = calendar.AddWeek(term2, L"W2");
    CObjPlannedDay& third = calendar.AddDay(week2, L"D3");
    CObjPlannedDay& monday = calendar.AddDay(week, L"D20240902");
    CObjPlannedDay& saturday = calendar.AddDay(week, L"D29990907");
    CDataObj teacher = school.Add(kKindTeacher, L"T1").m_selfRef;
};

TEST_F(SchedFilterNarrowing, EachOperationRewritesOneList)
{
    CSchedFilter filter;
    // The list mixes days with a week: D1 and W1 both lead to W1, which must appear once, ahead of
    // W2 reached through D3.
    filter.m_days = Refs({d1, third.m_selfRef, week.m_selfRef});
    filter.ResolveWeeks();
    EXPECT_EQ(filter.m_weeks, Refs({week.m_selfRef, week2.m_selfRef}));
    filter.ResolveObjects();
    EXPECT_EQ(filter.m_terms, Refs({term.m_selfRef, term2.m_selfRef}));

    filter.m_terms = Refs({term2.m_selfRef});
    // D1 goes because it belongs to Y1, and the teacher because it belongs to no term at all.
    filter.m_days = Refs({d1, third.m_selfRef, teacher});
    filter.KeepObjectsInTerms();
    EXPECT_EQ(filter.m_days, Refs({third.m_selfRef}));

    filter.m_terms = Refs({term.m_selfRef, term2.m_selfRef});
    filter.m_days = Refs({d2});
    filter.KeepTermsOfObjects();
    EXPECT_EQ(filter.m_terms, Refs({term.m_selfRef}));

    // D1 carries no date, so both date tests below must let it through. The weekday test uses
    // m_terms as narrowed above to Y1, whose weekdays 1 to 3 admit Monday but not Saturday.
    filter.m_days = Refs({d1, monday.m_selfRef, saturday.m_selfRef});
    filter.KeepDatesOnTermWeekdays();
    EXPECT_EQ(filter.m_days, Refs({d1, monday.m_selfRef})) << "the Saturday is no working day of Y1";
    filter.m_days = Refs({d1, monday.m_selfRef, saturday.m_selfRef});
    // This compares with the real clock, hence one date long past and one centuries ahead.
    filter.KeepDatesUpToToday();
    EXPECT_EQ(filter.m_days, Refs({d1, monday.m_selfRef}));

    filter.m_terms = Refs({term.m_selfRef, term2.m_selfRef});
    filter.CollectTermWeekdays();
    EXPECT_TRUE(filter.m_weekdays.HasSameElements(CDataEnums{1, 2, 3, 4, 5}));
}

TEST_F(SchedFilterNarrowing, DerivedListsAndSpans)
{
    CSchedFilter filter;
    filter.m_days = Refs({saturday.m_selfRef, d1, monday.m_selfRef});
    EXPECT_EQ(filter.GetDayParents(), Refs({week.m_selfRef}));
    std::vector<COleDateTime> dates;
    ASSERT_TRUE(filter.GetDates(dates));
    // The dates come back in ascending order although Saturday was listed first, and the undated
    // D1 adds none.
    EXPECT_EQ(dates, (std::vector<COleDateTime>{Day(2024, 9, 2), Day(2999, 9, 7)}));
    EXPECT_FALSE(CSchedFilter(CDataObjs(d1), -1, -1).GetDates(dates));

    EXPECT_EQ(CSchedFilter::GetTermsContaining(Refs({term.m_selfRef, term2.m_selfRef}), third.m_selfRef),
              Refs({term2.m_selfRef}));

    COleDateTime from;
    COleDateTime to;
    CDataEnums weekdays;
    // The later term is passed first, so the span has to come from the earliest start and the
    // latest end, not from list order.
    CSchedFilter::GetTermsDateSpan(Refs({term2.m_selfRef, term.m_selfRef}), from, to, weekdays);
    EXPECT_EQ(from, Day(2024, 9, 1));
    EXPECT_EQ(to, Day(2025, 3, 28, 23, 59, 59));
    EXPECT_TRUE(weekdays.HasSameElements(CDataEnums{1, 2, 3, 4, 5}));
    // An empty weekday set stands for no restriction, so joining it with 1 to 3 must give an empty
    // set. The variable still holds 1 to 5 from the call before, which has to be cleared.
    term2.m_workingWeekdays.RemoveAll(true);
    CSchedFilter::GetTermsDateSpan(Refs({term2.m_selfRef, term.m_selfRef}), from, to, weekdays);
    EXPECT_TRUE(weekdays.IsEmpty()) << "a term that works every day";
}

TEST_F(SchedFilterNarrowing, DatedDaysChangeMode)
{
    test::TestSchedules schedules;
    CObjChangesWeek& changesWeek =
        test::TestCalendar::Take(school.Collection(kKindChangesWeek), new CObjChangesWeek(), L"CW1");
    CObjChangesDay& changesDay = test::TestCalendar::Take(school.Collection(kKindChangesDay),
                                                          new CObjChangesDay(changesWeek.m_selfRef), L"CD1");
    changesDay.m_date = Day(2024, 9, 2);
    CSchedDay plannedRecord(monday.m_selfRef);
    CSchedDay changesRecord(changesDay.m_selfRef);
    // Both entries share one date and differ in the flag alone, which picks the planned or the
    // changes record. The map holds addresses of locals, so the records must live through both
    // conversions.
    schedules.m_dateDays[{test::TestSchedules::DaysOf(Day(2024, 9, 2)), false}] = &plannedRecord;
    schedules.m_dateDays[{test::TestSchedules::DaysOf(Day(2024, 9, 2)), true}] = &changesRecord;

    CSchedFilter filter;
    filter.m_days = Refs({d1, monday.m_selfRef});
    filter.ConvertDatedDays(true);
    EXPECT_EQ(filter.m_days, Refs({d1, changesDay.m_selfRef}));
    filter.ConvertDatedDays(false);
    EXPECT_EQ(filter.m_days, Refs({d1, monday.m_selfRef}));
}

}  // namespace
