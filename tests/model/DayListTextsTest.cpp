/*
 * Checks the texts made for lists of days: FormatDayRefs joins runs of following days and names
 * whole weeks, and FormatDateList puts generic days beside calendar dates. The fixture builds a
 * term with two weeks and chains the records of week A's days through m_nextDays, which is how the
 * schedules know what day follows another. Each test then hands a list, often out of order, to one
 * of the formatters.
 */
#include "foundation/data/DataObjs.h"
#include "model/DayListTexts.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/dates/DateSpanTexts.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestSchedules.h"
#include "tests/model/collections/TestPlannedCalendar.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::Day;
using test::List;

// Weeks A and B of four days and two; the schedules know the days' records in the order of the
// days of week A.
class DayListTexts : public testing::Test {
protected:
    // Monday leads to Tuesday, Tuesday to Wednesday and Wednesday to Thursday; Thursday has no
    // next day, and the days of week B get no records.
    DayListTexts()
    {
        CObjPlannedDay* previous = nullptr;
        for (CObjPlannedDay* day : {&mondayA, &tuesdayA, &wednesdayA, &thursdayA}) {
            // The vector may move its pointers as it grows, but the records stay where they are,
            // so the raw pointers taken from them remain valid.
            auto& record = m_records.emplace_back(std::make_unique<CSchedDay>(day->m_selfRef));
            day->m_pLinkedRef = record.get();
            if (previous != nullptr)
                schedules.m_nextDays[previous->m_pLinkedRef] = record.get();
            previous = day;
        }
        calendar.days.RefillExtraTrees();
    }
    // The records are declared last and so destroyed first; the links are cleared before that, or
    // the days would still point at them.
    ~DayListTexts() override
    {
        for (CObjPlannedDay* day : {&mondayA, &tuesdayA, &wednesdayA, &thursdayA})
            day->m_pLinkedRef = nullptr;
    }

    test::TestInstitution school;
    test::TestSchedules schedules;
    test::TestPlannedCalendar calendar{school};
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& weekA = calendar.AddWeek(term, L"Week A");
    CObjPlannedWeek& weekB = calendar.AddWeek(term, L"Week B");
    CObjPlannedDay& mondayA = calendar.AddDay(weekA, L"Monday A", {test::kMon});
    CObjPlannedDay& tuesdayA = calendar.AddDay(weekA, L"Tuesday A", {test::kTue});
    CObjPlannedDay& wednesdayA = calendar.AddDay(weekA, L"Wednesday A", {test::kWed});
    CObjPlannedDay& thursdayA = calendar.AddDay(weekA, L"Thursday A", {test::kThu});
    CObjPlannedDay& mondayB = calendar.AddDay(weekB, L"Monday B", {test::kMon});
    CObjPlannedDay& tuesdayB = calendar.AddDay(weekB, L"Tuesday B", {test::kTue});

private:
    std::vector<std::unique_ptr<CSchedDay>> m_records;
};

TEST_F(DayListTexts, NameRunsOfFollowingDaysAndWholeWeeks)
{
    // Two neighbours stay separated by a comma, and three or more become a range. Week A replaces
    // its days only when its four days are listed and grouping is on; Monday B alone is one of two
    // days and keeps its name.
    const struct {
        const char* what;
        CDataObjs days;
        bool groupWeeks;
        const wchar_t* expected;
    } cases[] = {
        {"a run of three", List({&wednesdayA, &mondayA, &tuesdayA}), true, L"Monday A - Wednesday A"},
        {"a run of two", List({&mondayA, &tuesdayA, &thursdayA}), true, L"Monday A, Tuesday A, Thursday A"},
        {"no run across a gap", List({&mondayA, &wednesdayA, &mondayB}), true, L"Monday A, Wednesday A, Monday B"},
        {"a whole week", List({&mondayB, &tuesdayA, &mondayA, &thursdayA, &wednesdayA}), true, L"Week A, Monday B"},
        {"two whole weeks", List({&tuesdayB, &mondayB, &mondayA, &tuesdayA, &wednesdayA, &thursdayA}), true,
         L"Week A, Week B"},
        {"a whole week, not grouped", List({&mondayA, &tuesdayA, &wednesdayA, &thursdayA}), false,
         L"Monday A - Thursday A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDayRefs(c.days, false, c.groupWeeks), c.expected) << c.what;
}

TEST_F(DayListTexts, ADateListJoinsTheGenericDaysAndTheDatesOfTheDatedOnes)
{
    // Week A adds no text and is taken out of the list that was passed in, so four entries become
    // three. The dates go in as 2 and 1 March and come out as one range.
    CDataObjs days = List({&mondayB, calendar.days.GetDatedDay(Day(2024, 3, 2), false, true).m_pObj,
                           calendar.days.GetDatedDay(Day(2024, 3, 1), false, true).m_pObj, &weekA});
    EXPECT_EQ(FormatDateList(days, false, false, 0), L"Monday B, 1-2 Mar 2024");
    EXPECT_EQ(days.GetCount(), 3) << "only days stay in the list";

    CDataObjs relative = List({&mondayB}, static_cast<WORD>(kRelativeNextWeek));
    EXPECT_EQ(FormatDateList(relative, false, false, 0), L"Monday B, Next Week");
    CDataObjs none;
    EXPECT_EQ(FormatDateList(none, false, false, 0), L"");
}

}  // namespace
