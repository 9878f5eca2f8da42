/*
 * Checks regions by comparing independent views of one shape: the pixels a fill paints, the points
 * the hit test accepts and the box the region reports. Small helpers build the shapes and turn a
 * region or a set of pixels into something comparable. The later tests cover the fill modes, the
 * polygon pixel rule, the kinds that combining answers, copying, framing and calls on bad handles.
 * Handles are raw and released by hand at the end of a test or loop pass, except that Combined
 * releases its two inputs itself.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRegionFill = RGB(0, 90, 200);
constexpr int kRegionCanvasSize = 40;

using RegionPixels = std::set<std::pair<int, int>>;

// Takes over both inputs and deletes them, so callers can pass freshly created regions inline. The
// two must be different handles that the caller no longer needs; the caller deletes only the
// result.
HRGN Combined(HRGN first, HRGN second, int mode)
{
    // CombineRgn writes into a region that already exists, so an empty one is made first as the
    // destination.
    const HRGN result = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(result, first, second, mode);
    DeleteObject(first);
    DeleteObject(second);
    return result;
}

HRGN Polygonal(std::vector<POINT> points, int fillMode)
{
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), fillMode);
}

struct RegionShapeCase {
    const char* name;
    std::function<HRGN()> make;
};

// Scans one pixel beyond the canvas on each side, from -1 to 40. A region that accepts a point off
// the canvas then differs from the painted set, which can only hold canvas pixels.
RegionPixels Accepted(HRGN region)
{
    RegionPixels accepted;
    for (int y = -1; y <= kRegionCanvasSize; ++y) {
        for (int x = -1; x <= kRegionCanvasSize; ++x) {
            if (PtInRegion(region, x, y))
                accepted.insert({x, y});
        }
    }
    return accepted;
}

RECT BoundsOf(const RegionPixels& pixels)
{
    // Starts inside out, so that the first pixel sets all four sides: pixel (3, 5) alone gives {3,
    // 5, 4, 6}. Right and bottom are exclusive, hence the + 1. An empty set would return the
    // inverted box, so callers check for pixels first.
    RECT box{kRegionCanvasSize, kRegionCanvasSize, 0, 0};
    for (const auto& [x, y] : pixels)
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
            std::max<LONG>(box.bottom, y + 1)};
    return box;
}

}  // namespace

TEST(Region, FilledPixelsAreThoseTheRegionAcceptsAndItsBoxBoundsThemTightly)
{
    // Consecutive points skip a neighbour, so the edges cross and enclose the middle twice. That
    // makes the two fill modes give different shapes.
    const std::vector<POINT> star{{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    const RegionShapeCase cases[] = {
        {"body with a triangle below",
            [] {
                // The tight box ends at 29, not at the triangle's tip at 30. At the centre of row
                // 29, y = 29.5, the slanted edge has come in to x = 8.3, left of the first pixel
                // centre at 8.5, so that row is empty.
                return Combined(CreateRectRgn(2, 2, 30, 20), Polygonal({{8, 20}, {14, 20}, {8, 30}}, ALTERNATE), RGN_OR);
            }},
        {"rounded rectangle with a triangle beside",
            [] {
                return Combined(
                    CreateRoundRectRgn(4, 4, 30, 24, 12, 10), Polygonal({{30, 8}, {38, 14}, {30, 20}}, ALTERNATE), RGN_OR);
            }},
        {"star, alternate", [&] { return Polygonal(star, ALTERNATE); }},
        {"star, winding", [&] { return Polygonal(star, WINDING); }},
    };
    for (const RegionShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        const HRGN region = shape.make();
        MemoryCanvas canvas(kRegionCanvasSize, kRegionCanvasSize);
        const HBRUSH brush = CreateSolidBrush(kRegionFill);
        ASSERT_TRUE(FillRgn(canvas.Dc(), region, brush));
        const RegionPixels painted = canvas.Where(kRegionFill);
        // Without this, a fill that paints nothing and a region that accepts nothing would agree
        // and pass.
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted, Accepted(region));
        RECT box{};
        EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
        EXPECT_EQ(box, BoundsOf(painted));
        DeleteObject(brush);
        DeleteObject(region);
    }
}

TEST(Region, TheStarsMiddleIsInsideOnlyUnderWinding)
{
    const std::vector<POINT> star{{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    const HRGN alternate = Polygonal(star, ALTERNATE);
    const HRGN winding = Polygonal(star, WINDING);
    // From the centre of pixel (20, 20) a ray to the right meets two edges, at about x = 26 and x
    // = 29.4, both running downwards. Two crossings are even, so ALTERNATE leaves the pixel out; a
    // winding count of 2 is not zero, so WINDING keeps it.
    EXPECT_FALSE(PtInRegion(alternate, 20, 20));
    EXPECT_TRUE(PtInRegion(winding, 20, 20));
    EXPECT_TRUE(PtInRegion(alternate, 20, 8)) << "a point of the star";
    DeleteObject(alternate);
    DeleteObject(winding);
}

TEST(Region, APolygonHoldsThePixelsWhoseCentresItHolds)
{
    struct PolygonPixelCase {
        const char* name;
        std::vector<POINT> points;
        std::vector<std::string> rows;
    };
    // In the right triangle the slanted edge is x + y = 4. Pixel (2, 0) has its centre at (2.5,
    // 0.5), sum 3, and is in; pixel (3, 0) sums to exactly 4 and is out. In the one pointing down,
    // pixel (0, 0) has its centre exactly on the left edge and is in.
    const PolygonPixelCase cases[] = {
        {"a rectangle, as its rectangle region", {{1, 1}, {5, 1}, {5, 3}, {1, 3}}, {"......", ".####.", ".####.", "......"}},
        // Centres on the slanted right edges are out, those on the left edges in.
        {"a right triangle", {{0, 0}, {4, 0}, {0, 4}}, {"###...", "##....", "#.....", "......"}},
        {"a triangle pointing down", {{0, 0}, {6, 0}, {3, 3}}, {"#####.", ".###..", "..#...", "......"}},
    };
    for (const PolygonPixelCase& polygon : cases) {
        SCOPED_TRACE(polygon.name);
        const HRGN region = Polygonal(polygon.points, ALTERNATE);
        std::vector<std::string> rows;
        for (int y = 0; y < static_cast<int>(polygon.rows.size()); ++y) {
            std::string row;
            // The grid is wider and taller than the shapes, so a pixel too many at the right or
            // bottom shows up as well.
            for (int x = 0; x < 6; ++x)
                row += PtInRegion(region, x, y) ? '#' : '.';
            rows.push_back(row);
        }
        EXPECT_EQ(rows, polygon.rows);
        DeleteObject(region);
    }
}

TEST(Region, CombiningAnswersTheKindOfTheResult)
{
    struct CombineKindCase {
        const char* name;
        RECT first;
        RECT second;
        int mode;
        int kind;
        RECT box;
    };
    // The kind follows from the resulting area, not from the mode. Two rectangles that share a
    // whole side merge into one and answer SIMPLEREGION, while the xor of [0, 4) and [2, 6) leaves
    // the strips [0, 2) and [4, 6), which is complex with the box 0 to 6. A hole leaves the outer
    // box unchanged, and an empty result has an all-zero box.
    const CombineKindCase cases[] = {
        {"apart, and", {0, 0, 4, 4}, {6, 0, 9, 4}, RGN_AND, NULLREGION, {}},
        {"overlapping, and", {0, 0, 4, 4}, {2, 2, 9, 9}, RGN_AND, SIMPLEREGION, {2, 2, 4, 4}},
        {"side by side, or", {0, 0, 4, 4}, {4, 0, 9, 4}, RGN_OR, SIMPLEREGION, {0, 0, 9, 4}},
        {"overlapping, or", {0, 0, 4, 4}, {2, 2, 9, 9}, RGN_OR, COMPLEXREGION, {0, 0, 9, 9}},
        {"equal, xor", {0, 0, 4, 4}, {0, 0, 4, 4}, RGN_XOR, NULLREGION, {}},
        {"overlapping, xor", {0, 0, 4, 4}, {2, 0, 6, 4}, RGN_XOR, COMPLEXREGION, {0, 0, 6, 4}},
        {"cut off one side, diff", {0, 0, 4, 4}, {2, 0, 6, 4}, RGN_DIFF, SIMPLEREGION, {0, 0, 2, 4}},
        {"hole, diff", {0, 0, 9, 9}, {3, 3, 6, 6}, RGN_DIFF, COMPLEXREGION, {0, 0, 9, 9}},
        {"copy", {1, 2, 3, 4}, {6, 0, 9, 4}, RGN_COPY, SIMPLEREGION, {1, 2, 3, 4}},
    };
    for (const CombineKindCase& combination : cases) {
        SCOPED_TRACE(combination.name);
        const HRGN first = CreateRectRgnIndirect(&combination.first);
        const HRGN second = CreateRectRgnIndirect(&combination.second);
        const HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, first, second, combination.mode), combination.kind);
        RECT box{};
        EXPECT_EQ(GetRgnBox(result, &box), combination.kind);
        EXPECT_EQ(box, combination.box);
        // Comes last because the result's kind and box have been read by then, so whatever the
        // failing call does to the destination cannot disturb those checks.
        EXPECT_EQ(CombineRgn(result, first, second, 9), ERROR) << "no such mode";
        DeleteObject(first);
        DeleteObject(second);
        DeleteObject(result);
    }
}

TEST(Region, ACopyMovesWithoutTheOriginal)
{
    const HRGN original = CreateRoundRectRgn(10, 10, 30, 24, 12, 10);
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // RGN_COPY reads only the first source, so the second may be null.
    ASSERT_EQ(CombineRgn(copy, original, nullptr, RGN_COPY), COMPLEXREGION);
    EXPECT_EQ(OffsetRgn(copy, -10, -10), COMPLEXREGION);
    RECT box{};
    GetRgnBox(original, &box);
    EXPECT_EQ(box, (RECT{10, 10, 30, 24}));
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{0, 0, 20, 14}));
    // The middle of the top edge belongs to the copy, while the corner pixel is cut away by the
    // rounding. This shows that the shape moved along with the box.
    EXPECT_TRUE(PtInRegion(copy, 10, 0));
    EXPECT_FALSE(PtInRegion(copy, 0, 0)) << "a rounded corner";
    RECT inside{5, 5, 6, 6};
    // Begins at x = 20, the copy's exclusive right edge, so it touches the box without sharing a
    // pixel with it.
    RECT beyond{20, 0, 25, 5};
    EXPECT_TRUE(RectInRegion(copy, &inside));
    EXPECT_FALSE(RectInRegion(copy, &beyond));
    DeleteObject(original);
    DeleteObject(copy);
}

TEST(Region, FramingPaintsOnlyTheBandAlongTheBoundary)
{
    const HRGN region = Combined(CreateRectRgn(0, 0, 8, 5), CreateRectRgn(8, 2, 12, 8), RGN_OR);
    MemoryCanvas canvas(12, 8);
    const HBRUSH brush = CreateSolidBrush(kRegionFill);
    // The band is 2 pixels wide along vertical edges and 1 pixel high along horizontal ones. Where
    // the rectangles meet at x = 8, rows 2 to 4 are interior and get no band from that seam. In
    // rows 5 to 7 the left and right bands, 2 pixels each, fill the lower part's width of 4.
    ASSERT_TRUE(FrameRgn(canvas.Dc(), region, brush, 2, 1));
    EXPECT_EQ(canvas.Rows({{'#', kRegionFill}}), (std::vector<std::string>{
                                                     "########....",
                                                     "##....##....",
                                                     "##......####",
                                                     "##........##",
                                                     "########..##",
                                                     "........####",
                                                     "........####",
                                                     "........####",
                                                 }));
    DeleteObject(brush);
    DeleteObject(region);
}

TEST(Region, CallsOnWhatIsNotARegionFail)
{
    const HBRUSH brush = CreateSolidBrush(kRegionFill);
    const HRGN region = CreateRectRgn(0, 0, 4, 4);
    RECT box{};
    // The cast gets a brush past the compiler, so the call has to notice from the handle itself
    // that it is no region.
    EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(brush), &box), ERROR);
    EXPECT_EQ(OffsetRgn(nullptr, 1, 1), ERROR);
    EXPECT_EQ(CombineRgn(region, region, reinterpret_cast<HRGN>(brush), RGN_OR), ERROR);
    EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
    // Must succeed for the next check to mean anything: (1, 1) lies inside the region, so only the
    // deletion can make the hit test answer false.
    ASSERT_TRUE(DeleteObject(region));
    EXPECT_FALSE(PtInRegion(region, 1, 1)) << "deleted";
    DeleteObject(brush);
}
