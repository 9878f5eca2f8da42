/*
 * Checks the geometry side of the GDI+ layer: the order in which matrix operations combine, and
 * what a transform does to points, images, paths and regions. Results are compared as points, as
 * pixels read back from small bitmaps, or as the box of a GDI region. The last test stands apart
 * and follows the count of started sessions through start-up and shutdown.
 */
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusStartup.h"
#include "platform/gdi/Region.h"
#include "tests/platform/gdi/GdiplusPixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace gp = Gdiplus;

namespace {

TEST(GdiplusMatrixTest, PrependingAppliesAnOperationFirstAndAppendingLast)
{
    struct MatrixOrderCase {
        const char* name;
        std::function<void(gp::Matrix&)> build;
        gp::PointF from;
        gp::PointF to;
    };
    const MatrixOrderCase cases[] = {
        {"translate then scale", [](gp::Matrix& m) { m.Scale(2, 3); m.Translate(1, 1); }, {1, 1}, {4, 6}},
        {"scale then translate", [](gp::Matrix& m) { m.Scale(2, 3); m.Translate(1, 1, gp::MatrixOrderAppend); }, {1, 1}, {3, 4}},
        {"quarter turn", [](gp::Matrix& m) { m.Rotate(90); }, {1, 0}, {0, 1}},
        {"turned back then moved", [](gp::Matrix& m) { m.Rotate(-90); m.Translate(5, 7, gp::MatrixOrderAppend); }, {2, 3}, {8, 5}},
        {"mirror", [](gp::Matrix& m) { m.Scale(-1, 1); m.Translate(10, 0, gp::MatrixOrderAppend); }, {3, 4}, {7, 4}},
        {"multiplied", [](gp::Matrix& m) {
             const gp::Matrix shift(1, 0, 0, 1, 2, 0);
             m.Scale(2, 2);
             m.Multiply(&shift, gp::MatrixOrderAppend);
         },
            {1, 1}, {4, 2}},
    };
    for (const MatrixOrderCase& sample : cases) {
        gp::Matrix matrix;
        sample.build(matrix);
        gp::PointF point = sample.from;
        matrix.TransformPoints(&point);
        // Next to an expected 0 this comparison allows practically no error, so a quarter turn
        // needs a true zero and not the tiny remainder a float cosine of 90 degrees leaves.
        EXPECT_FLOAT_EQ(point.X, sample.to.X) << sample.name;
        EXPECT_FLOAT_EQ(point.Y, sample.to.Y) << sample.name;
        // Inverts in place, so the same matrix now takes the point back to where it began. The
        // rounding of both ways adds up, hence the wider tolerance.
        ASSERT_EQ(matrix.Invert(), gp::Ok) << sample.name;
        matrix.TransformPoints(&point);
        EXPECT_NEAR(point.X, sample.from.X, 1e-5) << sample.name;
        EXPECT_NEAR(point.Y, sample.from.Y, 1e-5) << sample.name;
    }
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse. The failed call must leave the
    // matrix as it was.
    gp::Matrix flat(1, 2, 2, 4, 0, 0);
    EXPECT_EQ(flat.Invert(), gp::InvalidParameter);
    EXPECT_EQ(flat, gp::Matrix(1, 2, 2, 4, 0, 0));
}

TEST(GdiplusMatrixTest, AnImageScaledByMinusOneIsDrawnMirroredPixelForPixel)
{
    gp::Bitmap source(4, 2);
    for (int i = 0; i < 8; ++i)
        source.SetPixel(i % 4, i / 4, gp::Color(0xFF000000 | static_cast<gp::ARGB>(i * 0x202020)));
    gp::Bitmap target(6, 2);
    gp::Graphics graphics(&target);
    graphics.ScaleTransform(-1, 1);
    // Appended, the move happens in target pixels after the mirroring, so x becomes 6 - x.
    // Prepended, it would be mirrored too and push the image out of the bitmap.
    graphics.TranslateTransform(6, 0, gp::MatrixOrderAppend);
    ASSERT_EQ(graphics.DrawImage(&source, 1, 0), gp::Ok);
    for (int i = 0; i < 8; ++i) {
        gp::Color colour;
        // Source column x lands on 6 - 1 - (1 + x).
        target.GetPixel(4 - i % 4, i / 4, &colour);
        EXPECT_EQ(colour.GetValue(), 0xFF000000 | static_cast<gp::ARGB>(i * 0x202020)) << i;
    }
    // Source columns 0 to 3 fill target columns 4 down to 1, which leaves columns 0 and 5 empty.
    EXPECT_EQ(PaintedPixels(target).size(), 8u);
}

TEST(GdiplusMatrixTest, APathCopiedAndMovedByOnePixelFillsTheSameShapeMoved)
{
    gp::GraphicsPath path;
    // The arc ends at (8, 2), the top of its ellipse, where the curve begins; closing leads back
    // to (2, 7).
    path.AddArc(2, 2, 12, 10, 180, 90);
    path.AddBezier(8, 2, 14, 2, 16, 8, 12, 12);
    path.CloseFigure();
    const std::unique_ptr<gp::GraphicsPath> moved(path.Clone());
    const gp::Matrix shift(1, 0, 0, 1, 1, 1);
    moved->Transform(&shift);
    const auto fill = [](const gp::GraphicsPath& shape) {
        gp::Bitmap bitmap(24, 24);
        gp::Graphics graphics(&bitmap);
        gp::SolidBrush brush(gp::Color(0xFF000000));
        graphics.FillPath(&brush, &shape);
        return PaintedPixels(bitmap);
    };
    std::set<std::pair<int, int>> expected;
    // The original is filled after the clone has moved. If the two shared points, it would have
    // moved as well and the sets would differ by a pixel.
    for (const auto& [x, y] : fill(path))
        expected.emplace(x + 1, y + 1);
    // Two empty sets would be equal, so the comparison means something only with pixels in it.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(fill(*moved), expected);
    EXPECT_EQ(moved->GetPointCount(), path.GetPointCount());
}

TEST(GdiplusMatrixTest, AGdiRegionOfARegionFollowsTheGraphicsTransform)
{
    gp::Region region(gp::Rect{0, 0, 4, 3});
    // The bitmap is a single pixel, yet the region lies at (10, 20): its bounds must not cut the
    // result.
    gp::Bitmap bitmap(1, 1);
    gp::Graphics graphics(&bitmap);
    graphics.TranslateTransform(10, 20);
    const HRGN moved = region.GetHRGN(&graphics);
    RECT box;
    EXPECT_EQ(GetRgnBox(moved, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 14);
    EXPECT_EQ(box.bottom, 23);
    // The region handle belongs to the caller, who has to delete it.
    DeleteObject(moved);
    EXPECT_TRUE(region.IsVisible(11, 21, &graphics));
    EXPECT_FALSE(region.IsVisible(1, 1, &graphics));
    // A region made without a shape is infinite, which GDI+ reports as a null handle.
    EXPECT_EQ(gp::Region().GetHRGN(&graphics), nullptr);
}

TEST(GdiplusMatrixTest, StartUpHandsOutTokensThatShutDownTakesBack)
{
    // Counts are compared with this starting value, since other code in the process may have
    // started GDI+ already.
    const int before = gp::GdiplusStartedCount();
    gp::GdiplusStartupInput input;
    ULONG_PTR first = 0;
    ULONG_PTR second = 0;
    ASSERT_EQ(gp::GdiplusStartup(&first, &input, nullptr), gp::Ok);
    ASSERT_EQ(gp::GdiplusStartup(&second, &input, nullptr), gp::Ok);
    EXPECT_NE(first, second);
    EXPECT_EQ(gp::GdiplusStartedCount(), before + 2);
    gp::GdiplusShutdown(first);
    gp::GdiplusShutdown(second);
    EXPECT_EQ(gp::GdiplusStartedCount(), before);
    input.GdiplusVersion = 2;
    EXPECT_EQ(gp::GdiplusStartup(&first, &input, nullptr), gp::UnsupportedGdiplusVersion);
    // The unsupported version is still set here, so the missing token has to be noticed before the
    // version is.
    EXPECT_EQ(gp::GdiplusStartup(nullptr, &input, nullptr), gp::InvalidParameter);
}

}  // namespace
