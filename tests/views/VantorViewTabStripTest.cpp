/*
 * Drives the timetable view's tab strip as its user would, by sending the view its messages and
 * menu commands or calling its handlers, then reads back the strip, the panes, the current browse
 * and the options. The base fixture opens a timetable of three teachers, and two derived ones add
 * a browse with known history and helpers for saved settings sets. The tests reach straight into
 * the view's members, so strip indices, the current browse and the active grid must keep agreeing
 * after each step. A close of the window is only posted to the frame, which lets a test check for
 * it while the view still exists.
 */
#include "tests/views/TestTimetableWindow.h"

#include "app/VantorMainFrame.h"
#include "controls/views/CtrlSplit.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "platform/mfc/values/OleDateTime.h"
#include "options/OptFormatTextCell.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "options/xml/OptXml.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/messages/MessagePump.h"
#include "reports/kinds/RepReportFactory.h"
#include "reports/kinds/RepReportObjects.h"
#include "tests/support/ScopedValue.h"
#include "views/VantorLaterDialogs.h"
#include "views/VantorBrowseFields.h"
#include "vocabulary/ProgramLanguage.h"

#include <vector>

namespace test {
namespace {

// The ids T1 to T3 are what the tests hand to Obj() and OpenTeacherTab(), so renaming one here
// breaks those lookups.
constexpr const wchar_t* kTabStripTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/><t i=\"T3\" N=\"Eve\"/></T>";

// A new window has two tabs, the first browse at 0 and the placeholder behind it. The placeholder
// counts in GetTabCount(), so after one OpenTeacherTab() the count is 3 and the new tab has index
// 1.
class VantorViewTabStripTest : public TimetableWindowTest {
protected:
    // A fatal failure while opening ends SetUp, and the test body is then skipped instead of
    // running without a view.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kTabStripTeachers}})); }
    // The next window of the thread opens on the page and in the mode its last view showed.
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so the view may not exist here.
        if (m_view != nullptr)
            m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    }

    // The strip of the timetable page; the reports page has a strip of its own, m_reportTabs.
    CCtrlTabs& Tabs() const { return m_view->m_browseTabs; }
    int ActiveTab() const
    {
        // Stays -1, which matches no tab, if the strip does not report one.
        int tab = -1;
        Tabs().GetActiveTab(tab);
        return tab;
    }
    // A tab of the teacher in the pane of the current tab, selected.
    int OpenTeacherTab(const wchar_t* id)
    {
        CSchedBrowse browse(kKindTeacher);
        browse.m_objectKind = kKindTeacher;
        browse.m_objects.Add(Obj(id));
        // The owner comes from the current tab, so the pane depends on which tab was selected
        // before the call. As the new tab is selected at the end, a further call opens its tab in
        // that same pane.
        browse.m_owner = m_view->m_pTabBrowse->m_owner;
        const int tab = m_view->AddBrowseTab(browse);
        m_view->SelectTab(tab);
        return tab;
    }
    // Compares tabs by the text of their objects, because two tabs of the same teacher hold
    // different browse objects.
    CString TabObjects(int tab) const { return m_view->GetTabBrowse(tab)->m_objects.GetText(); }
    int ZoomSize()
    {
        auto* const options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
        int size = 0;
        // The lambda overwrites size for each property it is given, so the last one counts, and 0
        // means none was visited. One text cell is enough as a sample because SetZoomSize() first
        // gives them all the same size.
        options->GetCellOptions(kKindTeacher, false, true)->GetFormatAt(0).GetAt(0).ForEachProperty(
            [&size](const COptFormatTextCellProperty& property) { size = property.m_fontSize; });
        return size;
    }
    void SetZoomSize(int size)
    {
        auto* const options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
        // Every type, format and text kind gets the size, so that a zoom step starts from one
        // common value and ZoomSize() can read any of them.
        for (int type = -1; type <= 6; ++type) {
            COptCellSettings* const cells = options->GetCellOptions(type, false, true);
            for (int format = 0; format < COptCellSettings::kFormats; ++format) {
                for (int kind = 0; kind < COptFormatTextCell::kKinds; ++kind)
                    cells->GetFormatAt(format).GetAt(kind).ForEachProperty(
                        [size](COptFormatTextCellProperty& property) { property.m_fontSize = size; });
            }
        }
    }
    // The 3910 the view posted to the main frame, taken off the queue.
    bool TakePostedClose()
    {
        MSG message;
        // Takes only WM_COMMAND messages from the queue and drops the other commands it meets
        // before the close. A close that was found is gone afterwards, so a second call reports
        // only a later one.
        while (::PeekMessage(&message, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            if (LOWORD(message.wParam) == ID_FILE_CLOSE_COMMAND)
                return true;
        }
        return false;
    }
};

TEST_F(VantorViewTabStripTest, ThePlaceholderOpensATabOfTheSameObjectsAndSelectsIt)
{
    OpenTeacherTab(L"T2");
    // The tabs are now the first browse, T2 and the placeholder, so placeholder is 2. Selecting it
    // puts the new tab at 2 and moves the placeholder itself to 3, which gives a count of 4, or
    // placeholder + 2.
    const int placeholder = Tabs().GetTabCount() - 1;
    EXPECT_EQ(m_view->SendMessage(WM_APP_TAB_SELECTED, static_cast<WPARAM>(placeholder), 1), 1);
    ASSERT_EQ(Tabs().GetTabCount(), placeholder + 2);
    EXPECT_EQ(ActiveTab(), placeholder);
    EXPECT_EQ(TabObjects(placeholder), TabObjects(placeholder - 1));
    // Equal objects but separate browses: a change in one tab must not show up in the other.
    EXPECT_NE(m_view->GetTabBrowse(placeholder), m_view->GetTabBrowse(placeholder - 1));
    EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(placeholder));
}

TEST_F(VantorViewTabStripTest, ClosingSelectsTheNextTabAfterTheFirstAndThePreviousAfterAnyOther)
{
    OpenTeacherTab(L"T1");
    OpenTeacherTab(L"T2");
    OpenTeacherTab(L"T3");
    // The strip holds the first browse, T1, T2, T3 and the placeholder. Closing tab 0 leaves four,
    // and T1 moves down to index 0 as the selected tab.
    m_view->SelectTab(0);
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_CLOSE), 1);
    ASSERT_EQ(Tabs().GetTabCount(), 4);
    EXPECT_EQ(ActiveTab(), 0);
    EXPECT_EQ(TabObjects(0), Obj(L"T1").GetText());
    // Index 2 is now T3. Command 3677 closes it like the message did, and the selection goes back
    // to T2 at index 1.
    m_view->SelectTab(2);
    m_view->SendMessage(WM_COMMAND, 3677);
    ASSERT_EQ(Tabs().GetTabCount(), 3);
    EXPECT_EQ(ActiveTab(), 1);
    EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(1));
    EXPECT_EQ(TabObjects(1), Obj(L"T2").GetText());
}

TEST_F(VantorViewTabStripTest, SplittingMovesThePanesTabsToTheFirstPaneAndACopyToTheSecond)
{
    OpenTeacherTab(L"T2");
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitRows), 1);
    // The panes exist only after the split, so they are fetched here and not before.
    CGridView* const first = m_view->m_gridView.GetFirstPane();
    CGridView* const second = m_view->m_gridView.GetLastPane();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Three tabs become four: the first browse and T2 in the first pane, the copy of T2 at index 2
    // in the second, and the placeholder at 3.
    ASSERT_EQ(Tabs().GetTabCount(), 4);
    EXPECT_EQ(m_view->GetTabGrid(0), first->GetGrid());
    EXPECT_EQ(m_view->GetTabGrid(1), first->GetGrid());
    EXPECT_EQ(m_view->GetTabGrid(2), second->GetGrid());
    EXPECT_EQ(ActiveTab(), 2);
    EXPECT_EQ(TabObjects(2), Obj(L"T2").GetText());
    EXPECT_EQ(m_view->m_pActiveGrid, second->GetGrid());
    // The first pane goes on showing its own T2 tab although the second pane is now the active
    // one.
    EXPECT_EQ(first->GetGrid()->m_pCurrentBrowse, m_view->GetTabBrowse(1));
}

TEST_F(VantorViewTabStripTest, ClosingInASplitPrefersATabOfTheSamePaneAndTheLastTabOfAPaneGivesItsSpaceBack)
{
    OpenTeacherTab(L"T2");
    m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitColumns);
    // Tabs 0 and 1 share the first pane, tab 2 is alone in the second.
    m_view->SelectTab(1);
    m_view->OnCloseTab();
    // Tab 0 shares the pane of the closed tab and becomes current. The first pane still has a tab,
    // so the splitter remains.
    ASSERT_EQ(Tabs().GetTabCount(), 3);
    EXPECT_EQ(ActiveTab(), 0);
    EXPECT_NE(m_view->m_gridView.GetSplitter(), nullptr);

    // After the first close, index 1 is the only tab of the second pane.
    m_view->SelectTab(1);
    // Read before the close, which removes the split; the first pane's grid must survive it and
    // become the grid of the whole view.
    CGridCells* const kept = m_view->GetTabGrid(0);
    m_view->OnCloseTab();
    ASSERT_EQ(Tabs().GetTabCount(), 2);
    EXPECT_EQ(ActiveTab(), 0);
    EXPECT_EQ(m_view->m_gridView.GetSplitter(), nullptr);
    EXPECT_EQ(m_view->m_gridView.GetGrid(), kept);
    EXPECT_EQ(m_view->GetTabGrid(0), kept);
    // A pane has gone but a tab is left, so the window must not be asked to close.
    EXPECT_FALSE(TakePostedClose());
}

TEST_F(VantorViewTabStripTest, ThePaneTheUserDragsShutTakesItsTabsAlong)
{
    OpenTeacherTab(L"T2");
    m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitRows);
    CGridView* const first = m_view->m_gridView.GetFirstPane();
    CGridView* const second = m_view->m_gridView.GetLastPane();
    // Noted before the message, because the pane objects may not outlast the merge while this grid
    // must.
    CGridCells* const kept = second->GetGrid();
    // The message names the pane that was shut in wParam and the window of the one that remains in
    // lParam.
    EXPECT_EQ(m_view->SendMessage(WM_APP_GRID_PANES_CHANGED, reinterpret_cast<WPARAM>(first),
                                  reinterpret_cast<LPARAM>(second->m_hWnd)),
              0);
    // Of four tabs the two of the first pane go, leaving the second pane's copy of T2 at index 0
    // and the placeholder.
    ASSERT_EQ(Tabs().GetTabCount(), 2);
    EXPECT_EQ(m_view->GetTabGrid(0), kept);
    EXPECT_EQ(m_view->m_gridView.GetGrid(), kept);
    EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(0));
    // A pane of no grid of the view changes nothing.
    CGridView elsewhere(false);
    ASSERT_TRUE(elsewhere.Create(m_view));
    EXPECT_EQ(m_view->SendMessage(WM_APP_GRID_PANES_CHANGED, reinterpret_cast<WPARAM>(&elsewhere),
                                  reinterpret_cast<LPARAM>(m_view->m_gridView.m_hWnd)),
              0);
    EXPECT_EQ(Tabs().GetTabCount(), 2);
    // The window goes while its C++ object on the stack still exists.
    elsewhere.DestroyWindow();
}

TEST_F(VantorViewTabStripTest, APaneFiveSplitsDeepDoesNotSplit)
{
    // Each split makes its second pane active, so the next pass divides that pane and the nesting
    // grows by one level each time.
    for (int depth = 0; depth < CGridView::kMaxSplitDepth; ++depth)
        ASSERT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, depth % 2 == 0 ? CVantorView::kSplitRows
                                                                        : CVantorView::kSplitColumns),
                  1);
    // Recorded at full depth, so that the refused requests below can be shown to leave the tab
    // count, the active grid and the selected tab as they were.
    const int tabs = Tabs().GetTabCount();
    CGridCells* const active = m_view->m_pActiveGrid;
    const int tab = ActiveTab();
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitRows), 0);
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, 7), 0);
    EXPECT_EQ(Tabs().GetTabCount(), tabs);
    EXPECT_EQ(m_view->m_pActiveGrid, active);
    EXPECT_EQ(ActiveTab(), tab);
}

TEST_F(VantorViewTabStripTest, ClosingTheOnlyTabClosesTheWindowButInFullScreenLeavesFullScreen)
{
    // Only the first browse and the placeholder are open here, so each close request meets the
    // last real tab.
    m_view->OnFullScreen();
    ASSERT_TRUE(m_view->IsFullScreen());
    CControlBar* const top = m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->IsWindowVisible());
    // In full screen the request is used up by leaving that mode: the dock bar returns, both tabs
    // stay and nothing is posted.
    m_view->SendMessage(WM_APP_TABS_CLOSE);
    EXPECT_FALSE(m_view->IsFullScreen());
    EXPECT_TRUE(top->IsWindowVisible());
    EXPECT_EQ(Tabs().GetTabCount(), 2);
    EXPECT_FALSE(TakePostedClose());
    // The same request outside full screen posts the close to the frame. The tab itself is not
    // removed, so the count is still 2.
    m_view->SendMessage(WM_APP_TABS_CLOSE);
    EXPECT_TRUE(TakePostedClose());
    EXPECT_EQ(Tabs().GetTabCount(), 2);
}

TEST_F(VantorViewTabStripTest, ZoomStepsTenPointsAndStaysWithinSixtyAndThreeHundred)
{
    // Two steps reach the limit, 280 to 290 to 300, and three more show that the size holds there.
    SetZoomSize(280);
    std::vector<int> sizes;
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_ZOOM, CVantorView::kZoomIn), 0);
        sizes.push_back(ZoomSize());
    }
    EXPECT_EQ(sizes, (std::vector<int>{290, 300, 300, 300, 300}));
    // Going down by command 5904, 70 becomes 60 and the second step changes nothing.
    SetZoomSize(70);
    sizes.clear();
    for (int step = 0; step < 2; ++step) {
        m_view->SendMessage(WM_COMMAND, 5904);
        sizes.push_back(ZoomSize());
    }
    EXPECT_EQ(sizes, (std::vector<int>{60, 60}));
    EXPECT_TRUE(m_view->GetDoc()->GetOptions()->IsModified());
    // A value that is no zoom direction leaves the size alone; a step up would have given 70.
    m_view->SendMessage(WM_APP_TABS_ZOOM, 3);
    EXPECT_EQ(ZoomSize(), 60);
}

TEST_F(VantorViewTabStripTest, OnTheReportsPageClosingTheLastTabSelectsTheOneBeforeAndAnyOtherTheOneAfter)
{
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    CCtrlTabs& reports = m_view->m_reportTabs;
    // The placeholder's index is worked out anew on each pass, since each added tab pushes it one
    // further. The strip grows from 2 to 4, which is three report tabs and the placeholder.
    for (int added = 0; added < 2; ++added)
        m_view->SendMessage(WM_APP_TAB_SELECTED, static_cast<WPARAM>(reports.GetTabCount() - 1), 1);
    ASSERT_EQ(reports.GetTabCount(), 4);
    // Each tab's report tells the tabs apart.
    std::vector<const CRepReport*> shown;
    // One report for each real tab, in tab order; the placeholder has none.
    m_view->m_reports.resize(3);
    for (auto& report : m_view->m_reports) {
        report = CreateReport(*m_view->GetDoc(), CRepReportObjects::kReportType);
        // These plain pointers serve only as identities to compare. They are not dereferenced,
        // because closing a tab removes its report.
        shown.push_back(report.get());
    }
    // Closing tab 2, the last of three, selects tab 1. Closing tab 0 of the remaining two then
    // selects the one after it, which is that same report, now at index 0.
    reports.ActivateTab(2);
    EXPECT_EQ(m_view->GetCurrentReport(), shown[2]);
    m_view->OnCloseTab();
    EXPECT_EQ(m_view->GetCurrentReport(), shown[1]);
    reports.ActivateTab(0);
    m_view->OnCloseTab();
    EXPECT_EQ(m_view->GetCurrentReport(), shown[1]);
    EXPECT_EQ(reports.GetTabCount(), 2);
    EXPECT_EQ(m_view->m_reports.size(), 1u) << "the closed tabs' reports went with them";
    // The last report tab closes the window.
    m_view->OnCloseTab();
    EXPECT_TRUE(TakePostedClose());
    // Closing report tabs leaves the timetable page's strip untouched.
    EXPECT_EQ(m_view->m_browseTabs.GetTabCount(), 2);
}

TEST_F(VantorViewTabStripTest, SplitCellsInvertsTheStripAndStoresItInTheScreenDefaults)
{
    auto* const options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    // The command inverts the setting, so the checks below hold only if it starts off.
    ASSERT_FALSE(options->GetModeSettings(false)->m_splitCells);
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT_CELLS), 0);
    EXPECT_TRUE(Tabs().m_bSplitCellsState);
    EXPECT_TRUE(options->GetModeSettings(false)->m_splitCells);
    EXPECT_TRUE(options->IsModified());
    // Command 33998 does the same as the message and so switches the setting off again.
    m_view->SendMessage(WM_COMMAND, 33998);
    EXPECT_FALSE(options->GetModeSettings(false)->m_splitCells);
}

TEST_F(VantorViewTabStripTest, TheRotateAndMergeButtonsRunTheirCommandsOnTheSelectedTab)
{
    OpenTeacherTab(L"T1");
    // OpenTeacherTab() selected the new tab, so this is its browse, the one both buttons act on.
    CSchedBrowse* const browse = m_view->m_pTabBrowse;
    // Only several objects merge.
    browse->m_objects.Add(Obj(L"T2"));
    // Each button is checked against the state just before it, so the test does not depend on how
    // a new tab is merged or laid out by default.
    const bool merged = IsMergedBrowse(*browse);
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_MERGE), 0);
    EXPECT_NE(IsMergedBrowse(*browse), merged);
    const int layout = m_view->GetBrowseViewType(*browse);
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_ROTATE), 0);
    EXPECT_NE(m_view->GetBrowseViewType(*browse), layout);
}

// Prepares one tab whose two newest history entries are T1 and then T2, with T2 current. The tests
// step back and forward from there.
class VantorViewHistoryTest : public VantorViewTabStripTest {
protected:
    void SetUp() override
    {
        VantorViewTabStripTest::SetUp();
        tab = OpenTeacherTab(L"T1");
        browse = m_view->GetTabBrowse(tab);
        // Changes the objects of the same browse and refreshes it, which is what records T2 as a
        // new entry after T1.
        browse->m_objects.RemoveAll(true);
        browse->m_objects.Add(Obj(L"T2"));
        m_view->RefreshBrowse(true, true, browse, true);
        // Taken from the count and not fixed, so that earlier entries of the tab do not matter.
        last = browse->GetHistoryCount() - 1;
        ASSERT_GE(last, 1);
        ASSERT_EQ(browse->GetHistoryPosition(), last);
        ASSERT_EQ(browse->GetHistoryEntry(last - 1)->m_objects.GetText(), Obj(L"T1").GetText());
    }

    // Index of the newest entry as SetUp left it; a test that adds entries can no longer use it as
    // the end.
    int last = 0;

    int tab = -1;
    // Points at the browse of the tab opened in SetUp and is valid while that tab stays open.
    CSchedBrowse* browse = nullptr;
};

TEST_F(VantorViewHistoryTest, BackAndForwardMoveThroughTheHistoryWithoutAddingToIt)
{
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_BACK), 1);
    EXPECT_EQ(browse->m_objects.GetText(), Obj(L"T1").GetText());
    EXPECT_EQ(browse->GetHistoryPosition(), last - 1);
    EXPECT_TRUE(Tabs().IsButtonEnabled(CCtrlTabs::kForward));
    // Command 2889 goes back one entry at a time until position 0, whatever number of entries
    // SetUp produced.
    while (browse->GetHistoryPosition() > 0)
        m_view->SendMessage(WM_COMMAND, 2889);
    EXPECT_FALSE(Tabs().IsButtonEnabled(CCtrlTabs::kBack));
    // At the first entry Back does nothing.
    m_view->OnBack();
    EXPECT_EQ(browse->GetHistoryPosition(), 0);
    while (browse->GetHistoryPosition() < last)
        m_view->SendMessage(WM_APP_TABS_FORWARD);
    EXPECT_EQ(browse->m_objects.GetText(), Obj(L"T2").GetText());
    // A count still equal to last + 1 shows that moving neither appended an entry nor cut off
    // those ahead.
    EXPECT_EQ(browse->GetHistoryCount(), last + 1);
    EXPECT_FALSE(Tabs().IsButtonEnabled(CCtrlTabs::kForward));
    m_view->OnForward();
    EXPECT_EQ(browse->GetHistoryPosition(), last);
}

TEST_F(VantorViewHistoryTest, AltLeftMovesForwardRightToLeft)
{
    m_view->OnBackKey();
    ASSERT_EQ(browse->GetHistoryPosition(), last - 1);
    {
        // The flag holds for this block only. The position goes from last - 1 to last with the
        // Back key and down again with the Forward key; after the block the Forward key moves
        // forward once more.
        const ScopedValue rightToLeft(g_bRightToLeft, true);
        m_view->OnBackKey();
        EXPECT_EQ(browse->GetHistoryPosition(), last);
        m_view->OnForwardKey();
        EXPECT_EQ(browse->GetHistoryPosition(), last - 1);
    }
    m_view->OnForwardKey();
    EXPECT_EQ(browse->GetHistoryPosition(), last);
}

TEST_F(VantorViewHistoryTest, TheSelectionLeftWithAnEntryComesBackWithIt)
{
    CGridCells* const grid = m_view->GetTabGrid(tab);
    // The bottom right cell, a selection of one cell that exists in a grid of any size.
    const int row = grid->GetRowCount() - 1;
    const int col = grid->GetColCount() - 1;
    grid->SelectRange(CGridCellRange(row, col, row, col), false, 0, nullptr);
    // A copy taken before going back, since the grid then shows another entry.
    const CGridCellRanges left = grid->GetSelection();
    ASSERT_FALSE(left.IsEmpty());
    // Leaving the entry stores the grid's selection in it. The check is on the stored ranges,
    // which must still be there and unchanged after returning.
    m_view->OnBack();
    ASSERT_NE(browse->GetHistoryEntry(last)->GetSavedSelection(), nullptr);
    m_view->OnForward();
    ASSERT_NE(browse->GetHistoryEntry(last)->GetSavedSelection(), nullptr);
    EXPECT_TRUE(*browse->GetHistoryEntry(last)->GetSavedSelection() == left);
}

TEST_F(VantorViewHistoryTest, AnEntryOnAChangesDaySwitchesToTheChangesModeAndAWeeklyOneBack)
{
    CSchedDay* const day = m_view->GetDoc()->GetDateSchedule(COleDateTime(2027, 2, 1, 0, 0, 0), true, true);
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->m_day.GetKind(), kKindChangesDay);
    // Copied before the filter is emptied, so that the second new entry can have the original days
    // again.
    const CDataObjs weekly = browse->m_filter.m_days;
    browse->m_objects.RemoveAll(true);
    browse->m_objects.Add(Obj(L"T3"));
    browse->m_filter.m_days.RemoveAll(true);
    browse->m_filter.m_days.Add(day->m_day);
    // Adds T3 on the changes day as an entry; the refresh below adds T1 on the weekly days after
    // it. Back and Forward then move between these two, each with its own schedule mode.
    m_view->RefreshBrowse(true, true, browse, true);
    browse->m_objects.RemoveAll(true);
    browse->m_objects.Add(Obj(L"T1"));
    browse->m_filter.m_days = weekly;
    m_view->RefreshBrowse(true, true, browse, true);
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorView::kModeInteractive);

    m_view->OnBack();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorView::kModeDailyChanges);
    EXPECT_EQ(browse->m_objects.GetText(), Obj(L"T3").GetText());
    m_view->OnForward();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorView::kModeInteractive);
    EXPECT_EQ(browse->m_objects.GetText(), Obj(L"T1").GetText());
}

// Helpers for the saved settings sets and their menu. Added sets follow the main set, which is
// view 0, so the first one added is view 1.
class VantorViewSettingsTest : public VantorViewTabStripTest {
protected:
    COpts& Options() const { return *dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions()); }
    void AddSet(const wchar_t* name, int type)
    {
        COptView set;
        set.m_name = name;
        set.m_optionsType = type;
        Options().AddView(set);
    }
    // Builds the settings menu and returns the id and text of each item in order, or an empty list
    // if the view has no menu to show. A separator appears with id 0.
    std::vector<std::pair<UINT, CString>> Items(bool settingsItem) const
    {
        CMenu menu;
        menu.CreatePopupMenu();
        std::vector<std::pair<UINT, CString>> items;
        if (!m_view->BuildSettingsMenu(menu, settingsItem))
            return items;
        for (int index = 0; index < menu.GetMenuItemCount(); ++index) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(index), text, MF_BYPOSITION);
            items.emplace_back(menu.GetMenuItemID(index), text);
        }
        return items;
    }

    // Static because OpenSettings() is handed over as a plain function pointer and has no fixture
    // object to write to; -1 means it was not called.
    static inline int s_openedSettings = -1;
    static bool OpenSettings(int type, int, int)
    {
        s_openedSettings = type;
        return false;
    }
};

TEST_F(VantorViewSettingsTest, WithoutASetOfThePageTheSettingsOpenAtOnce)
{
    // A set for reports does not count on the timetable page, so no menu is built and the message
    // goes straight to the settings.
    AddSet(L"Reports", COptView::kTypeReports);
    EXPECT_TRUE(Items(true).empty());
    const CVantorLaterDialogs dialogs{nullptr, nullptr, &OpenSettings};
    SetVantorLaterDialogs(&dialogs);
    s_openedSettings = -1;
    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_SETTINGS), 0);
    // The table is a local variable, so it has to be unregistered before the test returns.
    SetVantorLaterDialogs(nullptr);
    EXPECT_EQ(s_openedSettings, 0);
}

TEST_F(VantorViewSettingsTest, ThePagesSetsAreListedTheCurrentOneBoldAndTheMainSetNever)
{
    AddSet(L"Large", COptView::kTypeTimetable);
    AddSet(L"Reports", COptView::kTypeReports);
    AddSet(L"Small", COptView::kTypeTimetable);
    Options().SetActiveView(COptView::kTypeTimetable, 3);
    // An item's id is 33621 plus the view's index: Large is view 1 and gets 33622, Small is view 3
    // and gets 33624. Reports, view 2, is left out but keeps its number, and the leading bar marks
    // the current set.
    const std::vector<std::pair<UINT, CString>> expected{
        {33622, L"Large"}, {33624, L"|Small"}, {0, L""}, {3940, L"Settings..."}};
    EXPECT_EQ(Items(true), expected);
    // Without the settings item its separator goes too, leaving the two sets.
    EXPECT_EQ(Items(false).size(), 2u);
}

TEST_F(VantorViewSettingsTest, ChoosingASetMakesItCurrentAndTheCurrentOneAgainStillMarksTheOptions)
{
    AddSet(L"Large", COptView::kTypeTimetable);
    // The mark is cleared before each step, so each check sees the effect of that step alone.
    Options().SetModified(false, false);
    m_view->SendMessage(WM_COMMAND, 33622);
    EXPECT_EQ(Options().GetActiveView(COptView::kTypeTimetable), &Options().GetView(1));
    EXPECT_TRUE(Options().IsModified());
    Options().SetModified(false, false);
    m_view->OnSavedSetting(33622);
    EXPECT_TRUE(Options().IsModified());
    Options().SetModified(false, false);
    // 33621 would be the main set, view 0, and 33623 a view 2 that does not exist here. Both are
    // ignored: the options stay unmarked and view 1 stays current.
    m_view->OnSavedSetting(33621);
    m_view->OnSavedSetting(33623);
    EXPECT_FALSE(Options().IsModified());
    EXPECT_EQ(Options().GetActiveView(COptView::kTypeTimetable), &Options().GetView(1));
}

}  // namespace
}  // namespace test
