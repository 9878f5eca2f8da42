/*
 * Checks how the tabbed side pane chooses, lays out and informs its panes. Open() builds a window
 * from a table of pane makers and, where given, the institution's parts, and leaves the bar in
 * m_bar. The panes note what they are told as text in g_told, while ShownPanes() and VisibleTabs()
 * read back what is on show. A typical test opens, clears g_told where earlier steps have filled
 * it, acts on the bar and compares the notes, so their order and repeats count. The last test
 * needs no window and runs the height calculation over a range of heights.
 */
#include "tests/views/panes/TestPaneBars.h"

#include "app/VantorTutorialCheckPoint.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DockBar.h"

#include <algorithm>

namespace test {
namespace {

using Bar = CVantorBarActivitiesObjects;
using SidePaneTest = PaneBarsTest;
TEST_F(SidePaneTest, OpensOnActivitiesOnlyWhenTheInstitutionHasResourcesAndActivities)
{
    // The expected pane is not stored, because it follows from the tab: "objects" for Resources,
    // "activities" otherwise.
    struct Case {
        const char* what;
        CParts parts;
        int tab;
    };
    // Activities without a teacher still open on Resources, which separates "has activities" from
    // "has both". The "new" case has both lists present but empty, so an empty list has to count
    // as none.
    const Case cases[] = {
        {"new", {{L"T", L"<T/>"}, {L"A", L"<A/>"}}, Bar::kTabResources},
        {"activities only", {{L"T", L"<T/>"}, {L"A", kPaneActivities}}, Bar::kTabResources},
        {"both", {{L"T", kPaneTeachers}, {L"A", kPaneActivities}}, Bar::kTabActivities},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Open(kAllPanes, c.parts));
        EXPECT_EQ(m_bar->GetActiveTab(), c.tab);
        EXPECT_EQ(ShownPanes(), std::vector<std::string>{c.tab == Bar::kTabResources ? "objects" : "activities"});
        // The window is closed inside the loop so that the next case opens on its own parts, and
        // m_view is cleared because it would otherwise point at a view that is gone.
        m_frame->CloseDocumentWindow();
        m_view = nullptr;
    }
}

TEST_F(SidePaneTest, DocksInTheRightColumnWithSevenTabsTheInstitutionTabWithoutALabel)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_bar->GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_RIGHT));
    CRect bar;
    CRect view;
    m_bar->GetWindowRect(&bar);
    m_view->GetWindowRect(&view);
    // Both rectangles are in screen coordinates, so they compare directly although the two windows
    // have different parents.
    EXPECT_GE(bar.left, view.right);
    EXPECT_EQ(m_bar->m_tabs.GetTabCount(), Bar::kTabCount);
    EXPECT_TRUE(m_bar->m_tabs.GetTabLabel(Bar::kTabInstitution).IsEmpty());
    EXPECT_EQ(m_bar->m_tabs.GetTabLabel(Bar::kTabConflicts), L"Conflicts");
    // Every pane fills what the tab strip leaves, the strip below it.
    CRect client;
    m_bar->GetClientRect(&client);
    CRect pane;
    // This test never selects the Changes tab, so the layout has to reach panes that are not in
    // front as well.
    g_panes.at("changes")->window.GetWindowRect(&pane);
    m_bar->ScreenToClient(&pane);
    // With a client height of 400 and UiTextHeightPlus10 at 26, the pane ends at 371, the strip
    // runs from 371 to 397 and 3 pixels stay free below it.
    EXPECT_EQ(pane, CRect(client.left, client.top, client.right, client.bottom - UiTextHeightPlus10 - 3));
    CRect strip;
    m_bar->m_tabs.GetWindowRect(&strip);
    m_bar->ScreenToClient(&strip);
    EXPECT_EQ(strip, CRect(client.left + 7, pane.bottom, client.right - 7, pane.bottom + UiTextHeightPlus10));
}

// Without makers for the objects tree and the activities list, as the program is today, the panes it
// has are laid out and the tab strip placed below them all the same.
TEST_F(SidePaneTest, PanesWithoutAMakerLeaveTheOthersLaidOutAboveTheTabStrip)
{
    // The initializers are positional: a member added to CVantorPaneCreators or moved within it
    // shifts the makers after it, and the null entries must keep their places.
    static constexpr CVantorPaneCreators kSomePanes{
        nullptr, nullptr, kAllPanes.conflicts, kAllPanes.changes, kAllPanes.constraints, nullptr, nullptr,
        kAllPanes.properties, kAllPanes.miniSchedule, kAllPanes.calendar, nullptr,
    };
    ASSERT_NO_FATAL_FAILURE(Open(kSomePanes));
    CRect client;
    m_bar->GetClientRect(&client);
    const int stripTop = client.bottom - UiTextHeightPlus10 - 3;
    CRect strip;
    m_bar->m_tabs.GetWindowRect(&strip);
    m_bar->ScreenToClient(&strip);
    EXPECT_EQ(strip, CRect(client.left + 7, stripTop, client.right - 7, stripTop + UiTextHeightPlus10));
    // A pane that has a maker is brought to the front, so that there is one name to expect and one
    // rectangle to measure.
    m_bar->SelectTab(Bar::kTabConflicts);
    EXPECT_EQ(ShownPanes(), std::vector<std::string>{"conflicts"});
    CRect pane;
    g_panes.at("conflicts")->window.GetWindowRect(&pane);
    m_bar->ScreenToClient(&pane);
    EXPECT_EQ(pane, CRect(client.left, client.top, client.right, stripTop));
}

TEST_F(SidePaneTest, EachTabShowsItsPaneAloneAndTheObjectsTreeReturnsToItsPage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::pair<int, const char*> shown[] = {
        {Bar::kTabConflicts, "conflicts"}, {Bar::kTabChanges, "changes"}, {Bar::kTabConstraints, "constraints"},
        {Bar::kTabViolations, "violations"}, {Bar::kTabResources, "objects"}, {Bar::kTabActivities, "activities"},
    };
    // The list compared has one name, so a pane left visible from the tab before fails the check
    // just as a missing one does.
    for (const auto& [tab, pane] : shown) {
        m_bar->SelectTab(tab);
        EXPECT_EQ(m_bar->GetActiveTab(), tab);
        EXPECT_EQ(ShownPanes(), std::vector<std::string>{pane});
    }
    // The tree on a resource kind goes back to its page on Institution, and to its kind on Resources.
    g_told.clear();
    Objects().kind = kKindRoom;
    Objects().page = CVantorObjectsPane::kPageVocabulary;
    m_bar->SelectTab(Bar::kTabInstitution);
    m_bar->SelectTab(Bar::kTabResources);
    // Selecting the tab that is already active must tell the tree nothing more: three selections
    // leave two notes.
    m_bar->SelectTab(Bar::kTabResources);
    EXPECT_EQ(g_told, (std::vector<std::string>{"objects page 5206", "objects kind 2"}));
}

TEST_F(SidePaneTest, AListOutOfDateIsRefilledEachTimeItsTabShowsAndNotBefore)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Nothing in the test clears these marks again, so a list counts as out of date at each later
    // showing. Conflicts is shown twice and refilled twice, Changes once.
    g_panes.at("conflicts")->outOfDate = true;
    g_panes.at("changes")->outOfDate = true;
    m_bar->SelectTab(Bar::kTabResources);
    // Marking the lists and showing another tab must not refill them.
    EXPECT_TRUE(g_told.empty());
    m_bar->SelectTab(Bar::kTabChanges);
    m_bar->SelectTab(Bar::kTabConflicts);
    m_bar->SelectTab(Bar::kTabActivities);
    m_bar->SelectTab(Bar::kTabConflicts);
    EXPECT_EQ(g_told, (std::vector<std::string>{"changes filter", "conflicts filter", "conflicts filter"}));
}

TEST_F(SidePaneTest, TheModeTableShowsItsTabsAndActivatesTheModesTab)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The visible tabs are written as plain tab indexes, while the active one uses its constant.
    struct Step {
        int from;
        int to;
        std::vector<int> visible;
        int active;
    };
    // Each row starts in the mode the row before ended in, so the rows form one walk and cannot be
    // reordered on their own. Modes 0 and 3 show the same four tabs, mode 2 adds tab 4, and mode 1
    // swaps them all for 5 and 6.
    const Step steps[] = {
        {0, 0, {0, 1, 2, 3}, Bar::kTabActivities},
        {0, 1, {5, 6}, Bar::kTabViolations},
        {1, 0, {0, 1, 2, 3}, Bar::kTabActivities},
        {0, 2, {0, 1, 2, 3, 4}, Bar::kTabChanges},
        {2, 1, {5, 6}, Bar::kTabViolations},
        {1, 2, {0, 1, 2, 3, 4}, Bar::kTabChanges},
        {2, 0, {0, 1, 2, 3}, Bar::kTabActivities},
        {0, 3, {0, 1, 2, 3}, Bar::kTabActivities},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + " to " + std::to_string(step.to));
        m_bar->SetScheduleMode(step.from, step.to);
        EXPECT_EQ(VisibleTabs(), step.visible);
        EXPECT_EQ(m_bar->GetActiveTab(), step.active);
        // Whatever the mode, one pane is in front, so the pane of the mode just left must have
        // been hidden.
        EXPECT_EQ(ShownPanes().size(), 1u);
    }
}

TEST_F(SidePaneTest, WithoutConstraintsAndViolationsTheirTabsAndPlacesAreMissing)
{
    ASSERT_NO_FATAL_FAILURE(Open(kWithoutEnginePanes));
    EXPECT_EQ(m_bar->m_tabs.GetTabCount(), 5);
    EXPECT_FALSE(m_bar->HasTab(Bar::kTabViolations));
    // Selecting a tab the bar was built without is ignored, and the active tab stays as it was.
    m_bar->SelectTab(Bar::kTabConstraints);
    EXPECT_EQ(m_bar->GetActiveTab(), Bar::kTabActivities);
    m_bar->SetScheduleMode(0, 1);
    // Mode 1 shows tabs 5 and 6 alone, and both are missing here, so no tab is left. Going back to
    // mode 0 must recover from that, with Activities active again.
    EXPECT_TRUE(VisibleTabs().empty());
    m_bar->SetScheduleMode(1, 0);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_bar->GetActiveTab(), Bar::kTabActivities);
    EXPECT_TRUE(g_told.empty());
}

TEST_F(SidePaneTest, ConstraintsAndViolationsTellTheSolverPaneWhatTheyAreFor)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    m_bar->SelectTab(Bar::kTabConstraints);
    m_bar->SelectTab(Bar::kTabViolations);
    m_bar->SelectTab(Bar::kTabConflicts);
    // The three numbers differ between the two tabs and are sent at the moment of selection.
    // Conflicts, selected last, adds no note.
    EXPECT_EQ(g_told, (std::vector<std::string>{"solver 6146 3423 3423", "solver 5403 3438 3433"}));
}

TEST_F(SidePaneTest, ObjectKindsBringTheirTabAndTreePageForward)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // A null text means that the tree is told nothing.
    const std::tuple<int, int, const char*> cases[] = {
        {kKindActivity, Bar::kTabActivities, nullptr},
        {kKindInstitution, Bar::kTabInstitution, "objects page 5295"},
        {kKindVocabulary, Bar::kTabInstitution, "objects page 5206"},
        {kKindPropertyInfo, Bar::kTabInstitution, "objects page 5233"},
        {kKindRoom, Bar::kTabResources, "objects kind 2"},
    };
    for (const auto& [kind, tab, told] : cases) {
        SCOPED_TRACE(kind);
        // Starting from Conflicts, which is no case's expected tab, makes the tab change real each
        // time. Notes from that step are dropped before the call under test.
        m_bar->SelectTab(Bar::kTabConflicts);
        g_told.clear();
        // The tree claims to show the kind already except for rooms, so the room case is the one
        // where it must be told to switch to the kind.
        Objects().showsKind = kind != kKindRoom;
        m_bar->ShowObjectType(kind);
        EXPECT_EQ(m_bar->GetActiveTab(), tab);
        // The last note alone is compared, and a null text becomes an empty string first, since a
        // std::string cannot be compared with a null pointer.
        EXPECT_EQ(g_told.empty() ? "" : g_told.back(), told == nullptr ? "" : told);
    }
    g_told.clear();
    m_bar->ShowPropertyDefinitions(kKindActivity);
    EXPECT_EQ(g_told.back(), "objects definitions 6");
}

TEST_F(SidePaneTest, TheViewsEventsReachThePanesInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    m_bar->OnSelectionChanged(m_view, nullptr, nullptr, nullptr);
    // Five panes hear of a selection; violations is not among them, though it does hear of a
    // browse below.
    EXPECT_EQ(g_told, (std::vector<std::string>{"objects selection", "activities selection", "conflicts selection",
                          "changes selection", "constraints selection"}));
    g_told.clear();
    m_bar->ShowBrowse(*m_view->m_pTabBrowse);
    EXPECT_EQ(g_told, (std::vector<std::string>{"objects browse", "activities browse", "conflicts browse",
                          "changes browse", "constraints browse", "violations browse"}));
    g_told.clear();
    m_bar->OnChangeApplied();
    m_bar->SetEditingMode(true);
    EXPECT_TRUE(m_bar->IsEditingMode());
    // The first two notes come from the applied change and the last two from the editing mode, as
    // g_told is not cleared between the calls.
    EXPECT_EQ(g_told, (std::vector<std::string>{"objects change", "activities change", "objects editing", "activities editing"}));
    g_told.clear();
    m_bar->ReloadPanes();
    // The activities list is emptied before the tree is rebuilt and filled after it, and the
    // tree's remaining two steps follow once both have their contents.
    EXPECT_EQ(g_told, (std::vector<std::string>{"activities empty", "objects rebuild", "activities fill", "objects first",
                          "objects announce"}));
    EXPECT_TRUE(m_bar->IsWindowVisible());
}

// At namespace scope the reporter lambda reaches the list without a capture. It outlives a single
// test, which is why it is cleared before use.
std::vector<CTutorialCheckPoint> g_checkPoints;

TEST_F(SidePaneTest, TheExpandButtonReportsTheTutorialsTwoCheckpointsAtTheActivitiesList)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    g_checkPoints.clear();
    SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_checkPoints.push_back(point); });
    m_bar->OnMaximizeInRow();
    // The reporter is taken out before the checks, since a failing ASSERT returns at once and
    // would leave it installed for later tests.
    SetTutorialCheckPointReporter(nullptr);
    ASSERT_EQ(g_checkPoints.size(), 2u);
    EXPECT_EQ(g_checkPoints[0].fromStep, 60169u);
    EXPECT_EQ(g_checkPoints[0].toStep, 60173u);
    EXPECT_EQ(g_checkPoints[1].fromStep, 60176u);
    EXPECT_EQ(g_checkPoints[1].toStep, 60180u);
    EXPECT_EQ(g_checkPoints[1].target, g_panes.at("activities")->window.m_hWnd);
}

// The column's height over the side pane's share of it: the mini bar's share before the rounding is 30
// up to 74, four tenths from 75 to 877 and 350 from 878; the side pane shows whole rows and never more
// than the mini bar leaves.
TEST(SidePaneFittedHeightTest, TakesWholeRowsWithinWhatTheMiniBarLeaves)
{
    // The metrics are set up first because the sums below read them, and this test has no fixture
    // to do it.
    InitUiMetrics();
    const int row = UiTextHeight;
    // What the pane needs besides its rows; up to this height no row fits.
    const int fixed = UiBarHeight + UiTextHeightPlus1 + UiTextHeightPlus10 + UiTextHeight + 6 + 11;
    // The expected remainder is worked out here on its own, with integer division: 74 * 4 / 10
    // gives 29 and is raised to 30, 878 * 4 / 10 gives 351 and is cut to 350.
    const auto rest = [](int available) {
        return available - std::clamp(available * 4 / 10, 30, 350);
    };
    // Literal shares on both sides of each bend check the formula above before the loop relies on
    // it.
    const std::pair<int, int> shares[] = {{0, 30}, {74, 30}, {75, 30}, {100, 40}, {877, 350}, {878, 350}, {2000, 350}};
    for (const auto& [available, mini] : shares)
        EXPECT_EQ(rest(available), available - mini) << available;
    for (int available = 0; available <= 1200; ++available) {
        SCOPED_TRACE(available);
        const int height = Bar::GetFittedHeight(available);
        const int left = rest(available);
        EXPECT_LE(height, std::max(0, left));
        EXPECT_GE(height, 0);
        // Above the fixed part the height is fixed + 1 plus whole rows, as many as fit. With rows
        // of 16, fixed at 100 and 150 left, it is 101 + 3 * 16 = 149, and one more row would
        // overshoot.
        if (left > fixed) {
            EXPECT_EQ((height - fixed - 1) % row, 0);
            EXPECT_GT(height + row, left);
        } else {
            // Too little room for a row gives the pane all that is left, never less than zero: 20
            // available less the mini bar's 30 would be -10 and gives 0.
            EXPECT_EQ(height, std::max(0, left));
        }
    }
}

}  // namespace
}  // namespace test
