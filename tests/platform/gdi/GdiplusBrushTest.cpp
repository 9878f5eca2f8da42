/*
 * Paints with solid, linear gradient and path gradient brushes and compares the pixels with
 * colours obtained another way: the known end colours, the brush's own ColorAt, a search over
 * every edge of the outline, or the same path filled by cairo directly. The first tests fill small
 * bitmaps through GradientFilled. The later ones fill 60 by 40 contexts, where a fill may be
 * smoothed, clipped or turned and where the partly covering shapes show pixels that were left out.
 * A pixel is sampled at its centre, x + 0.5 and y + 0.5, and most of the tolerances follow from
 * that.
 */
#include "platform/gdi/Clipping.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/gdiplus/GdiplusCairo.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "tests/platform/gdi/GdiplusPixels.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace gp = Gdiplus;

namespace {

// Between these two colours red and green rise while blue falls and alpha stays full, so a
// monotonic check sees both directions in one gradient.
constexpr gp::ARGB kGradientFrom = 0xFF2040C0;
constexpr gp::ARGB kGradientTo = 0xFFE0A010;

// Reads the stored pixel directly, so no GetPixel call or status is involved.
gp::ARGB GradientPixelOf(const gp::Bitmap& bitmap, int x, int y)
{
    return bitmap.Pixels().At(x, y);
}

// Whether each channel of the values runs one way only.
bool PlusChannelsMonotonic(const std::vector<gp::ARGB>& values)
{
    // The channels are judged one by one, alpha included, because one may rise while another
    // falls. Equal neighbours count as neither, so a constant channel passes, and so does a list
    // of fewer than two values.
    for (int shift = 0; shift < 32; shift += 8) {
        bool rises = false;
        bool falls = false;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const int before = (values[i - 1] >> shift) & 0xFF;
            const int after = (values[i] >> shift) & 0xFF;
            rises = rises || after > before;
            falls = falls || after < before;
        }
        if (rises && falls)
            return false;
    }
    return true;
}

// The caller owns the bitmap returned. The Graphics is local and is gone before the caller reads a
// pixel.
gp::Bitmap* GradientFilled(int width, int height, const gp::Brush& brush)
{
    auto* bitmap = new gp::Bitmap(width, height);
    gp::Graphics graphics(bitmap);
    graphics.FillRectangle(&brush, 0, 0, width, height);
    return bitmap;
}

TEST(GdiplusBrushTest, AHorizontalGradientIsConstantDownEachColumnAndMonotonicAcross)
{
    // The two points lie on the centres of columns 0 and 39.
    const gp::LinearGradientBrush brush(gp::PointF(0.5f, 0), gp::PointF(39.5f, 0), gp::Color(kGradientFrom), gp::Color(kGradientTo));
    const std::unique_ptr<gp::Bitmap> bitmap(GradientFilled(40, 6, brush));
    std::vector<gp::ARGB> across;
    for (int x = 0; x < 40; ++x) {
        across.push_back(GradientPixelOf(*bitmap, x, 0));
        for (int y = 1; y < 6; ++y)
            EXPECT_EQ(GradientPixelOf(*bitmap, x, y), across.back()) << x << "," << y;
    }
    EXPECT_TRUE(PlusChannelsMonotonic(across));
    // The centre of column x lies at (x + 0.5 - 0.5) / 39 of the way, which is 0 for column 0 and
    // 1 for column 39. Both ends should therefore be exact, and the tolerance covers rounding
    // only.
    EXPECT_LE(ChannelDistance(across.front(), kGradientFrom), 1);
    EXPECT_LE(ChannelDistance(across.back(), kGradientTo), 1);
}

TEST(GdiplusBrushTest, AVerticalGradientIsConstantAlongEachRowAndMonotonicDown)
{
    const gp::LinearGradientBrush brush(gp::Point{0, 0}, gp::Point{0, 24}, gp::Color(kGradientTo), gp::Color(kGradientFrom));
    const std::unique_ptr<gp::Bitmap> bitmap(GradientFilled(7, 24, brush));
    std::vector<gp::ARGB> down;
    for (int y = 0; y < 24; ++y) {
        down.push_back(GradientPixelOf(*bitmap, 0, y));
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(GradientPixelOf(*bitmap, x, y), down.back()) << x << "," << y;
    }
    EXPECT_TRUE(PlusChannelsMonotonic(down));
    // Here the points lie on the outer edges of the rows, so the first centre is already 0.5 / 24
    // of the way along. Red spans 192 and has moved by 4 there, hence a tolerance of 5 instead of
    // 1.
    EXPECT_LE(ChannelDistance(down.front(), kGradientTo), 5);
    EXPECT_LE(ChannelDistance(down.back(), kGradientFrom), 5);
}

// For each angle every pixel is compared with its neighbour along the line of equal colour, which
// runs at right angles to the gradient. A wrong direction, or a swapped sign for y, makes those
// neighbours differ.
TEST(GdiplusBrushTest, ARectangleGradientAtAnAngleIsConstantAcrossItsDirection)
{
    struct AngleCase {
        gp::REAL angle;
        int stepX;  // along a line of one colour, one pixel right goes this many pixels down
        // Positive is down. At 45 degrees the colours advance to the right and down, so one colour
        // continues to the right and up, which is 1, -1.
        int stepY;
    };
    for (const AngleCase sample : {AngleCase{45, 1, -1}, AngleCase{135, 1, 1}, AngleCase{0, 0, 1}, AngleCase{90, 1, 0}}) {
        const gp::LinearGradientBrush brush(gp::Rect{0, 0, 32, 32}, gp::Color(kGradientFrom), gp::Color(kGradientTo), sample.angle);
        const std::unique_ptr<gp::Bitmap> bitmap(GradientFilled(32, 32, brush));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int nx = x + sample.stepX;
                const int ny = y + sample.stepY;
                // A neighbour outside the bitmap is skipped. The steps in x are 0 or 1, so nx
                // cannot be negative and needs no lower check.
                if (nx < 32 && ny >= 0 && ny < 32) {
                    EXPECT_LE(ChannelDistance(GradientPixelOf(*bitmap, x, y), GradientPixelOf(*bitmap, nx, ny)), 1) << sample.angle;
                }
            }
        }
    }
    const gp::LinearGradientBrush diagonal(gp::Rect{0, 0, 32, 32}, gp::Color(kGradientFrom), gp::Color(kGradientTo), 45);
    const std::unique_ptr<gp::Bitmap> bitmap(GradientFilled(32, 32, diagonal));
    // On a 32 by 32 square at 45 degrees the fraction is (x + y) / 64 with x and y taken at the
    // centres. Pixel 0,0 is at 1 / 64, where red has moved by 192 / 64 = 3, and pixel 31,0 is at
    // (31.5 + 0.5) / 64, exactly one half.
    EXPECT_LE(ChannelDistance(GradientPixelOf(*bitmap, 0, 0), kGradientFrom), 4);
    EXPECT_LE(ChannelDistance(GradientPixelOf(*bitmap, 31, 31), kGradientTo), 4);
    EXPECT_LE(ChannelDistance(GradientPixelOf(*bitmap, 31, 0), gp::BlendStraight(kGradientFrom, kGradientTo, 0.5)), 1);
}

// Both ends have the same red, green and blue, so only alpha may change along the gradient.
// Interpolating or storing premultiplied values would lose the colour at the faint end: at alpha 2
// the red 200 becomes 2 and comes back as 255.
TEST(GdiplusBrushTest, ATransparentToOpaqueGradientOfOneColourKeepsThatColour)
{
    for (const gp::ARGB colour : {0x00C86432u, 0x00FFFFFFu, 0x000A8040u}) {
        const gp::LinearGradientBrush brush(gp::Point{0, 0}, gp::Point{64, 0}, gp::Color(colour), gp::Color(colour | 0xFF000000));
        const std::unique_ptr<gp::Bitmap> bitmap(GradientFilled(64, 2, brush));
        for (int x = 0; x < 64; ++x) {
            const gp::ARGB pixel = GradientPixelOf(*bitmap, x, 0);
            // The first centre is 0.5 / 64 of the way along, where alpha is about 255 / 128, close
            // to 2, so even column 0 has to be painted.
            ASSERT_GT(pixel >> 24, 0u) << x;
            // Both alphas are forced to full, so only the colour channels are compared.
            EXPECT_LE(ChannelDistance(pixel | 0xFF000000, colour | 0xFF000000), 1) << std::hex << colour << " at " << x;
        }
    }
}

TEST(GdiplusBrushTest, FaintFillsOnABitmapKeepTheirStraightColourAndBlendOverWhatIsThere)
{
    struct FaintFillCase {
        gp::ARGB under;
        gp::ARGB fill;
        gp::CompositingMode mode;
        gp::ARGB expected;
    };
    // Source-over on a ground of alpha 0 must give the fill itself, whatever colour the ground
    // hides. Source-copy replaces the pixel together with its alpha, so even an empty fill clears
    // what was there.
    const FaintFillCase cases[] = {
        {0x00000000, 0x01FF8040, gp::CompositingModeSourceOver, 0x01FF8040},
        {0x00123456, 0x03102030, gp::CompositingModeSourceOver, 0x03102030},
        {0xFF0000FF, 0x80FF0000, gp::CompositingModeSourceOver, 0xFF80007F},
        {0xFF0000FF, 0x01FF8040, gp::CompositingModeSourceCopy, 0x01FF8040},
        {0x80FFFFFF, 0x00000000, gp::CompositingModeSourceCopy, 0x00000000},
    };
    for (const FaintFillCase& sample : cases) {
        gp::Bitmap bitmap(3, 1);
        for (int x = 0; x < 3; ++x)
            bitmap.SetPixel(x, 0, gp::Color(sample.under));
        gp::Graphics graphics(&bitmap);
        graphics.SetCompositingMode(sample.mode);
        gp::SolidBrush brush(gp::Color(sample.fill));
        // Only the middle pixel is filled. The pixels on either side must keep the ground exactly,
        // alpha included.
        graphics.FillRectangle(&brush, 1, 0, 1, 1);
        EXPECT_LE(ChannelDistance(GradientPixelOf(bitmap, 1, 0), sample.expected), 1) << std::hex << sample.fill;
        EXPECT_EQ(GradientPixelOf(bitmap, 0, 0), sample.under);
        EXPECT_EQ(GradientPixelOf(bitmap, 2, 0), sample.under);
    }
}

TEST(GdiplusBrushTest, APathGradientRunsFromTheCentreToTheOutline)
{
    gp::GraphicsPath ellipse;
    ellipse.AddEllipse(0, 0, 41, 21);
    gp::PathGradientBrush brush(&ellipse);
    brush.SetCenterPoint(gp::PointF(20.5f, 10.5f));
    brush.SetCenterColor(gp::Color(0xFFFFFFFF));
    const gp::Color surround(0xFF000080);
    // The count is passed by address, so it has to be a variable and is set again before the
    // second call.
    INT count = 1;
    ASSERT_EQ(brush.SetSurroundColors(&surround, &count), gp::Ok);
    // At the centre point the ray to the outline has no direction, and the centre colour must
    // still come out.
    EXPECT_EQ(brush.ColorAt(20.5, 10.5), 0xFFFFFFFFu);
    EXPECT_EQ(brush.ColorAt(0.0, 10.5), 0xFF000080u);
    EXPECT_EQ(brush.ColorAt(20.5, 0.0), 0xFF000080u);
    // Half way out along any ray is half way between the colours.
    const gp::ARGB half = gp::BlendStraight(0xFFFFFFFF, 0xFF000080, 0.5);
    // The ellipse reaches 20.5 to the side and 10.5 down from its centre, so 10.25 and 15.75 are
    // the halfway points of two rays.
    EXPECT_LE(ChannelDistance(brush.ColorAt(10.25, 10.5), half), 1);
    EXPECT_LE(ChannelDistance(brush.ColorAt(20.5, 15.75), half), 1);
    // This point is inside the bounding box but outside the ellipse, and there the brush gives no
    // colour at all.
    EXPECT_EQ(brush.ColorAt(1.0, 1.0), 0u);

    const gp::Color two[] = {gp::Color(0xFF000000), gp::Color(0xFFFFFFFF)};
    count = 2;
    EXPECT_EQ(brush.SetSurroundColors(two, &count), gp::NotImplemented);
}

TEST(GdiplusBrushTest, APathGradientFindsTheNearestCrossingOfAConcaveOutlineInEveryDirection)
{
    // A star whose rays from an off-centre point cross the outline up to five times.
    std::vector<gp::PointF> star;
    // The ten corners are 36 degrees apart and alternate between radius 30 and 12, which makes
    // every second corner a notch.
    for (int i = 0; i < 10; ++i) {
        const double angle = i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? 30 : 12;
        star.emplace_back(static_cast<gp::REAL>(40 + radius * std::cos(angle)),
            static_cast<gp::REAL>(40 + radius * std::sin(angle)));
    }
    gp::GraphicsPath path;
    path.AddPolygon(star.data(), static_cast<INT>(star.size()));
    gp::PathGradientBrush brush(&path);
    const gp::PointF centre(36.5f, 43.0f);
    brush.SetCenterPoint(centre);
    brush.SetCenterColor(gp::Color(0xFFFFFFFF));
    const gp::Color surround(0xFF000000);
    INT count = 1;
    brush.SetSurroundColors(&surround, &count);
    // Every edge tried, as the ray's nearest crossing is defined.
    const auto expected = [&](double x, double y) -> gp::ARGB {
        // The ray from the centre to the sample is r, and an edge runs from a along e. The code
        // solves centre + along * r = a + across * e, so along is measured in lengths of r: 1 is
        // the sample itself and 2 is a crossing twice as far out.
        const double rx = x - centre.X;
        const double ry = y - centre.Y;
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < star.size(); ++i) {
            const gp::PointF& a = star[i];
            // The modulus joins the last corner to the first, without which the outline would have
            // a gap.
            const gp::PointF& b = star[(i + 1) % star.size()];
            const double ex = b.X - a.X;
            const double ey = b.Y - a.Y;
            const double denominator = rx * ey - ry * ex;
            // The ray is parallel to this edge, or nearly so, and the divisions below would have
            // no useful result.
            if (std::abs(denominator) < 1e-12)
                continue;
            const double along = ((a.X - centre.X) * ey - (a.Y - centre.Y) * ex) / denominator;
            const double across = ((a.X - centre.X) * ry - (a.Y - centre.Y) * rx) / denominator;
            // Only crossings ahead of the centre and between the two ends of the edge count.
            if (along > 0 && across >= 0 && across <= 1)
                nearest = std::min(nearest, along);
        }
        // The outline is crossed before the sample is reached, so the sample is outside. The small
        // margin keeps a sample lying on the outline inside despite rounding.
        if (nearest < 1 - 1e-9)
            return 0;
        // The blend runs from the centre colour to the surround colour. A crossing at along = 2
        // means the sample is halfway out and gets the fraction 1 / 2.
        return gp::BlendStraight(0xFFFFFFFF, 0xFF000000, std::isinf(nearest) ? 1.0 : 1 / nearest);
    };
    int inside = 0;
    for (int y = 5; y < 76; ++y) {
        for (int x = 5; x < 76; ++x) {
            // The samples have y at a half and the centre has y at 43.0, so no sample falls on the
            // centre, where the ray would have no length.
            const gp::ARGB colour = brush.ColorAt(x + 0.5, y + 0.5);
            EXPECT_EQ(colour, expected(x + 0.5, y + 0.5)) << x << "," << y;
            inside += colour != 0;
        }
    }
    // The star covers about 10 * 0.5 * 30 * 12 * sin(36 degrees) = 1058 square pixels. The floor
    // of 800 stops the test from passing when both sides find nothing inside.
    EXPECT_GT(inside, 800);
}

TEST(GdiplusBrushTest, APenOfABrushPaintsItsLineWithTheBrushesColours)
{
    MemoryCanvas canvas(40, 5);
    canvas.Fill(RGB(0, 0, 0));
    gp::Graphics graphics(canvas.Dc());
    const gp::LinearGradientBrush fade(gp::PointF(0.5f, 0), gp::PointF(39.5f, 0), gp::Color(0xFFFF0000), gp::Color(0xFF0000FF));
    const gp::Pen pen(&fade, 1);
    // A line one unit wide at y = 2 paints row 2 alone, so the rows above and below must stay
    // black.
    ASSERT_EQ(graphics.DrawLine(&pen, 0, 2, 40, 2), gp::Ok);
    EXPECT_LE(ChannelDistance(canvas.At(0, 2), 0xFFFF0000), 1);
    EXPECT_LE(ChannelDistance(canvas.At(39, 2), 0xFF0000FF), 1);
    EXPECT_EQ(canvas.At(20, 1), 0xFF000000u);
    EXPECT_EQ(canvas.At(20, 3), 0xFF000000u);
}

}  // namespace

TEST(GdiplusBrushTest, BlendsRoundEachChannelHalfAwayFromZero)
{
    const struct {
        gp::ARGB first, second;
        double fraction;
        gp::ARGB blended;
    } cases[] = {
        {0x00000000, 0x01010101, 0.5, 0x01010101},
        {0x00000000, 0x01010101, std::nextafter(0.5, 0.0), 0x00000000},  // a half, but for the last bit
        {0x00000000, 0x05050505, 0.5, 0x03030303},
        {0xFFFFFFFF, 0x00000000, 0.5, 0x80808080},
        {0x10203040, 0x20406080, 0.25, 0x14283C50},
        {0x10203040, 0x20406080, 2.0, 0x20406080},
        {0x10203040, 0x20406080, -1.0, 0x10203040},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gp::BlendStraight(c.first, c.second, c.fraction), c.blended) << std::hex << c.second << " " << c.fraction;
}

namespace {

// The size is shared by the shapes, the canvases, the mottled ground and the cairo surface, and
// the pixel vectors are indexed by it as y * width + x.
constexpr int kContextWidth = 60;
constexpr int kContextHeight = 40;

// Shapes that cover only part of each of their rows: a thin diagonal strip, and a ring with a hole.
std::vector<gp::GraphicsPath> PartlyCoveringShapes()
{
    std::vector<gp::GraphicsPath> shapes(2);
    const gp::PointF strip[] = {gp::PointF(2, 1), gp::PointF(6, 1), gp::PointF(57, 38), gp::PointF(53, 38)};
    shapes[0].AddPolygon(strip, 4);
    // The vector already holds both paths and does not grow here, so the reference stays valid.
    gp::GraphicsPath& ring = shapes[1];
    // With the alternate rule the inner ellipse, which has the same centre as the outer one,
    // becomes the hole. The fractional positions leave partly covered pixels along both edges.
    ring.SetFillMode(gp::FillModeAlternate);
    ring.AddEllipse(gp::RectF(10.3f, 4.6f, 40, 30));
    ring.AddEllipse(gp::RectF(18.3f, 10.6f, 24, 18));
    return shapes;
}

// The shape filled in the brush on a white context, within the clip when one is given.
std::vector<std::uint32_t> FilledOnContext(const gp::Brush& brush, bool smooth, const gp::GraphicsPath& shape, HRGN clip)
{
    MemoryCanvas canvas(kContextWidth, kContextHeight);
    canvas.Fill(RGB(255, 255, 255));
    // The clip is selected before the Graphics is made on the context. The region still belongs to
    // the caller, who uses it again and deletes it.
    if (clip)
        SelectClipRgn(canvas.Dc(), clip);
    gp::Graphics graphics(canvas.Dc());
    graphics.SetSmoothingMode(smooth ? gp::SmoothingModeAntiAlias : gp::SmoothingModeNone);
    graphics.FillPath(&brush, &shape);
    return canvas.Pixels();
}

}  // namespace

TEST(GdiplusBrushTest, AGradientOfOneColourOnAContextPaintsEveryPixelTheSolidColourPaints)
{
    // A gradient's colours are worked out only about the pixels the shape covers: one left out
    // would show as a pixel the solid brush paints and the gradient does not.
    const gp::Color colour(255, 30, 120, 220);
    const gp::SolidBrush solid(colour);
    const gp::LinearGradientBrush gradient(gp::PointF(0, 0), gp::PointF(kContextWidth, kContextHeight), colour, colour);
    // Marks the pixels that are no longer white. The smoothed fills are compared by these marks
    // alone, so a small rounding difference on an edge passes while a missing pixel fails.
    const auto changed = [](const std::vector<std::uint32_t>& pixels) {
        std::vector<bool> touched;
        for (const std::uint32_t pixel : pixels)
            touched.push_back(pixel != 0xFFFFFFFF);
        return touched;
    };
    const std::vector<gp::GraphicsPath> shapes = PartlyCoveringShapes();
    for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
        EXPECT_EQ(FilledOnContext(gradient, false, shapes[shape], nullptr), FilledOnContext(solid, false, shapes[shape], nullptr))
            << "shape " << shape;
        EXPECT_EQ(changed(FilledOnContext(gradient, true, shapes[shape], nullptr)), changed(FilledOnContext(solid, true, shapes[shape], nullptr)))
            << "shape " << shape << ", smoothed";
    }
}

TEST(GdiplusBrushTest, AGradientFillUnderAClipOfTwoPartsPaintsWhatTheWholeFillPaintsWithinThem)
{
    const gp::LinearGradientBrush gradient(gp::PointF(0, 0), gp::PointF(kContextWidth, 0), gp::Color(kGradientFrom), gp::Color(kGradientTo));
    // The clip is a strip of columns 0 to 24 over the full height and a block of columns 35 to 59
    // in rows 10 to 29. A fill that kept only to the bounding box of the two would also paint the
    // gap between them.
    const HRGN clip = CreateRectRgn(0, 0, 25, kContextHeight);
    const HRGN right = CreateRectRgn(35, 10, kContextWidth, 30);
    CombineRgn(clip, clip, right, RGN_OR);
    DeleteObject(right);
    // Filling an empty path paints nothing, so this is the bare white context.
    const std::vector<std::uint32_t> blank = FilledOnContext(gradient, true, gp::GraphicsPath(), nullptr);
    for (const gp::GraphicsPath& shape : PartlyCoveringShapes()) {
        const std::vector<std::uint32_t> whole = FilledOnContext(gradient, true, shape, nullptr);
        const std::vector<std::uint32_t> clipped = FilledOnContext(gradient, true, shape, clip);
        // Without this check a fill that painted nothing at all would satisfy the comparison
        // below.
        ASSERT_NE(whole, blank);
        for (int y = 0; y < kContextHeight; ++y) {
            for (int x = 0; x < kContextWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kContextWidth + x);
                // Inside the clip the colour must equal that of the unclipped fill, so clipping
                // may not shift or restart the gradient.
                EXPECT_EQ(clipped[at], PtInRegion(clip, x, y) ? whole[at] : blank[at]) << x << ", " << y;
            }
        }
    }
    DeleteObject(clip);
}

TEST(GdiplusBrushTest, AGradientFillOnAContextGivesEachWhollyCoveredPixelTheBrushesColourAtItsCentre)
{
    struct RampCase {
        const char* name;
        gp::PointF from;
        gp::PointF to;
        gp::REAL turn;  // of the world about the context's centre, in degrees
    };
    const RampCase cases[] = {
        {"ends on the first and last centres", gp::PointF(0.5f, 0), gp::PointF(kContextWidth - 0.5f, 0), 0},
        {"repeated three times", gp::PointF(4, 2), gp::PointF(21, 9), 0},
        {"starting beyond the shape", gp::PointF(-30, 0), gp::PointF(kContextWidth - 20.0f, 0), 0},
        {"in a turned world", gp::PointF(10, 0), gp::PointF(40, 0), 30},
    };
    for (const RampCase& sample : cases) {
        const gp::LinearGradientBrush brush(sample.from, sample.to, gp::Color(0xFF2040C0), gp::Color(0xFFE0A010));
        MemoryCanvas canvas(kContextWidth, kContextHeight);
        canvas.Fill(RGB(255, 255, 255));
        gp::Graphics graphics(canvas.Dc());
        // These calls put each new transform in front of the earlier ones, so a point is first
        // moved by minus the centre, then turned, then moved back. The world therefore turns about
        // the middle of the canvas.
        graphics.TranslateTransform(kContextWidth / 2.0f, kContextHeight / 2.0f);
        graphics.RotateTransform(sample.turn);
        graphics.TranslateTransform(-kContextWidth / 2.0f, -kContextHeight / 2.0f);
        // The rectangle reaches 50 and 40 from the centre and the canvas corners lie about 36 from
        // it, so the canvas stays wholly covered at any turn and no pixel is an edge pixel.
        ASSERT_EQ(graphics.FillRectangle(&brush, -20, -20, kContextWidth + 40, kContextHeight + 40), gp::Ok);
        const gp::Brush::Ramp ramp = *brush.LinearRamp();
        gp::Matrix toWorld = graphics.World();
        // World maps world points to the device. The matrix takes a pixel centre back to the world
        // only after this inversion, so it has to come before the loop.
        toWorld.Invert();
        int worst = 0;
        for (int y = 0; y < kContextHeight; ++y) {
            for (int x = 0; x < kContextWidth; ++x) {
                double wx = x + 0.5;
                double wy = y + 0.5;
                toWorld.Apply(wx, wy);
                int distance = ChannelDistance(canvas.At(x, y), brush.ColorAt(wx, wy));
                // On a line where the repeated ramp starts again either end's colour is right.
                const double fraction = (wx - ramp.startX) * ramp.stepX + (wy - ramp.startY) * ramp.stepY;
                if (std::abs(fraction - std::round(fraction)) < 1e-9)
                    distance = std::min({distance, ChannelDistance(canvas.At(x, y), ramp.first),
                        ChannelDistance(canvas.At(x, y), ramp.second)});
                // Only the worst pixel is kept, so a failing case reports one number instead of up
                // to 2400 lines.
                worst = std::max(worst, distance);
            }
        }
        EXPECT_LE(worst, 1) << sample.name;
    }
}

namespace {

// A ground of many colours, so that a blend's rounding shows.
void PaintMottledGround(const MemoryCanvas& canvas)
{
    // Red reaches 59 * 4 + 39 = 275 and RGB keeps the low byte, so it wraps round to 19. Green
    // stays between 21 and 255.
    for (int y = 0; y < kContextHeight; ++y) {
        for (int x = 0; x < kContextWidth; ++x)
            SetPixel(canvas.Dc(), x, y, RGB(x * 4 + y, 255 - y * 6, (x * 7 + y * 13) % 256));
    }
}

}  // namespace

// Cairo fills the same path straight onto a copy of the ground, and the two results must agree in
// every bit. The colours have alphas from 0x01 to 0xFE, none of them opaque, so each covered pixel
// depends on the ground and on how the blend is rounded.
TEST(GdiplusBrushTest, TranslucentSolidFillsOnAContextGiveExactlyThePixelsCairoComposites)
{
    std::vector<gp::GraphicsPath> shapes = PartlyCoveringShapes();
    // This reference is used up before the next emplace_back, which may move the vector's
    // elements.
    gp::GraphicsPath& curve = shapes.emplace_back(gp::FillModeWinding);
    curve.AddBezier(gp::PointF(1.3f, 38.2f), gp::PointF(10, -30), gp::PointF(50, 70), gp::PointF(58.6f, 0.4f));
    curve.AddLine(gp::PointF(58.6f, 6.4f), gp::PointF(1.3f, 38.2f));
    shapes.emplace_back().AddRectangle(gp::RectF(3.25f, 5.5f, 40.5f, 20.75f));
    for (const gp::ARGB colour : {0x0A000000u, 0x23000000u, 0x80C03010u, 0xFE20A0F0u, 0x01FFFFFFu}) {
        for (const bool smooth : {true, false}) {
            // The index runs over the shapes twice. With four shapes, 0 to 3 are drawn as they
            // are, and 5 is shape 1 again in the turned world.
            for (std::size_t shape = 0; shape < shapes.size() * 2; ++shape) {
                // Each shape as it is, then in a turned world.
                gp::Matrix world;
                if (shape >= shapes.size()) {
                    world.Translate(kContextWidth / 2.0f, kContextHeight / 2.0f);
                    world.Rotate(20);
                    world.Translate(-kContextWidth / 2.0f, -kContextHeight / 2.0f);
                }
                const gp::GraphicsPath& path = shapes[shape % shapes.size()];
                MemoryCanvas canvas(kContextWidth, kContextHeight);
                PaintMottledGround(canvas);
                // The copy has to be taken before either side draws, so that both start from the
                // same ground.
                std::vector<std::uint32_t> expected = canvas.Pixels();
                {
                    // The surface writes directly into the memory of expected. The ground is
                    // opaque, so its straight pixels are also valid as cairo's premultiplied ones.
                    // The inner block ends the context and the surface before the vector is
                    // compared.
                    const CairoSurface surface(cairo_image_surface_create_for_data(
                        reinterpret_cast<unsigned char*>(expected.data()), CAIRO_FORMAT_ARGB32, kContextWidth,
                        kContextHeight, kContextWidth * 4));
                    const CairoContext cairo(cairo_create(surface.get()));
                    cairo_set_antialias(cairo.get(), smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
                    gp::SetCairoColor(cairo.get(), colour);
                    const cairo_matrix_t turn = gp::CairoMatrix(world);
                    // The turn is applied to the path as it is added here, while the Graphics
                    // below receives it as its world transform.
                    gp::AppendCairoPath(cairo.get(), path, &turn);
                    cairo_fill(cairo.get());
                    cairo_surface_flush(surface.get());
                }
                gp::Graphics graphics(canvas.Dc());
                graphics.SetSmoothingMode(smooth ? gp::SmoothingModeAntiAlias : gp::SmoothingModeNone);
                graphics.SetTransform(&world);
                const gp::SolidBrush brush{gp::Color(colour)};
                ASSERT_EQ(graphics.FillPath(&brush, &path), gp::Ok);
                EXPECT_EQ(canvas.Pixels(), expected) << std::hex << colour << std::dec << " shape " << shape
                                                     << (smooth ? ", smoothed" : "");
            }
        }
    }
}
