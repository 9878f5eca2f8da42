/*
 * Sample objects are shown in the property pane, and the tests check which rows stand, in what
 * order, with which captions, values, colours and edit kinds. Most tests prepare the document or
 * schema, call Show, and read the tree through Row, Value, Caption and RowIds. When the document
 * is changed afterwards, RefreshProperties has to build the rows again, and a row handle taken
 * earlier is looked up anew. Setting a property directly on an object serves as preparation, while
 * Edit goes through the tree as typing does. The last fixture swaps the pane's subjects dictionary
 * and puts the global one back at its end.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/collections/ObjsSemesters.h"
#include "model/collections/ObjsSubjectsDictionary.h"
#include "platform/ui/input/KeyState.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ui/InputScript.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/KindNames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

TEST_F(SamplePropertyRowsTest, ATeacherShowsItsSchemaRowsWithItsValues)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    EXPECT_EQ(Value(kPropName), teacher->GetName());
    EXPECT_EQ(Tree().GetItemObject(Row(kPropName)), teacher);
    int kind = 0;
    EXPECT_TRUE(Tree().GetItemEditKind(Row(kPropName), 2, kind, false));
    EXPECT_EQ(kind, 2) << "a single object's name is typed";

    // Every top-level row stands in the schema's order.
    const CObjPropertyInfos& schema = School().GetObjs(kKindTeacher)->m_infos;
    // The index has to grow strictly from row to row, so a row that appears twice fails just as a
    // misplaced one does.
    int last = -1;
    for (const int id : RowIds()) {
        // This row has no entry in the schema and would fail the lookup below.
        if (id == static_cast<int>(CVantorBarMiniProperties::kMorePropertiesPhrase))
            continue;
        const int index = schema.IndexOf(id);
        ASSERT_GE(index, 0) << id;
        EXPECT_GT(index, last) << id;
        last = index;
    }
    // Guards against a loop that met no schema row, or just the very first one.
    EXPECT_GT(last, 0);
}

TEST_F(SamplePropertyRowsTest, ALessonShowsItsResourcesAndItsTimes)
{
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    Show(6, CDataObjs(activity->m_selfRef));
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindActivity);
    const std::vector<int> ids = RowIds();
    ASSERT_FALSE(ids.empty());
    // The lesson's teachers can stand under either of two properties, depending on the schema, so
    // the first is searched for before Row is asked for it.
    const HTREEITEM teachers = Tree().FindItemByData(kPropActivityTeachers, TVI_ROOT, true) != nullptr
        ? Row(kPropActivityTeachers)
        : Row(kPropMainTeachers);
    ASSERT_NE(teachers, nullptr);
    CObjProperty value;
    // The id is read back from the row that was found, so the value is compared with the property
    // the row really shows.
    activity->GetPropertyValue(value, static_cast<int>(Tree().GetItemData(teachers)));
    EXPECT_EQ(Tree().GetItemText(teachers, 2), value.Format(CObjTextFormat()));
}

TEST_F(SamplePropertyRowsTest, ATypedNameReachesTheDocumentAsOneUndoableStep)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    const CString before = teacher->GetName();
    Show(3, CDataObjs(teacher->m_selfRef));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    ASSERT_TRUE(Edit(Row(kPropName), L"Renamed Teacher"));
    EXPECT_EQ(teacher->GetName(), CString(L"Renamed Teacher"));
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    // The refresh is requested explicitly so that the value read next comes from the document and
    // not from the text left by the edit.
    m_mini->RefreshPanes();
    EXPECT_EQ(Value(kPropName), CString(L"Renamed Teacher")) << "the rows show the new value";

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(teacher->GetName(), before);
}

TEST_F(SamplePropertyRowsTest, AGroupsStudentsRowCountsThemAndFillsItsRowsOnlyWhenOpened)
{
    CObj* const group = First(kKindGroup);
    ASSERT_NE(group, nullptr);
    CObjProperty students;
    const int live = group->GetPropertyValue(students, kPropGroupStudents).GetRefs().CountLive();
    // At least two students are needed for the caption to be tested with a real count.
    ASSERT_GT(live, 1);
    Show(3, CDataObjs(group->m_selfRef));
    const HTREEITEM row = Row(kPropGroupStudents);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Caption(kPropGroupStudents), FormatKindCount(live, kKindStudent, false, CString(), CString()));
    // Pending children mean that the row can be opened although no child exists yet; the students
    // are added when it is expanded.
    EXPECT_TRUE(Tree().IsItemChildrenPending(row));
    EXPECT_TRUE(RowIds(row).empty());

    ASSERT_TRUE(Tree().Expand(row, CCtrlTree::kExpand, true, false, false));
    const std::vector<int> children = RowIds(row);
    EXPECT_EQ(static_cast<int>(children.size()), live);
    for (HTREEITEM child = CCtrlTree::GetChildItem(row); child != nullptr; child = CCtrlTree::GetNextSiblingItem(child, false)) {
        // A listed object's row carries its kind as data, not a property id, so RowIds returns the
        // same number once per student.
        EXPECT_EQ(Tree().GetItemData(child), static_cast<DWORD>(kKindStudent));
        EXPECT_TRUE(Tree().IsItemLink(child, 0));
        ASSERT_NE(Tree().GetItemObject(child), nullptr);
        EXPECT_EQ(Tree().GetItemObject(child)->m_kind, kKindStudent);
    }
}

TEST_F(SamplePropertyRowsTest, AListRowLeftOpenIsFilledAtOnceNextTime)
{
    CObj* const group = First(kKindGroup);
    ASSERT_NE(group, nullptr);
    Show(3, CDataObjs(group->m_selfRef));
    HTREEITEM row = Row(kPropGroupStudents);
    ASSERT_NE(row, nullptr);
    Tree().Expand(row, CCtrlTree::kExpand, true, false, false);
    // Expanding the tree from code is not a user's click, so the pane is told of the opening
    // separately. The header is filled in by hand because the message goes straight to the pane; a
    // value of 1 reports the row as opened.
    CCtrlTreeNotify clicked;
    clicked.item = row;
    clicked.value = 1;
    clicked.header.idFrom = CVantorBarMiniProperties::kTreeId;
    clicked.header.code = TREEN_CLICKEXPAND;
    Pane().SendMessage(WM_NOTIFY, CVantorBarMiniProperties::kTreeId, reinterpret_cast<LPARAM>(&clicked));

    CObj* const other = School().GetObjs(kKindGroup)->FindObj(1, false, nullptr, false);
    ASSERT_NE(other, nullptr);
    // Showing another group in between discards the rows, so the list found open afterwards was
    // filled by the pane's memory and not left over.
    Show(3, CDataObjs(other->m_selfRef));
    Show(3, CDataObjs(group->m_selfRef));
    row = Row(kPropGroupStudents);
    EXPECT_FALSE(Tree().IsItemChildrenPending(row));
    EXPECT_FALSE(RowIds(row).empty());
}

TEST_F(SamplePropertyRowsTest, AStudentInASubGroupSeesTheParentGroupGreyedAboveIt)
{
    CObj* const student = First(kKindStudent);
    ASSERT_NE(student, nullptr);
    CObjProperty groups;
    // Copied out of the property, so the list stays as it was when the student's groups are
    // replaced below.
    const CDataObjs memberOf = student->GetPropertyValue(groups, kPropStudentGroups).GetRefs();
    CObj* sub = nullptr;
    // Stops at the first group that has a parent.
    for (int index = 0; index < memberOf.GetCount() && sub == nullptr; ++index)
        if (!memberOf.GetPtrAt(index)->m_pObj->GetParents()->IsEmpty())
            sub = memberOf.GetPtrAt(index)->m_pObj;
    ASSERT_NE(sub, nullptr) << "the sample's first student is in a sub-group";
    // The student is left in the sub-group alone. The parent can then appear only as the
    // sub-group's parent and not as a membership of its own.
    student->SetPropertyValue(CObjProperty(kPropStudentGroups, CObjPropertyValue(CDataObjs(sub->m_selfRef))));

    Show(3, CDataObjs(student->m_selfRef));
    const HTREEITEM row = Row(kPropStudentGroups);
    ASSERT_NE(row, nullptr);
    // The count is 1: the greyed parent row is shown for orientation and is not counted.
    EXPECT_EQ(Caption(kPropStudentGroups), FormatKindCount(1, kKindGroup, false, CString(), CString()));
    Tree().Expand(row, CCtrlTree::kExpand, true, false, false);
    // The parent comes first and the student's own group is its child, so the tree has two levels
    // below the list row.
    const HTREEITEM parent = CCtrlTree::GetChildItem(row);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(Tree().GetItemObject(parent), sub->GetParent().m_pObj);
    EXPECT_TRUE(Tree().IsItemDisabled(parent, 0));
    const HTREEITEM child = CCtrlTree::GetChildItem(parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Tree().GetItemObject(child), sub);
    EXPECT_FALSE(Tree().IsItemDisabled(child, 0));
}

TEST_F(SamplePropertyRowsTest, ADeletedObjectShowsOnlyItsNameAndTheDeletedMarkReadOnly)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    // The object is fetched before the mark is set, and the mark is taken back at the end of the
    // test.
    teacher->m_deleted = true;
    Show(3, CDataObjs(teacher->m_selfRef));
    std::vector<int> ids = RowIds();
    std::erase(ids, static_cast<int>(CVantorBarMiniProperties::kMorePropertiesPhrase));
    EXPECT_EQ(ids, (std::vector<int>{kPropName, kPropDeleted}));
    for (const int id : ids) {
        // Starting at -1 lets the test tell an edit kind of 0, not editable, from one that was not
        // set.
        int kind = -1;
        Tree().GetItemEditKind(Row(id), 2, kind, false);
        EXPECT_EQ(kind, 0) << id;
    }
    EXPECT_EQ(Value(kPropName), teacher->GetName());
    teacher->m_deleted = false;
}

TEST_F(SamplePropertyRowsTest, AnEndNotAfterTheStartIsRedAndUnderlined)
{
    CObjPropertyInfos& schema = School().GetObjs(kKindActivity)->m_infos;
    // Both time properties are switched on in the schema before Show so that their rows can stand.
    schema.Find(kPropStartTime)->m_bEnabled = true;
    schema.Find(kPropEndTime)->m_bEnabled = true;
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    // Times are minutes from midnight: 600 is 10:00 and 660 is 11:00.
    activity->SetPropertyValue(CObjProperty(kPropStartTime, CObjPropertyValue(600)));
    activity->SetPropertyValue(CObjProperty(kPropEndTime, CObjPropertyValue(660)));
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropEndTime), nullptr);
    EXPECT_FALSE(Tree().IsItemUnderline(Row(kPropEndTime), 2));

    // The end now equals the start, 10:00 to 10:00. An interval without length is marked just as a
    // reversed one would be.
    activity->SetPropertyValue(CObjProperty(kPropEndTime, CObjPropertyValue(600)));
    Pane().RefreshProperties();
    EXPECT_TRUE(Tree().IsItemUnderline(Row(kPropEndTime), 2));
    // A COLORREF keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(Tree().GetItemColor(Row(kPropEndTime), 2), COLORREF{255});
    EXPECT_FALSE(Tree().IsItemUnderline(Row(kPropStartTime), 2)) << "the start lies within the day";
}

TEST_F(SamplePropertyRowsTest, AStartAfterTheDaysEndIsRedAndUnderlined)
{
    CObjPropertyInfos& schema = School().GetObjs(kKindActivity)->m_infos;
    schema.Find(kPropStartTime)->m_bEnabled = true;
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    const CSchedTime day = m_view->GetDoc()->GetDayRange();
    // Half an hour past the day's end is outside, while the end itself, set further down, still
    // counts as inside.
    activity->SetPropertyValue(CObjProperty(kPropStartTime, CObjPropertyValue(day.m_end + 30)));
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropStartTime), nullptr);
    EXPECT_TRUE(Tree().IsItemUnderline(Row(kPropStartTime), 2));
    EXPECT_EQ(Tree().GetItemColor(Row(kPropStartTime), 2), COLORREF{255});

    activity->SetPropertyValue(CObjProperty(kPropStartTime, CObjPropertyValue(day.m_end)));
    Pane().RefreshProperties();
    EXPECT_FALSE(Tree().IsItemUnderline(Row(kPropStartTime), 2)) << "the day's last minute is within it";
}

TEST_F(SamplePropertyRowsTest, ThreeSelectedLessonsShowTheirTeachersTogether)
{
    CObjs& activities = *School().GetObjs(kKindActivity);
    CDataObjs selected;
    CObjProperty merged;
    // The loop has no bound on the index; running out of activities gives null and the assertion
    // ends the test.
    for (int index = 0; selected.GetCount() < 3; ++index) {
        CObj* const activity = activities.FindObj(index, false, nullptr, false);
        ASSERT_NE(activity, nullptr);
        CObjProperty teachers;
        activity->GetPropertyValue(teachers, kPropActivityTeachers);
        // An activity whose teachers equal the union so far is passed over, because it would add
        // nothing to the merged text. The first activity is taken in any case, as the union has no
        // value yet.
        if (merged.HasValue() && teachers == merged)
            continue;
        merged.Unite(teachers);
        selected.Add(activity->m_selfRef);
    }
    Show(6, selected);
    ASSERT_NE(Row(kPropActivityTeachers), nullptr);
    // The row shows the union of the three lessons' teachers, formatted as one value.
    EXPECT_EQ(Value(kPropActivityTeachers), merged.Format(CObjTextFormat()));
    EXPECT_EQ(Row(kPropActivityScheduled), nullptr) << "no scheduled row for several objects";
    int kind = -1;
    Tree().GetItemEditKind(Row(kPropName), 2, kind, false);
    // A name belongs to one object, so it cannot be typed for three.
    EXPECT_EQ(kind, 0) << "nor a typed name";
}

TEST_F(SamplePropertyRowsTest, CaptionsCountTheirLiveObjects)
{
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    CDataObjs teachers;
    for (int index = 0; index < 3; ++index)
        teachers.Add(School().GetObjs(kKindTeacher)->FindObj(index, false, nullptr, false)->m_selfRef);
    activity->SetPropertyValue(CObjProperty(kPropActivityTeachers, CObjPropertyValue(teachers)));
    Show(6, CDataObjs(activity->m_selfRef));
    EXPECT_EQ(Caption(kPropActivityTeachers), FormatKindCount(3, kKindTeacher, false, CString(), CString()));
    EXPECT_NE(Caption(kPropActivityTeachers).Find(L"(3)"), -1);

    // The list is emptied and refilled with one teacher, so the caption has to go from (3) to (1):
    // a caption that names a kind keeps a count of 1.
    teachers.RemoveAll(true);
    teachers.Add(School().GetObjs(kKindTeacher)->FindObj(0, false, nullptr, false)->m_selfRef);
    activity->SetPropertyValue(CObjProperty(kPropActivityTeachers, CObjPropertyValue(teachers)));
    Pane().RefreshProperties();
    EXPECT_EQ(Caption(kPropActivityTeachers), FormatKindCount(1, kKindTeacher, false, CString(), CString()));
    EXPECT_NE(Caption(kPropActivityTeachers).Find(L"(1)"), -1);

    // A caption that names no kind drops a count below 2, and only the scheduled row keeps a count of 1.
    const HTREEITEM plain = Tree().InsertItem(CDataStringID(L"Length"), TVI_ROOT, TVI_LAST);
    // A row made by hand lets the caption rule be tried without a document value behind it.
    Tree().SetItemData(plain, kPropLengthText);
    // The result tells whether the caption changed. With a count of 1 it stays "Length", hence
    // false; 2 makes it "Length (2)", and 1 takes the count off again, both true.
    EXPECT_FALSE(Pane().SetRowCountCaption(plain, 1));
    EXPECT_EQ(Tree().GetItemText(plain, 0), CString(L"Length"));
    EXPECT_TRUE(Pane().SetRowCountCaption(plain, 2));
    EXPECT_EQ(Tree().GetItemText(plain, 0), CString(L"Length (2)"));
    EXPECT_TRUE(Pane().SetRowCountCaption(plain, 1));
    EXPECT_EQ(Tree().GetItemText(plain, 0), CString(L"Length"));
    // The same row with the scheduled property's id follows the other rule: 1 gives "Length (1)",
    // and 0 removes the count.
    Tree().SetItemData(plain, kPropActivityScheduled);
    EXPECT_TRUE(Pane().SetRowCountCaption(plain, 1));
    EXPECT_EQ(Tree().GetItemText(plain, 0), CString(L"Length (1)"));
    EXPECT_TRUE(Pane().SetRowCountCaption(plain, 0));
    EXPECT_EQ(Tree().GetItemText(plain, 0), CString(L"Length"));
}

TEST_F(SamplePropertyRowsTest, TheMaximumPerGroupCountsAZeroQuantityAsOne)
{
    School().GetObjs(kKindActivity)->m_infos.Find(kPropMaxStudentsPerGroup)->m_bEnabled = true;
    CObj* const activity = First(kKindActivity);
    CObj* const group = First(kKindGroup);
    ASSERT_NE(activity, nullptr);
    ASSERT_NE(group, nullptr);
    // The group is entered with a quantity of 0. The caption still counts it as 1, and the child
    // row shows 1 as its maximum.
    activity->SetPropertyValue(
        CObjProperty(kPropMaxStudentsPerGroup, CObjPropertyValue(CDataObjs(CDataObj(group, 0)))));
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropMaxStudentsPerGroup), nullptr);
    EXPECT_EQ(Caption(kPropMaxStudentsPerGroup).Right(3), CString(L"(1)"));
    Tree().Expand(Row(kPropMaxStudentsPerGroup), CCtrlTree::kExpand, true, false, false);
    const HTREEITEM child = CCtrlTree::GetChildItem(Row(kPropMaxStudentsPerGroup));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Tree().GetItemText(child, 2), CString(L"1")) << "a maximum of 0 is shown as 1";
    // The child carries the id for one group's maximum, which differs from the id of the list row
    // above it.
    EXPECT_EQ(Tree().GetItemData(child), static_cast<DWORD>(kPropGroupMaxStudents));
}

TEST_F(SamplePropertyRowsTest, MaleAndFemaleMaximaStandUnderTheMaximumRowWhereverItIs)
{
    School().GetObjs(kKindStudent)->m_infos.Find(kPropGender)->m_bEnabled = true;
    CObjPropertyInfos& schema = School().GetObjs(kKindActivity)->m_infos;
    schema.Find(kPropMaxStudents)->m_bEnabled = true;
    // The total maximum is moved behind the female one, so in schema order its two sub-rows come
    // before it. They still have to end up as its children.
    schema.MoveAfter(schema.IndexOf(kPropMaxStudents), kPropMaxStudentsFemale);
    ASSERT_GT(schema.IndexOf(kPropMaxStudents), schema.IndexOf(kPropMaxStudentsMale));
    CObj* const activity = First(kKindActivity);
    Show(6, CDataObjs(activity->m_selfRef));
    const HTREEITEM maximum = Row(kPropMaxStudents);
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(RowIds(maximum), (std::vector<int>{kPropMaxStudentsMale, kPropMaxStudentsFemale}));

    // The two maxima depend on the students' schema and not on the activities', so switching off
    // gender there removes them.
    School().GetObjs(kKindStudent)->m_infos.Find(kPropGender)->m_bEnabled = false;
    Pane().RefreshProperties();
    EXPECT_EQ(Row(kPropMaxStudentsMale), nullptr) << "without genders there are no such maxima";
}

TEST_F(SamplePropertyRowsTest, APeriodThatIsNoBreakHasNoBlockedCellsRow)
{
    CObj* const period = First(kKindPeriod);
    ASSERT_NE(period, nullptr);
    // The blocked-cells property is enabled first, so its missing row can only be due to the
    // period being no break.
    School().GetObjs(kKindPeriod)->m_infos.Find(kPropPeriodBlocked)->m_bEnabled = true;
    period->SetPropertyValue(CObjProperty(kPropPeriodBreak, CObjPropertyValue(0)));
    Show(3, CDataObjs(period->m_selfRef));
    ASSERT_NE(Row(kPropName), nullptr);
    EXPECT_EQ(Row(kPropPeriodBlocked), nullptr);
    period->SetPropertyValue(CObjProperty(kPropPeriodBreak, CObjPropertyValue(1)));
    Pane().RefreshProperties();
    EXPECT_NE(Row(kPropPeriodBlocked), nullptr);
}

TEST_F(SamplePropertyRowsTest, ATimeScaleForAllResourcesListsNoneAndOpensResourcesOnlyWhenLeftOpen)
{
    CObj* const scale = First(kKindTimeScale);
    ASSERT_NE(scale, nullptr);
    // With the scale set to apply to all objects, neither range of ids may have a row and the
    // resources group stays closed.
    scale->SetPropertyValue(CObjProperty(kPropScaleAllObjects, CObjPropertyValue(1)));
    Show(3, CDataObjs(scale->m_selfRef));
    const HTREEITEM resources = Row(kPropScaleAllObjects);
    ASSERT_NE(resources, nullptr);
    for (int id = kPropScaleObjsFirst; id <= kPropScaleObjsLast; ++id)
        EXPECT_EQ(Row(id), nullptr) << id;
    for (int id = kPropScaleAllFirst; id <= kPropScaleAllLast; ++id)
        EXPECT_EQ(Row(id), nullptr) << id;
    EXPECT_FALSE(Pane().IsGroupExpanded(CVantorBarMiniProperties::kGroupResources));

    scale->SetPropertyValue(CObjProperty(kPropScaleAllObjects, CObjPropertyValue(0)));
    Pane().RefreshProperties();
    bool listed = false;
    // How many kinds are listed is left open. At least one row has to stand, and each that does
    // must be a child of the resources row.
    for (int id = kPropScaleObjsFirst; id <= kPropScaleObjsLast; ++id)
        if (const HTREEITEM row = Row(id)) {
            listed = true;
            EXPECT_EQ(CCtrlTree::GetParentItem(row), Row(kPropScaleAllObjects)) << id;
        }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(Row(kPropScaleAllObjects)));
    // The opening is checked twice: in the tree, and in the pane's own record of expanded groups.
    EXPECT_TRUE(Pane().IsGroupExpanded(CVantorBarMiniProperties::kGroupResources)) << "and is remembered open";
}

TEST_F(SamplePropertyRowsTest, EditKindsFollowTheValueTypes)
{
    struct Case {
        int propId;
        bool possibleValues;
        int kind;
    };
    // The tree is empty; handing over its address is enough to say that the property has possible
    // values. The note shows the difference: 2 without them, 15 with them.
    CDataTree choices(nullptr, 0);
    const Case cases[] = {
        {kPropEnabled, false, 12},      {kPropColor, false, 5},        {kPropParents, false, 15},
        {kPropSubjectStudents, false, 15}, {kPropStudentTermSubjects, false, 15}, {kPropMaxStudents, false, 1},
        {kPropAge, false, 1},           {kPropSetType, false, 15},     {kPropWeekdays, false, 15},
        {kPropStartTime, false, 13},    {kPropMinutesFromHome, false, 14}, {kPropBirthDate, false, 16},
        {kPropNote, false, 2},          {kPropNote, true, 15},         {kPropSourceActivity, false, 15},
        {kPropActivityStudentsTotal, false, 0}, {kPropGroupStudentsTotal, false, 0},
        {kPropTeacherJobCode, false, 2},
    };
    for (const Case& test : cases) {
        CObjPropertyInfo info(test.propId, kKindTeacher, CString(), CDataStringID(L"Row"), CString(), -1, 0,
                              test.possibleValues ? &choices : nullptr, CString(), false);
        // No object is passed, so the kind here has to follow from the property's definition.
        EXPECT_EQ(Pane().GetPropertyEditKind(nullptr, info), test.kind) << test.propId;
    }
    CObjPropertyInfo readOnly(kPropNote, kKindTeacher, CString(), CDataStringID(L"Row"), CString(), -1, 0, nullptr,
                              CString(), false);
    // Read-only outranks the value type: the same note property that gives 2 above now gives 0.
    readOnly.m_bReadOnly = true;
    EXPECT_EQ(Pane().GetPropertyEditKind(nullptr, readOnly), 0);

    // A name is typed for one object only.
    const CObjPropertyInfo& name = *School().GetObjs(kKindTeacher)->m_infos.Find(kPropName);
    CObj* const first = First(kKindTeacher);
    CObj* const second = School().GetObjs(kKindTeacher)->FindObj(1, false, nullptr, false);
    Show(3, CDataObjs(first->m_selfRef));
    EXPECT_EQ(Pane().GetPropertyEditKind(first, name), 2);
    CDataObjs both(first->m_selfRef);
    // The selection shown in the pane decides here. The first teacher is passed both times, and
    // the result falls from 2 to 0 once a second one is selected.
    both.Add(second->m_selfRef);
    Show(3, both);
    EXPECT_EQ(Pane().GetPropertyEditKind(first, name), 0);
}

// The context menu of a teacher's rows: Escape chooses nothing, "More properties" opens the teachers'
// property definitions on the side pane's Institution tab.
TEST_F(SamplePropertyRowsTest, TheContextMenusMorePropertiesOpensTheKindsDefinitionsOnTheSidePane)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    const std::string definitions = "objects definitions " + std::to_string(kKindTeacher);
    const struct {
        const char* name;
        std::vector<WPARAM> keys;
        bool opens;
    } cases[] = {
        {"Escape", {VK_ESCAPE}, false},
        {"the first item", {VK_DOWN, VK_RETURN}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on the resources tab with an empty record, so what the case before it
        // opened cannot count for this one.
        sidePane->SelectTab(CVantorBarActivitiesObjects::kTabResources);
        g_told.clear();
        // An open menu runs its own message loop and holds up the right click's SendMessage until
        // it closes. The keys therefore have to be waiting before the click is sent.
        for (const WPARAM key : c.keys)
            Tap(m_frame->m_hWnd, key);
        Pane().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20));
        DrainMessages();
        // Escape must leave no request for the definitions and the tab unchanged; Down and Return
        // choose the first item, which records the request and switches the tab.
        EXPECT_EQ(std::find(g_told.begin(), g_told.end(), definitions) != g_told.end(), c.opens);
        EXPECT_EQ(sidePane->GetActiveTab(), c.opens ? CVantorBarActivitiesObjects::kTabInstitution
                                                    : CVantorBarActivitiesObjects::kTabResources);
    }
}

// The document moves a period's times onto its scale; a time it had to move, or an end of 0, is red.
TEST_F(SamplePropertyRowsTest, APeriodTimeTheScaleMovedIsRedAndUnderlined)
{
    struct Case {
        int start;
        int end;
        int movedStart;  // -1: where the entered start lies
        bool startMarked;
        bool endMarked;
    };
    // Times are minutes from midnight. In the second case the end, 60, lies before the start, 660,
    // so it is read as 780, and the end is marked because it moved.
    const Case cases[] = {
        {480, 540, -1, false, false},
        {660, 60, -1, false, true},   // 1:00 read as 13:00
        {480, 0, -1, false, true},    // the end of the day
        {480, 540, 485, true, false},
        {-1, 540, -1, false, false},  // nothing to move without a start
    };
    auto* const period = dynamic_cast<CObjLesson*>(First(kKindPeriod));
    ASSERT_NE(period, nullptr);
    Show(3, CDataObjs(period->m_selfRef));
    for (const Case& test : cases) {
        // The entered times are written directly and NormalizeTimes then derives the moved ones.
        // This order matters, since a later call would replace the start that is set by hand
        // below.
        period->m_start = test.start;
        period->m_end = test.end;
        period->NormalizeTimes();
        // One case needs a start that the scale moved, so the result is put in place by hand: 480
        // was entered and 485 is where it lies, which marks the start and not the end.
        if (test.movedStart != -1)
            period->m_normalizedStart = test.movedStart;
        // The fields were changed behind the pane's back, so it has to be told to read them again.
        Pane().RefreshProperties();
        ASSERT_NE(Row(kPropPeriodStartTime), nullptr);
        ASSERT_NE(Row(kPropPeriodEndTime), nullptr);
        EXPECT_EQ(Tree().IsItemUnderline(Row(kPropPeriodStartTime), 2), test.startMarked) << test.start << "-" << test.end;
        EXPECT_EQ(Tree().IsItemUnderline(Row(kPropPeriodEndTime), 2), test.endMarked) << test.start << "-" << test.end;
        // The colour is compared as a yes or no, because an unmarked end may have any colour but
        // pure red.
        EXPECT_EQ(Tree().GetItemColor(Row(kPropPeriodEndTime), 2) == COLORREF{255}, test.endMarked) << test.end;
    }
}

TEST_F(SamplePropertyRowsTest, APeriodListsDatesStandOnlyWhileSomeTermIsNoCycleOfDays)
{
    auto* const terms = dynamic_cast<CObjsSemesters*>(School().GetObjs(kKindTerm));
    ASSERT_NE(terms, nullptr);
    ASSERT_TRUE(terms->AllTermsHaveDays()) << "the sample's terms are cycles of days";
    CObj* const list = First(kKindPeriodList);
    ASSERT_NE(list, nullptr);
    // The list is set to chosen days, since a list of all days has neither a days row nor dates,
    // as the last step shows.
    list->SetPropertyValue(CObjProperty(kPropListAllDays, CObjPropertyValue(0)));
    Show(3, CDataObjs(list->m_selfRef));
    ASSERT_NE(Row(kPropSelectionDays), nullptr) << "the list's days stand";
    EXPECT_EQ(Row(kPropSelectionStart), nullptr);
    EXPECT_EQ(Row(kPropSelectionEnd), nullptr);

    // With no term left, no term is a cycle.
    CDataObjs visible;
    // The visible terms are collected before the first is marked deleted, so the loop's count does
    // not shrink while it runs.
    terms->GetVisible(visible);
    for (int index = 0; index < visible.GetCount(); ++index)
        visible.GetPtrAt(index)->m_pObj->m_deleted = true;
    Pane().RefreshProperties();
    EXPECT_NE(Row(kPropSelectionStart), nullptr);
    EXPECT_NE(Row(kPropSelectionEnd), nullptr);

    // The terms are still deleted here, so the dates vanish solely because the list now covers all
    // days.
    list->SetPropertyValue(CObjProperty(kPropListAllDays, CObjPropertyValue(1)));
    Pane().RefreshProperties();
    EXPECT_EQ(Row(kPropSelectionStart), nullptr) << "a list of all days has no dates";
    EXPECT_EQ(Row(kPropSelectionDays), nullptr);
}

// A subject is named from the dictionary only when a subjects file lies in the folder.
class PropertyDictionaryTest : public SamplePropertyRowsTest {
protected:
    // The pane gets the global dictionary back while it still exists and before the fixture's own
    // dictionaries are destroyed with the test.
    void TearDown() override
    {
        Pane().UseSubjectsDictionary(g_SubjectsDictionary);
        SamplePropertyRowsTest::TearDown();
    }
    static CObjsSubjectsDictionary::FolderLookup FolderOf(const FileTestFolder& folder)
    {
        // The path is copied into the lambda, so a lookup made later does not depend on the
        // reference passed in.
        return [path = folder.Path()] { return CString(path.c_str()); };
    }

    // Each dictionary looks for its files at its first use.
    FileTestFolder m_withFile;
    FileTestFolder m_withoutFile;
    // Members are built in the order of their declaration, so the folders have to stand above the
    // dictionaries that take their paths.
    CObjsSubjectsDictionary m_dictionary{FolderOf(m_withFile)};
    CObjsSubjectsDictionary m_noDictionary{FolderOf(m_withoutFile)};
};

TEST_F(PropertyDictionaryTest, ASubjectsNameIsChosenFromTheDictionaryOnlyWithItsFile)
{
    // The files are written before the pane is given a dictionary, because a dictionary's first
    // use decides what it finds.
    m_withFile.WriteFile("ISubjects.csv", "Code,Name\nMA,Mathematics\nPH,Physics\n");
    // The second folder is not empty, but its file has another name, and the edit kind below shows
    // that it does not count as a dictionary.
    m_withoutFile.WriteFile("Subjects.txt", "MA,Mathematics\n");
    CObj* const subject = First(kKindSubject);
    ASSERT_NE(subject, nullptr);
    CObjs& subjects = *School().GetObjs(kKindSubject);
    const CObjPropertyInfo& name = *subjects.m_infos.Find(kPropName);
    const CObjPropertyInfo& code = *subjects.m_infos.Find(kPropShortName);
    Show(3, CDataObjs(subject->m_selfRef));

    Pane().UseSubjectsDictionary(m_noDictionary);
    // Without a dictionary the name is typed, kind 2; with one, name and code are both chosen,
    // kind 21.
    EXPECT_EQ(Pane().GetPropertyEditKind(subject, name), 2);
    Pane().UseSubjectsDictionary(m_dictionary);
    EXPECT_EQ(Pane().GetPropertyEditKind(subject, name), 21);
    EXPECT_EQ(Pane().GetPropertyEditKind(subject, code), 21);
    CObj* const teacher = First(kKindTeacher);
    EXPECT_EQ(Pane().GetPropertyEditKind(teacher, *School().GetObjs(kKindTeacher)->m_infos.Find(kPropName)), 2)
        << "only subjects are named from it";

    // The drop-down offers the dictionary, the subject's own entry chosen.
    subject->SetPropertyValue(CObjProperty(kPropShortName, CObjPropertyValue(CString(L"PH"))));
    // The row has to show the new code before it is edited, so that the drop-down can find the
    // matching entry.
    Pane().RefreshProperties();
    ASSERT_TRUE(Tree().EditItem(Row(kPropShortName), 2, true, 0));
    // The code is typed, or chosen through the editor's button.
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeCellButtonId, BN_CLICKED), 0);
    // The assertion guards the dereference below: the drop-down exists only if the button's click
    // opened it.
    ASSERT_NE(Tree().GetEditDrop(), nullptr);
    CCtrlDrop& drop = *Tree().GetEditDrop();
    CCtrlTree& list = *drop.GetDropTree();
    EXPECT_EQ(drop.GetDropSize().cx, 500);
    std::vector<std::wstring> entries;
    std::vector<std::wstring> checked;
    // Column 0 holds an entry's name and column 1 its code, so the entries are gathered by name
    // and the checked one by code.
    for (HTREEITEM entry = list.GetRootItem(); entry != nullptr; entry = CCtrlTree::GetNextSiblingItem(entry, false)) {
        entries.emplace_back(list.GetItemText(entry, 0));
        if (list.GetCheck(entry))
            checked.emplace_back(list.GetItemText(entry, 1));
    }
    // The file's first line, "Code,Name", is a heading and gives no entry; the two lines after it
    // give one each.
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"Mathematics", L"Physics"}));
    // The subject's code PH picks out Physics, and no other entry may be checked.
    EXPECT_EQ(checked, std::vector<std::wstring>{L"PH"});
    Tree().EndEdit(false, true, false, false);
}

}  // namespace
}  // namespace test
