/*
 * Runs CGridView in real windows inside a visible popup and checks how a view makes its grid,
 * splits into two panes, collapses again and gives its grids up. One object serves as the grid
 * host and as the lookup that finds it, so its list of live grids is the shared record that many
 * tests compare with what the views hold. Commands and pane changes end in the popup, which notes
 * them. The popup and the lookup must stand before the view is created, and the view must go
 * before either of them does.
 */
#include "grid/cells/GridView.h"

#include "controls/ControlMessages.h"
#include "controls/views/CtrlSplit.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridHost.h"
#include "grid/cell/GridOwner.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A popup that notes the commands and pane changes that reach it.
class CGridViewParent : public CWnd {
public:
    std::vector<WPARAM> commands;
    // The first value is the pane that was shut and the second the pane that is kept, both as
    // pointers cast to message parameters.
    std::vector<std::pair<WPARAM, LPARAM>> panesChanged;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noting a message does not consume it: it still reaches CWnd below, whose result is
        // returned. SendMessage waits for this procedure, so the vectors are filled when the
        // sending call returns.
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        if (message == WM_APP_GRID_PANES_CHANGED)
            panesChanged.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CGridViewTestHost : public CGridHost, public CGridHostLookup {
public:
    CGridOwner* GetHostedGridOwner() override { return &owner; }
    void AddLiveGrid(CGridBase* grid) override { grids.push_back(grid); }
    bool IsLiveGrid(const CGridBase* grid) const override
    {
        // Compares addresses only and never follows the pointer, so a grid that is already deleted
        // can be asked about.
        return std::find(grids.begin(), grids.end(), grid) != grids.end();
    }
    // Takes out every entry equal to the grid and does nothing when there is none.
    void RemoveLiveGrid(CGridBase* grid) override { std::erase(grids, grid); }
    CWnd* GetPanesChangedWindow() override { return window; }
    CGridHost* GetThreadGridHost() override { return this; }

    class COwner : public CGridOwner {
    } owner;
    // The pointers do not own their grids and stand in the order of their adding, which the
    // comparisons with GridsOf depend on.
    std::vector<CGridBase*> grids;
    CWnd* window = nullptr;
};

class GridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
        host.window = &parent;
        // The lookup has to be in place before Create: a view created without one gets a grid that
        // has no owner and is not listed.
        SetGridHostLookup(&host);
        ASSERT_TRUE(view->Create(&parent));
        view->MoveWindow(0, 0, 600, 400);
    }
    void TearDown() override
    {
        // Deleting the view takes its grid off the host's list, so the popup and the lookup are
        // kept until that is done. A test that has already reset the pointer passes through here
        // without effect.
        view.reset();
        parent.DestroyWindow();
        SetGridHostLookup(nullptr);
    }

    static CRect RectIn(const CWnd& window, const CWnd& in)
    {
        // GetWindowRect answers in screen coordinates; the conversion makes the result relative to
        // the client area of the other window, so rectangles of nested windows can be compared
        // with plain numbers.
        CRect rect;
        window.GetWindowRect(&rect);
        in.ScreenToClient(&rect);
        return rect;
    }
    // The grids the host lists, as the views hold them.
    static std::vector<CGridBase*> GridsOf(std::initializer_list<const CGridView*> views)
    {
        std::vector<CGridBase*> grids;
        for (const CGridView* pane : views)
            grids.push_back(pane->GetGrid());
        return grids;
    }

    CGridViewParent parent;
    CGridViewTestHost host;
    // A view constructed with false is not deleted along with its window, so this pointer can own
    // it and stay valid after DestroyWindow.
    std::unique_ptr<CGridView> view = std::make_unique<CGridView>(false);
};

TEST_F(GridViewTest, TheGridGetsItsWindowTheHostsOwnerAndTheThemedBarsAndIsListed)
{
    CGridCells* const grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(view->GetOwnerWindow(), &parent);
    EXPECT_EQ(grid->GetDlgCtrlID(), static_cast<int>(CGridView::kGridId));
    EXPECT_EQ(grid->GetParent(), view.get());
    EXPECT_EQ(grid->GetGridOwner(), &host.owner);
    EXPECT_EQ(host.grids, std::vector<CGridBase*>{grid});
    EXPECT_TRUE(grid->GetScrollBars().IsAttached());
    // The theme colour expected for each scroll bar colour entry from 3 to 13. Entry 6, for
    // example, reads slots[3], which is theme colour 2.
    const int slots[] = {3, 5, 5, 2, 2, 3, 3, 3, 5, 3, 3};
    for (int entry = 3; entry <= 13; ++entry)
        EXPECT_EQ(grid->GetScrollBars().m_colors.Rgb(entry), GetThemeColor(slots[entry - 3])) << "entry " << entry;
    // A grid at the top leaves a ring of one pixel.
    EXPECT_EQ(RectIn(*grid, *view), CRect(1, 1, 599, 399));
    EXPECT_TRUE(grid->IsWindowVisible());
}

TEST_F(GridViewTest, WithoutAHostTheGridHasNoOwnerAndIsListedNowhere)
{
    // The fixture's view was created with the lookup present, so its grid is listed already. The
    // count of one further down therefore shows that the second view added nothing.
    SetGridHostLookup(nullptr);
    CGridView alone(false);
    ASSERT_TRUE(alone.Create(&parent));
    EXPECT_NE(alone.GetGrid()->m_hWnd, nullptr);
    EXPECT_EQ(alone.GetGrid()->GetGridOwner(), nullptr);
    EXPECT_EQ(host.grids.size(), 1u);
    alone.DestroyWindow();
}

TEST_F(GridViewTest, SplittingGivesTwoFillingPanesOfTheirOwnGridsInPlaceOfTheViewsOwn)
{
    // The second round splits the same view without unsplitting it first, so it also covers
    // replacing two rows by two columns.
    for (const bool twoRows : {true, false}) {
        SCOPED_TRACE(twoRows ? "two rows" : "two columns");
        // Split answers 1 when it was done and 0 when it was refused.
        ASSERT_EQ(view->Split(twoRows), 1);
        EXPECT_EQ(view->GetSplit(), 1);
        // While a view is split it holds no grid itself; the grids belong to its panes.
        EXPECT_EQ(view->GetGrid(), nullptr);
        CCtrlSplit* const splitter = view->GetSplitter();
        ASSERT_NE(splitter, nullptr);
        EXPECT_FALSE(splitter->m_bHighlight);
        EXPECT_EQ(splitter->GetRowCount(), twoRows ? 2 : 1);
        EXPECT_EQ(splitter->GetColumnCount(), twoRows ? 1 : 2);
        CGridView* const first = view->GetFirstPane();
        CGridView* const last = view->GetLastPane();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_NE(first, last);
        EXPECT_EQ(view->GetOtherPane(first), last);
        EXPECT_EQ(view->GetOtherPane(last), first);
        EXPECT_EQ(first->GetSplitDepth(), 1);
        // A splitting again replaces both panes.
        EXPECT_EQ(host.grids, GridsOf({first, last}));
        for (const CGridView* pane : {first, last}) {
            EXPECT_EQ(pane->GetOwnerWindow(), &parent);
            EXPECT_EQ(pane->GetGrid()->GetGridOwner(), &host.owner);
            CRect client;
            pane->GetClientRect(&client);
            // A pane inside a splitter gives its grid the whole client area, without the ring that
            // a top view leaves.
            EXPECT_EQ(RectIn(*pane->GetGrid(), *pane), client);
        }
    }
}

TEST_F(GridViewTest, SplittingIsRefusedAtTheFifthSplitterAndChangesNothing)
{
    // Each round splits the current pane and goes on with its last pane, so the splitters nest,
    // rows and columns by turns. A pane's depth is the number of splitters above it: the top view
    // has 0, and the five rounds end at 5.
    CGridView* pane = view.get();
    for (int depth = 0; depth < CGridView::kMaxSplitDepth; ++depth) {
        ASSERT_EQ(pane->GetSplitDepth(), depth);
        ASSERT_EQ(pane->Split(depth % 2 == 0), 1) << "depth " << depth;
        pane = pane->GetLastPane();
    }
    ASSERT_EQ(pane->GetSplitDepth(), 5);
    // Held to show that the refused split keeps the very same grid and does not make a new one.
    CGridCells* const grid = pane->GetGrid();
    EXPECT_EQ(pane->Split(true), 0);
    EXPECT_EQ(pane->GetGrid(), grid);
    EXPECT_EQ(pane->GetSplitter(), nullptr);
    EXPECT_EQ(pane->GetSplit(), 0);
    // Five splitters leave one unsplit first pane each, and the deepest last pane adds one more: 5
    // + 1 = 6 grids.
    EXPECT_EQ(host.grids.size(), 6u);
}

TEST_F(GridViewTest, APaneDraggedShutTellsTheHostWhichPaneWentAndWhichStays)
{
    ASSERT_EQ(view->Split(true), 1);
    CGridView* const first = view->GetFirstPane();
    CGridView* const last = view->GetLastPane();
    const int panes = RectIn(*first, *view).Height() + RectIn(*last, *view).Height();
    const CRect client = RectIn(*view, parent);
    // The part of the view's height that belongs to neither pane, such as the splitter's bar.
    // Added to two wanted pane heights, it gives the view height at which both fit exactly.
    const int around = client.Height() - panes;
    struct Case {
        int first;
        int last;
        const CGridView* shut;
        const CGridView* kept;
    };
    // A pane counts as shut below 10 pixels, so 10 over 300 reports nothing and 9 over 300 reports
    // the first pane. With 9 over 9 both are too small, neither could be kept, and nothing is
    // reported.
    const Case cases[] = {
        {10, 300, nullptr, nullptr}, {9, 300, first, last}, {300, 9, last, first},
        {300, 10, nullptr, nullptr}, {9, 9, nullptr, nullptr}, {0, 200, first, last},
    };
    for (const Case& sizes : cases) {
        SCOPED_TRACE(testing::Message() << sizes.first << " over " << sizes.last);
        // All cases share one view and popup, so the notes of the case before must go first.
        parent.panesChanged.clear();
        // Only the first row's height is set, and the last pane gets what is left. For 9 over 300
        // the view becomes 309 + around high, the first row takes 9 and 300 remain. The asserts
        // below make sure of this before the message is sent.
        view->MoveWindow(0, 0, 600, sizes.first + sizes.last + around);
        view->GetSplitter()->SetRowInfo(0, sizes.first, 0);
        view->GetSplitter()->RecalcLayout();
        ASSERT_EQ(RectIn(*first, *view).Height(), sizes.first);
        ASSERT_EQ(RectIn(*last, *view).Height(), sizes.last);
        EXPECT_EQ(view->SendMessage(WM_APP_SPLITTER_MOVED, 0, 0), 0);
        if (sizes.shut == nullptr) {
            EXPECT_TRUE(parent.panesChanged.empty());
        } else {
            ASSERT_EQ(parent.panesChanged.size(), 1u);
            EXPECT_EQ(parent.panesChanged[0].first, reinterpret_cast<WPARAM>(sizes.shut));
            EXPECT_EQ(parent.panesChanged[0].second, reinterpret_cast<LPARAM>(sizes.kept));
        }
    }
}

TEST_F(GridViewTest, UnsplittingAPaneMovesTheOtherPanesGridUpWithItsBars)
{
    ASSERT_EQ(view->Split(false), 1);
    // Fetched before Unsplit, whose argument names the pane that goes. The other pane's grid must
    // survive as the same object, only under a new parent.
    CGridCells* const kept = view->GetLastPane()->GetGrid();
    view->Unsplit(view->GetFirstPane());
    EXPECT_EQ(view->GetSplitter(), nullptr);
    EXPECT_EQ(view->GetSplit(), 0);
    ASSERT_EQ(view->GetGrid(), kept);
    EXPECT_EQ(kept->GetParent(), view.get());
    // The bars are windows beside the grid and not inside it, so they have to change their parent
    // along with it.
    for (const int bar : {SB_HORZ, SB_VERT})
        EXPECT_EQ(kept->GetScrollBars().GetBar(bar)->GetParent(), view.get());
    EXPECT_EQ(host.grids, std::vector<CGridBase*>{kept});
    EXPECT_EQ(RectIn(*kept, *view), CRect(1, 1, 599, 399));
    EXPECT_TRUE(kept->IsWindowVisible());
}

TEST_F(GridViewTest, UnsplittingTheFirstPaneMovesTheSplitLastPanesSplitterUp)
{
    ASSERT_EQ(view->Split(true), 1);
    CGridView* const last = view->GetLastPane();
    ASSERT_EQ(last->Split(false), 1);
    // The nested splitter and panes are noted before the pane that holds them is dissolved, since
    // they must be the same objects afterwards.
    CCtrlSplit* const nested = last->GetSplitter();
    CGridView* const nestedFirst = last->GetFirstPane();
    CGridView* const nestedLast = last->GetLastPane();
    view->Unsplit(view->GetFirstPane());
    EXPECT_EQ(view->GetSplitter(), nested);
    EXPECT_EQ(nested->GetParent(), view.get());
    EXPECT_EQ(view->GetSplit(), 1);
    EXPECT_EQ(view->GetFirstPane(), nestedFirst);
    EXPECT_EQ(view->GetLastPane(), nestedLast);
    // This pane stood under two splitters and now stands under one, so its depth has to fall from
    // 2 to 1.
    EXPECT_EQ(nestedFirst->GetSplitDepth(), 1);
    EXPECT_EQ(host.grids, GridsOf({nestedFirst, nestedLast}));
    EXPECT_EQ(RectIn(*nested, *view), CRect(0, 0, 600, 400));
}

TEST_F(GridViewTest, UnsplittingWithoutAPaneLeavesAnEmptyViewThatSetsUpNothing)
{
    ASSERT_EQ(view->Split(true), 1);
    // Null names neither pane as the one to go, so both go and no grid moves up.
    view->Unsplit(nullptr);
    EXPECT_EQ(view->GetSplitter(), nullptr);
    EXPECT_EQ(view->GetGrid(), nullptr);
    EXPECT_EQ(view->GetSplit(), 0);
    EXPECT_TRUE(host.grids.empty());
    // Setting up, unsplitting and painting must each cope with a view that has neither grid nor
    // splitter, and none of them may bring a grid back.
    view->SetupGrid(&parent);
    view->Unsplit(nullptr);
    view->RedrawWindow();
    PumpUntilIdle();
    EXPECT_TRUE(host.grids.empty());
    // Split again, the empty view holds panes once more.
    ASSERT_EQ(view->Split(false), 1);
    EXPECT_EQ(host.grids.size(), 2u);
}

TEST_F(GridViewTest, AViewMadeByItsClassGoesWithItsWindowAndAMemberViewStays)
{
    // An object made through its runtime class deletes itself with its window, so the pointer must
    // not be used after DestroyWindow.
    auto* made = static_cast<CGridView*>(RUNTIME_CLASS(CGridView)->CreateObject());
    ASSERT_TRUE(made->Create(&parent));
    ASSERT_EQ(host.grids.size(), 2u);
    made->DestroyWindow();
    // Its grid left the list as the view was deleted.
    EXPECT_EQ(host.grids, GridsOf({view.get()}));

    // The fixture's view keeps its grid, and the grid its place in the list, after the window is
    // gone. Both last until the object itself is deleted.
    view->DestroyWindow();
    EXPECT_NE(view->GetGrid(), nullptr);
    EXPECT_EQ(host.grids.size(), 1u);
    view.reset();
    EXPECT_TRUE(host.grids.empty());
}

TEST_F(GridViewTest, CleanupDropsTheLastReferenceAndTheGridGoes)
{
    // The grid forgets the browse it shows as it is deleted.
    CSchedBrowse shown;
    CGridCells* const grid = view->GetGrid();
    // Both links are set by hand. As the grid clears the owner while it is deleted, a null owner
    // afterwards shows that the grid was destroyed and not just let go by the view.
    shown.m_owner = grid;
    grid->m_pCurrentBrowse = &shown;
    view->Cleanup();
    EXPECT_EQ(shown.m_owner, nullptr);
    EXPECT_EQ(view->GetGrid(), nullptr);
    EXPECT_TRUE(host.grids.empty());
}

TEST_F(GridViewTest, CommandsOfAPaneGoOnToTheParentOfTheTopView)
{
    ASSERT_EQ(view->Split(true), 1);
    // Sent to a pane one splitter down, the command has to pass the splitter and the top view, and
    // its parameter must arrive in the popup unchanged.
    view->GetLastPane()->SendMessage(WM_COMMAND, 777, 0);
    EXPECT_EQ(parent.commands, std::vector<WPARAM>{777});
}

TEST_F(GridViewTest, TheSplitterFramesNoGridViewPaneOnceAGridViewExists)
{
    ASSERT_EQ(view->Split(true), 1);
    // A new split has this flag off, so it is turned on here; otherwise a missing frame would
    // prove nothing.
    view->GetSplitter()->m_bHighlight = true;
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpUntilIdle();
    // The picture is of the popup, hence the pane's rectangle is taken in the popup's coordinates
    // too. A rectangle's bottom is exclusive, so the row at pane.bottom is the first one below the
    // pane.
    const PixelImage pixels = PixelsOf(parent.m_hWnd);
    const CRect pane = RectIn(*view->GetFirstPane(), parent);
    // The frame lies just outside the pane, in the bar.
    EXPECT_EQ(pixels.At(pane.left + 50, pane.bottom), PixelOf(GetThemeColor(THEME_WINDOW)));
}

}  // namespace
