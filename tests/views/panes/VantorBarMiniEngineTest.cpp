// The automatic mode from the view: the mode strip builds the solver pane's engine, Solve All runs it
// on the window's thread and writes the timetable back in one step that Undo takes back, and the
// grids show the lessons placed.
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/message/IntelliHelpDlg.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoVantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoEngine.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cells/GridCells.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "schedule/SchedSchedules.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestTimetableWindow.h"
#include "tests/views/panes/TestPaneBars.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorConstraintSolverCommands.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// The least that lets a window enter the automatic mode: the strip that switches modes and the
// mini bar that holds the solver pane. The tables here are handed over by address, so they live at
// namespace scope.
inline const CVantorViewCreators kSolverStripAndBar{.modeStrip = &CreateModeStrip, .miniBar = &CreateMiniBar};
// Without a mini bar there is nowhere for the solver pane to be, even though kSolverPaneMakers
// still names its creator.
inline const CVantorViewCreators kSolverStripOnly{.modeStrip = &CreateModeStrip};
inline const CVantorPaneCreators kSolverPaneMakers{.solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};
// Adds the side pane, whose tabs a refusal brings forward and whose constraints tab supplies the
// selection for Solve.
inline const CVantorViewCreators kSolverWithSidePane{
    .modeStrip = &CreateModeStrip, .sidePane = &CreateSidePaneBar, .miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kSolverAndSidePaneMakers{.objects = kAllPanes.objects,
                                                          .activities = kAllPanes.activities,
                                                          .solverNotice = &ShowSolverNotice,
                                                          .solver = &CreateSolverPane};
constexpr int kConstraintsPartlyOnline = 2;
// Here the constraints tab gets its real pane, because the tests using it read the list's rows and
// select in it.
inline const CVantorPaneCreators kSolverAndConstraints{
    .constraints = &MakeVantorBarConstraints, .solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};

// Two days of four periods, two teachers, and five lessons of three activities, none placed yet.
constexpr const wchar_t* kSolverWeek =
    L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1, 2\" dates=\"0\"><w i=\"W1\" N=\"Week\" y=\"Y1\">"
    L"<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/><d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/></w></y></D>";
// Four one-hour periods from 8:00 to 12:00 on both days give each teacher 2 x 4 = 8 free cells.
// The case with too many lessons exceeds that by one.
constexpr const wchar_t* kSolverPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/><l i=\"P4\" N=\"4\" M=\"M1\" I=\"11:00\" E=\"12:00\"/>"
    L"</M></B></L>";
constexpr const wchar_t* kSolverTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/></T>";
// K is the number of lessons: Tom has 2 + 2 = 4 and Ann 1, five in all. The tests check these
// totals, so a change here has to be carried into them.
constexpr const wchar_t* kSolverActivities =
    L"<A><a i=\"A1\" t=\"T1\" K=\"2\"/><a i=\"A2\" t=\"T1\" K=\"2\"/><a i=\"A3\" t=\"T2\" K=\"1\"/></A>";

// A timetable lacking what the engine needs, the side-pane tab and object kind where it is entered, and
// the tip's text.
struct SolverPaneRefusal {
    const char* name;
    // This lack lies in the loaded parts, so it is chosen before the timetable opens; the other
    // two are made by damage on the open view.
    bool activitiesWithoutResources;
    // A plain function pointer, so the lambdas in the table must not capture. It has to run before
    // the switch to the automatic mode, which is when the engine looks at the timetable.
    void (*damage)(CVantorView& view);
    int tab;
    int kind;
    UINT tipText;
};

// Each entry takes away one thing the engine needs and leaves the others whole, so the tab and the
// tip can be put down to that one lack.
std::vector<SolverPaneRefusal> SolverPaneRefusals()
{
    return {
        {"no days", false,
         [](CVantorView& view) {
             // The engine's days come from the active browse's filter. Emptying its terms and days
             // is enough, and the document keeps its own days.
             view.m_pActiveBrowse->m_filter.m_terms = CDataObjs();
             view.m_pActiveBrowse->m_filter.m_days = CDataObjs();
         },
         CVantorBarActivitiesObjects::kTabResources, kKindDay, 6196},
        {"no periods", false,
         [](CVantorView& view) {
             // The array holds pointers to the school's own periods; they are marked deleted and
             // stay in the collection.
             CArray<CObj*> periods;
             view.GetDoc()->GetSchool()->GetObjs(kKindPeriod)->GetObjArray(periods);
             for (INT_PTR i = 0; i < periods.GetSize(); ++i)
                 periods[i]->m_deleted = true;
         },
         CVantorBarActivitiesObjects::kTabResources, kKindPeriod, 6197},
        {"no activity with a resource", true, [](CVantorView&) {}, CVantorBarActivitiesObjects::kTabActivities, kKindActivity, 6198},
    };
}

// Opens a small school and finds its solver pane, then gives the tests ways to switch the mode and
// to read lessons from the document and from the grid. A test that closes the window itself must
// set m_view to null, or the destructor would close it a second time.
class SolverPaneTest : public TimetableWindowTest {
protected:
    // The window closes before the creators are cleared. A null m_view means that no window was
    // opened or that the test has already closed it.
    ~SolverPaneTest() override
    {
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // The defaults make a timetable the engine accepts. The creators are set before the window
    // opens, as it is built with them. m_pane may come out null, as it does when there is no mini
    // bar. A fatal failure in here leaves just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE too.
    void OpenSchool(const CVantorViewCreators& views = kSolverStripAndBar,
                    CParts parts = {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kSolverActivities}},
                    const CVantorPaneCreators& panes = kSolverPaneMakers)
    {
        SetVantorViewCreators(&views);
        SetVantorPaneCreators(&panes);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable(parts));
        m_pane = FindSolverPane(*m_view);
    }

    // The activity loaded in the first branch names no teacher, so it has lessons to place but no
    // resource. OpenSchool comes last in both branches, so a fatal failure inside it reaches the
    // caller's check without more code running.
    void OpenRefused(const SolverPaneRefusal& refusal, const CVantorViewCreators& views, const CVantorPaneCreators& panes)
    {
        if (refusal.activitiesWithoutResources)
            OpenSchool(views,
                       {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", L"<A><a i=\"A1\" K=\"2\"/></A>"}},
                       panes);
        else
            OpenSchool(views, {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kSolverActivities}},
                       panes);
    }

    // Tom's week, the grid the run's lessons show in.
    void ShowTom()
    {
        // The days go in both as the browse's own and flagged as selected. They matter beyond the
        // display, since the active browse's days are also the ones Lessons() walks.
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1", L"D2"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        ASSERT_EQ(m_view->m_pActiveBrowse->m_objectKind, kKindTeacher);
    }

    // Keeps the page and changes the mode alone. A refusal is not reported here, so tests read the
    // mode back from the view.
    void SwitchMode(int mode) { m_view->SetPageAndMode(m_view->GetViewPage(), mode); }

    // The grids' refresh jobs, threaded or not, given ten seconds to end.
    void ServeUntilNoJobs()
    {
        // Jobs may be finishing on other threads, so the list is locked for each count and
        // released again before messages are served.
        CListThreads& list = m_view->GetThreadList(CVantorView::kGridJobList);
        const auto queued = [&list] {
            CUtilThreadSafeLock guard(list);
            return list.GetCount();
        };
        // The first round runs even with an empty list, because a message still waiting may be
        // what queues a job. The sleep lets worker threads go on; 10000 rounds of at least 1 ms
        // make the ten seconds, after which the wait ends without a failure.
        for (int round = 0; round < 10000 && (round == 0 || queued() > 0); ++round) {
            DrainMessages();
            ::Sleep(1);
        }
        // Takes what the last job posted between the previous drain and the count reaching zero.
        DrainMessages();
    }

    // Every lesson of the engine's days, by activity and time.
    std::multiset<std::wstring> Lessons()
    {
        // A multiset, so two lessons of one activity at the same time count as two, and a lesson
        // placed twice shows in the size.
        std::multiset<std::wstring> lessons;
        CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
        CArray<CObj*> activities;
        m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->GetObjArray(activities);
        const CDataObjs& days = m_view->m_pActiveBrowse->m_filter.m_days;
        for (INT_PTR a = 0; a < activities.GetSize(); ++a) {
            for (int d = 0; d < days.GetCount(); ++d) {
                // Minutes 0 to 1440 cover the whole day. A lesson of A1 at 8:00 on the first day
                // becomes the entry A1@0:480, the middle number being the day's position in the
                // filter and not its id.
                const CSchedCellPtr cells =
                    schedules.GetCells(activities[a]->m_selfRef, CSchedTime(days.GetAt(d), 0, 1440), CSchedCellQuery{});
                for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                    lessons.insert(std::wstring(static_cast<LPCTSTR>(activities[a]->m_strId)) + L"@" +
                                   std::to_wstring(d) + L":" + std::to_wstring(cell->m_time.m_start));
            }
        }
        return lessons;
    }

    // The lessons the active grid shows against those its positions hold; both counted.
    std::pair<int, int> ShownAndHeld()
    {
        // The grids are refreshed by queued jobs; read earlier, the grid could still show the
        // state before the change.
        ServeUntilNoJobs();
        CGridCells* const grid = m_view->GetBrowseGrid(*m_view->m_pActiveBrowse);
        int shown = 0;
        int held = 0;
        // Header rows and columns are skipped. For each position the document's cells are counted
        // into held, without those that have no activity, and the grid's inner cells into shown.
        // Equal sums mean the grid has caught up with the timetable.
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
                const CSchedCellPtr cells = m_view->GetGridPositionCells(*m_view->m_pActiveBrowse, row, col);
                for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                    held += cell->m_activity.IsNull() ? 0 : 1;
                // A position may have no text cell at all; it then adds nothing to shown.
                if (const CGridTextCell* const text = grid->GetCell(row, col, false))
                    shown += static_cast<int>(text->m_innerCells.GetCount());
            }
        }
        return {shown, held};
    }

    // Belongs to the open window. It dangles once that window closes, until the next OpenSchool
    // looks it up again.
    CVantorBarMiniEngine* m_pane = nullptr;
};

TEST_F(SolverPaneTest, SolveAllInTheAutomaticModePlacesTheLessonsInOneStepThatUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    ASSERT_NO_FATAL_FAILURE(ShowTom());
    ASSERT_NE(m_pane, nullptr);
    const std::multiset<std::wstring> before = Lessons();
    // Taken before the switch, so that both attaching the engine and the run are measured against
    // it: no step for the first, exactly one for the second.
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();

    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeAutomatic);
    ASSERT_NE(m_pane->GetEngine(), nullptr);
    EXPECT_TRUE(m_pane->IsEngineReady());
    EXPECT_GT(m_pane->GetWantedHeight(), 39 + 50);
    EXPECT_TRUE(m_pane->IsWindowVisible()) << "the solver page is shown alone";
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps) << "attaching writes nothing";
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty()) << "the automatic mode's notice";

    // The run takes place on this thread inside the command, so SendMessage returns when the run
    // is over and the results can be checked without waiting.
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);

    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_TRUE(m_pane->m_solveAll.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), GetPhrase(3610));
    const std::multiset<std::wstring> after = Lessons();
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after.size(), 5U) << "every lesson is placed";
    const auto [shown, held] = ShownAndHeld();
    EXPECT_EQ(shown, held) << "the grid shows what the run wrote";
    // The active browse shows Tom alone, so Ann's lesson is missing from this count: 2 + 2 = 4 of
    // the five placed.
    EXPECT_EQ(held, 4) << "Tom's four lessons";

    // The mode is left before Undo, so the step is taken back with no engine attached.
    SwitchMode(CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_pane->GetEngine(), nullptr) << "leaving the mode releases the engine";
    journal.Undo(false);
    EXPECT_EQ(Lessons(), before);
    // The grid has to follow the undo as it followed the run, so the two counts are compared
    // again, now without placed lessons.
    const auto [shownAgain, heldAgain] = ShownAndHeld();
    EXPECT_EQ(shownAgain, heldAgain);
}

TEST_F(SolverPaneTest, SwitchingBackBuildsANewEngineAndTheCurrentModeAgainKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    const CAutoEngine* const first = m_pane->GetEngine();
    ASSERT_NE(first, nullptr);
    // Choosing the mode that is already on must not rebuild: the pointer stays the same, and with
    // it the engine's state.
    SwitchMode(CVantorThreadView::kModeAutomatic);
    EXPECT_EQ(m_pane->GetEngine(), first);
    SwitchMode(CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_pane->GetEngine(), nullptr);
    auto* const bar = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->m_tabs.IsTabShown(CVantorBarMini::kTabSolver));
    SwitchMode(CVantorThreadView::kModeAutomatic);
    // Checked against null and not against the first engine: that one has been released, and a new
    // one may well be allocated at the same address.
    EXPECT_NE(m_pane->GetEngine(), nullptr);
    EXPECT_TRUE(m_pane->IsEngineReady());
}

TEST_F(SolverPaneTest, WithoutASolverPaneTheAutomaticModeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverStripOnly));
    EXPECT_EQ(m_pane, nullptr);
    SwitchMode(CVantorThreadView::kModeAutomatic);
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
}

TEST_F(SolverPaneTest, AnAutomaticModeThatAnotherWindowHoldsIsRefusedWithoutATipOfThePanesOwn)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    CSchedUndoVantorDoc& reservation = m_view->GetDoc()->GetUndoDocument();
    // The number just has to differ from this thread's, so the document takes the mode as held by
    // another window. Zero, set right after the switch, means that nobody holds it.
    reservation.SetAutomaticOwner(GetCurrentThreadId() + 1);
    HideTip();
    SwitchMode(CVantorThreadView::kModeAutomatic);
    reservation.SetAutomaticOwner(0);
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_pane->GetEngine(), nullptr);
    DrainMessages();
    // FromHandlePermanent finds windows already wrapped by an MFC object in this thread and gives
    // null for others, so the cast is also null when there is no tip. A tip from elsewhere is
    // allowed, provided it has none of the pane's own texts.
    if (const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()))) {
        for (const UINT refusal : {6196U, 6197U, 6198U, 3784U})
            EXPECT_EQ(tip->Text().Find(GetPhrase(refusal)), -1) << refusal;
    }
    HideTip();
    // The document's own message, to wait for the other window, goes before the vocabulary it draws with.
    std::vector<HWND> messages;
    // With a null parent this goes through the top-level windows. The callback cannot capture, so
    // the vector's address travels in the last parameter.
    EnumChildWindows(
        nullptr,
        [](HWND window, LPARAM found) -> BOOL {
            if (dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(window)) != nullptr)
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&messages));
    EXPECT_EQ(messages.size(), 1U) << "the wait for the other window's user";
    // Destroyed after the enumeration and not within it, so the set of windows does not change
    // while it is being walked.
    for (const HWND message : messages)
        ::DestroyWindow(message);
    DrainMessages();
}

TEST_F(SolverPaneTest, ATimetableWithoutDaysPeriodsOrScheduledActivitiesRefusesTheAutomaticMode)
{
    for (const SolverPaneRefusal& c : SolverPaneRefusals()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenRefused(c, kSolverStripAndBar, kSolverPaneMakers));
        // The timetable opens whole and is damaged afterwards, so the refusal comes from the check
        // made at the switch and not from loading.
        c.damage(*m_view);
        SwitchMode(CVantorThreadView::kModeAutomatic);
        EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
        EXPECT_EQ(m_pane->GetEngine(), nullptr);
        HideTip();
        m_frame->CloseDocumentWindow();
        DrainMessages();
        // The next pass may fail before it has a window; the destructor must not find the closed
        // one here.
        m_view = nullptr;
    }
}

// Each refusal brings forward the side-pane tab where the missing objects are entered, with its tip.
TEST_F(SolverPaneTest, EachRefusalBringsTheSidePanesTabOfTheMissingObjectsForwardWithItsTip)
{
    for (const SolverPaneRefusal& c : SolverPaneRefusals()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenRefused(c, kSolverWithSidePane, kSolverAndSidePaneMakers));
        auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(sidePane, nullptr);
        // Starts on the tab that is not expected, so the final check can pass only if the refusal
        // moved it. For missing days, whose tab is the resources, the activities tab is chosen
        // first.
        sidePane->SelectTab(c.tab == CVantorBarActivitiesObjects::kTabActivities ? CVantorBarActivitiesObjects::kTabResources
                                                                                 : CVantorBarActivitiesObjects::kTabActivities);
        c.damage(*m_view);
        // Cleared after the tab was chosen by hand, so what is found below was told during the
        // refusal.
        g_told.clear();
        SwitchMode(CVantorThreadView::kModeAutomatic);
        EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
        EXPECT_EQ(sidePane->GetActiveTab(), c.tab);
        // Activities have a tab of their own, while days and periods share the resources tab,
        // which must also be told the kind to show.
        if (c.kind != kKindActivity) {
            EXPECT_NE(std::find(g_told.begin(), g_told.end(), "objects kind " + std::to_string(c.kind)), g_told.end());
        }
        // The tip may appear a little after the refusal, so it is given up to 50 x 10 ms, half a
        // second.
        for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            ::Sleep(10);
            DrainMessages();
        }
        const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        ASSERT_NE(tip, nullptr);
        EXPECT_NE(tip->Text().Find(GetPhrase(c.tipText)), -1);
        HideTip();
        m_frame->CloseDocumentWindow();
        DrainMessages();
        m_view = nullptr;
    }
}

TEST_F(SolverPaneTest, AReleaseInsideStopDuringTheRunEndsItAndWritesBackWhatItHas)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_NE(m_pane->GetEngine(), nullptr);
    // Taken by the run, while Stop is the pane's one button.
    CRect stop;
    // The rectangle is read and the click made ahead of the command, since SendMessage below does
    // not come back until the run is over. The run finds the click waiting and handles it in its
    // own message loop.
    m_pane->m_stop.GetWindowRect(&stop);
    Click(stop.CenterPoint());

    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);

    // The engine can still be asked because the view stays in the automatic mode after a stopped
    // run; leaving the mode would release it.
    EXPECT_TRUE(m_pane->GetEngine()->IsRunStopRequested());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    EXPECT_TRUE(m_pane->m_solveAll.IsWindowVisible());
    // A stopped run still records its step, under the same title as one that ran to its end.
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoTitle(), GetPhrase(3610));
}

TEST_F(SolverPaneTest, ClosingTheDocumentWindowDuringARunStopsTheRunAndClosesOnceItHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_NE(m_pane->GetEngine(), nullptr);
    CFrameWnd* const window = m_view->GetParentFrame();
    ASSERT_NE(window, nullptr);
    // The handle is kept because the frame object may be gone with its window, while IsWindow can
    // be asked about a bare handle at any time.
    const HWND handle = window->GetSafeHwnd();
    // Taken by the run's own loop, where closing would destroy the pane and its engine under it.
    window->PostMessage(WM_CLOSE);

    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);

    // Reading the pane here depends on the close being put off: had the window gone during the
    // run, the pane and its engine would have gone with it.
    EXPECT_TRUE(m_pane->GetEngine()->IsRunStopRequested());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_TRUE(::IsWindow(handle)) << "still open as the run returns";
    // The postponed close is carried out by the message loop, so the window disappears in this
    // drain and not before.
    DrainMessages();
    EXPECT_FALSE(::IsWindow(handle)) << "closed once the run has ended";
    m_view = nullptr;
}

TEST_F(SolverPaneTest, AModelWithContradictionsIsUsedOnlyWhenTheUserContinues)
{
    // Nine lessons of Ann's in eight periods.
    constexpr const wchar_t* kTooMany = L"<A><a i=\"A1\" t=\"T1\" K=\"2\"/><a i=\"A3\" t=\"T2\" K=\"9\"/></A>";
    const struct {
        int answer;
        int mode;
        bool ready;
    } cases[] = {{CAutoEngine::kCancelAnswer, CVantorThreadView::kModeInteractive, false},
                 {CAutoEngine::kContinueAnswer, CVantorThreadView::kModeAutomatic, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Has to exist before the switch, which raises the question and waits for its answer;
        // without it the test would hang there. A new one per case keeps the count of questions at
        // one.
        AnsweringMessageWindow question(c.answer);
        ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverStripAndBar, {{L"D", kSolverWeek}, {L"L", kSolverPeriods},
                                                                {L"T", kSolverTeachers}, {L"A", kTooMany}}));
        SwitchMode(CVantorThreadView::kModeAutomatic);
        EXPECT_EQ(question.shown.size(), 1U);
        // Cancelling leaves the view in the interactive mode with a pane that wants no height and
        // has no texts; continuing gives a working engine in spite of the contradiction.
        EXPECT_EQ(m_view->GetScheduleMode(), c.mode);
        EXPECT_EQ(m_pane->IsEngineReady(), c.ready);
        EXPECT_EQ(m_pane->GetWantedHeight() > 0, c.ready);
        EXPECT_EQ(m_pane->m_help->GetSections().IsEmpty(), !c.ready) << "engine texts only from a usable model";
        m_frame->CloseDocumentWindow();
        DrainMessages();
        m_view = nullptr;
    }
}

TEST_F(SolverPaneTest, StopAndIgnoreOutsideARunChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    // Sent straight to the pane, since the Stop button is hidden outside a run. The handlers
    // themselves have to ignore the commands.
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kStopCommand, 0);
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kIgnoreCommand, 0);
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps);
}

TEST_F(SolverPaneTest, SolveOnTheConstraintsTabRunsOnTheSelectedInstancesAndNeedsASelection)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverWithSidePane,
        {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kSolverActivities}},
        kSolverAndConstraints));
    // At most one lesson a day for both teachers, before the engine compiles the document's instances.
    const int word = CInstances::MakeKey(kConstraintLessonsPerDay, kKindTeacher);
    auto& constraints = *dynamic_cast<CConstraints*>(m_view->GetDoc()->GetConstraints());
    CInstances& instances = *constraints.GetInstances(word, true);
    CConstInstance* const tom = instances.GetInstance(Objs({L"T1"}).GetAt(0), true);
    CConstInstance* const ann = instances.GetInstance(Objs({L"T2"}).GetAt(0), true);
    tom->SetMaxText(0, -1, L"1");
    ann->SetMaxText(0, -1, L"1");
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_TRUE(m_pane->IsEngineReady());
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    sidePane->SelectTab(CVantorBarActivitiesObjects::kTabConstraints);
    auto* const pane = dynamic_cast<CVantorBarConstraints*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints));
    ASSERT_NE(pane, nullptr);
    pane->ShowObjects(word, CVantorBarConstraints::kTabAll, nullptr, false);
    CVantorBarConstraintsList& list = pane->GetList();
    CAutoConstraints& targets = m_pane->GetEngine()->m_constraints;
    // The number of targets before any selection. It has to exceed one, or narrowing the run to
    // Tom would prove nothing.
    const int included = targets.CountIncluded();
    ASSERT_GT(included, 1) << "both teachers' instances are compiled";

    // Nothing selected: no run, the targets as they were.
    list.SetSelection(CGXRangeList(), kGridNoRedraw);
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    // Without a selected row Solve must not fall back to solving everything: neither the undo
    // journal nor the set of targets may change.
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveCommand, 0);
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps);
    EXPECT_EQ(targets.CountIncluded(), included);

    // Tom's row selected: his instances alone are the run's targets.
    int tomRow = -1;
    // The row count is also the index of the last row, so the loop includes it. Rows are matched
    // by the document's instance, not by the teacher's name.
    for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= list.GetRowCount(); ++row)
        if (list.GetInstanceAt(row, list.GetMinColumn()) == tom)
            tomRow = row;
    ASSERT_NE(tomRow, -1);
    CGXRangeList ranges;
    // The range spans Tom's row from the first column to the last, as a selection of the whole
    // row.
    ranges.Add(CGXRange(tomRow, 1, tomRow, list.GetColCount()));
    list.SetSelection(ranges, kGridNoRedraw);
    // Called directly first, so that the targets can be looked at before a run. The command below
    // chooses them again from the same selection.
    ASSERT_TRUE(TargetSelectedConstraints(*pane, targets));
    int tomsTargets = 0;
    int annsInstances = 0;
    for (const auto& [id, instance] : targets.GetInstances()) {
        // Checks both directions at once: Tom's instances with index 0 are included, and whatever
        // else was compiled is excluded. The two counts then make sure that neither side was
        // empty, which would satisfy the comparison for nothing.
        EXPECT_EQ(instance->m_excluded == 0, instance->m_pDocInstance == tom && instance->m_nIndex == 0);
        tomsTargets += instance->m_excluded == 0 ? 1 : 0;
        annsInstances += instance->m_pDocInstance == ann ? 1 : 0;
    }
    EXPECT_GT(tomsTargets, 0);
    EXPECT_GT(annsInstances, 0) << "Ann's are compiled and left out";

    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveCommand, 0);
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps + 1) << "the run writes its placement back";
}

TEST_F(SolverPaneTest, WithTheEngineTheOnlineSplitGivesOneRowToATeacherOfOneVariantOnly)
{
    // Tom's second activity is online; Ann has none.
    constexpr const wchar_t* onlineActivities =
        L"<A><a i=\"A1\" t=\"T1\" K=\"2\"/><a i=\"A2\" t=\"T1\" K=\"2\" on=\"1\"/><a i=\"A3\" t=\"T2\" K=\"1\"/></A>";
    ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverWithSidePane,
        {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", onlineActivities}},
        kSolverAndConstraints));
    // A partly online institution, whose engine keeps each resource's online and other lessons apart.
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    // Both settings are made on the open document before the switch, because the engine is built
    // from them there. Set later, they would leave it without the split.
    school.m_online = kConstraintsPartlyOnline;
    school.GetObjs(kKindActivity)->m_infos.Find(kPropActivityOnline)->m_bEnabled = true;
    // The check finds Tom's lessons more than his free cells; the model is used all the same.
    AnsweringMessageWindow question(CAutoEngine::kContinueAnswer);
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_TRUE(m_pane->IsEngineReady());
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    auto* const pane = dynamic_cast<CVantorBarConstraints*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints));
    ASSERT_NE(pane, nullptr);
    CVantorBarConstraintsList& list = pane->GetList();
    // Filled directly for the automatic mode, without going through the pane's tabs, because it is
    // the list's rows that are checked.
    list.Fill(CInstances::MakeKey(kConstraintLessonsPerDay, kKindTeacher), CVantorThreadView::kModeAutomatic, true, nullptr,
              nullptr);
    const int online = list.GetOnlineColumn();
    ASSERT_NE(online, -1);
    // Each teacher's rows in their order, by the Online column's text.
    std::map<std::wstring, std::vector<std::wstring>> rows;
    std::map<std::wstring, int> firstRows;
    for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= list.GetRowCount(); ++row) {
        // The names stand in a tree column and may be padded, so they are trimmed before use as
        // keys. emplace keeps the first row met for a name, while the texts of later rows are
        // added to the same list.
        CString name = list.GetCells().GetValue(row, list.GetFirstTreeColumn());
        name.Trim();
        firstRows.emplace(static_cast<LPCTSTR>(name), row);
        rows[static_cast<LPCTSTR>(name)].emplace_back(static_cast<LPCTSTR>(list.GetCells().GetValue(row, online)));
    }
    const std::wstring yes = static_cast<LPCTSTR>(GetPhrase(2616));
    const std::wstring no = static_cast<LPCTSTR>(GetPhrase(2617));
    // Tom has lessons of both sorts: a first row with an empty Online text for all of them, then
    // one for the others and one for the online ones. Ann's are all of one sort, so a split would
    // merely repeat the same row.
    EXPECT_EQ(rows[L"Tom"], (std::vector<std::wstring>{L"", no, yes}));
    EXPECT_EQ(rows[L"Ann"], (std::vector<std::wstring>{no}));
    // Two of the counted rows are not teachers' rows. What remains is Tom's three and Ann's one.
    EXPECT_EQ(list.GetRowCount() - 2, 4);
    // Ann's single row shows and edits the values of all her lessons.
    EXPECT_EQ(list.GetVariantAt(firstRows[L"Ann"], list.GetMinColumn()), 0);
}

// The view's operation 35 and the engine's texts reach the message area while a run is started, and
// are dropped without one.
TEST_F(SolverPaneTest, SolverMessagesReachTheMessageAreaOnlyWithAStartedRun)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    // Packs the text as a call passed between threads: the slot holds the address of a pointer to
    // the string. All of it is local, which works because SendMessage returns after the view has
    // handled the call.
    const auto send = [this](const CString& text) {
        const CString* slot = &text;
        CUtilWorkingThreadMessageData data(false, 0);
        data.m_slots[0] = &slot;
        m_view->SendMessage(WM_APP_THREAD_CALL, kOpShowSolverMessage, reinterpret_cast<LPARAM>(&data));
    };
    SwitchMode(CVantorThreadView::kModeAutomatic);
    // No Solve command is sent in this test; an engine that is ready is enough for the texts to be
    // let through.
    ASSERT_TRUE(m_pane->IsEngineReady());
    ASSERT_FALSE(m_pane->m_help->GetSections().IsEmpty());
    // An empty text clears the area. The area is known to hold the mode's notice, so its emptying
    // shows that the message arrived.
    send(CString());
    EXPECT_TRUE(m_pane->m_help->GetSections().IsEmpty());
    send(L"|{Placing lessons}");
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty());
    m_pane->ShowSolverText(CString(), false, false);
    EXPECT_TRUE(m_pane->m_help->GetSections().IsEmpty()) << "the engine's own setter";

    // Puts a text back before the mode is left. Once the engine is released, an accepted empty
    // text would clear the area, so sections that remain show that it was dropped.
    m_pane->ShowSolverText(L"|{Placing lessons}", false, false);
    SwitchMode(CVantorThreadView::kModeInteractive);
    ASSERT_FALSE(m_pane->IsEngineReady());
    send(CString());
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty()) << "no run, no text";
}

}  // namespace
}  // namespace test
