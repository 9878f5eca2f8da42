/*
 * Checks which cells the document reports for an object and which it removes, above all for a
 * teacher who is tied to a lesson by the choice stored in its cell and not by the activity. The
 * fixture builds an activity with two offered teachers, and the tests place or file cells on its
 * day. CellTimes then reads them back as start and end minutes, which the tests compare with the
 * expected pairs. Removal is checked from both sides, the teacher's and the activity's, because
 * one cell serves both.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjTeacher.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocPlacement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test {
namespace {

using ObjectCellTimes = std::vector<std::pair<int, int>>;

// An activity that lets its lessons choose one of two teachers, neither of whom takes part in it.
class DocObjectCellsTest : public DocPlacementTest {
protected:
    DocObjectCellsTest()
    {
        // The list starts with T1 and gains T2, and kListChoice marks it as an offer before it is
        // applied, so neither teacher becomes a participant of the activity.
        CDataObjs offered(offeredOnly.m_selfRef);
        offered.Add(chosen.m_selfRef);
        offered.SetFlags(CObjActivity::kListChoice);
        choosing.ApplyRefs(kKindTeacher, offered);
    }

    // With both flags false the result holds lessons without blocks, withBlocked adds the blocks,
    // and blockedOnly on top of it leaves the blocks alone. The times are copied out while the
    // local chain still owns the walk.
    ObjectCellTimes CellTimes(CObj& obj, bool withBlocked, bool blockedOnly)
    {
        ObjectCellTimes times;
        const CSchedCellPtr cells = m_document->GetObjectCells(&obj, -1, -1, withBlocked, blockedOnly, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }

    // Member initialisers run before the constructor's body, so both teachers and the activity
    // exist when the body links them.
    CObjTeacher& offeredOnly = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjTeacher& chosen = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjActivity& choosing = AddActivity(L"A1", {});
};

TEST_F(DocObjectCellsTest, ATeacherChosenInALessonHasItsCellAndLosesItWithItsCells)
{
    CSchedCell cell = Cell(choosing, 480, 540);
    cell.SetChoices(kKindTeacher, CDataObjs(chosen.m_selfRef));
    ASSERT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    // The teacher's own activity list must be empty here, otherwise the cells found below could
    // come from it instead of from the lesson's choice.
    ASSERT_EQ(chosen.m_activities.GetCount(), 0);

    EXPECT_EQ(CellTimes(chosen, false, false), (ObjectCellTimes{{480, 540}}));
    EXPECT_EQ(CellTimes(chosen, true, false), (ObjectCellTimes{{480, 540}}));
    EXPECT_TRUE(CellTimes(chosen, true, true).empty());
    EXPECT_TRUE(CellTimes(offeredOnly, true, false).empty());

    CSchedCellPtr removed;
    // The result counts the removed cells, and the chain passed in receives them with their
    // choices intact.
    EXPECT_EQ(m_document->RemoveObjectCells(&chosen, &removed, CString(), true, nullptr), 1);
    ASSERT_EQ(removed.GetCount(true), 1);
    EXPECT_TRUE(removed.GetFirst()->IsChosen(kKindTeacher, chosen.m_selfRef));
    EXPECT_TRUE(DayTimes(chosen).empty());
    EXPECT_TRUE(DayTimes(choosing).empty());
}

TEST_F(DocObjectCellsTest, AChosenTeachersBlocksAndLessonsAreToldApart)
{
    CSchedCell cell = Cell(choosing, 600, 660);
    cell.SetChoices(kKindTeacher, CDataObjs(chosen.m_selfRef));
    cell.m_flags |= CSchedCell::kFixated;
    ASSERT_EQ(m_document->PlaceCell(cell, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    // The block is set after the lesson is placed but starts earlier, so the expected order 480
    // before 600 shows that cells come back by time, not by insertion.
    m_document->GetSchedules().SetBlocked(true, chosen.m_selfRef, CSchedTime(day->m_selfRef, 480, 540), L"away", -1,
                                          false);

    EXPECT_EQ(CellTimes(chosen, false, false), (ObjectCellTimes{{600, 660}}));
    EXPECT_EQ(CellTimes(chosen, true, true), (ObjectCellTimes{{480, 540}}));
    EXPECT_EQ(CellTimes(chosen, true, false), (ObjectCellTimes{{480, 540}, {600, 660}}));
    // Its fixated lesson stays, and is counted.
    int fixated = 0;
    EXPECT_EQ(m_document->RemoveObjectCells(&chosen, nullptr, CString(), false, &fixated), 0);
    EXPECT_EQ(fixated, 1);
    EXPECT_EQ(DayTimes(choosing), (ObjectCellTimes{{600, 660}}));
}

TEST_F(DocObjectCellsTest, ALessonFiledOnADayNotReadYetReadsTheDayFirstAndIsFound)
{
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T3");
    CObjActivity& taught = AddActivity(L"A2", {&teacher});
    // Clearing the flag makes the day count as not read, so AddCell has to set it again before
    // filing the cell.
    day->m_schedLoaded = false;
    m_document->GetSchedules().AddCell(Cell(taught, 480, 540));
    EXPECT_TRUE(day->m_schedLoaded);
    EXPECT_EQ(CellTimes(taught, false, false), (ObjectCellTimes{{480, 540}}));
    EXPECT_EQ(CellTimes(teacher, false, false), (ObjectCellTimes{{480, 540}}));
}

}  // namespace
}  // namespace test
