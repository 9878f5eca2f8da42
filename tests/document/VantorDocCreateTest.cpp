#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjSet.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/temporary/ListTempActivities.h"
#include "platform/mfc/values/Map.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestDocPlacement.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class DocCreateTest : public DocPlacementTest {
protected:
    // The members below are initialised before this body runs, so the two teachers and the group
    // are added before the step opens and are not part of it. EXPECT_TRUE is used because the
    // fatal ASSERT macros return from the function, which a constructor does not allow.
    DocCreateTest() { EXPECT_TRUE(BeginStep()); }

    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjGroup& group = AddObject<CObjGroup>(kKindGroup, L"G1");
};

TEST_F(DocCreateTest, ANewActivityNeedsASelectionAndStoresPeriodsLessOne)
{
    // Counted before the refused calls, to show that an empty selection returns null and also
    // leaves no half-made activity behind.
    const int activities = CountObjects(kKindActivity);
    EXPECT_EQ(m_document->NewActivity(CDataObjs(), CDataObjs(), false, 2, false), nullptr);
    EXPECT_EQ(m_document->NewChangeActivity(CDataObjs(), CDataObjs(), false, 2), nullptr);
    EXPECT_EQ(CountObjects(kKindActivity), activities);

    // A length in periods is stored as one less than the count, so 3 becomes 2, and 0 is treated
    // as 1 and becomes 0. A length in minutes is stored unchanged, so 45 stays 45, and m_inMinutes
    // tells the two readings apart.
    const struct NewLengthCase {
        bool lengthIsTime;
        int count;
        int length;
    } cases[] = {
        {false, 0, 0},  // no period is still one
        {false, 3, 2},
        {true, 45, 45},
    };
    for (const NewLengthCase& c : cases) {
        CObjActivity* made = m_document->NewActivity(CDataObjs(teacher.m_selfRef), CDataObjs(), c.lengthIsTime, c.count, false);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_length, c.length) << c.count;
        EXPECT_EQ(made->m_inMinutes, c.lengthIsTime) << c.count;
        EXPECT_EQ(made->m_pObjs, School().GetObjs(kKindActivity));
        EXPECT_FALSE(made->m_strId.IsEmpty());
    }
}

TEST_F(DocCreateTest, TheExtraListStandsInForItsKindOfTheSelection)
{
    CDataObjs selection(teacher.m_selfRef);
    selection.Add(group.m_selfRef);
    // The selection holds T1 and G1, and the extra list holds T2. T2 replaces T1 because both are
    // teachers, while G1 stays because the extra list has no group.
    CObjActivity* made = m_document->NewActivity(selection, CDataObjs(other.m_selfRef), false, 1, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_teachers.GetCount(), 1);
    EXPECT_GE(made->m_teachers.Find(other.m_selfRef), 0);
    EXPECT_GE(made->m_groups.Find(group.m_selfRef), 0);

    // With an empty extra list nothing is replaced, so T1 remains. The activity is filed in the
    // list of change activities and not among the planned ones.
    CObjActivity* change = m_document->NewChangeActivity(selection, CDataObjs(), true, 30);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->m_isChange);
    EXPECT_EQ(change->m_pObjs, School().GetObjs(kKindChangeActivities));
    EXPECT_GE(change->m_teachers.Find(teacher.m_selfRef), 0);
}

TEST_F(DocCreateTest, ANewActivityIsTakenBackWithItsStep)
{
    CObjActivity* made = m_document->NewActivity(CDataObjs(teacher.m_selfRef), CDataObjs(), false, 1, false);
    ASSERT_NE(made, nullptr);
    // The step opened by the fixture has to be closed before it can be undone. The undone activity
    // is marked as deleted but its object remains, so the pointer can still be asked.
    ASSERT_TRUE(Journal().EndStep());
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    Journal().UndoLastStep();
    EXPECT_TRUE(made->IsDeleted());
    // Opens a step again, so the test ends in the state the constructor set up.
    ASSERT_TRUE(BeginStep());
}

TEST_F(DocCreateTest, ANewActivityGoesLastAndNamesTheObjectBeforeItAsItsPredecessor)
{
    CObjActivity* first = m_document->NewActivity(CDataObjs(teacher.m_selfRef), CDataObjs(), false, 1, false);
    ASSERT_NE(first, nullptr);
    CObjActivity* second = m_document->NewActivity(CDataObjs(other.m_selfRef), CDataObjs(), false, 1, false);
    ASSERT_NE(second, nullptr);
    // The new activity remembers the one before it in the list, and the tree confirms that it
    // really stands last.
    EXPECT_EQ(second->m_pUndoAfterObj, first);
    const CDataTree& tree = School().GetObjs(kKindActivity)->m_tree;
    ASSERT_NE(tree.GetRoot()->GetLastChild(), nullptr);
    EXPECT_EQ(tree.GetRoot()->GetLastChild()->GetItem().GetObject(), second);
}

TEST_F(DocCreateTest, AChangeActivityOfAChangeStandsForThePlannedActivity)
{
    CObjActivity& planned = AddActivity(L"A1", {&teacher});
    // The quantity is set to 4 so that the 0 checked below shows it is not carried over to the
    // change.
    planned.m_quantity = 4;
    CSchedCell cell = Cell(planned, 480, 540);
    CObjActivity* first = m_document->NewChangeActivityFromCell(cell);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_isChange);
    EXPECT_TRUE(first->m_sourceActivity.IsSame(planned.m_selfRef));
    EXPECT_EQ(first->m_quantity, 0);
    EXPECT_EQ(first->m_teachers.GetFlags(), CObjActivity::kListFixed);
    EXPECT_GE(first->m_teachers.Find(teacher.m_selfRef), 0);

    // The second change is made from a cell of the first, yet its source is the planned activity.
    // Sources therefore do not form a chain, and one look at m_sourceActivity leads to the plan.
    CSchedCell changed = Cell(*first, 480, 540);
    CObjActivity* second = m_document->NewChangeActivityFromCell(changed);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->m_sourceActivity.IsSame(planned.m_selfRef));
    EXPECT_EQ(CountObjects(kKindChangeActivities), 2);
}

TEST_F(DocCreateTest, AnActivityFromACellHasNoSetAndTakesTheCellsObjectsWhenAsked)
{
    CObjSet& set = AddSet(L"S1", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& source = AddActivity(L"A1", {&teacher, &group}, &set);
    const CSchedCell cell = Cell(source, 480, 540);
    const CDataObjs others(other.m_selfRef);

    // T2 from the passed list replaces the cell's teacher, the group still comes from the source,
    // and the null parent shows that the copy does not join the set.
    CObjActivity* withOthers = m_document->NewActivityFromCell(cell, false, &others);
    ASSERT_NE(withOthers, nullptr);
    EXPECT_TRUE(withOthers->GetParent().IsNull());
    EXPECT_EQ(withOthers->m_teachers.GetCount(), 1);
    EXPECT_GE(withOthers->m_teachers.Find(other.m_selfRef), 0);
    EXPECT_GE(withOthers->m_groups.Find(group.m_selfRef), 0);

    // With true and no other objects the copy takes the cell's own objects, and its lists are
    // marked as fixed.
    CObjActivity* exact = m_document->NewActivityFromCell(cell, true, nullptr);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->m_groups.GetFlags(), CObjActivity::kListFixed);
    EXPECT_GE(exact->m_teachers.Find(teacher.m_selfRef), 0);
}

TEST_F(DocCreateTest, ActivitiesOfOneSetCopiedWithOneMapShareOneNewSet)
{
    CObjSet& set = AddSet(L"S1", CObjSet::SET_CONSECUTIVE);
    CObjActivity& first = AddActivity(L"A1", {&teacher}, &set);
    CObjActivity& second = AddActivity(L"A2", {&other}, &set);
    const int sets = CountObjects(kKindSet);
    // The map links sources to their copies and must be shared by the calls that belong together.
    // The second call finds the set already copied by the first, so two activities add one set.
    CMapPtrToPtr copies;
    CObjActivity* firstCopy = m_document->CopyActivityWithSet(first.m_selfRef, &copies, L"Copied", CDataObj());
    CObjActivity* secondCopy = m_document->CopyActivityWithSet(second.m_selfRef, &copies, L"Copied", CDataObj());
    ASSERT_NE(firstCopy, nullptr);
    ASSERT_NE(secondCopy, nullptr);
    EXPECT_EQ(CountObjects(kKindSet), sets + 1);
    auto* newSet = dynamic_cast<CObjSet*>(firstCopy->GetParent().m_pObj);
    ASSERT_NE(newSet, nullptr);
    EXPECT_NE(newSet, &set);
    EXPECT_TRUE(secondCopy->GetParent().IsSame(newSet->m_selfRef));
    EXPECT_EQ(newSet->m_setType, CObjSet::SET_CONSECUTIVE);
    EXPECT_EQ(newSet->m_strName, CString(L"Copied"));
    EXPECT_GE(secondCopy->m_teachers.Find(other.m_selfRef), 0);

    // Asked again, the map gives the copy already made.
    EXPECT_EQ(m_document->CopyActivityWithSet(first.m_selfRef, &copies, CString(), CDataObj()), firstCopy);
    // A null reference gives null, even with a map that holds entries.
    EXPECT_EQ(m_document->CopyActivityWithSet(CDataObj(), &copies, CString(), CDataObj()), nullptr);
    // A new map knows nothing of the earlier copies, so the same source yields another activity
    // and another set, which makes two sets more than at the start.
    CMapPtrToPtr fresh;
    EXPECT_NE(m_document->CopyActivityWithSet(first.m_selfRef, &fresh, CString(), CDataObj()), firstCopy);
    EXPECT_EQ(CountObjects(kKindSet), sets + 2);
}

TEST_F(DocCreateTest, TheTemporaryActivityOfAnActivityIsOneElementOfItsList)
{
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    CListTempActivities temps;
    // Without a list there is nothing to search, so the answer is null. With a list, the last
    // argument decides whether a missing entry is added, and the second lookup with false finds
    // the one just made.
    EXPECT_EQ(m_document->FindOrAddTempActivity(activity.m_selfRef, nullptr, false), nullptr);
    CObjTempActivity* temp = m_document->FindOrAddTempActivity(activity.m_selfRef, &temps, true);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(m_document->FindOrAddTempActivity(activity.m_selfRef, &temps, false), temp);
    EXPECT_EQ(temps.GetCount(), 1);
    EXPECT_TRUE(temp->m_source.IsSame(activity.m_selfRef));
    EXPECT_TRUE(temp->m_bChangesDay);
    EXPECT_EQ(temp->m_pObjs, nullptr);
    EXPECT_GE(temp->m_teachers.Find(teacher.m_selfRef), 0);
}

TEST_F(DocCreateTest, CandidatesOfAClosedListGoToATemporaryActivityOfTheCell)
{
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    // A2 has no participants, so its teacher list is open and can take a choice directly, while A1
    // is closed by its fixed teacher.
    CObjActivity& open = AddActivity(L"A2", {});
    CSchedCellPtr chain;
    chain.SetSorted(false);
    chain.AddCell(Cell(activity, 480, 540));
    chain.AddCell(Cell(open, 600, 660));
    chain.AddCell(Cell(activity, 720, 780));
    CListTempActivities temps;
    // The candidates replace the teacher in two ways. Cells of A1 are pointed at an element of
    // temps, which must therefore stay alive while the chain is used, and the cell of A2 keeps its
    // activity and gains just the choice.
    m_document->SetChainCandidates(chain, kKindTeacher, CDataObjs(other.m_selfRef), temps);

    const CSchedCell& closedCell = *chain.GetFirst();
    const CSchedCell& openCell = *closedCell.m_next;
    const CSchedCell& laterClosedCell = *openCell.m_next;
    // One copy for the activity, not one per cell: placed, the cells make one activity.
    ASSERT_EQ(temps.GetCount(), 1);
    EXPECT_EQ(closedCell.GetActivity(), &temps.GetHead());
    EXPECT_EQ(laterClosedCell.GetActivity(), &temps.GetHead());
    EXPECT_TRUE(laterClosedCell.IsChosen(kKindTeacher, other.m_selfRef));
    EXPECT_TRUE(temps.GetHead().m_source.IsSame(activity.m_selfRef));
    EXPECT_TRUE(temps.GetHead().m_teachers.IsEmpty());
    EXPECT_TRUE(closedCell.IsChosen(kKindTeacher, other.m_selfRef));
    EXPECT_EQ(openCell.GetActivity(), &open);
    EXPECT_TRUE(openCell.IsChosen(kKindTeacher, other.m_selfRef));
    // The source keeps its teacher.
    EXPECT_GE(activity.m_teachers.Find(teacher.m_selfRef), 0);
}

}  // namespace
}  // namespace test
