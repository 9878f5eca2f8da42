/*
 * Draws the list onto a canvas and reads single pixels to check the frames round selected ranges,
 * the current cell's frame, the text of an empty list, cell borders and contrast colours. Most
 * tests set up a selection or style, call Draw and compare points given relative to a cell's
 * rectangle. Where repainting matters, the window is validated first, so that the update region
 * read later holds only what the step between has caused. The border fixtures build on the frame
 * fixture and its white cells.
 */
#include "grid/list/ListBase.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Invalidation.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The kit's default sizes: row 0 20 pixels high, column 0 64 wide, the cells 64 by 20.
class ListFramesTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        CGXStyle white;
        white.m_interior = CGXInterior{kCellColour};
        // White cells make it possible to tell a frame line, and the tab's filling, from what lies
        // behind.
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 3, 3), white));
        // Were the two colours the same, the checks of the focus change would prove nothing.
        ASSERT_NE(Focused(), Unfocused());
    }
    // The list drawn as it shows on screen.
    std::unique_ptr<GridCanvas> Draw()
    {
        auto canvas = std::make_unique<GridCanvas>();
        // Called directly, so the drawing depends on no paint message and is not clipped to an
        // update region.
        m_list->OnDraw(canvas->Dc());
        return canvas;
    }
    CRect Cell(int row, int col) const { return m_list->CalcRectFromRowCol(row, col); }
    static constexpr COLORREF kCellColour = RGB(255, 255, 255);
    static COLORREF Focused() { return GetThemeColor(THEME_GRID_LINE); }
    static COLORREF Unfocused() { return GetThemeColor(THEME_GRID_LINE_LIGHT); }
};

TEST_F(ListFramesTest, AFrameHasItsTabAboveItsFirstShownCellWhereThereIsRoom)
{
    struct Case {
        const char* name;
        bool hideHeader;
        bool narrowFirstColumn;
        bool tab;
    };
    const Case cases[] = {
        {"under the header row", false, false, true},
        {"without a header row", true, false, false},
        {"with a first column of no width", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written in each pass, also to switch them off, so no case inherits the
        // hidden row or the narrow column of the one before.
        ASSERT_TRUE(m_list->HideRows(0, 0, c.hideHeader));
        ASSERT_TRUE(m_list->SetColWidth(1, 1, c.narrowFirstColumn ? 0 : 64));
        // SelectRange adds to the selection, so the last pass's range has to go first.
        m_list->ClearSelection();
        ASSERT_TRUE(m_list->SelectRange(CGXRange(1, 1, 2, 2)));
        // With column 1 at no width, the first cell that shows is (1, 2).
        const CRect first = Cell(1, c.narrowFirstColumn ? 2 : 1);
        const auto canvas = Draw();
        // The frame's left edge runs down the first shown cell.
        EXPECT_EQ(canvas->At(first.left, first.top + 10), Unfocused());
        EXPECT_NE(canvas->At(first.left - 2, first.top + 10), Unfocused());
        // The tab takes the top edge's place over its width, filled in the cell's colour.
        EXPECT_EQ(canvas->At(first.left + 5, first.top), c.tab ? kCellColour : Unfocused());
        // Twenty pixels along is past the tab, where the frame's ordinary top edge goes on.
        EXPECT_EQ(canvas->At(first.left + 20, first.top), Unfocused());
        if (c.tab) {
            // The tab's left side continues the frame's left edge upwards, and its top lies 5
            // pixels above the cell.
            EXPECT_EQ(canvas->At(first.left, first.top - 4), Unfocused());
            EXPECT_EQ(canvas->At(first.left + 5, first.top - 5), Unfocused());
        }
    }
}

TEST_F(ListFramesTest, TheFrameTakesTheFocusColourOnceTheListHasTheFocus)
{
    ASSERT_TRUE(m_list->SelectRange(CGXRange(2, 2)));
    // Half-way down the left edge, clear of the corners and the tab.
    const CPoint edge(Cell(2, 2).left, Cell(2, 2).top + 10);
    EXPECT_EQ(Draw()->At(edge.x, edge.y), Unfocused());
    // Clears whatever is still waiting to be painted, so that anything found afterwards comes from
    // the focus change.
    ValidateRect(m_list->GetSafeHwnd(), nullptr);
    SetFocus(m_list->GetSafeHwnd());
    // The whole list shows anew in the other colour.
    CRect update;
    // The update region is empty once SetFocus has returned, so the change leaves no painting
    // pending.
    EXPECT_FALSE(GetUpdateRect(m_list->GetSafeHwnd(), &update, FALSE) && !update.IsRectEmpty());
    EXPECT_EQ(Draw()->At(edge.x, edge.y), Focused());
}

TEST_F(ListFramesTest, EachRangeHasItsFrameAndCollapsingErasesTheOthersWithTheirTabs)
{
    ASSERT_TRUE(m_list->SelectRange(CGXRange(3, 1)));
    // The second range joins the first instead of replacing it.
    ASSERT_TRUE(m_list->SelectRange(CGXRange(1, 2)));
    {
        const auto canvas = Draw();
        EXPECT_EQ(canvas->At(Cell(3, 1).left, Cell(3, 1).top + 10), Unfocused());
        EXPECT_EQ(canvas->At(Cell(1, 2).left, Cell(1, 2).top + 10), Unfocused());
    }
    // From here on the update region collects only what the click below invalidates.
    ValidateRect(m_list->GetSafeHwnd(), nullptr);
    const CPoint centre = Cell(3, 1).CenterPoint();
    const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
    // A plain click on the first range's cell lets go of the other range, which leaves one.
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_list->SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ(m_list->GetSelection().GetCount(), 1U);
    // The tab of the range let go rises above row 1, where no cell that changed lies.
    CRect update;
    ASSERT_TRUE(GetUpdateRect(m_list->GetSafeHwnd(), &update, FALSE));
    // The tab's top line is 5 pixels above the cell, and the area to repaint must start at least
    // one pixel higher. Invalidating just the cells that changed would leave the tab standing.
    EXPECT_LE(update.top, Cell(1, 2).top - 6);
    EXPECT_GE(update.right, Cell(1, 2).right + 1);
    EXPECT_NE(Draw()->At(Cell(1, 2).left, Cell(1, 2).top + 10), Unfocused());
}

TEST_F(ListFramesTest, AMarkedRowInSingleRowModeHasItsCornerCut)
{
    m_list->GetParam().m_selectionMode = kGridSelectSingleRow;
    CGXStyle triangle;
    triangle.m_controlId = 20138U;
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(2, 1), triangle));
    ASSERT_TRUE(m_list->SelectRange(CGXRange(2, 1, 2, 3)));
    const CRect first = Cell(2, 1);
    const CRect last = Cell(2, 3);
    const auto canvas = Draw();
    // Down the diagonal and along the row's bottom; no top edge, no tab, no right edge above.
    EXPECT_EQ(canvas->At(first.left + 10, first.top + 10), Unfocused());
    EXPECT_NE(canvas->At(first.left + 30, first.top), Unfocused());
    EXPECT_NE(canvas->At(first.left + 5, first.top - 3), Unfocused());
    EXPECT_EQ(canvas->At(first.left + 40, first.bottom), Unfocused());
    EXPECT_NE(canvas->At(last.right - 1, last.top + 5), Unfocused());
}

TEST_F(ListFramesTest, TheCurrentCellIsFramedOnlyOutsideTheListModes)
{
    ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
    // With no range selected, a frame on this cell can only be the current cell's.
    m_list->ClearSelection();
    const CPoint edge(Cell(2, 2).left, Cell(2, 2).top + 10);
    EXPECT_EQ(Draw()->At(edge.x, edge.y), Unfocused());
    m_list->GetParam().m_selectionMode = kGridSelectMultiRow;
    // The cell is still current and only the mode has changed, so the mode decides whether it is
    // framed.
    EXPECT_NE(Draw()->At(edge.x, edge.y), Unfocused());
}

TEST_F(ListFramesTest, ALongEmptyTextWrapsCentredAndShowsItsAmpersand)
{
    m_list->SetEmptyText(CString(L"Nothing is shown here until the first of the rows is added"));
    CRect ink = Draw()->Ink(CRect(0, 0, 200, 100));
    ASSERT_FALSE(ink.IsRectEmpty());
    // More than one line, their block half-way down the 100 pixels.
    EXPECT_GT(ink.Height(), 30);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4);

    // Windows text drawing takes a single ampersand as a mark for an underlined letter and would
    // show nothing, unless told otherwise.
    m_list->SetEmptyText(CString(L"&"));
    EXPECT_FALSE(Draw()->Ink(CRect(0, 0, 200, 100)).IsRectEmpty());
}

// Red borders, clear of the frames' colours.
class ListBordersTest : public ListFramesTest {
protected:
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    void Border(const CGXRange& range, GridBorderSide side, int penStyle)
    {
        CGXStyle style;
        // Only this one side is set, and the range's other borders are left as they are.
        style.m_borders[side] = CGXPen{penStyle, kRed};
        ASSERT_TRUE(m_list->SetStyleRange(range, style));
    }
    // The first and one past the last column of red on the line, or 0, 0 without any.
    static std::pair<int, int> RedSpan(const GridCanvas& canvas, int y)
    {
        int first = 0;
        // -1 means that no red has been seen yet, so only the first hit sets the start. Gaps count
        // as part of the span: red at 5 and 9 gives 5 and 10, and no red at all gives 0 and 0.
        int last = -1;
        for (int x = 0; x < GridCanvas::kSize; ++x) {
            if (canvas.At(x, y) == kRed) {
                first = last < 0 ? x : first;
                last = x;
            }
        }
        return {first, last + 1};
    }
};

class RightToLeftListBordersTest : public ListBordersTest {
    // A member and not a local, so that the setting is on from construction, before SetUp builds
    // the list, and goes back only after TearDown.
    ScopedSetting<bool> m_rightToLeft{g_bRightToLeft, true};
};

TEST_F(RightToLeftListBordersTest, ADottedBottomBorderStopsTwoPixelsShortOfEachEnd)
{
    Border(CGXRange(2, 1), kGridBorderBottom, kGridPenDotted);
    // The solid neighbour on the same pixel row carries the span on, so the start found below
    // belongs to the dotted cell and the end to this one.
    Border(CGXRange(2, 2), kGridBorderBottom, PS_SOLID);
    const CRect dotted = Cell(2, 1);
    const CRect solid = Cell(2, 2);
    const auto canvas = Draw();
    const auto [first, end] = RedSpan(*canvas, dotted.bottom - 1);
    EXPECT_GE(first, dotted.left + 2);
    // The first dot may fall on the second or the third pixel after the edge, which leaves the
    // phase of the dots open.
    EXPECT_LT(first, dotted.left + 4);
    // The solid line of the next cell runs its whole width.
    EXPECT_EQ(end, solid.right);
    // The last two pixels of the edge match the cell two rows further up, so they are background
    // and not dots.
    EXPECT_EQ(canvas->At(dotted.right - 1, dotted.bottom - 1), canvas->At(dotted.right - 1, dotted.bottom - 3));
    EXPECT_EQ(canvas->At(dotted.right - 2, dotted.bottom - 1), canvas->At(dotted.right - 2, dotted.bottom - 3));
}

TEST(ListContrastColourTest, ADarkColourGetsANearlyWhiteOneAndALightOneANearlyBlackOne)
{
    CListBase list;
    struct Case {
        COLORREF colour;
        COLORREF contrast;
    };
    const Case cases[] = {
        {RGB(70, 80, 110), RGB(227, 228, 233)},
        {RGB(255, 255, 255), RGB(39, 39, 39)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetContrastColor(1, 1, c.colour), c.contrast);
}

}  // namespace
