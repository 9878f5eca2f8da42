/*
 * Checks the grid of days, time scales and slots that the engine derives from the weeks, period
 * lists and online mode of the document. The tests lay out days and periods, build an engine and
 * read its lesson records, links between periods of the same name, overlaps and gaps. A slot is
 * written as lesson, day and time scale, counted from 0, and times are minutes of the day. Days
 * and periods have to be in the document before the build. The last fixture swaps the document for
 * one with a dated term, to check days that stand for a date.
 */
#include "engine/AutoEngine.h"

#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedLessons.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace test {
namespace {

class AutoEngineDaysTest : public EngineSchoolTest {
protected:
    // Two days and two time scales, one a teacher's and one a student's, of so many periods each.
    EnginePtr BuildTwoScales(int periodsA, int periodsB, int start, int length)
    {
        AddShownWeek(2);
        CObj& teacher = AddObject(kKindTeacher, L"T");
        CObj& student = AddObject(kKindStudent, L"St");
        // The two scales belong to different kinds of people, so the engine has to keep both. The
        // last argument starts the ids of the periods and keeps those of A and B apart.
        AddPeriods(AddList(AddScale(L"A", {&teacher}), L"LA"), periodsA, start, length, L"A");
        AddPeriods(AddList(AddScale(L"B", {&student}), L"LB"), periodsB, start, length, L"B");
        return BuildEngine();
    }
};

TEST_F(AutoEngineDaysTest, FiveWeekdaysOfEightPeriodsGiveFortySlotsWithTheirTimes)
{
    AddShownWeek(5);
    AddPeriods(AddList(AddScale(L"S"), L"L"), 8);
    const EnginePtr engine = BuildEngine();
    EXPECT_EQ(engine->m_nDays, 5);
    EXPECT_EQ(engine->m_dayObjs.GetCount(), 5);
    EXPECT_EQ(engine->m_nTimeScales, 1);
    EXPECT_EQ(engine->m_nLessonsPerDay, 8);
    EXPECT_EQ(engine->m_nSlotNames, 8);
    const CAutoTimeScale& scale = engine->m_timeScales[0];
    // Five days of eight periods make 40, and without an online period every one of them is
    // frontal.
    EXPECT_EQ(scale.m_lessonCount, 40);
    EXPECT_EQ(scale.m_frontalCount, 40);
    EXPECT_EQ(scale.m_periods.GetCount(), 8);
    // The third period starts two lengths of 45 after 480, so it runs from 570 to 615 on the fifth
    // day.
    EXPECT_EQ(engine->GetLessonTime(CAutoTimeSlot(2, 4, 0)), CSchedTime(engine->m_days[4].m_day, 570, 615));
    // Between the first and the fourth period lie two of 45 minutes, which makes 90 in either
    // direction; neighbours have 0 between them.
    EXPECT_EQ(engine->GetGapMinutes(CAutoTimeSlot(0, 0, 0), CAutoTimeSlot(3, 0, 0)), 90);
    EXPECT_EQ(engine->GetGapMinutes(CAutoTimeSlot(3, 0, 0), CAutoTimeSlot(0, 0, 0)), 90);
    EXPECT_EQ(engine->GetGapMinutes(CAutoTimeSlot(0, 0, 0), CAutoTimeSlot(1, 0, 0)), 0);
    EXPECT_EQ(engine->FindTimeScaleIndex(scale.m_pLessons), 0);
    EXPECT_EQ(engine->FindTimeScaleIndex(nullptr), -1);
    // Eight lessons and one scale end at the indexes 7 and 0, so each of these two calls is one
    // step outside and throws.
    EXPECT_THROW(engine->GetLessonRecord(8, 0, 0), std::invalid_argument);
    EXPECT_THROW(engine->GetLessonRecord(0, 0, 1), std::invalid_argument);
    EXPECT_TRUE(engine->m_messages.empty());
}

TEST_F(AutoEngineDaysTest, ALateBreakBecomesItsDaysLastSlotWithoutNameOrLinks)
{
    AddShownWeek(2);
    CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
    CObjLesson& first = AddPeriod(list, L"P1", 480, 525);
    CObjLesson& lateBreak = AddPeriod(list, L"B", 525, 535);
    // The break lies between the periods in time, yet it takes slot 2, so that P1 and P2 get the
    // neighbouring slots 0 and 1.
    lateBreak.m_break = CObjLesson::kShortBreak;
    CObjLesson& second = AddPeriod(list, L"P2", 535, 580);
    const EnginePtr engine = BuildEngine();
    const CAutoTimeScale& scale = engine->m_timeScales[0];
    for (int day = 0; day < 2; ++day) {
        EXPECT_EQ(PeriodAt(*engine, 0, day), &first);
        EXPECT_EQ(PeriodAt(*engine, 1, day), &second);
        EXPECT_EQ(PeriodAt(*engine, 2, day), &lateBreak);
        const CAutoDayLesson& record = engine->GetLessonRecord(2, day, 0);
        EXPECT_TRUE(record.m_isBreak && record.m_isLateBreak);
        // A break has no name index, and therefore no link to the same break on the other day.
        // That leaves two names in the scale, P1 and P2.
        EXPECT_EQ(scale.m_nameIndex.At(day, 2), -1);
        EXPECT_TRUE(scale.m_nextSameName.At(day, 2).IsNone());
        EXPECT_TRUE(scale.m_prevSameName.At(day, 2).IsNone());
    }
    EXPECT_EQ(scale.m_nameCount, 2);
    // The link goes to the same period on the next day, from day 0 to day 1.
    EXPECT_EQ(engine->GetNextSameName(CAutoTimeSlot(1, 0, 0)), CAutoTimeSlot(1, 1, 0));
}

TEST_F(AutoEngineDaysTest, OnlinePeriodsAreMarkedOnlyWhileTheInstitutionIsPartlyOnlineButAlwaysCounted)
{
    AddShownWeek(1);
    CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
    AddPeriod(list, L"P1", 480, 525);
    AddPeriod(list, L"P2", 525, 570).m_online = true;
    School().m_minutesFromHome = 15;
    // The document is the same in both rounds; only the mode differs, and a new engine is built
    // because it reads the mode then.
    for (const int mode : {2, 1}) {
        m_document->SetOnlineMode(mode);
        const EnginePtr engine = BuildEngine();
        EXPECT_EQ(engine->m_bOnline, mode == 2);
        // The minutes of the school count only in mode 2; otherwise the gap is 0 although the
        // school still has 15.
        EXPECT_EQ(engine->m_nOnlineGap, mode == 2 ? 15 : 0);
        EXPECT_FALSE(engine->GetLessonRecord(0, 0, 0).m_isOnline);
        EXPECT_EQ(engine->GetLessonRecord(1, 0, 0).m_isOnline, mode == 2) << "mode " << mode;
        // The counts go by the period's own flag, so they stay at one and one in either mode,
        // unlike the mark on the record.
        EXPECT_EQ(engine->m_timeScales[0].m_onlineCount, 1);
        EXPECT_EQ(engine->m_timeScales[0].m_frontalCount, 1);
    }
}

TEST_F(AutoEngineDaysTest, TimeScalesOverlapByAMinuteButNotWhereTheyOnlyTouch)
{
    AddShownWeek(1);
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CObj& student = AddObject(kKindStudent, L"St");
    CObjDayLessons& a = AddList(AddScale(L"A", {&teacher}), L"LA");
    AddPeriod(a, L"A1", 480, 525);
    AddPeriod(a, L"A2", 560, 600);
    // B1 starts at 524, one minute before A1 ends at 525, and ends at 560 exactly when A2 starts.
    // The first is an overlap, the second is not.
    AddPeriod(AddList(AddScale(L"B", {&student}), L"LB"), L"B1", 524, 560);
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->m_nTimeScales, 2);
    const CAutoDayLesson& a1 = engine->GetLessonRecord(0, 0, 0);
    const CAutoDayLesson& a2 = engine->GetLessonRecord(1, 0, 0);
    const CAutoDayLesson& b1 = engine->GetLessonRecord(0, 0, 1);
    // A slot is listed among the overlaps of its own scale, so that list holds the slot itself.
    EXPECT_EQ(a1.m_overlaps[0], std::vector{CAutoTimeSlot(0, 0, 0)});
    EXPECT_EQ(a1.m_overlaps[1], std::vector{CAutoTimeSlot(0, 0, 1)});
    EXPECT_TRUE(a2.m_overlaps[1].empty());
    EXPECT_EQ(b1.m_overlaps[0], std::vector{CAutoTimeSlot(0, 0, 0)});
    EXPECT_EQ(b1.m_overlaps[1], std::vector{CAutoTimeSlot(0, 0, 1)});
    EXPECT_EQ(engine->FindTimeScaleIndex(engine->m_timeScales[1].m_pLessons), 1);
}

TEST_F(AutoEngineDaysTest, EachSlotKnowsTheFewestMinutesToAnotherLessonOfItsDayInEachTimeScale)
{
    AddShownWeek(1);
    // A's periods 35 and 10 minutes apart; B's one period 5 minutes after A's first, touching its second.
    const struct {
        const wchar_t* scale;
        int kind;
        std::vector<std::pair<int, int>> periods;
    } scales[] = {{L"A", kKindTeacher, {{480, 525}, {560, 600}, {610, 650}}}, {L"B", kKindStudent, {{530, 560}}}};
    for (const auto& scale : scales) {
        CObjDayLessons& list = AddList(AddScale(scale.scale, {&AddObject(scale.kind, scale.scale)}), L"L");
        // The start time makes the id, such as A480 or B530, so no two periods share one.
        for (const auto& [start, end] : scale.periods)
            AddPeriod(list, CString(scale.scale) + std::to_wstring(start).c_str(), start, end);
    }
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->m_nTimeScales, 2);
    // The largest int marks that there is no other lesson to measure to, so a comparison for a
    // minimum needs no special case.
    constexpr int kNone = std::numeric_limits<int>::max();
    // Per slot, to the lessons of A and then of B; touching is no gap, and a slot is not its own neighbour.
    const struct {
        CAutoTimeSlot slot;
        std::vector<int> minutes;
    } cases[] = {
        {{0, 0, 0}, {35, 5}},
        {{1, 0, 0}, {10, 0}},
        {{2, 0, 0}, {10, 50}},
        {{0, 0, 1}, {0, kNone}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine->GetLessonRecord(c.slot).m_nearestMinutes, c.minutes)
            << c.slot.m_lesson << "," << c.slot.m_timeScale;
    }
}

// The engine answers from its own tables; the grid's general answer reads the same through its counts.
TEST_F(AutoEngineDaysTest, TheEngineHoldsExactlyTheSlotsItsCountsAndPeriodsGive)
{
    const EnginePtr engine = BuildTwoScales(3, 1, 480, 45);
    ASSERT_EQ(engine->m_nTimeScales, 2);
    int held = 0;
    // The loops run one step beyond the valid range on both sides: scales 0 and 1, days 0 and 1,
    // lessons 0 to 2.
    for (int scale = -1; scale <= 2; ++scale) {
        for (int day = -1; day <= 2; ++day) {
            for (int lesson = -1; lesson <= 3; ++lesson) {
                const CAutoTimeSlot slot(lesson, day, scale);
                // Naming the base class calls its own version even if the engine overrides it, so
                // two separate answers are compared.
                const bool expected = engine->CAutoSlotGrid::HoldsSlot(slot);
                EXPECT_EQ(slot.IsValid(*engine), expected) << lesson << " " << day << " " << scale;
                held += expected ? 1 : 0;
            }
        }
    }
    // Two days with three periods in A and one in B make 8 slots. It also shows that the loop did
    // not merely compare one refusal with another.
    EXPECT_EQ(held, 2 * (3 + 1));
}

TEST_F(AutoEngineDaysTest, ANameOnDaysZeroTwoAndThreeLinksZeroToTwoAndTwoToThree)
{
    const std::vector<CObjPlannedDay*> days = AddShownWeek(4);
    CObjObjectLessons& scale = AddScale(L"S");
    CObjDayLessons& named = AddList(scale, L"LX");
    // The list applies only to the days in its selection: X on the days 0, 2 and 3, and Y below on
    // day 1.
    named.m_allDays = CObjDayLessons::kSpecificDays;
    for (const int d : {0, 2, 3})
        named.m_selection.m_days.Add(days[static_cast<size_t>(d)]->m_selfRef);
    AddPeriod(named, L"X", 480, 525);
    CObjDayLessons& other = AddList(scale, L"LY");
    other.m_allDays = CObjDayLessons::kSpecificDays;
    other.m_selection.m_days.Add(days[1]->m_selfRef);
    AddPeriod(other, L"Y", 480, 525);
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->m_nDays, 4);
    const CAutoTimeScale& built = engine->m_timeScales[0];
    EXPECT_EQ(built.m_nameCount, 2);
    // Day 1 holds Y in the same slot, so the link of X must pass over it and go by name, not by
    // position.
    EXPECT_EQ(engine->GetNextSameName(CAutoTimeSlot(0, 0, 0)), CAutoTimeSlot(0, 2, 0));
    EXPECT_EQ(engine->GetNextSameName(CAutoTimeSlot(0, 2, 0)), CAutoTimeSlot(0, 3, 0));
    EXPECT_EQ(engine->GetPrevSameName(CAutoTimeSlot(0, 3, 0)), CAutoTimeSlot(0, 2, 0));
    EXPECT_EQ(engine->GetPrevSameName(CAutoTimeSlot(0, 2, 0)), CAutoTimeSlot(0, 0, 0));
    // Y occurs on one day and has no link either way; X has no next one after its last day.
    EXPECT_TRUE(engine->GetNextSameName(CAutoTimeSlot(0, 1, 0)).IsNone());
    EXPECT_TRUE(engine->GetPrevSameName(CAutoTimeSlot(0, 1, 0)).IsNone());
    EXPECT_TRUE(engine->GetNextSameName(CAutoTimeSlot(0, 3, 0)).IsNone());
    // The name index of the first slot leads to the places of X, one for each of its three days.
    EXPECT_EQ(built.m_namePlaces[static_cast<size_t>(built.m_nameIndex.At(0, 0))].size(), 3U);
}

TEST_F(AutoEngineDaysTest, TwentyFivePeriodsGiveTwentySlotsAndOneMessageOverDaysAndScales)
{
    // The cap of 20 cuts each day: the last slot kept is number 19 and ends at 420 + 20 * 30 =
    // 1020.
    const EnginePtr engine = BuildTwoScales(25, 25, 420, 30);
    ASSERT_EQ(engine->m_nTimeScales, 2);
    EXPECT_EQ(engine->m_nLessonsPerDay, 20);
    EXPECT_EQ(engine->m_timeScales[1].m_lessonsPerDay, (std::vector{20, 20}));
    EXPECT_EQ(engine->GetLessonRecord(19, 1, 1).m_time.m_end, 420 + 20 * 30);
    // Two days in two scales exceed the cap, four times in all, and still give a single message.
    ASSERT_EQ(engine->m_messages.size(), 1U);
    // The number in the message has to be the cap itself; 16 must not appear anywhere in it.
    EXPECT_EQ(engine->m_messages[0].Find(L"16"), -1);
    EXPECT_NE(engine->m_messages[0].Find(L"20"), -1);
}

TEST_F(AutoEngineDaysTest, DaysOfOtherWeeksAndDeletedDaysAreLeftOutAndWeightsCountLinkedDays)
{
    const std::vector<CObjPlannedDay*> days = AddShownWeek(4);
    // The link is entered on the second day only but counts for both, so each of the two weighs 2.
    days[1]->m_sameDayAs.Add(days[0]->m_selfRef);
    CObjPlannedWeek& otherWeek = AddWeek(L"W2");
    CObjPlannedDay& elsewhere = AddDay(otherWeek, L"E1");
    // The filter names this day outright, yet it belongs to a week that is not shown and is left
    // out.
    m_view.m_browse.m_filter.m_days.Add(elsewhere.m_selfRef);
    days[2]->m_deleted = true;
    AddPeriods(AddList(AddScale(L"S"), L"L"), 2);
    const EnginePtr engine = BuildEngine();
    // The main set's weeks give every day of both weeks; the week shown covers its own alone.
    ASSERT_EQ(engine->m_nDays, 3);
    const struct {
        CObjPlannedDay* day;
        int weight;
    } expected[] = {{days[0], 2}, {days[1], 2}, {days[3], 1}};
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(engine->m_days[static_cast<size_t>(d)].m_day.m_pObj, expected[d].day) << d;
        // Indexes run on without holes after the deleted day, so days[3] of the week has index 2
        // in the engine.
        EXPECT_EQ(engine->m_days[static_cast<size_t>(d)].m_index, d);
        EXPECT_EQ(engine->m_days[static_cast<size_t>(d)].m_weight, expected[d].weight) << d;
    }
}

TEST_F(AutoEngineDaysTest, TheShownWeeksCoverTheirOwnDaysAndTheDatedDaysOfTheirDates)
{
    CObjPlannedWeek& shown = AddWeek(L"W1");
    CObjPlannedWeek& dated = AddWeek(L"W2");
    dated.m_isDated = true;
    dated.m_startDate = COleDateTime(2024, 9, 2, 0, 0, 0);
    // The dates run from 2 to 8 September, so the dated day on the 4th falls inside and the one on
    // the 10th outside.
    dated.m_endDate = COleDateTime(2024, 9, 8, 23, 59, 0);
    CObjPlannedDay& own = AddDay(shown, L"D1");
    CObjPlannedDay& other = AddDay(AddWeek(L"W3"), L"D2");
    CObjPlannedDay& inside = AddDay(AddWeek(L"W4"), L"D3");
    inside.SetDatedDayDate(COleDateTime(2024, 9, 4, 0, 0, 0));
    CObjPlannedDay& outside = AddDay(AddWeek(L"W5"), L"D4");
    outside.SetDatedDayDate(COleDateTime(2024, 9, 10, 0, 0, 0));
    CSchedFilter filter;
    // A filter without weeks sets no limit and covers any day.
    EXPECT_TRUE(filter.CoversObject(other.m_selfRef));
    filter.m_weeks.Add(shown.m_selfRef);
    filter.m_weeks.Add(dated.m_selfRef);
    // A day passes as a member of a listed week or by a date within a listed dated week. The null
    // reference passes too, since it names no day to rule out.
    const struct {
        const CObj* day;
        bool covered;
    } cases[] = {{&own, true}, {&other, false}, {&inside, true}, {&outside, false}, {nullptr, true}};
    for (const auto& [day, covered] : cases) {
        const CDataObj ref = day != nullptr ? day->m_selfRef : CDataObj();
        EXPECT_EQ(filter.CoversObject(ref), covered) << (day != nullptr ? static_cast<LPCTSTR>(day->m_strId) : L"none");
    }
    // With both of its weeks deleted the filter acts as if it listed none, so the day refused
    // before is covered again.
    shown.m_deleted = true;
    dated.m_deleted = true;
    EXPECT_TRUE(filter.CoversObject(other.m_selfRef));
}

// The file's term of a Monday and a Tuesday from 2 September 2024.
class AutoEngineChangesDaysTest : public AutoEngineDaysTest {
protected:
    // The file is written first, then the document of the base fixture is left and the new one
    // opened and filled. The view still points to the old document until the last line, and the
    // tests go through the view. EXPECT is used because ASSERT returns from the function, which a
    // constructor does not allow.
    AutoEngineChangesDaysTest()
    {
        EXPECT_TRUE(WriteTimetableParts(Path(L"term.plorx8"), L"", {{L"", kFileCalendarPart}}));
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(Path(L"term.plorx8"), CString()), nullptr);
        m_document->InitializeContents();
        m_view.m_document = m_document;
    }
    // Takes a day of September 2024 and gives the changes day that belongs to that date.
    CDataObj ChangesDayOn(int day)
    {
        return m_document->GetDateSchedule(COleDateTime(2024, 9, day, 0, 0, 0), true, true)->m_day;
    }
};

TEST_F(AutoEngineChangesDaysTest, AChangesDayBecomesThePlannedDayOfItsDateAndNoneIsMadeWithoutOne)
{
    AddPeriods(AddList(AddScale(L"S"), L"L"), 2);
    const CDataObj monday = ChangesDayOn(2);
    // The term has only a Monday and a Tuesday, so no planned day stands behind this date.
    const CDataObj saturday = ChangesDayOn(7);
    // Makes sure the filter really receives a changes day; with a planned day the test would prove
    // nothing about the conversion.
    ASSERT_EQ(monday.GetKind(), kKindChangesDay);
    m_view.m_browse.m_filter.m_days.Add(monday);
    m_view.m_browse.m_filter.m_days.Add(saturday);
    const EnginePtr engine = BuildEngine();
    // Two days go into the filter and one comes out: Monday turns into D1 and Saturday is dropped.
    ASSERT_EQ(engine->m_nDays, 1);
    EXPECT_EQ(engine->m_days[0].m_day.m_pObj, School().FindObjectById(L"D1"));
    // Asked after the build, this shows that the engine did not add a planned day for Saturday to
    // the school.
    EXPECT_TRUE(School().GetDayForDate(COleDateTime(2024, 9, 7, 0, 0, 0), false).IsNull());
}

}  // namespace
}  // namespace test
