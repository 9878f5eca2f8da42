/*
 * Draws shapes through a GDI+ Graphics and checks which pixels they cover. Most tests hand a
 * drawing to PlusPaintedBy, which runs it unsmoothed on a transparent bitmap and returns the
 * painted pixels as a set, and compare that with a set worked out from rectangles, another drawing
 * or a region. Others draw on MemoryCanvas contexts to see how layout, viewport origin and clip
 * carry over from GDI. The last two check that refused calls report a status once, paint nothing
 * and leave the Graphics usable, and that a Graphics without a usable target fails.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Region.h"
#include "tests/platform/gdi/GdiplusPixels.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

namespace gp = Gdiplus;

namespace {

using PlusPixelSet = std::set<std::pair<int, int>>;

// The right and bottom edges are left out, as in a RECT, so the set holds (right - left) * (bottom
// - top) pixels and is empty when the edges meet.
PlusPixelSet PlusRectPixels(int left, int top, int right, int bottom)
{
    PlusPixelSet pixels;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            pixels.emplace(x, y);
    }
    return pixels;
}

// The pixels a drawing paints on a transparent bitmap without smoothing.
PlusPixelSet PlusPaintedBy(int width, int height, const std::function<void(gp::Graphics&)>& draw)
{
    gp::Bitmap bitmap(width, height);
    gp::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(gp::SmoothingModeNone);
    draw(graphics);
    // The pixels are read while the Graphics still exists, so a drawing must reach the bitmap at
    // once and not when the Graphics ends.
    return PaintedPixels(bitmap);
}

// With the rounded corners the drawing context gives its highlights.
void AddPlusRoundRectPath(gp::GraphicsPath& path, int x, int y, int width, int height, int radius)
{
    const int l = x;
    const int t = y;
    // The right and bottom lines run through the last column and row, one less than x + width and
    // y + height.
    const int r = x + width - 1;
    const int b = y + height - 1;
    const int d = 2 * radius;
    // The outline goes down the left side, along the bottom, up the right side and back along the
    // top. Width and height must be at least 2 * radius + 1, or the straight parts would run
    // backwards; at exactly that size they shrink to a point.
    path.AddLine(l, t + radius, l, b - radius);
    // Angles grow clockwise on the screen, so a start at 180 with a sweep of -90 goes from the
    // leftmost point to the lowest. With x 2, y 3, height 20 and radius 5 the arc begins at 2,17,
    // where the line before it ended, and finishes at 7,22, where the next one starts.
    path.AddArc(l, b - d, d, d, 180, -90);
    path.AddLine(l + radius, b, r - radius, b);
    path.AddArc(r - d, b - d, d, d, 90, -90);
    path.AddLine(r, b - radius, r, t + radius);
    path.AddArc(r - d, t, d, d, 0, -90);
    path.AddLine(r - radius, t, l + radius, t);
    path.AddArc(l, t, d, d, 270, -90);
    path.CloseFigure();
}

// Whole coordinates lie on the borders between pixels for a fill, so smoothing has no partly
// covered pixel to soften. Columns 10 to 29 and rows 5 to 12 are painted in both modes.
TEST(GdiplusGeometryTest, ARectangleFillsExactlyItsPixelsInEitherSmoothing)
{
    for (const gp::SmoothingMode mode : {gp::SmoothingModeNone, gp::SmoothingModeAntiAlias}) {
        gp::Bitmap bitmap(40, 20);
        gp::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(mode);
        gp::SolidBrush brush(gp::Color(0xFF204080));
        ASSERT_EQ(graphics.FillRectangle(&brush, 10, 5, 20, 8), gp::Ok);
        EXPECT_EQ(PaintedPixels(bitmap), PlusRectPixels(10, 5, 30, 13)) << mode;
        gp::Color colour;
        bitmap.GetPixel(10, 5, &colour);
        EXPECT_EQ(colour.GetValue(), 0xFF204080u);
    }
}

TEST(GdiplusGeometryTest, OneUnitLinesWithoutSmoothingRunAlongThePixelsOfTheirCoordinates)
{
    const PlusPixelSet outline = PlusPaintedBy(40, 20, [](gp::Graphics& graphics) {
        const gp::Pen pen(gp::Color(0xFF000000), 1);
        graphics.DrawRectangle(&pen, 10, 5, 20, 8);
    });
    // A pen line runs through the pixels of its coordinates, so the outline also takes column 30
    // and row 13, which a fill of the same rectangle leaves alone. Taking out the inner rectangle
    // leaves a frame one pixel wide.
    PlusPixelSet expected = PlusRectPixels(10, 5, 31, 14);
    for (const auto& pixel : PlusRectPixels(11, 6, 30, 13))
        expected.erase(pixel);
    EXPECT_EQ(outline, expected);

    const PlusPixelSet line = PlusPaintedBy(40, 20, [](gp::Graphics& graphics) {
        const gp::Pen pen(gp::Color(0xFF000000), 1);
        graphics.DrawLine(&pen, 3, 7, 12, 7);
    });
    // The pixel at the end point, column 12, is not painted.
    EXPECT_EQ(line, PlusRectPixels(3, 7, 12, 8));
}

TEST(GdiplusGeometryTest, WithoutSmoothingPixelsAreWhollyInOrOut)
{
    struct SmoothingCase {
        gp::SmoothingMode mode;
        bool partial;
    };
    for (const SmoothingCase sample : {SmoothingCase{gp::SmoothingModeNone, false}, SmoothingCase{gp::SmoothingModeAntiAlias, true},
             SmoothingCase{gp::SmoothingModeHighQuality, true}}) {
        gp::Bitmap bitmap(30, 30);
        gp::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(sample.mode);
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillEllipse(&brush, 3, 4, 21, 17);
        bool partial = false;
        // The brush is opaque, so an alpha other than 0 or 255 can only come from a partly covered
        // pixel.
        for (const std::uint32_t pixel : bitmap.Pixels().pixels)
            partial = partial || ((pixel >> 24) != 0 && (pixel >> 24) != 255);
        EXPECT_EQ(partial, sample.partial) << sample.mode;
    }
}

// A Graphics made on a right-to-left context does not mirror by itself; the caller sets a
// mirroring transform. The test first shows the unmirrored result, then sets the transform and
// expects the very pixels GDI's own FillRect paints under the same layout.
TEST(GdiplusGeometryTest, OnAMirroredContextTheMirroringTransformLandsWhereGdiFills)
{
    const RECT logical{4, 2, 15, 7};
    MemoryCanvas gdi(40, 10);
    MemoryCanvas plus(40, 10);
    SetLayout(gdi.Dc(), LAYOUT_RTL);
    SetLayout(plus.Dc(), LAYOUT_RTL);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(gdi.Dc(), &logical, red);
    DeleteObject(red);

    RECT clip;
    GetClipBox(plus.Dc(), &clip);
    gp::Graphics graphics(plus.Dc());
    graphics.SetSmoothingMode(gp::SmoothingModeNone);
    gp::SolidBrush brush(gp::Color(255, 255, 0, 0));
    // Drawn as the context's own layout would leave it: unmirrored.
    graphics.FillRectangle(&brush, logical.left, logical.top, logical.right - logical.left, logical.bottom - logical.top);
    std::set<std::pair<int, int>> unmirrored;
    for (int y = logical.top; y < logical.bottom; ++y) {
        for (int x = logical.left; x < logical.right; ++x)
            unmirrored.emplace(x, y);
    }
    EXPECT_EQ(plus.Where(RGB(255, 0, 0)), unmirrored);

    // The first rectangle is wiped out, or its red pixels would be found again by the next
    // comparison.
    plus.Fill(RGB(0, 0, 0));
    // The matrix sends x to left + right - x, which exchanges the two edges of the clip box. For a
    // box from 0 to 40 the rectangle's edges 4 and 15 go to 36 and 25, so columns 25 to 35 are
    // filled.
    const gp::Matrix mirror(-1, 0, 0, 1, static_cast<gp::REAL>(clip.left + clip.right), 0);
    ASSERT_EQ(graphics.SetTransform(&mirror), gp::Ok);
    graphics.FillRectangle(&brush, logical.left, logical.top, logical.right - logical.left, logical.bottom - logical.top);
    EXPECT_EQ(plus.Where(RGB(255, 0, 0)), gdi.Where(RGB(255, 0, 0)));
    // The count shows that GDI really painted the whole 11 by 5 rectangle, so the sets above did
    // not match by both being empty.
    EXPECT_EQ(gdi.Count(RGB(255, 0, 0)), 11 * 5);
}

// The fill starts at 0,0 and lands at the viewport origin 3,2, reaching column 12 and row 4. The
// clip region is in device pixels and does not move with the origin, so it cuts the fill off after
// column 7.
TEST(GdiplusGeometryTest, GraphicsOnAContextStartsAtItsViewportOriginAndKeepsInItsClip)
{
    MemoryCanvas canvas(20, 10);
    SetViewportOrgEx(canvas.Dc(), 3, 2, nullptr);
    const HRGN clip = CreateRectRgn(0, 0, 8, 10);
    SelectClipRgn(canvas.Dc(), clip);
    // The region can be deleted at once, since the context keeps its own copy of the clip.
    DeleteObject(clip);
    gp::Graphics graphics(canvas.Dc());
    gp::SolidBrush brush(gp::Color(255, 0, 255, 0));
    graphics.FillRectangle(&brush, 0, 0, 10, 3);
    std::set<std::pair<int, int>> expected;
    for (int y = 2; y < 5; ++y) {
        for (int x = 3; x < 8; ++x)
            expected.emplace(x, y);
    }
    EXPECT_EQ(canvas.Where(RGB(0, 255, 0)), expected);
}

TEST(GdiplusGeometryTest, TheTurnedFrameMapsItsCornersOntoTheRectangle)
{
    const gp::Rect rect{7, 3, 30, 12};
    gp::Bitmap bitmap(50, 20);
    gp::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(gp::SmoothingModeNone);
    // The turn has to act before the shift, so the translation is appended. Prepended, it would
    // itself be turned and the frame would land elsewhere.
    graphics.RotateTransform(-90, gp::MatrixOrderPrepend);
    graphics.TranslateTransform(static_cast<gp::REAL>(rect.X), static_cast<gp::REAL>(rect.Y + rect.Height), gp::MatrixOrderAppend);
    gp::Matrix turned;
    graphics.GetTransform(&turned);
    // The frame is the rectangle with width and height exchanged; its top runs along the left edge.
    gp::PointF corners[] = {{0, 0}, {static_cast<gp::REAL>(rect.Height), 0}, {0, static_cast<gp::REAL>(rect.Width)},
        {static_cast<gp::REAL>(rect.Height), static_cast<gp::REAL>(rect.Width)}};
    turned.TransformPoints(corners, 4);
    // The turn by -90 takes x, y to y, -x, and the shift adds 7 and 15. The corner 12,0 thus
    // becomes 0,-12 and then 7,3, the top left of the rectangle.
    const std::pair<gp::REAL, gp::REAL> expected[] = {{7, 15}, {7, 3}, {37, 15}, {37, 3}};
    for (int i = 0; i < 4; ++i) {
        // The sine and cosine of the turn may be off in their last bits, so the corners are
        // compared as floats with a small allowance.
        EXPECT_FLOAT_EQ(corners[i].X, expected[i].first) << i;
        EXPECT_FLOAT_EQ(corners[i].Y, expected[i].second) << i;
    }
    gp::SolidBrush brush(gp::Color(0xFFFFFFFF));
    // Width and height are exchanged here on purpose, because the sides are given in the turned
    // frame.
    graphics.FillRectangle(&brush, 0, 0, rect.Height, rect.Width);
    EXPECT_EQ(PaintedPixels(bitmap), PlusRectPixels(rect.X, rect.Y, rect.GetRight(), rect.GetBottom()));

    // The previous transform put back draws unturned again.
    graphics.ResetTransform();
    EXPECT_TRUE(graphics.World().IsIdentity());
}

// A long slanted translucent band, smoothed, over an opaque ground, with its top left corner at the point.
void FillSlantedBand(MemoryCanvas& canvas, int x, int y)
{
    // The canvas is filled here, after the caller has selected any clip, and the corners sit at
    // fractions of a pixel so that nearly every edge pixel is partly covered.
    canvas.Fill(RGB(20, 90, 200));
    gp::Graphics graphics(canvas.Dc());
    graphics.SetSmoothingMode(gp::SmoothingModeAntiAlias);
    gp::GraphicsPath band;
    const gp::PointF corners[] = {{x + 0.3f, y + 0.6f}, {x + 9.7f, y + 0.2f}, {x + 120.4f, y + 70.5f}, {x + 110.2f, y + 73.9f}};
    band.AddPolygon(corners, 4);
    gp::SolidBrush brush(gp::Color(96, 250, 160, 10));
    graphics.FillPath(&brush, &band);
}

// The band drawn at 0,0 is the reference. The others have to repeat it pixel for pixel when moved
// by whole pixels, so neither the distance from the origin nor a clip that cuts off the first rows
// may change how edges are covered or blended.
TEST(GdiplusGeometryTest, ASmoothTranslucentFillDrawsTheSamePixelsWhereverItLiesAndHoweverItIsClipped)
{
    MemoryCanvas near(130, 80);
    FillSlantedBand(near, 0, 0);
    for (const auto& [x, y, clipTop] : {std::tuple{437, 291, 0}, std::tuple{3, 5, 0}, std::tuple{437, 291, 300}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y << ", clipped from row " << clipTop);
        MemoryCanvas far(640, 400);
        // The clip starts at row 300 and the band at row 291, so the top nine rows of the compared
        // window are cut off.
        if (clipTop > 0) {
            const HRGN clip = CreateRectRgn(0, clipTop, 640, 400);
            SelectClipRgn(far.Dc(), clip);
            DeleteObject(clip);
        }
        FillSlantedBand(far, x, y);
        // The band does not reach this pixel, and it is above the clip when there is one. It
        // therefore shows what an untouched pixel of this canvas looks like, and is needed only
        // for the rows that were cut off.
        const std::uint32_t ground = far.At(0, 0);
        int differing = 0;
        for (int row = 0; row < 80; ++row) {
            for (int column = 0; column < 130; ++column) {
                const std::uint32_t expected = y + row < clipTop ? ground : near.At(column, row);
                // Differences are counted, so a shifted band gives one failure instead of
                // thousands.
                differing += far.At(x + column, y + row) != expected;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(GdiplusGeometryTest, TheRoundRectanglePathIsSymmetricAboutBothCentreLines)
{
    // With radius 5 the height of 11 is the smallest the path allows, and its straight sides have
    // no length left.
    for (const auto& size : {std::pair{30, 20}, std::pair{17, 11}, std::pair{12, 12}}) {
        const int width = size.first;
        const int height = size.second;
        const int x = 2;
        const int y = 3;
        const PlusPixelSet painted = PlusPaintedBy(40, 30, [&](gp::Graphics& graphics) {
            gp::GraphicsPath path;
            AddPlusRoundRectPath(path, x, y, width, height, 5);
            gp::SolidBrush brush(gp::Color(0xFF000000));
            graphics.FillPath(&brush, &path);
        });
        ASSERT_FALSE(painted.empty());
        const int l = x;
        const int r = x + width - 1;
        const int t = y;
        const int b = y + height - 1;
        for (const auto& [px, py] : painted) {
            // The path spans l to r and fills columns l to r - 1, so column px is mirrored to l +
            // r - 1 - px. With l = 2 and r = 31, column 2 goes to column 30.
            EXPECT_TRUE(painted.contains({l + r - 1 - px, py})) << width << ": " << px << "," << py;
            EXPECT_TRUE(painted.contains({px, t + b - 1 - py})) << width << ": " << px << "," << py;
        }
        // The corners are cut, the middles of the edges are not.
        EXPECT_FALSE(painted.contains({l, t}));
        EXPECT_TRUE(painted.contains({l, (t + b) / 2}));
        EXPECT_TRUE(painted.contains({(l + r) / 2, t}));
    }
}

// Filling everything through a path clip must paint the same pixels as filling the path. The later
// parts narrow the clip with a rectangle, and then reset it to see that the whole bitmap can be
// painted again.
TEST(GdiplusGeometryTest, APathClipKeepsAFullFillToThePath)
{
    gp::GraphicsPath ellipse;
    ellipse.AddEllipse(4, 3, 25, 18);
    const PlusPixelSet filled = PlusPaintedBy(32, 24, [&](gp::Graphics& graphics) {
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillPath(&brush, &ellipse);
    });
    const PlusPixelSet clipped = PlusPaintedBy(32, 24, [&](gp::Graphics& graphics) {
        graphics.SetClip(&ellipse);
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillRectangle(&brush, 0, 0, 32, 24);
    });
    EXPECT_EQ(clipped, filled);
    const PlusPixelSet intersected = PlusPaintedBy(32, 24, [&](gp::Graphics& graphics) {
        graphics.SetClip(&ellipse);
        // The rectangle narrows the clip already set and does not replace it, so what remains is
        // the part of the ellipse in columns 0 to 15.
        graphics.IntersectClip(gp::Rect{0, 0, 16, 24});
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillRectangle(&brush, 0, 0, 32, 24);
    });
    PlusPixelSet leftHalf;
    for (const auto& pixel : filled) {
        if (pixel.first < 16)
            leftHalf.insert(pixel);
    }
    EXPECT_EQ(intersected, leftHalf);
    const PlusPixelSet reset = PlusPaintedBy(32, 24, [&](gp::Graphics& graphics) {
        graphics.SetClip(&ellipse);
        graphics.ResetClip();
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillRectangle(&brush, 0, 0, 32, 24);
    });
    EXPECT_EQ(reset, PlusRectPixels(0, 0, 32, 24));
}

// The same region is read in three ways: by filling it, by asking IsVisible for each pixel, and as
// a GDI region. All three have to choose the same pixels, edges included.
TEST(GdiplusGeometryTest, ATriangleRegionInACircleFillsTheVisiblePixelsAndItsGdiRegion)
{
    gp::GraphicsPath triangle;
    const gp::Point corners[] = {{2, 30}, {20, 1}, {38, 30}};
    triangle.AddPolygon(corners, 3);
    gp::GraphicsPath circle;
    circle.AddEllipse(8, 8, 24, 24);
    gp::Region region(&triangle);
    region.Intersect(&circle);

    const PlusPixelSet filled = PlusPaintedBy(40, 34, [&](gp::Graphics& graphics) {
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillRegion(&brush, &region);
    });
    // No Graphics is passed, so no transform takes part. The handle belongs to the caller and is
    // deleted after the loop.
    const HRGN gdi = region.GetHRGN(nullptr);
    ASSERT_NE(gdi, nullptr);
    PlusPixelSet visible;
    PlusPixelSet inGdi;
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (region.IsVisible(x, y))
                visible.emplace(x, y);
            if (PtInRegion(gdi, x, y))
                inGdi.emplace(x, y);
        }
    }
    DeleteObject(gdi);
    EXPECT_EQ(filled, visible);
    EXPECT_EQ(filled, inGdi);
    const PlusPixelSet wholeTriangle = PlusPaintedBy(40, 34, [&](gp::Graphics& graphics) {
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillPath(&brush, &triangle);
    });
    // These bounds show that the intersection is neither empty nor simply the triangle, either of
    // which could still pass the comparisons above.
    EXPECT_GT(filled.size(), 100u);
    EXPECT_LT(filled.size(), wholeTriangle.size());
    EXPECT_FALSE(filled.contains({20, 3}));  // the triangle's tip lies outside the circle
    EXPECT_TRUE(filled.contains({20, 20}));
}

// Both squares run in the same direction, so a point in the inner one is enclosed twice. Two is
// even, which the alternate rule leaves empty, and not zero, which the winding rule fills.
TEST(GdiplusGeometryTest, ANestedFigureIsAHoleByAlternateFillsAndFilledByWindingOnes)
{
    for (const gp::FillMode mode : {gp::FillModeAlternate, gp::FillModeWinding}) {
        gp::GraphicsPath squares(mode);
        squares.AddRectangle(gp::Rect{0, 0, 20, 20});
        squares.AddRectangle(gp::Rect{5, 5, 10, 10});
        // The translation by 3,2 moves the outer square to 3,2 to 23,22 and the inner one to 8,7
        // to 18,17.
        PlusPixelSet expected = PlusRectPixels(3, 2, 23, 22);
        if (mode == gp::FillModeAlternate) {
            for (const auto& pixel : PlusRectPixels(8, 7, 18, 17))
                expected.erase(pixel);
        }
        const gp::SolidBrush brush(gp::Color(0xFF000000));
        const PlusPixelSet byPath = PlusPaintedBy(30, 30, [&](gp::Graphics& graphics) {
            graphics.TranslateTransform(3, 2);
            graphics.FillPath(&brush, &squares);
        });
        EXPECT_EQ(byPath, expected) << mode;
        // The region takes its fill rule from the path and is moved by the same transform, so it
        // has to give the same pixels.
        const gp::Region region(&squares);
        const PlusPixelSet byRegion = PlusPaintedBy(30, 30, [&](gp::Graphics& graphics) {
            graphics.TranslateTransform(3, 2);
            graphics.FillRegion(&brush, &region);
        });
        EXPECT_EQ(byRegion, expected) << mode;
    }
}

TEST(GdiplusGeometryTest, TheBoundsOfABezierPathHoldEveryPixelItsFillPaints)
{
    // Several control points lie well outside their curves. The first curve rises only to about y
    // = 10.9 although one control point is at -8, so bounds taken from control points would be far
    // too large.
    const gp::PointF curves[][4] = {
        {{2, 20}, {10, -8}, {30, 40}, {38, 12}},
        {{5, 5}, {40, 5}, {0, 30}, {35, 30}},
        {{8, 2}, {-10, 15}, {50, 15}, {30, 28}},
    };
    for (const auto& curve : curves) {
        gp::GraphicsPath path;
        path.AddBezier(curve[0], curve[1], curve[2], curve[3]);
        // The two lines and the closing edge turn the open curve into a shape that stands on y =
        // 32 and can be filled.
        path.AddLine(curve[3], gp::PointF(curve[3].X, 32));
        path.AddLine(gp::PointF(curve[3].X, 32), gp::PointF(curve[0].X, 32));
        path.CloseFigure();
        gp::Rect bounds;
        ASSERT_EQ(path.GetBounds(&bounds), gp::Ok);
        const PlusPixelSet painted = PlusPaintedBy(48, 40, [&](gp::Graphics& graphics) {
            gp::SolidBrush brush(gp::Color(0xFF000000));
            graphics.FillPath(&brush, &path);
        });
        ASSERT_FALSE(painted.empty());
        // These values lie beyond the 48 by 40 bitmap on either side, so the first painted pixel
        // replaces all four. The check above makes sure there is one.
        int left = 1000;
        int top = 1000;
        int right = -1;
        int bottom = -1;
        for (const auto& [x, y] : painted) {
            EXPECT_GE(x, bounds.X);
            EXPECT_GE(y, bounds.Y);
            EXPECT_LT(x, bounds.GetRight());
            EXPECT_LT(y, bounds.GetBottom());
            left = std::min(left, x);
            top = std::min(top, y);
            // A pixel covers the span from x to x + 1, so one is added to match the excluded right
            // and bottom edges of the bounds.
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
        // Tight: the curve's own extremes, not its control points.
        EXPECT_LE(left - bounds.X, 1);
        EXPECT_LE(top - bounds.Y, 1);
        EXPECT_LE(bounds.GetRight() - right, 1);
        EXPECT_LE(bounds.GetBottom() - bottom, 1);
    }
}

// Each case gets a new bitmap and Graphics. The refused call must return its status and also leave
// it to be read once, paint nothing, and change no state that a later fill depends on.
TEST(GdiplusGeometryTest, ACallWithAnInvalidArgumentKeepsItsStatusAndDrawsNothing)
{
    gp::SolidBrush brush(gp::Color(0xFF000000));
    gp::Pen pen(gp::Color(0xFF000000), 2);
    gp::Bitmap image(4, 4);
    // The image has one visible pixel, so a DrawImage that was refused but drew all the same would
    // be noticed.
    image.SetPixel(1, 1, gp::Color(0xFF00FF00));
    const gp::Point single[] = {{3, 3}};
    struct InvalidCallCase {
        const char* name;
        // The calls capture the brush, the pen, the image and the points by reference, so those
        // have to be declared before the cases and outlive them.
        std::function<gp::Status(gp::Graphics&)> call;
        gp::Status status;
    };
    const InvalidCallCase cases[] = {
        {"no brush", [](gp::Graphics& g) { return g.FillRectangle(nullptr, 1, 1, 5, 5); }, gp::InvalidParameter},
        {"no pen", [](gp::Graphics& g) { return g.DrawLine(nullptr, 1, 1, 5, 5); }, gp::InvalidParameter},
        {"flat ellipse", [&](gp::Graphics& g) { return g.FillEllipse(&brush, 1, 1, 0, 5); }, gp::InvalidParameter},
        {"negative rectangle", [&](gp::Graphics& g) { return g.FillRectangle(&brush, 5, 5, -3, 2); }, gp::InvalidParameter},
        {"one corner", [&](gp::Graphics& g) { return g.FillPolygon(&brush, single, 1); }, gp::InvalidParameter},
        {"no points", [&](gp::Graphics& g) { return g.DrawLines(&pen, static_cast<const gp::Point*>(nullptr), 3); },
            gp::InvalidParameter},
        {"no path", [&](gp::Graphics& g) { return g.DrawPath(&pen, nullptr); }, gp::InvalidParameter},
        {"no region", [&](gp::Graphics& g) { return g.FillRegion(&brush, nullptr); }, gp::InvalidParameter},
        {"no image", [](gp::Graphics& g) { return g.DrawImage(nullptr, 0, 0); }, gp::InvalidParameter},
        {"points as the unit", [&](gp::Graphics& g) { return g.DrawImage(&image, gp::Rect{0, 0, 4, 4}, 0, 0, 4, 4, gp::UnitPoint); },
            gp::NotImplemented},
        {"singular transform", [](gp::Graphics& g) {
             // All four scale and shear terms are 0, so every point would go to 3,3 and the matrix
             // has no inverse.
             const gp::Matrix flat(0, 0, 0, 0, 3, 3);
             return g.SetTransform(&flat);
         },
            gp::InvalidParameter},
        {"unknown smoothing", [](gp::Graphics& g) { return g.SetSmoothingMode(gp::SmoothingModeInvalid); }, gp::InvalidParameter},
    };
    for (const InvalidCallCase& sample : cases) {
        gp::Bitmap bitmap(12, 12);
        gp::Graphics graphics(&bitmap);
        EXPECT_EQ(sample.call(graphics), sample.status) << sample.name;
        EXPECT_EQ(graphics.GetLastStatus(), sample.status) << sample.name;
        // The read above has handed over the failure and reset it.
        EXPECT_EQ(graphics.GetLastStatus(), gp::Ok) << sample.name;
        EXPECT_TRUE(PaintedPixels(bitmap).empty()) << sample.name;
        // The failure leaves the graphics as it was.
        graphics.FillRectangle(&brush, 1, 1, 2, 2);
        // The fill lands at its plain coordinates, which also shows that the refused transform was
        // not taken over.
        EXPECT_EQ(PaintedPixels(bitmap), PlusRectPixels(1, 1, 3, 3)) << sample.name;
    }
}

TEST(GdiplusGeometryTest, AGraphicsOnNothingDrawableRefusesEveryCall)
{
    gp::Bitmap failed(0, 10);
    EXPECT_EQ(failed.GetLastStatus(), gp::InvalidParameter);
    // The bitmap's status has just been read, yet a Graphics made on it must still fail, because a
    // bitmap with no width gives nothing to draw on.
    gp::Graphics onFailed(&failed);
    EXPECT_EQ(onFailed.GetLastStatus(), gp::InvalidParameter);
    // The cast chooses the constructor that takes a device context; a bare nullptr would fit an
    // image pointer as well.
    gp::Graphics onNoContext(static_cast<HDC>(nullptr));
    EXPECT_EQ(onNoContext.GetLastStatus(), gp::InvalidParameter);
    gp::SolidBrush brush(gp::Color(0xFF000000));
    // The status was already read above, so this failure comes from the call itself and not from
    // the one left by the constructor.
    EXPECT_EQ(onNoContext.Clear(gp::Color(0xFFFFFFFF)), gp::InvalidParameter);
}

}  // namespace
