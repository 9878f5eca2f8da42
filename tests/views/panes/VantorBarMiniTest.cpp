/*
 * Drives the mini bar docked below the side pane through mode changes, collapsing, resizing, full
 * screen and selection changes, and checks which tabs and pages show and how high the bar is. Each
 * test starts with the view open, the bar told of the interactive mode, and g_told, the log of
 * what the pages were told, emptied. Heights are changed through the frame's layout, so a test
 * sees the bar and the side pane share one column.
 */
#include "tests/views/panes/TestPaneBars.h"

#include "platform/mfc/DockBar.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCellPtr.h"

namespace test {
namespace {

using Mini = CVantorBarMini;

class MiniBarTest : public PaneBarsTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside Open() returns from Open() alone; the macro makes SetUp return
        // too, and googletest then skips the test body, which uses m_mini unchecked.
        ASSERT_NO_FATAL_FAILURE(Open());
        // As the mode strip tells the bar as the view opens.
        m_mini->OnModeChanged(CVantorThreadView::kModeInteractive, CVantorThreadView::kModeInteractive);
        // Opening tells the pages things as well; dropping that lets a test compare the whole log
        // with what its own calls caused.
        g_told.clear();
    }

    std::vector<int> VisibleTabs() const
    {
        std::vector<int> tabs;
        for (int tab = 0; tab < m_mini->m_tabs.GetTabCount(); ++tab)
            if (m_mini->m_tabs.IsTabVisible(tab))
                tabs.push_back(tab);
        return tabs;
    }

    int ClientHeight() const
    {
        CRect client;
        m_mini->GetClientRect(&client);
        return client.Height();
    }

    // The bar's client made that tall, as a drag of the band above it leaves it: the side pane gives
    // the difference and the column is laid out again.
    void Resize(int height) const
    {
        // From a client height of 150 to 200 the difference is 50: the side pane asks for 50 less
        // than its window now has, the mini bar for 50 more than it asked before, so their sum
        // fits the column.
        const int delta = height - ClientHeight();
        CRect side;
        m_bar->GetWindowRect(&side);
        m_bar->m_sizeVert.cy = side.Height() - delta;
        m_mini->m_sizeVert.cy += delta;
        m_frame->RecalcLayout();
    }

    // The client height the bar asks the column for.
    int RequestedHeight() const
    {
        // The requested size is that of the window, so the bar's frame comes off: asking for 160
        // with a window of 160 and a client of 150 gives 150. It can differ from ClientHeight(),
        // which is what the layout granted.
        CRect window;
        m_mini->GetWindowRect(&window);
        return m_mini->m_sizeVert.cy - (window.Height() - ClientHeight());
    }

    int ViewHeight() const
    {
        CRect view;
        m_view->GetClientRect(&view);
        return view.Height();
    }
};

TEST_F(MiniBarTest, DocksBelowTheSidePaneAndOpensOnProperties)
{
    EXPECT_EQ(m_mini->GetParent(), m_bar->GetParent());
    EXPECT_EQ(m_mini->GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_RIGHT));
    CRect side;
    CRect mini;
    m_bar->GetWindowRect(&side);
    m_mini->GetWindowRect(&mini);
    EXPECT_GT(mini.top, side.top);
    EXPECT_GT(mini.bottom, side.bottom);
    EXPECT_EQ(mini.left, side.left);
    EXPECT_EQ(m_mini->m_tabs.GetTabCount(), Mini::kTabCount);
    EXPECT_EQ(m_mini->m_tabs.GetTabLabel(Mini::kTabCalendar), L"Calendar");
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_mini->GetActiveTab(), Mini::kTabProperties);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"properties"});
    // A second bar takes the next id of the program's bars.
    EXPECT_GE(m_mini->GetDlgCtrlID(), 20768);
}

TEST_F(MiniBarTest, TheAutomaticModeShowsTheSolverPageAloneAndLeavesItForTheTabBefore)
{
    // Calendar is not the tab the bar opens on, so finding it active later shows that it was
    // remembered and not merely the default.
    m_mini->m_tabs.ActivateTab(Mini::kTabCalendar);
    m_mini->OnModeChanged(CVantorThreadView::kModeInteractive, CVantorThreadView::kModeAutomatic);
    EXPECT_TRUE(VisibleTabs().empty());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"solver"});
    m_mini->OnModeChanged(CVantorThreadView::kModeAutomatic, CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_mini->GetActiveTab(), Mini::kTabCalendar);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"calendar"});
    EXPECT_FALSE(m_mini->IsCollapsed());
}

TEST_F(MiniBarTest, LeavingTheAutomaticModeWithNoTabBeforeItCollapsesTheBar)
{
    m_mini->SetCollapsed(true);
    EXPECT_EQ(m_mini->GetActiveTab(), -1);
    m_mini->OnModeChanged(CVantorThreadView::kModeInteractive, CVantorThreadView::kModeAutomatic);
    EXPECT_FALSE(m_mini->IsCollapsed());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"solver"});
    m_mini->OnModeChanged(CVantorThreadView::kModeAutomatic, CVantorThreadView::kModeInteractive);
    EXPECT_TRUE(m_mini->IsCollapsed());
    EXPECT_EQ(m_mini->GetActiveTab(), -1);
}

TEST_F(MiniBarTest, ExactlyTheCollapsedHeightCollapsesAndOnePixelMoreExpands)
{
    m_mini->m_tabs.ActivateTab(Mini::kTabSchedule);
    // The limit is tried from both sides: one pixel above it the bar stays open, at the height
    // itself it collapses, and one pixel more opens it again on the same tab.
    Resize(m_mini->GetCollapsedHeight() + 1);
    EXPECT_FALSE(m_mini->IsCollapsed());
    Resize(m_mini->GetCollapsedHeight());
    EXPECT_TRUE(m_mini->IsCollapsed());
    EXPECT_EQ(m_mini->GetActiveTab(), -1);
    Resize(m_mini->GetCollapsedHeight() + 1);
    EXPECT_FALSE(m_mini->IsCollapsed());
    EXPECT_EQ(m_mini->GetActiveTab(), Mini::kTabSchedule);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"schedule"});
}

TEST_F(MiniBarTest, ABarUnder101PixelsExpandsToTheHeightTheViewLeavesItAndATallerOneToItsOwn)
{
    struct Case {
        int height;
        int expanded;
    };
    // What remains of the view once the side pane has its fitted height: with a view of 600 and a
    // fitted height of 400 it would be 200.
    const int left = ViewHeight() - CVantorBarActivitiesObjects::GetFittedHeight(ViewHeight());
    for (const Case& c : {Case{100, left}, Case{101, 101}, Case{150, 150}}) {
        SCOPED_TRACE(c.height);
        Resize(c.height);
        m_mini->SetCollapsed(true);
        EXPECT_EQ(ClientHeight(), m_mini->GetCollapsedHeight());
        m_mini->SetCollapsed(false);
        EXPECT_FALSE(m_mini->IsCollapsed());
        EXPECT_EQ(ClientHeight(), c.expanded);
    }
}

// The column's last bar reaches its end whatever it asks, so the side pane above gives way.
TEST_F(MiniBarTest, CollapsingShrinksTheBarInTheColumnAndTheSidePaneTakesTheRest)
{
    const auto windowOf = [](const CWnd& bar) {
        CRect rect;
        bar.GetWindowRect(&rect);
        return rect;
    };
    const CRect side = windowOf(*m_bar);
    const CRect mini = windowOf(*m_mini);
    const int before = ClientHeight();
    ASSERT_GT(before, m_mini->GetCollapsedHeight());
    m_mini->SetCollapsed(true);
    EXPECT_EQ(ClientHeight(), m_mini->GetCollapsedHeight());
    EXPECT_EQ(windowOf(*m_mini).bottom, mini.bottom);
    EXPECT_EQ(windowOf(*m_bar).top, side.top);
    // The gap between the two bars must not change: with a side pane ending at 400 and the mini
    // bar starting at 404 it is -4, before and after the collapse.
    EXPECT_EQ(windowOf(*m_bar).bottom - windowOf(*m_mini).top, side.bottom - mini.top);
    m_mini->SetCollapsed(false);
    EXPECT_EQ(ClientHeight(), before);
    EXPECT_EQ(windowOf(*m_bar), side);
}

TEST_F(MiniBarTest, CollapsingWithoutAnActiveTabExpandsOnProperties)
{
    m_mini->m_tabs.ActivateTab(Mini::kTabCalendar);
    // Deselecting the tab leaves none active, so the collapse has no tab to remember and the later
    // expansion falls back to Properties.
    m_mini->m_tabs.SetTabSelected(Mini::kTabCalendar, false, false);
    m_mini->SetCollapsed(true);
    EXPECT_TRUE(m_mini->IsCollapsed());
    Resize(200);
    EXPECT_FALSE(m_mini->IsCollapsed());
    EXPECT_EQ(m_mini->GetActiveTab(), Mini::kTabProperties);
}

TEST_F(MiniBarTest, FullScreenTakesTheViewsHeightAndGivesBackTheHeightBefore)
{
    Resize(150);
    m_mini->SetMiniScheduleFullScreen(true);
    EXPECT_TRUE(m_mini->IsFullScreen());
    // The height asked for is compared, not the one the column grants.
    EXPECT_EQ(RequestedHeight(), ViewHeight());
    m_mini->SetMiniScheduleFullScreen(false);
    EXPECT_EQ(RequestedHeight(), 150);
}

TEST_F(MiniBarTest, TheViewsSelectionReachesThePagesAndTheCalendarTakesTheSchedulesSelection)
{
    CSchedFilter filter;
    CSchedCellPtr cells;
    // The two calls differ in the last argument alone: with false the properties page is told as
    // well, with true only the schedule and the calendar are.
    m_mini->ShowSelection(m_view, m_view->m_pTabBrowse, CDataObjs(), &filter, &cells, false);
    EXPECT_EQ(g_told, (std::vector<std::string>{"properties selection 7", "schedule cells", "calendar cells"}));
    g_told.clear();
    m_mini->ShowSelection(m_view, m_view->m_pTabBrowse, CDataObjs(), &filter, &cells, true);
    EXPECT_EQ(g_told, (std::vector<std::string>{"schedule cells", "calendar cells"}));
    g_told.clear();
    m_mini->m_tabs.ActivateTab(Mini::kTabCalendar);
    m_mini->m_tabs.ActivateTab(Mini::kTabSchedule);
    EXPECT_EQ(g_told, (std::vector<std::string>{"calendar selection 3", "schedule selection 3"}));
}

}  // namespace
}  // namespace test
