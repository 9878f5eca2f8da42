/*
 * Checks the verdict of a filter on single times and on lists of objects, and the operations that
 * merge, clear and measure filters. The main test is a table whose rows each set up a fresh filter
 * and name one time to judge. Its rows follow one rule: a condition speaks only about the kinds of
 * object it can judge. A date range therefore lets a teacher pass but rejects a day that has no
 * date. The later tests fill filters by hand and then check their fields or the computed span.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/ObjWeek.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestSchedDays.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::Day;

using test::Refs;

// Beside the generic days of the fixture: two dated days of September 2024 in the same week, a second
// week with a day, a teacher and a period from 9:00 to 10:00.
class SchedFilterMatching : public testing::Test, protected test::TestSchedDays {
protected:
    // The days and the period exist by now, because the member initialisers below run before this
    // body.
    SchedFilterMatching()
    {
        monday2nd.SetDatedDayDate(Day(2024, 9, 2));
        tuesday3rd.SetDatedDayDate(Day(2024, 9, 3));
        lesson.m_start = 540;
        lesson.m_end = 600;
        lesson.m_strName = L"P1";
    }

    CDataObj Dated(CObjPlannedDay& day) const { return day.m_selfRef; }

    CObjPlannedDay& monday2nd = calendar.AddDay(week, L"D20240902");
    CObjPlannedDay& tuesday3rd = calendar.AddDay(week, L"D20240903");
    // Must stay above the day that is made in it, since members are initialised in the order of
    // their declaration.
    CObjPlannedWeek& week2 = calendar.AddWeek(term, L"W2");
    CObjPlannedDay& third = calendar.AddDay(week2, L"D3", L"Monday");
    CObjSemester& term2 = calendar.AddTerm(L"Y2");
    CDataObj teacher = school.Add(kKindTeacher, L"T1").m_selfRef;
    CObjLesson& lesson = CalendarTake();

private:
    CObjLesson& CalendarTake()
    {
        // Runs while the members are still being initialised, so it uses the school of the base
        // class, which is complete by then, and no member of this class.
        return test::TestCalendar::Take(school.Collection(kKindPeriod), new CObjLesson(CDataObj()), L"P1");
    }
};

TEST_F(SchedFilterMatching, MatchesRunsEachTestOnTheKindsItJudges)
{
    const CDataObj d20240902 = Dated(monday2nd);
    const CDataObj d20240903 = Dated(tuesday3rd);
    const CDataObj d3 = third.m_selfRef;
    // Minutes can run past 1440, so 1500 is 1:00 on the next day. A time has to lie within start
    // and end: 470 to 500 fails against a start of 480, although the two overlap. An end of 0 sets
    // no limit. For a period an overlap is enough: 590 to 650 shares ten minutes with 540 to 600,
    // while 600 to 650 shares none.
    const struct {
        const char* what;
        // A function and not a finished filter, because some rows also change a day's weekdays or
        // mark a term as deleted. That has to happen right before the row is judged, not while the
        // table is built.
        std::function<void(CSchedFilter&)> set;
        // A time with -1 for both bounds passes the range and period conditions, so rows that use
        // it test the object alone.
        CSchedTime time;
        // A dated day is judged by the weekday of its date, a generic one by its own list. The
        // list {2, 3} fails a filter for 1, shares 3 with a filter for 3, and an empty list
        // passes. Weeks and terms are judged through the week a day belongs to and that week's
        // term; a list of nothing but deleted terms restricts nothing.
        bool matches;
    } cases[] = {
        {"nothing set, a day", [](CSchedFilter&) {}, CSchedTime(d1, 0, 2880), true},
        {"nothing set, no object", [](CSchedFilter&) {}, CSchedTime(), true},
        {"start 480 with no end limit", [](CSchedFilter& f) { f.m_start = 480, f.m_end = 0; },
         CSchedTime(d1, 600, 1500), true},
        {"start 480 and end 720", [](CSchedFilter& f) { f.m_start = 480, f.m_end = 720; },
         CSchedTime(d1, 600, 1500), false},
        {"a time before the start", [](CSchedFilter& f) { f.m_start = 480; }, CSchedTime(d1, 470, 500), false},
        {"unset bounds of the time", [](CSchedFilter& f) { f.m_start = 480, f.m_end = 720; },
         CSchedTime(d1, -1, -1), true},
        {"a day outside the main set", [this](CSchedFilter& f) { f.m_days.Add(d2); }, CSchedTime(d1, -1, -1), false},
        {"the main set judges no empty object", [this](CSchedFilter& f) { f.m_days.Add(d2); }, CSchedTime(), true},
        {"a date range, an undated day", [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 1), f.m_toDate = Day(2024, 9, 30); },
         CSchedTime(d1, -1, -1), false},
        {"a date range, a dated day in it",
         [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 1), f.m_toDate = Day(2024, 9, 2); },
         CSchedTime(d20240902, -1, -1), true},
        {"a date range, a dated day after it",
         [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 1), f.m_toDate = Day(2024, 9, 2); },
         CSchedTime(d20240903, -1, -1), false},
        {"a date range, an object that is no day",
         [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 1), f.m_toDate = Day(2024, 9, 30); },
         CSchedTime(teacher, -1, -1), true},
        {"only a first date restricts nothing", [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 10); },
         CSchedTime(d20240902, -1, -1), true},
        {"weekdays, a dated day on one", [](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}; },
         CSchedTime(d20240902, -1, -1), true},
        {"weekdays, a dated day on another", [](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}; },
         CSchedTime(d20240903, -1, -1), false},
        {"weekdays, a generic day without its own", [](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}; },
         CSchedTime(d1, -1, -1), true},
        {"weekdays, a generic day on others", [this](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}, first.m_weekdays = CDataEnums{2, 3}; },
         CSchedTime(d1, -1, -1), false},
        {"weekdays, a generic day sharing one", [this](CSchedFilter& f) { f.m_weekdays = CDataEnums{3}, first.m_weekdays = CDataEnums{2, 3}; },
         CSchedTime(d1, -1, -1), true},
        {"weekdays, a teacher", [](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}; }, CSchedTime(teacher, -1, -1), true},
        {"weeks, a day of another", [this](CSchedFilter& f) { f.m_weeks.Add(week.m_selfRef); }, CSchedTime(d3, -1, -1), false},
        {"weeks, a day of one", [this](CSchedFilter& f) { f.m_weeks.Add(week2.m_selfRef); }, CSchedTime(d3, -1, -1), true},
        {"weeks, another week", [this](CSchedFilter& f) { f.m_weeks.Add(week.m_selfRef); },
         CSchedTime(week2.m_selfRef, -1, -1), false},
        {"terms, a day of the term", [this](CSchedFilter& f) { f.m_terms.Add(term.m_selfRef); }, CSchedTime(d3, -1, -1), true},
        {"terms, a day of no term of the list", [this](CSchedFilter& f) { f.m_terms.Add(term2.m_selfRef); },
         CSchedTime(d3, -1, -1), false},
        {"terms, only deleted ones", [this](CSchedFilter& f) { f.m_terms.Add(term2.m_selfRef), term2.m_deleted = true; },
         CSchedTime(d3, -1, -1), true},
        {"a period the time overlaps", [this](CSchedFilter& f) { f.m_periods.Add(lesson.m_selfRef); },
         CSchedTime(d1, 590, 650), true},
        {"a period the time only touches", [this](CSchedFilter& f) { f.m_periods.Add(lesson.m_selfRef); },
         CSchedTime(d1, 600, 650), false},
        {"periods judge no time without bounds", [this](CSchedFilter& f) { f.m_periods.Add(lesson.m_selfRef); },
         CSchedTime(d1, -1, -1), true},
    };
    for (const auto& c : cases) {
        // The rows share these two objects, so changes made by an earlier row are undone before
        // the next one is judged.
        first.m_weekdays.RemoveAll(true);
        term2.m_deleted = false;
        CSchedFilter filter;
        c.set(filter);
        EXPECT_EQ(filter.Matches(c.time), c.matches) << c.what;
    }
}

TEST_F(SchedFilterMatching, MatchesAnyObjectOverTheWholeOfEachObject)
{
    CSchedFilter range;
    range.m_fromDate = Day(2024, 9, 3);
    range.m_toDate = Day(2024, 9, 30);
    CSchedFilter mondays;
    mondays.m_weekdays = CDataEnums{1};
    // Set to show that the range has no say here: objects are judged as a whole, without a time of
    // day.
    mondays.m_start = 480;
    mondays.m_end = 600;
    const struct {
        const char* what;
        // A reference also works for the temporary filter in the last row, since brace
        // initialisation of the table extends its life to that of the table.
        const CSchedFilter& filter;
        CDataObjs objects;
        bool matches;
    } cases[] = {
        {"a date range, a day before it", range, CDataObjs(Dated(monday2nd)), false},
        {"a date range, a day before and a day in it", range, Refs({Dated(monday2nd), Dated(tuesday3rd)}), true},
        {"a date range, a generic day", range, CDataObjs(d1), false},
        {"weekdays, a Tuesday", mondays, CDataObjs(Dated(tuesday3rd)), false},
        {"weekdays, a Monday whatever the range", mondays, CDataObjs(Dated(monday2nd)), true},
        {"an empty list", CSchedFilter(), CDataObjs(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter.MatchesAnyObject(c.objects), c.matches) << c.what;
}

TEST_F(SchedFilterMatching, MergeWidensDatesAndRanges)
{
    CSchedFilter into;
    into.m_fromDate = Day(2024, 10, 1);
    into.m_toDate = Day(2024, 10, 31);
    into.m_start = 1380;
    into.m_occurrences = 3;
    into.m_strTimes = L"8:00-9:00";
    into.m_days.Add(d1);
    CSchedFilter other;
    other.m_fromDate = Day(2024, 9, 1);
    other.m_toDate = Day(2024, 9, 30);
    other.m_end = 60;
    other.m_occurrences = 7;
    other.m_days.Add(d1);
    other.m_weekdays = CDataEnums{2};
    other.m_times.AddTail(CSchedTime(d2, 1300, 1400));
    // The other filter's end of 60 lies before the start of 1380, so it is read as 60 + 1440 =
    // 1500. Its explicit time of 1300 to 1400 then pulls the start down to 1300 but leaves the
    // end, which is already later.
    into.Merge(other);

    EXPECT_EQ(into.m_fromDate, Day(2024, 9, 1));
    EXPECT_EQ(into.m_toDate, Day(2024, 10, 31));
    EXPECT_EQ(into.m_start, 1300) << "the explicit time's start widens it";
    EXPECT_EQ(into.m_end, 1500) << "an end before the start lies past midnight";
    // The first day is in both filters and enters once. The second comes from the explicit time,
    // which passes on its day and its range and is not itself kept, as the check of m_times shows.
    EXPECT_EQ(into.m_days, Refs({d1, d2}));
    EXPECT_EQ(into.m_weekdays, CDataEnums{2});
    // The receiver keeps its own count of 3 and its own text; the other filter's 7 is not taken
    // over.
    EXPECT_EQ(into.m_occurrences, 3);
    EXPECT_EQ(into.m_strTimes, L"8:00-9:00");
    EXPECT_TRUE(into.m_times.IsEmpty());

    CSchedFilter undated;
    undated.Merge(other);
    EXPECT_EQ(undated.m_fromDate, Day(2024, 9, 1)) << "a valid date replaces an unset one";
    CSchedFilter keeps = undated;
    keeps.Merge(CSchedFilter());
    EXPECT_EQ(keeps.m_toDate, Day(2024, 9, 30)) << "an unset date replaces nothing";
}

TEST_F(SchedFilterMatching, ClearPropertiesClearsOnlyTheNamedFields)
{
    CSchedFilter full;
    full.m_days.Add(d1);
    full.m_weeks.Add(week.m_selfRef);
    full.m_fromDate = Day(2024, 9, 1);
    full.m_toDate = Day(2024, 9, 30);
    full.m_weekdays = CDataEnums{1};
    full.m_periods.Add(lesson.m_selfRef);
    full.m_start = 480;
    full.m_end = 600;
    full.m_strTimes = L"8:00-9:00";

    CSchedFilter cleared = full;
    cleared.ClearProperties({kPropFromDate, kPropDays});
    EXPECT_EQ(cleared.m_fromDate.GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(cleared.m_days.IsEmpty());
    // Starts from the full filter and takes over just the two cleared fields, so comparing whole
    // filters shows that no other field has changed.
    CSchedFilter expected = full;
    expected.m_fromDate = cleared.m_fromDate;
    expected.m_days = cleared.m_days;
    EXPECT_EQ(cleared, expected);
    EXPECT_EQ(cleared.m_strTimes, full.m_strTimes);

    CSchedFilter range = full;
    range.ClearProperties({kPropEndTime, kPropTimes, kPropWeekdays});
    EXPECT_EQ(range.m_start, -1) << "either bound clears both";
    EXPECT_EQ(range.m_end, -1);
    EXPECT_TRUE(range.m_strTimes.IsEmpty());
    EXPECT_TRUE(range.m_weekdays.IsEmpty());
    EXPECT_EQ(range.m_days, full.m_days);
}

TEST_F(SchedFilterMatching, SpansOfPeriodsAndExplicitTimes)
{
    CObjLesson& later = test::TestCalendar::Take(school.Collection(kKindPeriod), new CObjLesson(CDataObj()), L"P2");
    later.m_start = 480;
    later.m_end = 700;
    CSchedFilter filter;
    filter.m_periods = Refs({lesson.m_selfRef, later.m_selfRef});
    // Takes the earliest start and the latest end of the periods: 540 to 600 and 480 to 700 give
    // 480 to 700.
    filter.SetRangeFromPeriods();
    EXPECT_EQ(filter.m_start, 480);
    EXPECT_EQ(filter.m_end, 700);

    // Narrower than the periods on purpose, so neither expected bound of the span can come from
    // the filter's own range.
    filter.m_start = 500;
    filter.m_end = 520;
    filter.m_times.AddTail(CSchedTime(d1, 400, 450));
    filter.m_times.AddTail(CSchedTime(d1, 800, -1));
    int start = 0;
    int end = 0;
    // The span covers the range, the periods and the explicit times together. The start is the
    // least of 500, 480, 400 and 800. The end is the greatest of 520, 700 and 450, because the
    // time from 800 has no end to offer.
    filter.GetTimeSpan(start, end);
    EXPECT_EQ(start, 400);
    EXPECT_EQ(end, 700) << "a time without an end widens nothing";
}

}  // namespace
