/*
 * Sends the timetable view the notices that other parts of the program send it, and checks which
 * refreshes it asks for. CNoticedView overrides the view's refresh entries so that they only
 * record their arguments, and CNoticesActivitiesList does the same for the activities list in the
 * side pane. A test prepares objects or an undo step, passes their addresses through Send or
 * SendStep, and then reads the records. SendMessage returns only when the notice is handled, so
 * the results can be read at once. Records pile up over a test, so they are cleared before a
 * notice whose effects are counted. The later fixtures add recorded steps, the undo and redo menu
 * items and changes to the institution's vocabulary.
 */
#include "tests/views/TestTimetableWindow.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/menu/CtrlMenuItemTexts.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/Schedule.h"
#include "schedule/seams/SchedPostToViews.h"
#include "schedule/seams/SchedRecalcRecord.h"
#include "tests/app/TestShownTip.h"
#include "tests/views/TestListSidePane.h"
#include "tests/support/mfc/ThreadPump.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// One UpdateGrid request as the view made it.
struct NoticesGridRequest {
    // Kept only to compare with the browse a grid shows; it is not owned here.
    CSchedBrowse* browse;
    int steps;
    bool threaded;
    // This and the next field say only whether a pointer was passed. The pointers themselves are
    // not kept, as they may not outlive the call.
    bool cells;
    bool ranges;
};

// The timetable view with the refresh jobs' entries and the activities list's handler noted.
class CNoticedView : public CVantorView {
    // The fixture names the view by its runtime class, and MFC can create an object that way only
    // for a class declared like this.
    DECLARE_DYNCREATE(CNoticedView)

public:
    using CVantorView::UpdateGrid;

    // One entry for each call, in call order, so the size tells how many grids were refreshed and
    // not just that one was.
    std::vector<NoticesGridRequest> requests;
    int allGrids = 0;
    std::vector<std::pair<CObj*, bool>> changedObjects;  // with a time
    std::vector<std::pair<CObj*, int>> activityCells;
    // The answer WaitForPendingJobs gives; a test sets it to false to play jobs that did not
    // finish.
    bool jobsDone = true;

protected:
    int UpdateGrid(CSchedBrowse& browse, int steps, bool threaded, const CSchedCellPtr* cells,
                   CGridCellRanges* ranges) override
    {
        // Nothing is drawn and 0 is returned. The grid therefore keeps its content, and the tests
        // see the request and not its result.
        requests.push_back({&browse, steps, threaded, cells != nullptr, ranges != nullptr});
        return 0;
    }
    void RefreshAllGrids() override { ++allGrids; }
    void RefreshChangedObject(const CDataObj& object, const CSchedTime* time) override
    {
        // Stores the plain object pointer, so entries are compared by identity, with a flag for
        // whether the refresh was limited to a time.
        changedObjects.emplace_back(object.m_pObj, time != nullptr);
    }
    void OnActivityPropertyChanged(CObj* object, int column) override { activityCells.emplace_back(object, column); }
    bool WaitForPendingJobs() override { return jobsDone; }
};

IMPLEMENT_DYNCREATE(CNoticedView, CVantorView)

// An owning record that says when it goes.
class CNoticesOwnedRecord : public CUtilWorkingThreadMessageData {
public:
    // The first argument makes the record an owning one, which the receiver deletes. Send passes
    // false there because its record lives on the stack.
    explicit CNoticesOwnedRecord(bool& gone) : CUtilWorkingThreadMessageData(true, 0), m_gone(gone) {}
    ~CNoticesOwnedRecord() override { m_gone = true; }

private:
    // Refers to a local of the test, which has to outlive the record, since the destructor writes
    // to it.
    bool& m_gone;
};

// A recalculation's record that says when its last reference went.
class CNoticesRecalc : public CSchedRecalcRecord {
public:
    explicit CNoticesRecalc(bool& gone) : m_gone(gone) {}
    ~CNoticesRecalc() override { m_gone = true; }

private:
    bool& m_gone;
};

// The activities list, with the columns it shows and what it was asked.
class CNoticesActivitiesList : public CVantorActivitiesList {
public:
    // The column numbers that ShowsColumn says yes to. It starts empty, so a list without
    // preparation shows no column.
    std::set<int> columns;
    std::set<int> kindsWithRows;
    std::vector<int> markedKinds;
    // Calls as short words in the order they came, so that a single comparison checks both what
    // was asked and in which order.
    std::vector<std::string> calls;

    void SetFrozen(bool frozen) override { calls.push_back(frozen ? "freeze" : "thaw"); }
    void Refresh() override { calls.push_back("refresh"); }
    void SetRedraw(bool redraw) override
    {
        // Keeps the present state for IsRedrawOn as well as the history. The view can thus ask
        // whether redraw was on, and the test can see each switch.
        redrawOn = redraw;
        redraws.push_back(redraw);
    }
    // Each object counts as having a row, so a missing refresh in these tests cannot be put down
    // to a missing row.
    bool HasRow(const CObj&) const override { return true; }
    bool ShowsColumn(int column) const override { return columns.contains(column); }
    int FindPropertyColumn(int, int) const override { return -1; }
    bool HasKindRows(int kind) const override { return kindsWithRows.contains(kind); }
    void MarkKindRows(int kind) override { markedKinds.push_back(kind); }
    void MarkRow(const CObj&) override {}
    void RefreshRow(const CObj&) override { calls.push_back("row"); }
    void RefreshCell(const CObj&, int column) override { calls.push_back("cell " + std::to_string(column)); }
    void RefreshProperty(const CObj&, int) override {}
    void Resort() override {}
    void MoveToSet(CObj&, CObj* oldSet, CObj* newSet) override
    {
        // An old set without a new one is written as "set from -", both together as "set from to",
        // and a new one alone as "set - to".
        calls.push_back(std::string("set ") + (oldSet != nullptr ? "from" : "-") + (newSet != nullptr ? " to" : " -"));
    }
    void MoveRows(const CDataObjs& objects, bool up) override
    {
        calls.push_back((up ? "up " : "down ") + std::to_string(objects.GetCount()));
    }
    void SelectObjects(const CDataObjs& objects, bool scroll) override
    {
        // The number of objects comes first and " scrolled" only when scrolling was asked for, so
        // "select 2" also states that the list was not to scroll.
        calls.push_back("select " + std::to_string(objects.GetCount()) + (scroll ? " scrolled" : ""));
    }
    bool IsRedrawOn() const override { return redrawOn; }
    void Rebuild() override { calls.push_back("rebuild"); }

    bool redrawOn = true;
    std::vector<bool> redraws;
};

class VantorViewNoticesTest : public TimetableWindowTest {
protected:
    VantorViewNoticesTest() : TimetableWindowTest(RUNTIME_CLASS(CNoticedView)) {}
    void SetUp() override
    {
        // A fatal failure inside OpenTimetable leaves only that function. The macro passes it on,
        // so SetUp does not go on with a view that was never made.
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        view = dynamic_cast<CNoticedView*>(m_view);
        ASSERT_NE(view, nullptr);
        // Opening the timetable may already have asked for refreshes, so the counts start from
        // zero here. The records of changed objects and activity cells are not reset; a test that
        // compares them whole clears them itself.
        view->requests.clear();
        view->allGrids = 0;
    }
    void TearDown() override
    {
        // The stand-in goes before the view could ask it anything more.
        m_view->m_pObjectsBar.reset();
    }

    // Each slot holds the address of an argument and not its value. The view reads through it and
    // can also write an answer back, as it does into the bool of the day schedules' notice.
    LRESULT Send(int operation, std::initializer_list<void*> slots)
    {
        // The record may live on the stack because SendMessage returns only after the view has
        // handled it, and because the false keeps the view from deleting it.
        CUtilWorkingThreadMessageData data(false, 0);
        // Slots that are not named keep what the constructor gave them. The list must not be
        // longer than m_slots, as copy does not check the end of its target.
        std::copy(slots.begin(), slots.end(), data.m_slots.begin());
        return view->SendMessage(WM_APP_THREAD_CALL, static_cast<WPARAM>(operation), reinterpret_cast<LPARAM>(&data));
    }
    void SendStep(int operation, const CSchedUndoDepth& step)
    {
        // The slot needs the address of a pointer to the step, so the pointer gets a variable of
        // its own.
        const CSchedUndoDepth* pointer = &step;
        Send(operation, {&pointer});
    }
    CNoticesActivitiesList& InstallList()
    {
        // The pane works on the fixture's own list, so the reference returned here is the one a
        // test prepares and later reads.
        m_view->m_pObjectsBar = std::make_unique<TestListSidePane>(list);
        return list;
    }

    CNoticedView* view = nullptr;
    CNoticesActivitiesList list;
};

TEST_F(VantorViewNoticesTest, CodesAboveTheLastChangeNothingAndAnOwningRecordIsDeletedWhateverItsCode)
{
    // Three codes beyond the last one and two known ones. Of the five only kOpRefreshViews may
    // refresh the grids, but the record must be gone after each.
    for (const int code : {kOpLastViewOperation + 1, 100, 0x7fff, kOpRefreshViews, kOpFilePresenceChanged}) {
        SCOPED_TRACE(code);
        view->allGrids = 0;
        bool gone = false;
        // Allocated with new because the view is to delete it; the test itself never does.
        auto* record = new CNoticesOwnedRecord(gone);
        EXPECT_EQ(view->SendMessage(WM_APP_THREAD_CALL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(record)), 0);
        EXPECT_TRUE(gone);
        EXPECT_EQ(view->allGrids, code == kOpRefreshViews ? 1 : 0);
        EXPECT_TRUE(view->requests.empty());
    }
}

TEST_F(VantorViewNoticesTest, APostedRecalculationLetsGoOfTheReferenceItsMessageCarries)
{
    for (const int code : {kOpChangesRecalculated, kOpConflictsRecalculated}) {
        SCOPED_TRACE(code);
        bool gone = false;
        auto* recalc = new CNoticesRecalc(gone);
        recalc->AddRef();
        PostToViews(std::vector<HWND>{view->m_hWnd}, code, *recalc);
        // The test gives up its own reference while the message is still waiting in the queue. The
        // false says that this was not the last one, so the object must still be alive until the
        // pump.
        EXPECT_FALSE(recalc->Release()) << "the message still holds its reference";
        // Handling the posted message releases its reference, and with that the destructor sets
        // the flag.
        PumpThroughThread();
        EXPECT_TRUE(gone);
    }
}

TEST_F(VantorViewNoticesTest, TheReleaseOfAJobDropsTheGridsJobReferenceAndAnEmptySlotIsIgnored)
{
    // The job names the grid itself, whose window may have gone with its tab.
    CGridCells* grid = m_view->m_gridView.GetGrid();
    ASSERT_NE(grid, nullptr);
    // The true counts the reference as one of a job, which GetPendingJobCount shows as 1; the
    // notice has to bring it back to 0.
    grid->AddRef(true);
    ASSERT_EQ(grid->GetPendingJobCount(), 1);
    BYTE job = 1;
    Send(kOpReleaseGridJob, {&grid, &job});
    EXPECT_EQ(grid->GetPendingJobCount(), 0);
    // The first slot is null here and not the address of a null pointer, so the view must test the
    // slot before it reads through it.
    Send(kOpReleaseGridJob, {nullptr, &job});
    EXPECT_EQ(m_view->m_gridView.GetGrid(), grid);
}

TEST_F(VantorViewNoticesTest, ReloadingDaySchedulesWaitsForTheJobsAndAnswersWhetherItMay)
{
    for (const bool done : {true, false}) {
        view->jobsDone = done;
        // Starts as the opposite of the expected answer. A view that left the slot untouched would
        // fail in both passes.
        bool agreed = !done;
        Send(kOpRefreshDaySchedules, {&agreed});
        EXPECT_EQ(agreed, done);
    }
}

TEST_F(VantorViewNoticesTest, OptionsRefreshTheGridsOfTheTimetablePageOnly)
{
    Send(kOpOptionsChanged, {});
    EXPECT_EQ(view->allGrids, 1);
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    Send(kOpOptionsChanged, {});
    // Still 1: on the reports page the second notice adds no refresh.
    EXPECT_EQ(view->allGrids, 1);
    // The thread's next view opens where this one was left.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
}

// The cases follow one order of choice. With rows of the teacher's kind, those are marked and no
// cell is refreshed. Otherwise column 76 is taken if it is shown, and only without it do 82 and 84
// get their turn: {76, 82, 77} gives 76 alone, {82, 84, 77} gives 82 and 84, and {77} gives
// nothing.
TEST_F(VantorViewNoticesTest, RenamingATeacherRefreshesTheTeacherColumnOfItsActivitiesOrElseTheOtherRoles)
{
    CObj* teacher = Obj(L"T1").m_pObj;
    ASSERT_NE(teacher, nullptr);
    CObj first(kKindActivity);
    CObj second(kKindActivity);
    // The two activities are locals linked to the teacher by hand, one in each of its lists, so
    // the test covers both lists.
    teacher->m_activities = CDataObjs(CDataObj(&first));
    teacher->m_activitiesTagged = CDataObjs(CDataObj(&second));
    const struct {
        std::set<int> columns;
        std::set<int> kindsWithRows;
        std::vector<int> refreshed;
        std::vector<int> marked;
    } cases[] = {
        {{76, 82, 77}, {}, {76}, {}},
        {{82, 84, 77}, {}, {82, 84}, {}},
        {{77}, {}, {}, {}},
        {{76}, {kKindTeacher}, {}, {kKindTeacher}},
    };
    CNoticesActivitiesList& stand = InstallList();
    int propId = kPropName;
    for (const auto& test : cases) {
        stand.columns = test.columns;
        stand.kindsWithRows = test.kindsWithRows;
        stand.markedKinds.clear();
        view->activityCells.clear();
        Send(kOpObjectPropertyChanged, {&teacher, &propId});
        std::vector<std::pair<CObj*, int>> expected;
        // The expected order is column by column, and within a column the teacher's own activity
        // before the tagged one. The vectors are compared whole, so a change of that order fails
        // as well.
        for (const int column : test.refreshed) {
            expected.emplace_back(&first, column);
            expected.emplace_back(&second, column);
        }
        EXPECT_EQ(view->activityCells, expected);
        EXPECT_EQ(stand.markedKinds, test.marked);
    }
    // Another property of the teacher that no column shows.
    stand.columns = {76};
    stand.kindsWithRows.clear();
    view->activityCells.clear();
    propId = kPropEnabled;
    Send(kOpObjectPropertyChanged, {&teacher, &propId});
    EXPECT_TRUE(view->activityCells.empty());
    // The teacher belongs to the document and outlives the two local activities, so the links to
    // them must be cut before they go.
    teacher->m_activities = CDataObjs();
    teacher->m_activitiesTagged = CDataObjs();
}

TEST_F(VantorViewNoticesTest, AnActivitysRowTextsAreWrittenInTheColumnsTheListShowsInTheirOrder)
{
    CNoticesActivitiesList& stand = InstallList();
    // A std::set holds these as 76, 273, 274, yet the calls are expected as 274 and then 273. The
    // order is therefore the view's own, and the shown column 76 is left alone.
    stand.columns = {273, 274, 76};
    CObj activity(kKindActivity);
    CObj* pointer = &activity;
    Send(kOpRefreshActivityRowTexts, {&pointer});
    EXPECT_EQ(stand.calls, (std::vector<std::string>{"cell 274", "cell 273"}));
    stand.calls.clear();
    // This time the slot is valid but the pointer it leads to is null; the view must ignore that
    // too.
    pointer = nullptr;
    Send(kOpRefreshActivityRowTexts, {&pointer});
    EXPECT_TRUE(stand.calls.empty());
}

TEST_F(VantorViewNoticesTest, AStepFreezesTheActivitiesListAndItsEndThawsAndRefreshesIt)
{
    CNoticesActivitiesList& stand = InstallList();
    Send(kOpUndoStepBegun, {});
    Send(kOpUndoStepEnded, {});
    // The thaw has to come before the refresh, and the comparison of the whole list checks that
    // order.
    EXPECT_EQ(stand.calls, (std::vector<std::string>{"freeze", "thaw", "refresh"}));
}

// Rows moved by the user's own step stay selected, by another's not; the list's redraw comes back
// only when it was on; an activity's set change and a sorted tree reach the list.
TEST_F(VantorViewNoticesTest, MovedActivitiesAreSelectedWhenTheUsersOwnStepIsOpenAndSetChangesAndSortsReachTheList)
{
    CNoticesActivitiesList& stand = InstallList();
    CObj first(kKindActivity);
    CObj second(kKindActivity);
    CDataObjs moved;
    moved.Add(first.m_selfRef);
    moved.Add(second.m_selfRef);
    bool up = true;
    Send(kOpActivitiesMoved, {&moved, &up});
    EXPECT_EQ(stand.calls, (std::vector<std::string>{"up 2"})) << "no step open";
    // Redraw is off during the move and on again after it, as it was on before.
    EXPECT_EQ(stand.redraws, (std::vector<bool>{false, true}));

    stand.calls.clear();
    stand.redraws.clear();
    CSchedUndo& undo = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(undo.BeginStep(nullptr, L"Move Up", 0, RECT{}));
    // Beginning a step tells the views and so may reach the list as well; only the calls of the
    // move are to be counted.
    stand.calls.clear();
    // With redraw already off the view must not switch it on afterwards, so a single false is
    // expected and no true.
    stand.redrawOn = false;
    Send(kOpActivitiesMoved, {&moved, &up});
    // Copied before EndStep, whose own notices could add further calls to the list.
    const std::vector<std::string> inStep = stand.calls;
    undo.EndStep(false);
    EXPECT_EQ(inStep, (std::vector<std::string>{"up 2", "select 2"}));
    EXPECT_EQ(stand.redraws, (std::vector<bool>{false})) << "its redraw was off";

    // The last argument marks the step as received from another user. The rows still move, but
    // they must not be selected.
    ASSERT_TRUE(undo.BeginStep(nullptr, L"Move Up", 0, RECT{}, true));
    stand.calls.clear();
    Send(kOpActivitiesMoved, {&moved, &up});
    const std::vector<std::string> inReceived = stand.calls;
    undo.EndStep(false);
    EXPECT_EQ(inReceived, (std::vector<std::string>{"up 2"})) << "another user's step";

    stand.calls.clear();
    CObj* activity = &first;
    // The activity leaves a set and enters none, which the list writes as "set from -".
    CObj* oldSet = &second;
    CObj* newSet = nullptr;
    Send(kOpActivityMovedSet, {&activity, &oldSet, &newSet});
    Send(kOpActivityTreeSorted, {});
    EXPECT_EQ(stand.calls, (std::vector<std::string>{"set from -", "rebuild"}));
}

// An activity edit takes its number from m_recalcCount and needs a rectangle; moved lessons take
// theirs from m_lessonRecalcCount and do without one. A count of 3 gives "3 cells" and a count of
// 1 the singular, while a count of 0 or another title gives no tip.
TEST_F(VantorViewNoticesTest, TheAppliedTipCountsTheCellsOfAnActivityEditOrOfMovedLessons)
{
    // The tip's delay runs on this clock, so the test moves the time forward itself and does not
    // depend on the machine's speed.
    ManualClock clock;
    // The title is read from the phrases and not spelled out, so the step carries the wording the
    // program itself uses.
    const CString activity = GetPhrase(3842);
    const struct {
        const wchar_t* title;
        int recalc;
        int lessons;
        bool rect;
        const wchar_t* tip;  // null: none
    } cases[] = {
        {activity, 3, 0, true, L"Applied to 3 cells."},
        {activity, 1, 0, true, L"Applied to 1 cell."},
        {activity, 3, 0, false, nullptr},
        {L"Rooms", 3, 0, true, nullptr},
        {L"Drag and Drop", 0, 2, false, L"Applied to 2 cells."},
        {activity, 0, 0, true, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const char*>(CStringA(test.title)) << " " << test.recalc);
        // The tip of the case before is removed and its messages are handled, or a case that
        // expects none could find it.
        HideTip();
        PumpThroughThread();
        CSchedUndoDepth step;
        step.m_title = test.title;
        step.m_recalcCount = test.recalc;
        step.m_lessonRecalcCount = test.lessons;
        if (test.rect)
            step.m_rect = {100, 100, 160, 130};
        SendStep(kOpStepTip, step);
        WaitOnClock(clock, 100);
        CCtrlTip* const tip = ShownTip();
        if (test.tip == nullptr) {
            EXPECT_EQ(tip, nullptr);
            continue;
        }
        ASSERT_NE(tip, nullptr);
        // Searches for the text inside the tip, so further words around it do no harm.
        EXPECT_NE(tip->Text().Find(test.tip), -1) << static_cast<const char*>(CStringA(tip->Text()));
    }
    HideTip();
}

class VantorViewStepAppliedTest : public VantorViewNoticesTest {
protected:
    // A step that recorded the property of the teacher.
    static void Record(CSchedUndoDepth& step, CObj& object, int propId)
    {
        // The data must be created first, as GetData is used right below to fill it.
        step.CreateData();
        // The step stores the value from before the change. The new one is simply what the object
        // holds now.
        step.GetData()->m_objects[&object].Add(CObjPropertyNoValueCompare(propId, CObjPropertyValue(L"old")));
        step.GetData()->m_objectOrder.push_back(&object);
    }
    CGridCells* Grid() const { return m_view->GetTabGrid(0); }
};

// A name or short name can stand in the text of a cell, so its change asks for steps value 7,
// while the enabled state, which no text uses, asks for 4. In both cases one request goes to the
// grid, without cells to select.
TEST_F(VantorViewStepAppliedTest, APropertyTheCellTextsUseRefreshesEveryGridFullyAndAnUnusedOneOnlyItsCells)
{
    CObj* const teacher = Obj(L"T1").m_pObj;
    ASSERT_NE(Grid(), nullptr);
    const struct {
        int propId;
        int steps;
    } cases[] = {{kPropName, 7}, {kPropShortName, 7}, {kPropEnabled, 4}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.propId);
        view->requests.clear();
        CSchedUndoDepth step;
        Record(step, *teacher, test.propId);
        SendStep(kOpStepApplied, step);
        ASSERT_EQ(view->requests.size(), 1u);
        // The request must name the browse that the grid shows at present, not merely one that
        // belongs to a tab.
        EXPECT_EQ(view->requests[0].browse, Grid()->m_pCurrentBrowse);
        EXPECT_EQ(view->requests[0].steps, test.steps);
        EXPECT_FALSE(view->requests[0].cells);
    }
}

TEST_F(VantorViewStepAppliedTest, TabsSharingAGridRefreshItOnceWithTheBrowseItShows)
{
    CGridCells* const grid = Grid();
    ASSERT_NE(grid, nullptr);
    // The new tab gets the browse of the first and shares its grid, which the assertion below
    // confirms. Going through the tabs one by one would then refresh that grid twice.
    const int second = m_view->AddBrowseTab(*m_view->GetTabBrowse(0));
    ASSERT_EQ(m_view->GetTabGrid(second), grid);
    CSchedUndoDepth step;
    SendStep(kOpStepApplied, step);
    // The step is empty, with no recorded data at all, and even so one refresh is expected.
    ASSERT_EQ(view->requests.size(), 1u);
    EXPECT_EQ(view->requests[0].browse, grid->m_pCurrentBrowse);
}

TEST_F(VantorViewStepAppliedTest, AnUndoSelectsItsRangesInItsOwnGridAtOnceAndAReceivedStepRedraws)
{
    CGridCells* const grid = Grid();
    ASSERT_NE(grid, nullptr);
    m_view->m_pActiveGrid = nullptr;  // not the active grid: refreshed on a working thread unless selecting
    // Only an undo in the grid it was made in selects, and then it runs at once on the calling
    // thread. An undo from elsewhere, a received step and an ordinary step pass neither cells nor
    // ranges and may run on a working thread.
    const struct {
        bool inverse;
        bool received;
        bool ownGrid;
        bool select;
        bool threaded;
    } cases[] = {
        {true, false, true, true, false},
        {true, false, false, false, true},
        {false, true, false, false, true},
        {false, false, true, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.inverse << test.received << test.ownGrid);
        view->requests.clear();
        CSchedUndoDepth step;
        step.m_inverse = test.inverse;
        step.m_received = test.received;
        // The owner of the step's browse names the grid in which the step was made; left unset,
        // the step belongs to no grid shown here.
        if (test.ownGrid)
            step.m_browse.m_owner = grid;
        SendStep(kOpStepApplied, step);
        ASSERT_EQ(view->requests.size(), 1u);
        EXPECT_EQ(view->requests[0].cells, test.select);
        EXPECT_EQ(view->requests[0].ranges, test.select);
        EXPECT_EQ(view->requests[0].threaded, test.threaded);
        EXPECT_EQ(view->requests[0].steps, 4);
    }
}

TEST_F(VantorViewStepAppliedTest, AnUndoWithoutCellsSelectsTheRangesItLeftInItsOwnGridOnly)
{
    CGridCells* const grid = Grid();
    ASSERT_NE(grid, nullptr);
    // Makes the grid large enough for the range from (2, 2) to (3, 4), whatever the timetable
    // opened with.
    grid->SetRowCount(6);
    grid->SetColCount(6);
    auto left = std::make_shared<CGridCellRanges>();
    left->AddRange(CGridCellRange(2, 2, 3, 4));
    for (const bool ownGrid : {false, true}) {
        SCOPED_TRACE(ownGrid);
        // Each pass starts without a selection, so the second cannot succeed on what the first one
        // left.
        grid->SetSelection(CGridCellRanges(), false, 0, nullptr);
        CSchedUndoDepth step;
        step.m_inverse = true;
        step.m_rangesAfter = left;
        if (ownGrid)
            step.m_browse.m_owner = grid;
        SendStep(kOpStepApplied, step);
        // The grid keeps its selection in normalized form, so a copy is brought into that form for
        // the comparison, and the ranges shared with the step stay untouched.
        CGridCellRanges expected(*left);
        expected.NormalizePrimary();
        // One line for both passes: in its own grid the selection must equal the expected one, in
        // the other pass it must differ.
        EXPECT_EQ(grid->GetSelection() == expected, ownGrid);
    }
}

// A recorded change of a teacher's groups has to refresh the teacher's cells, and without a time,
// as the membership is not bound to one slot.
TEST_F(VantorViewStepAppliedTest, TheMembersOfAChangedGroupListRefreshTheirCells)
{
    CObj* const teacher = Obj(L"T1").m_pObj;
    CObj group(kKindGroup);
    CSchedUndoDepth step;
    step.CreateData();
    CObjPropertyValue old;
    step.GetData()->m_objects[teacher].Add(CObjPropertyNoValueCompare(kPropTeacherGroups, old));
    SendStep(kOpStepApplied, step);
    ASSERT_FALSE(view->changedObjects.empty());
    EXPECT_EQ(view->changedObjects[0], std::make_pair(teacher, false));
}

TEST_F(VantorViewStepAppliedTest, EveryRecordedSlotRefreshesTheCellsOfItsSchedulesObjectInItsTime)
{
    CObj* const teacher = Obj(L"T1").m_pObj;
    CObj day(kKindDay);
    CSchedule* const schedule = m_view->GetDoc()->GetSchedules().GetSchedule(CDataObj(teacher), true);
    ASSERT_NE(schedule, nullptr);
    CSchedUndoDepth step;
    step.CreateData();
    // The recorded cells are kept by schedule and then by slot. The two slots lie on the same day,
    // at 2 and 5, so they are separate entries.
    auto& slots = step.GetData()->m_cells[schedule];
    slots.emplace(CSchedSlot(CDataObj(&day), 2), CSchedSlotCell());
    slots.emplace(CSchedSlot(CDataObj(&day), 5), CSchedSlotCell());
    view->changedObjects.clear();
    SendStep(kOpStepApplied, step);
    // One refresh for each slot, both for the object that owns the schedule and both with a time.
    // As the two entries are equal, the order in which the slots are visited does not matter.
    EXPECT_EQ(view->changedObjects, (std::vector<std::pair<CObj*, bool>>{{teacher, true}, {teacher, true}}));
    ASSERT_EQ(view->requests.size(), 1u);
    EXPECT_EQ(view->requests[0].steps, 4);
}

TEST_F(VantorViewStepAppliedTest, AStudentMovedBetweenGroupsRefreshesTheRowsOfTheGroupsActivitiesWhileTheirCountsShow)
{
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    // Group and activity are allocated with new and handed to the institution's collections; the
    // test does not delete them. The student stays a local, as only the step refers to it.
    auto* const group = new CObj(kKindGroup);
    group->m_strId = L"G1";
    school.GetObjs(kKindGroup)->Add(group, false, nullptr, false);
    auto* const activity = new CObjActivity(CDataObj());
    activity->m_strId = L"A1";
    // This link is the way to the row: the step names the student, its old value names the group,
    // and the group leads to the activity.
    activity->m_groups = CDataObjs(group->m_selfRef);
    school.GetObjs(kKindActivity)->Add(activity, false, nullptr, false);
    CObj student(kKindStudent);
    CNoticesActivitiesList& stand = InstallList();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // The same step runs twice, and only the shown column differs, so the single row refresh
        // in the second pass is due to that column.
        stand.columns = shown ? std::set<int>{kPropActivityStudentsTotal} : std::set<int>{};
        stand.calls.clear();
        CSchedUndoDepth step;
        step.CreateData();
        // The old value lists the group while the student now has none, so for the view the
        // student has left G1.
        step.GetData()->m_objects[&student].Add(
            CObjPropertyNoValueCompare(kPropStudentGroups, CObjPropertyValue(CDataObjs(group->m_selfRef))));
        SendStep(kOpStepApplied, step);
        // Only "row" entries are counted, since a step may ask the list for other things too.
        EXPECT_EQ(std::ranges::count(stand.calls, "row"), shown ? 1 : 0);
    }
}

class VantorViewUndoCommandsTest : public VantorViewNoticesTest {
protected:
    // The update of the item as the menu asks it.
    class CMenuItemState : public CCmdUI {
    public:
        // Item id and menu are what an update handler works with, so filling them by hand replaces
        // the menu bar's own update round.
        CMenuItemState(UINT id, CMenu& menu)
        {
            m_nID = id;
            m_pMenu = &menu;
        }
        void Enable(BOOL on) override { enabled = on != FALSE; }
        // False until a handler calls Enable with a true value, so an item that no handler answers
        // counts as disabled.
        bool enabled = false;
    };

    CString ItemText(UINT id)
    {
        CString text;
        menu.GetMenuString(id, text, MF_BYCOMMAND);
        return text;
    }
    bool Update(UINT id)
    {
        CMenuItemState state(id, menu);
        // The way MFC itself asks for an item's state: the command goes to the view with
        // CN_UPDATE_COMMAND_UI, and the null handler info lets the handler run and not just be
        // looked up.
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.enabled;
    }

    void SetUp() override
    {
        VantorViewNoticesTest::SetUp();
        // A small menu of the fixture's own, so the changed item texts can be read without
        // touching the menu of the window.
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 3922, L"Undo");
        menu.AppendMenu(MF_STRING, 3923, L"Redo");
    }
    void TearDown() override
    {
        menu.DestroyMenu();
        VantorViewNoticesTest::TearDown();
    }

    CMenu menu;
};

// Goes through one step's life: none, done, undone and redone. At each stage the item's text, its
// state and its entry in g_mapMenuItemTexts have to agree, and the entry must go as soon as the
// item has no step to name.
TEST_F(VantorViewUndoCommandsTest, TheItemsNameTheStepsTitlesAndWithoutAStepAreDisabledWithTheirOwnTexts)
{
    EXPECT_FALSE(Update(3922));
    EXPECT_FALSE(Update(3923));
    EXPECT_EQ(ItemText(3922), L"Undo");
    EXPECT_FALSE(g_mapMenuItemTexts.Contains(3922));

    CSchedUndo& undo = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(undo.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
    CObj* const teacher = Obj(L"T1").m_pObj;
    // Recorded before the name changes, because the record keeps the value the object has at this
    // moment; that is how the undo gets back to "Tom".
    undo.RecordObject(*teacher, kPropName);
    teacher->m_strName = L"Tim";
    ASSERT_TRUE(undo.EndStep());
    ASSERT_EQ(undo.GetUndoCount(), 1);

    EXPECT_TRUE(Update(3922));
    EXPECT_EQ(ItemText(3922), L"Undo \"Rename\"");
    EXPECT_TRUE(g_mapMenuItemTexts.Contains(3922));
    EXPECT_FALSE(Update(3923));

    m_view->SendMessage(WM_COMMAND, 29519, 0);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(teacher->m_strName, L"Tom");
    // Nothing is left to undo, and the update itself has to remove the map's entry, as the next
    // line checks.
    EXPECT_FALSE(Update(3922));
    EXPECT_FALSE(g_mapMenuItemTexts.Contains(3922));
    EXPECT_TRUE(Update(3923));
    EXPECT_EQ(ItemText(3923), L"Redo \"Rename\"");

    m_view->SendMessage(WM_COMMAND, 3923, 0);
    EXPECT_EQ(teacher->m_strName, L"Tim");
    EXPECT_FALSE(Update(3923));
    EXPECT_FALSE(g_mapMenuItemTexts.Contains(3923));
    // The map is global and outlives the test, so no entry for this item may be left for the tests
    // after it.
    g_mapMenuItemTexts.Remove(3922);
}

TEST_F(VantorViewNoticesTest, ChoosingADepartmentWritesItAsTheFilesNoteInTheRecentListAndAllDepartmentsClearIt)
{
    const CString path = m_view->GetDoc()->GetFileDesc().m_strPath;
    CUtilRecentList& recent = m_frame->GetMDIClient().GetRecentFiles();
    // Shows that the opened file stands first in the recent list, so the note read below is looked
    // up for an entry that exists.
    ASSERT_EQ(recent.GetAt(0).m_path, path);
    m_view->GetDoc()->SetCurrentDepartment(L"Science");
    EXPECT_EQ(recent.GetNote(path), L"Science");
    // Each choice of a department refreshes the grids once, so the count goes from 0 to 1 here and
    // to 2 after the second.
    EXPECT_EQ(view->allGrids, 1);
    m_view->GetDoc()->SetCurrentDepartment(CString());
    EXPECT_EQ(recent.GetNote(path), L"");
    EXPECT_EQ(view->allGrids, 2);
}

class VantorViewVocabularyTest : public VantorViewNoticesTest {
protected:
    // The institution's entries, told to the views in one notice.
    void SetPhrases(std::initializer_list<std::pair<UINT, CString>> entries)
    {
        CObjSchool& school = *m_view->GetDoc()->GetSchool();
        std::vector<UINT> changed;
        for (const auto& [phrase, text] : entries) {
            school.m_vocabulary.SetPropertyValue(
                CObjProperty(CLangVocabulary::PropertyOfPhrase(phrase), CObjPropertyValue(text)));
            changed.push_back(phrase);
        }
        // Told only after all the entries are set, so a view that reads several of them sees them
        // all new, and the grids are refreshed once and not once for each entry.
        school.OnVocabularyChanged(&changed);
    }
    bool Shown(CCtrlCaption& caption, UINT button) { return caption.GetButton(button)->IsWindowVisible() != FALSE; }
};

TEST_F(VantorViewVocabularyTest, SwitchingAKindOffHidesItsButtonsOnBothStripsAndRefreshesEveryGrid)
{
    // A kind's switch is found by adding the kind to 3854, and its text "0" or "1" turns the kind
    // off or on.
    constexpr UINT kRoomsSwitch = 3854 + kKindRoom;
    ASSERT_TRUE(Shown(m_view->m_caption, 20401));
    SetPhrases({{kRoomsSwitch, L"0"}});
    EXPECT_FALSE(Shown(m_view->m_caption, 20401));
    EXPECT_FALSE(Shown(m_view->m_reportCaption, 20426));
    // The button of another kind must stay, or hiding the whole strip would pass the test as well.
    EXPECT_TRUE(Shown(m_view->m_caption, 20404));
    EXPECT_EQ(view->allGrids, 1);
    SetPhrases({{kRoomsSwitch, L"1"}});
    EXPECT_TRUE(Shown(m_view->m_caption, 20401));
    EXPECT_EQ(view->allGrids, 2);
    // Another phrase changes no grid.
    SetPhrases({{2577, L"Tutor"}});
    EXPECT_EQ(view->allGrids, 2);
}

TEST_F(VantorViewVocabularyTest, AStepThatSetsAnEntryTellsTheInstitutionSoItsKindSwitchTakesEffect)
{
    constexpr UINT kRoomsSwitch = 3854 + kKindRoom;
    CLangVocabulary& vocabulary = m_view->GetDoc()->GetSchool()->m_vocabulary;
    const int propId = CLangVocabulary::PropertyOfPhrase(kRoomsSwitch);
    ASSERT_TRUE(Shown(m_view->m_caption, 20401));
    // As an undo leaves it: the entry is set and only the step says so.
    vocabulary.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(L"0")));
    // Still shown: setting the entry alone tells nobody. This proves that the step below, and not
    // the assignment, hides the button.
    EXPECT_TRUE(Shown(m_view->m_caption, 20401));
    CSchedUndoDepth step;
    step.CreateData();
    // The step carries the old text "1" while the vocabulary already holds "0", just as after an
    // undo has put its values in place.
    step.GetData()->m_objects[&vocabulary].Add(CObjPropertyNoValueCompare(propId, CObjPropertyValue(L"1")));
    step.GetData()->m_objectOrder.push_back(&vocabulary);
    SendStep(kOpStepApplied, step);
    EXPECT_FALSE(Shown(m_view->m_caption, 20401));
    EXPECT_EQ(view->allGrids, 1);
}

TEST_F(VantorViewVocabularyTest, EveryResourceAndActivityRowIsWrittenAgain)
{
    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    // Fills the tree first, so that the teacher has a node whose text can be spoiled and checked.
    teachers.RefreshTree(&teachers.m_tree);
    CObj* const teacher = Obj(L"T1").m_pObj;
    CDataTreeNode* const node = teacher->FindTreeNode(&teachers.m_tree);
    ASSERT_NE(node, nullptr);
    const CString name = node->GetItem().GetText();
    // A wrong text is planted in the row. If the notice did not write the rows again, it would
    // still be there at the end.
    node->GetItem().SetText(CDataStringID(L"stale"));
    SetPhrases({{2577, L"Tutor"}});
    EXPECT_EQ(node->GetItem().GetText(), name);
}

TEST_F(VantorViewVocabularyTest, TheResourceKindButtonsStandInTheInstitutionsKindOrderEachInAPlaceOfItsOwn)
{
    // Subject, group, student, teacher, room and equipment with their order entries.
    const UINT buttons[] = {29501, 20405, 20406, 20404, 20401, 20402};
    // Matched to the buttons by index, so orders[0] holds the place of buttons[0].
    const UINT orders[] = {235, 231, 234, 230, 232, 233};
    CCtrlCaption& caption = m_view->m_caption;
    std::vector<int> lefts;
    for (const UINT button : buttons)
        lefts.push_back(caption.GetElementRect(button).left);
    // Sorted, the left edges number the places on the strip from 0 to 5. They are taken once,
    // before any change, and later positions are measured against them.
    std::ranges::sort(lefts);
    const auto setOrder = [&](const std::array<const wchar_t*, 6>& entries) {
        SetPhrases({{orders[0], entries[0]}, {orders[1], entries[1]}, {orders[2], entries[2]},
                    {orders[3], entries[3]}, {orders[4], entries[4]}, {orders[5], entries[5]}});
    };
    const auto placeOf = [&](UINT button) {
        // An edge that is not one of the six gives 6, which no expectation accepts, so a button
        // moved off its places is noticed.
        return std::ranges::find(lefts, caption.GetElementRect(button).left) - lefts.begin();
    };
    // Beyond 5 counts as 5, below 0 as 0.
    setOrder({L"9", L"-1", L"1", L"2", L"3", L"4"});
    // The first button has 9, which counts as 5 and puts it last. The others have -1, counted as
    // 0, and then 1 to 4, so the button at index 1 stands at place 0 and the one at index 5 at
    // place 4.
    for (std::size_t index = 0; index < std::size(buttons); ++index)
        EXPECT_EQ(placeOf(buttons[index]), index == 0 ? 5 : static_cast<long>(index) - 1) << buttons[index];
    // Equal entries, as while the order is being rewritten, keep every button apart, in the strip's order.
    setOrder({L"0", L"0", L"0", L"0", L"0", L"0"});
    // With all entries equal the order of the array above decides, so button and place have the
    // same index. Two buttons on one place would fail, as only one of them could match.
    for (std::size_t index = 0; index < std::size(buttons); ++index)
        EXPECT_EQ(placeOf(buttons[index]), static_cast<long>(index)) << buttons[index];
}

}  // namespace
}  // namespace test
