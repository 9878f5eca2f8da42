#include "PlainGrid.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

static void PrintTo(const CRect& rect, std::ostream* out)
{
    PrintTo(static_cast<const RECT&>(rect), out);
}

namespace {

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

// Columns 50 and rows 20 pixels with the line, one fixed row and column, in a window of 400 x 300.
class GridHandlesTest : public testing::Test {
protected:
    GridHandlesTest()
    {
        m_grid.SetDefaultCellSize(49, 19);
        m_grid.SetRowCount(20);
        m_grid.SetColCount(12);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        m_grid.Create(CRect(0, 0, 400, 300), &m_parent, 7, WS_CHILD | WS_VISIBLE);
        m_grid.SetGridOwner(&m_owner);
    }
    ~GridHandlesTest() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Place(const CGridCellRange& range)
    {
        m_grid.SelectRange(CGridCellRange(range.GetFirstRow(), range.GetFirstCol(), range.GetLastRow(),
                                          range.GetLastCol(), true),
                           false, 0, nullptr);
        m_grid.DrawRangeSelection(*m_grid.GetSelection().GetPrimary(), m_edges, nullptr);
    }

    CWnd m_parent;
    CLabelOwner m_owner;
    CPlainGrid m_grid{0, 0};
    CRect m_edges[4];
};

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
    const CRect& top = m_grid.m_edgeRects[1];
    ASSERT_FALSE(top.IsRectEmpty());
    EXPECT_EQ(top.right, 350 + 1);
    EXPECT_EQ(m_grid.m_edgeRects[3].right, 350 + 1);
}

TEST_F(GridHandlesTest, NoRoomLeavesTheEdgesEmpty)
{
    m_grid.SetRowCount(2);
    m_grid.SetColCount(2);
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
    m_grid.m_edgeLabelSize = CSize(7, 7);
    Place(CGridCellRange(3, 3, 6, 4));
    EXPECT_EQ(m_grid.m_edgeLabelSize, CSize(7, 7));
}

// What a change of the selection leaves to paint: the bounds of the update area, empty when none.
class GridRepaintTest : public GridHandlesTest {
protected:
    GridRepaintTest() { m_parent.UpdateWindow(); }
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
    for (const int edge : {1, 3}) {
        CRect handle = m_grid.m_edgeRects[edge];
        ASSERT_FALSE(handle.IsRectEmpty());
        handle.InflateRect(2, 2);
        expected.UnionRect(expected, handle);
    }
    EXPECT_EQ(repainted, expected) << "the edge handles stand beside the range";

    CGridCellRanges both(range);
    both.AddTail(other);
    expected.UnionRect(expected, AreaOf(other));
    EXPECT_EQ(Repainted([&] { m_grid.SetSelection(both, true, 0, nullptr); }), expected)
        << "the old range and both new ones";
    EXPECT_EQ(Repainted([&] { m_grid.ClearSelection(true); }), expected);
    EXPECT_TRUE(Repainted([&] { m_grid.SelectRange(range, false, 0, nullptr); }).IsRectEmpty());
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
