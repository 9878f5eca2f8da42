#include "tests/views/TestWeekGrid.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "views/VantorViewCreators.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

// What the stand-in bars were asked, in order, with the kind of the browse they were told.
std::vector<std::string> g_asked;

// Notes the request with the low 16 bits of the browse's view kind, which hold the kind of object;
// what lies above them is dropped. A browse made with kKindTeacher | (2 << 16) is thus noted as
// "mini schedule shows 0". Without a browse the text stands alone.
void Ask(const char* what, const CSchedBrowse* browse = nullptr)
{
    g_asked.push_back(browse != nullptr ? std::string(what) + " " + std::to_string(browse->m_viewKind & 0xFFFF) : what);
}

// Questions and ShowObjectType go unnoted, so they cannot disturb the exact lists of calls that
// the tests compare.
class CStandInSidePane final : public CVantorSidePaneBar {
public:
    int GetActiveTab() const override { return 0; }
    void ShowObjectType(int) override {}
    void FillLists() override { Ask("fill lists"); }
    void ShowBrowse(const CSchedBrowse& browse) override { Ask("side pane shows", &browse); }
    void UpdateListCaptions() override { Ask("list captions"); }
};

class CStandInMiniBar final : public CVantorMiniBar {
public:
    // Differs from the -1 the view answers when it has no mini bar, so a test can tell that the
    // selection came from here.
    static constexpr int kPropertiesKind = 4;

    void ShowProperties(const CSchedBrowse& browse) override { Ask("properties show", &browse); }
    CSchedPropBrowse GetPropertiesSelection() const override { return CSchedPropBrowse(kPropertiesKind); }
    void ShowInMiniSchedule(const CSchedBrowse& browse) override { Ask("mini schedule shows", &browse); }
    bool IsMiniScheduleGrid(HWND window) const override { return window == grid; }
    // Puts the call into one line: the drag or plain wording, the number of objects, " filtered"
    // when a filter came along, and then the kind from Ask. One object with a filter reads
    // "selection of 1 filtered" followed by the kind, which is why the tests compare the beginning
    // only.
    void ShowSelection(CVantorView*, CSchedBrowse* browse, const CDataObjs& objects, CSchedFilter* filter, CSchedCellPtr*,
                       bool skipProperties) override
    {
        const std::string what = std::string(skipProperties ? "selection during a drag" : "selection") + " of " +
                                 std::to_string(objects.GetCount()) + (filter != nullptr ? " filtered" : "");
        Ask(what.c_str(), browse);
    }

    // Null until a test names a grid, so no real window is taken for the mini schedule's before
    // that.
    HWND grid = nullptr;
};

// A child window of the view that takes the height it is given.
class CStandInBottomPane final : public CVantorBottomPane {
public:
    // The window is a child of the view, so the view's layout can place it. With no class name MFC
    // takes its default window class, which is meant for child windows.
    explicit CStandInBottomPane(CVantorView& view)
    {
        m_window.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, view.m_hWnd, nullptr);
    }
    CWnd& GetWindow() override { return m_window; }
    bool IsShown() const override { return shown; }
    int GetHeight() const override { return height; }
    void ShowBrowse(const CSchedBrowse& browse) override { Ask("bottom pane shows", &browse); }
    bool Contains(HWND window) const override { return window == m_window.m_hWnd; }

    // Set by the tests and read by the view when it lays itself out, so a change takes effect at
    // the next WM_SIZE.
    bool shown = true;
    int height = 100;

private:
    CWnd m_window;
};

// Keeps its state in shown instead of noting calls, so a test sees where the toggling ended and
// not how it got there.
class CStandInCombinationsBar final : public CVantorCombinationsBar {
public:
    bool IsShown() const override { return shown; }
    void Show(bool show) override { shown = show; }

    bool shown = false;
};

class CStandInModeStrip final : public CVantorModeStrip {
public:
    int GetPage() const override { return page; }
    int GetMode() const override { return mode; }
    // Storing the new values is what makes the switch real: the view answers GetViewPage from this
    // strip. A test can also write page or mode directly, which changes the view's answer without
    // a "switch" being noted.
    void SwitchPageAndMode(int newPage, int newMode, const CVantorPageSwitch&) override
    {
        Ask("switch");
        page = newPage;
        mode = newMode;
    }

    int page = CVantorThreadView::kPageTimetable;
    int mode = CVantorThreadView::kModeInteractive;
};

class VantorViewBarsTest : public TimetableWindowTest {
protected:
    // The order matters: the old notes go first so that those made during opening can be counted,
    // then the makers are set, and only then is the timetable opened.
    void SetUp() override
    {
        g_asked.clear();
        SetVantorViewCreators(&creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
    }
    void TearDown() override
    {
        // The window goes while the makers are still in place. Passing null afterwards matters
        // because creators is a member of this fixture: the pointer would outlive it, and the
        // tests without bars count on there being no makers.
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    // These casts are right only because creators made every bar of the view, and each needs the
    // bar to be there, since the pointer is followed unchecked.
    CStandInBottomPane& BottomPane() const { return static_cast<CStandInBottomPane&>(*m_view->m_pBottomSchedule); }
    CStandInMiniBar& MiniBar() const { return static_cast<CStandInMiniBar&>(*m_view->m_pMiniBar); }
    CStandInModeStrip& ModeStrip() const { return static_cast<CStandInModeStrip&>(*m_view->m_pModeBar); }
    CStandInCombinationsBar& Combinations() const
    {
        return static_cast<CStandInCombinationsBar&>(*m_view->m_pCombinationsBar);
    }

    // Filled by position, so the entries must keep the order of the struct's members; the first is
    // left without a maker. Only the bottom pane's maker uses the view, as the parent of its
    // window.
    CVantorViewCreators creators{
        nullptr,
        [](CVantorView&) -> std::unique_ptr<CVantorModeStrip> { return std::make_unique<CStandInModeStrip>(); },
        [](CVantorView&) -> std::unique_ptr<CVantorCombinationsBar> { return std::make_unique<CStandInCombinationsBar>(); },
        [](CVantorView&) -> std::unique_ptr<CVantorSidePaneBar> { return std::make_unique<CStandInSidePane>(); },
        [](CVantorView&) -> std::unique_ptr<CVantorMiniBar> { return std::make_unique<CStandInMiniBar>(); },
        [](CVantorView& view) -> std::unique_ptr<CVantorBottomPane> { return std::make_unique<CStandInBottomPane>(view); },
    };
};

class VantorViewWithoutBarsTest : public TimetableWindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenTimetable()); }
};

TEST_F(VantorViewWithoutBarsTest, NoBarIsMadeWithoutItsMakerAndTheViewKeepsPageAndMode)
{
    CVantorView& view = *m_view;
    EXPECT_EQ(view.m_pModeBar, nullptr);
    EXPECT_EQ(view.m_pObjectsBar, nullptr);
    EXPECT_EQ(view.m_pCombinationsBar, nullptr);
    EXPECT_EQ(view.m_pMiniBar, nullptr);
    EXPECT_EQ(view.m_pBottomSchedule, nullptr);
    // Each question a bar would answer has an answer without it: false for both windows and kind
    // -1 for the properties. Page and mode, otherwise kept by the strip, are then kept by the view
    // itself.
    EXPECT_FALSE(view.IsInBottomSchedule(view.m_gridView.m_hWnd));
    EXPECT_FALSE(view.IsMiniScheduleGrid(view.m_gridView.GetGrid()->m_hWnd));
    EXPECT_EQ(view.GetPropertiesSelection().m_kind, -1);
    view.SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(view.GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(view.GetScheduleMode(), CVantorThreadView::kModeDailyChanges);
    // The thread's next view starts where this one ends.
    view.SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
}

TEST_F(VantorViewBarsTest, EachBarIsMadeOnceAndTheSidePaneFillsItsListsAsTheViewOpens)
{
    EXPECT_NE(m_view->m_pModeBar, nullptr);
    EXPECT_NE(m_view->m_pCombinationsBar, nullptr);
    EXPECT_NE(m_view->m_pObjectsBar, nullptr);
    EXPECT_NE(m_view->m_pMiniBar, nullptr);
    ASSERT_NE(m_view->m_pBottomSchedule, nullptr);
    EXPECT_EQ(BottomPane().GetWindow().GetParent(), m_view);
    EXPECT_EQ(std::count(g_asked.begin(), g_asked.end(), "fill lists"), 1);
    // Asked a second time, with the pane already there; the view must still recognise the window
    // of the pane it holds.
    m_view->CreateBottomSchedule();
    EXPECT_TRUE(m_view->IsInBottomSchedule(BottomPane().GetWindow().m_hWnd));
    EXPECT_FALSE(m_view->IsInBottomSchedule(m_view->m_gridView.m_hWnd));
}

TEST_F(VantorViewBarsTest, ARefreshOfTheCurrentBrowseTellsThePanesAndOneOfTheMiniScheduleTellsIt)
{
    g_asked.clear();
    m_view->RefreshBrowse(false, true, nullptr, false);
    // The whole view kind is used here while Ask notes the low 16 bits, so the two agree as long
    // as the tab's kind has nothing above them.
    const std::string kind = std::to_string(m_view->m_pTabBrowse->m_viewKind);
    EXPECT_EQ(g_asked, (std::vector<std::string>{"list captions", "side pane shows " + kind,
                                                 "bottom pane shows " + kind, "properties show " + kind}));

    g_asked.clear();
    // A browse other than the tab's, with 2 above the low 16 bits. Refreshing it reaches the list
    // captions and the mini schedule, and leaves the side pane, the bottom pane and the properties
    // alone.
    CSchedBrowse mini(kKindTeacher | (2 << 16));
    m_view->RefreshBrowse(false, false, &mini, false);
    EXPECT_EQ(g_asked, (std::vector<std::string>{"list captions", "mini schedule shows 0"}));
}

TEST_F(VantorViewBarsTest, TheModeStripHoldsPageAndModeAndThePropertiesPaneItsSelection)
{
    // Written straight into the strip, without a message, to show that the view asks the strip
    // each time and keeps no page of its own beside it.
    ModeStrip().page = CVantorThreadView::kPageReports;
    EXPECT_EQ(m_view->GetViewPage(), CVantorThreadView::kPageReports);
    g_asked.clear();
    m_view->SwitchToTimetableEditing();
    EXPECT_EQ(g_asked, std::vector<std::string>{"switch"});
    EXPECT_EQ(ModeStrip().page, CVantorThreadView::kPageTimetable);
    EXPECT_EQ(m_view->GetPropertiesSelection().m_kind, CStandInMiniBar::kPropertiesKind);
    MiniBar().grid = m_view->m_gridView.GetGrid()->m_hWnd;
    EXPECT_TRUE(m_view->IsMiniScheduleGrid(MiniBar().grid));
}

TEST_F(VantorViewBarsTest, ASelectionInTheGridTellsTheMiniBarItsObjectsAndFilterAndADragLeavesThePropertiesAlone)
{
    // Opened again with tables of its own, so that teacher T1 and the days D1 to D5 exist for the
    // browse below.
    ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kThreeTeachers}, {L"D", kOneWeek}, {L"L", kHourPeriods}}));
    CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1", L"D2", L"D3", L"D4", L"D5"}));
    tom.m_viewKind = kKindTeacher;
    tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
    m_view->GoToBrowse(tom, nullptr);
    DrainMessages();
    CGridCells* const grid = m_view->m_gridView.GetGrid();
    ASSERT_NE(grid, nullptr);
    // The fixed rows and columns are the headings, so their counts are also the indexes of the
    // first cell that can hold a lesson.
    const int row = grid->GetFixedRowCount();
    const int col = grid->GetFixedColCount();
    ASSERT_GT(grid->GetRowCount(), row);
    g_asked.clear();
    // The third argument asks for notice: with 1 the mini bar is told, with 0, as in the last
    // step, it is not.
    grid->SelectRange(CGridCellRange(row, col, row, col), false, 1, nullptr);
    ASSERT_EQ(g_asked.size(), 1U);
    // rfind with position 0 looks at the beginning only, so this asks whether the note starts with
    // the text, whatever kind follows.
    EXPECT_EQ(g_asked[0].rfind("selection of 1 filtered", 0), 0U) << g_asked[0] << ": Tom's cell";

    g_asked.clear();
    // Set by hand in place of a real drag, and around a selection one row further down, so that
    // the selection does change.
    m_view->m_bDragging = true;
    grid->SelectRange(CGridCellRange(row + 1, col, row + 1, col), false, 1, nullptr);
    m_view->m_bDragging = false;
    ASSERT_EQ(g_asked.size(), 1U);
    EXPECT_EQ(g_asked[0].rfind("selection during a drag", 0), 0U) << g_asked[0];

    g_asked.clear();
    grid->SelectRange(CGridCellRange(row, col, row, col), false, 0, nullptr);
    EXPECT_TRUE(g_asked.empty()) << "a selection made without notice tells nobody";
}

TEST_F(VantorViewBarsTest, TheBottomPaneTakesItsHeightBelowTheGridViewWhenShown)
{
    const struct {
        const char* state;
        bool shown;
        int height;
    } cases[] = {{"shown", true, 120}, {"collapsed", true, 30}, {"hidden", false, 120}};
    for (const auto& pane : cases) {
        SCOPED_TRACE(pane.state);
        BottomPane().shown = pane.shown;
        BottomPane().height = pane.height;
        m_view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
        CRect client;
        m_view->GetClientRect(&client);
        CRect grid;
        m_view->m_gridView.GetWindowRect(&grid);
        m_view->ScreenToClient(&grid);
        // The 4 is a gap kept below the pane. With a client height of 500 and a pane of 120 the
        // grid view ends at 376 and the pane runs from 376 to 496; a collapsed pane of 30 moves
        // the line to 466, and a hidden one leaves the grid the full 500.
        const int bottom = pane.shown ? client.bottom - pane.height - 4 : client.bottom;
        EXPECT_EQ(grid.bottom, bottom);
        EXPECT_EQ(BottomPane().GetWindow().IsWindowVisible() != FALSE, pane.shown);
        if (pane.shown) {
            CRect rect;
            BottomPane().GetWindow().GetWindowRect(&rect);
            m_view->ScreenToClient(&rect);
            EXPECT_EQ(rect, CRect(0, bottom, client.right, client.bottom - 4));
        }
    }
}

// Combinations and Ctrl+Tab show and hide the combinations bar, except in the automatic mode.
TEST_F(VantorViewBarsTest, CombinationsTogglesTheBarButNotInTheAutomaticMode)
{
    const HWND top = m_frame->GetSafeHwnd();
    // Control is held around the Tab and let go again, then the typed keys and the messages they
    // cause are worked off, so the bar has its final state when this returns.
    const auto typeCtrlTab = [top] {
        Key(top, {VK_CONTROL, true});
        Tap(top, VK_TAB);
        Key(top, {VK_CONTROL, false});
        PumpThroughThread();
        DrainMessages();
    };
    m_view->SendMessage(WM_COMMAND, 5419, 0);
    EXPECT_TRUE(Combinations().shown);
    typeCtrlTab();
    EXPECT_FALSE(Combinations().shown) << "Ctrl+Tab hides it again";
    // Changed while the bar is hidden, so either way of toggling would show it if the mode were
    // not looked at.
    ModeStrip().mode = CVantorThreadView::kModeAutomatic;
    typeCtrlTab();
    EXPECT_FALSE(Combinations().shown) << "Ctrl+Tab";
    m_view->SendMessage(WM_COMMAND, 5419, 0);
    EXPECT_FALSE(Combinations().shown) << "Combinations";
}

}  // namespace
}  // namespace test
