/*
 * Checks where the handles of a selected range are placed, what a change of selection repaints and
 * how the handles look, pixel by pixel. A shared window helper selects a range and calls the
 * grid's drawing method: with an array and no device context it only places the rectangles, with a
 * device context it also draws. The picture tests turn screen pixels into rows of characters, one
 * for each known colour, so a whole handle can be compared as text and reversed for the
 * right-to-left layout.
 */
#include "PlainGrid.h"
#include "RectPrinter.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Answers with the same four texts for any units, so sizes and ink in the tests do not change with
// the range.
class CLabelOwner : public CGridOwner {
public:
    void GetSelectionLabels(CGridBase* /*grid*/, const CRect& /*units*/, CString texts[4]) override
    {
        texts[0] = L"8:00";
        texts[1] = L"8:00 AM";
        texts[2] = L"9:45";
        texts[3] = L"9:45 AM";
    }
};

// Columns 50 and rows 20 pixels with the line, one fixed row and column, in a window of 400 x 300 in a
// direction of layout; the handles of a range drawn into the grid's own window and read back from the
// screen.
class CHandleWindow {
public:
    // Creates the windows at once. The parent is a popup without a border and the grid sits at its
    // origin, so grid coordinates are also pixel positions in the parent, apart from mirroring.
    explicit CHandleWindow(DWORD exStyle) : m_bMirrored(exStyle == WS_EX_LAYOUTRTL)
    {
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        CGridBase::RegisterWindowClass();
        m_grid.CreateEx(exStyle, L"MEROVA_GRID", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, 300,
                        m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(7));
        m_parent.UpdateWindow();
    }
    ~CHandleWindow()
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CHandleWindow(const CHandleWindow&) = delete;
    CHandleWindow& operator=(const CHandleWindow&) = delete;

    void Draw()
    {
        // The false asks for no repaint, so this selection queues no paint over the handles drawn
        // below.
        m_grid.SelectRange(CGridCellRange(3, 3, 6, 4, true), false, 0, nullptr);
        CClientDC dc(&m_grid);
        m_grid.DrawRangeSelection(*m_grid.GetSelection().GetPrimary(), nullptr, &dc);
    }
    // The rows of the screen over a rectangle of the grid's client coordinates, left to right as shown.
    std::vector<std::string> Map(const CRect& rect, const std::vector<std::pair<char, COLORREF>>& colours) const
    {
        // The image is read from the parent, which is not mirrored itself, so x counts from the
        // left as shown.
        const PixelImage pixels = PixelsOf(m_parent.GetSafeHwnd());
        // A mirrored rectangle from 251 to 287 shows at 400 - 287, so from 113 to 149.
        const int left = m_bMirrored ? kWidth - rect.right : rect.left;
        std::vector<std::string> rows;
        for (int y = rect.top; y < rect.bottom; ++y) {
            std::string& row = rows.emplace_back();
            for (int x = left; x < left + rect.Width(); ++x) {
                const std::uint32_t pixel = pixels.At(x, y);
                // The first colour that matches gives the character, so of two equal colours the
                // earlier one in the list wins.
                const auto named = std::ranges::find_if(
                    colours, [pixel](const auto& colour) { return PixelOf(colour.second) == pixel; });
                row += named != colours.end() ? named->first : '?';
            }
        }
        return rows;
    }

    static constexpr int kWidth = 400;
    const bool m_bMirrored;
    CWnd m_parent;
    CPlainGrid m_grid{20, 12, 1, 1, CSize(49, 19)};
};

class GridHandlesTest : public testing::Test, public CHandleWindow {
protected:
    GridHandlesTest() : CHandleWindow(0) { m_grid.SetGridOwner(&m_owner); }

    // Selects the range and has its handles placed without drawing. The rectangles end up both in
    // the grid's own members and in m_edges, and a range must have been placed before either is
    // read.
    void Place(const CGridCellRange& range)
    {
        m_grid.SelectRange(CGridCellRange(range.GetFirstRow(), range.GetFirstCol(), range.GetLastRow(),
                                          range.GetLastCol(), true),
                           false, 0, nullptr);
        m_grid.DrawRangeSelection(*m_grid.GetSelection().GetPrimary(), m_edges, nullptr);
    }

    CLabelOwner m_owner;
    CRect m_edges[4];
};

// Columns 3 and 4 fill x 151 to 251 and rows 3 to 6 fill y 61 to 141. Both handles stand right of
// the frame, one level with its top and one with its bottom. Edges 1 and 3 are top and bottom, 0
// and 2 left and right.
TEST_F(GridHandlesTest, FrameInTheMiddleTakesTheFirstCandidates)
{
    Place(CGridCellRange(3, 3, 6, 4));
    // The frame runs from (150, 60) to (251, 141).
    const CRect& top = m_grid.m_edgeRects[1];
    const CRect& bottom = m_grid.m_edgeRects[3];
    ASSERT_FALSE(top.IsRectEmpty());
    EXPECT_EQ(top.TopLeft(), CPoint(251, 61));
    EXPECT_EQ(bottom.TopLeft(), CPoint(251, 141 - bottom.Height()));
    EXPECT_EQ(top.Size(), bottom.Size());
    EXPECT_TRUE(m_grid.m_edgeRects[0].IsRectEmpty()) << "units run down the rows";
    EXPECT_TRUE(m_grid.m_edgeRects[2].IsRectEmpty());
    EXPECT_EQ(m_edges[1], top);
    EXPECT_EQ(m_edges[3], bottom);
    const int h = top.Height();
    // Edge n owns the step arrows 2 * n and 2 * n + 1. Each lies 4 pixels in from its end and 2
    // from top and bottom, and its width of h - 5 follows the handle's height.
    EXPECT_EQ(m_grid.m_stepArrowRects[2], CRect(top.left + 4, top.top + 2, top.left + h - 1, top.bottom - 2));
    EXPECT_EQ(m_grid.m_stepArrowRects[3],
              CRect(top.right - h + 1, top.top + 2, top.right - 4, top.bottom - 2));
}

TEST_F(GridHandlesTest, UnitsAcrossPlaceTheLeftAndRightEdges)
{
    m_grid.m_bUnitsAcross = 1;
    Place(CGridCellRange(3, 3, 6, 4));
    EXPECT_FALSE(m_grid.m_edgeRects[0].IsRectEmpty());
    EXPECT_FALSE(m_grid.m_edgeRects[2].IsRectEmpty());
    EXPECT_TRUE(m_grid.m_edgeRects[1].IsRectEmpty());
    EXPECT_TRUE(m_grid.m_edgeRects[3].IsRectEmpty());
}

TEST_F(GridHandlesTest, FrameAtTheRightEdgeFallsBackToTheLeft)
{
    // The frame runs from x 350 to 401, the edge of what the window shows.
    Place(CGridCellRange(3, 7, 6, 7));
    // Column 7 leaves no room to its right, so both handles end on the frame's left line, at x
    // 350; the right side of a rectangle is exclusive.
    const CRect& top = m_grid.m_edgeRects[1];
    ASSERT_FALSE(top.IsRectEmpty());
    EXPECT_EQ(top.right, 350 + 1);
    EXPECT_EQ(m_grid.m_edgeRects[3].right, 350 + 1);
}

TEST_F(GridHandlesTest, NoRoomLeavesTheEdgesEmpty)
{
    m_grid.SetRowCount(2);
    m_grid.SetColCount(2);
    // The only body cell starts at (51, 21) in a window of 60 by 45, so no handle fits on either
    // side. Both the grid's rectangles and the caller's must then be empty.
    m_grid.MoveWindow(0, 0, 60, 45);
    Place(CGridCellRange(1, 1));
    for (const CRect& rect : m_grid.m_edgeRects)
        EXPECT_TRUE(rect.IsRectEmpty());
    for (const CRect& rect : m_edges)
        EXPECT_TRUE(rect.IsRectEmpty());
}

TEST_F(GridHandlesTest, LabelSizeIsMeasuredOnce)
{
    EXPECT_EQ(m_grid.m_edgeLabelSize, CSize(0, 0));
    Place(CGridCellRange(3, 3, 6, 4));
    EXPECT_GT(m_grid.m_edgeLabelSize.cx, 0);
    // A marker size: if it survives the second placement, the first result was kept.
    m_grid.m_edgeLabelSize = CSize(7, 7);
    Place(CGridCellRange(3, 3, 6, 4));
    EXPECT_EQ(m_grid.m_edgeLabelSize, CSize(7, 7));
}

// What a change of the selection leaves to paint: the bounds of the update area, empty when none.
class GridRepaintTest : public GridHandlesTest {
protected:
    // Clears the update area, runs the change and reads what it invalidated, without letting the
    // window paint. GetUpdateRect gives one bounding rectangle, so areas that lie apart come back
    // as their union.
    CRect Repainted(const std::function<void()>& change)
    {
        m_grid.ValidateRect(nullptr);
        change();
        CRect update;
        ::GetUpdateRect(m_grid.GetSafeHwnd(), &update, FALSE);
        return update;
    }
    // With the grid line around it.
    CRect AreaOf(const CGridCellRange& range)
    {
        CRect area = m_grid.GetRangeRect(range, true);
        area.InflateRect(1, 1);
        return area;
    }
};

TEST_F(GridRepaintTest, ASelectionChangeRepaintsItsRangesAndThePrimaryRangesHandles)
{
    const CGridCellRange range(3, 3, 6, 4, true);
    const CGridCellRange other(8, 2, 9, 2);
    const CRect repainted = Repainted([&] { m_grid.SelectRange(range, true, 0, nullptr); });
    CRect expected = AreaOf(range);
    // The handles are read after the selection, since it is the selection that places them. Each
    // is repainted with 2 pixels around it.
    for (const int edge : {1, 3}) {
        CRect handle = m_grid.m_edgeRects[edge];
        ASSERT_FALSE(handle.IsRectEmpty());
        handle.InflateRect(2, 2);
        expected.UnionRect(expected, handle);
    }
    EXPECT_EQ(repainted, expected) << "the edge handles stand beside the range";

    // The first range stays the primary one, so its handles count again and the second range adds
    // only its own cells.
    CGridCellRanges both(range);
    both.AddTail(other);
    expected.UnionRect(expected, AreaOf(other));
    EXPECT_EQ(Repainted([&] { m_grid.SetSelection(both, true, 0, nullptr); }), expected)
        << "the old range and both new ones";
    EXPECT_EQ(Repainted([&] { m_grid.ClearSelection(true); }), expected);
    EXPECT_TRUE(Repainted([&] { m_grid.SelectRange(range, false, 0, nullptr); }).IsRectEmpty());
}

TEST_F(GridRepaintTest, ThePrimaryRangesTabIsRepaintedWithItsHandles)
{
    // The tab lies far below the range, which ends at y 141, so only its own repaint can bring it
    // in. With 2 pixels around it is (18, 248) to (62, 264), and a union that changes nothing
    // shows it was covered.
    m_grid.handleTab = CRect(20, 250, 60, 262);
    const CRect repainted = Repainted([&] { m_grid.SelectRange(CGridCellRange(3, 3, 6, 4, true), true, 0, nullptr); });
    CRect withTab;
    withTab.UnionRect(repainted, CRect(18, 248, 62, 264));
    EXPECT_EQ(withTab, repainted);
}

TEST_F(GridRepaintTest, AnEmptyRangeRepaintsNothing)
{
    m_grid.SetSelection(CGridCellRanges(CGridCellRange()), false, 0, nullptr);
    EXPECT_TRUE(Repainted([&] { m_grid.ClearSelection(true); }).IsRectEmpty());
}

}  // namespace

#include "graphics/theme/ThemeColors.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(200, 0, 0);

// Draws one triangle into a rectangle of 7 by 7 with a pixel free on every side, so ink outside
// the rectangle would show in the map.
std::vector<std::string> Triangle(int direction)
{
    CPlainGrid grid(0, 0);
    FrameworkCanvas canvas(9, 9);
    grid.DrawTriangle(&canvas.dc, CRect(1, 1, 8, 8), kInk, direction);
    std::vector<std::string> rows(9, std::string(9, '.'));
    for (const auto& [x, y] : canvas.Where(kInk))
        rows[y][x] = '#';
    return rows;
}

TEST_F(GridHandlesTest, DrawnHandlesShowTheHotOneInItsOwnColour)
{
    const COLORREF plain = GetThemeColor(20);
    const COLORREF hot = GetThemeColor(21);
    ASSERT_NE(plain, hot);
    m_grid.SelectRange(CGridCellRange(3, 3, 6, 4, true), false, 0, nullptr);
    m_grid.m_nHoverEdge = 3;
    FrameworkCanvas canvas(400, 300);
    m_grid.DrawRangeSelection(*m_grid.GetSelection().GetPrimary(), nullptr, &canvas.dc);
    const CRect top = m_grid.m_edgeRects[1];
    const CRect bottom = m_grid.m_edgeRects[3];
    ASSERT_FALSE(top.IsRectEmpty());
    const auto inside = [](const CRect& rect, const std::set<std::pair<int, int>>& pixels) {
        int count = 0;
        for (const auto& [x, y] : pixels)
            count += rect.PtInRect(CPoint(x, y)) ? 1 : 0;
        return count;
    };
    EXPECT_GT(inside(top, canvas.Where(plain)), 0);
    EXPECT_EQ(inside(top, canvas.Where(hot)), 0);
    EXPECT_GT(inside(bottom, canvas.Where(hot)), 0);
    EXPECT_EQ(inside(bottom, canvas.Where(plain)), 0);
    // The arrows are drawn in the frame pen's colour, inside their rectangles.
    const COLORREF pen = GetThemeColor(7);
    EXPECT_GT(inside(m_grid.m_stepArrowRects[2], canvas.Where(pen)), 0);
    EXPECT_GT(inside(m_grid.m_stepArrowRects[7], canvas.Where(pen)), 0);
}

TEST(GridTriangle, FourDirectionsWithoutTheLinesEndPoints)
{
    using Map = std::vector<std::string>;
    // Directions 0 to 3 are left, right, up and down. Left and right come out as three columns of
    // 2, 4 and 6 pixels, up and down as four rows of 1, 3, 5 and 7, so one pair is not the other
    // turned.
    const Map left{".........", ".....#...", "....##...", "...###...", "...###...",
                   "....##...", ".....#...", ".........", "........."};
    const Map right{".........", "..#......", "..##.....", "..###....", "..###....",
                    "..##.....", "..#......", ".........", "........."};
    const Map up{".........", ".........", "....#....", "...###...", "..#####..",
                 ".#######.", ".........", ".........", "........."};
    const Map down{".........", ".........", ".#######.", "..#####..", "...###...",
                   "....#....", ".........", ".........", "........."};
    EXPECT_EQ(Triangle(0), left);
    EXPECT_EQ(Triangle(1), right);
    EXPECT_EQ(Triangle(2), up);
    EXPECT_EQ(Triangle(3), down);
}

}  // namespace

namespace {

class GridHandleMapsTest : public testing::TestWithParam<DWORD> {
protected:
    CHandleWindow m_window{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Directions, GridHandleMapsTest, testing::Values(DWORD{0}, WS_EX_LAYOUTRTL));

// Frame pen '#', background '-', hot background '+', anything else '?'.
const std::vector<std::pair<char, COLORREF>>& HandleColours()
{
    static const std::vector<std::pair<char, COLORREF>> colours = {
        {'#', GetThemeColor(7)}, {'-', GetThemeColor(20)}, {'+', GetThemeColor(21)}};
    return colours;
}

std::vector<std::string> Mirror(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        std::ranges::reverse(row);
    return rows;
}

// Left to right, the up arrow at the handle's left end and the down arrow at its right; the frame pen's
// right and bottom halves inside it.
const std::vector<std::string> kHandleWithoutText = {
    "####################################",
    "#---------------------------------##",
    "#---------------------------------##",
    "#---------------------------------##",
    "#-------------------############--##",
    "#--------------------##########---##",
    "#--------##-----------########----##",
    "#-------####-----------######-----##",
    "#------######-----------####------##",
    "#-----########-----------##-------##",
    "#----##########-------------------##",
    "#---############------------------##",
    "#---------------------------------##",
    "#---------------------------------##",
    "#---------------------------------##",
    "####################################",
    "####################################",
};

// No owner is set, so no text is drawn and no '?' may appear.
TEST_P(GridHandleMapsTest, WithoutAnOwnerThePairIsDrawnWithoutTextsAndTheHotOneInItsOwnBackground)
{
    CPlainGrid& grid = m_window.m_grid;
    grid.m_nHoverEdge = 3;
    m_window.Draw();
    std::vector<std::string> hot = kHandleWithoutText;
    for (std::string& row : hot)
        std::ranges::replace(row, '-', '+');
    const bool mirrored = m_window.m_bMirrored;
    EXPECT_EQ(grid.m_edgeRects[1], CRect(251, 61, 287, 78)) << "a handle's size follows the text font";
    EXPECT_EQ(m_window.Map(grid.m_edgeRects[1], HandleColours()),
              mirrored ? Mirror(kHandleWithoutText) : kHandleWithoutText);
    EXPECT_EQ(m_window.Map(grid.m_edgeRects[3], HandleColours()), mirrored ? Mirror(hot) : hot);
}

// The owner's texts: the frame and arrows mirror with the layout, the texts read left to right.
TEST(GridHandleMaps, RightToLeftMirrorsTheHandlesButNotTheirTexts)
{
    std::vector<std::string> maps[2];
    for (const DWORD direction : {DWORD{0}, DWORD{WS_EX_LAYOUTRTL}}) {
        // The owner is declared before the window, so it outlives the grid that refers to it.
        CLabelOwner owner;
        CHandleWindow window(direction);
        window.m_grid.SetGridOwner(&owner);
        window.Draw();
        maps[direction == 0 ? 0 : 1] = window.Map(window.m_grid.m_edgeRects[1], HandleColours());
    }
    // Keeps only the pixels that match no known colour, which is the text.
    const auto inkOf = [](std::vector<std::string> rows) {
        for (std::string& row : rows)
            std::ranges::replace_if(row, [](char pixel) { return pixel != '?'; }, '.');
        return rows;
    };
    // Turns text pixels back into background, which leaves frame and arrows.
    const auto frameOf = [](std::vector<std::string> rows) {
        for (std::string& row : rows)
            std::ranges::replace(row, '?', '-');
        return rows;
    };
    const std::vector<std::string> ink = inkOf(maps[0]);
    ASSERT_TRUE(std::ranges::any_of(ink, [](const std::string& row) { return row.find('?') != std::string::npos; }))
        << "the text shows";
    // A symmetrical text would pass the comparison below even if it were mirrored.
    ASSERT_NE(ink, Mirror(ink)) << "the text reads differently mirrored";
    EXPECT_EQ(inkOf(maps[1]), ink);
    EXPECT_EQ(frameOf(maps[1]), Mirror(frameOf(maps[0])));
}

}  // namespace
