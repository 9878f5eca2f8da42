/*
 * Checks that drawing through a CGrfxDC in mirroring mode 1, while g_bRightToLeft is set, gives
 * the left-right flip of the same drawing in mode 0. The coordinate helpers are tried on plain
 * numbers first. MirroredPair then runs one drawing callback on two canvases, once in each mode,
 * and the tests compare the pixels with each other or with direct GDI output. The clip box goes
 * the other way, from the device back to the caller, and has to come back mirrored as well.
 */
#include "graphics/GrfxDC.h"
#include "graphics/GrfxMirror.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/StockObjects.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kMirrorWidth = 40;
constexpr int kMirrorHeight = 20;
constexpr RECT kMirrorBounds{5, 2, 35, 18};
constexpr COLORREF kInk = RGB(0, 0, 160);

// On the chosen axis a coordinate c becomes low + high - 1 - c, and the other axis is kept. A
// rectangle's two edges also trade places: in the bounds 10 to 50, left 10 and right 20 become 59
// - 20 = 39 and 59 - 10 = 49. Doing it twice gives the input back.
TEST(GrfxMirror, RectanglesAndPointsMirrorInsideTheirBoundsBothWays)
{
    const RECT bounds{10, 20, 50, 60};
    struct RectCase {
        RECT rect;
        bool horizontal;
        RECT expected;
    };
    // The exclusive right edge goes through the same formula as a pixel, so the result lies one
    // pixel before the exact flip: 45 to 50 becomes 9 to 14, although the bounds begin at 10.
    for (const RectCase& c : {RectCase{{10, 25, 20, 30}, true, {39, 25, 49, 30}},
             RectCase{{45, 25, 50, 30}, true, {9, 25, 14, 30}}, RectCase{{12, 20, 18, 30}, false, {12, 49, 18, 59}},
             RectCase{{12, 55, 18, 60}, false, {12, 19, 18, 24}}}) {
        EXPECT_EQ(MirrorRectInBounds(c.rect, bounds, c.horizontal), c.expected);
        EXPECT_EQ(MirrorRectInBounds(MirrorRectInBounds(c.rect, bounds, c.horizontal), bounds, c.horizontal), c.rect);
    }
    struct PointCase {
        POINT point;
        bool horizontal;
        POINT expected;
    };
    // Points name pixels, so the first and the last one trade places, 10 and 49. The width is
    // even, so no column maps to itself: 30 goes to 29.
    for (const PointCase& c : {PointCase{{10, 33}, true, {49, 33}}, PointCase{{49, 33}, true, {10, 33}},
             PointCase{{30, 33}, true, {29, 33}}, PointCase{{15, 20}, false, {15, 59}},
             PointCase{{15, 40}, false, {15, 39}}}) {
        EXPECT_EQ(MirrorPointInBounds(c.point, bounds, c.horizontal), c.expected);
    }
}

struct MirroredOperation {
    const char* name;
    std::function<void(CGrfxDC&)> draw;
};

// The shapes sit off centre in the bounds, so a drawing left unmirrored would not pass for its own
// flip.
std::vector<MirroredOperation> MirroredOperations()
{
    return {
        {"FillRect", [](CGrfxDC& dc) { dc.FillRect(6, 3, 17, 9, kInk); }},
        {"Ellipse", [](CGrfxDC& dc) {
             dc.SelectObject(CGdiObject::FromHandle(GetStockObject(BLACK_BRUSH)));
             dc.Ellipse(7, 4, 26, 15);
         }},
        {"DrawFrame", [](CGrfxDC& dc) { dc.DrawFrame(RECT{6, 3, 20, 16}, kInk, 2); }},
        {"SetPixel", [](CGrfxDC& dc) {
             // The first and the last pixel of the bounds, with one between them, to catch a flip
             // that is off by one.
             dc.SetPixel(5, 2, kInk);
             dc.SetPixel(12, 9, kInk);
             dc.SetPixel(34, 17, kInk);
         }},
        {"MoveTo and LineTo", [](CGrfxDC& dc) {
             dc.MoveTo(6, 4);
             // LineTo starts where the previous call ended and leaves out its own end pixel, so
             // the flipped line must leave out the flipped end.
             dc.LineTo(30, 4);
             dc.LineTo(30, 16);
         }},
    };
}

// Draws in mirroring mode 0 and in mode 1 under a right-to-left language.
struct MirroredPair {
    FrameworkCanvas plain{kMirrorWidth, kMirrorHeight};
    FrameworkCanvas mirrored{kMirrorWidth, kMirrorHeight};

    // The callback runs twice and must draw the same both times. The mirrored context is declared
    // after the language guard, so it is destroyed while the flag is still set, and the flag is
    // put back last.
    explicit MirroredPair(const std::function<void(CGrfxDC&)>& draw)
    {
        {
            CGrfxDC context(nullptr, false, &plain.dc, kMirrorBounds, 0);
            draw(context);
        }
        const ScopedValue rightToLeft(g_bRightToLeft, true);
        CGrfxDC context(nullptr, false, &mirrored.dc, kMirrorBounds, 1);
        draw(context);
    }
};

TEST(GrfxMirror, EachOperationDrawsTheFlipOfItsPlainDrawingInsideTheBounds)
{
    for (const MirroredOperation& operation : MirroredOperations()) {
        SCOPED_TRACE(operation.name);
        const MirroredPair pair(operation.draw);
        int drawn = 0;
        for (int y = 0; y < kMirrorHeight; ++y) {
            for (int x = 0; x < kMirrorWidth; ++x) {
                const bool inside = x >= kMirrorBounds.left && x < kMirrorBounds.right;
                // This is 39 - x, so column 5 pairs with 34. Columns outside the bounds are
                // compared unflipped, which shows a mirrored drawing that spills over an edge.
                const int flipped = inside ? kMirrorBounds.left + kMirrorBounds.right - 1 - x : x;
                ASSERT_EQ(pair.mirrored.At(x, y), pair.plain.At(flipped, y)) << x << ", " << y;
                drawn += pair.plain.At(x, y) != 0 ? 1 : 0;
            }
        }
        // Two blank canvases would match too, so something must have been drawn.
        EXPECT_GT(drawn, 0);
    }
}

TEST(GrfxMirror, APieKeepsItsDirectionAndAPolygonTakesTheMirroredPoints)
{
    // Flipping both rays but keeping their order would sweep counter-clockwise from the left
    // through the bottom to the top, three quarters instead of one. The mirrored pie therefore
    // needs its rays exchanged.
    const MirroredPair pies([](CGrfxDC& dc) {
        dc.SelectObject(CGdiObject::FromHandle(GetStockObject(BLACK_BRUSH)));
        // The upper right quarter, counter-clockwise from the right to the top.
        dc.Pie(8, 2, 32, 18, 32, 10, 20, 2);
    });
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < kMirrorHeight; ++y) {
        for (int x = kMirrorBounds.left; x < kMirrorBounds.right; ++x) {
            const int flipped = kMirrorBounds.left + kMirrorBounds.right - 1 - x;
            differing += pies.mirrored.At(x, y) != pies.plain.At(flipped, y) ? 1 : 0;
            drawn += pies.mirrored.At(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 40);
    EXPECT_LE(differing, kMirrorHeight) << "the flip, but for the rays' rounding";
    EXPECT_EQ(pies.mirrored.At(12, 4), PixelOf(0)) << "the upper left quarter";
    EXPECT_EQ(pies.mirrored.At(28, 4), 0u);

    std::vector<POINT> points = {{8, 3}, {20, 3}, {14, 15}};
    const std::vector<POINT> kept = points;
    FrameworkCanvas direct(kMirrorWidth, kMirrorHeight);
    std::vector<POINT> mirroredPoints;
    for (const POINT& point : points)
        mirroredPoints.push_back(MirrorPointInBounds(point, kMirrorBounds, true));
    Polygon(direct.Dc(), mirroredPoints.data(), 3);
    // Both drawings of the pair read the same array, so mirroring it in place would change what
    // the caller holds.
    const MirroredPair polygons([&points](CGrfxDC& dc) { dc.Polygon(points.data(), 3); });
    EXPECT_EQ(polygons.mirrored.Pixels(), direct.Pixels());
    EXPECT_EQ(points, kept) << "the caller's points as they were";
}

TEST(GrfxMirror, TheClipBoxIsAnsweredMirrored)
{
    FrameworkCanvas canvas(kMirrorWidth, kMirrorHeight);
    // The clip is set on the device itself, in unmirrored coordinates, before a context exists.
    IntersectClipRect(canvas.Dc(), 6, 0, 16, 10);
    const ScopedValue rightToLeft(g_bRightToLeft, true);
    CGrfxDC context(nullptr, false, &canvas.dc, kMirrorBounds, 1);
    RECT box;
    EXPECT_EQ(context.GetClipBox(&box), SIMPLEREGION);
    // Answered rectangles mirror back as given ones do, without the fills' extra pixel.
    EXPECT_EQ(box, MirrorRectInBounds(RECT{6, 0, 16, 10}, kMirrorBounds, true));
    EXPECT_EQ(box, (RECT{23, 0, 33, 10}));
    CGrfxDC plain(nullptr, false, &canvas.dc, kMirrorBounds, 0);
    plain.GetClipBox(&box);
    EXPECT_EQ(box, (RECT{6, 0, 16, 10})) << "mode 0 mirrors nothing";
    CGrfxDC none(nullptr, false, nullptr, kMirrorBounds, 0);
    EXPECT_EQ(none.GetClipBox(&box), NULLREGION);
    // The box still held the previous answer, so a context without a device must have cleared it.
    EXPECT_EQ(box, RECT{});
}

}  // namespace
