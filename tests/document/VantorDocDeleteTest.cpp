// Deleting, restoring and reordering objects in a step: activities and their sets, periods, the
// references left to a deleted object, and moves told to the views and undone exactly once.

#include "document/VantorDoc.h"

#include "document/SchedUndo.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocEditWindows.h"
#include "tests/document/TestDocEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

using DocDeleteTest = DocEditsTest;

// Both cases use a set with two activities and delete one of them. In the first the other is still
// live, so the set must survive; in the second the other was already deleted, so nothing live
// remains and the set goes in the same step.
TEST_F(DocDeleteTest, DeletingAnActivityTakesOutEveryCellAndDeletesTheSetItLeavesEmpty)
{
    const struct SetCascadeCase {
        bool otherDeleted;
        bool setDeleted;
    } cases[] = {
        {false, false},  // one of two live activities
        {true, true},    // the last live one
    };
    for (const SetCascadeCase& c : cases) {
        CObj& teacher = AddObject(kKindTeacher, c.otherDeleted ? L"T2" : L"T1");
        CObjSet& set = AddSet(c.otherDeleted ? L"G2" : L"G1");
        CObjActivity& deleted = AddActivity(c.otherDeleted ? L"A3" : L"A1", {&teacher}, &set);
        CObjActivity& other = AddActivity(c.otherDeleted ? L"A4" : L"A2", {&teacher}, &set);
        // Written straight to the field before the round trip starts, so it is part of the
        // starting state and not a change that the undo has to take back.
        other.m_deleted = c.otherDeleted;
        Place(deleted, 480, 525);
        // This cell is fixated, so the check for an empty result also proves that fixing a cell
        // does not protect it from the deletion of its activity.
        Place(deleted, 600, 645, CSchedCell::kFixated);
        ASSERT_EQ(CellsOf(deleted).GetCount(false), 2);

        ExpectUndoRedoRoundTrip([&] { m_document->DeleteActivity(&deleted); });
        EXPECT_TRUE(deleted.IsDeleted());
        EXPECT_TRUE(CellsOf(deleted).IsEmpty()) << "otherDeleted " << c.otherDeleted;
        EXPECT_EQ(set.IsDeleted(), c.setDeleted) << "otherDeleted " << c.otherDeleted;
        EXPECT_EQ(deleted.GetParent().m_pObj, &set);  // a deleted activity keeps its set
    }
}

// Without a live activity, both members are deleted beforehand and must keep pointing at the set.
// With one, the live member loses its parent but is not deleted itself, while the deleted member
// still keeps its set.
TEST_F(DocDeleteTest, DeletingASetDetachesItsLiveActivitiesAndLeavesTheDeletedOnes)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    for (const bool withLive : {false, true}) {
        CObjSet& set = AddSet(withLive ? L"G2" : L"G1");
        CObjActivity& gone = AddActivity(withLive ? L"A3" : L"A1", {&teacher}, &set);
        CObjActivity& live = AddActivity(withLive ? L"A4" : L"A2", {&teacher}, &set);
        gone.m_deleted = true;
        live.m_deleted = !withLive;
        ExpectUndoRedoRoundTrip([&] { m_document->DeleteSet(&set); });
        EXPECT_TRUE(set.IsDeleted());
        EXPECT_EQ(gone.GetParent().m_pObj, &set);
        EXPECT_EQ(live.GetParent().m_pObj, withLive ? nullptr : &set) << "withLive " << withLive;
        EXPECT_EQ(live.IsDeleted(), !withLive);
    }
}

TEST_F(DocDeleteTest, RestoringRecordsTheDeletedStateAndLeavesTheCellsToTheJournal)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    Place(activity, 480, 525);
    ASSERT_TRUE(Edit([&] { m_document->DeleteActivity(&activity); }));
    ASSERT_TRUE(CellsOf(activity).IsEmpty());

    CSchedUndo& journal = m_document->GetUndo();
    // The step is opened by hand instead of through Edit, because the test has to look into the
    // record while the step is still open.
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Restore", 0xFABFFF, RECT{}));
    m_document->RestoreActivity(&activity);
    const auto& records = journal.GetOpenStepRecord()->GetData()->m_activities;
    ASSERT_TRUE(records.contains(&activity));
    // The mask tells which parts of the activity the step recorded. Only the deleted bit is
    // tested, so other bits may be set as well.
    EXPECT_NE(records.at(&activity).m_mask & kUndoDeleted, 0);
    ASSERT_TRUE(journal.EndStep());
    EXPECT_FALSE(activity.IsDeleted());
    EXPECT_TRUE(CellsOf(activity).IsEmpty());

    // Undoing the deletion, though, brings its cells back.
    journal.UndoLastStep();
    // The first undo takes back the restore, which leaves the activity deleted again. This one
    // takes back the deletion, and the cell from 480 to 525 returns with it.
    journal.UndoLastStep();
    EXPECT_FALSE(activity.IsDeleted());
    EXPECT_EQ(CellsOf(activity).GetCount(false), 1);
}

TEST_F(DocDeleteTest, ADeletedPeriodTakesItsCellsOut)
{
    CObjLesson& period = AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    m_document->BuildLessonArrays(false);
    CObjActivity& activity = AddActivity(L"A1", {&AddObject(kKindTeacher, L"T1")});
    // This cell has exactly the times of period P1, while the next one, 600 to 660, matches no
    // period. Deleting P1 must therefore take out one cell and leave the one starting at 600.
    Place(activity, 480, 540);
    Place(activity, 600, 660);

    ASSERT_FALSE(period.IsDeleted());
    int refitted = 0;
    ASSERT_TRUE(Edit([&] {
        // Setting the property marks the period as deleted; the call after it clears up what still
        // refers to it. The order matters, since RemoveDeletedObjectRefs does nothing for an
        // object that is still live.
        period.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        refitted = m_document->RemoveDeletedObjectRefs(&period);
    }));
    EXPECT_TRUE(period.IsDeleted());
    EXPECT_EQ(refitted, 1);
    const CSchedCellPtr left = CellsOf(activity);
    ASSERT_EQ(left.GetCount(false), 1);
    EXPECT_EQ(left.GetFirst()->m_time.m_start, 600);
}

TEST_F(DocDeleteTest, ADeletedTeacherLeavesTheActivitiesAndTheChoicesOfLoadedCells)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& kept = AddObject(kKindTeacher, L"T2");
    CObjActivity& fixed = AddActivity(L"A1", {&teacher, &kept});
    CObjActivity& offered = AddActivity(L"A2", {});
    CDataObjs open;
    open.Add(teacher.m_selfRef);
    open.Add(kept.m_selfRef);
    // The open flag makes this a list of teachers to choose from. The same list goes to the
    // activity and to its cell, so the removal has to reach two separate copies.
    open.SetFlags(CObjActivity::kListOpen);
    offered.ApplyRefs(kKindTeacher, open);
    // Find returns a position, with -1 for absent, so 0 means that the teacher lists the activity
    // first. The link back from teacher to activity has to exist before its removal can be tested.
    ASSERT_EQ(teacher.m_activitiesTagged.Find(offered.m_selfRef), 0);
    Place(offered, 480, 525, 0, kKindTeacher, open);

    // A live object is left alone.
    const std::string untouched = Snapshot();
    // Edit returns false here because the step recorded nothing, and the equal snapshots confirm
    // that the document did not change.
    EXPECT_FALSE(Edit([&] { EXPECT_EQ(m_document->RemoveDeletedObjectRefs(&teacher), 0); })) << "an empty step";
    EXPECT_EQ(Snapshot(), untouched);

    ASSERT_TRUE(Edit([&] {
        teacher.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        // The result is 0 although two activities and the choices of a cell change, so it must not
        // be read as the number of changed objects. In the period test above, the one cell taken
        // out gives 1.
        EXPECT_EQ(m_document->RemoveDeletedObjectRefs(&teacher), 0);
    }));
    EXPECT_EQ(fixed.GetRefs(kKindTeacher), CDataObjs(kept.m_selfRef));
    EXPECT_EQ(offered.GetRefs(kKindTeacher).Find(teacher.m_selfRef), -1);
    const CSchedCellPtr cells = CellsOf(offered);
    ASSERT_EQ(cells.GetCount(false), 1);
    EXPECT_EQ(cells.GetFirst()->GetChoices(kKindTeacher), CDataObjs(kept.m_selfRef));
}

TEST_F(DocDeleteTest, UndoingTheRemovalOfADeletedTeacherGivesItsActivitiesBack)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& kept = AddObject(kKindTeacher, L"T2");
    CObjActivity& fixed = AddActivity(L"A1", {&teacher, &kept});
    // Marking the teacher and removing the references happen in one step, so a single undo must
    // bring back both the teacher and its place in the activity's list.
    ExpectUndoRedoRoundTrip([&] {
        teacher.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        m_document->RemoveDeletedObjectRefs(&teacher);
    });
    EXPECT_EQ(fixed.GetRefs(kKindTeacher), CDataObjs(kept.m_selfRef));
}

// Moves told to the views of two windows, made on the first window's thread as a database editor makes them.
class DocMoveTest : public DocEditWindowsTest {
protected:
    DocMoveTest()
    {
        m_first.Run([this] {
            for (const wchar_t* id : {L"A1", L"A2", L"A3", L"A4"}) {
                auto* activity = new CObjActivity(CDataObj());
                activity->m_strId = id;
                Activities().Add(activity, true, nullptr, false);
                // Kept in creation order, so index 0 is A1 and index 3 is A4, whatever order the
                // collection takes later.
                m_activities.push_back(activity);
            }
            // Adding the activities may count as a change. Clearing the flag lets the tests
            // attribute a later modified state to the move alone.
            Activities().SetModified(false);
        });
    }

    CObjs& Activities() { return *m_document->GetSchool()->GetObjs(kKindActivity); }
    // The activities as their collection's tree shows them.
    std::wstring Order()
    {
        std::wstring ids;
        // Walks the top level of the tree, not the collection's own list, so a moved activity
        // whose node was not moved along would show up here.
        for (const CDataTreeNode* node = Activities().m_tree.GetRoot()->GetFirstChild(); node != nullptr;
             node = node->GetNext()) {
            ids += ids.empty() ? L"" : L" ";
            ids += static_cast<LPCTSTR>(node->GetItem().GetItemObject()->m_strId);
        }
        return ids;
    }
    static int CountMoveCodes(const TestDocWindow& window) { return CountViewCodes(window, kOpActivitiesMoved); }

    std::vector<CObj*> m_activities;
};

TEST_F(DocMoveTest, AnEmptyMoveSendsAndMarksNothing)
{
    ASSERT_NE(m_document, nullptr);
    m_first.Run([this] {
        CDataObjs none;
        m_document->MoveActivities(none, true);
    });
    EXPECT_EQ(CountMoveCodes(m_first), 0);
    EXPECT_EQ(CountMoveCodes(m_second), 0);
    EXPECT_FALSE(Activities().IsModified());
}

TEST_F(DocMoveTest, AMoveIsToldToEveryViewAndUndoneAndRedoneExactlyOnce)
{
    ASSERT_NE(m_document, nullptr);
    const std::wstring before = L"A1 A2 A3 A4";
    ASSERT_EQ(Order(), before);
    CDataObjs sorted;
    m_first.Run([&] {
        CSchedUndo& journal = m_document->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Move", 0xFABFFF, RECT{}));
        // Given out of order: A3 must pass A2 before A4 can follow it.
        CDataObjs moved;
        moved.Add(m_activities[3]->m_selfRef);
        moved.Add(m_activities[2]->m_selfRef);
        // MoveActivities sorts the list it is given in place, so a copy is passed: A4, A3 goes in
        // and A3, A4 comes out.
        sorted = moved;
        m_document->MoveActivities(sorted, true);
        for (int i = 0; i < sorted.GetCount(); ++i)
            sorted.GetAt(i).m_pObj->UpdateTreeNodes(true, nullptr);
        ASSERT_TRUE(journal.EndStep());
    });
    ASSERT_EQ(sorted.GetCount(), 2);
    EXPECT_EQ(sorted.GetAt(0).m_pObj, m_activities[2]);
    EXPECT_TRUE(Activities().IsModified());
    // Each activity moves one place up, in sorted order. A3 passes A2, giving A1 A3 A2 A4, and
    // then A4 passes A2, giving A1 A3 A4 A2.
    const std::wstring after = L"A1 A3 A4 A2";
    EXPECT_EQ(Order(), after);
    // Two activities moved, yet each window gets one code, because the code stands for the whole
    // call.
    EXPECT_EQ(CountMoveCodes(m_first), 1);
    EXPECT_EQ(CountMoveCodes(m_second), 1);

    m_first.Run([this] { m_document->GetUndo().UndoLastStep(); });
    EXPECT_EQ(Order(), before);
    m_first.Run([this] { m_document->GetUndo().RedoLastStep(); });
    EXPECT_EQ(Order(), after);
    // A second undo shows that the redo left the journal in order; a move applied twice in either
    // direction would not end at the starting order.
    m_first.Run([this] { m_document->GetUndo().UndoLastStep(); });
    EXPECT_EQ(Order(), before);
    // Each apply tells the views once more.
    EXPECT_EQ(CountMoveCodes(m_first), 4);
    // The move itself, the undo, the redo and the second undo make four.
    EXPECT_EQ(CountMoveCodes(m_second), 4);
}

}  // namespace
}  // namespace test
