/*
 * Draws the list's change markers and conflict strips straight onto a canvas and checks them pixel
 * by pixel. Each control takes its colours from a record attached to the cell's style, so a test
 * fills the record first, then draws, then reads points along a row. The cases without a record,
 * with hidden participants or with another kind of conflict show what is left out of the drawing.
 */
#include "grid/list/ListCtrlChanges.h"
#include "grid/list/ListCtrlConflicts.h"

#include "graphics/theme/ThemeColors.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF kFrom = RGB(220, 0, 0);
constexpr COLORREF kTo = RGB(0, 0, 220);

class ListMarkerCellsTest : public ListViewFixture {
protected:
    CGXStyle MarkerStyle()
    {
        CGXStyle style;
        style.m_interior = CGXInterior{RGB(255, 255, 255)};
        // The style is given the member's address, so a test can set the colours before the
        // drawing, and the member lives as long as the test.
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
    // 20 + 2 + 7 = 29, the row on which the tag's tip and the box's notch meet.
    const int middle = cell.top + 2 + 7;
    const COLORREF line = GetThemeColor(THEME_LINE);
    EXPECT_EQ(canvas.At(l + 2, middle), line);
    EXPECT_EQ(canvas.At(l + 8, middle), kFrom);
    EXPECT_EQ(canvas.At(l + 20, middle), kFrom);
    // The tag's tip, at x = 42. The notch begins at l + 24, three pixels on, which is the same gap
    // as between l + 14 and l + 17 on the top edge.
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
    // A background other than white, so that the cell's own white filling counts as ink and its
    // extent can be measured.
    GridCanvas canvas(RGB(1, 2, 3));
    CGXStyle style = MarkerStyle();
    // Takes the colours away and leaves the rest of the style.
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
    // A colour that must not appear: column 0 ignores the style's interior and takes the list's
    // background.
    style.m_interior = CGXInterior{RGB(255, 0, 255)};
    style.m_itemData.reset();
    control.Draw(canvas.Dc(), CRect(20, 20, 80, 40), 1, 0, style);
    EXPECT_EQ(canvas.At(50, 30), GetThemeColor(THEME_LIST_BACK));
    // The cell ends at 80, so 79 is its last column of pixels.
    EXPECT_EQ(canvas.At(79, 30), GetThemeColor(THEME_LINE));
}

// A conflict of the kind with two participants in red and green, in a cell whose strip is 101
// pixels wide inside its frame.
class ListConflictStripTest : public ListViewFixture {
protected:
    static constexpr COLORREF kFirst = RGB(200, 0, 0);
    static constexpr COLORREF kSecond = RGB(0, 200, 0);
    static constexpr COLORREF kRed = RGB(255, 0, 0);

    void Make(int kind)
    {
        auto* record = new CSchedConflict();
        record->m_nCode = MakeConflictCode(kind, 0);
        m_data = std::make_unique<CListConflictsData>(*record);
        // Given up through its reference count and not deleted. The data object has been built
        // from it by now, and the pointer is not used again.
        record->Release();
        ASSERT_EQ(m_data->GetKind(), kind);
        // The count is set first, so that marks 0 and 1 exist when they are given their colours.
        m_data->SetColorCount(2);
        m_data->GetMark(0).m_color = CDataColor(kFirst);
        m_data->GetMark(1).m_color = CDataColor(kSecond);
    }
    void Draw()
    {
        CListCtrlConflicts control(m_list);
        CGXStyle style;
        style.m_interior = CGXInterior{RGB(255, 255, 255)};
        style.m_itemData = CGXItemData::Record(m_data.get());
        // The canvas belongs to the fixture, so a second call within a test paints over the first,
        // with the white interior covering what was there.
        control.Draw(m_canvas.Dc(), kCell, 1, 1, style);
    }
    // Where the strip's top row of segments runs on, from its first pixel.
    COLORREF Strip(int x, int y = 30) const { return m_canvas.At(kStripLeft + x, y); }

    // The strip lies 4 pixels inside the cell on either side: from 14 up to 115, which makes 101
    // pixels.
    const CRect kCell{10, 20, 119, 44};
    static constexpr int kStripLeft = 14;
    std::unique_ptr<CListConflictsData> m_data;
    GridCanvas m_canvas;
};

TEST_F(ListConflictStripTest, TheSegmentsShareTheStripTheFirstOnesAPixelWider)
{
    Make(1024);
    Draw();
    // 101 pixels for two segments give 51 and 50: the first covers 0 to 50, the second 51 to 100,
    // and the frame's line follows at 101.
    EXPECT_EQ(Strip(0), kFirst);
    EXPECT_EQ(Strip(50, 25), kFirst);
    EXPECT_EQ(Strip(52), kSecond);
    EXPECT_EQ(Strip(100), kSecond);
    EXPECT_EQ(Strip(101), GetThemeColor(THEME_LINE));
    // The dotted separator on the second segment's left edge.
    EXPECT_EQ(Strip(51, 25), kRed);
    EXPECT_EQ(Strip(51, 24), kSecond);
    // The dots are staggered over the two columns at the border: row 24 has its red at 50, row 25
    // at 51.
    EXPECT_EQ(Strip(50, 24), kRed);
}

TEST_F(ListConflictStripTest, AHiddenParticipantLeavesTheStripToTheOthers)
{
    for (const int hidden : {0, 1}) {
        // Built anew in each pass, so that the participant hidden in the last one shows again.
        Make(1024);
        m_data->GetMark(hidden).m_hidden = true;
        Draw();
        const COLORREF shown = hidden == 0 ? kSecond : kFirst;
        EXPECT_EQ(Strip(0), shown) << hidden;
        // With two segments this pixel is a red separator dot. Here it has the participant's
        // colour, so a single segment fills the strip and no separator is drawn.
        EXPECT_EQ(Strip(51, 25), shown) << hidden;
        EXPECT_EQ(Strip(100), shown) << hidden;
    }
    // The loop's last pass left participant 1 hidden, so now both are.
    m_data->GetMark(0).m_hidden = true;
    GridCanvas before(RGB(1, 2, 3));
    // Called directly because Draw would fill the cell's background. With nobody to show, the
    // strip leaves no ink, not even a frame.
    CListCtrlConflicts::DrawConflictStrip(before.Dc(), kCell, m_data.get(), false);
    EXPECT_TRUE(before.Ink().IsRectEmpty());
}

TEST_F(ListConflictStripTest, APlainParticipantIsDrawnInTheWindowColour)
{
    Make(2048);
    // Only the marked participant changes, and the first keeps its own colour.
    m_data->GetMark(1).m_blocked = true;
    Draw();
    EXPECT_EQ(Strip(10), kFirst);
    EXPECT_EQ(Strip(80), GetThemeColor(THEME_WINDOW));
}

TEST_F(ListConflictStripTest, TwoComparedObjectsAreBoxesJoinedByARedArrow)
{
    Make(CListCtrlConflicts::kComparedKind);
    Draw();
    const COLORREF line = GetThemeColor(THEME_LINE);
    EXPECT_EQ(m_canvas.At(14, 24), line);
    EXPECT_EQ(m_canvas.At(20, 30), kFirst);
    // The boxes run from 14 to 58 and from 70 to 114, 45 pixels each, with 11 between them for the
    // arrow.
    EXPECT_EQ(m_canvas.At(58, 30), line);
    EXPECT_EQ(m_canvas.At(70, 30), line);
    EXPECT_EQ(m_canvas.At(100, 30), kSecond);
    EXPECT_EQ(m_canvas.At(62, 31), kRed);
    // The arrow head falls away one pixel down for each pixel right, from (65, 28) to (66, 29), so
    // (66, 28) is already outside it.
    EXPECT_EQ(m_canvas.At(65, 28), kRed);
    EXPECT_EQ(m_canvas.At(66, 29), kRed);
    EXPECT_EQ(m_canvas.At(66, 28), RGB(255, 255, 255));
}

TEST_F(ListConflictStripTest, OtherKindsDrawOnlyTheBackground)
{
    Make(1);
    Draw();
    // Goes over the cell's whole width on a row that a strip would cross, so a segment or a frame
    // line anywhere along it would be found.
    for (int x = kCell.left; x < kCell.right; ++x)
        EXPECT_EQ(m_canvas.At(x, 30), RGB(255, 255, 255)) << x;
}

}  // namespace
