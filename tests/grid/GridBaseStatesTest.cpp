#include "PlainGrid.h"

#include "graphics/GrfxColors.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kStateGround = RGB(255, 255, 255);
constexpr COLORREF kStateInk = RGB(0, 0, 0);
constexpr COLORREF kStateRed = RGB(255, 0, 0);
constexpr COLORREF kStateBlue = RGB(0, 0, 255);

// A header row and column of 10 pixels with the line and body lines of 10, their units 0 to 10, 10 to
// 20 and so on along the line's direction, across them the line's own index.
class GridStatesTest : public testing::Test {
protected:
    // Once, on the fresh grid.
    void Lay(bool across)
    {
        m_grid.SetUnitsOrientation(1, across, false);
        for (int line = 1; line < 6; ++line) {
            if (across)
                m_grid.SetColUnits(line, 10 * (line - 1), 10 * line);
            else
                m_grid.SetRowUnits(line, 10 * (line - 1), 10 * line);
        }
    }
    static CGridUnitsState State(int kind, const CRect& units, COLORREF fill = kStateRed)
    {
        return CGridUnitsState(kind, units.left, units.top, units.right, units.bottom, fill, fill);
    }
    // The pixels of the painting of a state with its neighbours: F the fill, S the shade, L the line.
    std::vector<std::string> Draw(const CGridUnitsState& state, const CGridUnitsState* previous = nullptr,
                                  const CGridUnitsState* next = nullptr)
    {
        FrameworkCanvas canvas(62, 62);
        canvas.dc.FillSolidRect(0, 0, 62, 62, kStateGround);
        m_grid.DrawUnitsState(&canvas.dc, &state, previous, next, CRect(0, 0, 0, 0));
        const COLORREF shade = BlendColor(state.m_shade, kStateInk, 40);
        return canvas.Rows({{'.', kStateGround}, {'S', shade}, {'L', BlendColor(shade, kStateInk, 25)}});
    }

    CPlainGrid m_grid{6, 6, 1, 1, CSize(9, 9)};
};

TEST_F(GridStatesTest, KindsAreEnabledOneByOne)
{
    EXPECT_FALSE(m_grid.IsUnitsStateKindEnabled(-1));
    m_grid.EnableUnitsStateKind(2, true, false);
    EXPECT_TRUE(m_grid.IsUnitsStateKindEnabled(-1));
    EXPECT_TRUE(m_grid.IsUnitsStateKindEnabled(2));
    EXPECT_FALSE(m_grid.IsUnitsStateKindEnabled(1));
    m_grid.EnableUnitsStateKind(2, false, true);
    EXPECT_FALSE(m_grid.IsUnitsStateKindEnabled(-1));
}

TEST_F(GridStatesTest, WithNoKindEnabledNothingIsDrawn)
{
    Lay(false);
    const auto paint = [&] {
        FrameworkCanvas canvas(62, 62);
        m_grid.DrawGrid(&canvas.dc, CGridCellRange(1, 1, 5, 5), CRect(0, 0, 62, 62), false, false);
        return canvas.Rows({{'.', kStateGround}});
    };
    const std::vector<std::string> plain = paint();
    m_grid.AddColUnitsState(1, 1, 1, 0, 2, 30, kStateRed, kStateRed);
    EXPECT_EQ(paint(), plain);
    m_grid.EnableUnitsStateKind(1, true, false);
    EXPECT_NE(paint(), plain);
}

TEST_F(GridStatesTest, StatesAreRemovedByKindIndexAndRectangle)
{
    Lay(false);
    m_grid.AddColUnitsState(1, 1, 1, 0, 2, 10, kStateRed, kStateRed);
    m_grid.AddColUnitsState(1, 2, 1, 10, 2, 20, kStateRed, kStateRed);
    m_grid.AddColUnitsState(2, 2, 2, 0, 3, 10, kStateRed, kStateRed);
    m_grid.AddColUnitsState(9, 2, 2, 0, 3, 10, kStateRed, kStateRed);  // outside: ignored
    EXPECT_EQ(m_grid.GetColUnitsStates(9), nullptr);
    EXPECT_EQ(m_grid.GetColUnitsStates(3), nullptr);

    m_grid.RemoveColUnitsStates(2, 1, 1, 20, 2, 30);  // touches only
    EXPECT_EQ(m_grid.GetColUnitsStates(1)->GetCount(), 2);
    m_grid.RemoveColUnitsStates(2, 1, -1, -1, -1, -1);
    EXPECT_EQ(m_grid.GetColUnitsStates(1)->GetCount(), 1);
    m_grid.RemoveUnitsStates(2);
    ASSERT_NE(m_grid.GetColUnitsStates(2), nullptr);
    EXPECT_EQ(m_grid.GetColUnitsStates(2)->GetCount(), 0);
    EXPECT_EQ(m_grid.GetColUnitsStates(1)->GetCount(), 1);
    m_grid.RemoveUnitsStates(-1);
    EXPECT_EQ(m_grid.GetColUnitsStates(1), nullptr);
    EXPECT_EQ(m_grid.GetColUnitsStates(2), nullptr);

    m_grid.AddUnitsState(3, 2, 10, 3, 20, kStateRed, kStateRed);  // into the covering range's first column
    ASSERT_NE(m_grid.GetColUnitsStates(2), nullptr);
    m_grid.RemoveUnitsStatesIn(3, 2, 15, 3, 16);
    EXPECT_EQ(m_grid.GetColUnitsStates(2)->GetCount(), 0);
}

TEST(GridStatesThickness, ByTheSpansWidthOnScreenAndFixedWhenPrinting)
{
    CPlainGrid grid(3, 4, 1, 1, CSize(9, 9));
    grid.SetColWidth(1, 99);
    grid.SetColWidth(2, 19);
    grid.SetColWidth(3, 11);
    ASSERT_EQ(grid.GetMarkerSize(), 8);
    for (const auto& [col, thickness] : std::vector<std::pair<int, int>>{{1, 8}, {2, 5}, {3, 4}}) {
        const CRect onScreen = grid.GetUnitsStateRect(col, 0, col + 1, 1, CRect(0, 0, 0, 0), false);
        EXPECT_EQ(onScreen.Width(), thickness) << col;
        EXPECT_EQ(grid.GetUnitsStateRect(col, 0, col + 1, 1, CRect(0, 0, 0, 0), true).Width(), 4) << col;
    }
    // The body's first row lies below the header's line.
    EXPECT_EQ(grid.GetUnitsStateRect(1, 0, 2, 1, CRect(0, 0, 0, 0), false).top, grid.GetFixedRowsHeight() + 1);
}

// Rows first to last of a painting, from column left on, width pixels wide.
std::vector<std::string> Crop(const std::vector<std::string>& rows, int first, int last, int left, int width)
{
    std::vector<std::string> cropped;
    for (int y = first; y <= last; ++y)
        cropped.push_back(rows[static_cast<size_t>(y)].substr(static_cast<size_t>(left), static_cast<size_t>(width)));
    return cropped;
}

// The bar along the left edge of column 1 over rows 1 to 3, its gradient ('?') with its line on the
// right, both ends closed, the end marks standing out on the right.
TEST_F(GridStatesTest, VerticalBarWithBothEndsAndMarks)
{
    Lay(false);
    m_grid.EnableUnitsStateKind(1, true, true);
    const std::vector<std::string> rows = Draw(State(1, CRect(1, 0, 2, 30)));
    std::vector<std::string> expected = {".LLLLLLLL.", ".???SSSSL.", ".???SSSSL.", ".???SSSSL.", ".???LLLLL."};
    expected.insert(expected.end(), 21, ".???L.....");
    for (const char* row : {".???LLLLL.", ".???SSSSL.", ".???SSSSL.", ".???SSSSL.", ".LLLLLLLL."})
        expected.push_back(row);
    EXPECT_EQ(Crop(rows, 10, 40, 10, 10), expected);
    EXPECT_EQ(rows[9], std::string(62, '.'));
    EXPECT_EQ(rows[41], std::string(62, '.'));
}

// The bar along the top edge of row 1 over columns 1 to 3, its line below, the end marks below it.
TEST_F(GridStatesTest, HorizontalBarWithBothEndsAndMarks)
{
    Lay(true);
    m_grid.EnableUnitsStateKind(1, true, true);
    const std::vector<std::string> rows = Draw(State(1, CRect(0, 1, 30, 2)));
    const std::string gradient = "L" + std::string(29, '?') + "L";
    const std::string marks = "LSSSL" + std::string(21, '.') + "LSSSL";
    const std::vector<std::string> expected = {
        "L" + std::string(29, '.') + "L", gradient, gradient, gradient,
        "LSSS" + std::string(23, 'L') + "SSSL", marks, marks, marks,
        "LLLLL" + std::string(21, '.') + "LLLLL"};
    EXPECT_EQ(Crop(rows, 10, 18, 10, 31), expected);
}

// Two states of rows 1 and 2 and of rows 3 and 4 touch at y = 30, where only the earlier one may close.
TEST_F(GridStatesTest, TouchingStatesShowOneLineOnlyWhereTheColoursChange)
{
    Lay(false);
    m_grid.EnableUnitsStateKind(1, true, true);
    const CGridUnitsState earlier = State(1, CRect(1, 0, 2, 20));
    for (const auto& [fill, closing] : std::vector<std::pair<COLORREF, std::string>>{{kStateRed, "???L"},
                                                                                    {kStateBlue, "LLLL"}}) {
        const CGridUnitsState later = State(1, CRect(1, 20, 2, 40), fill);
        EXPECT_EQ(Draw(earlier, nullptr, &later)[30].substr(11, 4), closing);
        EXPECT_EQ(Draw(later, &earlier, nullptr)[30].substr(11, 4), "....");
    }
    // Apart, both close, and the bars of 20 pixels are long enough for marks.
    const CGridUnitsState apart = State(1, CRect(1, 30, 2, 50));
    EXPECT_EQ(Draw(earlier, nullptr, &apart)[30].substr(11, 8), "LLLLLLLL");
    EXPECT_EQ(Draw(apart, &earlier, nullptr)[40].substr(11, 8), "LLLLLLLL");
}

TEST_F(GridStatesTest, EndMarksOnlyOnBarsLongerThanTwiceTheirThicknessAndFive)
{
    Lay(false);
    m_grid.EnableUnitsStateKind(1, true, true);
    // The bar's height is the row's with its line; its width 4.
    for (const auto& [height, marked] : std::vector<std::pair<int, bool>>{{10, false}, {13, false}, {14, true}}) {
        m_grid.SetRowHeight(1, height - 1);
        const std::vector<std::string> rows = Draw(State(1, CRect(1, 0, 2, 10)));
        EXPECT_EQ(rows[11].substr(15, 4) == "SSSL", marked) << height;
    }
}

TEST_F(GridStatesTest, MarkersGoAtTheHeadOrTailAndAnIndexOutsideThrows)
{
    Lay(false);
    const CGridUnitsMarker first(L"a", CRect(1, 0, 2, 10), CGridInnerTextCell(), true);
    const CGridUnitsMarker second(L"b", CRect(1, 0, 2, 10), CGridInnerTextCell(), true);
    m_grid.AddColUnitsMarker(1, first, false);
    m_grid.AddColUnitsMarker(1, second, true);
    EXPECT_THROW(m_grid.AddColUnitsMarker(6, first, false), std::invalid_argument);
    EXPECT_THROW(m_grid.AddRowUnitsMarker(-1, first, false), std::invalid_argument);
    m_grid.RemoveAllColUnitsMarkers();
    EXPECT_THROW(m_grid.AddColUnitsMarker(1, first, false), std::invalid_argument);
}

TEST_F(GridStatesTest, FramesShowWithTheirKindAndGoWithItsStates)
{
    Lay(false);
    m_grid.AddUnitsMarker(2, 1, 0, 2, 30);
    m_grid.AddUnitsMarker(1, 2, 10, 3, 20);
    const CRect frame = m_grid.GetUnitsRangeRect(1, 0, 2, 30, true);
    const auto corners = [&] {
        FrameworkCanvas canvas(62, 62);
        m_grid.DrawGrid(&canvas.dc, CGridCellRange(1, 1, 5, 5), CRect(0, 0, 62, 62), false, false);
        const std::set<std::pair<int, int>> ink = canvas.Where(kStateInk);
        return ink.count({frame.left, frame.top}) == 1 && ink.count({frame.left + 1, frame.top + 1}) == 1 &&
               ink.count({frame.right - 1, frame.bottom - 1}) == 1;
    };
    EXPECT_FALSE(corners()) << "not drawn while its kind is off";
    m_grid.EnableUnitsStateKind(2, true, false);
    EXPECT_TRUE(corners());

    m_grid.RemoveUnitsStates(2);
    ASSERT_EQ(m_grid.GetUnitsFrames().GetCount(), 1);
    EXPECT_EQ(m_grid.GetUnitsFrames().GetHead().m_nKind, 1);
    EXPECT_FALSE(corners());
    m_grid.RemoveUnitsStates(-1);
    EXPECT_TRUE(m_grid.GetUnitsFrames().IsEmpty());
}

}  // namespace
