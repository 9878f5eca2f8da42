/*
 * Checks how terms are counted, listed and found from dates, calendar items and activities, and
 * how the weeks and days belonging to them are gathered. The fixture sets up a planned calendar
 * with two ordinary terms and one special term for dated days, which the listings have to leave
 * out. Days reach a term in two ways: through a week planned in it, or through their own date
 * falling within its range. Most tests build a small calendar and compare the collected references
 * with an expected list.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsSemesters.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/collections/TestPlannedCalendar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::Day;
using test::List;

class TermsCollection : public testing::Test {
protected:
    // The body runs after the member initialisers below, so all three terms already exist. Those
    // initialisers depend on their order too: the calendar needs the school, and the terms come
    // from the calendar.
    TermsCollection()
    {
        datesTerm.m_isDatesTerm = true;
        spring.m_strName = L"Spring";
        autumn.m_strName = L"Autumn";
    }

    test::TestInstitution school;
    test::TestPlannedCalendar calendar{school};
    CObjsSemesters& terms = calendar.days.m_terms;
    CObjSemester& datesTerm = calendar.AddTerm(CObjSemester::kDatesTermId);
    CObjSemester& spring = calendar.AddTerm(L"Y1", Day(2024, 3, 1), Day(2024, 6, 30));
    CObjSemester& autumn = calendar.AddTerm(L"Y2", Day(2024, 9, 1), Day(2025, 1, 31));
};

TEST_F(TermsCollection, LeaveTheDatesTermOutOfEveryCountAndList)
{
    CDataObjs visible;
    terms.GetVisible(visible);
    EXPECT_EQ(terms.CountVisible(), 2);
    EXPECT_EQ(visible, List({&spring, &autumn}, 1));
    calendar.AddWeek(spring, L"W1");
    // The list still holds both terms from the call above, so finding autumn alone also shows that
    // old entries do not remain.
    terms.CollectTermRefs(visible, true, true);
    EXPECT_EQ(visible, List({&autumn}, 1)) << "a term with weeks is skipped";
    autumn.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_EQ(terms.CountVisible(), 1);
    // Spring runs from 1 March to 30 June 2024, so the date falls in it; autumn is deleted by now.
    EXPECT_EQ(terms.CollectTermsForDate(Day(2024, 4, 1), false, false), List({&spring}, 1));
}

TEST_F(TermsCollection, AllHaveDaysOnlyWhenSomeOrdinaryTermExistsAndEachHasDays)
{
    // Neither ordinary term has a day yet. After the next step only spring has one, which is still
    // not enough; the answer turns true once autumn has one as well.
    EXPECT_FALSE(terms.AllTermsHaveDays());
    calendar.AddDay(calendar.AddWeek(spring, L"W1"), L"D1", {test::kMon});
    EXPECT_FALSE(terms.AllTermsHaveDays());
    calendar.AddDay(calendar.AddWeek(autumn, L"W2"), L"D2", {test::kMon});
    EXPECT_TRUE(terms.AllTermsHaveDays());
    // Spring covers this date but has a day by now, so asking for terms without days finds none.
    EXPECT_TRUE(terms.CollectTermsForDate(Day(2024, 4, 1), false, true).IsEmpty()) << "without days only";
    // Deleting both terms leaves no ordinary one, and the answer must be false instead of being
    // true for an empty set.
    for (CObjSemester* term : {&spring, &autumn})
        term->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_FALSE(terms.AllTermsHaveDays()) << "the dates term alone";
}

TEST_F(TermsCollection, FindTheTermsOfCalendarItemsActivitiesAndSets)
{
    CObjPlannedWeek& week = calendar.AddWeek(autumn, L"W1");
    CObjPlannedDay& day = calendar.AddDay(week, L"D1", {test::kMon});
    CObjPlannedWeek& datedWeek = calendar.AddWeek(datesTerm, L"W2");
    datedWeek.m_isDated = true;
    CObjPlannedDay& datedDay = calendar.AddDay(datedWeek, L"D2", {test::kMon});
    // The day hangs under the dates term, yet 1 April 2024 lies within spring. The lookups below
    // must therefore answer with spring and not with the term that holds its week.
    datedDay.m_date = Day(2024, 4, 1);
    CObjActivity& activity = school.AddActivity(L"A1");
    activity.SetPropertyValue(CObjProperty(kPropTerms, CObjPropertyValue(List({&spring, &autumn}))));

    // The day, its week and the term itself all lead to autumn, which may appear only once.
    EXPECT_EQ(CObjsSemesters::CollectTerms(List({&day, &week, &autumn})), List({&autumn}, 1)) << "each once";
    EXPECT_EQ(CObjsSemesters::CollectTerms(List({&datedWeek})), List({&spring}, 1)) << "by the dates of its days";
    // The activity brings both terms and the dated day leads to spring again, so the duplicate has
    // to be dropped.
    EXPECT_EQ(CObjsSemesters::CollectTerms(List({&activity, &datedDay})), List({&spring, &autumn}, 1));
    EXPECT_TRUE(CObjsSemesters::CollectTerms(List({&school.m_institutionObject})).IsEmpty());
}

TEST_F(TermsCollection, FindTheWeeksOfDaysAndWeeks)
{
    CObjPlannedWeek& weekA = calendar.AddWeek(autumn, L"WA");
    CObjPlannedWeek& weekB = calendar.AddWeek(spring, L"WB");
    CObjPlannedDay& monday = calendar.AddDay(weekA, L"D1", {test::kMon});
    CObjPlannedDay& tuesday = calendar.AddDay(weekA, L"D2", {test::kTue});
    // Two days share one week, one week is selected directly, and the term stands for no week
    // although it owns weekB. The result is one entry per week, in order of first appearance.
    const CDataObjs selection = List({&monday, &weekB, &tuesday, &spring});
    EXPECT_EQ(CObjsSemesters::CollectWeeks(selection, CDataObj()), List({&weekA, &weekB}, 1));
    // Passing a term keeps only the weeks in it, so weekA of autumn drops out.
    EXPECT_EQ(CObjsSemesters::CollectWeeks(selection, spring.m_selfRef), List({&weekB}, 1));
}

TEST_F(TermsCollection, GiveTheirOwnDaysOrTheDatedDaysWithinThem)
{
    auto& changes = school.AddCollection(std::make_unique<CObjsChangesDays>(&school));
    school.AddHeldCollection(changes.m_weeks);
    CObjPlannedDay& monday = calendar.AddDay(calendar.AddWeek(autumn, L"W1"), L"D1", {test::kMon});
    const CDataObj inSpring = calendar.days.GetDatedDay(Day(2024, 4, 1), false, true);
    // 1 August lies after spring ends on 30 June and before autumn starts on 1 September, so this
    // day belongs to no listed term and must not be collected.
    calendar.days.GetDatedDay(Day(2024, 8, 1), false, true);
    CDataObjs found;
    CObjsSemesters::CollectTermDays(List({&spring, &autumn, &datesTerm}), false, found);
    // Spring contributes the dated day within its range and autumn the day of its own week.
    // Listing the dates term as well adds nothing.
    EXPECT_EQ(found, List({inSpring.m_pObj, &monday}, 1));

    // The range covers 4, 5 and 6 March and ends in the last second of the 6th, so it spans three
    // days.
    CObjSemester& week = calendar.AddTerm(L"Y3", Day(2024, 3, 4), Day(2024, 3, 6, 23, 59, 59));
    found.RemoveAll(true);
    // No dated day was made for these dates beforehand. With true as the second argument the call
    // supplies all three, and they belong to the changes collection.
    CObjsSemesters::CollectTermDays(List({&week}), true, found);
    ASSERT_EQ(found.GetCount(), 3);
    // The identifier spells the date as day, month and year, here 4 March 2024.
    EXPECT_EQ(found.GetAt(0).m_pObj->m_strId, L"changes-04-03-2024-date");
    EXPECT_EQ(found.GetAt(2).GetDayDate(), Day(2024, 3, 6));
    EXPECT_EQ(found.GetAt(2).m_pObj->m_pObjs, &changes);
}

TEST_F(TermsCollection, TheTypeRowWaitsForItsListOfTypes)
{
    const CObjPropertyInfo& type = *terms.m_infos.Find(kPropTermType);
    EXPECT_FALSE(type.m_bEnabled);
    EXPECT_TRUE(type.m_bExtra);
    EXPECT_FALSE(terms.m_infos.Find(kPropTermYear)->m_bEnabled);
    EXPECT_EQ(terms.m_strTag, L"Y");
    EXPECT_EQ(terms.m_infos.Find(kPropTermWeekdays)->m_strAttr, L"V");
}

}  // namespace
