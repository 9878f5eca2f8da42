#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/SchedObjectStats.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestSchedules.h"
#include "tests/model/quantities/QuantityPrinter.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using test::List;
using test::SameFields;
using test::TestInstitution;
using test::TestSchedules;

// Sum modes, passed as the last argument of the quantity calls or stored in a collection's
// m_nQtySum. GetMaxQuantity and CollectQuantityStats take -1 to mean the collection's own mode.
constexpr int kPerWeek = 0;
constexpr int kPerDay = 1;
constexpr int kPerTerm = 2;

// The fraction is in 1440ths of a whole: Count(1, 720) is one and a half, and taking it from 4
// leaves Count(2, 720).
CObjQuantity Count(int count, int fraction = 0)
{
    return CObjQuantity(0, count, fraction);
}

CObjQuantity Minutes(int minutes)
{
    return CObjQuantity(minutes);
}

// Switches the global layout flag for the length of a scope, so a test can check both layouts
// without leaking the setting into the next case.
class RightToLeft {
public:
    RightToLeft() { g_bRightToLeft = true; }
    ~RightToLeft() { g_bRightToLeft = m_was; }
    // A copy would restore the flag a second time when it is destroyed, possibly in the middle of
    // another scope.
    RightToLeft(const RightToLeft&) = delete;
    RightToLeft& operator=(const RightToLeft&) = delete;

private:
    // Initialised before the constructor body sets the flag, so it holds the earlier value
    // although it is declared last.
    bool m_was = g_bRightToLeft;
};

// An activity that is not for scheduling marks its planned quantities so.
class NotForScheduling final : public CObj {
public:
    using CObj::CObj;
    void GetObjQuantity(CObjQuantity& out, int map, const CDataObj& term) override
    {
        // The base call comes first because it replaces what out holds; a mark set before it would
        // be lost.
        CObj::GetObjQuantity(out, map, term);
        out.m_extra = -1;
    }
};

// A teacher in two terms. Term 1 holds week 1a, the deleted week 1b and a changes week; term 2 holds
// week 2; one week lies in no term. Day 1 is a planned day, the changes day one of the changes mode.
class ObjectQuantities : public testing::Test {
protected:
    // freeWeek gets no parent on purpose: it is the week that lies in no term. week1b gets its
    // parent and is then marked deleted, so tests can tell a deleted week from one without a term.
    ObjectQuantities()
    {
        for (CObj* week : {&week1a, &week1b, &changesWeek})
            week->SetParent(term1.m_selfRef, false);
        week2.SetParent(term2.m_selfRef, false);
        week1b.m_deleted = true;
        deletedDay.m_deleted = true;
    }

    // Settings changed on this collection govern the fixture's teacher, as it was added to it.
    CObjs& Teachers() { return school.Collection(kKindTeacher); }

    // The teacher's statistics on term 1 in planned mode: units, cells of activities that name it, and
    // cells of activities open to it.
    void Schedule(const CObjQuantity& units, const CObjQuantity& named, const CObjQuantity& open)
    {
        // The order fixes the figure numbers: 0 units, 1 named cells, 2 open cells. The figures
        // belong to term 1 alone, so a call that adds up weeks or days does not meet them.
        schedules.SetFigures(schedules.Stats(teacher, term1), {units, named, open});
    }

    // Declared first because the references below are initialised by calls to it.
    TestInstitution school;
    TestSchedules schedules;
    CObj& teacher = school.Add(kKindTeacher, L"T1");
    CObj& term1 = school.Add(kKindTerm, L"Y1");
    CObj& term2 = school.Add(kKindTerm, L"Y2");
    CObj& week1a = school.Add(kKindWeek, L"W1a");
    CObj& week1b = school.Add(kKindWeek, L"W1b");
    CObj& week2 = school.Add(kKindWeek, L"W2");
    CObj& freeWeek = school.Add(kKindWeek, L"W0");
    CObj& changesWeek = school.Add(kKindChangesWeek, L"CW");
    CObj& day1 = school.Add(kKindDay, L"D1");
    CObj& deletedDay = school.Add(kKindDay, L"D2");
    CObj& changesDay = school.Add(kKindChangesDay, L"CD");
    const CDataObjs oneTerm = List({&term1});
    const CDataObjs bothTerms = List({&term1, &term2});
    // Four items, of which just week1a and week2 are both live and in a term. That makes the
    // per-day and per-week sums differ.
    const CDataObjs weeks = List({&week1a, &week1b, &week2, &freeWeek});
};

TEST_F(ObjectQuantities, PerTermEntriesAreKeptByObjectPerMap)
{
    // The quantity 3 and the assistant flag on this reference do not make a separate entry; the
    // bare reference in the next call adds to the same one. Minutes end at 30 + 15 - 5 = 40 and
    // the count at 2 + 1 - 1 = 2.
    teacher.AddObjQuantity(0, CDataObj(&term1, 3, OBJREF_ASSISTANT), 30, 2);
    teacher.AddObjQuantity(0, term1.m_selfRef, 15, 1);
    // An empty reference is a key of its own and holds what is planned without a term.
    teacher.AddObjQuantity(0, CDataObj(), 0, 5);
    teacher.AddObjQuantity(1, term1.m_selfRef, 0, 7);
    teacher.SubtractObjQuantity(0, term1.m_selfRef, 5, 1);
    struct Case {
        int map;
        CDataObj term;
        CObjQuantity quantity;
    };
    for (const Case& c : {Case{0, term1.m_selfRef, CObjQuantity(40, 2)}, Case{0, CDataObj(), Count(5)},
                          Case{1, term1.m_selfRef, Count(7)}, Case{1, CDataObj(), CObjQuantity()},
                          Case{0, term2.m_selfRef, CObjQuantity()}}) {
        // Filled with nines to show that a lookup replaces every field, also when there is no
        // entry and the result is empty.
        CObjQuantity q(9, 9, 9, 9);
        teacher.GetObjQuantity(q, c.map, c.term);
        EXPECT_PRED2(SameFields, q, c.quantity) << c.map;
    }
    // One entry for term 1 and one for no term. Looking up term 2 above has not added a third.
    EXPECT_EQ(teacher.m_termQuantities[0].GetCount(), 2);

    // Other maps hold nothing and take nothing.
    teacher.AddObjQuantity(2, term1.m_selfRef, 10, 10);
    teacher.SubtractObjQuantity(-1, term1.m_selfRef, 10, 10);
    // Map 2 does not exist, yet the call still has to clear the nines.
    CObjQuantity q(9, 9);
    teacher.GetObjQuantity(q, 2, term1.m_selfRef);
    EXPECT_PRED2(SameFields, q, CObjQuantity());
}

TEST(ObjectMaximum, ReadsATimeOrALeadingCount)
{
    struct Case {
        const wchar_t* text;
        CObjQuantity maximum;
    };
    CObj obj(kKindTeacher);
    // A colon makes the text a time, so 2:30 is 2 * 60 + 30 = 150 minutes. Without one the leading
    // number is a count and the words after it are dropped. A lone colon gives an empty quantity,
    // the same as no text.
    for (const Case& c : {Case{L"2:30", Minutes(150)}, Case{L"3", Count(3)}, Case{L"12 periods", Count(12)},
                          Case{L"", CObjQuantity()}, Case{L":", CObjQuantity()}}) {
        obj.m_strMaxPlannedQty = c.text;
        EXPECT_PRED2(SameFields, obj.ParsePlannedQuantity(), c.maximum) << testing::PrintToString(CString(c.text));
    }
}

TEST_F(ObjectQuantities, MaximumCountsEachTermAsTheSumModeSays)
{
    struct Case {
        const wchar_t* maximum;
        int sumMode;
        // A reference, so the list has to outlive the table; the fixture's lists do.
        const CDataObjs& terms;
        CObjQuantity expected;
        const wchar_t* text;
    };
    // Per term multiplies by the number of terms: 3 * 2 = 6. Per day multiplies by the calendar
    // items as well: 3 * 2 * 4 = 24. An unknown mode such as 7, an empty maximum and a maximum of
    // 0 all give an empty quantity and empty text, not a written zero.
    const Case cases[] = {
        {L"2:30", kPerTerm, oneTerm, Minutes(150), L"2:30"},
        {L"3", kPerTerm, bothTerms, Count(6), L"6"},
        // Four calendar items selected, the deleted one and the one in no term included.
        {L"3", kPerDay, bothTerms, Count(24), L"24"},
        // Per week only the live items of each term: week 1a in term 1, week 2 in term 2.
        {L"3", kPerWeek, bothTerms, Count(6), L"6"},
        {L"1:00", kPerWeek, oneTerm, Minutes(60), L"1:00"},
        {L"3", 7, bothTerms, CObjQuantity(), L""},
        {L"", kPerTerm, bothTerms, CObjQuantity(), L""},
        {L"0", kPerTerm, bothTerms, CObjQuantity(), L""},
    };
    for (const Case& c : cases) {
        teacher.m_strMaxPlannedQty = c.maximum;
        // The nines and the x below have to disappear even in the cases that yield nothing.
        CObjQuantity q(9, 9);
        CString text = L"x";
        teacher.GetMaxQuantity(q, c.terms, weeks, &text, c.sumMode);
        EXPECT_PRED2(SameFields, q, c.expected) << testing::PrintToString(CString(c.maximum)) << " " << c.sumMode;
        EXPECT_EQ(text, c.text);
    }

    // -1: the collection's mode.
    teacher.m_strMaxPlannedQty = L"3";
    Teachers().m_nQtySum = kPerDay;
    CObjQuantity q;
    // 3 times one term times four items is 12. Per term or per week would give 3 here, so the
    // result proves that the collection's mode was used. The text pointer may be null.
    teacher.GetMaxQuantity(q, oneTerm, weeks, nullptr, -1);
    EXPECT_PRED2(SameFields, q, Count(12));
}

TEST_F(ObjectQuantities, SumModeIsTheCollectionsButPerWeekOnAChangesDay)
{
    struct Case {
        int setting;
        CObj* firstDay;
        int mode;
    };
    // A changes day turns per term into per week but leaves per day as it is. With no days at all
    // the collection's setting stands.
    for (const Case& c : {Case{kPerTerm, &changesDay, kPerWeek}, Case{kPerTerm, &day1, kPerTerm},
                          Case{kPerTerm, nullptr, kPerTerm}, Case{kPerDay, &changesDay, kPerDay},
                          Case{kPerWeek, &day1, kPerWeek}}) {
        Teachers().m_nQtySum = c.setting;
        const CDataObjs days = c.firstDay != nullptr ? List({c.firstDay, &day1}) : CDataObjs();
        EXPECT_EQ(teacher.GetQuantitySumMode(days), c.mode) << c.setting;
    }
    // Only the first day decides.
    Teachers().m_nQtySum = kPerTerm;
    EXPECT_EQ(teacher.GetQuantitySumMode(List({&day1, &changesDay})), kPerTerm);
}

TEST_F(ObjectQuantities, PlannedQuantityAddsTheActivitiesWithoutATermToEachTerm)
{
    // Map 0 holds 4 for term 1 and 1 without a term, map 1 holds 10 for term 1. The different
    // sizes show which map an answer came from.
    teacher.AddObjQuantity(0, term1.m_selfRef, 0, 4);
    teacher.AddObjQuantity(0, CDataObj(), 0, 1);
    teacher.AddObjQuantity(1, term1.m_selfRef, 0, 10);
    struct Case {
        int map;
        const CDataObjs& terms;
        int sumMode;
        CObjQuantity expected;
    };
    // The part without a term is added once for each term: one term gives 4 + 1 = 5, both give 5 +
    // (0 + 1) = 6, and per day over four items gives 6 * 4 = 24. With no terms the result is
    // empty, and the part without a term is not counted either. Map -1 lets the collection choose,
    // here map 0.
    for (const Case& c : {Case{0, oneTerm, kPerTerm, Count(5)}, Case{0, bothTerms, kPerTerm, Count(6)},
                          Case{0, bothTerms, kPerDay, Count(24)}, Case{1, oneTerm, kPerTerm, Count(10)},
                          Case{-1, oneTerm, kPerTerm, Count(5)}, Case{0, CDataObjs(), kPerTerm, CObjQuantity()}}) {
        CObjQuantity q;
        CString text;
        teacher.GetPlannedQuantity(q, c.terms, weeks, &text, c.map, nullptr, c.sumMode);
        EXPECT_PRED2(SameFields, q, c.expected) << c.map << " " << c.terms.GetCount() << " " << c.sumMode;
        EXPECT_EQ(text, q.Format(0, false));
    }

    // A collection that sums overlapping cells counts every activity.
    Teachers().m_nQtyCells = 1;
    CObjQuantity q;
    // The same call with map -1 gave 5 before the setting changed; now it reads map 1 and gives
    // 10.
    teacher.GetPlannedQuantity(q, oneTerm, weeks, nullptr, -1, nullptr, kPerTerm);
    EXPECT_PRED2(SameFields, q, Count(10));
}

TEST_F(ObjectQuantities, PlannedAgainstTheMaximum)
{
    struct Case {
        const wchar_t* maximum;
        CObjQuantity planned;
        int plannedPercent;
        CObjQuantity unassigned;
        const wchar_t* text;
        const wchar_t* textRightToLeft;
    };
    // The percentage is planned over maximum, cut to a whole number: 2 of 6 is 33 and 120 of 90
    // minutes is 133. Unassigned is the maximum less the planned and may go below zero: 6 - 9 =
    // -3. Without a maximum, or with 0, the percentage is -1 and nothing is unassigned.
    const Case cases[] = {
        {L"6", Count(9), 150, Count(-3), L"-3", L"3-"},
        {L"6", Count(2), 33, Count(4), L"4", L"4"},
        {L"1:30", Minutes(120), 133, Minutes(-30), L"-0:30", L"0:30-"},
        {L"1:30", Minutes(45), 50, Minutes(45), L"0:45", L"0:45"},
        {L"", Count(9), -1, CObjQuantity(), L"", L""},
        {L"0", Count(9), -1, CObjQuantity(), L"", L""},
    };
    for (const Case& c : cases) {
        // A new object for each case, because AddObjQuantity adds to what an object already holds.
        CObj& obj = school.Add(kKindTeacher, L"T");
        obj.m_strMaxPlannedQty = c.maximum;
        obj.AddObjQuantity(0, term1.m_selfRef, c.planned.m_minutes, c.planned.m_count);
        int percent = 0;
        CObjQuantity q;
        obj.GetPlannedQuantity(q, oneTerm, weeks, nullptr, 0, &percent, kPerTerm);
        EXPECT_EQ(percent, c.plannedPercent) << testing::PrintToString(c.planned);

        // Cleared so that the check below sees the value set by GetUnassignedQuantity and not the
        // one left by the call above.
        percent = 0;
        CString text = L"x";
        obj.GetUnassignedQuantity(q, oneTerm, weeks, &text, &percent, kPerTerm);
        EXPECT_PRED2(SameFields, q, c.unassigned);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(percent, c.plannedPercent);
        // Lives to the end of the loop body, so the calls above ran left to right and the next
        // case does again. In this layout the minus sign goes behind the number.
        const RightToLeft layout;
        obj.GetUnassignedQuantity(q, oneTerm, weeks, &text, nullptr, kPerTerm);
        EXPECT_EQ(text, c.textRightToLeft);
    }
}

// One row of the share table: the planned quantities, the maximum, the cells and the kind of
// institution go in, and the percentage and the reference are expected back.
struct ShareCase {
    const char* what;
    CObjQuantity planned;  // map 0
    CObjQuantity plannedAll;  // map 1
    const wchar_t* maximum;
    CObjQuantity named;
    CObjQuantity open;
    bool school;
    // A share from 0 to 100 or a negative code: -3 for more than the reference, which at a school
    // includes cells without any reference, and -6 for nothing measured against nothing.
    int percent;
    CObjQuantity reference;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ShareCase. Failures then show the name of the row instead of its raw bytes.
void PrintTo(const ShareCase& c, std::ostream* out)
{
    *out << c.what;
}

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class ScheduledShare : public ObjectQuantities, public testing::WithParamInterface<ShareCase> {};

TEST_P(ScheduledShare, MeasuresTheCellsAgainstTheReference)
{
    const ShareCase& c = GetParam();
    Teachers().m_nQtySum = kPerTerm;
    school.m_isSchool = c.school;
    teacher.m_strMaxPlannedQty = c.maximum;
    teacher.AddObjQuantity(0, term1.m_selfRef, c.planned.m_minutes, c.planned.m_count);
    teacher.AddObjQuantity(1, term1.m_selfRef, c.plannedAll.m_minutes, c.plannedAll.m_count);
    // The units stay empty, so a share above zero can only come from the cells.
    Schedule(CObjQuantity(), c.named, c.open);
    // The table never expects 42, and a reference of nines is not expected either, so an output
    // left untouched fails the test.
    int percent = 42;
    CObjQuantity reference(9, 9);
    CObjQuantity q;
    teacher.GetScheduledQuantity(q, oneTerm, weeks, nullptr, &reference, &percent, nullptr, kPerTerm);
    EXPECT_EQ(percent, c.percent);
    EXPECT_PRED2(SameFields, reference, c.reference);
}

// Shares are cut to whole numbers, but a nonzero share below 1 is raised to 1, so one minute of
// 6000 does not look like nothing. In the row with open cells both sides grow by the open 2: (2 +
// 2) of (4 + 2) is 66. In the row planned once the share is 2 of 8, or 25, although the reference
// handed back is 4. With a maximum of 10 the open cell counts as scheduled but does not raise the
// reference: (3 + 1) of 10 is 40.
INSTANTIATE_TEST_SUITE_P(Table, ScheduledShare, testing::Values(
    ShareCase{"half", Count(4), Count(4), L"", Count(2), CObjQuantity(), true, 50, Count(4)},
    ShareCase{"all", Count(4), Count(4), L"", Count(4), CObjQuantity(), true, 100, Count(4)},
    ShareCase{"none", Count(4), Count(4), L"", CObjQuantity(), CObjQuantity(), true, 0, Count(4)},
    ShareCase{"over", Count(4), Count(4), L"", Count(6), CObjQuantity(), true, -3, Count(4)},
    // 100 truncated, raised to 101 as it is over, then over.
    ShareCase{"a part over", Count(4), Count(4), L"", Count(4, 1), CObjQuantity(), true, -3, Count(4)},
    ShareCase{"a part of many", Count(1000), Count(1000), L"", Count(0, 1), CObjQuantity(), true, 1, Count(1000)},
    ShareCase{"minutes", CObjQuantity(), CObjQuantity(), L"1:00", Minutes(30), CObjQuantity(), true, 50, Minutes(60)},
    ShareCase{"a minute over", CObjQuantity(), CObjQuantity(), L"1:00", Minutes(61), CObjQuantity(), true, -3,
              Minutes(60)},
    ShareCase{"a minute of many", CObjQuantity(), CObjQuantity(), L"100:00", Minutes(1), CObjQuantity(), true, 1,
              Minutes(6000)},
    ShareCase{"nothing of nothing", CObjQuantity(), CObjQuantity(), L"", CObjQuantity(), CObjQuantity(), true, -6,
              CObjQuantity()},
    ShareCase{"something of nothing at a school", CObjQuantity(), CObjQuantity(), L"", Count(2), CObjQuantity(), true,
              -3, CObjQuantity()},
    ShareCase{"something of nothing elsewhere", CObjQuantity(), CObjQuantity(), L"", Count(2), CObjQuantity(), false,
              100, CObjQuantity()},
    // Without a maximum, cells open to the object count as planned.
    ShareCase{"open cells", Count(4), Count(4), L"", Count(2), Count(2), true, 66, Count(6)},
    // The reference is what is planned, the base every activity.
    ShareCase{"a set planned once", Count(4), Count(8), L"10", Count(2), CObjQuantity(), true, 25, Count(4)},
    ShareCase{"a maximum and open cells", Count(4), Count(4), L"10", Count(3), Count(1), true, 40, Count(10)},
    ShareCase{"a maximum alone", CObjQuantity(), CObjQuantity(), L"5", Count(5), CObjQuantity(), true, 100,
              Count(5)}));

TEST_F(ObjectQuantities, ScheduledCountsUnitsOrCellsAsTheObjectCounts)
{
    Teachers().m_nQtySum = kPerTerm;
    teacher.AddObjQuantity(0, term1.m_selfRef, 0, 5);
    teacher.AddObjQuantity(1, term1.m_selfRef, 0, 5);
    // Units and cells differ on purpose: counting by units gives 3, counting by cells gives 2
    // named + 3 open = 5.
    Schedule(Count(3), Count(2), Count(3));
    CSchedObjectStats stats;
    // Left over from an imagined earlier use; adding to it instead of replacing it would give 103
    // units below.
    schedules.SetFigure(stats, 0, Count(100));
    CDataObjStr text;
    CObjQuantity q;
    teacher.GetScheduledQuantity(q, oneTerm, weeks, &text, nullptr, nullptr, &stats, kPerTerm);
    EXPECT_PRED2(SameFields, q, Count(3));
    EXPECT_EQ(text.m_strText, L"3");
    // The statistics are replaced, not added to.
    EXPECT_PRED2(SameFields, stats.GetQuantity(CSchedObjectStats::kFigureUnits), Count(3));
    EXPECT_PRED2(SameFields, stats.GetQuantity(CSchedObjectStats::kFigureOpenCells), Count(3));

    Teachers().m_nQtyCells = 1;
    // The same figures now give 5, as the collection has been switched to cells.
    teacher.GetScheduledQuantity(q, oneTerm, weeks, &text, nullptr, nullptr, nullptr, kPerTerm);
    EXPECT_PRED2(SameFields, q, Count(5));
}

TEST_F(ObjectQuantities, ScheduledTextShowsZeroOnlyAgainstAReference)
{
    Teachers().m_nQtySum = kPerTerm;
    Schedule(CObjQuantity(), CObjQuantity(), CObjQuantity());
    struct Case {
        const wchar_t* maximum;
        int unit;
        const wchar_t* text;
    };
    // With nothing scheduled and no maximum the text is empty. A maximum of 4 makes the zero worth
    // showing, and the collection's unit shapes it: 0 as a count, 0:00 in unit 1.
    for (const Case& c : {Case{L"", 0, L""}, Case{L"4", 0, L"0"}, Case{L"4", 1, L"0:00"}}) {
        teacher.m_strMaxPlannedQty = c.maximum;
        Teachers().m_nTimeQtySum = c.unit;
        CDataObjStr text(L"x");
        CObjQuantity q;
        teacher.GetScheduledQuantity(q, oneTerm, weeks, &text, nullptr, nullptr, nullptr, kPerTerm);
        EXPECT_EQ(text.m_strText, c.text) << testing::PrintToString(CString(c.maximum)) << " " << c.unit;
    }
}

TEST_F(ObjectQuantities, WhatIsNotForSchedulingHasNoShare)
{
    Teachers().m_nQtySum = kPerTerm;
    // Added to the teacher collection like any other teacher, so the difference in the results
    // comes from the overridden GetObjQuantity alone.
    CObj& obj = school.Add<NotForScheduling>(kKindTeacher, L"X");
    obj.AddObjQuantity(0, term1.m_selfRef, 0, 4);
    obj.m_strMaxPlannedQty = L"4";
    // Taken once by reference; the loop replaces its figures before each call.
    CSchedObjectStats& stats = schedules.Stats(obj, term1);
    // The codes take the place of a percentage even though 4 are planned and the maximum is 4: -6
    // with no cells and -7 with some. A zero stays empty text here, while a plain teacher with the
    // same maximum shows 0.
    for (const auto& [cells, percent, text] : {std::tuple{0, -6, L""}, std::tuple{2, -7, L"2"}}) {
        schedules.SetFigures(stats, {Count(cells), Count(cells), CObjQuantity()});
        int share = 0;
        CDataObjStr shown(L"x");
        CObjQuantity q;
        obj.GetScheduledQuantity(q, oneTerm, weeks, &shown, nullptr, &share, nullptr, kPerTerm);
        EXPECT_EQ(share, percent) << cells;
        EXPECT_EQ(shown.m_strText, text);
    }
}

TEST_F(ObjectQuantities, WithoutStatisticsNothingIsScheduled)
{
    teacher.m_strMaxPlannedQty = L"4";
    // The figures set on the next line must not be reached while there is no document.
    schedules.m_hasDocument = false;
    Schedule(Count(3), Count(3), CObjQuantity());
    CObjQuantity q(9, 9);
    // Without statistics GetScheduledQuantity clears the quantity but leaves the text and the
    // percentage as the caller had them.
    CDataObjStr text(L"kept");
    int percent = 42;
    teacher.GetScheduledQuantity(q, oneTerm, weeks, &text, nullptr, &percent, nullptr, kPerTerm);
    EXPECT_PRED2(SameFields, q, CObjQuantity());
    EXPECT_EQ(text.m_strText, L"kept");
    EXPECT_EQ(percent, 42);

    CString shown = L"x";
    CObjQuantity copy(9, 9);
    CObjQuantity reference(9, 9);
    // Unlike the call above, this one clears its text too, and the copy and the reference along
    // with the result, although a maximum of 4 is set.
    teacher.GetUnscheduledQuantity(q, oneTerm, weeks, &shown, &copy, &reference, nullptr, nullptr, kPerTerm);
    EXPECT_PRED2(SameFields, q, CObjQuantity());
    EXPECT_PRED2(SameFields, copy, CObjQuantity());
    EXPECT_PRED2(SameFields, reference, CObjQuantity());
    EXPECT_EQ(shown, L"");
}

TEST_F(ObjectQuantities, UnscheduledIsTheReferenceLessWhatIsScheduled)
{
    Teachers().m_nQtySum = kPerTerm;
    struct Case {
        const wchar_t* maximum;
        int unit;
        CObjQuantity scheduled;
        CObjQuantity left;
        const wchar_t* text;
        const wchar_t* textRightToLeft;
    };
    // Units 0 to 2 change only the text: zero left is 0 or 0:00, and 90 - 30 minutes in unit 2 is
    // the plain number 60. More scheduled than the maximum gives a negative rest: 4 - 6 = -2.
    // Without a maximum nothing is left over and the text is empty, even with 2 scheduled.
    const Case cases[] = {
        // Half a period scheduled leaves the other half of it.
        {L"4", 0, Count(1, 720), Count(2, 720), L"2.5", L"2.5"},
        {L"4", 0, Count(6), Count(-2), L"-2", L"2-"},
        {L"4", 0, Count(4), CObjQuantity(), L"0", L"0"},
        {L"4", 1, Count(4), CObjQuantity(), L"0:00", L"0:00"},
        {L"1:30", 2, Minutes(30), Minutes(60), L"60", L"60"},
        {L"1:30", 0, Minutes(120), Minutes(-30), L"-0:30", L"0:30-"},
        {L"", 0, Count(2), CObjQuantity(), L"", L""},
    };
    for (const Case& c : cases) {
        teacher.m_strMaxPlannedQty = c.maximum;
        Teachers().m_nTimeQtySum = c.unit;
        // Only the units are filled, because this teacher counts by units and not by cells.
        Schedule(c.scheduled, CObjQuantity(), CObjQuantity());
        CString text = L"x";
        CObjQuantity copy(9, 9);
        CObjQuantity reference(9, 9);
        CObjQuantity q;
        teacher.GetUnscheduledQuantity(q, oneTerm, weeks, &text, &copy, &reference, nullptr, nullptr, kPerTerm);
        EXPECT_PRED2(SameFields, q, c.left) << testing::PrintToString(c.scheduled);
        EXPECT_PRED2(SameFields, copy, c.left);
        EXPECT_EQ(text, c.text);
        // Nothing is planned in this test, so the reference has to equal the maximum, worked out
        // here by a separate call.
        CObjQuantity maximum;
        teacher.GetMaxQuantity(maximum, oneTerm, weeks, nullptr, kPerTerm);
        EXPECT_PRED2(SameFields, reference, maximum);
        // Set after the checks above, which expect the minus sign in front.
        const RightToLeft layout;
        teacher.GetUnscheduledQuantity(q, oneTerm, weeks, &text, nullptr, nullptr, nullptr, nullptr, kPerTerm);
        EXPECT_EQ(text, c.textRightToLeft);
    }
}

TEST_F(ObjectQuantities, StatisticsComeFromTheItemsTheSumModePicks)
{
    using Asked = TestSchedules::Asked;
    Schedule(CObjQuantity(), CObjQuantity(), CObjQuantity());
    struct Case {
        int sumMode;
        CDataObjs terms;
        CDataObjs days;
        // The items whose statistics are requested, in order, each with true for the changes mode.
        std::vector<Asked> asked;
    };
    // Per week and per day take their items from the days argument and skip deleted ones; per week
    // also skips freeWeek, which has no term. Each item there brings its own mode. Per term takes
    // the terms instead, and the first day sets one mode for all of them.
    const Case cases[] = {
        // The live weeks in any term, a changes week in changes mode.
        {kPerWeek, CDataObjs(), List({&week1a, &week1b, &freeWeek, &changesWeek, &week2}),
         {{&week1a, false}, {&changesWeek, true}, {&week2, false}}},
        {kPerDay, oneTerm, List({&day1, &deletedDay, &changesDay}), {{&day1, false}, {&changesDay, true}}},
        // The terms, in changes mode when the first day is a changes day.
        {kPerTerm, List({&term1, &term2}), List({&changesDay, &day1}), {{&term1, true}, {&term2, true}}},
        {kPerTerm, List({&term1}), List({&day1, &changesDay}), {{&term1, false}}},
    };
    for (const Case& c : cases) {
        // The log keeps growing over calls, so it is emptied before each case.
        schedules.m_asked.clear();
        CSchedObjectStats stats;
        EXPECT_TRUE(teacher.CollectQuantityStats(c.terms, c.days, stats, c.sumMode));
        EXPECT_EQ(schedules.m_asked, c.asked) << c.sumMode;
    }

    // A deleted term is left out.
    term2.m_deleted = true;
    schedules.m_asked.clear();
    CSchedObjectStats stats;
    // With no days given the term is asked for in planned mode.
    EXPECT_TRUE(teacher.CollectQuantityStats(bothTerms, CDataObjs(), stats, kPerTerm));
    EXPECT_EQ(schedules.m_asked, (std::vector<Asked>{{&term1, false}}));
}

TEST_F(ObjectQuantities, StatisticsAddUpOverTheItems)
{
    // Each of the three figures is added separately: units 1 + 4 = 5, named cells 2 and a half,
    // open cells 30 + 15 = 45 minutes.
    schedules.SetFigures(schedules.Stats(teacher, day1), {Count(1), Count(2), Minutes(30)});
    schedules.SetFigures(schedules.Stats(teacher, changesDay, true), {Count(4), Count(0, 720), Minutes(15)});
    // Statistics of the planned mode are not those of the changes mode.
    schedules.SetFigures(schedules.Stats(teacher, changesDay, false), {Count(100), Count(100), Count(100)});
    CSchedObjectStats stats;
    // Stops the test on failure, since the sums below mean nothing without statistics.
    ASSERT_TRUE(teacher.CollectQuantityStats(CDataObjs(), List({&day1, &changesDay}), stats, kPerDay));
    EXPECT_PRED2(SameFields, stats.GetQuantity(0), Count(5));
    EXPECT_PRED2(SameFields, stats.GetQuantity(1), Count(2, 720));
    EXPECT_PRED2(SameFields, stats.GetQuantity(2), Minutes(45));
}

TEST_F(ObjectQuantities, StatisticsNeedScheduleDataAndASumMode)
{
    Schedule(CObjQuantity(), CObjQuantity(), CObjQuantity());
    CSchedObjectStats stats;
    // 5 is not a sum mode, so the call fails although there is schedule data.
    EXPECT_FALSE(teacher.CollectQuantityStats(oneTerm, weeks, stats, 5));
    schedules.m_hasDocument = false;
    EXPECT_FALSE(teacher.CollectQuantityStats(oneTerm, weeks, stats, kPerTerm));
    // Covers both failed calls: neither got as far as asking for statistics.
    EXPECT_TRUE(schedules.m_asked.empty());

    // The collection's sum mode, per week on a changes day.
    schedules.m_hasDocument = true;
    Teachers().m_nQtySum = kPerTerm;
    // The changes day turns per term into per week, and the list holds no week. Nothing is asked
    // for, and that still counts as success.
    EXPECT_TRUE(teacher.CollectQuantityStats(oneTerm, List({&changesDay}), stats, -1));
    EXPECT_TRUE(schedules.m_asked.empty());
    // An ordinary day leaves the mode at per term, so term 1 is asked for once.
    EXPECT_TRUE(teacher.CollectQuantityStats(oneTerm, List({&day1}), stats, -1));
    EXPECT_EQ(schedules.m_asked.size(), 1U);

    // An object outside a collection has no sum mode of its own.
    CObj loose(kKindTeacher);
    schedules.Stats(loose, term1);
    // With -1 there is no collection to take a mode from and the call fails; with a mode passed
    // in, the same object works.
    EXPECT_FALSE(loose.CollectQuantityStats(oneTerm, CDataObjs(), stats, -1));
    EXPECT_TRUE(loose.CollectQuantityStats(oneTerm, CDataObjs(), stats, kPerTerm));
}

TEST_F(ObjectQuantities, CellsCountThroughTheScheduleData)
{
    CObj& group1 = school.Add(1, L"G1");
    CObj& group2 = school.Add(1, L"G2");
    CObj& group3 = school.Add(1, L"G3");
    CObj& room = school.Add(2, L"R1");
    schedules.SetCells(teacher, 7);
    schedules.SetCellsWith(teacher, group1, 2);
    schedules.SetCellsWith(teacher, group2, 3);
    schedules.SetCellsIn(teacher, room, 4);
    EXPECT_EQ(teacher.CountCells(), 7);
    EXPECT_EQ(teacher.CountCellsWith(group2.m_selfRef), 3);
    // Adds up the counts group by group: 2 + 3, and 0 for group3, for which nothing was set. The
    // total of 7 plays no part.
    EXPECT_EQ(teacher.CountCellsOf(List({&group1, &group2, &group3})), 5);
    EXPECT_EQ(teacher.CountCellsIn(room.m_selfRef), 4);
    // Cells shared with a group and cells in a room are separate counts: group1 has 2 of the first
    // kind and none of the second.
    EXPECT_EQ(teacher.CountCellsIn(group1.m_selfRef), 0);

    // Without a document every count is 0, whatever was set before.
    schedules.m_hasDocument = false;
    EXPECT_EQ(teacher.CountCells(), 0);
    EXPECT_EQ(teacher.CountCellsOf(List({&group1, &group2})), 0);
}

TEST_F(ObjectQuantities, CollectionSettingsChooseTheCountingAndTheUnit)
{
    EXPECT_FALSE(teacher.CountsByCells());
    EXPECT_EQ(teacher.GetQuantityUnit(), 0);
    Teachers().m_nQtyCells = 1;
    Teachers().m_nTimeQtySum = 4;
    EXPECT_TRUE(teacher.CountsByCells());
    EXPECT_EQ(teacher.GetQuantityUnit(), 4);
    // An activity counts by cells although only the teacher collection was switched to do so.
    EXPECT_TRUE(school.Add(kKindActivity, L"A1").CountsByCells());
}

TEST(LooseObjectQuantities, NeedACollection)
{
    const TestInstitution school;
    TestSchedules schedules;
    CObj loose(kKindTeacher);
    CObj term(kKindTerm);
    const CDataObjs terms(term.m_selfRef);
    // The maximum of 5 and the 3 planned below are real values, so the empty results that follow
    // come from the lack of a collection and not from a lack of data.
    loose.m_strMaxPlannedQty = L"5";
    loose.AddObjQuantity(0, term.m_selfRef, 0, 3);
    CObjQuantity q(9, 9);
    CString text = L"x";
    int percent = 0;
    loose.GetMaxQuantity(q, terms, CDataObjs(), &text, kPerTerm);
    EXPECT_PRED2(SameFields, q, CObjQuantity());
    EXPECT_EQ(text, L"");
    loose.GetPlannedQuantity(q, terms, CDataObjs(), &text, 0, &percent, kPerTerm);
    EXPECT_PRED2(SameFields, q, CObjQuantity());
    // The same code that an object without a maximum gets.
    EXPECT_EQ(percent, -1);
    // -1 here means that there is no mode at all.
    EXPECT_EQ(loose.GetQuantitySumMode(CDataObjs()), -1);
    EXPECT_EQ(loose.GetQuantityUnit(), 0);
    EXPECT_FALSE(loose.CountsByCells());
    // For an activity the kind alone decides, so it needs no collection.
    EXPECT_TRUE(CObj(kKindActivity).CountsByCells());
    EXPECT_EQ(loose.CountCells(), 0);
    EXPECT_EQ(loose.CountCellsWith(term.m_selfRef), 0);
}

}  // namespace
