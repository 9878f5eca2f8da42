// Allocating the open resources of placed lessons: a lesson's cells are asked for once and given the
// same objects, and a lesson that finds nothing is handed back.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjRoom.h"
#include "model/ObjTeacher.h"
#include "model/SchedDay.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocCells.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace test {
namespace {

// Both rooms exist before a test body runs, room1 created first. When both are free the tests
// expect R1, so an R2 in a result means that R1 was taken, or that R2 had been chosen beforehand.
class DocResourcesTest : public DocCellsTest {
protected:
    // An activity that chooses one of the two rooms in each lesson.
    CObjActivity& AddChoosing(const wchar_t* id)
    {
        CObjActivity& activity = AddActivity(id);
        // The choice flag makes the two rooms candidates only. A lesson placed from this activity
        // has no room until one is allocated, and ChosenRooms then gives an empty string for it.
        activity.ApplyRefs(kKindRoom, List({&room1, &room2}, CObjActivity::kListChoice));
        return activity;
    }
    // The rooms chosen in each of the activity's placed cells, in order.
    std::vector<CString> ChosenRooms(CObjActivity& activity)
    {
        std::vector<CString> rooms;
        // The cells are fetched from the document on each call, so the result shows what is placed
        // now and not what a chain held by the test says. A cell without a room still adds an
        // entry, which keeps the vector as long as the number of cells.
        const CSchedCellPtr cells = m_document->GetObjectCells(&activity, -1, -1, false, false, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            rooms.push_back(Names(cell->GetChoices(kKindRoom)));
        return rooms;
    }
    // Every placed cell of the activities, in one chain.
    CSchedCellPtr PlacedCells(std::initializer_list<CObjActivity*> activities)
    {
        CSchedCellPtr chain;
        // The pointer that GetObjectCells returns is a temporary. It lives until the end of the
        // full expression, so its cells are still there while AddCells reads them.
        for (CObjActivity* activity : activities)
            chain.AddCells(m_document->GetObjectCells(activity, -1, -1, false, false, false).GetFirst());
        return chain;
    }

    CObjRoom& room1 = AddObject<CObjRoom>(kKindRoom, L"R1");
    CObjRoom& room2 = AddObject<CObjRoom>(kKindRoom, L"R2");
};

TEST_F(DocResourcesTest, ALessonOfTwoPeriodsIsAskedForOnceAndBothCellsGetTheSameRoom)
{
    // The first room is free in the lesson's first period only: asked cell by cell, the lesson would
    // change rooms in the middle.
    const struct TwoPeriodAllocationCase {
        int kind;
        const wchar_t* activity;
        const wchar_t* busy;
        // Both cases run in one document and one step, so their times must not meet. The first
        // lesson covers 480 to 525 and 530 to 575, the second 600 to 645 and 650 to 695.
        int start;
    } cases[] = {{kKindRoom, L"A", L"B", 480}, {-1, L"C", L"D", 600}};
    ASSERT_TRUE(BeginStep());
    for (const TwoPeriodAllocationCase& c : cases) {
        CObjActivity& activity = AddChoosing(c.activity);
        Place(activity, c.start, c.start + 45);
        Place(activity, c.start + 50, c.start + 95);
        // The other activity holds R1 in the second period only. R1 is therefore free for the
        // first cell, and R2 is the one room free for both.
        Place(AddActivity(c.busy, {&room1}), c.start + 50, c.start + 95);
        CSchedCellPtr chain = PlacedCells({&activity});
        // With one cell in the chain the test would prove nothing about keeping a room through the
        // lesson, so the length is checked first.
        ASSERT_EQ(chain.GetCount(true), 2);
        CSchedCellPtr changed;
        CSchedCellPtr unallocated;
        m_document->AllocateResources(chain, c.kind, false, &changed, &unallocated);
        EXPECT_EQ(ChosenRooms(activity), (std::vector<CString>{L"R2", L"R2"})) << c.kind;
        // One request serves the whole lesson, yet the changed chain lists its cells one by one.
        EXPECT_EQ(changed.GetCount(true), 2) << c.kind;
        EXPECT_TRUE(unallocated.IsEmpty()) << c.kind;
    }
}

TEST_F(DocResourcesTest, ALessonWithoutAFreeRoomIsHandedBackAndTheOthersStillGetTheirs)
{
    CObjActivity& crowded = AddChoosing(L"A");
    CObjActivity& free = AddChoosing(L"C");
    Place(crowded, 480, 525);
    Place(free, 600, 645);
    // B takes both rooms from 480 to 525, exactly the time of the crowded lesson. The lesson at
    // 600 is untouched by this and has both rooms to choose from.
    Place(AddActivity(L"B", {&room1, &room2}), 480, 525);
    CSchedCellPtr chain = PlacedCells({&crowded, &free});
    ASSERT_TRUE(BeginStep());
    CSchedCellPtr unallocated;
    // The chain of changed cells is optional: null is passed for it here, and further down for
    // both result chains.
    m_document->AllocateResources(chain, -1, false, nullptr, &unallocated);
    // The crowded lesson comes first in the chain, so this also shows that a failure does not end
    // the allocation for the lessons after it.
    ASSERT_EQ(unallocated.GetCount(true), 1);
    EXPECT_EQ(unallocated.GetFirst()->GetActivity(), &crowded);
    EXPECT_EQ(ChosenRooms(crowded), std::vector<CString>{L""});
    EXPECT_EQ(ChosenRooms(free), std::vector<CString>{L"R1"});
}

TEST_F(DocResourcesTest, OnlyTheKindsLeftToChooseAreAllocatedAndAnEmptiedChoiceStaysEmpty)
{
    CObjActivity& activity = AddChoosing(L"A");
    CSchedCell lesson = Cell(activity, 480, 525);
    // R2 is chosen although R1 is free. If the allocation chose anew it would arrive at R1, as the
    // last round of this test does, so R2 below can only be the earlier choice.
    lesson.SetChoices(kKindRoom, CDataObjs(room2.m_selfRef));
    m_document->GetSchedules().AddCell(lesson);
    ASSERT_TRUE(BeginStep());
    CSchedCellPtr chain = PlacedCells({&activity});
    CSchedCellPtr unallocated;
    m_document->AllocateResources(chain, -1, true, nullptr, &unallocated);
    EXPECT_EQ(ChosenRooms(activity), std::vector<CString>{L"R2"}) << "a room chosen already stays";
    // A lesson counts as unallocated here although it has its room: the chain holds lessons that
    // were given nothing, whether or not they lacked something.
    EXPECT_EQ(unallocated.GetCount(true), 1) << "and nothing was allocated";

    // A lesson whose rooms were emptied on purpose, its teacher chosen, keeps no room when asked to
    // skip empty choices.
    m_document->GetSchedules().RemoveCell(lesson);
    // The cell is taken out of the schedule, changed as a local object and added again, so the
    // placed cell has no room but a teacher.
    lesson.ClearChoices(kKindRoom);
    lesson.SetChoices(kKindTeacher, CDataObjs(AddObject<CObjTeacher>(kKindTeacher, L"T").m_selfRef));
    m_document->GetSchedules().AddCell(lesson);
    // The skipping round has to come first. It leaves the lesson without a room, which is the
    // state the second round needs; the other way round, R1 would already be chosen when skipping
    // is tested.
    for (const bool skip : {true, false}) {
        chain = PlacedCells({&activity});
        m_document->AllocateResources(chain, -1, skip, nullptr, nullptr);
        EXPECT_EQ(ChosenRooms(activity), std::vector<CString>{skip ? L"" : L"R1"}) << skip;
    }
}

TEST_F(DocResourcesTest, APlacementAllocatesAfterwardsOnlyWhenEveryCellWasPlaced)
{
    CObjActivity& activity = AddChoosing(L"A");
    // R1 is taken in the second period, so the lesson at 480 and 530 can keep one room throughout
    // only with R2.
    Place(AddActivity(L"B", {&room1}), 530, 575);
    CSchedCell first = Cell(activity, 480, 525);
    CSchedCell second = Cell(activity, 530, 575);
    // PlaceCells takes a chain, so the two local cells are linked by hand for the call.
    first.m_next = &second;
    ASSERT_TRUE(BeginStep());
    EXPECT_EQ(m_document->PlaceCells(&first, nullptr, true, true, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    // The link is undone because second is destroyed before first, which would otherwise be left
    // pointing at a cell that is gone.
    first.m_next = nullptr;
    EXPECT_EQ(ChosenRooms(activity), (std::vector<CString>{L"R2", L"R2"}));

    // The same lesson again: a duplicate, so the chain placed is not allocated.
    CObjActivity& other = AddChoosing(L"C");
    CSchedCell lesson = Cell(other, 600, 645);
    // This cell equals the one already placed at 480, while the lesson it is chained to is new.
    CSchedCell duplicate = Cell(activity, 480, 525);
    lesson.m_next = &duplicate;
    // The result is a set of flags. Both are set because the new lesson was placed and the other
    // cell was refused as a duplicate.
    EXPECT_EQ(m_document->PlaceCells(&lesson, nullptr, true, true, nullptr, nullptr, nullptr),
              CVantorDoc::kPlaced | CVantorDoc::kPlaceDuplicate);
    lesson.m_next = nullptr;
    // Nothing else lies at 600, so both rooms were free: the empty choice comes from the skipped
    // allocation and not from a lack of rooms.
    EXPECT_EQ(ChosenRooms(other), std::vector<CString>{L""});
}

TEST_F(DocResourcesTest, ALessonOfAChangesDayTakesTheRoomThroughItsChangeActivity)
{
    // 3 March 2025 is a Monday. The cells below are moved to the day of this dated schedule, which
    // makes placing them a change.
    CSchedDay* monday = m_document->GetDateSchedule(COleDateTime(2025, 3, 3, 0, 0, 0), true, true);
    ASSERT_NE(monday, nullptr);
    CObjActivity& activity = AddChoosing(L"A");
    CSchedCell first = Cell(activity, 480, 525);
    CSchedCell second = Cell(activity, 530, 575);
    CSchedCell busy = Cell(AddActivity(L"B", {&room1}), 530, 575);
    for (CSchedCell* cell : {&first, &second, &busy})
        cell->m_time.m_obj = monday->m_day;
    first.m_next = &second;
    CSchedCellPtr placed;
    ASSERT_TRUE(BeginStep());
    // The placed chain receives the cells as they stand in the schedule. It is handed to the
    // allocation below, since the local cells still name the original activity.
    ASSERT_EQ(m_document->PlaceCells(&first, nullptr, false, false, nullptr, &placed, nullptr), CVantorDoc::kPlaced);
    first.m_next = nullptr;
    // B is placed after the lesson and before the allocation. R1 is then busy from 530 to 575, so
    // both cells must get R2.
    ASSERT_EQ(m_document->PlaceCells(&busy, nullptr, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);

    CSchedCellPtr changed;
    m_document->AllocateResources(placed, kKindRoom, false, &changed, nullptr);
    ASSERT_EQ(changed.GetCount(true), 2);
    for (const CSchedCell* cell = changed.GetFirst(); cell != nullptr; cell = cell->m_next) {
        EXPECT_TRUE(cell->GetActivity()->m_isChange);
        // The room is read among the objects of the cell, not among its choices as in ChosenRooms,
        // because the cell now belongs to a change activity.
        EXPECT_EQ(Names(cell->GetObjects(kKindRoom)), CString(L"R2")) << cell->m_time.m_start;
    }
}

}  // namespace
}  // namespace test
