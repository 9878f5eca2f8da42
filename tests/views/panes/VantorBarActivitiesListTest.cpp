/*
 * Drives the real activities pane inside the real side pane and reads the result from the rows of
 * its list. Changes reach the list by calls on the pane, by steps of the undo journal or by
 * scripted mouse input, and part of the work is done by jobs on the view's queues. A test
 * therefore serves the queue, or pumps the input, before it compares rows. ShownRows tells what
 * the user sees and AllRows adds the hidden rows, which together show whether a row was hidden or
 * removed.
 */
#include "views/panes/VantorBarActivitiesList.h"

#include "tests/views/panes/TestListPanes.h"

#include "controls/ControlMessages.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "schedule/SchedSchedules.h"
#include "platform/ui/input/KeyState.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "views/panes/VantorBarActivities.h"

#include <algorithm>
#include <vector>

namespace test {
namespace {

// Each activity has its own teacher: A1 Tom's, A2 Tina's, A3 Ted's.
constexpr const wchar_t* kTaughtActivities =
    L"<A><a i=\"A1\" N=\"Art\" t=\"T1\"/><a i=\"A2\" N=\"Biology\" t=\"T2\"/><a i=\"A3\" N=\"Chess\" t=\"T3\"/></A>";

class ActivitiesListTest : public ListPaneTest<CVantorBarActivities, &CVantorPaneCreators::activities> {
protected:
    // Opens a week in which no two activities share a teacher, so choosing one teacher in the tree
    // leaves exactly one row.
    void OpenWeek() override
    {
        OpenTimetable({{L"T", kThreeTeachers}, {L"D", kOneWeek}, {L"L", kHourPeriods}, {L"A", kTaughtActivities}});
    }
    void SetUp() override
    {
        ListPaneTest::SetUp();
        if (HasFatalFailure())
            return;
        m_bar->SelectTab(CVantorBarActivitiesObjects::kTabActivities);
        // Asked for after the tab is selected. The jobs are then served, so a test starts with a
        // finished list.
        ASSERT_NE(ThePane().GetList(), nullptr);
        ServeJobs(0);
    }

    CVantorBarActivitiesList& List() const { return *ThePane().GetList(); }
    // For identifiers the school has; the result of the search is used as it comes.
    CObj& Object(const wchar_t* id) const { return *m_view->GetDoc()->GetSchool()->FindObjectById(id); }
    int RowOf(const wchar_t* id) const { return List().GetObjectRow(Object(id)); }
    // The identifiers of the rows that show, in order.
    CString ShownRows() const
    {
        CString rows;
        // Row 0 is the header, so the rows of objects start at 1. Each identifier is followed by a
        // space, the last one too, which is why the expected texts end in one.
        for (int row = 1; row <= List().GetRowCount(); ++row)
            if (const CObj* object = List().GetRowObject(row); object != nullptr && !List().GetCells().IsRowHidden(row))
                rows += object->m_strId + L" ";
        return rows;
    }
    // The rows' identifiers from the first to the last, hidden ones too.
    CString AllRows() const
    {
        CString rows;
        for (int row = 1; row <= List().GetRowCount(); ++row)
            if (const CObj* object = List().GetRowObject(row))
                rows += object->m_strId + L" ";
        return rows;
    }
    // A set S1 of two members M1 and M2, listed after the three activities.
    CObjSet& AddPair()
    {
        // The set has to exist before its members, because a member is given the set's reference
        // when it is constructed.
        CObjSet& set = AddSet(L"S1");
        set.m_strName = L"Pair";
        for (const wchar_t* id : {L"M1", L"M2"})
            AddActivity(id, &set);
        // Members and set went straight into the collection, so the list is built again before its
        // rows are read.
        List().Rebuild();
        ServeJobs(0);
        return set;
    }
    // Leaves the list to the caller: AddPair rebuilds it, and the test of inserted rows calls
    // InsertRow.
    CObjSet& AddSet(const wchar_t* id)
    {
        auto& collection = dynamic_cast<CObjsActivities&>(*m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity));
        auto* set = new CObjSet();
        set->m_strId = id;
        collection.m_sets.Add(set, true, nullptr, false);
        return *set;
    }
    CObjActivity& AddActivity(const wchar_t* id, CObjSet* set)
    {
        auto& collection = dynamic_cast<CObjsActivities&>(*m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity));
        // An empty reference makes an activity that belongs to no set.
        auto* activity = new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj());
        activity->m_strId = id;
        activity->m_strName = id;
        collection.Add(activity, true, nullptr, false);
        return *activity;
    }
    void ActivateScope(int scope) const
    {
        CVantorBarActivities& pane = ThePane();
        // The tabs carry their scope as a number stored in the data pointer, so the search needs
        // the same cast. The message sent next names no scope, so the tab must be active before
        // it.
        pane.m_tabs.SetActiveTab(pane.m_tabs.FindTabByData(reinterpret_cast<void*>(static_cast<INT_PTR>(scope))));
        pane.SendMessage(WM_APP_TAB_SELECTED, 0, 0);
    }
    CPoint ListPoint(int row, int col, CPoint offset) const
    {
        CPoint point(List().CalcRectFromRowCol(row, col).TopLeft() + offset);
        // The list measures in its own client coordinates, while the scripted mouse takes points
        // on the screen.
        List().ClientToScreen(&point);
        return point;
    }
    // The point of the grid's first body cell, on Tom's line: the head of its first day's block.
    CPoint TomsFirstCell() const
    {
        // Rows count from 0, so the number of fixed rows is also the index of the first row below
        // them: with two, the headers are rows 0 and 1 and the body starts at row 2. The 6 pixels
        // keep the point off the cell's border.
        CPoint point(m_grid->GetColLeft(1) + 6, m_grid->GetRowTop(m_grid->GetFixedRowCount()) + 6);
        m_grid->ClientToScreen(&point);
        return point;
    }
    // The lessons the document has of the activity in the week.
    int LessonCount(CObj& activity) const
    {
        int count = 0;
        // Adds up the five days, each taken whole, from minute 0 to minute 1440.
        for (const wchar_t* day : {L"D1", L"D2", L"D3", L"D4", L"D5"})
            count += m_view->GetDoc()
                         ->GetSchedules()
                         .GetActivityCells(&activity, CSchedTime(Obj(day), 0, 24 * 60), false, false, false, false, true)
                         .GetCount(false);
        return count;
    }
};

TEST_F(ActivitiesListTest, EveryActivityHasARowAndTheTreesScopeHidesTheActivitiesOfOtherResources)
{
    EXPECT_EQ(ShownRows(), L"A1 A2 A3 ");

    // T2 is Tina, who teaches A2 alone. The selection is handed over before the tree's scope is
    // switched on, and the scope is what uses it to hide rows.
    ThePane().OnTreeSelectionChanged(Objs({L"T2"}));
    ActivateScope(CVantorBarActivities::kScopeTree);
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A2 ");

    ActivateScope(CVantorBarActivities::kScopeAll);
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A1 A2 A3 ");
}

TEST_F(ActivitiesListTest, TheStateColumnIsShownAndHiddenByTheStripsButtonAndPaintsEveryRow)
{
    CVantorBarActivitiesList& list = List();
    EXPECT_FALSE(list.IsStateColumnShown()) << "hidden at first";
    ThePane().m_tabs.SendMessage(WM_APP_TABS_BUTTON_LAST, 0, 0);
    ThePane().SendMessage(WM_APP_TABS_BUTTON_LAST, 0, 0);
    ASSERT_TRUE(list.IsStateColumnShown());
    // Waits on queue 1 here, where the tests of the rows wait on queue 0.
    ServeJobs(1);
    // A cell with no control of its own reads as 0, so a single row left without the state control
    // fails the test.
    for (int row = 1; row <= list.GetRowCount(); ++row)
        EXPECT_EQ(list.LookupStyleRowCol(row, CVantorBarActivitiesList::kStateColumn).m_controlId.value_or(0),
                  static_cast<UINT>(20146))
            << row;
    ThePane().OnToggleStateColumn();
    EXPECT_FALSE(list.IsStateColumnShown());
}

TEST_F(ActivitiesListTest, TheModesSelectCellsOrWholeRowsAndTheRowsOfObjects)
{
    CVantorBarActivitiesList& list = List();
    EXPECT_FALSE(list.IsEditingMode()) << "drag-and-drop mode at first";
    list.SelectObjects(Objs({L"A1", L"A3"}), false);
    EXPECT_EQ(list.GetSelection().GetCount(), 2u) << "rows 1 and 3 are not one run";
    list.SelectObjects(Objs({L"A1", L"A2"}), false);
    ASSERT_EQ(list.GetSelection().GetCount(), 1u);
    // A1 and A2 are rows 1 and 2, which join into one range that ends at row 2.
    EXPECT_EQ(list.GetSelection()[0].m_nBottom, 2);

    // Sent to the pane, not to the side pane, so the mode changes for this list alone. 5317
    // switches back.
    ThePane().SendMessage(WM_COMMAND, 5316, 0);
    EXPECT_TRUE(list.IsEditingMode());
    EXPECT_FALSE(m_bar->IsEditingMode()) << "the side pane keeps its own mode";
    ThePane().SendMessage(WM_COMMAND, 5317, 0);
    EXPECT_FALSE(list.IsEditingMode());
}

TEST_F(ActivitiesListTest, APressOnTheRowHeaderInEditingModeDragsTheActivityOntoTheTimetableInOneStep)
{
    CVantorBarActivitiesList& list = List();
    list.SetEditingMode(true);
    // Worked out before the mouse moves, in screen coordinates, so that the press, the halfway
    // move and the release share one system.
    const CPoint target = TomsFirstCell();
    CObj& art = Object(L"A1");
    ASSERT_EQ(LessonCount(art), 0);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // Kept so that the whole drag can be shown to add one step, however many moves it took.
    const int steps = journal.GetUndoCount();

    // Column 0 is the row header, the part of the row that serves as a drag handle.
    const CPoint press = ListPoint(RowOf(L"A1"), 0, CPoint(10, 4));
    MoveTo(press);
    Press(press);
    PumpUntilIdle();
    ASSERT_TRUE(m_view->m_bDragging);
    EXPECT_EQ(list.GetSelectedObjects(), Objs({L"A1"})) << "the dragged rows are selected";
    // A stop halfway gives the drag a move between the press and the target. From (100, 300) to
    // (500, 100) it lies at (300, 200).
    MoveTo(CPoint((press.x + target.x) / 2, (press.y + target.y) / 2));
    MoveTo(target);
    PumpUntilIdle();
    Release(target);
    PumpUntilIdle();
    DrainMessages();

    EXPECT_FALSE(m_view->m_bDragging);
    // Fatal, because the title and the undo below refer to the newest step, which without this one
    // would belong to something else.
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_EQ(LessonCount(art), 1) << "one new lesson";

    // If the lesson goes with this undo, it was made inside the counted step and not beside it.
    journal.Undo(false);
    DrainMessages();
    EXPECT_EQ(LessonCount(art), 0);
}

TEST_F(ActivitiesListTest, TheRowHeaderIsAHandleAndAPlainCellIsNot)
{
    EXPECT_TRUE(List().IsDragHandle(RowOf(L"A1"), 0));
    EXPECT_FALSE(List().IsDragHandle(RowOf(L"A1"), CVantorDbActivitiesList::kFirstDataColumn));
    EXPECT_FALSE(List().IsDragHandle(0, 0)) << "the header row";
    // A refused start has two sides: the call returns false, and the view's dragging flag stays
    // off.
    EXPECT_FALSE(List().BeginDragActivities(RowOf(L"A1"), CVantorDbActivitiesList::kFirstDataColumn));
    EXPECT_FALSE(m_view->m_bDragging);
}

TEST_F(ActivitiesListTest, ARightClickOnACellOpensTheMenuWithoutSchedulingByPatternWhileNoRecurrenceIsInUse)
{
    CObjs* const activities = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
    // Switched off directly, so that the menu opened below is built with no recurrence property in
    // use.
    for (const int property : {kPropPeriods, kPropStartTime, kPropEndTime, kPropTimes, kPropDays})
        if (CObjPropertyInfo* const info = activities->m_infos.Find(property))
            info->m_bEnabled = false;
    ASSERT_FALSE(m_view->HasRecurrenceProperties());

    const CPoint cell = ListPoint(RowOf(L"A2"), CVantorDbActivitiesList::kFirstDataColumn, CPoint(6, 4));
    MoveTo(cell);
    Press(cell, MouseButton::Right);
    // The menu's loop takes the key and closes, choosing nothing.
    Tap(m_frame->GetSafeHwnd(), VK_ESCAPE);
    // The menu's own loop runs inside this call, so the Escape has to be waiting before it starts.
    PumpUntilIdle();
    Release(cell, MouseButton::Right);
    PumpUntilIdle();

    const CVantorActivitiesMenu* const menu = List().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> commands;
    for (int position = 0; position < menu->GetPopup()->GetMenuItemCount(); ++position)
        commands.push_back(menu->GetPopup()->GetMenuItemID(position));
    // Looks for the one entry that must be missing. The first and last commands are the same with
    // and without recurrence, and they show that this is the activities' menu.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 5339u), 0);
    EXPECT_EQ(commands.front(), 5316u);
    EXPECT_EQ(commands.back(), 5589u);
}

TEST_F(ActivitiesListTest, RenamingAMemberOfASetRebuildsTheSetsRows)
{
    CObjSet* const set = &AddPair();
    CVantorBarActivitiesList& list = List();
    ASSERT_NE(RowOf(L"S1"), 0);
    // The set must have a head row before the change, or the comparison at the end would have
    // nothing to check.
    ASSERT_TRUE(list.IsSetHeadRow(RowOf(L"S1")));
    // The step renamed the member; the set's name changed with no notice of its own.
    Object(L"M2").m_strName = L"Renamed";
    set->m_strName = L"Pair of two";
    // The list is told about the member alone. The head row of its set has to follow from the
    // membership when the change is applied.
    list.RefreshProperty(Object(L"M2"), kPropName);
    ThePane().OnChangeApplied();
    const CVantorDbActivitiesList::SetRowLayout layout = list.GetSetRowLayout();
    // Column 0 is the row header, so 0 here means that the layout has no column for the name.
    ASSERT_NE(layout.name.first, 0);
    EXPECT_EQ(list.GetCells().GetValue(RowOf(L"S1"), layout.name.first), L"Pair of two") << "the set's rows written again";
}

TEST_F(ActivitiesListTest, AnActivityAddedThroughTheJournalGetsItsRowAndItsUndoHidesIt)
{
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"New", 0, RECT{}));
    // Made between BeginStep and EndStep, so that the undo and redo below act on this activity.
    CObjActivity* const made = m_view->GetDoc()->NewActivity(Objs({L"T1"}), CDataObjs(), false, 1, false);
    ASSERT_NE(made, nullptr);
    journal.EndStep();
    DrainMessages();
    ServeJobs(0);
    // Added after no other object, it goes to the top.
    const CString withNew = made->m_strId + L" A1 A2 A3 ";
    // The new identifier is not known beforehand, so the expected text is put together from the
    // activity itself and reused after the undo and the redo.
    EXPECT_EQ(ShownRows(), withNew);

    journal.UndoLastStep();
    DrainMessages();
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A1 A2 A3 ");
    EXPECT_EQ(AllRows(), withNew) << "the row stays, hidden";

    // Redo has to bring back the hidden row. A second row for the same activity would put its
    // identifier in the text twice.
    journal.RedoLastStep();
    DrainMessages();
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), withNew);
}

TEST_F(ActivitiesListTest, ADeletedActivityHidesItsRowAndItsUndoShowsItUnlessTheScopeHidesIt)
{
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // Deletes as a step of the journal by setting a property. The object stays in the school, so
    // the undo can find it and its row can show again.
    const auto deleteActivity = [&](const wchar_t* id) {
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Delete", 0, RECT{}));
        Object(id).SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        journal.EndStep();
        DrainMessages();
        ServeJobs(0);
    };
    deleteActivity(L"A2");
    EXPECT_EQ(ShownRows(), L"A1 A3 ");
    // The filter keeps it hidden while it is deleted.
    List().StartFilterJob(1, 0);
    // A new run of the filter must not bring back a row whose activity is still deleted, although
    // the scope would let it show.
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A1 A3 ");
    journal.UndoLastStep();
    DrainMessages();
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A1 A2 A3 ");

    // Tom's activities only: Tina's comes back into the list hidden.
    ThePane().OnTreeSelectionChanged(Objs({L"T1"}));
    ActivateScope(CVantorBarActivities::kScopeTree);
    ServeJobs(0);
    // A2 now has two reasons to be hidden, the scope and the deletion. The undo removes just the
    // second, so the row must stay hidden.
    deleteActivity(L"A2");
    journal.UndoLastStep();
    DrainMessages();
    ServeJobs(0);
    EXPECT_EQ(ShownRows(), L"A1 ");
}

TEST_F(ActivitiesListTest, AnInsertedRowKeepsTheSetsBlocksWhole)
{
    CObjSet& set = AddPair();
    ASSERT_EQ(AllRows(), L"A1 A2 A3 S1 M1 M2 ");
    enum class Added { activity, member, set };
    // The cases build on one another: each expected text is the starting point of the next, so a
    // case cannot be moved or left out alone.
    const struct InsertCase {
        const wchar_t* id;
        Added added;
        // The object the new row is asked to go below; null asks for the top. The request gives
        // way where it would break a set: N3, asked for below M1, lands after M2, the last row of
        // the block.
        const wchar_t* below;
        const wchar_t* rows;
    } cases[] = {
        {L"N1", Added::activity, nullptr, L"N1 A1 A2 A3 S1 M1 M2 "},  // at the top
        {L"N2", Added::activity, L"A1", L"N1 A1 N2 A2 A3 S1 M1 M2 "},
        {L"N3", Added::activity, L"M1", L"N1 A1 N2 A2 A3 S1 M1 M2 N3 "},  // not inside another set's block
        {L"N4", Added::activity, L"S1", L"N1 A1 N2 A2 A3 S1 M1 M2 N4 N3 "},
        {L"M3", Added::member, L"S1", L"N1 A1 N2 A2 A3 S1 M3 M1 M2 N4 N3 "},  // first of its set
        {L"M4", Added::member, L"A1", L"N1 A1 N2 A2 A3 S1 M3 M1 M2 M4 N4 N3 "},  // never outside it
        {L"S2", Added::set, L"M3", L"N1 A1 N2 A2 A3 S1 M3 M1 M2 M4 S2 N4 N3 "},
    };
    for (const InsertCase& c : cases) {
        // The cast gives both branches the common type CObj&, which the conditional operator
        // needs.
        CObj& added = c.added == Added::set ? static_cast<CObj&>(AddSet(c.id))
                                            : AddActivity(c.id, c.added == Added::member ? &set : nullptr);
        // The object is already in the collection here, and InsertRow alone gives it a row, with
        // no rebuild and no job to wait for.
        List().InsertRow(added, c.below != nullptr ? &Object(c.below) : nullptr);
        EXPECT_EQ(AllRows(), c.rows) << c.id;
    }
    EXPECT_TRUE(List().IsSetHeadRow(RowOf(L"S2")));
    // The inserted rows show at once, before any filter job has run.
    EXPECT_EQ(ShownRows(), AllRows());
    CVantorDbActivitiesList::SetBlock block;
    ASSERT_TRUE(List().GetSetBlock(RowOf(L"S1"), block));
    // S1 is now row 6 and its members M3, M1, M2 and M4 are rows 7 to 10, so the difference is 10
    // - 6 = 4. S2 follows in row 11.
    EXPECT_EQ(block.last - block.head, 4) << "every member in the block";
    EXPECT_EQ(RowOf(L"S2"), block.last + 1);
}

}  // namespace
}  // namespace test
