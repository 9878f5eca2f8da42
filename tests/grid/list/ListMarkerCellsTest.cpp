#include "grid/list/ListCtrlChanges.h"

#include "graphics/theme/ThemeColors.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFrom = RGB(220, 0, 0);
constexpr COLORREF kTo = RGB(0, 0, 220);

class ListMarkerCellsTest : public ListViewFixture {
protected:
    CGXStyle MarkerStyle()
    {
        CGXStyle style;
        style.m_interior = CGXInterior{RGB(255, 255, 255)};
        style.m_itemData = CGXItemData::Record(&m_colours);
        return style;
    }

    CListChangeColours m_colours;
};

TEST_F(ListMarkerCellsTest, AChangeMarkerPointsItsTagIntoTheNotchedBox)
{
    m_colours.from = kFrom;
    m_colours.to = kTo;
    CListCtrlChanges control(m_list);
    GridCanvas canvas;
    const CRect cell(20, 20, 80, 40);
    control.Draw(canvas.Dc(), cell, 1, 1, MarkerStyle());
    // A = 12 and H = 7 inside the cell shrunk by one pixel.
    const int l = cell.left + 1;
    const int middle = cell.top + 2 + 7;
    const COLORREF line = GetThemeColor(THEME_LINE);
    EXPECT_EQ(canvas.At(l + 2, middle), line);
    EXPECT_EQ(canvas.At(l + 8, middle), kFrom);
    EXPECT_EQ(canvas.At(l + 20, middle), kFrom);
    EXPECT_EQ(canvas.At(l + 21, middle), line);
    EXPECT_EQ(canvas.At(l + 22, middle), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(l + 24, middle), line);
    EXPECT_EQ(canvas.At(l + 30, middle), kTo);
    // The tag's flat part ends at l + 14 on its top edge; the box starts 3 pixels on.
    EXPECT_EQ(canvas.At(l + 14, cell.top + 2), line);
    EXPECT_EQ(canvas.At(l + 16, cell.top + 2), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(l + 17, cell.top + 2), line);
    EXPECT_EQ(canvas.At(cell.right - 4, cell.top + 2), line);
}

TEST_F(ListMarkerCellsTest, AMarkerCellWithoutColoursDrawsOnlyItsBackground)
{
    CListCtrlChanges control(m_list);
    GridCanvas canvas(RGB(1, 2, 3));
    CGXStyle style = MarkerStyle();
    style.m_itemData.reset();
    control.Draw(canvas.Dc(), CRect(20, 20, 80, 40), 1, 1, style);
    EXPECT_EQ(canvas.Ink(), CRect(20, 20, 80, 40));
    EXPECT_EQ(canvas.At(50, 30), RGB(255, 255, 255));
}

TEST_F(ListMarkerCellsTest, ColumnZeroKeepsTheListBackgroundAndItsEdge)
{
    CListCtrlChanges control(m_list);
    GridCanvas canvas;
    CGXStyle style = MarkerStyle();
    style.m_interior = CGXInterior{RGB(255, 0, 255)};
    style.m_itemData.reset();
    control.Draw(canvas.Dc(), CRect(20, 20, 80, 40), 1, 0, style);
    EXPECT_EQ(canvas.At(50, 30), GetThemeColor(THEME_LIST_BACK));
    EXPECT_EQ(canvas.At(79, 30), GetThemeColor(THEME_LINE));
}

}  // namespace
