/*
 * Draws lines, shapes, curves and single pixels with GDI calls on small memory canvases and checks
 * which pixels change. The canvas class selects a pen and a brush of different colours, so a
 * pixel's colour tells an outline from a filling. Small pictures are compared as rows of
 * characters; larger shapes are turned into sets of coordinates and checked for bounds, symmetry
 * or coverage. Loops over cases make a new canvas for each one, so that no pixels carry over.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using DrawnPixels = std::set<std::pair<int, int>>;

// The two colours are each other with red and blue exchanged, so a pen drawn with its channels
// swapped would show up as the brush.
constexpr COLORREF kPenColour = RGB(200, 0, 0);
constexpr COLORREF kBrushColour = RGB(0, 0, 200);

// A context of the size with a pen of the width in the pen colour and a brush in the brush colour
// selected, released with the canvas.
class PenAndBrushCanvas : public MemoryCanvas {
public:
    // The base canvas is built first, so its context is ready when the pen and brush are selected.
    // A test may pass a null style or another width; the brush is always solid.
    PenAndBrushCanvas(int width, int height, int penWidth = 1, int penStyle = PS_SOLID)
        : MemoryCanvas(width, height)
        , m_pen(CreatePen(penStyle, penWidth, kPenColour))
        , m_brush(CreateSolidBrush(kBrushColour))
        , m_previousPen(SelectObject(Dc(), m_pen))
        , m_previousBrush(SelectObject(Dc(), m_brush))
    {
    }
    // The earlier objects go back in first, because a pen or brush should not be deleted while a
    // context has it selected. This also covers tests that select other objects midway: whatever
    // is current gets replaced. The base class is destroyed afterwards, so the context is still
    // there for these calls.
    ~PenAndBrushCanvas()
    {
        SelectObject(Dc(), m_previousPen);
        SelectObject(Dc(), m_previousBrush);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
    }

    std::vector<std::string> Drawn() const { return Rows({{'#', kPenColour}, {'o', kBrushColour}}); }

private:
    // Declared in the order they are needed: both objects are created before SelectObject puts
    // them in the context and hands back the ones they replace.
    const HPEN m_pen;
    const HBRUSH m_brush;
    const HGDIOBJ m_previousPen;
    const HGDIOBJ m_previousBrush;
};

// The order of the points doesn't matter in a set, so a line that runs left or up can be listed
// from its start.
DrawnPixels DrawnAt(std::initializer_list<std::pair<int, int>> points)
{
    return DrawnPixels(points);
}

// Flips within the whole canvas and not within the shape's own box: at width 8, column 2 goes to
// column 5. A shape can therefore only match its mirror image if it sits in the middle of the
// canvas.
DrawnPixels MirroredPixels(const DrawnPixels& pixels, int width, int height, bool horizontally)
{
    DrawnPixels mirrored;
    for (const auto& [x, y] : pixels)
        mirrored.emplace(horizontally ? width - 1 - x : x, horizontally ? y : height - 1 - y);
    return mirrored;
}

// The bounds of the pixels as [left, right) x [top, bottom).
RECT BoundsOfPixels(const DrawnPixels& pixels)
{
    // Starts inside out so that the first pixel sets all four sides. An empty set returns these
    // values unchanged, which match no expected box. Coordinates have to stay well within 1000
    // either way.
    RECT bounds{1000, 1000, -1000, -1000};
    for (const auto& [x, y] : pixels) {
        bounds.left = std::min<LONG>(bounds.left, x);
        bounds.top = std::min<LONG>(bounds.top, y);
        // One is added because right and bottom are exclusive: the single pixel (2, 2) has the
        // bounds {2, 2, 3, 3}.
        bounds.right = std::max<LONG>(bounds.right, x + 1);
        bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
    return bounds;
}

// A set keeps a shared pixel once, so pieces that overlap along their edges can be joined without
// counting anything twice.
DrawnPixels UnitedPixels(const DrawnPixels& first, const DrawnPixels& second)
{
    DrawnPixels both = first;
    both.insert(second.begin(), second.end());
    return both;
}

}  // namespace

TEST(Drawing, LinesStopShortOfTheirEndPointWhichBecomesTheCurrentPosition)
{
    // The start is drawn and the end is not, whatever the direction. To the right from 0 to 10
    // covers 0 to 9, while to the left from 10 to 0 covers 10 to 1, so the two are not the same
    // pixels.
    const struct {
        const char* line;
        POINT from;
        POINT to;
        DrawnPixels pixels;
    } cases[] = {
        {"to the right", {0, 0}, {10, 0},
            DrawnAt({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}})},
        {"to the left", {10, 1}, {0, 1},
            DrawnAt({{10, 1}, {9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}})},
        {"down", {2, 0}, {2, 6}, DrawnAt({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}})},
        {"up", {2, 6}, {2, 0}, DrawnAt({{2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}})},
        {"down and right", {0, 0}, {5, 5}, DrawnAt({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}})},
        {"up and left", {5, 5}, {0, 0}, DrawnAt({{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}})},
        {"up and right", {0, 5}, {5, 0}, DrawnAt({{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}})},
        {"to itself", {3, 3}, {3, 3}, {}},
    };
    for (const auto& c : cases) {
        PenAndBrushCanvas canvas(12, 8);
        MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.Dc(), c.to.x, c.to.y)) << c.line;
        EXPECT_EQ(canvas.Where(kPenColour), c.pixels) << c.line;
        POINT position;
        GetCurrentPositionEx(canvas.Dc(), &position);
        // The position moves to the end although that pixel is left out, so the next line starts
        // there and the joint is drawn once. A line to its own start draws nothing but still
        // succeeds.
        EXPECT_EQ(std::make_pair(position.x, position.y), std::make_pair(c.to.x, c.to.y)) << c.line;
    }
}

TEST(Drawing, FillsCoverFromTheLeftAndTopUpToTheRightAndBottom)
{
    PenAndBrushCanvas canvas(8, 8);
    // These are passed to the calls directly; FillRect and FrameRect don't use the brush selected
    // in the context. They carry the canvas's two colours so that Drawn can tell them apart.
    const HBRUSH inner = CreateSolidBrush(kPenColour);
    const HBRUSH outer = CreateSolidBrush(kBrushColour);
    const RECT rect{2, 2, 6, 6};
    ASSERT_NE(FillRect(canvas.Dc(), &rect, inner), 0);
    // 2 up to 6 is four pixels each way, so 4 x 4 = 16.
    EXPECT_EQ(canvas.Count(kPenColour), 16);
    // Ends at row 7, which is exclusive: the lower side is drawn in row 6 and the last row of the
    // canvas stays untouched.
    const RECT frame{0, 0, 8, 7};
    // A hollow brush is accepted for a frame as well: the call succeeds.
    ASSERT_NE(FrameRect(canvas.Dc(), &frame, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    ASSERT_NE(FrameRect(canvas.Dc(), &frame, outer), 0);
    EXPECT_EQ(canvas.Drawn(), (std::vector<std::string>{
                                  "oooooooo",
                                  "o......o",
                                  "o.####.o",
                                  "o.####.o",
                                  "o.####.o",
                                  "o.####.o",
                                  "oooooooo",
                                  "........",
                              }));
    DeleteObject(inner);
    DeleteObject(outer);
}

TEST(Drawing, ShapesAreOutlinedInsideTheirExtentAndFilledInside)
{
    // No need to repeat the first corner, since Polygon closes the shape itself with the edge from
    // (1, 6) to (1, 1). Its corners are drawn where they are given, so (6, 1) and (1, 6) belong to
    // the outline, while a rectangle to (5, 5) ends at column and row 4.
    const POINT triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    const std::vector<std::string> outlinedSquare{
        "#####..",
        "#ooo#..",
        "#ooo#..",
        "#ooo#..",
        "#####..",
        ".......",
        ".......",
    };
    const struct {
        const char* shape;
        // Gives each shape the same form, so one loop can draw them all. The polygon's lambda
        // captures the triangle by reference, which lasts as long as the test.
        std::function<BOOL(HDC)> draw;
        std::vector<std::string> rows;
    } cases[] = {
        {"a rectangle", [](HDC dc) { return Rectangle(dc, 0, 0, 5, 5); }, outlinedSquare},
        {"a rectangle given the other way round", [](HDC dc) { return Rectangle(dc, 5, 5, 0, 0); }, outlinedSquare},
        {"a polygon, outlined through its corners", [&](HDC dc) { return Polygon(dc, triangle, 3); },
            {
                ".......",
                ".######",
                ".#ooo#.",
                ".#oo#..",
                ".#o#...",
                ".##....",
                ".#.....",
            }},
    };
    for (const auto& c : cases) {
        PenAndBrushCanvas canvas(7, 7);
        ASSERT_TRUE(c.draw(canvas.Dc())) << c.shape;
        EXPECT_EQ(canvas.Drawn(), c.rows) << c.shape;
    }
}

TEST(Drawing, ThePolylinesOfAChevronGiveTheirPixels)
{
    PenAndBrushCanvas canvas(12, 11);
    // The point that the three strokes are placed around. The second is the first moved down a
    // row; the third reaches one column further out at both ends and one row lower at the tip.
    const int x = 6;
    const int y = 5;
    const POINT strokes[3][3] = {
        {{x - 3, y - 1}, {x, y + 2}, {x + 4, y - 2}},
        {{x - 3, y}, {x, y + 3}, {x + 4, y - 1}},
        {{x - 4, y}, {x, y + 4}, {x + 5, y - 1}},
    };
    // Each stroke leaves out its last point: the first runs to (10, 3) but stops at (9, 4), which
    // is why row 3 is empty. The inner corners are all drawn.
    for (const auto& stroke : strokes)
        ASSERT_TRUE(Polyline(canvas.Dc(), stroke, 3));
    EXPECT_EQ(canvas.Drawn(), (std::vector<std::string>{
                                  "............",
                                  "............",
                                  "............",
                                  "............",
                                  "...#.....#..",
                                  "..###...###.",
                                  "...###.###..",
                                  "....#####...",
                                  ".....###....",
                                  "......#.....",
                                  "............",
                              }));
}

TEST(Drawing, WidePensAreCentredOnThePathWithRoundEnds)
{
    // The line runs from (5, 5) to (14, 5). Width 0 draws like width 1. At width 3 the pen reaches
    // one pixel past both ends, 4 to 15, and at width 5 two pixels, 3 to 16. An even width can't
    // be centred on a pixel, so the spare one goes up and to the left: width 4 covers rows 3 to 6,
    // two above the path and one below.
    const struct {
        int width;
        std::vector<int> rows;  // the rows that a horizontal line covers in a middle column
        // Both are columns that get drawn, so right is inclusive here, unlike in a RECT.
        int left;
        int right;  // a one-pixel line leaves its end point out; a wide one covers it, and beyond
    } cases[] = {
        {0, {5}, 5, 13},
        {1, {5}, 5, 13},
        {2, {4, 5}, 4, 14},
        {3, {4, 5, 6}, 4, 15},
        {4, {3, 4, 5, 6}, 3, 15},
        {5, {3, 4, 5, 6, 7}, 3, 16},
    };
    for (const auto& c : cases) {
        PenAndBrushCanvas canvas(20, 11, c.width);
        MoveToEx(canvas.Dc(), 5, 5, nullptr);
        LineTo(canvas.Dc(), 14, 5);
        std::vector<int> rows;
        // Starts outside the canvas on the opposite sides, so the first pixel found replaces both.
        int left = 20;
        int right = -1;
        for (const auto& [px, py] : canvas.Where(kPenColour)) {
            // Column 9 is far enough from both ends that their rounding doesn't affect it. The set
            // is sorted by column and then by row, so the rows arrive in rising order, as the
            // cases list them.
            if (px == 9)
                rows.push_back(py);
            left = std::min(left, px);
            right = std::max(right, px);
        }
        EXPECT_EQ(rows, c.rows) << "width " << c.width;
        EXPECT_EQ(left, c.left) << "width " << c.width;
        EXPECT_EQ(right, c.right) << "width " << c.width;
    }
}

TEST(Drawing, TheFillModeDecidesWhetherAStarHasACentre)
{
    // The corners are listed so that every edge crosses others, and the outline goes twice around
    // the middle. ALTERNATE fills where the number of crossings is odd, so the middle stays empty;
    // WINDING fills wherever the turns don't add up to zero, so it is filled.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const struct {
        int mode;
        bool centre;
    } cases[] = {
        {ALTERNATE, false},
        {WINDING, true},
    };
    for (const auto& c : cases) {
        PenAndBrushCanvas canvas(21, 20);
        // Without an outline, the pixels at the checked points can only come from the filling.
        SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
        SetPolyFillMode(canvas.Dc(), c.mode);
        ASSERT_TRUE(Polygon(canvas.Dc(), star, 5));
        const DrawnPixels filled = canvas.Where(kBrushColour);
        EXPECT_EQ(filled.contains({10, 10}), c.centre) << c.mode;
        // The points of the star are surrounded only once, so both modes fill them.
        EXPECT_TRUE(filled.contains({10, 3})) << c.mode << ": a point of the star";
        EXPECT_TRUE(filled.contains({3, 8})) << c.mode << ": a point of the star";
    }
}

TEST(Drawing, EllipsesStayInTheirBoxTouchItsSidesAndAreSymmetric)
{
    // Odd and even sizes, flat and tall ones, and boxes of a single pixel, where there is hardly
    // any room for an outline.
    const SIZE sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {7, 4}, {9, 9}, {10, 2}, {2, 10}, {16, 11}, {30, 30}};
    for (const SIZE size : sizes) {
        // The box starts at 2 and the canvas is 4 larger, so there is a margin of 2 on every side.
        // That puts the ellipse in the middle, as mirroring needs, and leaves room for stray
        // pixels to show up in the bounds.
        PenAndBrushCanvas canvas(size.cx + 4, size.cy + 4);
        ASSERT_TRUE(Ellipse(canvas.Dc(), 2, 2, 2 + size.cx, 2 + size.cy));
        DrawnPixels outline = canvas.Where(kPenColour);
        DrawnPixels shape = UnitedPixels(outline, canvas.Where(kBrushColour));
        const auto label = std::to_string(size.cx) + " x " + std::to_string(size.cy);
        EXPECT_EQ(BoundsOfPixels(shape), (RECT{2, 2, 2 + size.cx, 2 + size.cy})) << label;
        // The outline alone has to reach all four sides too; otherwise the filling could touch a
        // side without any pen around it.
        EXPECT_EQ(BoundsOfPixels(outline), (RECT{2, 2, 2 + size.cx, 2 + size.cy})) << label << ": the pen";
        const int width = size.cx + 4;
        const int height = size.cy + 4;
        EXPECT_EQ(MirroredPixels(shape, width, height, true), shape) << label;
        EXPECT_EQ(MirroredPixels(shape, width, height, false), shape) << label;
        EXPECT_EQ(MirroredPixels(outline, width, height, true), outline) << label;
        EXPECT_EQ(MirroredPixels(outline, width, height, false), outline) << label;
        for (const std::string& row : canvas.Drawn())
            EXPECT_EQ(row.find('?'), std::string::npos) << label << ": only the pen and the brush draw";
    }
}

TEST(Drawing, TheQuartersOfAPieMakeUpItsEllipse)
{
    // All the sides are even, so halving them splits the box into four equal quadrants without a
    // remainder.
    const SIZE sizes[] = {{8, 8}, {10, 6}, {6, 10}, {20, 14}};
    for (const SIZE size : sizes) {
        const int w = size.cx;
        const int h = size.cy;
        PenAndBrushCanvas whole(w, h);
        Ellipse(whole.Dc(), 0, 0, w, h);
        // Pen and brush are joined, since a quarter also draws its straight sides with the pen
        // where the whole ellipse has filling. Only the covered area can be compared, not the
        // colours.
        const DrawnPixels ellipse = UnitedPixels(whole.Where(kPenColour), whole.Where(kBrushColour));
        const struct {
            const char* quarter;
            // The two points give the directions in which the arc starts and ends, and it runs
            // anticlockwise: from the right to the top for the top right quarter. Exchanged, they
            // would give the other three quarters.
            POINT first;
            POINT second;
            RECT quadrant;
        } quarters[] = {
            {"top right", {w, h / 2}, {w / 2, 0}, {w / 2, 0, w, h / 2}},
            {"top left", {w / 2, 0}, {0, h / 2}, {0, 0, w / 2, h / 2}},
            {"bottom left", {0, h / 2}, {w / 2, h}, {0, h / 2, w / 2, h}},
            {"bottom right", {w / 2, h}, {w, h / 2}, {w / 2, h / 2, w, h}},
        };
        DrawnPixels together;
        for (const auto& q : quarters) {
            // A canvas for each quarter, so its bounds are measured alone before it is added to
            // the rest.
            PenAndBrushCanvas canvas(w, h);
            ASSERT_TRUE(Pie(canvas.Dc(), 0, 0, w, h, q.first.x, q.first.y, q.second.x, q.second.y));
            const DrawnPixels pie = UnitedPixels(canvas.Where(kPenColour), canvas.Where(kBrushColour));
            const auto label = std::string(q.quarter) + " of " + std::to_string(w) + " x " + std::to_string(h);
            EXPECT_EQ(BoundsOfPixels(pie), q.quadrant) << label << ": inside its quadrant, touching its two sides";
            EXPECT_FALSE(canvas.Where(kBrushColour).empty()) << label;
            together = UnitedPixels(together, pie);
        }
        // Equal sets mean that the quarters leave no gap where they meet and don't reach outside
        // the ellipse.
        EXPECT_EQ(together, ellipse) << w << " x " << h;
    }
}

TEST(Drawing, TheNullPenOutlinesNothing)
{
    const POINT triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    const std::function<BOOL(HDC)> shapes[] = {
        [](HDC dc) { return Rectangle(dc, 0, 0, 7, 7); },
        [](HDC dc) { return Ellipse(dc, 0, 0, 7, 7); },
        [](HDC dc) { return Pie(dc, 0, 0, 7, 7, 7, 3, 3, 0); },
        [&](HDC dc) { return Polygon(dc, triangle, 3); },
        [&](HDC dc) { return Polyline(dc, triangle, 3); },
        [](HDC dc) { return LineTo(dc, 6, 6); },
    };
    for (std::size_t index = 0; index < std::size(shapes); ++index) {
        // The style decides and not the width: a null pen of width 3 draws nothing either.
        PenAndBrushCanvas canvas(7, 7, 3, PS_NULL);
        ASSERT_TRUE(shapes[index](canvas.Dc())) << index;
        EXPECT_EQ(canvas.Count(kPenColour), 0) << index;
        // From here the brush is hollow too. The count is taken after drawing with the created
        // null pen and must not change with the stock one.
        SelectObject(canvas.Dc(), GetStockObject(NULL_BRUSH));
        shapes[index](canvas.Dc());
        const int brushed = canvas.Count(kBrushColour);
        SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
        shapes[index](canvas.Dc());
        EXPECT_EQ(canvas.Count(kBrushColour), brushed) << index << ": the hollow brush fills nothing";
    }
}

TEST(Drawing, PixelsAreSetAndReadInsideTheTarget)
{
    PenAndBrushCanvas canvas(4, 3);
    // The high byte is not part of the colour: it is dropped from the value returned and from the
    // pixel stored.
    EXPECT_EQ(SetPixel(canvas.Dc(), 1, 2, kPenColour | 0x02000000), kPenColour);
    EXPECT_TRUE(SetPixelV(canvas.Dc(), 3, 0, kBrushColour));
    EXPECT_EQ(GetPixel(canvas.Dc(), 1, 2), kPenColour);
    EXPECT_EQ(GetPixel(canvas.Dc(), 3, 0), kBrushColour);
    EXPECT_EQ(canvas.At(1, 2), OpaquePixel(kPenColour)) << "opaque";
    // Just past the right edge, just below the last row and left of the first column.
    for (const POINT outside : {POINT{4, 0}, POINT{0, 3}, POINT{-1, 1}}) {
        EXPECT_EQ(SetPixel(canvas.Dc(), outside.x, outside.y, kPenColour), CLR_INVALID);
        EXPECT_EQ(GetPixel(canvas.Dc(), outside.x, outside.y), CLR_INVALID);
    }
    // Two pixels in total, so the refused calls haven't changed a pixel elsewhere, for example by
    // wrapping into the next row.
    EXPECT_EQ(canvas.Count(kPenColour) + canvas.Count(kBrushColour), 2);
}

TEST(Drawing, AFocusRectangleDrawnTwiceIsGone)
{
    PenAndBrushCanvas canvas(7, 6);
    // Gives every pixel its own colour, so a change in the wrong place can't go unnoticed. The
    // largest values, 6 * 30 = 180 and 5 * 40 = 200, still fit in a byte.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x)
            SetPixel(canvas.Dc(), x, y, RGB(static_cast<BYTE>(x * 30), static_cast<BYTE>(y * 40), 77));
    }
    const std::vector<std::uint32_t> before = canvas.Pixels();
    const RECT rect{1, 1, 6, 5};
    ASSERT_TRUE(DrawFocusRect(canvas.Dc(), &rect));
    const std::vector<std::uint32_t> once = canvas.Pixels();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * 7 + x);
            // Right and bottom are exclusive, so {1, 1, 6, 5} has its frame on columns 1 and 5 and
            // rows 1 and 4.
            const bool onFrame = x >= 1 && x <= 5 && y >= 1 && y <= 4 && (x == 1 || x == 5 || y == 1 || y == 4);
            // Every other pixel, counted from the canvas's origin: (1, 1) is inverted, (2, 1) is
            // not.
            const bool dotted = onFrame && (x + y) % 2 == 0;
            // Flips the colour bits and leaves the top byte alone. At (1, 1), RGB(30, 40, 77)
            // becomes RGB(225, 215, 178).
            EXPECT_EQ(once[index], dotted ? before[index] ^ 0x00FFFFFF : before[index]) << x << ", " << y;
        }
    }
    // Inverting the same pixels again brings back their old colours, so a caller can remove the
    // rectangle without having saved what was under it. It has to pass the same rectangle for
    // that.
    ASSERT_TRUE(DrawFocusRect(canvas.Dc(), &rect));
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST(Drawing, BezierCurvesRunFromTheirStartThroughTheirEndsAndBulgeTowardsTheirControls)
{
    // Control points on the line make the curve the line itself.
    PenAndBrushCanvas straight(30, 12);
    // The reference is an ordinary line between the same ends, so the curve must leave out its
    // last point as well.
    PenAndBrushCanvas line(30, 12);
    const POINT onTheLine[] = {{2, 5}, {10, 5}, {18, 5}, {26, 5}};
    ASSERT_TRUE(PolyBezier(straight.Dc(), onTheLine, 4));
    MoveToEx(line.Dc(), 2, 5, nullptr);
    LineTo(line.Dc(), 26, 5);
    EXPECT_EQ(straight.Where(kPenColour), line.Where(kPenColour));

    // Two curves from the current position, bowed up then down; the last end becomes the position.
    PenAndBrushCanvas wave(30, 20);
    // Three points a curve: two controls and the end. The first starts at the current position (2,
    // 10) and the second where the first ended, at (14, 10).
    const POINT curves[] = {{8, 0}, {14, 0}, {14, 10}, {14, 20}, {22, 20}, {26, 10}};
    MoveToEx(wave.Dc(), 2, 10, nullptr);
    ASSERT_TRUE(PolyBezierTo(wave.Dc(), curves, 6));
    POINT position;
    GetCurrentPositionEx(wave.Dc(), &position);
    EXPECT_EQ(std::make_pair(position.x, position.y), std::make_pair(LONG{26}, LONG{10}));
    const DrawnPixels drawn = wave.Where(kPenColour);
    EXPECT_TRUE(drawn.contains({2, 10})) << "from the position";
    EXPECT_TRUE(drawn.contains({14, 10})) << "through the first curve's end";
    const RECT bounds = BoundsOfPixels(drawn);
    // Halfway along, the first curve is at (10 + 3 * 0 + 3 * 0 + 10) / 8 = 2.5 and the second at
    // (10 + 3 * 20 + 3 * 20 + 10) / 8 = 17.5. The curves bend towards their controls without
    // reaching them, so the limits leave some room.
    EXPECT_LT(bounds.top, 6);
    EXPECT_GT(bounds.bottom, 14);
    EXPECT_EQ(bounds.left, 2);
    EXPECT_FALSE(drawn.contains({26, 10})) << "the last end left out";

    // PolyBezier needs a start and then three points for each curve, so 4, 7 and so on. A wrong
    // count has to be refused before the points are read, as 5 is more than the array holds.
    for (const DWORD count : {DWORD{0}, DWORD{3}, DWORD{5}})
        EXPECT_FALSE(PolyBezier(wave.Dc(), onTheLine, count)) << count;
    // Here the start is the current position, so the count has to be a multiple of three and 4 is
    // wrong.
    EXPECT_FALSE(PolyBezierTo(wave.Dc(), curves, 4));
}
