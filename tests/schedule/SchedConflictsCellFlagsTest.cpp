/*
 * Checks what the conflict search says about placing an object or activity at given times, both as
 * cell flags and as codes in a comparison table. The first fixture puts one teacher into three
 * activities and asks about one hour; the second adds two candidate days and a cell that already
 * takes the teacher on the first. Tests place cells in the schedules, ask for flags or fill a
 * table through trial cells, and read the codes back by time. Trials must leave the timetable as
 * it was, and a cancel flag stops the work with what has been found so far.
 */
#include "foundation/data/ObjKinds.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "schedule/Schedule.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/schedule/TestConflictChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using test::List;

// The teacher T in the activities A1, A2 and A3; the filter asks for D1 8:00-9:00.
class SchedConflictsCellFlags : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsCellFlags()
    {
        // The three activities share the teacher, so a cell of any one of them occupies the
        // teacher's time for the others.
        for (CObjActivity* activity : {&a1, &a2, &third})
            Name(*activity, {&teacher});
    }

    // With no activity given, the question is only what takes the teacher's time. With one given,
    // its own cells are told apart and its suitability for the teacher counts too.
    int Flags(const CDataObj& activity = CDataObj(), CObj* excluded = nullptr, const std::atomic<bool>* cancel = nullptr)
    {
        return conflicts.GetCellConflicts(teacher.m_selfRef, filter, activity, excluded, cancel);
    }

    CObjActivity& third = school.AddActivity(L"A3");
    // The tests replace this filter where they need other times; Flags reads it at the moment of
    // the call.
    CSchedFilter filter{CSchedTime(d1, 480, 540)};
};

TEST_F(SchedConflictsCellFlags, WhatOccupiesTheTimes)
{
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFree);
    // Runs from 7:00 to 8:10 and so meets the asked hour only from 8:00 to 8:10. A partial overlap
    // is enough to count.
    schedules.AddCell(Cell(&a1, d1, 420, 490));
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellSameActivity) << "the activity's own time";
    EXPECT_EQ(Flags(), CSchedConflicts::kCellUndated);
    EXPECT_EQ(Flags(CDataObj(), &a1), CSchedConflicts::kCellFree) << "the excluded activity's cell";
    CSchedCell fixated = Cell(&a2, d1, 500, 520);
    fixated.m_flags = CSchedCell::kFixated;
    schedules.AddCell(fixated);
    // The order of the cells matters: a fixated cell met after an undated one replaces its flag,
    // while the undated cell added next, which starts later, joins the fixated flag.
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFixated) << "after an undated cell, not with it";
    schedules.AddCell(Cell(&third, d1, 530, 600));
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFixated | CSchedConflicts::kCellUndated) << "an undated one after it";
    const std::atomic<bool> cancelled = true;
    // The flag is already set when the call begins, so the three cells in the hour are not seen
    // and the answer is the same as for an empty time.
    EXPECT_EQ(Flags(CDataObj(), nullptr, &cancelled), CSchedConflicts::kCellFree) << "no range read";
}

TEST_F(SchedConflictsCellFlags, BlockedTimesWinOverUnsuitability)
{
    // Five students against a limit of one make A1 unsuitable for the teacher even while the hour
    // is free.
    a1.m_manualStudents = 5;
    school.m_studentLimits[&teacher] = 1;  // the teacher may take one student
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellFree | CSchedConflicts::kCellUnsuitable);
    schedules.AddCell(Cell(&a2, d1, 480, 540));
    // Overlaps the asked hour for its last ten minutes only, yet the answer becomes blocked alone:
    // neither the A2 cell that fills the hour nor the unsuitability is reported beside it.
    schedules.AddCell(Blocked(teacher, d1, 530, 560));
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellBlocked);
    filter = CSchedFilter();
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellUnsuitable) << "no time asked: the suitability alone";
}

// Feeds codes straight into a table, so the step from code to flags is tested without any
// schedule. Markers decide which flag a Double Booked code gives, and a kind without a flag of its
// own, such as Break Too Short, leaves the time free.
TEST_F(SchedConflictsCellFlags, FlagsFromConflictCodes)
{
    const struct {
        const char* what;
        int code;
        int flags;
    } cases[] = {
        {"no conflict", 0, CSchedConflicts::kCellFree},
        {"the activity twice", MakeConflictCode(CONFLICT_SAME_ACTIVITY, kKindTeacher), CSchedConflicts::kCellSameActivity},
        {"blocked", MakeConflictCode(CONFLICT_UNAVAILABLE | CONFLICT_MARK_FIRST_BLOCKED, kKindTeacher),
         CSchedConflicts::kCellBlocked},
        {"fixated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED, kKindTeacher),
         CSchedConflicts::kCellFixated},
        {"undated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_MAIN_PASS, kKindTeacher),
         CSchedConflicts::kCellUndated},
        {"dated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_DATED, kKindTeacher), CSchedConflicts::kCellDated},
        {"another kind", MakeConflictCode(CONFLICT_BREAK_TOO_SHORT, kKindTeacher), CSchedConflicts::kCellFree},
    };
    for (const auto& c : cases) {
        // A new table for each case, because sections in this mode are combined with OR and the
        // codes of earlier cases would stay in.
        CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
        table.GetSectionList(d1, true)->Add(CSchedComparisonSection(CSchedTime(d1, 500, 510), c.code));
        EXPECT_EQ(CSchedConflicts::CellFlagsFromTable(filter, table, nullptr), c.flags) << c.what;
    }
    const CSchedComparisonTable empty(CSchedFilter(), CSchedComparisonSectionList::kCombineOr);
    EXPECT_EQ(CSchedConflicts::CellFlagsFromTable(CSchedFilter(), empty, nullptr), CSchedConflicts::kCellBlocked)
        << "a filter without time ranges";
}

}  // namespace

namespace {

// A1 of the teacher tried on D1 and D2 at 8:00-9:30, while A2 takes the teacher on D1 from 8:00 to 9:00.
class SchedConflictsFeasibility : public SchedConflictsCellFlags {
protected:
    SchedConflictsFeasibility()
    {
        // The links point into members of this fixture, so the day records live as long as the
        // test that uses them.
        first.m_pLinkedRef = &firstRecord;
        second.m_pLinkedRef = &secondRecord;
        schedules.AddCell(Cell(&a2, d1, 480, 540));
        candidates.m_days = List({&first, &second});
        // Both days are tried over the same span, 8:00 to 9:30, which is half an hour longer than
        // the A2 cell. The rest of the span shows that a code is written only where the times
        // meet.
        candidates.m_start = 480;
        candidates.m_end = 570;
    }

    CSchedFilter candidates;
    CSchedDay firstRecord{d1};
    CSchedDay secondRecord{d2};
};

TEST_F(SchedConflictsFeasibility, CodesAtEachCandidateTime)
{
    CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
    // The trial cells carry A1 and what it names, here the teacher, and are tried at each
    // candidate day. What they would run into goes into the table.
    conflicts.FillFeasibility(CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj()), table, nullptr, nullptr,
                              nullptr, nullptr, true);
    // The main pass marker 0x80 and the kind 0x8 make 0x88; shifted by eight bits and joined with
    // the teacher's 0x1 this is 0x8801.
    EXPECT_EQ(table.GetValue(CSchedTime(d1, 480, 540)), 0x8801) << "Double Booked, main pass";
    EXPECT_EQ(table.GetValue(CSchedTime(d1, 540, 570)), 0);
    EXPECT_EQ(table.GetValue(CSchedTime(d2, 480, 570)), 0);
    EXPECT_TRUE(schedules.GetCells(a1.m_selfRef, CSchedTime(d1, 0, 1440), CSchedCellQuery()).IsEmpty())
        << "the timetable is not changed";
    filter = CSchedFilter(CSchedTime(d1, 480, 570));
    // Asked for the activity itself, the call looks at the times of what A1 names, so the
    // teacher's A2 cell counts although A1 has no cell on D1.
    EXPECT_EQ(conflicts.GetCellConflicts(a1.m_selfRef, filter, CDataObj(), nullptr, nullptr), CSchedConflicts::kCellUndated);
    filter = CSchedFilter(CSchedTime(d2, 480, 570));
    EXPECT_EQ(conflicts.GetCellConflicts(a1.m_selfRef, filter, CDataObj(), nullptr, nullptr), CSchedConflicts::kCellFree);
}

TEST_F(SchedConflictsFeasibility, MovedCellsAndExcludedActivitiesLeaveNoConflict)
{
    // A separate cell with the same activity and time as the one the fixture placed. Passed as the
    // cell being moved, it keeps the A2 cell from counting against its own new place.
    const CSchedCell moving = Cell(&a2, d1, 480, 540);
    CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
    conflicts.FillFeasibility(CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj()), table, &moving, nullptr,
                              nullptr, nullptr, true);
    EXPECT_EQ(table.GetValue(CSchedTime(d1, 480, 570)), 0);
    filter = CSchedFilter(CSchedTime(d1, 480, 570));
    EXPECT_EQ(conflicts.GetCellConflicts(a1.m_selfRef, filter, CDataObj(), &a2, nullptr), CSchedConflicts::kCellFree);
}

TEST_F(SchedConflictsFeasibility, ResourcesStillToChoose)
{
    CObjTeacher& otherTeacher = school.AddOfClass<CObjTeacher>(L"T9");
    // Clears the teacher named by the fixture, so that the teacher becomes one of two to choose
    // from and is no longer a fixed part of A1.
    a1.ApplyRefs(kKindTeacher, CDataObjs());
    Name(a1, {&teacher, &otherTeacher}, CObjActivity::kListChoice);
    // Builds a new table on each call, so the second answer cannot contain anything from the
    // first.
    const auto tried = [&] {
        CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
        conflicts.FillFeasibility(CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj()), table, nullptr, nullptr,
                                  nullptr, nullptr, true);
        return table.GetValue(CSchedTime(d1, 480, 540));
    };
    EXPECT_EQ(tried(), 0) << "the other teacher is free";
    // Within this test the name third means B1 and hides the A3 of the fixture.
    CObjActivity& third = school.AddActivity(L"B1");
    Name(third, {&otherTeacher});
    // Takes T9 for twenty minutes only. That is enough for the conflict to appear, because for
    // that time neither teacher is left to choose.
    schedules.AddCell(Cell(&third, d1, 500, 520));
    EXPECT_EQ(tried(), 0x8801) << "both are taken";
}

// T9 is added to a chain of an A1 cell at 8:00-9:00 and an A3 cell at 10:00-11:00 (A3 choosing T or T9
// per cell), while it teaches B1 at 10:00-11:00.
TEST_F(SchedConflictsFeasibility, AnObjectAddedToCells)
{
    CObjTeacher& otherTeacher = school.AddOfClass<CObjTeacher>(L"T9");
    CObjActivity& busy = school.AddActivity(L"B1");
    Name(busy, {&otherTeacher});
    schedules.AddCell(Cell(&busy, d1, 600, 660));
    Name(third, {&teacher, &otherTeacher}, CObjActivity::kListChoice);
    const CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Cell(&third, d1, 600, 660)});
    // Has to reach past 11:00 so that both cells of the chain and the B1 lesson fall inside the
    // asked times.
    filter = CSchedFilter(CSchedTime(d1, 480, 700));
    const auto added = [&](CObj& obj, bool allCells) {
        return conflicts.GetCellConflictsForCells(obj.m_selfRef, filter, chain.GetFirst(), nullptr, allCells);
    };
    EXPECT_EQ(added(otherTeacher, false), CSchedConflicts::kCellFree) << "the first cell alone";
    // Counts the calls made to the document so far: one question about a candidate was enough for
    // the first cell.
    EXPECT_EQ(document.m_candidateCalls, 1);
    EXPECT_EQ(added(otherTeacher, true), CSchedConflicts::kCellUndated) << "taken in the second";
    EXPECT_EQ(added(teacher, false), CSchedConflicts::kCellSameActivity) << "already in the cell";
    // A null chain is allowed. The answer then comes from the teaching of T9 between 8:00 and
    // 11:40, where B1 at 10:00 is found.
    EXPECT_EQ(conflicts.GetCellConflictsForCells(otherTeacher.m_selfRef, filter, nullptr, nullptr, true),
              CSchedConflicts::kCellUndated)
        << "without cells: the object's own times";
}

// The room R allows only the subject U9: A1 (of U) at 8:00-9:00 breaks that restriction, A3 at
// 10:00-11:00 has more students than R takes.
TEST_F(SchedConflictsFeasibility, AnyCellsRestrictionStaysInTheFlags)
{
    a1.m_subjects = List({&subject});
    school.m_allowed[{&room, kKindSubject}] = List({&otherSubject});
    third.m_manualStudents = 50;
    school.m_studentLimits[&room] = 40;
    filter = CSchedFilter(CSchedTime(d1, 480, 700));
    // The result is masked with these two flags, so whatever else is reported for the room's times
    // does not affect the check.
    constexpr int restricted = CSchedConflicts::kCellUnsuitable | CSchedConflicts::kCellRestricted;
    // The order of the cells is the point: the restricted one comes first, so a result that kept
    // just the last cell's flags would lose the restriction.
    const CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Cell(&third, d1, 600, 660)});
    EXPECT_EQ(conflicts.GetCellConflictsForCells(room.m_selfRef, filter, chain.GetFirst(), nullptr, true) & restricted,
              restricted)
        << "the later cell, unsuitable for another reason, keeps the earlier one's restriction";
}

// The teacher's day D2 (A1 at 8:00-9:00, blocked at 10:00-11:00) cut into slices, each tried at D1
// 8:00-9:00, where A2 takes the teacher.
TEST_F(SchedConflictsFeasibility, SlicesOfADayTriedAtARange)
{
    schedules.AddCell(Cell(&a1, d2, 480, 540));
    schedules.AddCell(Blocked(teacher, d2, 600, 660));
    CSchedFilter day;
    day.m_days = List({&second});
    day.m_start = 0;
    day.m_end = 1440;
    CSchedComparisonTable table(day, CSchedComparisonSectionList::kCombineOr);
    // Fills the whole day with 1 beforehand. Without it, a blocked slice taken out of the table
    // could not be told from a time that was never written.
    table.AddSection(CSchedTime(d2, 0, 1440), 1);
    conflicts.FillFeasibilityBySlices(CSchedFilter(CSchedTime(d1, 480, 540)), CDataObjs(teacher.m_selfRef), table,
                                      nullptr);
    // The seeded 1 is already the lowest bit of 0x8801, so the combined value is 0x8801 again.
    EXPECT_EQ(table.GetValue(CSchedTime(d2, 480, 540)), 0x8801 | 1) << "A1 would meet A2 there";
    EXPECT_EQ(table.GetValue(CSchedTime(d2, 600, 660)), 0) << "a blocked slice leaves the table";
    EXPECT_EQ(table.GetValue(CSchedTime(d2, 700, 800)), 1) << "outside every slice";
    // The A1 slice was tried on D1 without being placed there.
    EXPECT_TRUE(schedules.GetCells(a1.m_selfRef, CSchedTime(d1, 0, 1440), CSchedCellQuery()).IsEmpty());
}

TEST_F(SchedConflictsFeasibility, CancelledFromAnotherThread)
{
    std::atomic<bool> cancel = false;
    // The thread is joined before the run starts, so the flag is certainly set by then. The same
    // run without it finds 0x8801 on D1.
    std::thread([&cancel] { cancel = true; }).join();
    CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
    conflicts.FillFeasibility(CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj()), table, nullptr, nullptr,
                              nullptr, &cancel, true);
    EXPECT_EQ(table.GetValue(CSchedTime(d1, 480, 570)), 0) << "no cell tried";
}

// A teacher whose next look at its own size runs the test's step once.
class SchedFeasibilityWatchedTeacher : public CObjTeacher {
public:
    // Gives the test a point inside a running check at which to act, without changing the answer,
    // which still comes from the base class.
    bool IsLarge(bool recompute) override
    {
        // The step is taken out of the member before it runs, so it runs once even if it leads
        // back here. An empty member makes the condition false.
        if (std::function<void()> step = std::exchange(m_onNextLook, nullptr))
            step();
        return CObjTeacher::IsLarge(recompute);
    }

    std::function<void()> m_onNextLook;
};

// A1 names T and then W; the flag is set on another thread while W's times on D1 are read, after T's
// were checked there.
TEST_F(SchedConflictsFeasibility, CancelledFromAnotherThreadWhileRunning)
{
    auto& watched = school.AddOfClass<SchedFeasibilityWatchedTeacher>(L"W");
    Name(a1, {&teacher, &watched});
    // Makes D2 a conflict as well, so that a 0 there can only mean that the day was not tried.
    schedules.AddCell(Cell(&a2, d2, 480, 540));
    // Made before the step is armed, so that building the cells cannot use it up.
    const CSchedCellPtr trial = CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj());
    std::atomic<bool> cancel = false;
    const auto tried = [&] {
        CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
        conflicts.FillFeasibility(trial, table, nullptr, nullptr, nullptr, &cancel, true);
        return std::pair(table.GetValue(CSchedTime(d1, 480, 540)), table.GetValue(CSchedTime(d2, 480, 540)));
    };
    EXPECT_EQ(tried(), std::pair(0x8801, 0x8801)) << "not cancelled: both days tried";
    // Joining inside the step means the flag is set before the check of W goes on, which makes the
    // point of cancelling the same on each run.
    watched.m_onNextLook = [&cancel] { std::thread([&cancel] { cancel = true; }).join(); };
    EXPECT_EQ(tried(), std::pair(0x8801, 0)) << "D1 was tried before the flag, D2 never";
    // A step still waiting here would mean that W was never looked at and that the result above
    // had some other cause.
    EXPECT_FALSE(watched.m_onNextLook) << "the flag was set during the run";
}

// The room R9, listed but in no tried cell, is read at each candidate time once, however many cells
// the chain tries there: the count of its slot reads is that of one query per candidate time.
TEST_F(SchedConflictsFeasibility, ReadsTheListedObjectsOncePerCandidateTime)
{
    const CSchedule& kept = *schedules.GetSchedule(otherRoom.m_selfRef, true);
    // Takes the difference of the counter around the work, so reads made earlier do not matter.
    const auto readsOf = [&kept](const auto& work) {
        const long before = kept.GetSlotReads();
        work();
        return kept.GetSlotReads() - before;
    };
    const auto queryEachTime = [&] {
        for (const CDataObj& day : {d1, d2})
            schedules.GetCells(otherRoom.m_selfRef, CSchedTime(day, 480, 570), CSchedCellQuery());
    };
    queryEachTime();  // the days are made before anything is counted
    const long once = readsOf(queryEachTime);
    // If the queries read nothing, the comparison below would hold as 0 against 0 and prove
    // nothing.
    ASSERT_GT(once, 0);
    const CDataObjs listed(otherRoom.m_selfRef);
    for (const int cellCount : {1, 2}) {
        std::vector<CSchedCell> tried{Cell(&a1, d1, 480, 570)};
        // Both cells lie at the same time. If the listed room were read per cell, this round would
        // count twice the reads of the first.
        if (cellCount == 2)
            tried.push_back(Cell(&third, d1, 480, 570));
        const CSchedCellPtr chain = Chain(tried);
        CSchedComparisonTable table(candidates, CSchedComparisonSectionList::kCombineOr);
        EXPECT_EQ(readsOf([&] { conflicts.FillFeasibility(chain, table, nullptr, &listed, nullptr, nullptr, true); }), once)
            << cellCount << " cells tried";
    }
}

TEST_F(SchedConflictsFeasibility, TrialCells)
{
    Name(a1, {&teacher, &room}, CObjActivity::kListFixed | CObjActivity::kListOpen);
    const CSchedCellPtr trial = CSchedConflicts::MakeTrialCells(a1.m_selfRef, CDataObj());
    ASSERT_EQ(trial.GetCount(false), 1);
    EXPECT_EQ(test::Ids(trial.GetFirst()->GetChoices(kKindRoom)), "R") << "open but named for good: all chosen";
    CObjSet& set = school.AddSet(L"SET");
    // Trial cells for a set come one per activity in it, so these two give a chain of two.
    school.AddActivity(L"B1", &set);
    school.AddActivity(L"B2", &set);
    EXPECT_EQ(CSchedConflicts::MakeTrialCells(set.m_selfRef, CDataObj()).GetCount(false), 2);
    // A room together with an activity gives a cell of that activity with the room chosen. The
    // room alone names nothing to place, so the last check expects an empty chain.
    const CSchedCellPtr choosing = CSchedConflicts::MakeTrialCells(otherRoom.m_selfRef, a2.m_selfRef);
    EXPECT_EQ(test::Ids(choosing.GetFirst()->GetChoices(kKindRoom)), "R9");
    EXPECT_TRUE(CSchedConflicts::MakeTrialCells(otherRoom.m_selfRef, CDataObj()).IsEmpty());
}

}  // namespace
