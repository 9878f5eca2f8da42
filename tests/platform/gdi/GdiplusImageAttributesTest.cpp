/*
 * Checks how image attributes recolour single pixels and where images drawn with or without them
 * land in a target bitmap. Small builders make the colour matrices, in which a row stands for an
 * input channel, a column for an output channel, and row 4 is added as a constant. The early tests
 * ask the attributes for one adjusted pixel at a time, so drawing plays no part in them; the later
 * ones draw tiny bitmaps and read the target back.
 */
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "tests/platform/gdi/GdiplusPixels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gp = Gdiplus;

namespace {

// Every pixel becomes the colour and keeps its alpha.
gp::ColorMatrix PlusSilhouetteMatrix(COLORREF colour)
{
    // Rows 0 to 2 must stay zero, so that the source colour drops out and row 4 alone supplies the
    // new one. Its constants are fractions of full intensity: a red of 10 becomes 10 / 255.
    gp::ColorMatrix matrix;
    matrix.m[3][3] = 1;
    matrix.m[4][0] = GetRValue(colour) / 255.0f;
    matrix.m[4][1] = GetGValue(colour) / 255.0f;
    matrix.m[4][2] = GetBValue(colour) / 255.0f;
    matrix.m[4][4] = 1;
    return matrix;
}

gp::ColorMatrix PlusGreyMatrix()
{
    gp::ColorMatrix matrix;
    const float weights[] = {0.299f, 0.587f, 0.114f};
    // A row puts the same weight into all three colour columns, which makes red, green and blue
    // come out equal. The weights add up to 1, so white stays white.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix.m[row][column] = weights[row];
    }
    matrix.m[3][3] = 1;
    matrix.m[4][4] = 1;
    return matrix;
}

gp::ColorMatrix PlusAlphaMatrix(float factor)
{
    gp::ColorMatrix matrix;
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1;
    // Has to follow the loop, which sets this entry to 1 as well.
    matrix.m[3][3] = factor;
    return matrix;
}

// The alphas 0x01 and 0x00 come with non-zero colours, so a detour through premultiplied colour
// would lose those colours and show up.
const gp::ARGB kPlusKnownPixels[] = {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x01123456, 0x00ABCDEF, 0xFF336699, 0xC0808080};

TEST(GdiplusImageAttributesTest, ColourMatricesChangeStraightPixelsAsTheirRowsSay)
{
    struct MatrixCase {
        const char* name;
        gp::ColorMatrix matrix;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. The silhouette's colour is therefore written out again: 0x0AC81E is 10, 200,
        // 30.
        gp::ARGB (*expected)(gp::ARGB);
    };
    const MatrixCase cases[] = {
        {"silhouette", PlusSilhouetteMatrix(RGB(10, 200, 30)), [](gp::ARGB pixel) { return (pixel & 0xFF000000) | 0x000AC81E; }},
        {"grey", PlusGreyMatrix(),
            [](gp::ARGB pixel) {
                // For 0xFF336699 this is 15.249 + 59.874 + 17.442 = 92.565, so the level is 93 and
                // the result 0xFF5D5D5D.
                const double grey = 0.299 * ((pixel >> 16) & 0xFF) + 0.587 * ((pixel >> 8) & 0xFF) + 0.114 * (pixel & 0xFF);
                const auto level = static_cast<gp::ARGB>(std::lround(grey));
                return (pixel & 0xFF000000) | (level << 16) | (level << 8) | level;
            }},
        {"alpha 35 %", PlusAlphaMatrix(0.35f),
            [](gp::ARGB pixel) {
                return (static_cast<gp::ARGB>(std::lround((pixel >> 24) * 0.35)) << 24) | (pixel & 0x00FFFFFF);
            }},
    };
    for (const MatrixCase& sample : cases) {
        gp::ImageAttributes attributes;
        ASSERT_EQ(attributes.SetColorMatrix(&sample.matrix), gp::Ok);
        for (const gp::ARGB pixel : kPlusKnownPixels)
            EXPECT_LE(ChannelDistance(attributes.Adjusted(pixel), sample.expected(pixel)), 1) << sample.name << " " << std::hex << pixel;
    }
    // An exact check beside the tolerant ones: 255 * 0.35 is 89.25 and has to give 89, where the
    // loop above would also accept 88 or 90.
    gp::ImageAttributes alpha;
    const gp::ColorMatrix scaling = PlusAlphaMatrix(0.35f);
    alpha.SetColorMatrix(&scaling);
    EXPECT_EQ(alpha.Adjusted(0xFF102030) >> 24, 89u);
}

TEST(GdiplusImageAttributesTest, MatricesClampEachChannel)
{
    // For 0xFFC08040, red doubles from 192 to 384 and stops at 255, green stays at 128, and blue
    // goes from 64 to 64 - 255 and stops at 0.
    gp::ColorMatrix doubled = PlusAlphaMatrix(1);
    doubled.m[0][0] = 2;
    doubled.m[4][2] = -1;
    gp::ImageAttributes attributes;
    attributes.SetColorMatrix(&doubled);
    EXPECT_EQ(attributes.Adjusted(0xFFC08040), 0xFFFF8000u);
}

TEST(GdiplusImageAttributesTest, AWhiteColourKeyMakesExactlyTheWhitePixelsTransparent)
{
    gp::ImageAttributes attributes;
    // The low and high ends of the key are the same colour, so the range holds white alone. Alpha
    // has no say in the match: half-transparent white is keyed out too.
    ASSERT_EQ(attributes.SetColorKey(gp::Color(255, 255, 255), gp::Color(255, 255, 255)), gp::Ok);
    EXPECT_EQ(attributes.Adjusted(0xFFFFFFFF) >> 24, 0u);
    EXPECT_EQ(attributes.Adjusted(0x80FFFFFF) >> 24, 0u);
    for (const gp::ARGB kept : {0xFFFFFFFEu, 0xFFFEFFFFu, 0xFF000000u, 0xFFFF00FFu})
        EXPECT_EQ(attributes.Adjusted(kept), kept) << std::hex << kept;
    attributes.ClearColorKey();
    EXPECT_EQ(attributes.Adjusted(0xFFFFFFFF), 0xFFFFFFFFu);
}

TEST(GdiplusImageAttributesTest, ASourceRectangleIsDrawnThroughTheAttributesIntoItsTarget)
{
    gp::Bitmap source(4, 2);
    // Odd columns are white and even ones dark blue, so the two columns drawn below hold one of
    // each.
    for (int i = 0; i < 8; ++i)
        source.SetPixel(i % 4, i / 4, gp::Color(i % 2 ? 0xFFFFFFFF : 0xFF204060));
    gp::Bitmap target(6, 4);
    gp::Graphics graphics(&target);
    graphics.SetCompositingMode(gp::CompositingModeSourceCopy);
    gp::ImageAttributes attributes;
    attributes.SetColorKey(gp::Color(255, 255, 255), gp::Color(255, 255, 255));
    const gp::ColorMatrix silhouette = PlusSilhouetteMatrix(RGB(255, 0, 0));
    // The key has to be compared with the source colour, before the matrix acts. The other way
    // round every pixel would already be red and none would match white.
    attributes.SetColorMatrix(&silhouette);
    // Source columns 1 to 2 of both rows, to (3, 1).
    ASSERT_EQ(graphics.DrawImage(&source, gp::Rect{3, 1, 2, 2}, 1, 0, 2, 2, gp::UnitPixel, &attributes), gp::Ok);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            gp::Color colour;
            target.GetPixel(x, y, &colour);
            const bool inside = x >= 3 && x < 5 && y >= 1 && y < 3;
            // Source column 1 is white and keyed out; column 2 becomes the silhouette.
            const gp::ARGB expected = inside && x == 4 ? 0xFFFF0000 : 0;
            // A keyed pixel has to read as 0 in all channels; red with an alpha of 0 would fail
            // here.
            EXPECT_EQ(colour.GetValue(), expected) << x << "," << y;
        }
    }
}

TEST(GdiplusImageAttributesTest, AnImageDrawnAtAPointKeepsItsPixelSizeAndIntoARectangleScales)
{
    gp::Bitmap source(3, 3);
    // The largest step, 8 * 0x1C = 0xE0, still fits a byte, so no channel carries into the next
    // and the nine greys are distinct.
    for (int i = 0; i < 9; ++i)
        source.SetPixel(i % 3, i / 3, gp::Color(0xFF000000 | (i * 0x1C1C1C)));
    gp::Bitmap atPoint(8, 8);
    gp::Graphics graphics(&atPoint);
    ASSERT_EQ(graphics.DrawImage(&source, 2, 4), gp::Ok);
    for (int i = 0; i < 9; ++i) {
        gp::Color colour;
        atPoint.GetPixel(2 + i % 3, 4 + i / 3, &colour);
        EXPECT_EQ(colour.GetValue(), 0xFF000000 | (i * 0x1C1C1C)) << i;
    }
    EXPECT_EQ(PaintedPixels(atPoint).size(), 9u);

    gp::Bitmap scaled(8, 8);
    gp::Graphics onScaled(&scaled);
    ASSERT_EQ(onScaled.DrawImage(&source, gp::Rect{1, 1, 6, 6}), gp::Ok);
    const auto painted = PaintedPixels(scaled);
    // 3 by 3 pixels stretched to 6 by 6 give 36, from (1, 1) to (6, 6) inclusive.
    EXPECT_EQ(painted.size(), 36u);
    EXPECT_TRUE(painted.contains({1, 1}));
    EXPECT_TRUE(painted.contains({6, 6}));
}

}  // namespace
