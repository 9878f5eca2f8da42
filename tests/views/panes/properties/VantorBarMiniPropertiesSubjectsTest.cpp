#include "tests/views/panes/properties/TestPropertyRows.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjSemester.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/collections/ObjsSemesters.h"

#include <chrono>
#include <memory>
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
        if (CObjPropertyInfo* const row = teachers.m_infos.Find(kPropTeacherSubjects))
            row->m_bEnabled = true;
        for (int index = 0; CObj* const object = teachers.FindObj(index, false, nullptr, true); ++index) {
            auto* const teacher = dynamic_cast<CObjTeacher*>(object);
            auto* const activity = teacher != nullptr && !teacher->m_activities.IsEmpty()
                ? dynamic_cast<CObjActivity*>(teacher->m_activities.GetPtrAt(0)->m_pObj)
                : nullptr;
            if (activity == nullptr || activity->m_subjects.IsEmpty())
                continue;
            teacher->m_subjects.Add(*activity->m_subjects.GetPtrAt(0));
            return teacher;
        }
        return nullptr;
    }
    // The subjects row opened as a click opens it.
    HTREEITEM OpenSubjects() const
    {
        const HTREEITEM list = Row(kPropTeacherSubjects);
        if (list != nullptr)
            Tree().Expand(list, CCtrlTree::kExpand, true, false, false);
        return list;
    }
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
        const auto stamped = [&] {
            for (const HTREEITEM row : rows)
                if (CCtrlTree::GetNode(row)->GetItem().GetImageStamp() != Tree().GetImageGeneration())
                    return false;
            return true;
        };
        for (int wait = 0; wait < 500 && !stamped(); ++wait) {
            DrainMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        DrainMessages();
        return stamped();
    }
    static int StateOf(HTREEITEM row) { return static_cast<int>(CCtrlTree::GetNode(row)->GetItem().GetImageOptions()) & 0xFF; }
    // A student of the sample enrolled in an activity of a subject, with that subject among its own.
    CObjStudent* EnrolledStudent() const
    {
        CObjs& students = *School().GetObjs(kKindStudent);
        if (CObjPropertyInfo* const row = students.m_infos.Find(kPropStudentSubjects))
            row->m_bEnabled = true;
        auto* const student = dynamic_cast<CObjStudent*>(students.FindFirstObj(false, nullptr, true));
        if (student == nullptr)
            return nullptr;
        // What the student takes already, through groups too.
        CObjProperty value;
        CDataObjs taken = student->GetPropertyValue(value, kPropActivities).GetRefs();
        CObjs& activities = *School().GetObjs(kKindActivity);
        for (int index = 0; CObj* const object = activities.FindObj(index, false, nullptr, true); ++index) {
            auto* const activity = dynamic_cast<CObjActivity*>(object);
            if (activity == nullptr || activity->m_subjects.IsEmpty() || taken.Find(activity->m_selfRef) >= 0)
                continue;
            taken.Add(activity->m_selfRef);
            m_view->GetDoc()->SetObjectActivities(student->m_selfRef, &taken, false, false);
            student->m_subjects.Add(*activity->m_subjects.GetPtrAt(0));
            return student->m_activities.Find(activity->m_selfRef) >= 0 ? student : nullptr;
        }
        return nullptr;
    }
    HTREEITEM RowOf(HTREEITEM list, const CObj* object) const
    {
        for (HTREEITEM row = CCtrlTree::GetChildItem(list); row != nullptr; row = Tree().GetNextItem(row, list, true, false, false, false))
            if (Tree().GetItemObject(row) == object)
                return row;
        return nullptr;
    }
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
            bool found = false;
            for (HTREEITEM row = CCtrlTree::GetChildItem(list); row != nullptr && !found; row = Tree().GetNextItem(row, list, true, false, false, false))
                found = Tree().GetItemObject(row) == subject;
            EXPECT_TRUE(found) << static_cast<const wchar_t*>(subject->GetName());
        }
    const std::vector<HTREEITEM> activities = ActivityRows(list);
    ASSERT_FALSE(activities.empty());
    bool anyChecked = false;
    for (const HTREEITEM row : activities) {
        CObj* const activity = Tree().GetItemObject(row);
        const bool teaches = teacher->m_activities.Find(activity->m_selfRef) >= 0;
        EXPECT_EQ(Tree().GetCheck(row), teaches);
        EXPECT_EQ(Tree().IsItemBold(row, 0), teaches);
        EXPECT_FALSE(Tree().HasAltCheckStyle(row)) << "a teacher's rows never take the alternative check";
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
    ASSERT_TRUE(WaitForStates(activities));
    for (const HTREEITEM row : activities) {
        const bool teaches = teacher->m_activities.Find(Tree().GetItemObject(row)->m_selfRef) >= 0;
        if (teaches) {
            EXPECT_EQ(StateOf(row), 4) << "the teacher takes part already";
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
        if (teacher->m_activities.Find(Tree().GetItemObject(row)->m_selfRef) >= 0 && taught == nullptr)
            taught = Tree().GetItemObject(row);
        // An update of the same rows keeps the generation: the stamps tell the new run from the first.
        CCtrlTree::GetNode(row)->GetItem().SetImageStamp(-1);
    }
    ASSERT_NE(taught, nullptr);

    CVantorDoc& document = *m_view->GetDoc();
    CSchedUndo& journal = document.GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, CString(L"Leave"), 0xFABFFF, CRect()));
    CDataObjs left = teacher->m_activities;
    left.Remove(taught->m_selfRef);
    document.SetObjectActivities(teacher->m_selfRef, &left, false, false);
    ASSERT_TRUE(journal.EndStep());
    DrainMessages();
    Pane().OnDocumentUpdated();
    DrainMessages();

    // The list was left open, so it is filled again at once, and its states follow the change.
    const HTREEITEM reopened = Row(kPropTeacherSubjects);
    ASSERT_NE(reopened, nullptr);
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
    for (int index = 0; viaGroup == nullptr && students.FindObj(index, false, nullptr, true) != nullptr; ++index) {
        student = dynamic_cast<CObjStudent*>(students.FindObj(index, false, nullptr, true));
        for (int group = 0; student != nullptr && viaGroup == nullptr && group < student->GetAllGroups().GetCount(); ++group) {
            CObj* const holder = student->GetAllGroups().GetPtrAt(group)->m_pObj;
            for (int at = 0; holder != nullptr && viaGroup == nullptr && at < holder->m_activities.GetCount(); ++at)
                if (auto* const activity = dynamic_cast<CObjActivity*>(holder->m_activities.GetPtrAt(at)->m_pObj);
                    activity != nullptr && !activity->m_subjects.IsEmpty() && student->BelongsTo(holder->m_selfRef))
                    viaGroup = activity;
        }
    }
    ASSERT_NE(viaGroup, nullptr);
    student->m_subjects.Add(*viaGroup->m_subjects.GetPtrAt(0));
    Show(3, CDataObjs(student->m_selfRef));
    const HTREEITEM list = Row(kPropStudentSubjects);
    ASSERT_NE(list, nullptr);
    Tree().Expand(list, CCtrlTree::kExpand, true, false, false);
    const std::vector<HTREEITEM> rows = ActivityRows(list);
    ASSERT_FALSE(rows.empty());
    bool found = false;
    for (const HTREEITEM row : rows) {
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

TEST_F(PropertySubjectsTest, AnActivityLeftIsShownUncheckedAfterTheStepWhileTheSubjectRowIsLeftOpen)
{
    // The person's own values keep the pane as it is: only the open subject rows call for a rebuild.
    for (const bool student : {true, false}) {
        SCOPED_TRACE(student ? "student" : "teacher");
        CObj* const person = student ? static_cast<CObj*>(EnrolledStudent()) : static_cast<CObj*>(BusyTeacher());
        ASSERT_NE(person, nullptr);
        const int listId = student ? kPropStudentSubjects : kPropTeacherSubjects;
        Show(3, CDataObjs(person->m_selfRef));
        ASSERT_NE(Row(listId), nullptr);
        Tree().Expand(Row(listId), CCtrlTree::kExpand, true, false, false);
        // An activity the person takes directly, not through a group.
        CObj* left = nullptr;
        for (const HTREEITEM row : ActivityRows(Row(listId)))
            if (left == nullptr && Tree().GetCheck(row) && !Tree().IsItemDisabled(row, 0)) {
                left = Tree().GetItemObject(row);
                EXPECT_TRUE(Tree().IsItemBold(row, 0));
            }
        ASSERT_NE(left, nullptr);

        CVantorDoc& document = *m_view->GetDoc();
        ASSERT_TRUE(document.GetUndo().BeginStep(nullptr, CString(L"Leave"), 0xFABFFF, CRect()));
        CObjProperty value;
        CDataObjs taken = person->GetPropertyValue(value, kPropActivities).GetRefs();
        taken.Remove(left->m_selfRef);
        document.SetObjectActivities(person->m_selfRef, &taken, false, false);
        ASSERT_TRUE(document.GetUndo().EndStep());
        DrainMessages();

        // Built again: the activity is unchecked, or gone where it no longer concerns the person.
        const std::vector<HTREEITEM> rows = ActivityRows(Row(listId));
        EXPECT_FALSE(rows.empty());
        for (const HTREEITEM row : rows)
            if (Tree().GetItemObject(row) == left) {
                EXPECT_FALSE(Tree().IsItemBold(row, 0));
                EXPECT_FALSE(Tree().GetCheck(row));
            }
    }
}

TEST_F(PropertySubjectsTest, AnActivitysRowCountsItsTeachersAgainWhenTheyChange)
{
    CObjTeacher* const teacher = BusyTeacher();
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    const HTREEITEM list = OpenSubjects();
    const std::vector<HTREEITEM> rows = ActivityRows(list);
    ASSERT_FALSE(rows.empty());
    const HTREEITEM row = rows.front();
    auto* const activity = dynamic_cast<CObjActivity*>(Tree().GetItemObject(row));
    ASSERT_NE(activity, nullptr);
    CObj* other = nullptr;
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    for (int index = 0; other == nullptr && teachers.FindObj(index, false, nullptr, true) != nullptr; ++index)
        if (CObj* const candidate = teachers.FindObj(index, false, nullptr, true); activity->m_teachers.Find(candidate->m_selfRef) < 0)
            other = candidate;
    ASSERT_NE(other, nullptr);
    const int before = activity->CollectPersons(kKindTeacher, nullptr);
    CString counted;
    counted.Format(L"(%d)", before + 1);
    EXPECT_EQ(Tree().GetItemText(row, 0).Find(counted), -1);

    CDataObjs joined = activity->m_teachers;
    joined.Add(other->m_selfRef);
    activity->SetPropertyValue(CObjProperty(kPropActivityTeachers, CObjPropertyValue(joined)));

    // The same row, not a rebuilt one, reads the new count.
    ASSERT_EQ(ActivityRows(list).front(), row);
    EXPECT_EQ(activity->CollectPersons(kKindTeacher, nullptr), before + 1);
    EXPECT_GE(Tree().GetItemText(row, 0).Find(counted), 0) << static_cast<const wchar_t*>(Tree().GetItemText(row, 0));
}

TEST_F(PropertySubjectsTest, WithSubjectsPerTermEachTermHasItsOwnSubjectRow)
{
    CObjs& students = *School().GetObjs(kKindStudent);
    for (const int propId : {kPropStudentSubjects, kPropStudentTermSubjects})
        if (CObjPropertyInfo* const row = students.m_infos.Find(propId))
            row->m_bEnabled = true;
    *static_cast<bool*>(students.GetMemberPtr(kPropSubjectsPerTerm)) = true;
    auto& semesters = dynamic_cast<CObjsSemesters&>(*School().GetObjs(kKindTerm));
    auto* const second = new CObjSemester();
    second->m_strId = L"Later";
    second->m_strName = L"Later";
    semesters.Add(second, true, nullptr, false);
    CDataObjs terms;
    semesters.GetVisible(terms);
    ASSERT_GE(terms.GetCount(), 2);
    CObjStudent* const student = EnrolledStudent();
    ASSERT_NE(student, nullptr);
    // The subject is the first term's only; the other terms have none of their own nor general ones.
    const CDataObj subject = *student->m_subjects.GetPtrAt(student->m_subjects.GetCount() - 1);
    student->m_subjects.RemoveAll(true);
    student->m_termSubjects.GetOrCreate(*terms.GetPtrAt(0))->Add(subject);
    Show(3, CDataObjs(student->m_selfRef));

    const HTREEITEM list = Row(kPropStudentSubjects);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(RowIds(list), std::vector<int>(static_cast<size_t>(terms.GetCount()), kPropStudentTermSubjects));
    HTREEITEM row = CCtrlTree::GetChildItem(list);
    for (int index = 0; index < terms.GetCount(); ++index, row = CCtrlTree::GetNextSiblingItem(row, false)) {
        CObj* const term = terms.GetPtrAt(index)->m_pObj;
        EXPECT_EQ(Tree().GetItemText(row, 0), term->m_selfRef.Format(CObjTextFormat()));
        EXPECT_TRUE(Tree().IsItemBold(row, 0));
        Tree().Expand(row, CCtrlTree::kExpand, true, false, false);
        if (index == 0) {
            EXPECT_NE(RowOf(row, subject.m_pObj), nullptr) << "the term's own subject";
            EXPECT_NE(Tree().FindItemByData(CVantorBarMiniProperties::kEnrollCommand, row, true), nullptr);
        } else {
            EXPECT_EQ(RowOf(row, subject.m_pObj), nullptr) << "another term lists nothing of the first's";
        }
    }
}

TEST_F(PropertySubjectsTest, ASubjectGroupListsItsLiveSubjectsWithTheirActivities)
{
    CObjTeacher* const teacher = BusyTeacher();
    ASSERT_NE(teacher, nullptr);
    auto* const taught = dynamic_cast<CObjSubject*>(teacher->m_subjects.GetPtrAt(teacher->m_subjects.GetCount() - 1)->m_pObj);
    ASSERT_NE(taught, nullptr);
    CObjs& subjects = *School().GetObjs(kKindSubject);
    const auto add = [&subjects](const wchar_t* id) {
        auto* const subject = new CObjSubject();
        subject->m_strId = id;
        subject->m_strName = id;
        subjects.Add(subject, true, nullptr, false);
        return subject;
    };
    CObjSubject* const group = add(L"Grouping");
    CObjSubject* const gone = add(L"Gone");
    taught->SetParent(group->m_selfRef, false);
    gone->SetParent(group->m_selfRef, false);
    gone->m_deleted = true;
    teacher->m_subjects.RemoveAll(true);
    teacher->m_subjects.Add(group->m_selfRef);
    Show(3, CDataObjs(teacher->m_selfRef));
    const HTREEITEM list = OpenSubjects();
    ASSERT_NE(list, nullptr);

    const HTREEITEM groupRow = RowOf(list, group);
    ASSERT_NE(groupRow, nullptr);
    EXPECT_TRUE(Tree().IsItemBold(groupRow, 0));
    EXPECT_EQ(RowOf(list, gone), nullptr) << "a deleted subject has no row";
    const HTREEITEM subjectRow = RowOf(groupRow, taught);
    ASSERT_NE(subjectRow, nullptr);
    EXPECT_EQ(CCtrlTree::GetParentItem(subjectRow), groupRow);
    int listed = 0;
    for (const HTREEITEM row : ActivityRows(list)) {
        EXPECT_EQ(CCtrlTree::GetParentItem(row), subjectRow) << "under the group's subject, once";
        ++listed;
    }
    EXPECT_GT(listed, 0);
}

}  // namespace
}  // namespace test
