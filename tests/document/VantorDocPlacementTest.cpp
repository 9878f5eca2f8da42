/*
 * Checks how cells come to be placed: one at a time, as a chain, dropped on objects, or spread
 * over days and periods by a pattern. Placement answers with flags that are joined over the cells
 * of a chain, and a placed cell is filed in the schedule of its activity and of the participants,
 * so tests often look at the result from both sides. Dropping on an object may first give the cell
 * another activity, temporary until it is placed. Checks of undo records and refusals need an open
 * journal step, begun before the placement and read before it ends.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjHoliday.h"
#include "model/ObjSet.h"
#include "model/ObjProperty.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/temporary/ListTempActivities.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "tests/document/TestDocPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace test {
namespace {

using PlacementTimes = std::vector<std::pair<int, int>>;

class DocPlaceCellsTest : public DocPlacementTest {
protected:
    // The activity is built from the teacher, and members are initialised in the order they are
    // declared, so these two lines must not change places.
    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
};

TEST_F(DocPlaceCellsTest, AChainPlacesItsValidCellsAndJoinsTheCodes)
{
    CSchedCellPtr chain;
    // Keeps the cells in the order they are added, so the invalid one sits between two good ones
    // and shows that a refusal does not end the run.
    chain.SetSorted(false);
    chain.AddCell(Cell(activity, 480, 540));
    chain.AddCell(Cell(activity, 600, 560));  // ends before it starts
    chain.AddCell(Cell(activity, 660, 720));
    ASSERT_TRUE(BeginStep());
    // The result holds flags and not a single outcome: two cells placed and one refused give both
    // bits. Callers should test for a bit rather than compare with kPlaced.
    EXPECT_EQ(m_document->PlaceCells(chain.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr),
              CVantorDoc::kPlaced | CVantorDoc::kPlaceRefused);
    EXPECT_TRUE(Journal().EndStep());
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{480, 540}, {660, 720}}));
    EXPECT_EQ(PlacedTimes(teacher), (PlacementTimes{{480, 540}, {660, 720}}));
}

TEST_F(DocPlaceCellsTest, ACellIsRefusedWithoutActivityOrDayAndACoveredTimeIsADuplicate)
{
    CSchedCell placed = Cell(activity, 480, 540);
    ASSERT_EQ(m_document->PlaceCell(placed, true, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    CSchedCell noActivity;
    noActivity.m_time = CSchedTime(day->m_selfRef, 600, 660);
    const struct RefusedPlacementCase {
        // The cases run against one schedule in this order. The first four leave it as it was, and
        // the last reaches outside 480-540, is placed, and merges with the earlier cell into
        // 450-540. Moved further up, it would widen the time that the other cases are measured
        // against.
        const char* what;
        CSchedCell cell;
        int code;
    } cases[] = {
        {"the same time", Cell(activity, 480, 540), CVantorDoc::kPlaceDuplicate},
        {"no activity", noActivity, CVantorDoc::kPlaceRefused},
        {"no day", Cell(activity, teacher.m_selfRef, 600, 660), CVantorDoc::kPlaceRefused},
        {"a time within it", Cell(activity, 480, 510), CVantorDoc::kPlaceDuplicate},
        {"a time partly outside it", Cell(activity, 450, 510), CVantorDoc::kPlaced},
    };
    for (const RefusedPlacementCase& c : cases) {
        // PlaceCell takes a cell it may change, and the table is const, so each case works on a
        // copy.
        CSchedCell cell(c.cell);
        EXPECT_EQ(m_document->PlaceCell(cell, true, false, nullptr, nullptr, nullptr), c.code) << c.what;
    }
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{450, 540}}));
}

// The duplicate check is off, so the same cell goes in twice. The times are collected without
// repeats and count 1, while the copies gather one for each placement and count 2.
TEST_F(DocPlaceCellsTest, APlacedCellJoinsTheTimesAndTheCopiesAsked)
{
    CSchedTimes times;
    CSchedCellPtr placed;
    for (int i = 0; i < 2; ++i) {
        CSchedCell cell = Cell(activity, 480, 540);
        m_document->PlaceCell(cell, false, false, &times, &placed, nullptr);
    }
    EXPECT_EQ(times.GetCount(), 1);
    EXPECT_EQ(placed.GetCount(false), 2);
}

TEST_F(DocPlaceCellsTest, ABlockedCellBlocksItsObject)
{
    // A block carries no activity. The flag together with the object it blocks is what saves it
    // from the refusal an ordinary cell without an activity meets.
    CSchedCell block;
    block.m_time = CSchedTime(day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    block.SetText(L"away");
    EXPECT_EQ(m_document->PlaceCell(block, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    const CSchedCellPtr blocks = m_document->GetObjectCells(&teacher, -1, -1, true, true, false);
    ASSERT_EQ(blocks.GetCount(false), 1);
    EXPECT_EQ(blocks.GetFirst()->GetText(), CString(L"away"));
}

// A change belongs to one date, so the two days must end up with two different activities although
// both cells came from the same one. The original activity gets no cells itself and stays
// reachable as the source of each change.
TEST_F(DocPlaceCellsTest, ALessonOnAChangesDayBecomesAChangeActivityOfThatDay)
{
    CSchedDay* monday = m_document->GetDateSchedule(COleDateTime(2025, 3, 3, 0, 0, 0), true, true);
    CSchedDay* tuesday = m_document->GetDateSchedule(COleDateTime(2025, 3, 4, 0, 0, 0), true, true);
    ASSERT_NE(monday, nullptr);
    ASSERT_NE(tuesday, nullptr);
    CSchedCellPtr drop;
    drop.SetSorted(false);
    for (CSchedDay* day : {monday, tuesday}) {
        CSchedCell cell = Cell(activity, day->m_day, 480, 540);
        // This mark belongs to the dropped cells; the check below makes sure that placement does
        // not carry it into the stored ones.
        cell.m_flags = CSchedCell::kDocumentMark;
        drop.AddCell(cell);
    }
    CSchedCellPtr placed;
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(m_document->PlaceCells(drop.GetFirst(), nullptr, false, false, nullptr, &placed, nullptr),
              CVantorDoc::kPlaced);
    EXPECT_TRUE(Journal().EndStep());

    EXPECT_EQ(CountObjects(kKindChangeActivities), 2);
    ASSERT_EQ(placed.GetCount(false), 2);
    const CSchedCell& first = *placed.GetFirst();
    const CSchedCell& second = *first.m_next;
    EXPECT_NE(first.GetActivity(), second.GetActivity());
    for (const CSchedCell* cell : {&first, &second}) {
        const CObjActivity* change = cell->GetActivity();
        ASSERT_NE(change, nullptr);
        EXPECT_TRUE(change->m_isChange);
        EXPECT_TRUE(change->m_sourceActivity.IsSame(activity.m_selfRef));
        EXPECT_EQ(cell->m_flags & CSchedCell::kDocumentMark, 0);
    }
    EXPECT_TRUE(PlacedTimes(activity).empty());
}

TEST_F(DocPlaceCellsTest, ACellOnAHolidayIsRefusedAndListedInTheOpenStep)
{
    const CObjHoliday& holiday = AddHoliday(COleDateTime(2025, 5, 1, 0, 0, 0), COleDateTime(2025, 5, 1, 0, 0, 0));
    CSchedDay* mayDay = m_document->GetDateSchedule(COleDateTime(2025, 5, 1, 0, 0, 0), false, true);
    ASSERT_NE(mayDay, nullptr);
    CSchedCell cell = Cell(activity, mayDay->m_day, 480, 540);

    // Refusals are listed in the record of the open step, so the step has to begin before the cell
    // is tried.
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaceRefused);
    CSchedObjectListConflicts* refused = Journal().GetOpenStepRecord()->GetPlacementConflicts();
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(refused->GetCount(), 1);
    const CSchedConflict& conflict = *refused->GetHead();
    EXPECT_EQ(conflict.m_nCode, 0x20000006);
    // The conflict names the activity that was refused and, as the other side, the holiday that
    // stood in its way, along with the time and a copy of the cell, so that the refusal can be
    // explained to a user.
    EXPECT_TRUE(conflict.m_obj.IsSame(activity.m_selfRef));
    EXPECT_TRUE(conflict.m_objOther.IsSame(holiday.m_selfRef));
    EXPECT_TRUE(conflict.m_time == cell.m_time);
    EXPECT_EQ(conflict.m_cells.GetCount(false), 1);
    EXPECT_TRUE(PlacedTimes(activity).empty());

    // The step's end lets go of its refusals.
    Journal().EndStep();
    ASSERT_TRUE(BeginStep());
    refused = Journal().GetOpenStepRecord()->GetPlacementConflicts();
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->IsEmpty());
}

TEST_F(DocPlaceCellsTest, RemovingAnObjectsCellsLeavesAndCountsTheFixatedOnesUnlessAsked)
{
    CSchedCell loose = Cell(activity, 480, 540);
    CSchedCell fixated = Cell(activity, 600, 660);
    fixated.m_flags = CSchedCell::kFixated;
    m_document->PlaceCell(loose, false, false, nullptr, nullptr, nullptr);
    m_document->PlaceCell(fixated, false, false, nullptr, nullptr, nullptr);

    int fixatedCount = 0;
    CSchedCellPtr removed;
    // Asked for the teacher, the removal takes the cell out of the activity's schedule as well.
    // The return value counts what was removed, and the fixated cell left behind is reported
    // through the separate counter.
    EXPECT_EQ(m_document->RemoveObjectCells(&teacher, &removed, CString(), false, &fixatedCount), 1);
    EXPECT_EQ(fixatedCount, 1);
    EXPECT_EQ(removed.GetCount(false), 1);
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{600, 660}}));

    EXPECT_EQ(m_document->RemoveObjectsCells(CDataObjs(teacher.m_selfRef), nullptr, true, nullptr), 1);
    EXPECT_TRUE(PlacedTimes(activity).empty());
    EXPECT_EQ(m_document->RemoveObjectCells(&teacher, nullptr, CString(), true, nullptr), 0);
}

// The teacher already teaches the activity, so there is nothing to change: the cell keeps its
// activity, no copy is made, and the number of activities stays the same through the placement.
TEST_F(DocPlaceCellsTest, DroppingALessonOnATeacherWhoTeachesItGivesTheLessonItself)
{
    CSchedCell cell = Cell(activity, 480, 540);
    const CSchedCellPtr made = m_document->MakeCellsForObjects(cell, CDataObjs(teacher.m_selfRef), nullptr);
    ASSERT_EQ(made.GetCount(false), 1);
    EXPECT_EQ(made.GetFirst()->GetActivity(), &activity);

    const int activities = CountObjects(kKindActivity);
    const CDataObjs objects(teacher.m_selfRef);
    EXPECT_EQ(m_document->PlaceCells(&cell, &objects, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    EXPECT_EQ(CountObjects(kKindActivity), activities);
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{480, 540}}));
}

TEST_F(DocPlaceCellsTest, ABlockedCellDroppedOnObjectsBlocksEachOfThem)
{
    auto& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CSchedCell block;
    block.m_time = CSchedTime(day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    CDataObjs both(teacher.m_selfRef);
    both.Add(other.m_selfRef);
    // The block's own object among the listed ones keeps it as it is, unless the list is exact.
    both.SetFlags(0);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, both, nullptr).GetCount(false), 1);
    // The flags of the object list decide how it is read. With an exact list both teachers get a
    // block, 2 cells instead of 1. The list keeps this flag for the unblocked cell at the end,
    // which yields nothing because it has neither a block nor an activity to pass on.
    both.SetFlags(CObjActivity::kListFixed);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, both, nullptr).GetCount(false), 2);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, CDataObjs(other.m_selfRef), nullptr).GetFirst()->GetBlockedFor().m_pObj,
              &other);
    CSchedCell unblocked;
    unblocked.m_time = block.m_time;
    EXPECT_TRUE(m_document->MakeCellsForObjects(unblocked, both, nullptr).IsEmpty());
}

TEST_F(DocPlaceCellsTest, ADroppedObjectIsChosenAddedOrGivenToACopyOfTheActivity)
{
    // The outcome depends on the teacher list of the activity, the setting for the kind, the day,
    // and whether a list for temporary activities is supplied. A choice already on offer needs no
    // copy. The others do, so without such a list the drop gives no cells at all.
    enum DropOutcome { kNothing, kChosen, kExtended, kChangeCopy, kTemporaryCopy };
    constexpr int kPerCell = 0;
    constexpr int kSame = 1;
    const struct DropCase {
        const char* what;
        int setting;
        WORD listFlags;
        bool changesDay;
        bool withTemp;
        DropOutcome outcome;
    } cases[] = {
        {"a choice of the list", kPerCell, CObjActivity::kListChoice, false, true, kChosen},
        {"an addition to an exact list", kPerCell, CObjActivity::kListFixed, false, true, kExtended},
        {"on a changes day", kSame, CObjActivity::kListFixed, true, true, kChangeCopy},
        {"a temporary copy", kSame, CObjActivity::kListFixed, false, true, kTemporaryCopy},
        {"nowhere to go", kSame, CObjActivity::kListFixed, false, false, kNothing},
    };
    auto& dropped = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CSchedDay* changesDay = m_document->GetDateSchedule(COleDateTime(2025, 3, 3, 0, 0, 0), true, true);
    ASSERT_NE(changesDay, nullptr);
    CObjs& activities = *School().GetObjs(kKindActivity);
    int number = 0;
    for (const DropCase& c : cases) {
        // The setting belongs to the collection of activities and outlasts a case, so each case
        // writes it anew.
        activities.SetPropertyValue(CObjProperty(kPropFirstPerCell + kKindTeacher, CObjPropertyValue(c.setting)));
        CString id;
        id.Format(L"D%d", ++number);
        CObjActivity& dropTarget = AddActivity(id, {});
        CDataObjs teachers(teacher.m_selfRef);
        // To be chosen, the dropped teacher has to be on offer already. In the other cases the
        // list holds just the first teacher.
        if (c.outcome == kChosen)
            teachers.Add(dropped.m_selfRef);
        teachers.SetFlags(c.listFlags);
        dropTarget.ApplyRefs(kKindTeacher, teachers);
        CSchedCell cell = Cell(dropTarget, c.changesDay ? changesDay->m_day : day->m_selfRef, 480, 540);
        // Made cells may point to an activity in this list. It is declared before them so that it
        // is destroyed after them, and is new for each case so that its count starts at 0.
        CListTempActivities temps;
        const CSchedCellPtr made =
            m_document->MakeCellsForObjects(cell, CDataObjs(dropped.m_selfRef), c.withTemp ? &temps : nullptr);

        if (c.outcome == kNothing) {
            EXPECT_TRUE(made.IsEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(made.GetCount(false), 1) << c.what;
        const CSchedCell& result = *made.GetFirst();
        const bool copied = c.outcome != kChosen;
        EXPECT_EQ(temps.GetCount(), copied ? 1 : 0) << c.what;
        EXPECT_EQ(result.GetActivity(), copied ? static_cast<CObjActivity*>(&temps.GetHead()) : &dropTarget) << c.what;
        EXPECT_EQ(result.IsChosen(kKindTeacher, dropped.m_selfRef), c.outcome == kChosen || c.outcome == kExtended)
            << c.what;
        // A plain choice leaves the temporary list empty, so there is no head to read beyond this
        // point.
        if (!copied)
            continue;
        const CObjTempActivity& temp = temps.GetHead();
        EXPECT_EQ(temp.m_isChange, c.outcome == kChangeCopy) << c.what;
        EXPECT_EQ(temp.m_bChangesDay, c.outcome == kExtended) << c.what;  // merged back when placed
        // The extended copy does not name the dropped teacher: its list is merely opened, and the
        // teacher is a choice of the cell. The two kinds of full copy work the other way round,
        // with the teacher in the list and no choice in the cell.
        EXPECT_EQ(temp.m_teachers.Find(dropped.m_selfRef) >= 0, c.outcome != kExtended) << c.what;
        EXPECT_EQ((temp.m_teachers.GetFlags() & CObjActivity::kListOpen) != 0, c.outcome == kExtended) << c.what;
        // The activity itself is left as it was.
        EXPECT_LT(dropTarget.m_teachers.Find(dropped.m_selfRef), 0) << c.what;
    }
}

TEST_F(DocPlaceCellsTest, APlacementRecordsTheSlotsOfEveryScheduleItFilesTheCellIn)
{
    CSchedCell cell = Cell(activity, 480, 540);
    ASSERT_TRUE(BeginStep());
    ASSERT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    // Read while the step is open, as these records belong to it. Placing one cell touches two
    // schedules, the activity's and its teacher's, with one slot in each, and undo needs both to
    // take the cell out again completely.
    const CSchedUndoRecords& records = *Journal().GetOpenStepRecord()->GetData();
    std::vector<int> kinds;
    for (const auto& [schedule, slots] : records.m_cells) {
        kinds.push_back(schedule->GetObject().GetKind());
        EXPECT_EQ(slots.size(), 1u);
    }
    // The records are keyed by schedule, whose order says nothing about kinds. Sorting makes the
    // comparison stable, and the expected list relies on the teacher kind having the lower number.
    std::ranges::sort(kinds);
    EXPECT_EQ(kinds, (std::vector<int>{kKindTeacher, kKindActivity}));
    EXPECT_TRUE(Journal().EndStep());
}

TEST_F(DocPlaceCellsTest, TheCellsOfOneTemporaryActivityBecomeOneRealActivity)
{
    auto& substitute = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjSet& set = AddSet(L"S1", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& inSet = AddActivity(L"A2", {&teacher}, &set);
    // The copy comes first, while the activity still has its original teacher; merging afterwards
    // changes the activity itself. The check for exactly two sets also counts on a single copy
    // having been made.
    for (const bool merge : {false, true}) {
        CListTempActivities temps;
        CObjTempActivity* temp = m_document->FindOrAddTempActivity(inSet.m_selfRef, &temps, merge);
        ASSERT_NE(temp, nullptr);
        // Replaces the teachers of the temporary activity, which gives it something to differ in
        // from the activity it stands for. Whichever real activity comes out must have the
        // substitute.
        temp->ApplyRefs(kKindTeacher, CDataObjs(substitute.m_selfRef));
        CSchedCellPtr chain;
        chain.SetSorted(false);
        chain.AddCell(Cell(*temp, 480, 540));
        chain.AddCell(Cell(*temp, 600, 660));
        const int activities = CountObjects(kKindActivity);
        CSchedCellPtr placed;
        ASSERT_TRUE(BeginStep());
        EXPECT_EQ(m_document->PlaceCells(chain.GetFirst(), nullptr, false, false, nullptr, &placed, &temps),
                  CVantorDoc::kPlaced)
            << merge;
        EXPECT_TRUE(Journal().EndStep());
        ASSERT_EQ(placed.GetCount(false), 2);
        CObjActivity* real = placed.GetFirst()->GetActivity();
        EXPECT_EQ(placed.GetFirst()->m_next->GetActivity(), real) << merge;
        // The temporary activity remembers the real one it turned into. That link lets the second
        // cell of the chain find the same activity instead of creating another.
        EXPECT_TRUE(temp->m_resolved.IsSame(real->m_selfRef)) << merge;
        EXPECT_TRUE(real->m_teachers.Find(substitute.m_selfRef) >= 0) << merge;
        if (merge) {
            EXPECT_EQ(real, &inSet);
            EXPECT_EQ(CountObjects(kKindActivity), activities);
        } else {
            EXPECT_NE(real, &inSet);
            EXPECT_EQ(CountObjects(kKindActivity), activities + 1);
            EXPECT_EQ(CountObjects(kKindSet), 2);  // the copy's set is a copy of the source's
            EXPECT_FALSE(real->GetParent().IsSame(set.m_selfRef));
        }
        // Clears the placed cells so that the next pass starts with its times free. The real
        // activity is used here, as that is where the cells were filed, whichever way the pass
        // went.
        m_document->RemoveObjectCells(real, nullptr, CString(), true, nullptr);
    }
}

TEST_F(DocPlaceCellsTest, NewChoicesTakeAPlacedCellOutAndPutItBack)
{
    auto& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CDataObjs offered(teacher.m_selfRef);
    offered.Add(other.m_selfRef);
    offered.SetFlags(CObjActivity::kListChoice);
    CObjActivity& choosing = AddActivity(L"A2", {});
    choosing.ApplyRefs(kKindTeacher, offered);
    CSchedCell cell = Cell(choosing, 480, 540);
    // Two teachers are on offer and the cell picks one, so it is filed with that teacher alone.
    // This is why a new choice cannot just be written into the cell: it has to leave one teacher's
    // schedule and enter the other's.
    cell.SetChoices(kKindTeacher, CDataObjs(teacher.m_selfRef));
    ASSERT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    ASSERT_EQ(DayTimes(teacher), (PlacementTimes{{480, 540}}));

    CSchedCellPtr out;
    ASSERT_TRUE(BeginStep());
    m_document->SetCellChoices(cell, kKindTeacher, CDataObjs(other.m_selfRef), &out);
    EXPECT_TRUE(Journal().EndStep());
    EXPECT_TRUE(DayTimes(teacher).empty());
    EXPECT_EQ(DayTimes(other), (PlacementTimes{{480, 540}}));
    EXPECT_EQ(DayTimes(choosing), (PlacementTimes{{480, 540}}));
    ASSERT_EQ(out.GetCount(false), 1);
    EXPECT_TRUE(out.GetFirst()->IsChosen(kKindTeacher, other.m_selfRef));

    // A block has no choices to change; the teacher's times now show it.
    CSchedCell block;
    block.m_time = CSchedTime(day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    m_document->PlaceCell(block, false, false, nullptr, nullptr, nullptr);
    // The same list is passed again on purpose. It still holds the one cell from before, which
    // shows that the call added nothing for the block, and the teacher's times show that the block
    // has not moved.
    m_document->SetCellChoices(block, kKindTeacher, CDataObjs(other.m_selfRef), &out);
    EXPECT_EQ(out.GetCount(false), 1);
    EXPECT_EQ(PlacedTimes(teacher), (PlacementTimes{{600, 660}}));
}

// Patterns are built from one undated day and a run of hourly periods that follow each other
// without gaps from 480, so neighbouring cells of one activity join into a single range.
class DocScheduleByPatternTest : public DocPlacementTest {
protected:
    // Both ends are included: 0 to 5 gives six periods, and equal numbers give one.
    CSchedFilter PeriodsPattern(int first, int last) const
    {
        CSchedFilter pattern;
        pattern.m_days.Add(day->m_selfRef);
        for (int i = first; i <= last; ++i)
            pattern.m_periods.Add(m_periods[static_cast<std::size_t>(i)]->m_selfRef);
        return pattern;
    }
    // The length is stored as the periods beyond the first, so an activity of one period has
    // length 0. A null set leaves the activity on its own.
    CObjActivity& AddPeriodsActivity(const wchar_t* id, int periods, CObjSet* set)
    {
        CObjActivity& activity = AddActivity(id, {&teacher}, set);
        activity.m_inMinutes = false;
        activity.m_length = periods - 1;
        return activity;
    }

    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
};

// The pattern offers six periods. The first activity takes two, 480 to 600, and the second goes on
// from there with three, 600 to 780; the sixth is left over, which is not a failure. The collected
// times count 2 + 3 = 5 because they are taken before the schedules join the cells.
TEST_F(DocScheduleByPatternTest, AConsecutiveSetGivesEachActivityItsPeriodsInTurn)
{
    CObjSet& set = AddSet(L"S1", CObjSet::SET_CONSECUTIVE);
    CObjActivity& first = AddPeriodsActivity(L"A1", 2, &set);
    CObjActivity& second = AddPeriodsActivity(L"A2", 3, &set);
    CSchedTimes times;
    CVantorDoc::CPatternPlacement how;
    how.times = &times;
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(m_document->ScheduleByPattern(set.m_selfRef, PeriodsPattern(0, 5), how), CVantorDoc::kPlaced);
    EXPECT_TRUE(Journal().EndStep());
    // One cell per period, which the schedules join.
    EXPECT_EQ(times.GetCount(), 5);
    EXPECT_EQ(PlacedTimes(first), (PlacementTimes{{480, 600}}));
    EXPECT_EQ(PlacedTimes(second), (PlacementTimes{{600, 780}}));
}

TEST_F(DocScheduleByPatternTest, TheSetTypeDecidesWhenEachActivityTakesPlace)
{
    // Simultaneous activities start together, while consecutive ones start where the one before
    // ends: 480 + 45 = 525, then 525 + 30 = 555. A set free to overlap has no order to place by,
    // so the result is 0, neither placed nor refused. The first two cases give the same teacher
    // overlapping times, and that does not stop the placement.
    const struct SetPatternCase {
        const char* what;
        int setType;
        bool withPeriods;  // else the range 8:00 to 13:00, with activities in minutes
        int result;
        PlacementTimes first;
        PlacementTimes second;
    } cases[] = {
        {"together", CObjSet::SET_SIMULTANEOUS, true, CVantorDoc::kPlaced, {{480, 600}}, {{480, 600}}},
        {"one after the other in minutes", CObjSet::SET_CONSECUTIVE, false, CVantorDoc::kPlaced, {{480, 525}},
         {{525, 555}}},
        {"free to overlap", CObjSet::SET_MAY_OVERLAP, true, 0, {}, {}},
    };
    // The counter runs on across cases and serves sets and activities alike, which keeps the ids
    // distinct within the one document.
    int number = 0;
    for (const SetPatternCase& c : cases) {
        CString id;
        id.Format(L"S%d", ++number);
        CObjSet& set = AddSet(id, c.setType);
        id.Format(L"A%d", ++number);
        CObjActivity& first = AddPeriodsActivity(id, 2, &set);
        id.Format(L"A%d", ++number);
        CObjActivity& second = AddPeriodsActivity(id, 2, &set);
        CSchedFilter pattern = PeriodsPattern(0, 1);
        if (!c.withPeriods) {
            // With periods in the pattern those would be used. They are taken out so that the
            // range and the lengths in minutes decide.
            pattern.m_periods.RemoveAll(true);
            pattern.m_start = 480;
            pattern.m_end = 780;
            for (auto [activity, minutes] : {std::pair{&first, 45}, std::pair{&second, 30}}) {
                activity->m_inMinutes = true;
                activity->m_length = minutes;
            }
        }
        EXPECT_EQ(m_document->ScheduleByPattern(set.m_selfRef, pattern, {}), c.result) << c.what;
        EXPECT_EQ(PlacedTimes(first), c.first) << c.what;
        EXPECT_EQ(PlacedTimes(second), c.second) << c.what;
    }
}

TEST_F(DocScheduleByPatternTest, ActivitiesFollowingInTimeStayOnThePatternsDays)
{
    // The pattern's days are Monday the 3rd and Wednesday the 5th. Each activity takes the days after
    // the latest one its predecessor was placed on; once they run out the rest go nowhere, not on the
    // days after them.
    const struct FollowingSetCase {
        const char* what;
        int setType;
        bool firstAlreadyOnWednesday;  // so that its placement there is a refused duplicate
        std::vector<int> dates[3];
    } cases[] = {
        {"successive, the first takes both days", CObjSet::SET_SUCCESSIVE, false, {{3, 5}, {}, {}}},
        {"successive, the second takes the Wednesday", CObjSet::SET_SUCCESSIVE, true, {{3, 5}, {5}, {}}},
        {"type none, the second takes the Wednesday", CObjSet::SET_NONE, true, {{3, 5}, {5}, {}}},
    };
    CDataObjs days;
    for (const int date : {3, 5}) {
        CSchedDay* day = m_document->GetDateSchedule(COleDateTime(2025, 3, date, 0, 0, 0), false, true);
        ASSERT_NE(day, nullptr);
        days.Add(day->m_day);
    }
    // The dates of the activity's cells from Monday to Friday, read from the schedules themselves.
    const auto placedDates = [this](const CObjActivity& activity) {
        std::vector<int> dates;
        for (int date = 3; date <= 7; ++date) {
            CSchedDay* day = m_document->GetDateSchedule(COleDateTime(2025, 3, date, 0, 0, 0), false, false);
            // Dates that have no day in the document can hold no cells and are passed over.
            if (day == nullptr)
                continue;
            const CSchedCellPtr cells = m_document->GetSchedules().GetCells(
                activity.m_selfRef, CSchedTime(day->m_day, 0, 1440), CSchedCellQuery());
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                dates.push_back(date);
        }
        return dates;
    };
    int number = 0;
    for (const FollowingSetCase& c : cases) {
        CString id;
        id.Format(L"S%d", ++number);
        CObjSet& set = AddSet(id, c.setType);
        std::vector<CObjActivity*> activities;
        for (int i = 0; i < 3; ++i) {
            id.Format(L"A%d", ++number);
            activities.push_back(&AddPeriodsActivity(id, 1, &set));
        }
        const int periodStart = m_periods[0]->m_start;
        const int periodEnd = m_periods[0]->m_end;
        if (c.firstAlreadyOnWednesday) {
            CSchedCell wednesday = Cell(*activities[0], days.GetAt(1), periodStart, periodEnd);
            ASSERT_EQ(m_document->PlaceCell(wednesday, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
        }
        CSchedFilter pattern = PeriodsPattern(0, 0);
        pattern.m_days = days;
        CVantorDoc::CPatternPlacement how;
        // Without this check the second cell on Wednesday would count as placed, and the following
        // activities would find no day left, as in the first case.
        how.checkDuplicate = true;
        // Tests the bit alone, as a run in which one day was refused as a duplicate may return
        // more than kPlaced.
        EXPECT_NE(m_document->ScheduleByPattern(set.m_selfRef, pattern, how) & CVantorDoc::kPlaced, 0) << c.what;
        for (std::size_t i = 0; i < activities.size(); ++i)
            EXPECT_EQ(placedDates(*activities[i]), c.dates[i]) << c.what << ", activity " << i + 1;
    }
}

TEST_F(DocScheduleByPatternTest, AnActivityTakesThePatternsPeriodsWithinItsStartAndEnd)
{
    CObjActivity& activity = AddPeriodsActivity(L"A1", 1, nullptr);
    CSchedFilter pattern = PeriodsPattern(1, 2);
    // Cuts into the first of the two periods, 540 to 600, which leaves 550 to 600; the second
    // stays whole up to 660. The activity is one period long but is placed in both, so a pattern's
    // periods are repeated placements and not a choice of one.
    pattern.m_start = 550;
    CSchedTimes times;
    CVantorDoc::CPatternPlacement how;
    how.times = &times;
    EXPECT_EQ(m_document->ScheduleByPattern(activity.m_selfRef, pattern, how), CVantorDoc::kPlaced);
    EXPECT_EQ(times.GetCount(), 2);
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{550, 660}}));
}

TEST_F(DocScheduleByPatternTest, WithoutPeriodsAnActivityTakesTheRangeOrTheLessonsItCovers)
{
    // An activity in minutes uses its own length when the end is open, 490 + 45 = 535, but fills
    // the range when an end is given, 490 to 600, whatever its length. One in periods takes the
    // lessons inside the range, cut to it: 500 to 540 and 540 to 600, two cells that join into
    // one.
    const struct RangePatternCase {
        const char* what;
        bool inMinutes;
        int length;
        int start;
        int end;
        PlacementTimes placed;
        int cells;
    } cases[] = {
        {"minutes from the start", true, 45, 490, -1, {{490, 535}}, 1},
        {"minutes over the range", true, 45, 490, 600, {{490, 600}}, 1},
        {"each lesson in the range", false, 0, 500, 600, {{500, 600}}, 2},
    };
    int number = 0;
    for (const RangePatternCase& c : cases) {
        CString id;
        id.Format(L"R%d", ++number);
        CObjActivity& activity = AddPeriodsActivity(id, 1, nullptr);
        activity.m_inMinutes = c.inMinutes;
        activity.m_length = c.length;
        CSchedFilter pattern;
        pattern.m_days.Add(day->m_selfRef);
        pattern.m_start = c.start;
        pattern.m_end = c.end;
        CSchedTimes times;
        CVantorDoc::CPatternPlacement how;
        how.times = &times;
        EXPECT_EQ(m_document->ScheduleByPattern(activity.m_selfRef, pattern, how), CVantorDoc::kPlaced) << c.what;
        EXPECT_EQ(PlacedTimes(activity), c.placed) << c.what;
        EXPECT_EQ(times.GetCount(), c.cells) << c.what;
    }
}

// Two separate reasons for a refusal: a teacher is not something that can be placed, even with a
// complete pattern, and an activity with a day but no periods or times has nowhere to go. In both
// cases the schedules stay as they were.
TEST_F(DocScheduleByPatternTest, OnlyActivitiesAndSetsWithDaysAndTimesArePlaced)
{
    CObjActivity& activity = AddPeriodsActivity(L"A1", 1, nullptr);
    CSchedFilter noTimes;
    noTimes.m_days.Add(day->m_selfRef);
    EXPECT_EQ(m_document->ScheduleByPattern(teacher.m_selfRef, PeriodsPattern(0, 0), {}), CVantorDoc::kPlaceRefused);
    EXPECT_EQ(m_document->ScheduleByPattern(activity.m_selfRef, noTimes, {}), CVantorDoc::kPlaceRefused);
    EXPECT_TRUE(PlacedTimes(activity).empty());
}

}  // namespace
}  // namespace test
