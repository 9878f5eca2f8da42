// The automatic mode from the view: the mode strip builds the solver pane's engine, Solve All runs it
// on the window's thread and writes the timetable back in one step that Undo takes back, and the
// grids show the lessons placed.
#include "document/SchedUndo.h"
#include "engine/AutoEngine.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/seams/ViewOperationCodes.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "schedule/SchedSchedules.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace test {
namespace {

inline const CVantorViewCreators kSolverStripAndBar{.modeStrip = &CreateModeStrip, .miniBar = &CreateMiniBar};
inline const CVantorViewCreators kSolverStripOnly{.modeStrip = &CreateModeStrip};
inline const CVantorPaneCreators kSolverPaneMakers{.solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};

// Two days of four periods, two teachers, and five lessons of three activities, none placed yet.
constexpr const wchar_t* kSolverWeek =
    L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1, 2\" dates=\"0\"><w i=\"W1\" N=\"Week\" y=\"Y1\">"
    L"<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/><d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/></w></y></D>";
constexpr const wchar_t* kSolverPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/><l i=\"P4\" N=\"4\" M=\"M1\" I=\"11:00\" E=\"12:00\"/>"
    L"</M></B></L>";
constexpr const wchar_t* kSolverTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/></T>";
constexpr const wchar_t* kSolverActivities =
    L"<A><a i=\"A1\" t=\"T1\" K=\"2\"/><a i=\"A2\" t=\"T1\" K=\"2\"/><a i=\"A3\" t=\"T2\" K=\"1\"/></A>";

class SolverPaneTest : public TimetableWindowTest {
protected:
    ~SolverPaneTest() override
    {
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    void OpenSchool(const CVantorViewCreators& views = kSolverStripAndBar,
                    CParts parts = {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kSolverActivities}})
    {
        SetVantorViewCreators(&views);
        SetVantorPaneCreators(&kSolverPaneMakers);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable(parts));
        m_pane = FindSolverPane(*m_view);
    }

    // Tom's week, the grid the run's lessons show in.
    void ShowTom()
    {
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1", L"D2"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        ASSERT_EQ(m_view->m_pActiveBrowse->m_objectKind, kKindTeacher);
    }

    void SwitchMode(int mode) { m_view->SetPageAndMode(m_view->GetViewPage(), mode); }

    // The grids' refresh jobs, threaded or not, given ten seconds to end.
    void ServeUntilNoJobs()
    {
        CListThreads& list = m_view->GetThreadList(CVantorView::kGridJobList);
        const auto queued = [&list] {
            CUtilThreadSafeLock guard(list);
            return list.GetCount();
        };
        for (int round = 0; round < 10000 && (round == 0 || queued() > 0); ++round) {
            DrainMessages();
            ::Sleep(1);
        }
        DrainMessages();
    }

    // Every lesson of the engine's days, by activity and time.
    std::multiset<std::wstring> Lessons()
    {
        std::multiset<std::wstring> lessons;
        CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
        CArray<CObj*> activities;
        m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->GetObjArray(activities);
        const CDataObjs& days = m_view->m_pActiveBrowse->m_filter.m_days;
        for (INT_PTR a = 0; a < activities.GetSize(); ++a) {
            for (int d = 0; d < days.GetCount(); ++d) {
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
        ServeUntilNoJobs();
        CGridCells* const grid = m_view->GetBrowseGrid(*m_view->m_pActiveBrowse);
        int shown = 0;
        int held = 0;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
                const CSchedCellPtr cells = m_view->GetGridPositionCells(*m_view->m_pActiveBrowse, row, col);
                for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                    held += cell->m_activity.IsNull() ? 0 : 1;
                if (const CGridTextCell* const text = grid->GetCell(row, col, false))
                    shown += static_cast<int>(text->m_innerCells.GetCount());
            }
        }
        return {shown, held};
    }

    CVantorBarMiniEngine* m_pane = nullptr;
};

TEST_F(SolverPaneTest, SolveAllInTheAutomaticModePlacesTheLessonsInOneStepThatUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    ASSERT_NO_FATAL_FAILURE(ShowTom());
    ASSERT_NE(m_pane, nullptr);
    const std::multiset<std::wstring> before = Lessons();
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();

    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeAutomatic);
    ASSERT_NE(m_pane->GetEngine(), nullptr);
    EXPECT_TRUE(m_pane->IsEngineReady());
    EXPECT_GT(m_pane->GetWantedHeight(), 39 + 50);
    EXPECT_TRUE(m_pane->IsWindowVisible()) << "the solver page is shown alone";
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps) << "attaching writes nothing";
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty()) << "the automatic mode's notice";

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
    EXPECT_EQ(held, 4) << "Tom's four lessons";

    SwitchMode(CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_pane->GetEngine(), nullptr) << "leaving the mode releases the engine";
    journal.Undo(false);
    EXPECT_EQ(Lessons(), before);
    const auto [shownAgain, heldAgain] = ShownAndHeld();
    EXPECT_EQ(shownAgain, heldAgain);
}

TEST_F(SolverPaneTest, SwitchingBackBuildsANewEngineAndTheCurrentModeAgainKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    const CAutoEngine* const first = m_pane->GetEngine();
    ASSERT_NE(first, nullptr);
    SwitchMode(CVantorThreadView::kModeAutomatic);
    EXPECT_EQ(m_pane->GetEngine(), first);
    SwitchMode(CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_pane->GetEngine(), nullptr);
    EXPECT_FALSE(m_pane->IsWindowVisible());
    SwitchMode(CVantorThreadView::kModeAutomatic);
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

TEST_F(SolverPaneTest, ATimetableWithoutDaysPeriodsOrScheduledActivitiesRefusesTheAutomaticMode)
{
    constexpr const wchar_t* kWithoutResources = L"<A><a i=\"A1\" K=\"2\"/></A>";
    const CParts full = {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kSolverActivities}};
    struct Case {
        const char* name;
        CParts parts;
        void (*damage)(CVantorView& view);
    };
    const Case cases[] = {
        {"no days", full,
         [](CVantorView& view) {
             view.m_pActiveBrowse->m_filter.m_terms = CDataObjs();
             view.m_pActiveBrowse->m_filter.m_days = CDataObjs();
         }},
        {"no periods", full,
         [](CVantorView& view) {
             CArray<CObj*> periods;
             view.GetDoc()->GetSchool()->GetObjs(kKindPeriod)->GetObjArray(periods);
             for (INT_PTR i = 0; i < periods.GetSize(); ++i)
                 periods[i]->m_deleted = true;
         }},
        {"no activity with a resource",
         {{L"D", kSolverWeek}, {L"L", kSolverPeriods}, {L"T", kSolverTeachers}, {L"A", kWithoutResources}},
         [](CVantorView&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverStripAndBar, c.parts));
        c.damage(*m_view);
        SwitchMode(CVantorThreadView::kModeAutomatic);
        EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
        EXPECT_EQ(m_pane->GetEngine(), nullptr);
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
    m_pane->m_stop.GetWindowRect(&stop);
    Click(stop.CenterPoint());

    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);

    EXPECT_TRUE(m_pane->GetEngine()->IsRunStopRequested());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    EXPECT_TRUE(m_pane->m_solveAll.IsWindowVisible());
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoTitle(), GetPhrase(3610));
}

TEST_F(SolverPaneTest, ClosingTheDocumentWindowDuringARunStopsTheRunAndClosesOnceItHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_NE(m_pane->GetEngine(), nullptr);
    CFrameWnd* const window = m_view->GetParentFrame();
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    // Taken by the run's own loop, where closing would destroy the pane and its engine under it.
    window->PostMessage(WM_CLOSE);

    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);

    EXPECT_TRUE(m_pane->GetEngine()->IsRunStopRequested());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_TRUE(::IsWindow(handle)) << "still open as the run returns";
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
        AnsweringMessageWindow question(c.answer);
        ASSERT_NO_FATAL_FAILURE(OpenSchool(kSolverStripAndBar, {{L"D", kSolverWeek}, {L"L", kSolverPeriods},
                                                                {L"T", kSolverTeachers}, {L"A", kTooMany}}));
        SwitchMode(CVantorThreadView::kModeAutomatic);
        EXPECT_EQ(question.shown.size(), 1U);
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
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kStopCommand, 0);
    m_pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kIgnoreCommand, 0);
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps);
}

// The view's operation 35 and the engine's texts reach the message area while a run is started, and
// are dropped without one.
TEST_F(SolverPaneTest, SolverMessagesReachTheMessageAreaOnlyWithAStartedRun)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    const auto send = [this](const CString& text) {
        const CString* slot = &text;
        CUtilWorkingThreadMessageData data(false, 0);
        data.m_slots[0] = &slot;
        m_view->SendMessage(WM_APP_THREAD_CALL, kOpShowSolverMessage, reinterpret_cast<LPARAM>(&data));
    };
    SwitchMode(CVantorThreadView::kModeAutomatic);
    ASSERT_TRUE(m_pane->IsEngineReady());
    ASSERT_FALSE(m_pane->m_help->GetSections().IsEmpty());
    send(CString());
    EXPECT_TRUE(m_pane->m_help->GetSections().IsEmpty());
    send(L"|{Placing lessons}");
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty());
    m_pane->ShowSolverText(CString(), false, false);
    EXPECT_TRUE(m_pane->m_help->GetSections().IsEmpty()) << "the engine's own setter";

    m_pane->ShowSolverText(L"|{Placing lessons}", false, false);
    SwitchMode(CVantorThreadView::kModeInteractive);
    ASSERT_FALSE(m_pane->IsEngineReady());
    send(CString());
    EXPECT_FALSE(m_pane->m_help->GetSections().IsEmpty()) << "no run, no text";
}

}  // namespace
}  // namespace test
