/*
 * Checks that dated calendar ranges store whole days and tell rightly which dates lie inside them.
 * The first test sends times of day through the property setter, or asks for a month or year by a
 * date within it, and compares the stored ends. The second asks terms and holidays with full,
 * partial or missing ends about dates at and just past their edges. Both run a table of cases
 * through one loop, on a school and calendar built anew for each test.
 */
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjHoliday.h"
#include "model/ObjMonth.h"
#include "model/ObjSemester.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/collections/TestPlannedCalendar.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::DateValue;
using test::Day;

class CalendarRanges : public testing::Test {
protected:
    // Declared before the calendar, which is constructed from it and must be destroyed first.
    test::TestInstitution school;
    test::TestPlannedCalendar calendar{school, 1};  // weeks from Sunday
};

TEST_F(CalendarRanges, HoldTheirDatesFromTheStartOfTheFirstDayToTheEndOfTheLast)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjHoliday& holiday = calendar.AddHoliday(L"H1", NoDate());
    // Both times fall inside a day, so the widening shows: 14:30 on 1 May must go back to
    // midnight, and 8:00 on 3 May forward to 23:59:59.
    for (CObj* range : {static_cast<CObj*>(&term), static_cast<CObj*>(&holiday)}) {
        range->SetPropertyValue(DateValue(kPropStartDate, Day(2024, 5, 1, 14, 30)));
        range->SetPropertyValue(DateValue(kPropEndDate, Day(2024, 5, 3, 8, 0)));
    }
    // A start of 0.0 is a valid date, unlike NoDate(), so it must be kept as a start while the end
    // stays unset.
    CObjSemester& unset = calendar.AddTerm(L"Y0");
    unset.SetPropertyValue(DateValue(kPropStartDate, COleDateTime(0.0)));
    const CDataObj february = calendar.days.m_months.GetMonthObj(Day(2024, 2, 5));
    const auto& month = *static_cast<CObjMonth*>(february.m_pObj);
    const auto& december = *static_cast<CObjMonth*>(calendar.days.m_months.GetMonthObj(Day(2023, 12, 24)).m_pObj);
    const auto& year = *static_cast<CObjYear*>(calendar.days.m_years.GetYearObj(Day(2024, 7, 1)).m_pObj);

    // Ends set through properties carry seconds, 23:59:59, while months and years end at 23:59.
    // February 2024 ends on the 29th, a leap day.
    const struct {
        const char* what;
        COleDateTime first;
        COleDateTime last;
        COleDateTime expectedFirst;
        COleDateTime expectedLast;
    } cases[] = {
        {"term", term.m_startDate, term.m_endDate, Day(2024, 5, 1), Day(2024, 5, 3, 23, 59, 59)},
        {"holiday", holiday.m_startDate, holiday.m_endDate, Day(2024, 5, 1), Day(2024, 5, 3, 23, 59, 59)},
        {"a date of 0", unset.m_startDate, unset.m_endDate, COleDateTime(0.0), NoDate()},
        {"month-2-2024", month.m_startDate, month.m_endDate, Day(2024, 2, 1), Day(2024, 2, 29, 23, 59)},
        {"month-12-2023", december.m_startDate, december.m_endDate, Day(2023, 12, 1), Day(2023, 12, 31, 23, 59)},
        {"year-2024", year.m_startDate, year.m_endDate, Day(2024, 1, 1), Day(2024, 12, 31, 23, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.first.GetStatus(), c.expectedFirst.GetStatus()) << c.what;
        EXPECT_EQ(c.first, c.expectedFirst) << c.what;
        EXPECT_EQ(c.last.GetStatus(), c.expectedLast.GetStatus()) << c.what;
        // An unset end has no date to compare, so its status alone decides.
        if (c.expectedLast.GetStatus() == COleDateTime::valid) {
            EXPECT_EQ(c.last, c.expectedLast) << c.what;
        }
    }
    // Another date in February must give the very same object. With December that leaves two
    // months in the list, and asking for them must not mark the collection as modified.
    EXPECT_EQ(calendar.days.m_months.GetMonthObj(Day(2024, 2, 28)).m_pObj, &month);
    EXPECT_EQ(month.m_strId, L"month-2-2024");
    EXPECT_EQ(month.m_strName, L"February 2024");
    EXPECT_EQ(month.m_strShortName, L"Feb 2024");
    EXPECT_EQ(year.m_strId, L"year-2024");
    EXPECT_EQ(year.m_strName, L"2024");
    EXPECT_EQ(year.m_strShortName, L"2024");
    EXPECT_EQ(calendar.days.m_months.m_list.GetCount(), 2);
    EXPECT_FALSE(calendar.days.m_months.IsModified());
}

TEST_F(CalendarRanges, ContainTheirDates)
{
    // Wednesday 6 March to Tuesday 12 March 2024.
    CObjSemester& week = calendar.AddTerm(L"Y1", Day(2024, 3, 6), Day(2024, 3, 12, 23, 59, 59));
    // No dates, just a weekday: any Monday matches, even one in 1999, and a Tuesday does not
    // unless the call ignores weekdays.
    CObjSemester& mondays = calendar.AddTerm(L"Y2", NoDate(), NoDate(), {test::kMon});
    CObjHoliday& single = calendar.AddHoliday(L"H1", Day(2024, 5, 1));
    CObjHoliday& lastOnly = calendar.AddHoliday(L"H2", NoDate(), Day(2024, 5, 1, 23, 59, 59));
    CObjHoliday& span = calendar.AddHoliday(L"H3", Day(2024, 5, 1), Day(2024, 5, 3, 23, 59, 59));
    CObjHoliday& undated = calendar.AddHoliday(L"H4", NoDate());
    // The capture refers to the term itself, not to the lambda's parameter, so the returned
    // function works after this call ends.
    const auto term = [](CObjSemester& t, bool wholeWeeks) {
        return [&t, wholeWeeks](const COleDateTime& date) { return t.ContainsDate(date, false, wholeWeeks); };
    };
    const auto holiday = [](CObjHoliday& h) { return [&h](const COleDateTime& date) { return h.ContainsDate(date); }; };

    // With weeks from Sunday, whole weeks widen 6 to 12 March to Sunday 3 through Saturday 16
    // March. A holiday with one date, first or last, covers just that day, and one with none
    // covers nothing.
    const struct {
        const char* what;
        std::function<bool(const COleDateTime&)> contains;
        COleDateTime date;
        bool expected;
    } cases[] = {
        {"a term, its first day", term(week, false), Day(2024, 3, 6), true},
        {"a term, the day before", term(week, false), Day(2024, 3, 5, 23, 59, 59), false},
        {"a term, the end of its last day", term(week, false), Day(2024, 3, 12, 23, 59, 59), true},
        {"whole weeks, the Sunday before", term(week, true), Day(2024, 3, 3), true},
        {"whole weeks, the Saturday before that", term(week, true), Day(2024, 3, 2, 23, 59, 59), false},
        {"whole weeks, the Saturday after", term(week, true), Day(2024, 3, 16, 23, 59, 59), true},
        {"whole weeks, the Sunday after that", term(week, true), Day(2024, 3, 17), false},
        {"without dates, on its weekday", term(mondays, false), Day(1999, 1, 4), true},
        {"without dates, on another weekday", term(mondays, false), Day(2024, 3, 5), false},
        {"one first date, any time of the day", holiday(single), Day(2024, 5, 1, 23, 0), true},
        {"one first date, the next day", holiday(single), Day(2024, 5, 2), false},
        {"one last date, the start of its day", holiday(lastOnly), Day(2024, 5, 1), true},
        {"two dates, the end of the last day", holiday(span), Day(2024, 5, 3, 23, 59, 59), true},
        {"two dates, the day after", holiday(span), Day(2024, 5, 4), false},
        {"no dates", holiday(undated), Day(2024, 5, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.contains(c.date), c.expected) << c.what;
    EXPECT_TRUE(mondays.ContainsDate(Day(2024, 3, 5), true, false)) << "weekdays ignored";
}

}  // namespace
