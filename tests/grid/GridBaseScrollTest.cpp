#include "GridScrollFixture.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScrollCase {
    const char* name;
    int rowHeight;  // of every body row but row 1
    int firstRowHeight;
    int colWidth;
    bool emptyMode;
    bool vertical;
    int start;
    UINT code;
    int expected;
};

class GridScrollCodesTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(GridScrollCodesTest, MovesAsTheCodeSays)
{
    const ScrollCase& c = GetParam();
    struct Fixture : GridScrollFixture<> {
        Fixture(const ScrollCase& c) : GridScrollFixture(10, 10, c.rowHeight, c.colWidth)
        {
            m_grid.SetRowHeight(1, c.firstRowHeight - 1);
            m_grid.UpdateScrollBars();
        }
        using GridScrollFixture::m_grid;
        using GridScrollFixture::Positions;
    } fixture(c);
    CPlainGrid& grid = fixture.m_grid;
    if (c.vertical)
        grid.OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(c.start), nullptr);
    else
        grid.OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(c.start), nullptr);
    ASSERT_EQ(c.vertical ? fixture.Positions().y : fixture.Positions().x, c.start);
    grid.SetEmptyText(c.emptyMode, L"");
    if (c.vertical)
        grid.OnVScroll(c.code, 2, nullptr);
    else
        grid.OnHScroll(c.code, 2, nullptr);
    EXPECT_EQ(c.vertical ? fixture.Positions().y : fixture.Positions().x, c.expected);
}

// Rows of 400 pixels leave one body row in view, columns of 500 one column.
INSTANTIATE_TEST_SUITE_P(
    Codes, GridScrollCodesTest,
    testing::Values(ScrollCase{"PageDownWithOneVisibleRowAdvancesOne", 400, 400, 50, false, true, 0, SB_PAGEDOWN, 1},
                    ScrollCase{"PageDownStopsAtTheEnd", 40, 40, 50, false, true, 0, SB_PAGEDOWN, 4},
                    ScrollCase{"PageUpPastATallerRowStays", 40, 400, 50, false, true, 1, SB_PAGEUP, 1},
                    ScrollCase{"PageUpByTheRowsThatFit", 40, 40, 50, false, true, 3, SB_PAGEUP, 0},
                    ScrollCase{"PageRightWithOneVisibleColumnStays", 40, 40, 500, false, false, 0, SB_PAGERIGHT, 0},
                    ScrollCase{"LineUpHoldsAtTheTop", 40, 40, 50, false, true, 0, SB_LINEUP, 0},
                    ScrollCase{"LineDownHoldsAtTheEnd", 40, 40, 50, false, true, 4, SB_LINEDOWN, 4},
                    ScrollCase{"LineRightHoldsAtTheEnd", 40, 40, 100, false, false, 7, SB_LINERIGHT, 7},
                    ScrollCase{"LineLeft", 40, 40, 100, false, false, 3, SB_LINELEFT, 2},
                    ScrollCase{"Thumb", 40, 40, 50, false, true, 0, SB_THUMBTRACK, 2},
                    ScrollCase{"Top", 40, 40, 50, false, true, 3, SB_TOP, 0},
                    ScrollCase{"EmptyModeIgnoresPages", 40, 40, 50, true, true, 0, SB_PAGEDOWN, 0},
                    // Switching the empty mode on empties the bars; no code moves them then.
                    ScrollCase{"EmptyModeIgnoresLines", 40, 40, 100, true, false, 2, SB_LINERIGHT, 0},
                    ScrollCase{"EmptyModeIgnoresTheThumb", 40, 40, 50, true, true, 1, SB_THUMBPOSITION, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Thirty body rows of 20 and twenty body columns of 50 pixels: both directions scroll.
class GridScrollTest : public GridScrollFixture<>, public testing::Test {
protected:
    GridScrollTest() : GridScrollFixture(30, 20, 20, 50) {}
};

TEST_F(GridScrollTest, PositionsOutsideABarsLimitAreIgnoredPerBar)
{
    m_grid.SetScrollPositions(3, 2);
    EXPECT_EQ(Positions(), CPoint(2, 3));
    m_grid.SetScrollPositions(1000, 1);
    EXPECT_EQ(Positions(), CPoint(1, 3));
    m_grid.SetScrollPositions(-1, 1000);
    EXPECT_EQ(Positions(), CPoint(1, 3));
    EXPECT_EQ(m_grid.m_visibleRange.GetFirstRow(), 4);
    EXPECT_EQ(m_grid.m_visibleRange.GetFirstCol(), 2);
}

TEST_F(GridScrollTest, EnsureRangeVisibleBringsTheRangeIntoTheBody)
{
    CRect client;
    m_grid.GetClientRect(&client);
    const auto inBody = [&](const CGridCellRange& range) {
        const CRect rect = m_grid.GetRangeRect(range, true);
        return rect.top >= 20 && rect.bottom <= client.bottom && rect.left >= 50 && rect.right <= client.right;
    };
    const CGridCellRange belowAndRight(25, 15, 26, 16);
    ASSERT_FALSE(inBody(belowAndRight));
    m_grid.EnsureRangeVisible(belowAndRight);
    EXPECT_TRUE(inBody(belowAndRight));
    const CGridCellRange above(2, 15, 2, 15);
    ASSERT_FALSE(inBody(above));
    m_grid.EnsureRangeVisible(above);
    EXPECT_TRUE(inBody(above));
}

TEST_F(GridScrollTest, TheWheelScrollsALineAtLeastAndANotchALine)
{
    m_grid.SetScrollPositions(3, -1);
    Wheel(60);
    EXPECT_EQ(Positions().y, 2);
    Wheel(-240);
    EXPECT_EQ(Positions().y, 4);
    Wheel(-1);
    EXPECT_EQ(Positions().y, 5);
}

TEST(GridWheel, AGridScrollingOnlyItsColumnsScrollsThem)
{
    struct Fixture : GridScrollFixture<> {
        Fixture() : GridScrollFixture(5, 20, 20, 50) {}
        using GridScrollFixture::m_grid;
        using GridScrollFixture::Positions;
        using GridScrollFixture::Wheel;
    } fixture;
    ASSERT_EQ(fixture.m_grid.m_nVScrollRange, 0);
    fixture.Wheel(-120);
    EXPECT_EQ(fixture.Positions(), CPoint(1, 0));
}

// Ten body columns and five body rows, laid out to fit the window.
class GridZoomTest : public GridScrollFixture<>, public testing::Test {
protected:
    GridZoomTest() : GridScrollFixture(5, 10, 20, 30)
    {
        m_grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    }
    ~GridZoomTest() override { KeyState::OfThread().NoteKey(WM_KEYUP, VK_CONTROL, 0); }

    void CtrlWheel(short delta)
    {
        KeyState::OfThread().NoteKey(WM_KEYDOWN, VK_CONTROL, 0);
        Wheel(delta);
        KeyState::OfThread().NoteKey(WM_KEYUP, VK_CONTROL, 0);
    }
};

TEST_F(GridZoomTest, EachNotchWidensEveryColumnAndZoomingOutFitsAgain)
{
    const int fitted = m_grid.GetBodyWidth();
    CtrlWheel(120);
    EXPECT_EQ(m_grid.m_nZoomWidth, fitted + 50);
    CtrlWheel(240);
    EXPECT_EQ(m_grid.m_nZoomWidth, fitted + 150);
    EXPECT_GT(m_grid.GetBodyWidth(), fitted + 100);
    CtrlWheel(-480);
    EXPECT_EQ(m_grid.m_nZoomWidth, 0);
    EXPECT_EQ(m_grid.m_nZoomHeight, 0);
}

TEST_F(GridZoomTest, AZeroDeltaChangesNothingAndTheGridFitsAfterAResize)
{
    // Columns of at least 50 pixels make the fitted body wider than the window.
    m_grid.m_nMinColWidth = 50;
    m_grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    const int fitted = m_grid.GetBodyWidth();
    ASSERT_GE(fitted, 500);
    CtrlWheel(0);
    EXPECT_EQ(m_grid.m_nZoomWidth, 0);
    EXPECT_EQ(m_grid.m_nZoomHeight, 0);
    m_grid.MoveWindow(0, 0, 700, 300);
    EXPECT_GT(m_grid.GetBodyWidth(), fitted + 100);
}

TEST_F(GridZoomTest, ASizeChangeLaysTheGridOutAgain)
{
    const int before = m_grid.GetBodyWidth();
    m_grid.MoveWindow(0, 0, 600, 300);
    EXPECT_GT(m_grid.GetBodyWidth(), before + 150);
}

}  // namespace
