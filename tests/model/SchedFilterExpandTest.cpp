/*
 * Checks how a filter is turned into concrete days and times: date ranges into dated days, texts
 * and periods into time ranges, and a given time into the part the filter admits. The fixture
 * makes 91 dated days with a record each and files the records by day number, which is how the
 * expansion finds them. The whole suite runs twice, with weeks that start on Sunday and on Monday.
 * Just one test expects different results for the two; the others must not depend on the setting.
 */
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/SchedDay.h"
#include "model/dates/CalendarDates.h"
#include "model/SchedFilter.h"
#include "model/SchedTimes.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestSchedDays.h"
#include "tests/model/TestSchedules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Day;

// Dated planned days with their records for every date of September to November 2024 (Monday 2
// September on), known to the schedules; with the week starting on Sunday or on Monday.
class SchedFilterExpansion : public testing::TestWithParam<int>, protected test::TestSchedDays {
protected:
    // The global is saved before the body overwrites it, and the destructor puts it back, so tests
    // of other suites see their usual first weekday.
    SchedFilterExpansion() : m_firstDayOfWeek(g_nFirstDayOfWeek)
    {
        g_nFirstDayOfWeek = GetParam();
        // Goes day by day without a gap. DayOf relies on this, as it uses the distance from 1
        // September as the index.
        for (COleDateTime date = Day(2024, 9, 1); date <= Day(2024, 11, 30); date += COleDateTimeSpan(1, 0, 0, 0)) {
            CObjPlannedDay& day = calendar.AddDay(week, FormatId(date));
            day.SetDatedDayDate(date);
            m_records.push_back(std::make_unique<CSchedDay>(day.m_selfRef));
            m_records.back()->m_date = date;
            // The map only borrows the pointer; m_records owns the record.
            schedules.m_dateDays[{test::TestSchedules::DaysOf(date), false}] = m_records.back().get();
        }
    }
    ~SchedFilterExpansion() override { g_nFirstDayOfWeek = m_firstDayOfWeek; }

    static CString FormatId(const COleDateTime& date)
    {
        // The DATE value counts days from 30 December 1899, so 2 September 2024 becomes "45537".
        // The cast drops the time of day, and each date gets an id of its own.
        return CString(std::to_wstring(static_cast<int>(static_cast<DATE>(date))).c_str());
    }
    // The dates of the dated days, as "2024-09-02".
    static std::vector<std::string> Dates(const CDataObjs& days)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < days.GetCount(); ++i) {
            const COleDateTime date = days.GetPtrAt(i)->GetDayDate();
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
            dates.emplace_back(text);
        }
        return dates;
    }
    // 1 September is index 0 and 3 September index 2. A date outside September to November 2024
    // has no entry and must not be passed.
    CDataObj DayOf(const COleDateTime& date) { return m_records[static_cast<std::size_t>(DaysBetween(date, Day(2024, 9, 1)))]->m_day; }
    CObjSemester& Term(const wchar_t* id, const COleDateTime& first, const COleDateTime& last)
    {
        CObjSemester& term = calendar.AddTerm(id);
        term.m_startDate = first;
        term.m_endDate = last;
        return term;
    }

    test::TestSchedules schedules;
    std::vector<std::unique_ptr<CSchedDay>> m_records;

private:
    int m_firstDayOfWeek;
};

TEST_P(SchedFilterExpansion, TenMondaysFromAStartWithoutAnEnd)
{
    CSchedFilter filter;
    filter.m_weekdays = CDataEnums{1};
    CDataObjs out;
    // The three numbers after the output are the count of occurrences, the day interval and the
    // week interval, with 0 for none. Then come the flag that lets holidays block a day and the
    // optional counter of skipped days.
    filter.ExpandDateRange(false, Day(2024, 9, 2), NoDate(), out, 10, 0, 0, false, nullptr);
    EXPECT_EQ(Dates(out), (std::vector<std::string>{"2024-09-02", "2024-09-09", "2024-09-16", "2024-09-23", "2024-09-30",
                                                     "2024-10-07", "2024-10-14", "2024-10-21", "2024-10-28", "2024-11-04"}));

    CDataObjs once;
    filter.ExpandDateRange(false, Day(2024, 9, 2), NoDate(), once, 0, 0, 0, false, nullptr);
    EXPECT_EQ(Dates(once), (std::vector<std::string>{"2024-09-02"})) << "without occurrences, the first day alone";
}

TEST_P(SchedFilterExpansion, WeekIntervalCountsOnlyWeeksWithACountedDate)
{
    CSchedFilter filter;
    filter.m_weekdays = CDataEnums{1};
    // No Monday of the week of 9 September lies in a term.
    filter.m_terms.Add(Term(L"A", Day(2024, 9, 1), Day(2024, 9, 8, 23, 59, 59)).m_selfRef);
    filter.m_terms.Add(Term(L"B", Day(2024, 9, 14), Day(2024, 9, 30, 23, 59, 59)).m_selfRef);
    CDataObjs out;
    // The Mondays in a term are 2, 16, 23 and 30 September. Every second of their weeks gives the
    // 2nd and the 23rd. If the empty week of the 9th counted too, the result would be the 2nd,
    // 16th and 30th.
    filter.ExpandDateRange(false, Day(2024, 9, 1), Day(2024, 9, 30), out, 0, 0, 2, false, nullptr);
    EXPECT_EQ(Dates(out), (std::vector<std::string>{"2024-09-02", "2024-09-23"}));
}

TEST_P(SchedFilterExpansion, WeeksBeginOnTheConfiguredWeekday)
{
    CSchedFilter filter;
    filter.m_weekdays = CDataEnums{0, 1};
    CDataObjs out;
    filter.ExpandDateRange(false, Day(2024, 9, 1), Day(2024, 9, 16), out, 0, 0, 2, false, nullptr);
    // With weeks from Sunday, the 1st and 2nd share a week, the week of the 8th is left out, and
    // the 15th and 16th follow. With weeks from Monday, the 1st ends a week of its own, the week
    // of the 2nd to the 8th is left out, the 9th and 15th share the next one, and the 16th falls
    // in another that is left out.
    const std::vector<std::string> sundayFirst{"2024-09-01", "2024-09-02", "2024-09-15", "2024-09-16"};
    const std::vector<std::string> mondayFirst{"2024-09-01", "2024-09-09", "2024-09-15"};
    EXPECT_EQ(Dates(out), GetParam() == 1 ? sundayFirst : mondayFirst);
}

TEST_P(SchedFilterExpansion, AHolidayIsNotCountedByTheDayInterval)
{
    CSchedFilter filter;
    filter.m_weekdays = CDataEnums{1};
    const struct {
        const char* what;
        COleDateTime holiday;
        std::vector<std::string> dates;
        int skipped;
    } cases[] = {
        {"on the second Monday", Day(2024, 9, 9), {"2024-09-02", "2024-09-23"}, 0},
        {"on the first Monday", Day(2024, 9, 2), {"2024-09-09", "2024-09-23"}, 1},
    };
    for (const auto& c : cases) {
        schedules.m_holidays = {test::TestSchedules::DaysOf(c.holiday)};
        CDataObjs out;
        int skipped = 0;
        // Takes every second Monday that is no holiday. With the 9th blocked, the 2nd is taken,
        // the 16th passed over and the 23rd taken. With the 2nd blocked, the 9th is taken instead,
        // then the 23rd. Only the 2nd is reported as skipped, since it was due, while the 9th fell
        // in the gap between two taken days.
        filter.ExpandDateRange(false, Day(2024, 9, 1), Day(2024, 9, 30), out, 0, 2, 0, true, &skipped);
        EXPECT_EQ(Dates(out), c.dates) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
    CDataObjs kept;
    // The holiday of the last case, 2 September, is still set, but with the flag off the 2nd, 9th
    // and 16th are returned.
    filter.ExpandDateRange(false, Day(2024, 9, 1), Day(2024, 9, 16), kept, 0, 0, 0, false, nullptr);
    EXPECT_EQ(Dates(kept).size(), 3u) << "holidays block only when asked";
}

TEST_P(SchedFilterExpansion, TimesTextItemsQualifiedByAWeekday)
{
    CSchedFilter filter;
    filter.m_strTimes = L"8:00-9:30, Monday 10:00-11:00";
    const struct {
        const char* what;
        CDataObj day;
        std::vector<CSchedTime> ranges;
    } cases[] = {
        {"a dated Tuesday", DayOf(Day(2024, 9, 3)), {CSchedTime(DayOf(Day(2024, 9, 3)), 480, 570)}},
        {"a dated Monday", DayOf(Day(2024, 9, 2)),
         {CSchedTime(DayOf(Day(2024, 9, 2)), 480, 570), CSchedTime(DayOf(Day(2024, 9, 2)), 600, 660)}},
        {"an undated day", d2, {CSchedTime(d2, 480, 570), CSchedTime(d2, 600, 660)}},
    };
    for (const auto& c : cases) {
        CSchedTimes out;
        // The base of 0 leaves the written hours as they are. The item for Monday is dropped on a
        // dated Tuesday, but an undated day has no weekday to contradict it and gets both items.
        filter.GetTimesOnDay(c.day, out, 0, false);
        EXPECT_EQ(test::Ranges(out), c.ranges) << c.what;
    }

    CSchedFilter afternoon;
    afternoon.m_strTimes = L"1:00-2:30";
    afternoon.m_start = 900;
    afternoon.m_end = 960;
    CSchedTimes out;
    // The base is 420, or 7:00. The written 1:00 is minute 60 and lies below it, so 720 minutes
    // are added: 60 to 150 becomes 780 to 870.
    afternoon.GetTimesOnDay(d1, out, 420, false);
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 780, 870), CSchedTime(d1, 900, 960)}))
        << "a start below the base is in the afternoon, then the filter's own range";
}

TEST_P(SchedFilterExpansion, ExpandDaysKeepsItsOwnDays)
{
    CSchedFilter filter;
    filter.m_days = test::Refs({d2, d1});
    filter.m_fromDate = Day(2024, 9, 2);
    filter.m_toDate = Day(2024, 9, 30);
    filter.m_weekdays = CDataEnums{5};
    CDataObjs out;
    // Since the filter has days of its own, they come back in their given order, and neither the
    // dates nor the weekday add to them or remove one.
    filter.ExpandDays(false, nullptr, out, nullptr, false, nullptr);
    EXPECT_EQ(out, test::Refs({d2, d1}));
    EXPECT_TRUE(filter.m_terms.IsEmpty()) << "the terms it took for the call are gone";

    CSchedFilter dated;
    dated.m_fromDate = Day(2024, 9, 2);
    dated.m_toDate = Day(2024, 9, 8);
    dated.m_weekdays = CDataEnums{2, 4};
    CDataObjs days;
    dated.ExpandDays(false, nullptr, days, nullptr, false, nullptr);
    EXPECT_EQ(Dates(days), (std::vector<std::string>{"2024-09-03", "2024-09-05"}));

    CSchedFilter none;
    none.m_fromDate = Day(2025, 1, 1);
    none.m_toDate = Day(2025, 1, 2);
    const CDataObjs defaults(d1);
    CDataObjs fallback;
    none.ExpandDays(false, &defaults, fallback, nullptr, false, nullptr);
    EXPECT_EQ(fallback, defaults) << "no day of the range is known";
}

TEST_P(SchedFilterExpansion, ExplicitTimesOverrideDaysPeriodsAndRange)
{
    CObjLesson& period = test::TestCalendar::Take(school.Collection(kKindPeriod), new CObjLesson(CDataObj()), L"P1");
    period.m_start = 540;
    period.m_end = 600;
    CSchedFilter filter(CDataObjs(d1), 480, 720);
    CSchedTimes out;
    filter.GetTimes(out, true);
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 480, 720)}));
    filter.m_periods.Add(period.m_selfRef);
    filter.GetTimes(out, true);
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 540, 600)})) << "periods before the range";

    filter.m_times.AddTail(CSchedTime(d2, 800, 860));
    filter.m_times.AddTail(CSchedTime(d2, 800, 860));
    // The range of the period is still in the output from the call before. The explicit time was
    // added twice but comes out once.
    filter.GetTimes(out, false);
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 540, 600), CSchedTime(d2, 800, 860)}))
        << "kept without clear, each once";
}

TEST_P(SchedFilterExpansion, ClipTimeCutsToTheTimeOfTheObjectOrItsPeriods)
{
    CSchedFilter filter(CDataObjs(d1), 480, 600);
    CSchedTimes out;
    // The later start and the earlier end win: 420 to 660 against 480 to 600 gives 480 to 600. The
    // two calls that return false must add nothing to the output.
    EXPECT_TRUE(filter.ClipTime(CSchedTime(d1, 420, 660), out));
    EXPECT_FALSE(filter.ClipTime(CSchedTime(d2, 420, 660), out)) << "an object outside the main set";
    EXPECT_FALSE(filter.ClipTime(CSchedTime(d1, 300, 400), out)) << "nothing in common";
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 480, 600)}));

    CObjLesson& period = test::TestCalendar::Take(school.Collection(kKindPeriod), new CObjLesson(CDataObj()), L"P1");
    period.m_start = 540;
    period.m_end = 720;
    filter.m_periods.Add(period.m_selfRef);
    out.RemoveAll();
    // The period of 540 to 720 cuts 420 to 660 down to 540 to 660. Had the filter's own range of
    // 480 to 600 also applied, the end would be 600.
    EXPECT_TRUE(filter.ClipTime(CSchedTime(d1, 420, 660), out));
    EXPECT_EQ(test::Ranges(out), (std::vector<CSchedTime>{CSchedTime(d1, 540, 660)})) << "the period, not the range";
}

// The first weekday is numbered from 1 for Sunday, whereas m_weekdays counts Sunday as 0. Monday
// is therefore 2 here and 1 in the filters above.
INSTANTIATE_TEST_SUITE_P(WeekStarts, SchedFilterExpansion, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 1 ? "Sunday" : "Monday"; });

}  // namespace
