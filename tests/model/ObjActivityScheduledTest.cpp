#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/SchedObjectStats.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

namespace {

using test::List;
using test::Names;

constexpr int kSumPerTerm = 2;

// Short names for the three outcomes of a comparison with the plan. Property 142 uses the same
// status output differently: it reports a percentage, or -2 when days are scheduled but none were
// planned.
constexpr int kDiffers = CObjActivity::kScheduledDiffers;
constexpr int kLeftOpen = CObjActivity::kScheduledOpen;
constexpr int kAsPlanned = CObjActivity::kScheduledAsPlanned;

// Schedules that hand each object the statistics the test gave it, whatever item is asked about, and
// count how often the statistics were asked for.
class StatsSchedules final : public CObjScheduleModel {
public:
    // Registers this object globally for as long as it lives. The destructor clears the
    // registration, so that no pointer to a dead model stays behind.
    StatsSchedules() { SetScheduleModel(this); }
    ~StatsSchedules() { SetScheduleModel(nullptr); }
    // A copy would clear the registration on its own destruction while the first object was still
    // in use.
    StatsSchedules(const StatsSchedules&) = delete;
    StatsSchedules& operator=(const StatsSchedules&) = delete;

    // Creates empty statistics on first use, so asking for them is enough to make the object known
    // to MakeSchedObject. The reference stays valid when other objects are added, as a std::map
    // doesn't move its entries.
    CSchedObjectStats& Stats(CObj& obj) { return m_stats[&obj]; }

    // False for an object without statistics. That is how the tests produce a collection that
    // fails, as with A9 below.
    bool MakeSchedObject(CObj& obj) override { return m_stats.contains(&obj); }
    void AddStats(CObj& obj, const CDataObj&, bool, CSchedObjectStats& stats) override
    {
        // Counted so that a test can prove that the plan alone was used: it then expects the
        // counter to be 0.
        ++m_asked;
        // Replaces what the caller passed in and doesn't add to it. The at call throws for an
        // unknown object, so MakeSchedObject must have said yes before.
        stats = m_stats.at(&obj);
    }
    int CountCells(CObj&) override { return 0; }
    int CountCellsWith(CObj&, const CDataObj&) override { return 0; }
    int CountCellsIn(CObj&, const CDataObj&) override { return 0; }
    int CountScheduleCells(CObj&) override { return 0; }
    CSchedDay* GetNextScheduleDay(const CSchedDay&) override { return nullptr; }
    CSchedDay* GetDaySchedule(const CDataObj&) override { return nullptr; }
    void LoadCells(const CSchedDay&) override {}
    CSchedDay* GetDateSchedule(const COleDateTime&, bool, bool) override { return nullptr; }
    bool IsHolidayDate(const COleDateTime&) override { return false; }
    bool IsDayLessonArray(const CSchedLessonArray&, const CDataObj&) override { return true; }

    int m_asked = 0;

private:
    std::map<const CObj*, CSchedObjectStats> m_stats;
};

// The UI language's "None", which a test may switch as the user switches languages.
CString g_none = L"None";

// Takes the "None" text from the variable at each call, so a change takes effect at once. Other
// ids go to the English date phrases, which the expected weekday names rely on.
CString Phrase(UINT id, int orientation)
{
    constexpr UINT kPhraseNone = 5238;
    return id == kPhraseNone ? g_none : test::EnglishDatePhrase(id, orientation);
}

// Holds one activity planned for one term, the rooms and teachers for the lists, and helpers that
// gather the many output parameters of a query into one struct.
class ScheduledValues : public testing::Test {
protected:
    ScheduledValues()
    {
        SetDataPhraseServices({&Phrase, &Phrase});
        // The member terms already has its value here, because members are initialised before the
        // constructor body runs.
        activity.m_occurrence.m_terms = terms;
    }
    // The text is global and outlives the fixture, so a test that switched the language would
    // otherwise affect the tests after it.
    ~ScheduledValues() override { g_none = L"None"; }

    // The activity's cells used the objects (room R2: kind 2) on one day.
    CSchedObjectStats& Used(CObjActivity& of, int kind, std::initializer_list<CObj*> objects)
    {
        // The reference leads to the stored statistics, so a test can add days or times to them
        // afterwards. A second call for the same activity replaces the list of that kind but keeps
        // days and times already entered.
        CSchedObjectStats& stats = schedules.Stats(of);
        stats.m_cells[CSchedObjectStats::kFigureNamedCells] = 1;
        *stats.GetChoices(true)->Lookup(kind) = List(objects);
        return stats;
    }

    struct Refs {
        int count = 0;
        CDataObjStr text;
        CDataObjs list;
        int status = 0;
        CObjProperty value;
    };
    // Null stands for the fixture's own term. An empty list is something else: it is passed on as
    // it is and means that no term is selected.
    Refs ScheduledRefs(int kind, bool compute = true, const CDataObjs* selection = nullptr)
    {
        Refs refs;
        refs.count = activity.GetScheduledRefs(compute, selection != nullptr ? *selection : terms, CDataObjs(), kind,
                                               &refs.text, &refs.list, &refs.status, kSumPerTerm, 246, &refs.value);
        return refs;
    }

    struct Value {
        int result = 0;
        CDataObjStr text;
        int status = 0;
        CObjProperty value;
    };
    Value ScheduledValue(CObjActivity& of, int propId, const CDataObjs* selection = nullptr)
    {
        Value value;
        value.result = of.GetScheduledValue(true, selection != nullptr ? *selection : terms, CDataObjs(), propId,
                                            &value.text, &value.status, kSumPerTerm, 246, &value.value);
        return value;
    }
    Value Aggregate(const CDataObjs& activities, int propId)
    {
        Value value;
        value.status = 99;  // the caller's own, kept when no activity gives a value
        value.result = CObjActivity::AggregateScheduledValue(activities, true, terms, CDataObjs(), propId, &value.text,
                                                             &value.status, kSumPerTerm, 246, &value.value);
        return value;
    }

    // Gives -99 when there is no value, so the comparison fails with a readable number and no null
    // pointer is read. The property must hold an int, so dates are read separately.
    static int IntOf(const CObjProperty& value)
    {
        return value.HasValue() ? *static_cast<const int*>(value.GetValuePtr()) : -99;
    }

    // The order of the members matters: the calendar and the objects below need the school, and
    // terms needs the term. Destruction runs backwards, so the model is unregistered before the
    // calendar and the school go.
    test::TestInstitution school;
    test::TestCalendar calendar{school};
    StatsSchedules schedules;
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    CObj& r1 = school.Add(kKindRoom, L"R1", L"R1");
    CObj& r2 = school.Add(kKindRoom, L"R2", L"R2");
    CObj& t1 = school.Add(kKindTeacher, L"T1", L"T1");
    CObj& t2 = school.Add(kKindTeacher, L"T2", L"T2");
    CObjActivity& activity = school.AddActivity(L"A1");
    const CDataObjs terms = List({&term});
};

// In a choice list the plan names the candidates and the cells tell which were taken, so the
// answer is what was used, kept in the order of the plan.
TEST_F(ScheduledValues, AChoiceOfRoomsShowsWhatTheCellsUsedInThePlansOrder)
{
    activity.ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));

    Used(activity, kKindRoom, {&r2});
    Refs refs = ScheduledRefs(kKindRoom);
    EXPECT_EQ(refs.count, 1);
    EXPECT_EQ(Names(refs.list), CString(L"R2"));
    EXPECT_EQ(refs.list.GetFlags(), CObjActivity::kListChoice);
    // One of two rooms was used, so the result differs from the plan even though R2 is one of its
    // rooms.
    EXPECT_EQ(refs.status, kDiffers);
    EXPECT_EQ(refs.text.m_strText, CString(L"R2"));
    EXPECT_EQ(refs.text.m_number, 1);
    EXPECT_EQ(refs.value.GetPropertyId(), 96);
    EXPECT_EQ(Names(refs.value.GetRefs()), CString(L"R2"));

    // Counted as the cells count them, but shown without quantities.
    Used(activity, kKindRoom, {&r2, &r1}).GetChoices(true)->Lookup(kKindRoom)->SetAllQuantities(3);
    refs = ScheduledRefs(kKindRoom);
    EXPECT_EQ(refs.count, 2);
    // The cells name R2 first, but the plan's order R1, R2 wins.
    EXPECT_EQ(Names(refs.list), CString(L"R1R2"));
    // The quantity of 3 given to each room above must not leak into the list that is handed out.
    EXPECT_EQ(refs.list.GetQuantityOf(r1.m_selfRef), 0);
    EXPECT_EQ(refs.status, kAsPlanned);
}

// Without a choice there is nothing for the cells to decide. R1 is reported as planned although
// the cells name R2.
TEST_F(ScheduledValues, AFixedListIsThePlanWhateverTheCellsUsed)
{
    activity.ApplyRefs(kKindRoom, List({&r1}));
    Used(activity, kKindRoom, {&r2});

    Refs refs = ScheduledRefs(kKindRoom);
    EXPECT_EQ(refs.count, 1);
    EXPECT_EQ(Names(refs.list), CString(L"R1"));
    EXPECT_EQ(refs.text.m_strText, CString(L"R1"));
    EXPECT_EQ(refs.status, kAsPlanned);

    // Without compute nothing of the plan is handed out.
    refs = ScheduledRefs(kKindRoom, false);
    EXPECT_EQ(refs.count, 0);
    EXPECT_TRUE(refs.list.IsEmpty());
    EXPECT_EQ(refs.text.m_strText, CString());
    EXPECT_FALSE(refs.value.HasValue());
    // Neither call needed the statistics, whether compute was set or not.
    EXPECT_EQ(schedules.m_asked, 0);
}

// With nothing selected there is no period to collect for, so the rooms fall back to the plan of
// two, and the days, which have no such fallback, give 0.
TEST_F(ScheduledValues, WithoutTermsAndCalendarItemsNothingIsCollected)
{
    activity.ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    Used(activity, kKindRoom, {&r2});
    const CDataObjs none;

    const Refs refs = ScheduledRefs(kKindRoom, true, &none);
    EXPECT_EQ(refs.count, 2);
    EXPECT_EQ(Names(refs.list), CString(L"R1R2"));
    EXPECT_EQ(refs.status, kAsPlanned);
    EXPECT_EQ(ScheduledValue(activity, 85, &none).result, 0);
    EXPECT_EQ(schedules.m_asked, 0);
}

TEST_F(ScheduledValues, AnOpenChoiceIsToldWithTheNoneTextOfTheCurrentLanguage)
{
    activity.ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    // Two rooms of the choice taken without naming them.
    CDataObj unnamed;
    // Taken but unnamed rooms are carried as the quantity of the list's empty value, not as
    // entries, so they don't show in a count of the list.
    unnamed.m_qty = 2;
    Used(activity, kKindRoom, {}).GetChoices(true)->Lookup(kKindRoom)->SetEmptyValue(unnamed);

    Refs refs = ScheduledRefs(kKindRoom);
    // No room is named, so the count is 0, and the status tells that the choice was left open.
    EXPECT_EQ(refs.count, 0);
    EXPECT_EQ(refs.status, kLeftOpen);
    EXPECT_EQ(refs.text.m_strText, CString(L"None"));

    g_none = L"Aucun";
    EXPECT_EQ(ScheduledRefs(kKindRoom).text.m_strText, CString(L"Aucun"));
    g_none = L"";
    // An empty phrase becomes three blanks, so an open choice still has a text that differs from
    // having none.
    EXPECT_EQ(ScheduledRefs(kKindRoom).text.m_strText, CString(L"   "));
}

// The assistants and the main teachers are parts of one teacher list, told apart by the flag of
// each entry. The query filters by that flag and then hands out plain references, under a property
// id of its own for each part.
TEST_F(ScheduledValues, ATeacherRoleReadsItsTeachersWithoutRoleBits)
{
    CDataObjs teachers = List({&t1}, CObjActivity::kListOpen);
    teachers.AddWithFlags(t2.m_selfRef, OBJREF_ASSISTANT);
    activity.ApplyRefs(kKindTeacher, teachers);
    CDataObjs used = List({&t1});
    used.AddWithFlags(t2.m_selfRef, OBJREF_ASSISTANT);
    // Called for the cell count and the entry of the list. Its own list is empty, because the
    // initializer can't carry the assistant flag; the flagged list is put in right after.
    Used(activity, kKindTeacher, {});
    *schedules.Stats(activity).GetChoices(true)->Lookup(kKindTeacher) = used;

    Refs refs = ScheduledRefs(kKindAssistants);
    EXPECT_EQ(Names(refs.list), CString(L"T2"));
    EXPECT_FALSE(refs.list.HasAnyFlags());
    EXPECT_EQ(refs.value.GetPropertyId(), 101);
    // The comparison is between the assistants of both sides, T2 with T2, and not with the whole
    // list of teachers.
    EXPECT_EQ(refs.status, kAsPlanned);
    refs = ScheduledRefs(kKindMainTeachers);
    EXPECT_EQ(Names(refs.list), CString(L"T1"));
    EXPECT_EQ(refs.value.GetPropertyId(), 100);
}

// The status is scheduled days divided by planned occurrences, in percent: 3 of 4 gives 75 and 3
// of 2 gives 150. A plan of 0 can't be divided by, so scheduled days then give -2, and no days on
// either side give 0.
TEST_F(ScheduledValues, TheNumberOfDaysIsAPercentageOfThePlan)
{
    struct Case {
        int planned;
        int scheduled;
        int status;
    };
    CObjPlannedDay* days[] = {&calendar.AddDay(week, L"D1"), &calendar.AddDay(week, L"D2"), &calendar.AddDay(week, L"D3")};
    for (const Case& c : {Case{4, 3, 75}, Case{0, 3, -2}, Case{0, 0, 0}, Case{2, 3, 150}}) {
        activity.m_occurrence.m_occurrences = c.planned;
        CDataObjs& scheduled = schedules.Stats(activity).GetChoices(true)->m_days;
        // The statistics outlast the round, so the days of the previous row have to go first.
        scheduled.RemoveAll(true);
        for (int i = 0; i < c.scheduled; ++i)
            scheduled.Add(days[i]->m_selfRef);
        const Value value = ScheduledValue(activity, 142);
        EXPECT_EQ(value.result, 1);
        EXPECT_EQ(value.status, c.status) << c.planned << " " << c.scheduled;
        EXPECT_EQ(value.text.m_strText, CString(std::to_wstring(c.scheduled).c_str()));
        EXPECT_EQ(IntOf(value.value), c.scheduled);
    }

    // Without statistics the days still answer, as none scheduled.
    activity.m_occurrence.m_occurrences = 4;
    const CDataObjs none;
    const Value value = ScheduledValue(activity, 142, &none);
    // Unlike the list of days in the earlier test, the number of days gives a result without any
    // selection: 0 of 4 scheduled, which is 0 percent.
    EXPECT_EQ(value.result, 1);
    EXPECT_EQ(value.status, 0);
}

// Times are minutes from midnight, so 600 is 10:00. The start is the earliest scheduled time and
// the end the latest.
TEST_F(ScheduledValues, TimesAgainstThePlannedStartAndEnd)
{
    CSchedObjectStats& stats = Used(activity, kKindRoom, {});
    activity.m_occurrence.m_start = 600;
    activity.m_occurrence.m_end = 540;  // 10:00 to 09:00
    Value end = ScheduledValue(activity, 204);
    EXPECT_EQ(end.result, 1);
    // Nothing is scheduled yet. The planned end of 540 lies before the start of 600, so the end
    // counts as left open; the text still shows the planned time, while the value stays absent.
    EXPECT_EQ(end.status, kLeftOpen);
    EXPECT_FALSE(end.value.HasValue());
    EXPECT_EQ(end.text.m_strText, CString(L"9:00"));  // the plan's

    stats.GetChoices(true)->m_times.AddOne(600);
    const Value start = ScheduledValue(activity, 196);
    EXPECT_EQ(start.status, kAsPlanned);
    EXPECT_EQ(IntOf(start.value), 600);
    EXPECT_EQ(start.text.m_strText, CString(L"10:00"));
    // The times are now 600 and 1440. The end takes the later one, which differs from the planned
    // 540 and reads as 24:00, not as 0:00 of the next day.
    stats.GetChoices(true)->m_times.AddOne(1440);
    end = ScheduledValue(activity, 204);
    EXPECT_EQ(end.status, kDiffers);
    EXPECT_EQ(IntOf(end.value), 1440);
    EXPECT_EQ(end.text.m_strText, CString(L"24:00"));

    // A collection that fails gives nothing.
    const Value loose = ScheduledValue(school.AddActivity(L"A9"), 196);
    // A9 has no statistics, so the model refuses it and the result is 0. The status still says as
    // planned.
    EXPECT_EQ(loose.result, 0);
    EXPECT_EQ(loose.status, kAsPlanned);
}

TEST_F(ScheduledValues, DaysWeeksAndWeekdaysAgainstThePlan)
{
    CObjPlannedDay& d1 = calendar.AddDay(week, L"D1", L"D1");
    CObjPlannedDay& d2 = calendar.AddDay(week, L"D2", L"D2");
    CSchedObjectStats& stats = Used(activity, kKindRoom, {});
    stats.GetChoices(true)->m_days = List({&d1, &d2});
    // The plan has the days in the other order than the cells, yet the status is as planned: the
    // lists are compared by content.
    activity.m_occurrence.m_days = List({&d2, &d1});
    Value days = ScheduledValue(activity, 85);
    EXPECT_EQ(days.status, kAsPlanned);
    EXPECT_EQ(days.text.m_strText, CString(L"D1, D2"));
    EXPECT_EQ(days.text.m_number, 2);
    activity.m_occurrence.m_days = List({&d1});
    // D2 is scheduled but no longer planned, which is enough to differ.
    EXPECT_EQ(ScheduledValue(activity, 85).status, kDiffers);

    // Weekdays aren't in the statistics. They are taken from the scheduled days, so D1 and D2 give
    // 1 and 3, shown as Monday and Wednesday and again compared without regard to order.
    d1.m_weekdays = CDataEnums{1};
    d2.m_weekdays = CDataEnums{3};
    activity.m_occurrence.m_weekdays = CDataEnums{3, 1};
    const Value weekdays = ScheduledValue(activity, 187);
    EXPECT_EQ(weekdays.status, kAsPlanned);
    EXPECT_EQ(weekdays.text.m_strText, CString(L"Monday, Wednesday"));
    EXPECT_EQ(weekdays.text.m_number, 2);
}

// First and last date come from the dates of the scheduled days, whatever their order. A day
// without a date, such as D0, is passed over.
TEST_F(ScheduledValues, DatesAreThoseOfTheDatedDays)
{
    CObjPlannedDay& generic = calendar.AddDay(week, L"D0");
    CObjPlannedDay& march5 = calendar.AddDay(week, L"D1");
    march5.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    CObjPlannedDay& march9 = calendar.AddDay(week, L"D2");
    march9.m_date = COleDateTime(2024, 3, 9, 0, 0, 0);
    Used(activity, kKindRoom, {}).GetChoices(true)->m_days = List({&march9, &generic, &march5});
    activity.m_occurrence.m_fromDate = COleDateTime(2024, 3, 5, 0, 0, 0);

    const Value first = ScheduledValue(activity, 226);
    EXPECT_EQ(first.status, kAsPlanned);
    EXPECT_EQ(first.text.m_strText, CString(L"05/03/2024"));
    const Value last = ScheduledValue(activity, 227);
    // No last date was planned, so 9 March differs from the plan.
    EXPECT_EQ(last.status, kDiffers);
    ASSERT_TRUE(last.value.HasValue());
    // The last date carries the end of its day, like the planned one, so that both can be compared
    // directly.
    EXPECT_EQ(*static_cast<const COleDateTime*>(last.value.GetValuePtr()), COleDateTime(2024, 3, 9, 23, 59, 59));

    // No dated day: nothing to report, unless the planned end lies before the planned start.
    schedules.Stats(activity).GetChoices(true)->m_days = List({&generic});
    activity.m_occurrence.m_toDate = COleDateTime(2024, 3, 1, 23, 59, 59);
    EXPECT_EQ(ScheduledValue(activity, 226).status, kAsPlanned);
    // The planned end of 1 March lies before the planned start of 5 March, the same case as an end
    // time before the start. It concerns the end alone; the start still counts as planned.
    EXPECT_EQ(ScheduledValue(activity, 227).status, kLeftOpen);
}

// Text and status have to come from the activity whose value won, or the text could show one time
// and the value another.
TEST_F(ScheduledValues, AggregateTakesTheEarliestStartAndTheLatestDateWithThatActivitysText)
{
    CObjActivity& later = school.AddActivity(L"A2");
    Used(activity, kKindRoom, {}).GetChoices(true)->m_times.AddOne(570);  // 09:30
    Used(later, kKindRoom, {}).GetChoices(true)->m_times.AddOne(480);     // 08:00
    const Value start = Aggregate(List({&activity, &later}), 196);
    EXPECT_EQ(IntOf(start.value), 480);
    EXPECT_EQ(start.text.m_strText, CString(L"8:00"));
    // No start was planned for A2, the activity that won, so its 8:00 differs from the plan.
    EXPECT_EQ(start.status, kDiffers);
    EXPECT_EQ(start.result, 1);

    CObjPlannedDay& march5 = calendar.AddDay(week, L"D1");
    march5.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    CObjPlannedDay& march9 = calendar.AddDay(week, L"D2");
    march9.m_date = COleDateTime(2024, 3, 9, 0, 0, 0);
    schedules.Stats(activity).GetChoices(true)->m_days = List({&march9});
    schedules.Stats(later).GetChoices(true)->m_days = List({&march5});
    EXPECT_EQ(Aggregate(List({&activity, &later}), 226).text.m_strText, CString(L"05/03/2024"));
    // The order of the list is turned compared with the call before. In both calls the winner
    // stands second, so taking the first activity with a date would fail.
    EXPECT_EQ(Aggregate(List({&later, &activity}), 227).text.m_strText, CString(L"09/03/2024"));

    // No activity with a value leaves the caller's status.
    const Value none = Aggregate(List({&school.AddActivity(L"A3")}), 196);
    EXPECT_EQ(none.status, 99);
    EXPECT_FALSE(none.value.HasValue());
    EXPECT_EQ(none.result, 0);
}

TEST_F(ScheduledValues, AggregatesJoinTheLiveActivitiesAndLeaveOutDeletedOnes)
{
    CObjPlannedDay& d1 = calendar.AddDay(week, L"D1", L"D1");
    CObjPlannedDay& d2 = calendar.AddDay(week, L"D2", L"D2");
    CObjPlannedDay& d3 = calendar.AddDay(week, L"D3", L"D3");
    CObjActivity& second = school.AddActivity(L"A2");
    CObjActivity& deleted = school.AddActivity(L"A3");
    // The deleted activity alone has R2 and D3 in its cells, so either of them in a result would
    // show that it was counted.
    deleted.m_deleted = true;
    for (CObjActivity* each : {&activity, &second, &deleted})
        each->ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    Used(activity, kKindRoom, {&r1}).GetChoices(true)->m_days = List({&d1, &d2});
    Used(second, kKindRoom, {&r1}).GetChoices(true)->m_days = List({&d2});
    Used(deleted, kKindRoom, {&r2}).GetChoices(true)->m_days = List({&d3});
    const CDataObjs all = List({&activity, &second, &deleted});

    const Value days = Aggregate(all, 85);
    // D2 is used by both live activities and appears once.
    EXPECT_EQ(Names(days.value.GetRefs()), CString(L"D1D2"));
    EXPECT_EQ(days.text.m_strText, CString(L"D1, D2"));
    EXPECT_EQ(days.status, kDiffers);
    const Value count = Aggregate(all, 142);
    EXPECT_EQ(IntOf(count.value), 2);
    EXPECT_EQ(count.value.GetPropertyId(), 142);
    // Two different days are scheduled and no number was planned, the case that gives -2 for a
    // single activity as well.
    EXPECT_EQ(count.status, -2);

    CDataObjStr text;
    CDataObjs list;
    int status = 99;
    CObjProperty value;
    const int total = CObjActivity::AggregateScheduledRefs(all, true, terms, CDataObjs(), kKindRoom, &text, &list,
                                                           &status, kSumPerTerm, 246, &value);
    // The total adds the counts of the activities, 1 + 1, while the list joins their rooms, so two
    // can stand beside a list with R1 alone.
    EXPECT_EQ(total, 2);  // one room for each live activity
    EXPECT_EQ(Names(list), CString(L"R1"));
    EXPECT_EQ(Names(value.GetRefs()), CString(L"R1"));
    // The status passed in is left as it was: for joined lists there is no single plan to compare
    // with.
    EXPECT_EQ(status, 99);
}

// The set gathers from the activities that belong to it but compares days with the days planned on
// the set itself.
TEST_F(ScheduledValues, ASetAggregatesItsActivitiesAndComparesWithItsOwnPlan)
{
    CObjSet& set = school.AddSet(L"Z1");
    CObjActivity& first = school.AddActivity(L"A2", &set);
    CObjActivity& second = school.AddActivity(L"A3", &set);
    CObjPlannedDay& d1 = calendar.AddDay(week, L"D1", L"D1");
    CObjPlannedDay& d2 = calendar.AddDay(week, L"D2", L"D2");
    for (CObjActivity* each : {&first, &second})
        each->ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    Used(first, kKindRoom, {&r1}).GetChoices(true)->m_days = List({&d1});
    Used(second, kKindRoom, {&r2}).GetChoices(true)->m_days = List({&d2});

    CDataObjs list;
    int status = 99;
    // Text and value are passed as null: outputs that the caller doesn't need can be left out.
    EXPECT_EQ(
        set.GetScheduledRefs(true, terms, CDataObjs(), kKindRoom, nullptr, &list, &status, kSumPerTerm, 246, nullptr), 2);
    EXPECT_EQ(Names(list), CString(L"R1R2"));
    EXPECT_EQ(status, 99);

    CDataObjStr text;
    // Written to the set, not to its activities. D1 from one and D2 from the other together make
    // up this plan, in whichever order, so the status is as planned.
    set.m_occurrence.m_days = List({&d2, &d1});
    EXPECT_EQ(set.GetScheduledValue(true, terms, CDataObjs(), 85, &text, &status, kSumPerTerm, 246, nullptr), 1);
    EXPECT_EQ(status, kAsPlanned);
    EXPECT_EQ(text.m_strText, CString(L"D1, D2"));
    set.m_occurrence.m_days = List({&d1});
    set.GetScheduledValue(true, terms, CDataObjs(), 85, &text, &status, kSumPerTerm, 246, nullptr);
    // The activities haven't changed, so the new result comes from the shorter plan of the set,
    // which no longer contains D2.
    EXPECT_EQ(status, kDiffers);
}

}  // namespace
