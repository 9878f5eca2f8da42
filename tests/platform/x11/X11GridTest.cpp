/*
 * Drives a grid in a window of the virtual X server with real mouse input, then compares the
 * grid's selection, hover and scroll position with what the display shows. GridOnDisplay builds
 * the grid and turns its cells into the screen points that xdotool is sent to; Lesson gives the
 * range expected and Selects waits for it. The steps of the test build on one another: the Ctrl
 * click adds to the first click's selection, and the wheel turns where the drag left the pointer.
 * The whole runs once from left to right and once mirrored.
 */
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridOwner.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

namespace {

constexpr int kFocusedFrameSlot = 6;
// The 31 rows must not fit into the height of 400, or the wheel would have nothing to scroll.
constexpr RECT kFrameRect{100, 100, 600, 500};

// The using-declaration opens the scroll bars to GridOnDisplay, which attaches and detaches them
// itself.
class CShownGrid : public CGridCells {
public:
    using CGridCells::m_scrollBars;
};

// The cells' inner cells show no lessons, which would match: the owner keeps the cells apart.
class CApartOwner : public CGridOwner {};

COLORREF RowColour(int row)
{
    // Each row gets a colour of its own, so a pixel tells which row is shown: row 4 is RGB(226,
    // 200, 80). All parts stay within 0 to 255 for rows 1 to 30.
    return RGB(250 - 6 * row, 200, 60 + 5 * row);
}

// A grid of 12 columns and 30 rows of lessons under a merged header block, with ten units down each
// row, in a top-level window of the display.
class GridOnDisplay {
public:
    explicit GridOnDisplay(bool mirrored)
    {
        // This reference is the one the destructor gives back.
        m_grid->AddRef(false);
        m_grid->SetDefaultCellSize(59, 29);
        // The counts include the fixed column and row 0, so the lessons lie in columns 1 to 12 and
        // rows 1 to 30.
        m_grid->SetColCount(13);
        m_grid->SetRowCount(31);
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColCount(1);
        m_grid->SetColWidth(0, 39);
        for (int row = 1; row <= 30; ++row) {
            m_grid->SetRowUnits(row, 10 * (row - 1), 10 * row);
            for (int col = 1; col <= 12; ++col) {
                CGridInnerTextCell& inner = *AddInner(row, col);
                // The span has columns across and units down, with right and bottom just past the
                // lesson: row 2, column 3 gives 3, 10, 4, 20. Lesson builds its range from the
                // same formula, so the two must change together.
                inner.m_span = CRect(col, 10 * (row - 1), col + 1, 10 * row);
                inner.m_bkColors = CDataColors(CDataColor(RowColour(row)));
                // The texts differ by block: row 2, column 3 reads 203, 207 and 211.
                for (int block : {0, 4, 8})
                    Write(inner.m_blocks[static_cast<size_t>(block)], std::to_wstring(row * 100 + col + block).c_str());
            }
        }
        Write(AddInner(0, 1)->m_blocks[4], L"Monday");
        m_grid->MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 2));
        m_grid->SetGridOwner(&m_owner);
        m_frame.CreateEx(0, nullptr, L"Grid", WS_POPUP, kFrameRect.left, kFrameRect.top,
                         kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top, nullptr, nullptr);
        m_grid->Create(CRect(0, 0, kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top), &m_frame, 7,
                       WS_CHILD | WS_VISIBLE);
        // OnScreen reads this style back to decide on mirroring.
        if (mirrored)
            m_grid->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        m_grid->m_scrollBars.Attach(m_grid, CCtrlScrollBars::kBoth, false);
        m_grid->UpdateScrollBars();
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        m_frame.UpdateWindow();
    }
    ~GridOnDisplay()
    {
        // The scroll bars are detached while the grid's window still exists, the child goes before
        // its frame, and the reference is released last because the lines above still use the
        // grid.
        m_grid->m_scrollBars.Detach();
        m_grid->DestroyWindow();
        m_frame.DestroyWindow();
        m_grid->Release(false);
    }
    // A copy would release the same grid a second time.
    GridOnDisplay(const GridOnDisplay&) = delete;
    GridOnDisplay& operator=(const GridOnDisplay&) = delete;

    CShownGrid& Grid() { return *m_grid; }
    // The screen point of a client point, mirrored by hand in a mirrored grid.
    POINT OnScreen(CPoint client) const
    {
        CRect window;
        m_grid->GetWindowRect(&window);
        const bool mirrored = (m_grid->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // In a mirrored window client x counts from the right edge: with the window from 100 to
        // 600, client x 50 is screen x 150 normally and 550 mirrored.
        return POINT{mirrored ? window.right - client.x : window.left + client.x, window.top + client.y};
    }
    POINT CellOnScreen(int row, int col) { return OnScreen(m_grid->GetRangeRect(CGridCellRange(row, col), false).CenterPoint()); }
    static std::string At(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

private:
    CGridInnerTextCell* AddInner(int row, int col)
    {
        // A cell that is already there is used again rather than created anew.
        if (!m_grid->GetCell(row, col, false))
            m_grid->CreateCell(row, col);
        return m_grid->GetCell(row, col, false)->GetInnerCell(0, true);
    }
    static void Write(CGrfxFormattedText& block, const wchar_t* text)
    {
        CGrfxFormattedTextSection section;
        section.text = text;
        block.sections.push_back(section);
    }

    // The grid is given a pointer to this owner; the destructor's body releases the grid before
    // the members are destroyed.
    CApartOwner m_owner;
    CWnd m_frame;
    CShownGrid* m_grid = new CShownGrid;
};

::testing::AssertionResult Selects(CGridCells& grid, const CGridCellRanges& expected)
{
    // The input travels through the display, so the selection may change only after xdotool has
    // returned. If it never matches, the ranges found are spelled out for the failure message.
    if (PumpUntil([&] { return grid.GetSelection() == expected; }))
        return ::testing::AssertionSuccess();
    std::string shown;
    for (POSITION pos = grid.GetSelection().GetHeadPosition(); pos;) {
        const CGridCellRange& range = grid.GetSelection().GetNext(pos);
        const CGridCellIndices inner = range.GetCellIndices();
        shown += "(" + std::to_string(range.GetFirstRow()) + "," + std::to_string(range.GetFirstCol()) + "," +
                 std::to_string(range.GetLastRow()) + "," + std::to_string(range.GetLastCol()) + " units " +
                 std::to_string(range.IsUnits()) + " inner " + std::to_string(inner.m_nRow) + "," +
                 std::to_string(inner.m_nCol) + "," + std::to_string(inner.m_nInner) + ") ";
    }
    return ::testing::AssertionFailure() << "selected " << shown;
}

// The lesson of the cell, as a click selects it.
CGridCellRange Lesson(int row, int col, bool primary = true)
{
    return CGridCellRange(CGridCellIndices(row, col, 0, false, col, 10 * (row - 1), col + 1, 10 * row), primary);
}

// The parameter is true for the mirrored run.
class X11GridTest : public testing::TestWithParam<bool> {};

TEST_P(X11GridTest, ClicksTheWheelAndADragSelectAsTheDisplayShows)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool (Debian package xdotool) is not installed";
    const bool mirrored = GetParam();
    // Declared before the grid, so the direction is set when the grid is built and is still in
    // force when it is destroyed.
    const ScopedValue rightToLeft(g_bRightToLeft, mirrored);
    GridOnDisplay shown(mirrored);
    CShownGrid& grid = shown.Grid();
    // The pointer can only hit the window once the X server knows it.
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Grid") != 0; }));
    ASSERT_TRUE(ShowsAsComposed(kFrameRect));

    RunCommand("xdotool mousemove " + GridOnDisplay::At(shown.CellOnScreen(2, 3)) + " click 1");
    ASSERT_TRUE(Selects(grid, CGridCellRanges(Lesson(2, 3))));
    EXPECT_EQ(grid.m_hotIndices, CGridCellIndices(2, 3, 0, false, 3, 10, 4, 20));
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));
    const CRect clicked = grid.GetRangeRect(Lesson(2, 3), true);
    EXPECT_TRUE(ShowsPixel(shown.OnScreen(CPoint(clicked.left, clicked.CenterPoint().y)),
                           PixelOf(GetThemeColor(kFocusedFrameSlot, 0))))
        << "the focused selection frame at the cell's left edge";

    RunCommand("xdotool keydown ctrl mousemove " + GridOnDisplay::At(shown.CellOnScreen(6, 6)) + " click 1 keyup ctrl");
    // The earlier lesson stays selected but is no longer the primary range; the new one follows it
    // as primary.
    CGridCellRanges both(Lesson(2, 3, false));
    both.AppendRanges(CGridCellRanges(Lesson(6, 6)));
    ASSERT_TRUE(Selects(grid, both)) << "the second cell added";
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));

    // Without Ctrl the drag replaces both lessons. From row 5, column 2 to row 6, column 3 it
    // covers units 40 to 60 and columns 2 up to 4. The small move after the release gives the grid
    // a pointer event outside the drag, from which the hover can follow.
    RunCommand("xdotool mousemove " + GridOnDisplay::At(shown.CellOnScreen(5, 2)) + " mousedown 1 mousemove " +
               GridOnDisplay::At(shown.CellOnScreen(6, 3)) + " mouseup 1 mousemove_relative 1 1");
    ASSERT_TRUE(Selects(grid, CGridCellRanges(CGridCellRange::Units(2, 40, 4, 60, true))));
    // The hover follows once no mouse mode is left.
    EXPECT_TRUE(PumpUntil([&] { return grid.m_hotIndices == CGridCellIndices(6, 3, 0, false, 3, 50, 4, 60); }))
        << "the lesson under the pointer";
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));

    // Button 5 is the wheel turned down; three clicks are to scroll three rows.
    RunCommand("xdotool click --repeat 3 --delay 30 5");
    ASSERT_TRUE(PumpUntil([&] {
        int vertical = 0;
        int horizontal = 0;
        grid.GetScrollPositions(vertical, horizontal);
        return vertical == 3;
    }));
    EXPECT_TRUE(ShowsAsComposed(kFrameRect));
    // With three rows scrolled away, row 1 + 3 = 4 is the first below the header.
    EXPECT_TRUE(ShowsPixel(shown.OnScreen(grid.GetRangeRect(CGridCellRange(1 + 3, 5), false).CenterPoint() + CPoint(0, 8)),
                           PixelOf(RowColour(4))))
        << "the fourth body row at the top of the body";
}

INSTANTIATE_TEST_SUITE_P(Directions, X11GridTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

}  // namespace
