/*
 * Compares what CGrfxDC draws through GDI+ with exact pixels or with its GDI drawing. A test
 * attaches a Gdiplus::Graphics with SetGraphics, which prepares it for the context's layout
 * direction and smoothing, draws, and then reads the pixels back. A graphics object still attached
 * when the context ends is deleted by the context, so one that lives on the stack or in a struct
 * has to be detached with RestoreGraphics(nullptr) first. Other tests cover missing graphics
 * objects, tab outlines and the simpler shapes used on Wine.
 */
#include "graphics/GrfxDC.h"

#include "graphics/theme/WineFlags.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace gp = Gdiplus;

namespace {

// The GDI+ brushes below use the same red, so one constant finds the pixels of both ways of
// drawing.
constexpr COLORREF kShape = RGB(220, 0, 0);

// A canvas whose drawing context has a graphics object of it attached for the life of the object.
struct AttachedCanvas {
    AttachedCanvas() { context.SetGraphics(&graphics); }
    // Runs before the members are destroyed. Without it the context would delete a graphics object
    // that is a member here and was never allocated on its own.
    ~AttachedCanvas() { context.RestoreGraphics(nullptr); }

    // The order of these members matters: the context and the graphics object use the canvas's
    // device context, so the canvas is created first and destroyed last.
    FrameworkCanvas canvas{40, 30};
    CGrfxDC context{nullptr, false, &canvas.dc, RECT{0, 0, 40, 30}, 0};
    gp::Graphics graphics{canvas.Dc()};
    gp::SolidBrush brush{gp::Color(220, 0, 0)};
};

// The pixels of a window's client area in the colour, as (x, y).
std::set<std::pair<int, int>> PixelsIn(HWND window, COLORREF colour)
{
    const PixelImage pixels = PixelsOf(window);
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y) == PixelOf(colour))
                found.emplace(x, y);
        }
    }
    return found;
}

TEST(GrfxGraphics, OnARightToLeftWindowGdiplusAndGdiCoverTheSamePixels)
{
    FilledWindow gdiFill(RGB(255, 255, 255));
    FilledWindow plusFill(RGB(255, 255, 255));
    const RECT place{100, 100, 160, 140};
    const HWND gdiWindow = gdiFill.Create(nullptr, WS_VISIBLE, place, WS_EX_LAYOUTRTL);
    const HWND plusWindow = plusFill.Create(nullptr, WS_VISIBLE, place, WS_EX_LAYOUTRTL);
    DrainMessages();
    {
        CGrfxDC context(gdiWindow, false, nullptr, RECT{0, 0, 60, 40}, 0);
        // GDI takes the edges here: 5 to 25 by 8 to 18 is 20 x 10, or 200 pixels.
        context.FillRect(5, 8, 25, 18, kShape);
    }
    {
        // The block ends the context, and with it the graphics object, before the window's pixels
        // are read.
        CGrfxDC context(plusWindow, false, nullptr, RECT{0, 0, 60, 40}, 0);
        auto* const graphics = new gp::Graphics(context.m_pDC->GetSafeHdc());
        // SetGraphics returns the object attached before, and there was none.
        EXPECT_EQ(context.SetGraphics(graphics), nullptr);
        EXPECT_EQ(graphics->GetSmoothingMode(), gp::SmoothingModeAntiAlias);
        EXPECT_EQ(graphics->GetTextRenderingHint(), gp::TextRenderingHintAntiAlias);
        const gp::SolidBrush brush(gp::Color(220, 0, 0));
        // GDI+ takes a width and a height where FillRect above takes the right and bottom edges.
        graphics->FillRectangle(&brush, 5, 8, 20, 10);
        // Still attached when the context ends: the context deletes it.
    }
    const auto gdiPixels = PixelsIn(gdiWindow, kShape);
    // Checking the count first rules out two empty sets that would compare as equal.
    EXPECT_EQ(gdiPixels.size(), 200u);
    EXPECT_EQ(PixelsIn(plusWindow, kShape), gdiPixels);
    EXPECT_TRUE(gdiPixels.count({60 - 1 - 5, 8})) << "mirrored: logical 5 is device 54";
    DestroyWindow(gdiWindow);
    DestroyWindow(plusWindow);
}

// Mirrored across the whole surface, as the layout mirrors GDI, wherever the clip lets it draw.
TEST(GrfxGraphics, OnAMirroredContextClippedToPartGdiplusAndGdiCoverTheSamePixels)
{
    // Draws the same rectangle on a fresh canvas by one way or the other, so that the two results
    // differ only if the ways do.
    const auto fill = [](bool withGdiplus) {
        FrameworkCanvas canvas(60, 40);
        canvas.dc.SetLayout(LAYOUT_RTL);
        // The shifted origin and the clip to half the width show that mirroring follows the whole
        // surface and not the clipped part.
        canvas.dc.SetViewportOrg(3, 0);
        canvas.dc.IntersectClipRect(0, 0, 30, 40);
        CGrfxDC context(nullptr, false, &canvas.dc, RECT{0, 0, 60, 40}, 0);
        if (withGdiplus) {
            // Created after the layout, origin and clip are set, so that it starts from the same
            // device context state as GDI.
            gp::Graphics graphics(canvas.Dc());
            context.SetGraphics(&graphics);
            const gp::SolidBrush brush(gp::Color(220, 0, 0));
            graphics.FillRectangle(&brush, 5, 8, 20, 10);
            // The graphics object ends with this block and the context only later, so the context
            // must let go of it here.
            context.RestoreGraphics(nullptr);
        } else {
            context.FillRect(5, 8, 25, 18, kShape);
        }
        return canvas.Pixels();
    };
    const std::vector<std::uint32_t> gdi = fill(false);
    // All 200 pixels are there, so the clip leaves the shape whole and the comparison covers all
    // of it.
    EXPECT_EQ(std::ranges::count(gdi, PixelOf(kShape)), 200);
    EXPECT_TRUE(fill(true) == gdi);
}

TEST(GrfxGraphics, ALeftToRightContextKeepsTheIdentityAndRestoringChangesNothing)
{
    FrameworkCanvas canvas(30, 20);
    CGrfxDC context(nullptr, false, &canvas.dc, RECT{0, 0, 30, 20}, 0);
    gp::Graphics attached(canvas.Dc());
    gp::Graphics kept(canvas.Dc());
    // Smoothing and transform are given values that SetGraphics would not leave behind, so any
    // change made by RestoreGraphics would show.
    kept.SetSmoothingMode(gp::SmoothingModeNone);
    const gp::Matrix turned(0, 1, -1, 0, 3, 4);
    kept.SetTransform(&turned);
    EXPECT_EQ(context.SetGraphics(&attached), nullptr);
    EXPECT_TRUE(attached.World().IsIdentity());
    // Replaces the attached object without preparing the new one and without deleting the old one,
    // which is a local here.
    context.RestoreGraphics(&kept);
    EXPECT_EQ(context.Graphics(), &kept);
    EXPECT_EQ(kept.GetSmoothingMode(), gp::SmoothingModeNone);
    gp::Matrix now;
    kept.GetTransform(&now);
    std::array<gp::REAL, 6> elements{};
    now.GetElements(elements.data());
    EXPECT_EQ(elements, (std::array<gp::REAL, 6>{0, 1, -1, 0, 3, 4}));
    context.RestoreGraphics(nullptr);
}

TEST(GrfxGraphics, RectanglesHaveExactEdgesAndSmoothingComesBack)
{
    AttachedCanvas attached;
    gp::Pen pen(gp::Color(0, 0, 200));
    // The outline runs from (3, 4) to (3 + 10, 4 + 6), both included, so its far corner is at (13,
    // 10).
    attached.context.DrawRectangle(&pen, &attached.brush, 3, 4, 10, 6);
    // The context is smoothing again after the call, although the rectangle itself is drawn
    // without it.
    EXPECT_EQ(attached.graphics.GetSmoothingMode(), gp::SmoothingModeAntiAlias);
    const FrameworkCanvas& canvas = attached.canvas;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t pixel = canvas.At(x, y);
            // Only background, fill and pen colours may occur; a blended pixel would mean that an
            // edge was smoothed.
            EXPECT_TRUE(pixel == 0 || pixel == PixelOf(kShape) || pixel == PixelOf(RGB(0, 0, 200))) << x << ", " << y;
        }
    }
    EXPECT_EQ(canvas.At(3, 4), PixelOf(RGB(0, 0, 200)));
    EXPECT_EQ(canvas.At(13, 10), PixelOf(RGB(0, 0, 200))) << "the pen's far corner";
    EXPECT_EQ(canvas.At(5, 6), PixelOf(kShape));
}

TEST(GrfxGraphics, WithoutAGraphicsObjectOrTooNarrowForATabNothingIsDrawn)
{
    FrameworkCanvas canvas(40, 30);
    CGrfxDC context(nullptr, false, &canvas.dc, RECT{0, 0, 40, 30}, 0);
    gp::SolidBrush brush(gp::Color(220, 0, 0));
    gp::Pen pen(gp::Color(0, 0, 200));
    gp::GraphicsPath path;
    path.AddRectangle(gp::Rect{2, 2, 10, 10});
    gp::Region region(gp::Rect{2, 2, 10, 10});
    gp::Bitmap image(4, 4);
    // No graphics object is attached yet, so each of these calls has to return without drawing.
    context.DrawRectangle(&pen, &brush, 2, 2, 10, 10);
    context.DrawEllipse(&pen, &brush, 2, 2, 10, 10);
    context.DrawArc(&pen, 2, 2, 10, 10, 0, 90);
    context.DrawPie(&pen, &brush, 2, 2, 10, 10, 0, 90);
    context.DrawRoundRect(&pen, &brush, 2, 2, 30, 20, 4);
    context.DrawTab(&pen, &brush, 2, 2, 30, 20, 2, true);
    context.DrawPath(&pen, &brush, &path);
    context.FillRegion(&brush, &region);
    context.DrawImage(&image, 1, 1);
    context.DrawImage(&image, gp::Rect{1, 1, 8, 8});
    EXPECT_EQ(canvas.Count(RGB(220, 0, 0)) + canvas.Count(RGB(0, 0, 200)), 0);

    gp::Graphics graphics(canvas.Dc());
    context.SetGraphics(&graphics);
    context.DrawTab(&pen, &brush, 2, 2, 19, 20, 2, true);
    EXPECT_EQ(canvas.Count(RGB(220, 0, 0)), 0) << "narrower than 20";
    // The curved sides take 10 pixels each, so at a width of 20 they just meet and at 19 they
    // would overlap.
    context.DrawTab(&pen, &brush, 2, 2, 20, 20, 2, true);
    EXPECT_GT(canvas.Count(RGB(220, 0, 0)), 100);
    context.RestoreGraphics(nullptr);
}

TEST(GrfxGraphics, OnWineRoundedRectanglesArePlainAndTabsHaveStraightSlants)
{
    const ScopedValue wine(RunningOnWine, true);
    {
        AttachedCanvas attached;
        // Without a pen only the inside is filled, so the count is exactly 20 * 12 = 240.
        attached.context.DrawRoundRect(nullptr, &attached.brush, 4, 3, 20, 12, 5);
        EXPECT_EQ(attached.canvas.Count(kShape), 20 * 12) << "square corners";
        EXPECT_EQ(attached.canvas.At(4, 3), PixelOf(kShape));
    }

    struct TabCase {
        int corners;
        std::vector<gp::PointF> points;
    };
    // The tab spans x from 10 to 40 and y from 10 to 30, and each slant moves in by 5, giving 15
    // and 35. With 2 the narrow side is at the top, with 4 at the bottom.
    for (const TabCase& c : {TabCase{2, {{40, 30}, {35, 10}, {15, 10}, {10, 30}}},
             TabCase{4, {{10, 10}, {15, 30}, {35, 30}, {40, 10}}}}) {
        gp::GraphicsPath path;
        CGrfxDC::AddTabPath(&path, 10, 10, 30, 20, c.corners);
        ASSERT_EQ(path.Points().size(), c.points.size()) << c.corners;
        for (std::size_t index = 0; index < c.points.size(); ++index) {
            EXPECT_EQ(path.Points()[index].X, c.points[index].X) << c.corners << " " << index;
            EXPECT_EQ(path.Points()[index].Y, c.points[index].Y) << c.corners << " " << index;
        }
    }
    gp::GraphicsPath none;
    // Only 2 and 4 were shown to give an outline; 3 leaves the path empty.
    CGrfxDC::AddTabPath(&none, 10, 10, 30, 20, 3);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(GrfxGraphics, NativeTabsCurveAndRoundedRectanglesRoundTheirCorners)
{
    gp::GraphicsPath tab;
    CGrfxDC::AddTabPath(&tab, 10, 10, 30, 20, 2);
    // Each curve has four points, so points 0 to 3 are the right side and 4 to 7 the left.
    ASSERT_EQ(tab.GetPointCount(), 8) << "two curves joined by a line";
    EXPECT_EQ(tab.Points()[3].X, 30);  // R - 10
    EXPECT_EQ(tab.Points()[4].X, 20);  // x + 10
    EXPECT_EQ(tab.Points()[7].Y, 30);

    AttachedCanvas attached;
    attached.context.DrawRoundRect(nullptr, &attached.brush, 4, 3, 20, 12, 5);
    // With a radius of 5 the first pixel of the rectangle lies outside the arc and keeps the blank
    // canvas value.
    EXPECT_EQ(attached.canvas.At(4, 3), 0u) << "the corner is cut";
    EXPECT_EQ(attached.canvas.At(12, 8), PixelOf(kShape));
}

}  // namespace
