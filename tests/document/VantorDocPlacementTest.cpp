#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjHoliday.h"
#include "model/ObjSet.h"
#include "model/ObjTeacher.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/temporary/ListTempActivities.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellPtr.h"
#include "schedule/SchedConflict.h"
#include "schedule/SchedObjectListConflicts.h"
#include "tests/document/TestDocPlacement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test {
namespace {

using PlacementTimes = std::vector<std::pair<int, int>>;

class DocPlaceCellsTest : public DocPlacementTest {
protected:
    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
};

TEST_F(DocPlaceCellsTest, AChainPlacesItsValidCellsAndJoinsTheCodes)
{
    CSchedCellPtr chain;
    chain.SetSorted(false);
    chain.AddCell(Cell(activity, 480, 540));
    chain.AddCell(Cell(activity, 600, 560));  // ends before it starts
    chain.AddCell(Cell(activity, 660, 720));
    ASSERT_TRUE(BeginStep());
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
    noActivity.m_time = CSchedTime(m_day->m_selfRef, 600, 660);
    const struct RefusedPlacementCase {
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
        CSchedCell cell(c.cell);
        EXPECT_EQ(m_document->PlaceCell(cell, true, false, nullptr, nullptr, nullptr), c.code) << c.what;
    }
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{450, 540}}));
}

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
    CSchedCell block;
    block.m_time = CSchedTime(m_day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    block.SetText(L"away");
    EXPECT_EQ(m_document->PlaceCell(block, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    const CSchedCellPtr blocks = m_document->GetObjectCells(&teacher, -1, -1, true, true, false);
    ASSERT_EQ(blocks.GetCount(false), 1);
    EXPECT_EQ(blocks.GetFirst()->GetText(), CString(L"away"));
}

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
    auto* holiday = new CObjHoliday();
    holiday->m_startDate = COleDateTime(2025, 5, 1, 0, 0, 0);
    Take(Calendar().m_holidays, holiday, L"H1");
    CSchedDay* mayDay = m_document->GetDateSchedule(COleDateTime(2025, 5, 1, 0, 0, 0), false, true);
    ASSERT_NE(mayDay, nullptr);
    CSchedCell cell = Cell(activity, mayDay->m_day, 480, 540);

    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaceRefused);
    CSchedObjectListConflicts* refused = nullptr;
    ASSERT_TRUE(Journal().GetOpenStep(nullptr, &refused));
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(refused->GetCount(), 1);
    const CSchedConflict& conflict = *refused->GetHead();
    EXPECT_EQ(conflict.m_nCode, 0x20000006);
    EXPECT_TRUE(conflict.m_obj.IsSame(activity.m_selfRef));
    EXPECT_TRUE(conflict.m_objOther.IsSame(holiday->m_selfRef));
    EXPECT_TRUE(conflict.m_time == cell.m_time);
    EXPECT_EQ(conflict.m_cells.GetCount(false), 1);
    EXPECT_TRUE(PlacedTimes(activity).empty());

    // The step's end lets go of its refusals.
    Journal().EndStep();
    ASSERT_TRUE(BeginStep());
    ASSERT_TRUE(Journal().GetOpenStep(nullptr, &refused));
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
    EXPECT_EQ(m_document->RemoveObjectCells(&teacher, &removed, CString(), false, &fixatedCount), 1);
    EXPECT_EQ(fixatedCount, 1);
    EXPECT_EQ(removed.GetCount(false), 1);
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{600, 660}}));

    EXPECT_EQ(m_document->RemoveObjectsCells(CDataObjs(teacher.m_selfRef), nullptr, true, nullptr), 1);
    EXPECT_TRUE(PlacedTimes(activity).empty());
    EXPECT_EQ(m_document->RemoveObjectCells(&teacher, nullptr, CString(), true, nullptr), 0);
}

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
    block.m_time = CSchedTime(m_day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    CDataObjs both(teacher.m_selfRef);
    both.Add(other.m_selfRef);
    // The block's own object among the listed ones keeps it as it is, unless the list is exact.
    both.SetFlags(0);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, both, nullptr).GetCount(false), 1);
    both.SetFlags(CObjActivity::kListFixed);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, both, nullptr).GetCount(false), 2);
    EXPECT_EQ(m_document->MakeCellsForObjects(block, CDataObjs(other.m_selfRef), nullptr).GetFirst()->GetBlockedFor().m_pObj,
              &other);
    CSchedCell unblocked;
    unblocked.m_time = block.m_time;
    EXPECT_TRUE(m_document->MakeCellsForObjects(unblocked, both, nullptr).IsEmpty());
}

TEST_F(DocPlaceCellsTest, TheCellsOfOneTemporaryActivityBecomeOneRealActivity)
{
    auto& substitute = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjSet& set = AddSet(L"S1", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& inSet = AddActivity(L"A2", {&teacher}, &set);
    for (const bool merge : {false, true}) {
        CListTempActivities temps;
        CObjTempActivity* temp = m_document->FindOrAddTempActivity(inSet.m_selfRef, &temps, merge);
        ASSERT_NE(temp, nullptr);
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
    block.m_time = CSchedTime(m_day->m_selfRef, 600, 660);
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teacher.m_selfRef;
    m_document->PlaceCell(block, false, false, nullptr, nullptr, nullptr);
    m_document->SetCellChoices(block, kKindTeacher, CDataObjs(other.m_selfRef), &out);
    EXPECT_EQ(out.GetCount(false), 1);
    EXPECT_EQ(PlacedTimes(teacher), (PlacementTimes{{600, 660}}));
}

class DocScheduleByPatternTest : public DocPlacementTest {
protected:
    CSchedFilter PeriodsPattern(int first, int last) const
    {
        CSchedFilter pattern;
        pattern.m_days.Add(m_day->m_selfRef);
        for (int i = first; i <= last; ++i)
            pattern.m_periods.Add(m_periods[static_cast<std::size_t>(i)]->m_selfRef);
        return pattern;
    }
    CObjActivity& AddPeriodsActivity(const wchar_t* id, int periods, CObjSet* set)
    {
        CObjActivity& activity = AddActivity(id, {&teacher}, set);
        activity.m_inMinutes = false;
        activity.m_length = periods - 1;
        return activity;
    }

    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
};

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

TEST_F(DocScheduleByPatternTest, AnActivityTakesThePatternsPeriodsWithinItsStartAndEnd)
{
    CObjActivity& activity = AddPeriodsActivity(L"A1", 1, nullptr);
    CSchedFilter pattern = PeriodsPattern(1, 2);
    pattern.m_start = 550;
    CSchedTimes times;
    CVantorDoc::CPatternPlacement how;
    how.times = &times;
    EXPECT_EQ(m_document->ScheduleByPattern(activity.m_selfRef, pattern, how), CVantorDoc::kPlaced);
    EXPECT_EQ(times.GetCount(), 2);
    EXPECT_EQ(PlacedTimes(activity), (PlacementTimes{{550, 660}}));
}

TEST_F(DocScheduleByPatternTest, OnlyActivitiesAndSetsWithDaysAndTimesArePlaced)
{
    CObjActivity& activity = AddPeriodsActivity(L"A1", 1, nullptr);
    CSchedFilter noTimes;
    noTimes.m_days.Add(m_day->m_selfRef);
    EXPECT_EQ(m_document->ScheduleByPattern(teacher.m_selfRef, PeriodsPattern(0, 0), {}), CVantorDoc::kPlaceRefused);
    EXPECT_EQ(m_document->ScheduleByPattern(activity.m_selfRef, noTimes, {}), CVantorDoc::kPlaceRefused);
    EXPECT_TRUE(PlacedTimes(activity).empty());
}

}  // namespace
}  // namespace test
