/*
 * Checks planned weeks and changes weeks: which of them are stored, how deletion reaches them and
 * their days, how their dates are adjusted, and how they compare. It also covers which days a
 * planned week contains. Planned weeks mostly go into the calendar's collection under a common
 * term, while changes weeks are plain local objects. A separate test covers days as well as weeks
 * and makes sure that a schedule record loses its reference when the object it refers to is
 * destroyed.
 */
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/SchedWeek.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using test::Day;

// Only the date of the value is filled in; the other parts keep their defaults.
CObjProperty Date(int propId, const COleDateTime& date)
{
    CObjPropertyValue value;
    value.m_date = date;
    return CObjProperty(propId, value);
}

class Weeks : public testing::Test {
protected:
    // The flag and the dates are set before the week is handed over, so the collection meets it as
    // a dated week. Added as a generic one, it would mark the collection as modified.
    CObjPlannedWeek& AddDatedWeek(const wchar_t* id, const COleDateTime& first, const COleDateTime& last)
    {
        auto* week = new CObjPlannedWeek(term.m_selfRef);
        week->m_isDated = true;
        week->m_startDate = first;
        week->m_endDate = last;
        return test::TestCalendar::Take(calendar.weeks, week, id);
    }

    // The order of these members matters: the calendar is built on the school, and the term is
    // then made by the calendar.
    test::TestInstitution school;
    test::TestCalendar calendar{school};
    CObjSemester& term = calendar.AddTerm(L"Y1");
};

TEST_F(Weeks, ANewPlannedWeekIsGenericAndStored)
{
    // Cleared after the fixture added its term, so the flag checked at the end comes from adding
    // the week.
    calendar.weeks.SetModified(false);
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    EXPECT_FALSE(week.m_isDated);
    EXPECT_TRUE(week.IsPersistent());
    EXPECT_EQ(week.m_startDate.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(week.m_endDate.GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(week.m_treeExpanded);
    EXPECT_TRUE(week.GetParent().IsSame(term.m_selfRef));
    EXPECT_FALSE(week.AcceptsReference(term.m_selfRef));
    EXPECT_TRUE(calendar.weeks.IsModified());
}

TEST_F(Weeks, ADatedPlannedWeekIsNotStored)
{
    calendar.weeks.SetModified(false);
    CObjPlannedWeek& week = AddDatedWeek(L"W1", Day(2024, 1, 7), Day(2024, 1, 13, 23, 59, 59));
    EXPECT_FALSE(week.IsPersistent());
    EXPECT_FALSE(calendar.weeks.IsModified());
}

TEST_F(Weeks, DeletingAPlannedWeekDeletesItsDays)
{
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    CObjPlannedDay& monday = calendar.AddDay(week, L"D1", L"Monday");
    CObjPlannedDay& tuesday = calendar.AddDay(week, L"D2", L"Tuesday");
    // Deletion is written into each day's own flag, so the days count as deleted by themselves and
    // not only through their week.
    week.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_TRUE(monday.m_deleted);
    EXPECT_TRUE(tuesday.m_deleted);
}

TEST_F(Weeks, APlannedWeekIsDeletedWithItsTerm)
{
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    // The field is set directly, so nothing is passed down. IsDeleted has to look at the term,
    // while the week's own flag stays false.
    term.m_deleted = true;
    EXPECT_TRUE(week.IsDeleted());
    EXPECT_FALSE(week.m_deleted);
}

TEST_F(Weeks, FirstDatesStartTheirDayAndLastDatesEndIt)
{
    // A first date loses its time of day and a last date gets 23:59:59, so 14:30 on the 13th still
    // covers the whole day. The date 0 is midnight on 30 December 1899: a planned week keeps it
    // unchanged as a last date, but a changes week moves it to the end of that day.
    const struct {
        const char* what;
        bool changesWeek;
        int propId;
        COleDateTime set;
        COleDateTime stored;
    } cases[] = {
        {"first date", false, kPropStartDate, Day(2024, 1, 7, 14, 30), Day(2024, 1, 7)},
        {"last date", false, kPropEndDate, Day(2024, 1, 13, 14, 30), Day(2024, 1, 13, 23, 59, 59)},
        {"first date of 0", false, kPropStartDate, COleDateTime(0.0), COleDateTime(0.0)},
        {"last date of 0", false, kPropEndDate, COleDateTime(0.0), COleDateTime(0.0)},
        {"changes week's first date", true, kPropStartDate, Day(2024, 1, 7, 14, 30), Day(2024, 1, 7)},
        {"changes week's last date", true, kPropEndDate, Day(2024, 1, 13, 8, 0), Day(2024, 1, 13, 23, 59, 59)},
        {"changes week's last date of 0", true, kPropEndDate, COleDateTime(0.0), Day(1899, 12, 30, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        // The braces matter: with CDataObj() in their place the line would declare a function and
        // not a week.
        CObjPlannedWeek planned(CDataObj{});
        CObjChangesWeek changes;
        CObj& week = c.changesWeek ? static_cast<CObj&>(changes) : planned;
        week.SetPropertyValue(Date(c.propId, c.set));
        EXPECT_EQ(*static_cast<COleDateTime*>(week.GetMemberPtr(c.propId)), c.stored) << c.what;
    }
}

TEST_F(Weeks, DatesThatAreNotValidStayNotValid)
{
    CObjPlannedWeek planned(CDataObj{});
    CObjChangesWeek changes;
    for (CObj* week : {static_cast<CObj*>(&planned), static_cast<CObj*>(&changes)}) {
        for (const int propId : {kPropStartDate, kPropEndDate}) {
            // A valid date is stored first, so the date that is not valid has to replace it;
            // moving it to the start or end of a day must not turn it into a valid one.
            week->SetPropertyValue(Date(propId, Day(2024, 1, 7)));
            week->SetPropertyValue(Date(propId, NoDate()));
            EXPECT_EQ(static_cast<COleDateTime*>(week->GetMemberPtr(propId))->GetStatus(), COleDateTime::invalid)
                << week->m_kind << " " << propId;
        }
    }
}

TEST_F(Weeks, ChangesWeeksCompareByTheirFirstThenTheirLastDates)
{
    // The result is a difference in minutes: one day is 1440 and seven days are 10080. If a first
    // date is not valid, the last dates decide, as with the 13th against the 12th giving 1440.
    // Without any difference in dates the order numbers are subtracted: 1 - 5 = -4.
    const struct {
        const char* what;
        COleDateTime first[2];
        COleDateTime last[2];
        int expected;
    } cases[] = {
        {"same first, last one day later", {Day(2024, 1, 7), Day(2024, 1, 7)}, {Day(2024, 1, 14), Day(2024, 1, 13)}, 1440},
        {"same first, last one day earlier", {Day(2024, 1, 7), Day(2024, 1, 7)}, {Day(2024, 1, 13), Day(2024, 1, 14)}, -1440},
        {"first dates decide", {Day(2024, 1, 7), Day(2024, 1, 14)}, {Day(2024, 1, 20), Day(2024, 1, 20)}, -7 * 1440},
        {"first dates not valid", {NoDate(), Day(2024, 1, 14)}, {Day(2024, 1, 13), Day(2024, 1, 12)}, 1440},
        {"equal dates: order numbers", {Day(2024, 1, 7), Day(2024, 1, 7)}, {Day(2024, 1, 13), Day(2024, 1, 13)}, -4},
        {"no dates: order numbers", {NoDate(), NoDate()}, {NoDate(), NoDate()}, -4},
    };
    for (const auto& c : cases) {
        CObjChangesWeek weeks[2];
        for (int i = 0; i < 2; ++i) {
            weeks[i].m_startDate = c.first[i];
            weeks[i].m_endDate = c.last[i];
            weeks[i].m_order = i == 0 ? 1 : 5;
        }
        EXPECT_EQ(weeks[0].CompareTo(&weeks[1]), c.expected) << c.what;
    }
}

TEST_F(Weeks, PlannedWeeksCompareByDatesOnlyWhenBothAreDated)
{
    CObjPlannedWeek& early = AddDatedWeek(L"W1", Day(2024, 1, 7), Day(2024, 1, 13, 23, 59, 59));
    CObjPlannedWeek& late = AddDatedWeek(L"W2", Day(2024, 1, 14), Day(2024, 1, 20, 23, 59, 59));
    // The order numbers run against the dates, so the result of minus seven days shows that the
    // dates decide. Once one week is not dated, 9 against 2 puts the early week last.
    early.m_order = 9;
    late.m_order = 2;
    EXPECT_EQ(early.CompareTo(&late), -7 * 1440);
    EXPECT_EQ(late.CompareTo(&early), 7 * 1440);

    late.m_isDated = false;
    EXPECT_GT(early.CompareTo(&late), 0);
    EXPECT_LT(late.CompareTo(&early), 0);
}

TEST_F(Weeks, APlannedWeekContainsItsOwnPlannedDaysAndTheChangesDaysOfItsDates)
{
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    CObjPlannedWeek& other = calendar.AddWeek(term, L"W2");
    // The week stays generic, so its dates limit the changes days even though m_isDated is false.
    week.m_endDate = Day(2024, 1, 13, 23, 59, 59);
    CObjPlannedDay& own = calendar.AddDay(week, L"D1");
    CObjPlannedDay& elsewhere = calendar.AddDay(other, L"D2");
    // Both limits belong to the week, and a first date that is not valid leaves it open towards
    // the past. One second before the first date is already outside.
    const struct {
        const char* what;
        COleDateTime first;
        COleDateTime changesDay;
        bool contained;
    } cases[] = {
        {"open first date, long before", NoDate(), Day(1990, 5, 1), true},
        {"open first date, on the last day", NoDate(), Day(2024, 1, 13, 12, 0), true},
        {"open first date, after the last day", NoDate(), Day(2024, 1, 14), false},
        {"before the first date", Day(2024, 1, 7), Day(2024, 1, 6, 23, 59, 59), false},
        {"on the first date", Day(2024, 1, 7), Day(2024, 1, 7), true},
    };
    for (const auto& c : cases) {
        week.m_startDate = c.first;
        CObjChangesDay day(CDataObj{});
        day.m_date = c.changesDay;
        EXPECT_EQ(week.ContainsDay(day.m_selfRef), c.contained) << c.what;
    }
    // A planned day belongs to a week through its parent. References to another kind of object, or
    // to none, are answered with false.
    EXPECT_TRUE(week.ContainsDay(own.m_selfRef));
    EXPECT_FALSE(week.ContainsDay(elsewhere.m_selfRef));
    EXPECT_FALSE(week.ContainsDay(term.m_selfRef));
    EXPECT_FALSE(week.ContainsDay(CDataObj()));
}

// The schedule model's record keeps its reference to the object; it must never outlive the object.
template <class Obj, class Record, class... Args>
void ExpectRecordsReferenceEmptied(Record& record, CDataObj Record::*ref, const Args&... args)
{
    {
        // The inner block ends the object's life before the check, which then reads only the
        // record.
        Obj obj(args...);
        record.*ref = obj.m_selfRef;
        // Through this pointer the object finds the record when it is destroyed. Without it the
        // record would keep pointing to an object that no longer exists.
        obj.m_pLinkedRef = &record;
    }
    EXPECT_TRUE((record.*ref).IsNull()) << typeid(Obj).name();
}

TEST(CalendarObjects, EmptyTheScheduleModelsReferenceAsTheyGo)
{
    // One record can serve both kinds of day in turn, since each call sets the reference anew.
    CSchedDay day{CDataObj()};
    ExpectRecordsReferenceEmptied<CObjPlannedDay>(day, &CSchedDay::m_day, CDataObj{});
    ExpectRecordsReferenceEmptied<CObjChangesDay>(day, &CSchedDay::m_day, CDataObj{});
    CSchedWeek week(nullptr);
    ExpectRecordsReferenceEmptied<CObjPlannedWeek>(week, &CSchedWeek::m_week, CDataObj{});
    ExpectRecordsReferenceEmptied<CObjChangesWeek>(week, &CSchedWeek::m_week);
}

TEST_F(Weeks, AChangesWeekLivesInMemoryOnly)
{
    CObjChangesWeek week;
    week.m_strName = L"Week 2";
    week.m_startDate = Day(2024, 1, 7);
    EXPECT_FALSE(week.IsPersistent());
    EXPECT_TRUE(week.m_treeExpanded);
    // The week has a name and a first date, yet writing it must leave the root element without
    // attributes or children.
    CDataMemoryXml xml;
    week.WriteXml(xml.CreateRoot(L"weekdate"));
    EXPECT_EQ(test::XmlText(xml.GetRootElement()), "<weekdate/>\n");
}

}  // namespace
