/*
 * Checks how the side pane and the mini bar share one docked column: their default sizes, the
 * sizes kept for a mode and page, and their order in the dock bar. RememberBarSizes stores the
 * window sizes in the view, GetBarSize answers with the stored or the default size, and
 * ApplyBarLayout and FitBarsToFrame bring sizes to the bars. The sizes of the mode being left must
 * be remembered before the next layout is applied. Tests set m_sizeVert and recalculate the frame
 * to imitate a user's resize.
 */
#include "tests/views/panes/TestPaneBars.h"

#include "app/VantorChildFrame.h"
#include "platform/mfc/DockBar.h"
#include "views/bars/VantorBarTab.h"
#include "views/VantorColumnHeights.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace test {
namespace {

using ColumnBar = CVantorView::CColumnBar;
constexpr int kPageTimetable = 1;
constexpr int kModeInteractive = 0;

TEST(ColumnDockingSizes, TheDefaultWidthIsFourTenthsOfTheMainWindowAndAtMost600)
{
    // Fractions are dropped: 1024 gives 409.6 and so 409, and 1499 gives 599.6 and so 599. From
    // 1500 on the cap holds, so 2000 gives 600 and not 800.
    const struct {
        int frame;
        int width;
    } cases[] = {{0, 0}, {1024, 409}, {1499, 599}, {1500, 600}, {2000, 600}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDefaultColumnWidth(c.frame), c.width) << c.frame;
}

TEST(ColumnDockingSizes, NeitherBarIsGivenLessThanNothing)
{
    // The mini bar gets the height it asks for even when that exceeds the column, and the side
    // pane takes the rest, but not below 0. With 100 available and 300 asked, the split is 0 and
    // 300. A negative request counts as 0, so -5 out of 500 leaves the side pane the full 500.
    const struct {
        int available;
        int mini;
        int side;
        int miniHeight;
    } cases[] = {
        {500, 200, 300, 200},
        {100, 300, 0, 300},
        {-40, 25, 0, 25},
        {-40, 0, 0, 0},
        {500, -5, 500, 0},
    };
    for (const auto& c : cases) {
        const CVantorColumnHeights heights = CVantorColumnHeights::Split(c.available, c.mini);
        EXPECT_EQ(heights.side, c.side) << c.available << " " << c.mini;
        EXPECT_EQ(heights.mini, c.miniHeight) << c.available << " " << c.mini;
    }
}

// The program's layout right to left while it lives.
class CRightToLeftLayout {
public:
    // Sets a program-wide flag. The destructor writes false instead of the earlier value, so two
    // of these must not be nested.
    CRightToLeftLayout() { g_bRightToLeft = true; }
    ~CRightToLeftLayout() { g_bRightToLeft = false; }
    // A copy would clear the flag when it is destroyed, while the original still relies on it.
    CRightToLeftLayout(const CRightToLeftLayout&) = delete;
    CRightToLeftLayout& operator=(const CRightToLeftLayout&) = delete;
};

class ColumnDockingTest : public PaneBarsTest {
protected:
    // Each case starts from bars never laid out by the view.
    void SetUp() override
    {
        // Ends the set-up when opening fails, because the lines below use the view.
        ASSERT_NO_FATAL_FAILURE(Open());
        // Sizes left from opening would be returned in place of the defaults, and with the flag
        // still true RememberBarSizes would take the window sizes at once.
        m_view->m_barSizes = {};
        m_view->m_bBarLayoutApplied = false;
    }

    void ResizeFrame(int width, int height) const
    {
        // The new size reaches the docked bars through RecalcLayout. SWP_NOZORDER makes the null
        // window argument irrelevant.
        m_frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
        m_frame->RecalcLayout();
    }

    CSize BarSize(ColumnBar bar) const { return m_view->GetBarSize(kModeInteractive, kPageTimetable, bar); }

    static CSize WindowSize(const CWnd& window)
    {
        // The outer size, borders included, which is what the tests compare with m_sizeVert and
        // the remembered sizes.
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.Size();
    }

    CSize FrameClient() const
    {
        // Default widths are derived from this client area, which is smaller than the outer size
        // given to ResizeFrame.
        CRect client;
        m_frame->GetClientRect(&client);
        return client.Size();
    }
};

// The side pane's fitted height takes whole rows of what the mini bar leaves, so the mini bar asks for
// the rest and never for more than there is.
TEST_F(ColumnDockingTest, TheMiniBarAsksForWhatTheSidePaneLeavesOfTheColumn)
{
    EXPECT_EQ(m_mini->GetColumnHeight(-30), 0);
    EXPECT_EQ(m_mini->GetColumnHeight(0), 0);
    // Just the bounds are checked, since the exact height depends on how many whole rows fit the
    // side pane.
    for (const int available : {10, 29, 30, 100, 700}) {
        const int mini = m_mini->GetColumnHeight(available);
        EXPECT_GE(mini, 0) << available;
        EXPECT_LE(mini, available);
    }
}

TEST_F(ColumnDockingTest, AMainWindowLowerThanTheBarsGivesTheColumnHeightsOf0)
{
    ResizeFrame(800, 40);
    EXPECT_EQ(BarSize(ColumnBar::kSidePane).cy, 0);
    EXPECT_EQ(BarSize(ColumnBar::kMini).cy, 0);
    // Width and height 0 stand for the frame's own client area, as the expected width below shows.
    m_view->FitBarsToFrame(0, 0, true, std::nullopt);
    EXPECT_EQ(m_bar->m_sizeVert.cy, 0);
    EXPECT_EQ(m_mini->m_sizeVert.cy, 0);
    // The lack of height does not narrow the column: it keeps the default width, or the bar's
    // minimum if that is larger.
    EXPECT_EQ(m_bar->m_sizeVert.cx, std::max<int>(m_bar->m_minVert.cx, GetDefaultColumnWidth(FrameClient().cx)));
    // A height given for the mini bar is kept even though 120 exceeds the 40 available, and the
    // side pane is left with 0.
    m_view->FitBarsToFrame(800, 40, false, 120);
    EXPECT_EQ(m_bar->m_sizeVert.cy, 0);
    EXPECT_EQ(m_mini->m_sizeVert.cy, 120);
}

TEST_F(ColumnDockingTest, ABusyChildFrameKeepsItsBarsSizesAndTheLayoutMarksTheTimetableEditingOne)
{
    auto* const child = dynamic_cast<CVantorChildFrame*>(m_view->GetParentFrame());
    ASSERT_NE(child, nullptr);
    const CSize side = m_bar->m_sizeVert;
    child->SetBusy(true);
    // The same call is repeated after the busy state ends. It takes effect only then, which shows
    // that the busy state held the sizes back.
    m_view->FitBarsToFrame(1000, 700, true, 140);
    child->SetBusy(false);
    EXPECT_EQ(m_bar->m_sizeVert, side);
    EXPECT_NE(m_mini->m_sizeVert.cy, 140);
    m_view->FitBarsToFrame(1000, 700, true, 140);
    EXPECT_EQ(m_mini->m_sizeVert.cy, 140);

    // Both parts count: modes 0 to 2 are editing on the timetable page, while mode 3 there, or
    // page 2 in modes 0 and 2, is not.
    const struct {
        int mode;
        int page;
        bool editing;
    } cases[] = {{0, kPageTimetable, true}, {1, kPageTimetable, true}, {2, kPageTimetable, true},
                 {3, kPageTimetable, false}, {0, 2, false}, {2, 2, false}};
    for (const auto& c : cases) {
        m_view->ApplyBarLayout(c.mode, c.page);
        EXPECT_EQ(child->IsTimetableLayout(), c.editing) << c.mode << " " << c.page;
    }
}

TEST_F(ColumnDockingTest, AFurtherMiniBarAndTheOneItReplacedAreFittedAlike)
{
    constexpr UINT kShowMiniBar = 3951;
    // The command puts a new bar in m_pMiniBar, while m_mini still points to the bar created
    // first. Both must follow the next fit.
    m_view->SendMessage(WM_COMMAND, kShowMiniBar, 0);
    DrainMessages();
    auto* const second = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, m_mini);
    m_view->FitBarsToFrame(1000, 700, true, 140);
    for (const CVantorBarMini* bar : {m_mini, second}) {
        EXPECT_EQ(bar->m_sizeVert.cy, 140);
        // Four tenths of the 1000 passed in, below the cap of 600.
        EXPECT_EQ(bar->m_sizeVert.cx, 400);
    }
}

TEST_F(ColumnDockingTest, TheDefaultsShareTheColumnAndTakeTheWidthOfTheMainWindow)
{
    ResizeFrame(2000, 900);
    const CSize side = BarSize(ColumnBar::kSidePane);
    const CSize mini = BarSize(ColumnBar::kMini);
    EXPECT_EQ(side.cx, 600);
    EXPECT_EQ(mini.cx, 600);
    EXPECT_GT(side.cy, 0);
    EXPECT_GT(mini.cy, 0);
    EXPECT_LT(side.cy + mini.cy, FrameClient().cy);
    m_view->FitBarsToFrame(0, 0, false, 150);
    EXPECT_EQ(m_mini->m_sizeVert.cy, 150);
    // The column's total height stays the same, so what the mini bar gains or loses against its
    // default comes from the side pane.
    EXPECT_EQ(m_bar->m_sizeVert.cy, side.cy + mini.cy - 150);
}

TEST_F(ColumnDockingTest, SizesKeptForTheSameMainWindowAndDefaultsAfterAResize)
{
    const CSize defaultSide = BarSize(ColumnBar::kSidePane);
    const CSize defaultMini = BarSize(ColumnBar::kMini);
    // Changing m_sizeVert does not move the window. The RecalcLayout that follows does, and
    // RememberBarSizes reads the window.
    m_bar->m_sizeVert = CSize(defaultSide.cx + 30, defaultSide.cy - 20);
    m_frame->RecalcLayout();
    // Nothing is taken from the windows before a layout was applied.
    m_view->RememberBarSizes(kModeInteractive, kPageTimetable, true);
    EXPECT_EQ(BarSize(ColumnBar::kSidePane), defaultSide);

    m_view->m_bBarLayoutApplied = true;
    m_view->RememberBarSizes(kModeInteractive, kPageTimetable, true);
    // Without a real difference from the default, the checks below would pass even if nothing had
    // been remembered.
    ASSERT_NE(WindowSize(*m_bar), defaultSide);
    EXPECT_EQ(BarSize(ColumnBar::kSidePane), WindowSize(*m_bar));
    EXPECT_EQ(BarSize(ColumnBar::kMini), WindowSize(*m_mini));
    // Another mode and page keep their own.
    EXPECT_EQ(m_view->GetBarSize(2, kPageTimetable, ColumnBar::kSidePane), defaultSide);

    // Drops the height alone: the remembered width stays and the height returns to its default.
    m_view->ForgetBarHeight(kModeInteractive, kPageTimetable, ColumnBar::kMini);
    EXPECT_EQ(BarSize(ColumnBar::kMini), CSize(WindowSize(*m_mini).cx, defaultMini.cy));

    // Remembered sizes hold for the main window size they were taken at, so after this resize the
    // defaults for the new width apply again.
    ResizeFrame(900, 700);
    EXPECT_EQ(BarSize(ColumnBar::kSidePane).cx, GetDefaultColumnWidth(FrameClient().cx));
    EXPECT_NE(BarSize(ColumnBar::kSidePane), WindowSize(*m_bar));
}

TEST_F(ColumnDockingTest, ABarHiddenWhenTheSizesWereRememberedComesBackAtItsDefaultSize)
{
    m_view->m_bBarLayoutApplied = true;
    // Read before the bar is hidden, while nothing is remembered, so this is the default to return
    // to.
    const CSize defaultMini = BarSize(ColumnBar::kMini);
    m_frame->ShowControlBar(m_mini, FALSE, FALSE);
    m_view->RememberBarSizes(kModeInteractive, kPageTimetable, true);
    // Measured while the mini bar is hidden, because that is the state in which the side pane's
    // size was remembered.
    const CSize side = WindowSize(*m_bar);
    m_frame->ShowControlBar(m_mini, TRUE, FALSE);
    EXPECT_EQ(BarSize(ColumnBar::kMini), defaultMini);
    EXPECT_EQ(BarSize(ColumnBar::kSidePane), side);
}

TEST_F(ColumnDockingTest, ABarResizedInOneModeComesBackAtItsSizeAfterASwitchToAnotherModeAndBack)
{
    constexpr int kModeChanges = 2;
    constexpr int kPageReports = 2;
    // A switch as the mode strip makes it: the sizes of the mode left taken first.
    const auto switchTo = [this](int fromMode, int fromPage, int mode, int page) {
        // Applying the layout resizes the windows, so remembering afterwards would store the new
        // mode's sizes under the old one.
        m_view->RememberBarSizes(fromMode, fromPage, true);
        m_view->ApplyBarLayout(mode, page);
    };
    m_view->ApplyBarLayout(kModeInteractive, kPageTimetable);
    const CSize defaultSide = WindowSize(*m_bar);
    ASSERT_EQ(defaultSide.cx, GetDefaultColumnWidth(FrameClient().cx));
    m_bar->m_sizeVert = CSize(defaultSide.cx + 40, defaultSide.cy - 30);
    m_frame->RecalcLayout();
    const CSize resized = WindowSize(*m_bar);
    // Makes sure that docking took the requested size exactly, so that a later match means the
    // size was restored.
    ASSERT_EQ(resized, m_bar->m_sizeVert);

    switchTo(kModeInteractive, kPageTimetable, kModeChanges, kPageTimetable);
    EXPECT_EQ(WindowSize(*m_bar), defaultSide);
    switchTo(kModeChanges, kPageTimetable, kModeInteractive, kPageReports);
    EXPECT_FALSE(m_bar->IsWindowVisible());
    EXPECT_FALSE(m_mini->IsWindowVisible());
    // Both bars are hidden at this point. Remembering the reports page must not disturb the sizes
    // kept for the timetable page in the same mode.
    switchTo(kModeInteractive, kPageReports, kModeInteractive, kPageTimetable);
    EXPECT_TRUE(m_bar->IsWindowVisible());
    EXPECT_EQ(WindowSize(*m_bar), resized);
    switchTo(kModeInteractive, kPageTimetable, kModeChanges, kPageTimetable);
    EXPECT_EQ(WindowSize(*m_bar), defaultSide);
}

// The mode strip's own buttons and tabs, as the user switches.
TEST_F(PaneBarsTest, ASidePaneResizedBeforeAModeSwitchThroughTheStripComesBackAtItsSize)
{
    // Built on the base fixture with a strip added, so the layout applied on opening is kept and
    // not reset as in ColumnDockingTest.
    const CVantorViewCreators withStrip{.modeStrip = &CreateModeStrip, .sidePane = &CreateSidePaneBar, .miniBar = &CreateMiniBar};
    ASSERT_NO_FATAL_FAILURE(Open(kAllPanes, {{L"T", kPaneTeachers}, {L"A", kPaneActivities}}, withStrip));
    auto* const strip = dynamic_cast<CVantorBarTab*>(m_view->m_pModeBar.get());
    ASSERT_NE(strip, nullptr);
    const auto windowSize = [](const CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.Size();
    };
    ASSERT_TRUE(m_bar->IsWindowVisible()) << "the view opens with its layout applied";
    const CSize opened = windowSize(*m_bar);
    m_bar->m_sizeVert = CSize(opened.cx + 50, opened.cy - 40);
    m_frame->RecalcLayout();
    const CSize resized = windowSize(*m_bar);
    ASSERT_EQ(resized, m_bar->m_sizeVert);

    strip->m_changes.SendClick();
    DrainMessages();
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(windowSize(*m_bar), opened) << "the changes mode keeps its own sizes";
    // Leaves and re-enters the timetable page within the changes mode, so the bars are hidden and
    // shown once more before the strip switches back.
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeDailyChanges);
    EXPECT_FALSE(m_bar->IsWindowVisible());
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
    strip->m_manual.SendClick();
    DrainMessages();
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_TRUE(m_bar->IsWindowVisible());
    EXPECT_EQ(windowSize(*m_bar), resized);
    HideTip();
}

TEST_F(ColumnDockingTest, TheColumnDocksItsBarsInRowsBeforeTheSidePaneToolbarAndMirroredRightToLeft)
{
    const auto listed = [this](UINT side) {
        std::vector<CControlBar*> bars;
        // In m_arrBars a null entry ends a row, and bars between two nulls share one. If the cast
        // fails, the list stays empty.
        if (const auto* const column = dynamic_cast<CDockBar*>(m_frame->GetControlBar(side)))
            for (INT_PTR index = 0; index < column->m_arrBars.GetSize(); ++index)
                bars.push_back(column->m_arrBars[index]);
        return bars;
    };
    CControlBar* const toolBar = &m_frame->GetDatabaseToolBar();
    m_view->ApplyBarLayout(kModeInteractive, kPageTimetable);
    // The two column bars share the first row and the toolbar has the next one.
    EXPECT_EQ(listed(AFX_IDW_DOCKBAR_RIGHT), (std::vector<CControlBar*>{nullptr, m_bar, m_mini, nullptr, toolBar, nullptr}));
    {
        // The flag moves nothing by itself, so the layout is applied again after it is set and
        // once more after this scope clears it.
        const CRightToLeftLayout mirrored;
        m_view->ApplyBarLayout(kModeInteractive, kPageTimetable);
        const std::vector<CControlBar*> left = listed(AFX_IDW_DOCKBAR_LEFT);
        const std::vector<CControlBar*> column{nullptr, toolBar, nullptr, m_bar, m_mini, nullptr};
        // The left dock bar may hold further entries, so just its beginning is compared, and this
        // length check keeps std::equal within the vector.
        ASSERT_GE(left.size(), column.size());
        EXPECT_TRUE(std::equal(column.begin(), column.end(), left.begin()));
        // A single null is what an empty dock bar holds, so both bars and the toolbar have left
        // the right side.
        EXPECT_EQ(listed(AFX_IDW_DOCKBAR_RIGHT), (std::vector<CControlBar*>{nullptr}));
    }
    m_view->ApplyBarLayout(kModeInteractive, kPageTimetable);
    CRect side, mini;
    m_bar->GetWindowRect(&side);
    m_mini->GetWindowRect(&mini);
    EXPECT_LT(side.top, mini.top);
}

}  // namespace
}  // namespace test
