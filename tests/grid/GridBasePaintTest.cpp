/*
 * Paints grids into memory canvases or real windows and compares the pixels, or the list of cells
 * that were asked for, with what the painting has to produce. The counting grid notes drawing
 * calls, and a wrapper gives it a header row and column and a parent window. Some tests call
 * DrawGrid directly with a range and a rectangle; others invalidate part of a window and let
 * UpdateWindow run the paint, clearing the notes first so that they cover that paint alone. The
 * image tests compare the window after each of many steps with a full repaint.
 */
#include "GridApplicationThread.h"
#include "PlainGrid.h"

#include "graphics/GrfxColors.h"
#include "graphics/GrfxTextSettings.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/painting/Painting.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A grid that notes which cells and badges it was asked to draw, and draws them coloured when asked.
class CCountingGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    using CPlainGrid::GetSelectionRgn;
    using CPlainGrid::m_rowMarkers;

    void DrawCell(int row, int col, CDC* dc, int x, int y) override
    {
        cells.emplace_back(row, col, x, y);
        if (!coloured)
            return;
        // A merged block takes its first cell's colour; a changed cell is darker.
        const CGridRowCol first = GetMergedRange(CGridRowCol(row, col)).m_first;
        const int shade = changed.count({row, col}) ? 60 : 0;
        // RGB keeps one byte per part. Cell (6, 3) gets red 150, green 196 and blue 180, and red
        // 90 once it is changed. Column 14 comes to 260, which is stored as 4 and still differs
        // from the other columns.
        dc->FillSolidRect(x, y, GetColWidth(col, false) - 1, GetRowHeight(row, false) - 1,
                          RGB(120 + first.m_nCol * 10 - shade, 250 - first.m_nRow * 9, 180));
        // A text, which a mirrored layout places but does not turn.
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(x + 2, y + 2, CString(L"Rg"));
    }
    // Counts the calls, not single badges, so one painting that shows badges adds one.
    void DrawCells(CGrfxDC* /*dc*/) override { ++badges; }
    void DrawUnitsMarker(CDC* /*dc*/, CUnitsMarker* /*marker*/, const CRect& rect) override { markers.push_back(rect); }
    // Draws nothing and hands back the rectangle that the test has set. By default it is empty,
    // which stands for no handle.
    CRect DrawSelectionHandle(const CGridCellRange& /*range*/, CDC* /*dc*/, bool /*fill*/, bool /*outline*/,
                              CRgn* /*region*/, bool /*mirror*/) override
    {
        return handle;
    }

    // Leaves out the header cells, which a paint asks for as well, and folds repeated calls for a
    // cell into one.
    std::set<std::pair<int, int>> BodyCells() const
    {
        std::set<std::pair<int, int>> body;
        for (const auto& [row, col, x, y] : cells) {
            if (row >= GetFixedRowCount() && col >= GetFixedColCount())
                body.emplace(row, col);
        }
        return body;
    }

    std::vector<std::tuple<int, int, int, int>> cells;
    int badges = 0;
    std::vector<CRect> markers;
    bool coloured = false;
    std::set<std::pair<int, int>> changed;
    CRect handle{0, 0, 0, 0};
};

// A counting grid of one header row and column, its cells of the size with the line, in a window of
// its own on a parent.
class CGridWindow {
public:
    // The cell size includes the grid line, so 10 means a cell of 9 pixels and a line of 1. The
    // counts include the header: 3 rows and 4 columns leave 2 body rows and 3 body columns. They
    // are set before the window is created, so its first layout already has them.
    CGridWindow(int rows, int cols, int cellSize, CSize window)
    {
        grid.SetDefaultCellSize(cellSize - 1, cellSize - 1);
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        grid.SetFixedRowCount(1);
        grid.SetFixedColCount(1);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        grid.Create(CRect(CPoint(0, 0), window), &m_parent, 7, WS_CHILD | WS_VISIBLE);
    }
    // The child window goes before its parent, and both go while the two window objects still
    // exist.
    ~CGridWindow()
    {
        grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CGridWindow(const CGridWindow&) = delete;
    CGridWindow& operator=(const CGridWindow&) = delete;

private:
    CWnd m_parent;

public:
    CCountingGrid grid{0, 0};
};

// A header row and column and three body columns and two body rows of 10 pixels with the line, which
// paint into 41 x 31 pixels: lines at x = 0, 10, 20, 30, 40 and y = 0, 10, 20, 30.
class GridPaintTest : public testing::Test {
protected:
    // Four columns of 10 and the closing line make 41; three rows and the closing line make 31.
    static constexpr int kWidth = 41;
    static constexpr int kHeight = 31;

    void Paint(FrameworkCanvas& canvas)
    {
        m_grid.DrawGrid(&canvas.dc, CGridCellRange(1, 1, 2, 3), CRect(0, 0, kWidth, kHeight), false, false);
    }
    // The pixels of one row of the painting: L grid line, S soft line, W white.
    std::string Row(int y)
    {
        // Each call paints afresh, so changes made to the grid between two calls show. A pixel of
        // none of the three colours comes back as a dot.
        FrameworkCanvas canvas(kWidth, kHeight);
        Paint(canvas);
        return canvas.Rows({{'L', m_lineColor}, {'S', m_softColor}, {'W', kWhite}})[static_cast<size_t>(y)];
    }

    const COLORREF m_lineColor = GetThemeColor(5);
    // Has to be the mix that the grid uses for its soft lines. It is computed from m_lineColor and
    // therefore declared after it.
    const COLORREF m_softColor = BlendColor(m_lineColor, kWhite, 85);
    CGridWindow m_window{3, 4, 10, CSize(kWidth, kHeight)};
    CCountingGrid& m_grid = m_window.grid;
};

// The white between two lines: a pitch of 10 less the line itself.
const std::string kCell(9, 'W');

// y 15 runs through the first body row and crosses five lines: 5 + 4 x 9 = 41 pixels. y 20 lies on
// the line between the two body rows.
TEST_F(GridPaintTest, LinesSeparateTheCellsAndFrameThePainting)
{
    EXPECT_EQ(Row(15), "L" + kCell + "L" + kCell + "L" + kCell + "L" + kCell + "L");
    EXPECT_EQ(Row(20), std::string(kWidth, 'L'));
}

// With both switches off the frame stays, with 39 white pixels between its sides. Its corner at
// (0, 0) has none of the three colours, hence the dot. A context marked as printing gets no pixel
// of the line colour at all.
TEST_F(GridPaintTest, WithoutLinesOnlyTheFrameIsDrawnAndNotOnAPrinter)
{
    m_grid.SetLineSwitches(false, false);
    EXPECT_EQ(Row(15), "L" + std::string(39, 'W') + "L");
    EXPECT_EQ(Row(0), "." + std::string(40, 'L'));
    EXPECT_EQ(Row(30), std::string(kWidth, 'L'));
    FrameworkCanvas printer(kWidth, kHeight);
    printer.dc.m_bPrinting = TRUE;
    Paint(printer);
    EXPECT_EQ(printer.Count(m_lineColor), 0);
}

// The header block covers columns 1 to 3, so the lines at x 20 and 30 run below it and turn soft.
// The line at x 10 borders the header column and the one at x 40 is the frame, so both stay full.
// With soft lines off, the two inner ones are white.
TEST_F(GridPaintTest, BodyLinesInsideAMergedHeaderBlockAreSoftOrAbsent)
{
    ASSERT_TRUE(m_grid.MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 3)));
    EXPECT_EQ(Row(15), "L" + kCell + "L" + kCell + "S" + kCell + "S" + kCell + "L");
    m_grid.SetSoftLines(false);
    EXPECT_EQ(Row(15), "L" + kCell + "L" + kCell + "W" + kCell + "W" + kCell + "L");
}

// At (20, 20) a soft column line meets a full row line, so this pixel tells which of the two was
// drawn last.
TEST_F(GridPaintTest, TheUnitsOrientationPutsTheRowLinesOnTop)
{
    ASSERT_TRUE(m_grid.MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 3)));
    EXPECT_EQ(Row(20)[20], 'S') << "the column's soft line crosses over the row's";
    m_grid.m_bUnitsAcross = 1;
    EXPECT_EQ(Row(20)[20], 'L');
}

// The header takes 10 pixels and its closing line stands at 10, so the range's first cell (3, 4)
// is drawn at (11, 11). The paint also changes the grid: it leaves the range in m_visibleRange.
TEST_F(GridPaintTest, AnExplicitRangePaintsItsCellsAndBecomesTheVisibleRange)
{
    m_grid.SetColCount(6);
    m_grid.SetRowCount(6);
    FrameworkCanvas canvas(kWidth, kHeight);
    const CGridCellRange range(3, 4, 4, 5);
    m_grid.DrawGrid(&canvas.dc, range, CRect(0, 0, kWidth, kHeight), false, false);
    EXPECT_EQ(m_grid.BodyCells(), (std::set<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 4}, {4, 5}}));
    EXPECT_EQ(m_grid.m_visibleRange, range);
    const auto first = std::ranges::find(m_grid.cells, std::tuple(3, 4, 11, 11));
    EXPECT_NE(first, m_grid.cells.end()) << "the range's first cell at the body's corner";
}

// The first painting gives the marker's full rectangle. Its right side has to lie beyond 25, or
// the second painting, 25 pixels wide, would have nothing to cut.
TEST_F(GridPaintTest, UnitMarkersAreClippedToAGivenRectangle)
{
    m_grid.m_rowMarkers[1] = std::make_unique<CGridBase::CUnitsMarkers>();
    m_grid.m_rowMarkers[1]->AddTail(new CGridUnitsMarker(L"k", CRect(1, 1, 4, 2), CGridInnerTextCell(), false));
    FrameworkCanvas canvas(kWidth, kHeight);
    Paint(canvas);
    ASSERT_EQ(m_grid.markers.size(), 1u);
    const CRect whole = m_grid.markers[0];
    EXPECT_EQ(whole.left, 11);
    EXPECT_GT(whole.right, 25);
    m_grid.DrawGrid(&canvas.dc, CGridCellRange(1, 1, 2, 3), CRect(0, 0, 25, kHeight), false, false);
    ASSERT_EQ(m_grid.markers.size(), 2u);
    EXPECT_EQ(m_grid.markers[1], CRect(whole.left, whole.top, 25, whole.bottom));
}

// Right and bottom are exclusive, so the tab covers x 10 to 15 and y 9 to 11. The point (12, 11)
// lies under it and loses the frame colour; (17, 11) beside it and (12, 12) below it keep theirs.
// The first painting proves that the frame does pass through (12, 11) without a tab.
TEST_F(GridPaintTest, TheHandleTabIsLeftOutOfTheSelectionFrame)
{
    m_grid.SelectRange(CGridCellRange(1, 1, 2, 2, true), false, 0, nullptr);
    const COLORREF frame = GetThemeColor(7);
    FrameworkCanvas framed(kWidth, kHeight);
    Paint(framed);
    ASSERT_EQ(framed.Rows({{'F', frame}})[11][12], 'F');
    // Overlapping the selection by two pixels, the tab is placed.
    m_grid.handle = CRect(10, 9, 16, 12);
    FrameworkCanvas tabbed(kWidth, kHeight);
    Paint(tabbed);
    EXPECT_NE(tabbed.Rows({{'F', frame}})[11][12], 'F');
    EXPECT_EQ(tabbed.Rows({{'F', frame}})[11][17], 'F');
    EXPECT_EQ(tabbed.Rows({{'F', frame}})[12][12], 'F');
}

// The box runs from the line at 10 through the line at 30, its far sides being exclusive.
// Mirroring the window moves it to 9 and 30 across and leaves its size and its vertical place as
// they were.
TEST_F(GridPaintTest, ARightToLeftSelectionRegionLiesOnePixelLeft)
{
    const CGridCellRange range(1, 1, 2, 2, true);
    m_grid.SelectRange(range, false, 0, nullptr);
    CRgn leftToRight;
    m_grid.GetSelectionRgn(leftToRight);
    CRect box;
    leftToRight.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(10, 10, 31, 31));
    m_grid.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CRgn rightToLeft;
    m_grid.GetSelectionRgn(rightToLeft);
    rightToLeft.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(9, 10, 30, 31));
}

struct EmptyCase {
    const char* name;
    bool emptyMode;
    int rows;
};

// Two ways lead to the empty text: a grid with no rows, and one with rows that is put into empty
// mode.
class GridEmptyTextTest : public testing::TestWithParam<EmptyCase> {};

// The box of the pixels that are not the ground.
CRect Ink(const FrameworkCanvas& canvas, int width, int height, COLORREF ground)
{
    // Starts inside out, so the first pixel found sets all four sides. If none is found it stays
    // that way, and IsRectEmpty holds for it. Right and bottom lie one past the last pixel.
    CRect box(width, height, 0, 0);
    const std::vector<std::string> rows = canvas.Rows({{'G', ground}});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != 'G')
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                            std::max<int>(box.bottom, y + 1));
        }
    }
    return box;
}

TEST_P(GridEmptyTextTest, OnlyTheTextWrappedAndCentredOnTheGround)
{
    constexpr int kSide = 160;
    const COLORREF ground = GetThemeColor(1);
    const auto paint = [&](const CString& text) {
        CCountingGrid grid(GetParam().rows, 4, 1, 1);
        grid.SetEmptyText(GetParam().emptyMode, text);
        FrameworkCanvas canvas(kSide, kSide);
        grid.DrawGrid(&canvas.dc, CGridCellRange(), CRect(0, 0, kSide, kSide), false, false);
        EXPECT_TRUE(grid.cells.empty());
        // Confirms that the ground really has the colour Ink measures against; with another ground
        // the whole canvas would count as text.
        EXPECT_EQ(canvas.Rows({{'G', ground}})[0][0], 'G');
        return Ink(canvas, kSide, kSide, ground);
    };
    // The single word gives the height of one line, the measure by which the longer text is seen
    // to wrap.
    const CRect word = paint(L"Nothing");
    const CRect lines = paint(L"Nothing is selected here, so there is nothing to show in this grid");
    ASSERT_FALSE(word.IsRectEmpty());
    EXPECT_GT(lines.Height(), 2 * word.Height()) << "wrapped";
    EXPECT_LE(lines.Width(), kSide);
    // The box holds the inked pixels, not the text's line boxes, and glyphs do not fill those
    // evenly, hence the tolerance.
    EXPECT_NEAR(lines.CenterPoint().y, kSide / 2, 4);
    EXPECT_NEAR(word.CenterPoint().x, kSide / 2, 2);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridEmptyTextTest,
                         testing::Values(EmptyCase{"NoRows", false, 0}, EmptyCase{"EmptyMode", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid window of 400 x 300 with ten body rows and columns of 30 pixels, painted as the system asks.
class GridWindowPaintTest : public testing::Test {
protected:
    // The paint that follows the creation is run and forgotten here, so that the notes hold what
    // the test itself brings about.
    GridWindowPaintTest()
    {
        m_grid.UpdateWindow();
        m_grid.cells.clear();
    }

    CGridWindow m_window{11, 11, 30, CSize(400, 300)};
    CCountingGrid& m_grid = m_window.grid;
};

TEST_F(GridWindowPaintTest, OnlyCellsMeetingTheUpdateRegionAreAsked)
{
    CRect cell = m_grid.GetRangeRect(CGridCellRange(4, 4, 4, 4), false);
    // Two pixels in from each side keep the region off the lines shared with the neighbouring
    // cells.
    cell.DeflateRect(2, 2);
    m_grid.InvalidateRect(&cell, FALSE);
    m_grid.UpdateWindow();
    EXPECT_EQ(m_grid.BodyCells(), (std::set<std::pair<int, int>>{{4, 4}}));
    // Header cells may be asked as well, provided that they head the row or the column of the
    // cell.
    for (const auto& [row, col, x, y] : m_grid.cells)
        EXPECT_TRUE(row == 4 || col == 4) << row << ", " << col << " lies away from the update";
}

// Drawing a cell leaves the rendering state of the thread's block as a text cell's drawing does.
class CBlockMarkingGrid : public CPlainGrid {
public:
    CBlockMarkingGrid() : CPlainGrid(3, 4, 1, 1, CSize(9, 9)) {}
    // Disturbs the thread's state on purpose, so that a missing restore in DrawGrid would show.
    // The text settings are read here because the grid's own are in force just while it paints.
    void DrawCell(int row, int col, CDC* /*dc*/, int /*x*/, int /*y*/) override
    {
        CVantorAppThreadGlobals& globals = *GetThreadGlobals();
        globals.m_lastDrawn = {row, col, 1};
        globals.m_drawState[0] = 1;
        globals.m_bTextCell = false;
        smallestSize = GetGrfxTextSettings().minimumSize;
        ++drawn;
    }
    int drawn = 0;
    int smallestSize = 0;
};

TEST(GridPaintGlobals, PutsBackTheRenderingStateOfTheApplicationThreadsBlock)
{
    // Has to exist before the grid paints: GetThreadGlobals then returns its block, as the next
    // check confirms.
    GridApplicationThread application;
    const CVantorAppThreadGlobals& block = application.Block();
    ASSERT_EQ(GetThreadGlobals(), &block);
    CBlockMarkingGrid grid;
    grid.SetTextShrinking(true, 80);
    FrameworkCanvas canvas(41, 31);
    grid.DrawGrid(&canvas.dc, CGridCellRange(1, 1, 2, 3), CRect(0, 0, 41, 31), false, false);
    // With no cell drawn, nothing would have been disturbed and the checks of the block would hold
    // by themselves. The smallest text size is 80 during the painting and 65 again after it.
    EXPECT_GT(grid.drawn, 0);
    EXPECT_EQ(grid.smallestSize, 80) << "the cells draw with the grid's text fit";
    EXPECT_EQ(block.m_lastDrawn, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(block.m_drawState, (std::array<int, 4>{}));
    EXPECT_TRUE(block.m_bTextCell);
    EXPECT_EQ(GetGrfxTextSettings().minimumSize, 65);
}

// Created in a right-to-left language, the grid lays out mirrored; its vertical bar stands at the left,
// beside the client area that the system clip region is moved back into.
TEST(GridRightToLeftWindow, TheVerticalBarStandsLeftAndAnInvalidatedCellIsTheOneAsked)
{
    // Set before the window is created, since the grid takes its direction at that point, and put
    // back at the end of the scope.
    const ScopedValue rightToLeft(g_bRightToLeft, true);
    CGridWindow window(30, 11, 30, CSize(400, 300));
    CCountingGrid& grid = window.grid;
    ASSERT_TRUE(grid.GetExStyle() & WS_EX_LAYOUTRTL);
    grid.m_scrollBars.Attach(&grid, CCtrlScrollBars::kBoth, true);
    grid.UpdateScrollBars();
    grid.UpdateWindow();
    // 30 rows of 30 pixels are 900 high in a window of 300, so the vertical bar is needed.
    ASSERT_GT(grid.m_nVScrollRange, 0);
    CRect area;
    grid.GetWindowRect(&area);
    CRect bar;
    const CCtrlScrollBar* vertical = grid.m_scrollBars.GetBar(SB_VERT);
    ASSERT_TRUE(vertical && vertical->IsWindowVisible());
    vertical->GetWindowRect(&bar);
    EXPECT_EQ(bar.left, area.left);
    EXPECT_LE(bar.right, area.left + ::GetSystemMetrics(SM_CXVSCROLL) + 1);
    // The 11 columns need about 330 of the 400 pixels and fit beside the bar, so no horizontal bar
    // shortens it.
    EXPECT_EQ(bar.Height(), area.Height());
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 400 - ::GetSystemMetrics(SM_CXVSCROLL));

    // One cell near each side of the grid. A clip region out of place by the bar's width would
    // reach into a neighbour, which would then appear in the notes.
    for (const CGridRowCol& cell : {CGridRowCol(4, 1), CGridRowCol(6, 9)}) {
        grid.cells.clear();
        CRect rect = grid.GetRangeRect(CGridCellRange(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol), false);
        rect.DeflateRect(2, 2);
        grid.InvalidateRect(&rect, FALSE);
        grid.UpdateWindow();
        EXPECT_EQ(grid.BodyCells(), (std::set<std::pair<int, int>>{{cell.m_nRow, cell.m_nCol}}))
            << "cell " << cell.m_nRow << ", " << cell.m_nCol;
    }
    grid.m_scrollBars.Detach();
}

// The pixels the window shows, in its layout's order or as they stand on the screen.
std::vector<std::uint32_t> WindowPixels(CWnd& window, bool onScreen = false)
{
    CRect client;
    window.GetClientRect(&client);
    MemoryCanvas canvas(client.Width(), client.Height());
    const HDC dc = ::GetDC(window.GetSafeHwnd());
    // Layout 0 turns off the context's mirroring, so the copy has the pixels as they stand on the
    // screen.
    if (onScreen)
        ::SetLayout(dc, 0);
    ::BitBlt(canvas.Dc(), 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window.GetSafeHwnd(), dc);
    return canvas.Pixels();
}

// The kept image in both directions of layout: a mirrored window keeps its pixels as they show.
class GridCellImageTest : public testing::TestWithParam<bool> {
protected:
    GridCellImageTest()
    {
        m_grid.UpdateWindow();
        m_grid.cells.clear();
    }

    // Declared ahead of m_window: the flag has to be set when the window is created, and it is put
    // back after the window is gone.
    const ScopedValue<bool> m_rightToLeft{g_bRightToLeft, GetParam()};
    CGridWindow m_window{11, 11, 30, CSize(400, 300)};
    CCountingGrid& m_grid = m_window.grid;
};

TEST_P(GridCellImageTest, WhatTheCellImageKeepsEqualsAFullRepaint)
{
    ASSERT_EQ((m_grid.GetExStyle() & WS_EX_LAYOUTRTL) != 0, GetParam());
    m_grid.coloured = true;
    // 30 x 20 cells of 30 pixels take 900 by 600, more than the window has either way, so the
    // steps can scroll in both directions.
    m_grid.SetRowCount(30);
    m_grid.SetColCount(20);
    if (GetParam()) {
        // The image shows as a paint straight into the window's mirrored layout does (without the bars,
        // whose windows the window's context leaves out).
        m_grid.Invalidate();
        m_grid.UpdateWindow();
        CRect client;
        m_grid.GetClientRect(&client);
        FrameworkCanvas canvas(client.Width(), client.Height());
        canvas.dc.SetLayout(LAYOUT_RTL);
        m_grid.DrawGrid(&canvas.dc, CGridCellRange(), CRect(0, 0, 0, 0), false, false);
        EXPECT_TRUE(canvas.Pixels() == WindowPixels(m_grid, true));
    }
    m_grid.m_scrollBars.Attach(&m_grid, CCtrlScrollBars::kBoth, false);
    m_grid.UpdateScrollBars();
    m_grid.Invalidate();
    m_grid.UpdateWindow();
    // The reference for each step: the whole client area is drawn again and then read.
    const auto fullRepaint = [&] {
        m_grid.Invalidate();
        m_grid.UpdateWindow();
        return WindowPixels(m_grid);
    };
    // The signed delta sits in the high word: -120, one notch down, passes through WORD as 65416.
    // No UpdateWindow follows, so the notes and pixels read next depend on the message's handler
    // doing the paint.
    const auto wheel = [&](short delta) { m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); };
    const auto across = [&](int code) {
        m_grid.SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), 0);
        m_grid.UpdateWindow();
    };
    const auto hover = [&](int row, int col) {
        m_grid.InvalidateRange(CGridCellRange(row, col, row, col));
        m_grid.UpdateWindow();
    };
    const auto select = [&](int row, int col) {
        m_grid.SelectRange(CGridCellRange(row, col, row, col + 1, true), true, 0, nullptr);
        m_grid.UpdateWindow();
    };
    // Marked dirty without an invalidation, the cells show at the next paint that reaches them.
    const auto change = [&](int row, int col) {
        // The new colour applies from here on, but a kept image holds the old one until the mark
        // has the cell drawn again.
        m_grid.changed.emplace(row, col);
        m_grid.MarkCellDirty(row, col);
        wheel(-120);
    };
    // A grid refilled cell by cell: the marks add up past the image, which is drawn again whole.
    const auto changeAll = [&] {
        for (int row = 0; row < 30; ++row) {
            for (int col = 0; col < 20; ++col) {
                m_grid.changed.emplace(row, col);
                m_grid.MarkCellDirty(row, col);
            }
        }
        wheel(-120);
    };
    const auto merge = [&] {
        m_grid.MergeCells(CGridRowCol(6, 3), CGridRowCol(7, 4));
        wheel(120);
    };
    const auto resize = [&] {
        // The client area shrinks, so an image of the old size no longer matches the window.
        m_grid.MoveWindow(0, 0, 380, 290);
        m_grid.UpdateWindow();
    };
    m_grid.cells.clear();
    fullRepaint();
    const size_t full = m_grid.cells.size();
    m_grid.cells.clear();
    wheel(-120);
    // The row that came in, the one shown partly before and the one above, which shares its line.
    const CGridCellRange& shown = m_grid.m_visibleRange;
    // Last less first column, plus one to count both ends and one for the header column: columns 1
    // to 12 would make 13 cells in a row.
    const size_t acrossWithTheHeader = static_cast<size_t>(shown.GetLastCol() - shown.GetFirstCol() + 2);
    EXPECT_LE(m_grid.cells.size(), 3 * acrossWithTheHeader) << "a notch draws the rows that came into view";
    EXPECT_LT(m_grid.cells.size(), full);
    m_grid.cells.clear();
    across(SB_LINERIGHT);
    EXPECT_LT(m_grid.cells.size(), full / 3) << "a column step draws the columns that came into view";
    // The steps build on the scroll position, selection, merged block and window size that earlier
    // ones leave behind, so their order is part of the test.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"wheel down", [&] { wheel(-120); }},
        {"select", [&] { select(5, 3); }},
        {"column right", [&] { across(SB_LINERIGHT); }},
        {"wheel down twice", [&] { wheel(-240); }},
        {"hover", [&] { hover(6, 2); }},
        {"wheel up", [&] { wheel(120); }},
        {"column left", [&] { across(SB_LINELEFT); }},
        {"change a cell and wheel", [&] { change(8, 3); }},
        {"wheel down", [&] { wheel(-120); }},
        {"merge and wheel", merge},
        {"two columns right", [&] { across(SB_LINERIGHT); across(SB_LINERIGHT); }},
        {"wheel up twice", [&] { wheel(240); }},
        {"resize", resize},
        {"wheel down", [&] { wheel(-120); }},
        {"select again", [&] { select(7, 2); }},
        {"column left", [&] { across(SB_LINELEFT); }},
        {"wheel up", [&] { wheel(120); }},
        {"change every cell and wheel", changeAll},
        {"wheel up after it", [&] { wheel(120); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // Has to be read before fullRepaint, which replaces what the step has left in the window.
        const std::vector<std::uint32_t> shown = WindowPixels(m_grid);
        EXPECT_TRUE(shown == fullRepaint()) << "after " << name;
    }
    m_grid.cells.clear();
    // Marks all 600 cells again, this time counting. At least as many cells as in a full painting
    // must be drawn, and fewer than half as many at the next notch, which shows that the image is
    // in use again.
    changeAll();
    EXPECT_GE(m_grid.cells.size(), full) << "drawn whole";
    m_grid.cells.clear();
    wheel(120);
    EXPECT_LT(m_grid.cells.size(), full / 2) << "and kept again from the next paint";
    m_grid.m_scrollBars.Detach();
}

INSTANTIATE_TEST_SUITE_P(Directions, GridCellImageTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "RightToLeft" : "LeftToRight"); });

struct AltCase {
    const char* name;
    bool flag;
    bool left;
    bool right;
    bool badges;
};

// The base fixture already derives from testing::Test, so the parameter comes in through the
// interface alone; TestWithParam would bring in a second Test base.
class GridAltTest : public GridWindowPaintTest, public testing::WithParamInterface<AltCase> {};

TEST_P(GridAltTest, BadgesWhileAltIsHeld)
{
    const AltCase& c = GetParam();
    // Bit 24 of a key message's lParam marks an extended key, which for VK_MENU means the right
    // Alt.
    constexpr LPARAM kRightSide = 1 << 24;
    KeyState& keys = KeyState::OfThread();
    if (c.left)
        keys.NoteKey(WM_KEYDOWN, VK_MENU, 0);
    if (c.right)
        keys.NoteKey(WM_KEYDOWN, VK_MENU, kRightSide);
    m_grid.SelectRange(CGridCellRange(2, 2, 2, 2, true), false, 0, nullptr);
    m_grid.SetAltHeld(c.flag);
    m_grid.Invalidate();
    m_grid.UpdateWindow();
    // The key state belongs to the thread and outlives the test. Both keys are released whatever
    // the case has pressed, or they would count as held in the next one.
    keys.NoteKey(WM_KEYUP, VK_MENU, 0);
    keys.NoteKey(WM_KEYUP, VK_MENU, kRightSide);
    EXPECT_EQ(m_grid.badges, c.badges ? 1 : 0);
    // A flag set with no Alt key down is false again after the paint, and the right Alt shows
    // badges without setting it.
    EXPECT_EQ(m_grid.IsAltHeld(), c.badges && c.flag);
}

// The left Alt needs the flag, the right one is enough alone, and the flag without a key shows no
// badges.
INSTANTIATE_TEST_SUITE_P(Keys, GridAltTest,
                         testing::Values(AltCase{"FlagAndLeftAlt", true, true, false, true},
                                         AltCase{"LeftAltWithoutTheFlag", false, true, false, false},
                                         AltCase{"RightAltAlone", false, false, true, true},
                                         AltCase{"FlagWithoutAnAltKey", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
