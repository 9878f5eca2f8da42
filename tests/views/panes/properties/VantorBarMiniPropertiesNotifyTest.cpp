/*
 * Edits, checks and link clicks are reported to the property pane as tree notifications, and the
 * tests compare the document, the undo count and the rows before and after. Membership lists are
 * built by hand under a row that carries a property id, so that a test decides which objects are
 * listed and checked. A toggle sets the check in the tree first and then notifies the pane, whose
 * answer tells whether the edit was taken. Drop-down choices take another way: the entry is
 * checked in the drop tree and a selection change is sent to the property tree.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "tests/document/TestAnsweringMessageWindow.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "schedule/conflicts/SchedConflictMessage.h"

namespace test {
namespace {

class PropertyNotifyTest : public SamplePropertyRowsTest {
protected:
    // The search loops below take a null result as the end of the collection.
    CObj* Nth(int kind, int n) const { return School().GetObjs(kind)->FindObj(n, false, nullptr, true); }
    // The list is returned by value, so it stays usable as a snapshot after the local property is
    // gone and the document has changed.
    static CDataObjs Refs(CObj& object, int propId)
    {
        CObjProperty value;
        return object.GetPropertyValue(value, propId).GetRefs();
    }
    // A membership list under a row of the list's property, one checked entry per object that is.
    HTREEITEM AddMembershipList(int propId, std::initializer_list<std::pair<CObj*, bool>> entries) const
    {
        const HTREEITEM list = Tree().InsertItem(CDataStringID(L"Subjects"), TVI_ROOT, TVI_LAST);
        // The property id on the parent row is what marks the list as a membership list; the
        // entries themselves carry an object and a check.
        Tree().SetItemData(list, static_cast<DWORD>(propId));
        for (const auto& [object, checked] : entries) {
            const HTREEITEM entry = Tree().InsertItem(CDataStringID(object->GetName()), list, TVI_LAST);
            Tree().SetItemObject(entry, object);
            Tree().SetItemCheckBox(entry, true, checked, false);
        }
        return list;
    }
    // The entry's check toggled as a click toggles it.
    bool Toggle(HTREEITEM entry) const
    {
        // The new state is put in the tree before the notification, so the pane finds the same
        // check there as in the notification's value.
        const bool checked = !Tree().GetCheck(entry);
        Tree().SetCheck(entry, checked, 1, false);
        CCtrlTreeNotify toggled;
        toggled.item = entry;
        toggled.value = checked ? 1 : 0;
        return Notify(TREEN_UPDATED, toggled);
    }
    // The index counts from 0, and the result is null when the list has fewer entries.
    static HTREEITEM Entry(HTREEITEM list, int index)
    {
        HTREEITEM entry = CCtrlTree::GetChildItem(list);
        for (; index > 0 && entry != nullptr; --index)
            entry = CCtrlTree::GetNextSiblingItem(entry, false);
        return entry;
    }
};

TEST_F(PropertyNotifyTest, ARefusedEditAsksTheTreeForTheOldValue)
{
    CObj* const teacher = First(kKindTeacher);
    const CString before = teacher->GetName();
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(L"North");
    // The teacher gets a department other than the school's current one before the rows are built,
    // which is what makes the edit below fail.
    teacher->m_departments.Add(CDataObjStr(L"South"));
    Show(3, CDataObjs(teacher->m_selfRef));
    ASSERT_NE(Row(kPropName), nullptr);
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    EXPECT_FALSE(Edit(Row(kPropName), L"Someone Else"));
    EXPECT_EQ(teacher->GetName(), before);
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps);
}

TEST_F(PropertyNotifyTest, AYesNoCheckIsAppliedAsTheTypedValue)
{
    CObj* const group = First(kKindGroup);
    Show(3, CDataObjs(group->m_selfRef));
    ASSERT_NE(Row(kPropStudentsAny), nullptr);
    // Checking and then unchecking covers both directions, and the row is looked up afresh each
    // time.
    for (const bool on : {true, false}) {
        // The rows are built again after each edit.
        CCtrlTreeNotify checked;
        checked.item = Row(kPropStudentsAny);
        checked.column = 2;
        checked.value = on ? 1 : 0;
        EXPECT_TRUE(Notify(TREEN_UPDATED, checked));
        // The handler writes the typed value's text back into the notification.
        EXPECT_EQ(checked.text, CString(on ? L"Yes" : L"No"));
        CObjProperty value;
        // It starts as the opposite of what is expected, so a copy that writes nothing fails the
        // test.
        bool stored = !on;
        group->GetPropertyValue(value, kPropStudentsAny).CopyValueTo(&stored);
        EXPECT_EQ(stored, on);
    }
    // A notification without an item marks the end of a batch. It is accepted, yet leaves no undo
    // step.
    CCtrlTreeNotify batchEnd;
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    EXPECT_TRUE(Notify(TREEN_UPDATED, batchEnd));
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps) << "the end of a batch changes nothing";
}

TEST_F(PropertyNotifyTest, AGroupUncheckedAndAnotherCheckedChangeTogetherInOneStep)
{
    CObj* const student = First(kKindStudent);
    const CDataObjs before = Refs(*student, kPropStudentGroups);
    ASSERT_FALSE(before.IsEmpty());
    CObj* const member = before.GetPtrAt(0)->m_pObj;
    CObj* other = nullptr;
    // Takes the first group the student is not in; Find gives a negative index for a missing
    // reference.
    for (int index = 0; other == nullptr && Nth(kKindGroup, index) != nullptr; ++index)
        if (before.Find(Nth(kKindGroup, index)->m_selfRef) < 0)
            other = Nth(kKindGroup, index);
    ASSERT_NE(other, nullptr);
    Show(3, CDataObjs(student->m_selfRef));
    // The list stands under the subjects property although its entries are groups; the outcome is
    // read from the student's groups.
    const HTREEITEM list = AddMembershipList(kPropStudentSubjects, {{member, true}, {other, false}});
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    // The first click leaves the student without that group; the second adds the other.
    Tree().SetCheck(Entry(list, 1), true, 1, false);
    ASSERT_TRUE(Toggle(Entry(list, 0)));
    const CDataObjs after = Refs(*student, kPropStudentGroups);
    EXPECT_LT(after.Find(member->m_selfRef), 0);
    EXPECT_GE(after.Find(other->m_selfRef), 0);
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_TRUE(Refs(*student, kPropStudentGroups) == before);
}

TEST_F(PropertyNotifyTest, ThreeStudentsAreEnrolledInOneStep)
{
    CObj* const activity = First(kKindActivity);
    CDataObjs students;
    // Gathers students not yet in the activity, so that each of them has something to gain. The
    // loop also ends with the collection, hence the count asserted after it.
    for (int index = 0; students.GetCount() < 3 && Nth(kKindStudent, index) != nullptr; ++index)
        if (Refs(*Nth(kKindStudent, index), kPropActivities).Find(activity->m_selfRef) < 0)
            students.Add(Nth(kKindStudent, index)->m_selfRef);
    ASSERT_EQ(students.GetCount(), 3);
    // The students' new conflicts in the lesson's cells are accepted.
    AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
    Show(3, students);
    const HTREEITEM list = AddMembershipList(kPropStudentSubjects, {{activity, false}});
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    ASSERT_TRUE(Toggle(Entry(list, 0)));
    for (int index = 0; index < students.GetCount(); ++index)
        EXPECT_GE(Refs(*students.GetPtrAt(index)->m_pObj, kPropActivities).Find(activity->m_selfRef), 0) << index;
    // Three students make one step, so a single undo has to take all three out again.
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    DrainMessages();
    for (int index = 0; index < students.GetCount(); ++index)
        EXPECT_LT(Refs(*students.GetPtrAt(index)->m_pObj, kPropActivities).Find(activity->m_selfRef), 0) << index;
}

TEST_F(PropertyNotifyTest, AMembershipCheckWithoutAStudentOrTeacherIsRefused)
{
    CObj* const group = First(kKindGroup);
    Show(3, CDataObjs(group->m_selfRef));
    // The selected object is a group, which is neither student nor teacher, so the check finds
    // nobody to enrol and no undo step may appear.
    const HTREEITEM list = AddMembershipList(kPropStudentSubjects, {{First(kKindActivity), false}});
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    EXPECT_FALSE(Toggle(Entry(list, 0)));
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps);
}

TEST_F(PropertyNotifyTest, ALinkToAListedObjectShowsThatObject)
{
    CObj* const group = First(kKindGroup);
    Show(3, CDataObjs(group->m_selfRef));
    const HTREEITEM row = Row(kPropGroupStudents);
    ASSERT_NE(row, nullptr);
    // The list's rows are filled when it is opened; before that there would be no child to click.
    Tree().Expand(row, CCtrlTree::kExpand, true, false, false);
    const HTREEITEM link = CCtrlTree::GetChildItem(row);
    ASSERT_NE(link, nullptr);
    // Read before the click, because the click moves the pane on to another object and its rows.
    CObj* const student = Tree().GetItemObject(link);
    CCtrlTreeNotify clicked;
    clicked.item = link;
    Notify(TREEN_LINKCLICK, clicked);
    EXPECT_TRUE(Pane().GetBrowses().GetCurrentSelection().m_objects == CDataObjs(student->m_selfRef));
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindStudent);
    EXPECT_EQ(Value(kPropName), student->GetName());
}

TEST_F(PropertyNotifyTest, ATeacherTickedInTheDropDownJoinsTheLesson)
{
    CObj* const activity = First(kKindActivity);
    Show(6, CDataObjs(activity->m_selfRef));
    const HTREEITEM row = Row(kPropActivityTeachers);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tree().EditItem(row, 2, true, 0));
    CCtrlTree* const list = Tree().GetEditDrop()->GetDropTree();
    ASSERT_NE(list, nullptr);
    // The addresses are compared: the drop-down shows the collection's own tree and not a copy of
    // it.
    EXPECT_EQ(list->GetDataTree(), &School().GetObjs(kKindTeacher)->m_tree);
    const CDataObjs before = Refs(*activity, kPropActivityTeachers);
    EXPECT_EQ(list->GetCheckCount(), before.GetCount()) << "the lesson's teachers are checked";

    CObj* added = nullptr;
    for (int index = 0; added == nullptr && Nth(kKindTeacher, index) != nullptr; ++index)
        if (before.Find(Nth(kKindTeacher, index)->m_selfRef) < 0)
            added = Nth(kKindTeacher, index);
    ASSERT_NE(added, nullptr);
    const HTREEITEM entry = list->FindItemByObject(added, TVI_ROOT, true);
    ASSERT_NE(entry, nullptr);
    AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
    list->SetCheck(entry, true, 1, false);
    // SetCheck alone does not tell the property tree of a choice, so the message is sent as a
    // combo box would send it: id and code in wParam, the field's window in lParam.
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeDropTreeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Tree().GetEditDrop()->GetField().m_hWnd));
    DrainMessages();
    const CDataObjs after = Refs(*activity, kPropActivityTeachers);
    EXPECT_GE(after.Find(added->m_selfRef), 0);
    EXPECT_EQ(after.GetCount(), before.GetCount() + 1);
}

TEST_F(PropertyNotifyTest, AContainerCannotBeChosenAmongTheObjectItContains)
{
    CObj* const group = First(kKindGroup);
    Show(3, CDataObjs(group->m_selfRef));
    const HTREEITEM row = Row(kPropParents);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tree().EditItem(row, 2, true, 0));
    CCtrlTree* const list = Tree().GetEditDrop()->GetDropTree();
    ASSERT_NE(list, nullptr);
    const HTREEITEM own = list->FindItemByObject(group, TVI_ROOT, true);
    // The group is still listed among the possible containers, but its entry cannot be chosen.
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(list->IsItemReadOnlyChoice(own));
    // Ends the edit so that no drop-down is open at teardown.
    Tree().EndEdit(false, true, false, false);
}

TEST_F(PropertyNotifyTest, APossibleValueChosenInTheDropDownBecomesTheValue)
{
    CObj* const group = First(kKindGroup);
    Show(3, CDataObjs(group->m_selfRef));
    const CObjPropertyInfo* const info = School().GetObjs(kKindGroup)->m_infos.Find(kPropCheckConflicts);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->m_pChoices, nullptr);
    ASSERT_NE(Row(kPropCheckConflicts), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kPropCheckConflicts), 2, true, 0));
    CCtrlTree& list = *Tree().GetEditDrop()->GetDropTree();
    EXPECT_EQ(list.GetDataTree(), info->m_pChoices);
    ASSERT_EQ(list.GetCheckCount(), 1) << "the shown value is checked";
    const HTREEITEM shown = list.GetFirstCheckedChild(TVI_ROOT);
    // Starts at the first entry and moves on only if that is the shown one, so any second entry
    // will do.
    HTREEITEM other = list.GetRootItem();
    while (other != nullptr && other == shown)
        other = CCtrlTree::GetNextSiblingItem(other, false);
    ASSERT_NE(other, nullptr);
    // The text is kept now because the choice ends the edit and the rows are built again.
    const CString otherText = list.GetItemText(other, 0);
    // The old entry is unchecked first, leaving one checked entry when the change is sent.
    list.SetCheck(shown, false, 0, false);
    list.SetCheck(other, true, 1, false);
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeDropTreeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Tree().GetEditDrop()->GetField().m_hWnd));
    DrainMessages();
    // The rows are built again from the document.
    EXPECT_EQ(Value(kPropCheckConflicts), otherText);
}

}  // namespace
}  // namespace test
