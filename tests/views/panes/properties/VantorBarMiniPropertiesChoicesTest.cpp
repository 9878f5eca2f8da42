/*
 * Opens the drop-downs of the properties pane's rows and checks what they offer: the objects, the
 * pages and columns, and the conflict state beside each candidate. Each test shows one object,
 * starts an edit on a value cell and inspects the drop-down's list, or sends the pane the notices
 * such a list would send. States arrive from a background thread, so those tests handle messages
 * until the stamps match the list's current generation. An edit is ended before another drop-down
 * is opened.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjStudent.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsSemesters.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/panes/model/VantorConflictStates.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>
#include <thread>

namespace test {
namespace {

class PropertyChoicesTest : public SamplePropertyRowsTest {};

TEST_F(PropertyChoicesTest, TheAvailabilityThreadGivesEachCandidateTheStateOfItsConflicts)
{
    CObj* const activity = First(kKindActivity);
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropActivityTeachers), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kPropActivityTeachers), 2, true, 0));
    CCtrlTree& list = *Tree().GetEditDrop()->GetDropTree();
    // A request must exist right after opening, otherwise the wait below would have nothing to
    // wait for.
    ASSERT_NE(list.GetLastImageRequest(), nullptr);
    // The stamp that marks a state as belonging to this opening; a row counts as finished when its
    // own stamp equals it.
    const int generation = list.GetImageGeneration();

    // Every teacher's row gets its state, each one repainted through the pane's thread call.
    std::vector<CDataTreeNode*> rows;
    // Walks the tree past its top level too and keeps only teachers, as a row may carry another
    // kind of object or none.
    for (HTREEITEM row = list.GetRootItem(); row != nullptr; row = list.GetNextItem(row, nullptr, true, false, false, false))
        if (CObj* const object = CCtrlTree::GetNode(row)->GetItem().GetObject(); object != nullptr && object->m_kind == kKindTeacher)
            rows.push_back(CCtrlTree::GetNode(row));
    ASSERT_FALSE(rows.empty());
    const auto allStamped = [&] {
        return std::ranges::all_of(rows, [&](const CDataTreeNode* node) { return node->GetItem().GetImageStamp() == generation; });
    };
    // Waits up to 500 times 10 ms, about five seconds. The messages must be handled here, because
    // the thread's results reach the rows through the pane on this thread.
    for (int wait = 0; wait < 500 && !allStamped(); ++wait) {
        DrainMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(allStamped());
    CSchedConflicts& conflicts = m_view->GetDoc()->GetConflicts();
    const CSchedCellPtr cells = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
    ASSERT_FALSE(cells.IsEmpty());
    bool anyConflict = false;
    for (CDataTreeNode* const node : rows) {
        CObj* const teacher = node->GetItem().GetObject();
        // The same state is worked out directly from the document's conflicts, giving a value to
        // compare with that doesn't come through the thread.
        const int state = ConflictFlagsToState(
            conflicts.GetCellConflictsForCells(teacher->m_selfRef, cells.GetFilter(), cells.GetFirst(), nullptr, false));
        EXPECT_EQ(static_cast<int>(node->GetItem().GetImageOptions()), state) << static_cast<const wchar_t*>(teacher->GetName());
        // Only the low eight bits count: 0x0102 leaves 2 and is a conflict, 0x0100 leaves 0 and
        // isn't. Without one such row, the comparison above could pass with nothing but empty
        // states.
        anyConflict = anyConflict || (state & 0xFF) != 0;
    }
    EXPECT_TRUE(anyConflict) << "some teacher of the sample would clash with the lesson";
    Tree().EndEdit(false, true, false, false);
}

// The drop-down of a student's subjects shows beside each subject the terms the student takes it in.
TEST_F(PropertyChoicesTest, TheTermsColumnOfTheSubjectsDropDownNamesTheStudentsTermsOfEachSubject)
{
    *static_cast<bool*>(School().GetObjs(kKindStudent)->GetMemberPtr(kPropSubjectsPerTerm)) = true;
    auto* const terms = dynamic_cast<CObjsSemesters*>(School().GetObjs(kKindTerm));
    CDataObjs visible;
    terms->GetVisible(visible);
    ASSERT_FALSE(visible.IsEmpty());
    const CDataObj term = visible.GetAt(0);
    auto* const student = dynamic_cast<CObjStudent*>(First(kKindStudent));
    CObjs& subjects = *School().GetObjs(kKindSubject);
    CObj* const taken = subjects.FindObj(0, false, nullptr, false);
    CObj* const other = subjects.FindObj(1, false, nullptr, false);
    ASSERT_NE(student, nullptr);
    ASSERT_NE(other, nullptr);
    // The sample's own choices are cleared first, so the student takes exactly one subject in
    // exactly one term.
    student->m_termSubjects.RemoveAll(true);
    student->m_termSubjects.GetOrCreate(term)->Add(taken->m_selfRef);
    Show(3, CDataObjs(student->m_selfRef));

    // A tree and list built by hand stand in for the drop-down, so the test settles which column
    // holds the terms: index 0 is the name, index 1 the terms.
    CDataTree offered(nullptr, 0);
    offered.AddColumn(kPropName, CDataStringID(L"Subject"));
    offered.AddColumn(kPropSubjectTerms, CDataStringID(L"Terms"));
    CCtrlTree list;
    list.SetDataTree(&offered, true, false, true);
    // Adds a row for the subject and asks the pane for the text of one of its cells, as the list
    // would while drawing. If the pane has nothing to say for that cell, the text stays empty.
    const auto textOf = [&](CObj& subject, int column) {
        CDataTreeNode* const node = offered.InsertItem(subject.GetName(), TVI_ROOT, TVI_LAST, nullptr, false);
        node->GetItem().SetObject(&subject);
        CCtrlTreeNotify asked;
        asked.item = node;
        asked.column = column;
        asked.control = &list;
        asked.header.idFrom = kTreeDropTreeId;
        asked.header.code = TREEN_GETDISPTEXT;
        // Sending returns only after the pane has handled the notice, so the answer can be read
        // from the record at once.
        Pane().SendMessage(WM_NOTIFY, kTreeDropTreeId, reinterpret_cast<LPARAM>(&asked));
        return std::wstring(asked.text);
    };
    const CObjTextFormat format;
    const std::wstring termText(CDataObjs(term).Format(format));
    // An empty expected text would make the check of the taken subject no different from that of
    // the other one.
    ASSERT_FALSE(termText.empty());
    EXPECT_EQ(textOf(*taken, 1), termText);
    EXPECT_EQ(textOf(*other, 1), L"") << "a subject the student takes in no term";
    EXPECT_EQ(textOf(*taken, 0), L"") << "only the terms column";
}

// A lesson's rooms open on the rooms that suit it, with every room one page away.
TEST_F(PropertyChoicesTest, TheRelevantPageOffersTheRoomsThatSuitTheLesson)
{
    constexpr int kRoomsRow = kPropActivityTeachers + kKindRoom;
    // The lesson's subject is taught in one room.
    CObjActivity* lesson = nullptr;
    CObjs& activities = *School().GetObjs(kKindActivity);
    // Searches for an activity that has a subject. The index has no upper limit; the loop ends at
    // the first index that yields no activity.
    for (int index = 0; lesson == nullptr; ++index) {
        auto* const activity = dynamic_cast<CObjActivity*>(activities.FindObj(index, false, nullptr, false));
        if (activity == nullptr)
            break;
        if (activity->GetRefs(kKindSubject).CountLive() > 0)
            lesson = activity;
    }
    ASSERT_NE(lesson, nullptr);
    CObj* const subject = lesson->GetRefs(kKindSubject).FirstLive().m_pObj;
    CDataObjs suited;
    CObjs& rooms = *School().GetObjs(kKindRoom);
    // Each round replaces the subject's rooms with a single room and asks the lesson's rules
    // again. It stops at the first room the rules accept, and running out of rooms fails the test,
    // so the loop can't run on.
    for (int index = 0; suited.IsEmpty(); ++index) {
        CObj* const room = rooms.FindObj(index, false, nullptr, false);
        ASSERT_NE(room, nullptr) << "some room of the sample can hold the lesson";
        subject->SetPropertyValue(CObjProperty(kPropSubjectRooms, CObjPropertyValue(CDataObjs(room->m_selfRef))));
        lesson->GetRefsByRule(kKindRoom, suited, nullptr);
    }
    ASSERT_EQ(suited.CountLive(), 1);
    Show(6, CDataObjs(lesson->m_selfRef));
    ASSERT_NE(Row(kRoomsRow), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kRoomsRow), 2, true, 0));
    CCtrlDrop& drop = *Tree().GetEditDrop();
    CCtrlTree& list = *drop.GetDropTree();
    ASSERT_TRUE(drop.AreTabsVisible());
    EXPECT_EQ(drop.GetTabs().GetTabCount(), 2) << "All and Relevant; rooms are not grouped";
    // Starts at a value no tab has, so an index that was never filled in fails the comparison.
    int active = -1;
    drop.GetTabs().GetActiveTab(active);
    // The drop-down opens on the second page, because the lesson has suitable rooms to offer.
    EXPECT_EQ(active, 1);
    // Reads the list anew at each call, so the same check serves after every change of page. A set
    // leaves order and repeated rows out of the comparison.
    const auto offered = [&] {
        std::set<CObj*> rooms;
        for (HTREEITEM row = list.GetRootItem(); row != nullptr; row = list.GetNextItem(row, nullptr, true, false, false, false))
            if (CObj* const object = CCtrlTree::GetNode(row)->GetItem().GetObject(); object != nullptr && object->m_kind == kKindRoom)
                rooms.insert(object);
        return rooms;
    };
    std::set<CObj*> expected;
    for (int index = 0; index < suited.GetCount(); ++index)
        expected.insert(suited.GetPtrAt(index)->m_pObj);
    EXPECT_EQ(offered(), expected);

    // The All page shows the whole collection, and Relevant the suited rooms again.
    const auto turnTo = [&](int page) {
        CCtrlTreeNotify turned;
        turned.control = &list;
        turned.index = page;
        turned.header.idFrom = kTreeDropTreeId;
        turned.header.code = TREEN_DROPSTATE;
        Pane().SendMessage(WM_NOTIFY, kTreeDropTreeId, reinterpret_cast<LPARAM>(&turned));
    };
    turnTo(0);
    EXPECT_EQ(list.GetDataTree(), &School().GetObjs(kKindRoom)->m_tree);
    // More rooms than the suited ones must appear, otherwise the two pages couldn't be told apart.
    EXPECT_GT(offered().size(), expected.size());
    turnTo(1);
    EXPECT_EQ(offered(), expected);
    Tree().EndEdit(false, true, false, false);
}

TEST_F(PropertyChoicesTest, AnEquipmentItemChosenTakesANumberAndAnOpenedRowJoinsTheStatesUpdate)
{
    CObj* const activity = First(kKindActivity);
    constexpr int kEquipmentRow = kPropActivityEquipment;
    // The row is switched on before the activity is shown, since the pane picks its rows at that
    // moment.
    School().GetObjs(kKindActivity)->m_infos.Find(kEquipmentRow)->m_bEnabled = true;
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kEquipmentRow), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kEquipmentRow), 2, true, 0));
    CCtrlTree& equipment = *Tree().GetEditDrop()->GetDropTree();
    // The column is found by its property, as its position isn't fixed here; a negative result
    // means there is none.
    const int count = equipment.FindColumnByType(kPropEquipmentCount);
    ASSERT_GE(count, 0);
    HTREEITEM item = nullptr;
    // Ends at the first equipment item. Rows with another kind of object or with none are passed
    // over.
    for (HTREEITEM row = equipment.GetRootItem(); row != nullptr && item == nullptr;
         row = equipment.GetNextItem(row, nullptr, true, false, false, false))
        if (CObj* const object = CCtrlTree::GetNode(row)->GetItem().GetObject(); object != nullptr && object->m_kind == kKindEquipment)
            item = row;
    ASSERT_NE(item, nullptr);
    int kind = 0;
    ASSERT_TRUE(equipment.GetItemEditKind(item, count, kind, false));
    EXPECT_EQ(kind, 1);
    // The first drop-down is closed before the teachers' one is opened, because the tree has one
    // edit at a time.
    Tree().EndEdit(false, true, false, false);

    // The teachers' drop-down computes its states in the background; a row opened in it gets its state
    // again.
    ASSERT_TRUE(Tree().EditItem(Row(kPropActivityTeachers), 2, true, 0));
    CCtrlTree& teachers = *Tree().GetEditDrop()->GetDropTree();
    HTREEITEM opened = nullptr;
    for (HTREEITEM row = teachers.GetRootItem(); row != nullptr && opened == nullptr;
         row = teachers.GetNextItem(row, nullptr, true, false, false, false))
        if (CObj* const object = CCtrlTree::GetNode(row)->GetItem().GetObject(); object != nullptr && object->m_kind == kKindTeacher)
            opened = row;
    ASSERT_NE(opened, nullptr);
    CDataTreeItem& state = CCtrlTree::GetNode(opened)->GetItem();
    const int generation = teachers.GetImageGeneration();
    // Waits up to about five seconds for this one row, handling messages so the background result
    // can arrive.
    const auto waitForStamp = [&] {
        for (int wait = 0; wait < 500 && state.GetImageStamp() != generation; ++wait) {
            DrainMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return state.GetImageStamp() == generation;
    };
    ASSERT_TRUE(waitForStamp());
    // The stamp is cleared only after the first wait has seen it. Clearing it sooner would let the
    // states from opening the list satisfy the second wait, and the notice would prove nothing.
    state.SetImageStamp(0);
    CCtrlTreeNotify expanded;
    expanded.control = &teachers;
    expanded.item = opened;
    expanded.header.idFrom = kTreeDropTreeId;
    expanded.header.code = TREEN_ITEMEXPANDED;
    Pane().SendMessage(WM_NOTIFY, kTreeDropTreeId, reinterpret_cast<LPARAM>(&expanded));
    EXPECT_TRUE(waitForStamp());
    // An unchanged generation means the other rows' stamps still match; a new one would make all
    // of them out of date.
    EXPECT_EQ(teachers.GetImageGeneration(), generation) << "the rest of the tree keeps its states";
    Tree().EndEdit(false, true, false, false);
}

// A group's students are chosen from the plain list, or arranged by groups or by subjects.
TEST_F(PropertyChoicesTest, AGroupsMembersAreOfferedByListByGroupsAndBySubjects)
{
    CObj* const group = First(kKindGroup);
    ASSERT_NE(group, nullptr);
    // The arrangement by subjects needs subjects in use, so the three tabs below depend on this.
    ASSERT_TRUE(School().IsKindUsed(kKindSubject));
    Show(3, CDataObjs(group->m_selfRef));
    ASSERT_NE(Row(kPropGroupStudents), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kPropGroupStudents), 2, true, 0));
    CCtrlDrop& drop = *Tree().GetEditDrop();
    CCtrlTree& list = *drop.GetDropTree();
    ASSERT_TRUE(drop.AreTabsVisible());
    CCtrlTabs& tabs = drop.GetTabs();
    ASSERT_EQ(tabs.GetTabCount(), 3);
    int active = -1;
    tabs.GetActiveTab(active);
    EXPECT_EQ(active, 0) << "the list first";
    CObjs& students = *School().GetObjs(kKindStudent);
    // The first page shows the student collection's own tree.
    EXPECT_EQ(list.GetDataTree(), &students.m_tree);
    tabs.SetActiveTab(1);
    // Making a tab active and showing its page are separate calls, and the list is examined after
    // both.
    drop.ShowActivePage();
    EXPECT_NE(list.GetDataTree(), &students.m_tree) << "the students under their groups";
    // Together with the check above, the grouped page must use a third tree, neither the
    // collection's nor the list's own.
    EXPECT_NE(list.GetDataTree(), list.GetOwnDataTree());
    Tree().EndEdit(false, true, false, false);

    // Opened again on a row without pages, the drop-down keeps none from before.
    constexpr int kLessonGroupsRow = kPropActivityTeachers + kKindGroup;
    Show(6, CDataObjs(First(kKindActivity)->m_selfRef));
    ASSERT_NE(Row(kLessonGroupsRow), nullptr);
    ASSERT_TRUE(Tree().EditItem(Row(kLessonGroupsRow), 2, true, 0));
    // The drop-down must be set up afresh for each row: three pages were offered before, and now
    // one control and no tabs.
    EXPECT_EQ(Tree().GetEditDrop()->GetCtrlCount(), 1);
    EXPECT_FALSE(Tree().GetEditDrop()->AreTabsVisible());
    Tree().EndEdit(false, true, false, false);
}

// While some term has dates, a lesson's days are chosen from the list or on a calendar of at most 365
// days.
TEST_F(PropertyChoicesTest, ALessonsDaysOfferACalendarOfAtMost365DaysUnlessTermsAreCycles)
{
    auto* const terms = dynamic_cast<CObjsSemesters*>(School().GetObjs(kKindTerm));
    CObj* const activity = First(kKindActivity);
    School().GetObjs(kKindActivity)->m_infos.Find(kPropDays)->m_bEnabled = true;
    Show(6, CDataObjs(activity->m_selfRef));
    ASSERT_NE(Row(kPropDays), nullptr);
    // The sample starts with terms that are cycles of days, which is the case without a calendar.
    ASSERT_TRUE(terms->AllTermsHaveDays());
    ASSERT_TRUE(Tree().EditItem(Row(kPropDays), 2, true, 0));
    EXPECT_EQ(Tree().GetEditDrop()->GetCtrlCount(), 1) << "cycles of days have no calendar";
    EXPECT_EQ(Tree().GetEditDrop()->GetTabs().GetTabCount(), 1);
    Tree().EndEdit(false, true, false, false);

    CDataObjs visible;
    terms->GetVisible(visible);
    // Marking the visible terms as deleted takes the cycles away. The row is then opened again
    // without showing the activity anew, so the choice of pages is made when the drop-down opens.
    for (int index = 0; index < visible.GetCount(); ++index)
        visible.GetPtrAt(index)->m_pObj->m_deleted = true;
    ASSERT_TRUE(Tree().EditItem(Row(kPropDays), 2, true, 0));
    CCtrlDrop& drop = *Tree().GetEditDrop();
    ASSERT_EQ(drop.GetCtrlCount(), 2);
    EXPECT_EQ(drop.GetTabs().GetTabCount(), 2);
    // The list is control 0 and the calendar control 1, matching the order of the tabs.
    auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop.GetCtrlWnd(1));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetMaxSelCount(), 365);

    // A date chosen on the calendar becomes the lesson's day of that date.
    drop.GetTabs().SetActiveTab(1);
    drop.ShowActivePage();
    const COleDateTime date(2027, 1, 5, 0, 0, 0);
    ASSERT_TRUE(calendar->SelectDates({date}));
    // Selecting a date doesn't store it; this notice, in the form a combo box sends, makes the
    // tree take the choice over.
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeDropTreeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(drop.GetField().m_hWnd));
    DrainMessages();
    CObjProperty days;
    // Read from the activity itself, so the check covers what was stored and not what the row
    // displays.
    activity->GetPropertyValue(days, kPropDays);
    CDataObjs chosen;
    days.CopyValueTo(&chosen);
    ASSERT_EQ(chosen.GetCount(), 1);
    // The calendar gives a date but the activity stores day objects, so the choice must have
    // become a dated day for 5 January 2027.
    const auto* const day = dynamic_cast<const CObjDay*>(chosen.GetPtrAt(0)->m_pObj);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->IsDated());
    EXPECT_EQ(day->m_date, date);
    Tree().EndEdit(false, true, false, false);
}

}  // namespace
}  // namespace test
