/*
 * Checks how the grid shares out its width among columns, what a layout stores and restores, and
 * how it works with the scroll bars. Small grid classes report fixed content sizes, so most widths
 * can be worked out by hand, and an owner counts the finished layouts. The window tests turn on
 * order: showing a bar shrinks the client area and so resizes the grid in the middle of its own
 * layout, and a flag kept for each thread makes it ignore that size change. Grids with a window
 * are destroyed before the fixture's parent window.
 */
#include "GridApplicationThread.h"
#include "PlainGrid.h"

#include "app/VantorAppThreadGlobals.h"
#include "graphics/GrfxTextSettings.h"
#include "grid/cell/GridOwner.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Content sizes per cell, (0, 0) for the others.
class CSizedGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    // Notes the text settings in force during the call, which is how a test sees what the layout
    // measured with. The last cell measured wins.
    CSize GetCellContentSize(int row, int col, CDC* /*dc*/, CSize /*limit*/) const override
    {
        measuredWith = GetGrfxTextSettings();
        const auto found = sizes.find({row, col});
        return found == sizes.end() ? CSize(0, 0) : found->second;
    }
    std::map<std::pair<int, int>, CSize> sizes;
    mutable CGrfxTextSettings measuredWith;
};

class CLayoutOwner : public CGridOwner {
public:
    void OnLayoutChanged(CGridBase* /*grid*/) override { ++layouts; }
    int layouts = 0;
};

// Takes last as inclusive and turns the unsigned widths into int, in which a negative stored width
// reads as such.
std::vector<int> Widths(const CUIntArray& widths, int first, int last)
{
    std::vector<int> result;
    for (int i = first; i <= last; ++i)
        result.push_back(static_cast<int>(widths[i]));
    return result;
}

TEST(GridLayout, LastFixedColumnTakesAtMostTheHeaderShare)
{
    CSizedGrid grid(3, 4, 0, 1);
    // Row 1 has the widest content, 300, while the limit in a window of 1000 comes out at 200.
    for (int row = 0; row < 3; ++row)
        grid.sizes[{row, 0}] = CSize(row == 1 ? 300 : 120, 10);
    const CRect window(0, 0, 1000, 500);
    grid.LayoutCells(CGridCellRange(), window, nullptr, false, false, false);
    EXPECT_EQ(grid.m_colWidths[0], 200u);
    grid.LayoutCells(CGridCellRange(), window, nullptr, false, true, false);
    EXPECT_EQ(grid.m_colWidths[0], 300u);
    grid.LayoutCells(CGridCellRange(), window, nullptr, false, false, true);
    EXPECT_EQ(grid.m_colWidths[0], 300u);
}

TEST(GridLayout, MeasuresWithTheGridsTextFitAndPutsTheThreadsBack)
{
    CSizedGrid grid(3, 4, 0, 1);
    // Values that differ from what the grid measures with, so it shows both that the grid used its
    // own and that these came back.
    GetGrfxTextSettings().minimumSize = 90;
    GetGrfxTextSettings().turnNarrowTexts = false;
    grid.LayoutCells(CGridCellRange(), CRect(0, 0, 1000, 500), nullptr, false, false, false);
    EXPECT_TRUE(grid.measuredWith.minimumSizeSet);
    EXPECT_EQ(grid.measuredWith.minimumSize, 65);
    EXPECT_TRUE(grid.measuredWith.turnNarrowTexts);
    EXPECT_FALSE(GetGrfxTextSettings().minimumSizeSet);
    EXPECT_EQ(GetGrfxTextSettings().minimumSize, 90);
    EXPECT_FALSE(GetGrfxTextSettings().turnNarrowTexts);
    // The settings belong to the thread, so later tests would otherwise inherit the 90.
    GetGrfxTextSettings() = CGrfxTextSettings();
}

// Measuring leaves the rendering state of the thread's block as a text layout would.
class CMeasuringGrid : public CSizedGrid {
public:
    using CSizedGrid::CSizedGrid;
    // Changes three fields of the thread's block for each cell measured, so it can be laid out
    // only on a thread that has a block.
    CSize GetCellContentSize(int row, int col, CDC* dc, CSize limit) const override
    {
        CVantorAppThreadGlobals& globals = *GetThreadGlobals();
        globals.m_lastMeasured = {row, col};
        globals.m_drawState[0] = 1;
        globals.m_bTextCell = false;
        return CSizedGrid::GetCellContentSize(row, col, dc, limit);
    }
};

TEST(GridLayout, PutsBackTheRenderingStateOfTheApplicationThreadsBlock)
{
    // Gives this thread its block, which must be there before the grid measures anything.
    GridApplicationThread application;
    const CVantorAppThreadGlobals& block = application.Block();
    ASSERT_EQ(GetThreadGlobals(), &block);
    CMeasuringGrid grid(3, 4, 0, 1);
    grid.sizes[{1, 0}] = CSize(120, 10);
    grid.LayoutCells(CGridCellRange(), CRect(0, 0, 1000, 500), nullptr, false, false, false);
    // Without this the three checks below would also pass for a layout that never measured.
    EXPECT_EQ(grid.m_colWidths[0], 120u) << "the content was measured";
    EXPECT_EQ(block.m_lastMeasured, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(block.m_drawState, (std::array<int, 4>{}));
    EXPECT_TRUE(block.m_bTextCell);
}

TEST(GridLayout, EmptyFixedColumnTakesNoRoom)
{
    CSizedGrid grid(3, 4, 0, 1);
    grid.LayoutCells(CGridCellRange(), CRect(0, 0, 1000, 500), nullptr, false, false, false);
    // The stored width is minus the line, so width and line together come to 0 and column 1 starts
    // where column 0 would have. The array is unsigned, hence the cast.
    EXPECT_EQ(static_cast<int>(grid.m_colWidths[0]), -grid.GetGridLineWidth());
    EXPECT_EQ(grid.GetColWidth(0, true), 0);
    EXPECT_EQ(grid.GetColLeft(1), grid.GetGridLineWidth());
}

TEST(GridLayout, RemainderGoesToTheFirstColumns)
{
    CPlainGrid grid(2, 3);
    // 301 divided by 3 is 100 with 1 left over, and the first column takes it.
    EXPECT_EQ(grid.FitColumns(301, &grid.m_colWidths, CGridCellRange(), CRect(0, 0, 1000, 100), nullptr, false, false),
              301);
    EXPECT_EQ(Widths(grid.m_colWidths, 0, 2), (std::vector<int>{101, 100, 100}));
}

TEST(GridLayout, MinimumIsLoweredUntilTheBlocksFit)
{
    CPlainGrid grid(2, 3);
    // Three columns of 50 need 150 and only 120 are there, so the minimum drops to 40.
    grid.m_nMinColWidth = 50;
    EXPECT_EQ(grid.FitColumns(120, &grid.m_colWidths, CGridCellRange(), CRect(0, 0, 1000, 100), nullptr, false, false),
              120);
    EXPECT_EQ(Widths(grid.m_colWidths, 0, 2), (std::vector<int>{40, 40, 40}));
}

TEST(GridLayout, WidestBlockStaysInsideTheWindow)
{
    // Header blocks of weights 5 and 1 over six body columns; the body shows 300 pixels.
    CPlainGrid grid(3, 6, 1, 0);
    // An even share of 600 would give the block of five 500 pixels. It is held to 300 - 15, or
    // 285, which makes 57 a column, and the sixth column follows with the same width: 6 * 57 is
    // 342.
    grid.MergeCells(CGridRowCol(0, 0), CGridRowCol(0, 4));
    EXPECT_EQ(grid.FitColumns(600, &grid.m_colWidths, CGridCellRange(), CRect(0, 0, 300, 100), nullptr, false, false),
              342);
    EXPECT_EQ(Widths(grid.m_colWidths, 0, 5), (std::vector<int>{57, 57, 57, 57, 57, 57}));
}

TEST(GridLayout, DegenerateFitsEndWithoutNegativeSizes)
{
    // A block of three columns below the minimum takes all the weight off once per column, while the
    // block after it still has a share above the minimum.
    CPlainGrid grid(3, 4, 1, 0);
    grid.MergeCells(CGridRowCol(0, 0), CGridRowCol(0, 2));
    // Weights 3 and 6 share 33 pixels as 11 and 22, so the block falls under the minimum of 12 and
    // column 3 stays above it.
    grid.SetColWeight(3, 6);
    grid.m_nMinColWidth = 12;
    const int total = grid.FitColumns(33, &grid.m_colWidths, CGridCellRange(), CRect(0, 0, 1000, 100), nullptr, true,
                                      false);
    EXPECT_EQ(total, 33);
    // A negative width would pass as a huge number if compared unsigned.
    for (int col = 0; col < 4; ++col)
        EXPECT_GE(static_cast<int>(grid.m_colWidths[col]), 0) << col;
    EXPECT_GE(grid.m_colWidths[3], 12u) << "the minimum";

    // No header block starts inside the range, in a window narrower than the reserve.
    EXPECT_GE(grid.FitColumns(100, &grid.m_colWidths, CGridCellRange(1, 1, 2, 2), CRect(0, 0, 10, 10), nullptr, false,
                              false),
              0);
    // Nothing to share and a minimum that no lowering makes fit.
    EXPECT_EQ(grid.FitColumns(-5, &grid.m_colWidths, CGridCellRange(1, 1, 2, 2), CRect(0, 0, 10, 10), nullptr, false,
                              false),
              0);
    for (int col = 0; col < 4; ++col)
        EXPECT_GE(static_cast<int>(grid.m_colWidths[col]), 0) << col;
}

TEST(GridLayout, ZoomedBodyIsLoweredToWhatTheFitUsed)
{
    CPlainGrid grid(2, 3);
    // Far more than fits: each of the three columns is held to 285, and the zoom width is lowered
    // to the 855 that were used.
    grid.m_nZoomWidth = 5000;
    grid.LayoutCells(CGridCellRange(), CRect(0, 0, 300, 100), nullptr, false, false, false);
    EXPECT_EQ(grid.m_nZoomWidth, (300 - 15) * 3);
}

TEST(GridLayout, FitSizeStoresNothing)
{
    CPlainGrid grid(2, 3);
    // Computing a fit returns the size alone; the widths keep the 1 they had when the grid was
    // made.
    const CSize fit = grid.ComputeFitSize(CGridCellRange(), CRect(0, 0, 301, 100), false);
    EXPECT_GT(fit.cx, 0);
    EXPECT_GT(fit.cy, 0);
    EXPECT_EQ(Widths(grid.m_colWidths, 0, 2), (std::vector<int>{1, 1, 1}));
}

class GridLayoutWindowTest : public testing::Test {
protected:
    GridLayoutWindowTest()
    {
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
    }
    ~GridLayoutWindowTest() override { m_parent.DestroyWindow(); }

    // The owner is set after the window exists, so size messages during creation are not counted.
    void Create(CGridBase& grid, int width, int height)
    {
        ASSERT_TRUE(grid.Create(CRect(0, 0, width, height), &m_parent, 7, WS_CHILD | WS_VISIBLE));
        grid.SetGridOwner(&m_owner);
    }

    CWnd m_parent;
    CLayoutOwner m_owner;
};

TEST_F(GridLayoutWindowTest, EmptyGridLaysNothingOutAndTellsNoOwner)
{
    CPlainGrid grid(0, 4);
    Create(grid, 400, 300);
    // No rows means there is nothing to measure, and the owner must not hear of a layout that did
    // not happen.
    EXPECT_EQ(grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false), CSize(0, 0));
    EXPECT_EQ(m_owner.layouts, 0);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(3);
    EXPECT_EQ(grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false), CSize(0, 0))
        << "the range ends before the body";
    EXPECT_EQ(m_owner.layouts, 0);
    grid.DestroyWindow();
}

TEST_F(GridLayoutWindowTest, TooShortWindowScrollsAndFitsTheColumnsBesideTheBar)
{
    CPlainGrid grid(21, 4, 1, 0);
    grid.m_nMinRowHeight = 30;
    Create(grid, 400, 300);
    grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    EXPECT_EQ(m_owner.layouts, 1);
    EXPECT_GT(grid.m_nVScrollRange, 0);
    // The first term leaves at least one body row in view: 21 rows less the fixed one less one.
    EXPECT_EQ(grid.m_nVScrollRange, std::min(21 - 1 - 1, grid.GetMaxScrollPos(true)));
    EXPECT_EQ(grid.m_nHScrollRange, 0);
    EXPECT_EQ(grid.GetColsWidth(0, 3) + grid.GetGridLineWidth(), 400 - ::GetSystemMetrics(SM_CXVSCROLL));
    grid.DestroyWindow();
}

// With its bars attached the grid's vertical bar takes its room out of the client, resizing the grid in
// the middle of the update; the layout leaves that size change alone and, run again beside the bar, takes
// the bar off only once.
TEST_F(GridLayoutWindowTest, TheBarsOwnSizeChangeIsIgnoredAndTheBarIsTakenOffOnce)
{
    CPlainGrid grid(21, 4, 1, 0);
    grid.m_nMinRowHeight = 30;
    Create(grid, 400, 300);
    grid.m_scrollBars.Attach(&grid, CCtrlScrollBars::kBoth, false);
    const int besideTheBar = 400 - ::GetSystemMetrics(SM_CXVSCROLL);
    grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(client.Width(), besideTheBar) << "the bar is shown";
    EXPECT_EQ(m_owner.layouts, 1) << "the size change of the bar's update is not laid out again";
    EXPECT_EQ(grid.GetColsWidth(0, 3) + grid.GetGridLineWidth(), besideTheBar);
    // A second run starts from the client the bar has already narrowed; taking the bar off again
    // would make the columns too narrow by its width.
    grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    EXPECT_EQ(grid.GetColsWidth(0, 3) + grid.GetGridLineWidth(), besideTheBar);
    EXPECT_EQ(m_owner.layouts, 2);
    // This size change comes from outside a bar update, so it counts as the third layout.
    grid.MoveWindow(0, 0, 480, 300);
    EXPECT_EQ(m_owner.layouts, 3) << "a size change of its own is laid out";
    EXPECT_EQ(grid.GetColsWidth(0, 3) + grid.GetGridLineWidth(), 480 - ::GetSystemMetrics(SM_CXVSCROLL));
    grid.m_scrollBars.Detach();
    grid.DestroyWindow();
}

// A grid too large both ways shows both bars, each taking its strip out of the client area, and keeps
// them through a resize that still needs both.
TEST_F(GridLayoutWindowTest, BothBarsTakeTheirRoomOutOfTheClient)
{
    CPlainGrid grid(21, 40, 1, 1);
    grid.m_nMinRowHeight = 30;
    grid.m_nMinColWidth = 40;
    Create(grid, 400, 300);
    grid.m_scrollBars.Attach(&grid, CCtrlScrollBars::kBoth, false);
    for (const CSize size : {CSize(400, 300), CSize(420, 310)}) {
        SCOPED_TRACE(size.cx);
        grid.MoveWindow(0, 0, size.cx, size.cy);
        grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
        ASSERT_GT(grid.m_nVScrollRange, 0);
        ASSERT_GT(grid.m_nHScrollRange, 0);
        CRect client;
        grid.GetClientRect(&client);
        EXPECT_EQ(client.Size(),
            CSize(size.cx - ::GetSystemMetrics(SM_CXVSCROLL), size.cy - ::GetSystemMetrics(SM_CYHSCROLL)));
        for (const int bar : {SB_HORZ, SB_VERT})
            EXPECT_TRUE(grid.m_scrollBars.GetBar(bar)->IsWindowVisible()) << bar;
    }
    grid.m_scrollBars.Detach();
    grid.DestroyWindow();
}

struct BarState {
    int max;
    UINT page;
    bool operator==(const BarState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BarState& bar)
{
    return out << "max " << bar.max << " page " << bar.page;
}

// Columns 50 and rows 20 pixels with the line, one fixed row and column, in a window of 400 x 300 with
// the themed bars attached, which keep what the grid sets.
class GridScrollBarsTest : public GridLayoutWindowTest {
protected:
    // Sizes and counts are set before the window is created, and the bars are attached last, since
    // they need that window.
    void Make(int rows, int cols)
    {
        m_grid.SetDefaultCellSize(49, 19);
        m_grid.SetRowCount(rows);
        m_grid.SetColCount(cols);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        Create(m_grid, 400, 300);
        m_grid.m_scrollBars.Attach(&m_grid, CCtrlScrollBars::kBoth, false);
    }
    // Runs before the base class destroys the parent, so the grid's window is still there.
    ~GridScrollBarsTest() override
    {
        m_grid.m_scrollBars.Detach();
        m_grid.DestroyWindow();
    }
    // Asks the attached bars, not the window's own, and SIF_ALL brings maximum and page in one
    // call.
    BarState Bar(int bar) const
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        m_grid.m_scrollBars.GetScrollInfo(bar, &info);
        return {info.nMax, info.nPage};
    }

    CPlainGrid m_grid{0, 0};
};

TEST_F(GridScrollBarsTest, GridThatFitsHasEmptyBars)
{
    Make(5, 4);
    m_grid.UpdateScrollBars();
    EXPECT_EQ(m_grid.m_nVScrollRange, 0);
    EXPECT_EQ(m_grid.m_nHScrollRange, 0);
    EXPECT_EQ(Bar(SB_VERT), (BarState{0, 0}));
    EXPECT_EQ(Bar(SB_HORZ), (BarState{0, 0}));
}

TEST_F(GridScrollBarsTest, TallGridScrollsItsRows)
{
    Make(30, 4);
    m_grid.UpdateScrollBars();
    ASSERT_GT(m_grid.m_nVScrollRange, 0);
    EXPECT_LE(m_grid.m_nVScrollRange, 30 - 1 - 1);
    EXPECT_EQ(m_grid.m_nVScrollRange, std::min(28, m_grid.GetMaxScrollPos(true)));
    EXPECT_EQ(m_grid.m_nHScrollRange, 0);
    // Windows lets a bar reach max - page + 1, so a max of range + page - 1 makes the range the
    // last position.
    EXPECT_EQ(Bar(SB_VERT), (BarState{m_grid.m_nVScrollRange + 14 - 1, 14})) << "(300 - 20) / 20 rows";
    EXPECT_EQ(Bar(SB_HORZ), (BarState{0, 0}));
}

TEST_F(GridScrollBarsTest, WideGridScrollsItsColumns)
{
    Make(5, 20);
    m_grid.UpdateScrollBars();
    ASSERT_GT(m_grid.m_nHScrollRange, 0);
    EXPECT_EQ(m_grid.m_nVScrollRange, 0);
    EXPECT_EQ(Bar(SB_HORZ), (BarState{m_grid.m_nHScrollRange + 7 - 1, 7})) << "(400 - 50) / 50 columns";
}

TEST_F(GridScrollBarsTest, LargeGridTakesBothBarsOff)
{
    Make(30, 20);
    m_grid.UpdateScrollBars();
    ASSERT_GT(m_grid.m_nVScrollRange, 0);
    ASSERT_GT(m_grid.m_nHScrollRange, 0);
    // Each bar takes room from the other direction. With bars of 17 pixels, 263 / 20 gives 13 rows
    // and 333 / 50 gives 6 columns.
    const UINT rows = static_cast<UINT>((300 - ::GetSystemMetrics(SM_CYHSCROLL) - 20) / 20);
    const UINT cols = static_cast<UINT>((400 - ::GetSystemMetrics(SM_CXVSCROLL) - 50) / 50);
    EXPECT_EQ(Bar(SB_VERT).page, rows);
    EXPECT_EQ(Bar(SB_HORZ).page, cols);
}

TEST_F(GridScrollBarsTest, EmptyModeShowsEmptyBars)
{
    Make(30, 20);
    m_grid.SetEmptyText(true, L"Nothing");
    m_grid.UpdateScrollBars();
    EXPECT_EQ(Bar(SB_VERT), (BarState{0, 0}));
    EXPECT_EQ(Bar(SB_HORZ), (BarState{0, 0}));
}

TEST_F(GridScrollBarsTest, SwitchingTheEmptyModeOnEmptiesTheBarsAtOnce)
{
    Make(30, 20);
    m_grid.UpdateScrollBars();
    const BarState vertical = Bar(SB_VERT);
    // Off leaves the bars as they were; on empties them without a call of UpdateScrollBars.
    m_grid.SetEmptyText(false, L"Nothing");
    EXPECT_EQ(Bar(SB_VERT), vertical) << "switching it off waits for the next layout";
    m_grid.SetEmptyText(true, L"Nothing");
    EXPECT_EQ(Bar(SB_VERT), (BarState{0, 0}));
    EXPECT_EQ(Bar(SB_HORZ), (BarState{0, 0}));
}

TEST_F(GridScrollBarsTest, HorizontalPositionReturnsToZeroUnlessKept)
{
    Make(5, 20);
    m_grid.UpdateScrollBars();
    m_grid.m_scrollBars.SetScrollPos(SB_HORZ, 3, FALSE);
    m_grid.UpdateScrollBars();
    EXPECT_EQ(m_grid.m_scrollBars.GetScrollPos(SB_HORZ), 0);
    m_grid.m_scrollBars.SetScrollPos(SB_HORZ, 3, FALSE);
    // With this set an update keeps the horizontal position; without it the position went back to
    // 0.
    m_grid.m_bKeepPosition = 1;
    m_grid.UpdateScrollBars();
    EXPECT_EQ(m_grid.m_scrollBars.GetScrollPos(SB_HORZ), 3);
}

// The rows' hidden test runs inside the bar update, where it holds this thread there until another
// thread has looked at its own flag and resized a grid window of its own.
class CHoldingGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    bool IsRowHidden(int row) const override
    {
        // The flag is tested first, so that calls outside an update do not use up the one chance;
        // exchange lets only the first call through.
        if (CGridBase::IsUpdatingScrollBars() && !held.exchange(true)) {
            std::thread other([this] {
                otherSaw = CGridBase::IsUpdatingScrollBars() ? 1 : 0;
                CLayoutOwner owner;
                CPlainGrid grid(5, 4, 1, 0);
                CGridBase::RegisterWindowClass();
                // This window has no parent and belongs to the new thread. A parent on the held
                // thread could not answer its messages while that thread waits in join.
                grid.CreateEx(0, L"MEROVA_GRID", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
                grid.SetGridOwner(&owner);
                grid.MoveWindow(0, 0, 360, 200);
                otherLayouts = owner.layouts;
                grid.DestroyWindow();
            });
            other.join();
        }
        return CPlainGrid::IsRowHidden(row);
    }
    // Written in a const method and by another thread, hence mutable and atomic. -1 means the
    // other thread never got that far.
    mutable std::atomic<bool> held{false};
    mutable std::atomic<int> otherSaw{-1};
    mutable std::atomic<int> otherLayouts{-1};
};

TEST_F(GridLayoutWindowTest, ScrollBarUpdateIsSeenOnlyByItsOwnThread)
{
    CHoldingGrid grid(5, 4, 1, 0);
    Create(grid, 400, 300);
    EXPECT_FALSE(CGridBase::IsUpdatingScrollBars());
    grid.UpdateScrollBars();
    // Shows that the update did ask for the rows, so the results below come from a real run.
    EXPECT_TRUE(grid.held);
    EXPECT_EQ(grid.otherSaw, 0);
    EXPECT_EQ(grid.otherLayouts, 1) << "another thread's grid still takes its size change";
    EXPECT_FALSE(CGridBase::IsUpdatingScrollBars());
    grid.DestroyWindow();
}

}  // namespace
