/*
 * Checks how inner cells that overlap share a text cell in lanes, from the layout's numbers to the
 * drawn pixels. Spans given in units go through a CGridRectMap to pixels; LayoutInnerCells leaves
 * the lane, the lane count and the rectangle in the inner cells, and Draw lays them out by itself
 * before it paints. The drawing tests count or compare canvas pixels, so they also catch paint
 * where none belongs. The map and its helper for subtracting rectangles have tests of their own.
 */
#include "PlainGrid.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSettings.h"
#include "grid/cell/GridRectMap.h"
#include "grid/cell/GridTextCell.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr CRect kNoLane(-1, -1, -1, -1);

struct LaneCase {
    const char* name;
    bool axis;                 // set: spans along y, lanes side by side across x
    CSize size;                // the cell's, in pixels and units alike
    std::vector<CRect> spans;  // start x, start y, end x, end y
    // What LayoutInnerCells returns: the highest lane count among the inner cells, 0 when there
    // are none.
    int largest;
    // counts, lanes and rects run parallel to spans. Empty counts skip the check of both lane
    // numbers.
    std::vector<int> counts;
    std::vector<int> lanes;
    std::vector<CRect> rects;  // from the cell's top left corner
};

void PrintTo(const LaneCase& c, std::ostream* out)
{
    *out << c.name;
}

class GridTextCellLanesTest : public testing::TestWithParam<LaneCase> {};

TEST_P(GridTextCellLanesTest, OverlappingInnerCellsShareTheCellInLanes)
{
    const LaneCase& c = GetParam();
    // The cell lies away from the client's origin, so the rectangles are its own.
    const CPoint origin(10, 20);
    CGridTextCell cell;
    for (const CRect& span : c.spans) {
        CGridInnerTextCell inner;
        inner.m_span = span;
        cell.m_innerCells.AddTail(inner);
    }
    const CRect pixels(origin, c.size);
    // One unit is one pixel here, so with the origin at (10, 20) unit (0, 30) lies at pixel (10,
    // 50).
    const CGridRectMap map(pixels, CRect(CPoint(0, 0), c.size));
    EXPECT_EQ(cell.LayoutInnerCells(c.axis, pixels.left, pixels.top, pixels.right, pixels.bottom, map), c.largest);
    int i = 0;
    for (POSITION position = cell.m_innerCells.GetHeadPosition(); position; ++i) {
        const CGridInnerTextCell& inner = cell.m_innerCells.GetNext(position);
        SCOPED_TRACE(i);
        if (!c.counts.empty()) {
            EXPECT_EQ(inner.m_nLanes, c.counts[i]);
            EXPECT_EQ(inner.m_nLane, c.lanes[i]);
        }
        EXPECT_EQ(inner.m_laneRect, c.rects[i]);
    }
}

// In ChainOfThree the third span starts at 60, where the first ends, so it takes lane 0 again; the
// second overlaps both, so the three share one count of 2 and lanes 90 / 2 = 45 wide. A width of
// 100 over three lanes gives 34, 33 and 33. An empty span takes the whole cell and adds nothing to
// its neighbours' count. A span outside the units gets count 0 and lane -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTextCellLanesTest,
    testing::Values(
        LaneCase{"ChainOfThree", true, CSize(90, 120),
                 {CRect(0, 0, 90, 60), CRect(0, 30, 90, 90), CRect(0, 60, 90, 120)}, 2, {2, 2, 2}, {0, 1, 0},
                 {CRect(0, 0, 45, 60), CRect(45, 30, 90, 90), CRect(0, 60, 45, 120)}},
        LaneCase{"RemainderToTheFirstLanes", true, CSize(100, 120),
                 {CRect(0, 0, 100, 60), CRect(0, 0, 100, 60), CRect(0, 0, 100, 60)}, 3, {3, 3, 3}, {0, 1, 2},
                 {CRect(0, 0, 34, 60), CRect(34, 0, 67, 60), CRect(67, 0, 100, 60)}},
        LaneCase{"TouchingSpansShareNoSlot", true, CSize(90, 120), {CRect(0, 0, 90, 60), CRect(0, 60, 90, 120)}, 1,
                 {1, 1}, {0, 0}, {CRect(0, 0, 90, 60), CRect(0, 60, 90, 120)}},
        LaneCase{"LanesOneAboveTheOther", false, CSize(120, 90), {CRect(0, 0, 60, 90), CRect(30, 0, 90, 90)}, 2,
                 {2, 2}, {0, 1}, {CRect(0, 0, 60, 45), CRect(30, 45, 90, 90)}},
        LaneCase{"WithoutSpansTheWholeCell", true, CSize(90, 120), {CRect(), CRect()}, 1, {}, {},
                 {CRect(0, 0, 90, 120), CRect(0, 0, 90, 120)}},
        LaneCase{"WithoutSpanBesideLanes", true, CSize(90, 120), {CRect(), CRect(0, 0, 90, 60), CRect(0, 30, 90, 90)},
                 2, {1, 2, 2}, {0, 0, 1}, {CRect(0, 0, 90, 120), CRect(0, 0, 45, 60), CRect(45, 30, 90, 90)}},
        LaneCase{"SpanOutsideTheUnitsIsNotPlaced", true, CSize(90, 120),
                 {CRect(0, 0, 90, 60), CRect(0, 200, 90, 300)}, 1, {1, 0}, {0, -1}, {CRect(0, 0, 90, 60), kNoLane}},
        LaneCase{"NoInnerCells", true, CSize(90, 120), {}, 0, {}, {}, {}}),
    [](const testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

TEST(GridRectMap, PointsMapThroughThePairThatHoldsThem)
{
    // Units 0 to 10 map to pixels 0 to 50 and units 10 to 20 to pixels 50 to 100, so x 10 gives 50
    // through either pair; y 300 of 600 gives 50 of 100.
    CGridRectMap map(CRect(0, 0, 50, 100), CRect(0, 0, 10, 600));
    map.AddPair(CRect(50, 0, 100, 100), CRect(10, 0, 20, 600));
    EXPECT_EQ(map.MapStart(10, 300), CPoint(50, 50)) << "a start at a shared edge belongs to the later pair";
    EXPECT_EQ(map.MapEnd(10, 300), CPoint(50, 50));
    EXPECT_EQ(map.MapEnd(20, 600), CPoint(100, 100));
    // Starts count the near edge as inside and ends the far one, so (20, 600) works as an end and
    // not as a start.
    EXPECT_EQ(map.MapStart(20, 600), CPoint(-1, -1)) << "a start at the far edges is outside";
    EXPECT_EQ(map.MapEnd(0, 0), CPoint(-1, -1)) << "an end at the near edges is outside";
    EXPECT_EQ(map.MapRect(30, 0, 40, 10), CRect(-1, -1, -1, -1));
    EXPECT_EQ(map.GetUnitsMin(), CPoint(0, 0));
    EXPECT_EQ(map.GetUnitsMax(), CPoint(20, 600));
    EXPECT_EQ(CGridRectMap().GetUnitsMin(), CPoint(-1, -1));
    EXPECT_EQ(CGridRectMap().GetUnitsMax(), CPoint(-1, -1));
}

TEST(GridRectMap, SubtractRectPartsAppendsTheBandsThenTheSides)
{
    CList<CRect> parts;
    CGridRectMap::SubtractRectParts(CRect(0, 0, 100, 50), CRect(0, 0, 100, 50), parts);
    EXPECT_TRUE(parts.IsEmpty());
    // The hole reaches the bottom, so there is no lower band: the top one is 5 high and full
    // width, and the sides start at y 5, which keeps the parts from overlapping.
    CGridRectMap::SubtractRectParts(CRect(0, 0, 100, 50), CRect(10, 5, 90, 50), parts);
    std::vector<CRect> got;
    for (POSITION position = parts.GetHeadPosition(); position;)
        got.push_back(parts.GetNext(position));
    EXPECT_EQ(got, (std::vector<CRect>{CRect(0, 0, 100, 5), CRect(0, 5, 10, 50), CRect(90, 5, 100, 50)}));
}

// The pixels the rectangles cover together.
int UnionArea(const std::vector<CRect>& rects)
{
    // A set counts a pixel once however many strips cross it. Right and bottom edges are outside
    // the rectangle.
    std::set<std::pair<int, int>> pixels;
    for (const CRect& rect : rects) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                pixels.insert({x, y});
        }
    }
    return static_cast<int>(pixels.size());
}

TEST(GridTextCellDraw, LanesAreBorderedInTheGridsLinesAndTheThreadsBorderIsPutBack)
{
    CPlainGrid grid(1, 1);
    grid.SetGridLineWidth(2);
    for (const CGridBase* given : {static_cast<const CGridBase*>(nullptr), static_cast<const CGridBase*>(&grid)}) {
        SCOPED_TRACE(given ? "grid" : "no grid");
        FrameworkCanvas canvas(100, 60);
        canvas.Fill(RGB(255, 255, 255));
        CGridTextCell cell;
        // Two equal spans make two lanes of 30; the third lies below units that end at 40, so it
        // is not placed.
        for (const CRect& span : {CRect(0, 0, 60, 40), CRect(0, 0, 60, 40), CRect(0, 100, 60, 200)}) {
            CGridInnerTextCell inner;
            inner.m_span = span;
            inner.m_bkColors = CDataColors(CDataColor());  // no background: only the borders show
            cell.m_innerCells.AddTail(inner);
        }
        const CRect rect(10, 10, 70, 50);
        CGrfxTextSettings& settings = GetGrfxTextSettings();
        const int width = given ? 2 : settings.laneBorderWidth;
        const COLORREF colour = given ? grid.GetGridLineColor() : settings.laneBorderColor.GetRgb();
        cell.Draw(given, &canvas.dc, rect, CGridRectMap(rect, CRect(0, 0, 60, 40)), CRect(), CRect());
        std::vector<CRect> strips;
        // The borders reach one width beyond the lane's left and top but stay inside its right and
        // bottom. With width 2 the first lane's right strip and the second's left strip both cover
        // x 38 to 40, which is why the area is taken of the union.
        for (const CRect& lane : {CRect(10, 10, 40, 50), CRect(40, 10, 70, 50)}) {
            strips.insert(strips.end(), {CRect(lane.left - width, lane.top - width, lane.right, lane.top),
                                         CRect(lane.left - width, lane.bottom - width, lane.right, lane.bottom),
                                         CRect(lane.left - width, lane.top - width, lane.left, lane.bottom),
                                         CRect(lane.right - width, lane.top - width, lane.right, lane.bottom)});
        }
        EXPECT_EQ(canvas.Count(colour), UnionArea(strips)) << "the lane that was not placed draws nothing";
        // Border and paper together must fill the canvas, so a pixel of some third colour fails
        // here.
        EXPECT_EQ(canvas.Count(colour) + canvas.Count(RGB(255, 255, 255)), 100 * 60);
        EXPECT_EQ(settings.laneBorderWidth, 1);
        EXPECT_TRUE(settings.laneBorderColor == CDataColor(5, 0));
    }
}

TEST(GridTextCellDraw, AMirroredCellsLanesAreTheLeftToRightOnesFlippedTextExcepted)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 60;
    constexpr COLORREF kPaper = RGB(255, 255, 255);
    const COLORREF grounds[] = {RGB(250, 200, 200), RGB(200, 250, 200), RGB(200, 200, 250)};
    CPlainGrid grid(1, 1);
    std::vector<std::vector<std::uint32_t>> pictures;
    for (const DWORD layout : {DWORD(0), DWORD(LAYOUT_RTL)}) {
        FrameworkCanvas canvas(kWidth, kHeight);
        canvas.dc.SetLayout(layout);
        canvas.Fill(kPaper);
        CGridTextCell cell;
        for (int lane = 0; lane < 3; ++lane) {
            CGridInnerTextCell inner;
            // The spans start at 0, 10 and 20 and end together, so they overlap in three lanes of
            // 20 pixels, stepped in height so that a lane in the wrong place shows.
            inner.m_span = CRect(0, 10 * lane, 60, 40);
            inner.m_bkColors = CDataColors(CDataColor(grounds[lane]));
            inner.m_blocks[inner.FindBlock(0)].AppendFormattedTextSection(CGrfxFormattedTextSection(
                L"Ab", GetGrfxFont(80, L"DejaVu Sans", false, false, false, false, 0), CDataColor(RGB(0, 0, 0)), 1, 0,
                CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false, false));
            cell.m_innerCells.AddTail(inner);
        }
        const CRect rect(10, 10, 70, 50);
        cell.Draw(&grid, &canvas.dc, rect, CGridRectMap(rect, CRect(0, 0, 60, 40)), CRect(1, 1, 1, 1), CRect());
        ASSERT_EQ(cell.m_innerCells.GetHead().m_nLanes, 3);
        pictures.push_back(canvas.Pixels());
    }
    // Only the pixels that are ground, border or paper in both pictures count: the glyphs are the text's.
    std::set<std::uint32_t> plain;
    {
        // Filling a canvas turns the colours into pixel values of the kind the pictures hold, so
        // the set can be compared with them directly.
        FrameworkCanvas swatch(1, 1);
        for (const COLORREF colour : {kPaper, grid.GetGridLineColor(), grounds[0], grounds[1], grounds[2]}) {
            swatch.Fill(colour);
            plain.insert(swatch.At(0, 0));
        }
    }
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t ltr = pictures[0][static_cast<size_t>(y * kWidth + x)];
            // Mirroring sends column x to kWidth - 1 - x: column 10 is compared with column 89.
            const std::uint32_t rtl = pictures[1][static_cast<size_t>(y * kWidth + kWidth - 1 - x)];
            if (!plain.contains(ltr) || !plain.contains(rtl))
                continue;
            ++compared;
            differing += ltr != rtl ? 1 : 0;
        }
    }
    // More than 5400 of the 6000 pixels must have been compared, or a count of no differences
    // would prove little.
    EXPECT_GT(compared, kWidth * kHeight * 9 / 10);
    EXPECT_EQ(differing, 0);
}

}  // namespace
