/*
 * Puts a teacher or a student of the sample into the properties pane and checks the activity rows
 * below the subjects property: check box, bold face, disabling and state image. Each test first
 * alters the model so that one of the object's activities has a subject that is also among the
 * object's own, and only then shows the object and opens the subjects row. Check boxes are read
 * straight after the opening, while the state images come from a background update and are read
 * only after WaitForStates.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"

#include <chrono>
#include <thread>
#include <vector>

namespace test {
namespace {

class PropertySubjectsTest : public SamplePropertyRowsTest {
protected:
    // A teacher of the sample who teaches an activity, with that activity's subject among its own.
    CObjTeacher* BusyTeacher() const
    {
        CObjs& teachers = *School().GetObjs(kKindTeacher);
        // The subjects property is switched on before the pane is shown, because the tests look
        // its row up by id.
        if (CObjPropertyInfo* const row = teachers.m_infos.Find(kPropTeacherSubjects))
            row->m_bEnabled = true;
        // The search ends at the first index without an object. Teachers that do not fit are
        // skipped, so the result is the first match in the order of the collection.
        for (int index = 0; CObj* const object = teachers.FindObj(index, false, nullptr, true); ++index) {
            auto* const teacher = dynamic_cast<CObjTeacher*>(object);
            // Only the teacher's first activity is examined. A teacher whose first activity has no
            // subject is passed over even if a later one has some.
            auto* const activity = teacher != nullptr && !teacher->m_activities.IsEmpty()
                ? dynamic_cast<CObjActivity*>(teacher->m_activities.GetPtrAt(0)->m_pObj)
                : nullptr;
            if (activity == nullptr || activity->m_subjects.IsEmpty())
                continue;
            // This changes the loaded model, so it has to run before Show. It ties the taught
            // activity to a subject of the teacher, which gives the list at least one activity
            // that is expected to be checked.
            teacher->m_subjects.Add(*activity->m_subjects.GetPtrAt(0));
            return teacher;
        }
        return nullptr;
    }
    // The subjects row opened as a click opens it.
    HTREEITEM OpenSubjects() const
    {
        // A pane without the subjects row gives null, and nothing is expanded then.
        const HTREEITEM list = Row(kPropTeacherSubjects);
        if (list != nullptr)
            Tree().Expand(list, CCtrlTree::kExpand, true, false, false);
        return list;
    }
    // The walk covers everything below the list, not just its direct children, since the
    // activities stand under subject rows. Rows of other kinds and rows without an object are left
    // out. The result has one entry per row, so an activity with rows under two subjects would
    // occur twice.
    std::vector<HTREEITEM> ActivityRows(HTREEITEM list) const
    {
        std::vector<HTREEITEM> rows;
        for (HTREEITEM row = CCtrlTree::GetChildItem(list); row != nullptr; row = Tree().GetNextItem(row, list, true, false, false, false))
            if (CObj* const object = Tree().GetItemObject(row); object != nullptr && object->m_kind == kKindActivity)
                rows.push_back(row);
        return rows;
    }
    // Waits until the background update of the tree's current generation stamped every row.
    bool WaitForStates(const std::vector<HTREEITEM>& rows) const
    {
        // The generation is read again on each call, so a new generation during the wait makes
        // older stamps count as missing. An empty list of rows counts as stamped at once.
        const auto stamped = [&] {
            for (const HTREEITEM row : rows)
                if (CCtrlTree::GetNode(row)->GetItem().GetImageStamp() != Tree().GetImageGeneration())
                    return false;
            return true;
        };
        // At most 500 rounds of at least 10 ms each, so a missing update is given up after roughly
        // five seconds. Messages are drained in every round so that this thread keeps handling
        // what is sent or posted to it meanwhile.
        for (int wait = 0; wait < 500 && !stamped(); ++wait) {
            DrainMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The last drain can still change the rows, so the answer is worked out again after it
        // instead of being kept from the loop.
        DrainMessages();
        return stamped();
    }
    // Only the low byte of the image options is the state: options of 0x104 would give state 4.
    static int StateOf(HTREEITEM row) { return static_cast<int>(CCtrlTree::GetNode(row)->GetItem().GetImageOptions()) & 0xFF; }
};

TEST_F(PropertySubjectsTest, ATeachersSubjectsListTheirActivitiesCheckedWhereTheTeacherTeaches)
{
    CObjTeacher* const teacher = BusyTeacher();
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    ASSERT_NE(Row(kPropTeacherSubjects), nullptr);
    EXPECT_TRUE(Tree().IsItemChildrenPending(Row(kPropTeacherSubjects))) << "filled only when opened";
    const HTREEITEM list = OpenSubjects();
    EXPECT_FALSE(Tree().IsItemChildrenPending(list));

    // Every subject of the teacher has a row; the activities under them carry plain check boxes.
    for (int index = 0; index < teacher->m_subjects.GetCount(); ++index)
        if (CObj* const subject = teacher->m_subjects.GetPtrAt(index)->m_pObj; subject != nullptr && !subject->IsDeleted()) {
            // Subjects that are deleted or have no object are not asked for; each remaining one
            // must turn up somewhere below the list.
            bool found = false;
            for (HTREEITEM row = CCtrlTree::GetChildItem(list); row != nullptr && !found; row = Tree().GetNextItem(row, list, true, false, false, false))
                found = Tree().GetItemObject(row) == subject;
            EXPECT_TRUE(found) << static_cast<const wchar_t*>(subject->GetName());
        }
    const std::vector<HTREEITEM> activities = ActivityRows(list);
    ASSERT_FALSE(activities.empty());
    // Without this flag the loop would also pass if every listed activity were untaught and
    // unchecked.
    bool anyChecked = false;
    for (const HTREEITEM row : activities) {
        CObj* const activity = Tree().GetItemObject(row);
        // Find gives a position, so 0 means the first activity and only a negative result means
        // that the teacher does not teach it.
        const bool teaches = teacher->m_activities.Find(activity->m_selfRef) >= 0;
        EXPECT_EQ(Tree().GetCheck(row), teaches);
        EXPECT_EQ(Tree().IsItemBold(row, 0), teaches);
        EXPECT_FALSE(Tree().HasAltCheckStyle(row)) << "a teacher's rows never take the alternative check";
        // Asked of unchecked rows too: every activity row must carry a box, whether it is ticked
        // or not.
        EXPECT_NE(Tree().GetItemCheckKind(row), 0);
        anyChecked = anyChecked || teaches;
    }
    EXPECT_TRUE(anyChecked);
}

TEST_F(PropertySubjectsTest, TheBackgroundStatesMarkTheTaughtActivitiesAndSumThemOnTheSubject)
{
    CObjTeacher* const teacher = BusyTeacher();
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    const HTREEITEM list = OpenSubjects();
    const std::vector<HTREEITEM> activities = ActivityRows(list);
    ASSERT_FALSE(activities.empty());
    // The states are not settled when the row has been opened, so StateOf may be read only after
    // this wait.
    ASSERT_TRUE(WaitForStates(activities));
    for (const HTREEITEM row : activities) {
        const bool teaches = teacher->m_activities.Find(Tree().GetItemObject(row)->m_selfRef) >= 0;
        if (teaches) {
            EXPECT_EQ(StateOf(row), 4) << "the teacher takes part already";
            // The parent of an activity row is the row of its subject. It is examined only from a
            // taught activity; subjects without one are not checked here.
            EXPECT_EQ(StateOf(CCtrlTree::GetParentItem(row)), 0) << "a subject with a taught activity has no mark";
        } else {
            EXPECT_NE(StateOf(row), 0) << "every other activity gets the state of its cells";
        }
    }
}

TEST_F(PropertySubjectsTest, AnActivityTheTeacherLeavesIsUncheckedOnceTheChangeReachesThePane)
{
    CObjTeacher* const teacher = BusyTeacher();
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    const HTREEITEM list = OpenSubjects();
    CObj* taught = nullptr;
    for (const HTREEITEM row : ActivityRows(list)) {
        // The first taught activity is the one given up later. The loop still runs to the end,
        // because every row needs its stamp reset.
        if (teacher->m_activities.Find(Tree().GetItemObject(row)->m_selfRef) >= 0 && taught == nullptr)
            taught = Tree().GetItemObject(row);
        // An update of the same rows keeps the generation: the stamps tell the new run from the first.
        CCtrlTree::GetNode(row)->GetItem().SetImageStamp(-1);
    }
    ASSERT_NE(taught, nullptr);

    CVantorDoc& document = *m_view->GetDoc();
    CSchedUndo& journal = document.GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, CString(L"Leave"), 0xFABFFF, CRect()));
    // SetObjectActivities is given the complete new list, so one activity is dropped by passing
    // all the others. The change lies between BeginStep and EndStep and thus belongs to one undo
    // step.
    CDataObjs left = teacher->m_activities;
    left.Remove(taught->m_selfRef);
    document.SetObjectActivities(teacher->m_selfRef, &left, false, false);
    ASSERT_TRUE(journal.EndStep());
    DrainMessages();
    // The pane is told of the change directly. The drains before and after let messages left by
    // the step and by the pane's own update be handled before the rows are read.
    Pane().OnDocumentUpdated();
    DrainMessages();

    // The list was left open, so it is filled again at once, and its states follow the change.
    const HTREEITEM reopened = Row(kPropTeacherSubjects);
    ASSERT_NE(reopened, nullptr);
    // The rows are collected afresh, since the handles from before the change may no longer exist.
    // The activity is recognised by its object instead.
    const std::vector<HTREEITEM> rows = ActivityRows(reopened);
    ASSERT_TRUE(WaitForStates(rows));
    for (const HTREEITEM row : rows)
        if (Tree().GetItemObject(row) == taught) {
            EXPECT_FALSE(Tree().GetCheck(row));
            EXPECT_NE(StateOf(row), 4);
        }
}

TEST_F(PropertySubjectsTest, AStudentsActivityTakenThroughAGroupIsCheckedButCannotBeUncheckedHere)
{
    CObjs& students = *School().GetObjs(kKindStudent);
    if (CObjPropertyInfo* const row = students.m_infos.Find(kPropStudentSubjects))
        row->m_bEnabled = true;
    CObjStudent* student = nullptr;
    CObjActivity* viaGroup = nullptr;
    // Each of the three loops stops once viaGroup is set, before student is assigned again, so the
    // two still belong together afterwards. A set viaGroup therefore also means that student is
    // not null.
    for (int index = 0; viaGroup == nullptr && students.FindObj(index, false, nullptr, true) != nullptr; ++index) {
        student = dynamic_cast<CObjStudent*>(students.FindObj(index, false, nullptr, true));
        for (int group = 0; student != nullptr && viaGroup == nullptr && group < student->GetAllGroups().GetCount(); ++group) {
            CObj* const holder = student->GetAllGroups().GetPtrAt(group)->m_pObj;
            // An activity qualifies when a group the student belongs to holds it and it has a
            // subject to be listed under.
            for (int at = 0; holder != nullptr && viaGroup == nullptr && at < holder->m_activities.GetCount(); ++at)
                if (auto* const activity = dynamic_cast<CObjActivity*>(holder->m_activities.GetPtrAt(at)->m_pObj);
                    activity != nullptr && !activity->m_subjects.IsEmpty() && student->BelongsTo(holder->m_selfRef))
                    viaGroup = activity;
        }
    }
    ASSERT_NE(viaGroup, nullptr);
    // As for the teacher, the subject is added before Show so that the group's activity appears in
    // the student's list.
    student->m_subjects.Add(*viaGroup->m_subjects.GetPtrAt(0));
    Show(3, CDataObjs(student->m_selfRef));
    const HTREEITEM list = Row(kPropStudentSubjects);
    ASSERT_NE(list, nullptr);
    Tree().Expand(list, CCtrlTree::kExpand, true, false, false);
    const std::vector<HTREEITEM> rows = ActivityRows(list);
    ASSERT_FALSE(rows.empty());
    // The checks on the group's activity run only when its row is met, so its absence has to be
    // caught separately.
    bool found = false;
    for (const HTREEITEM row : rows) {
        // Tested before the filter below, so it holds for every activity row and not just for the
        // one taken through the group.
        EXPECT_TRUE(Tree().HasAltCheckStyle(row)) << "a student's rows always take the alternative check";
        if (Tree().GetItemObject(row) != viaGroup)
            continue;
        found = true;
        EXPECT_TRUE(Tree().GetCheck(row));
        EXPECT_TRUE(Tree().IsItemBold(row, 0));
        EXPECT_TRUE(Tree().IsItemDisabled(row, 0)) << "the group decides";
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace test
