/*
 * Checks the effects that work directly on a bitmap's 32-bit pixels: scaling alpha, finding the
 * lowest visible row, reflections, shadows and drawing with reduced opacity. The tests write
 * pixels straight into a bitmap, run one effect and compare single pixels with values worked out
 * by hand. Most results come from whole number division, so the expected alphas are rounded down.
 * The tests also pass areas that reach past the bitmap, and a bitmap that is already locked.
 */
#include "graphics/GrfxImageEffects.h"

#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gp = Gdiplus;

namespace {

// Pixels are stored as 0xAARRGGBB, so the alpha is the top byte.
std::uint32_t Alpha(const gp::Bitmap& bitmap, int x, int y)
{
    return bitmap.Pixels().At(x, y) >> 24;
}

void Set(gp::Bitmap& bitmap, int x, int y, std::uint32_t pixel)
{
    bitmap.Pixels().At(x, y) = pixel;
}

TEST(GrfxImageEffects, ScalingAlphaTakesThePercentageOfEachAlphaInsideTheImageOnly)
{
    gp::Bitmap bitmap(8, 6);
    for (std::uint32_t& pixel : bitmap.Pixels().pixels)
        pixel = 0xFF336699;
    Set(bitmap, 5, 4, 0x80336699);
    // The area reaches far past the 8 x 6 bitmap and is cut to it. 255 * 35 / 100 gives 89 (0x59)
    // and 128 * 35 / 100 gives 44; the colour bytes stay as they were.
    ScaleImageAlpha(&bitmap, 4, 3, 40, 30, 35);
    EXPECT_EQ(bitmap.Pixels().At(4, 3), 0x59336699u) << "255 at 35 percent is 89";
    EXPECT_EQ(Alpha(bitmap, 5, 4), 44u);
    EXPECT_EQ(Alpha(bitmap, 7, 5), 89u);
    // This pixel and the next lie just left of and just above the area.
    EXPECT_EQ(Alpha(bitmap, 3, 3), 255u);
    EXPECT_EQ(Alpha(bitmap, 4, 2), 255u);
    ScaleImageAlpha(&bitmap, 0, 0, 8, 6, 100);
    EXPECT_EQ(Alpha(bitmap, 0, 0), 255u) << "nothing at 100 percent";
}

TEST(GrfxImageEffects, TheLowestOpaqueRowOfAnArea)
{
    gp::Bitmap bitmap(6, 10);
    // An alpha of 1 already counts, so the search looks for any visible pixel and not for full
    // opacity.
    Set(bitmap, 1, 2, 0x01000000);
    Set(bitmap, 4, 6, 0xFF000000);
    struct Case {
        int left, top, right, bottom;
        int row;
    };
    // Right and bottom are not included: ending at column 4 or at row 6 misses the pixel at (4, 6)
    // and finds row 2. A right or bottom edge past the bitmap is cut, but a negative left or top
    // gives -1, as does an area whose bottom lies above its top.
    for (const Case& c : {Case{0, 0, 6, 10, 6}, Case{0, 0, 4, 10, 2}, Case{0, 0, 6, 6, 2}, Case{0, 3, 6, 6, -1},
             Case{2, 0, 4, 10, -1}, Case{-1, 0, 6, 10, -1}, Case{0, -1, 6, 10, -1}, Case{3, 5, 60, 90, 6},
             Case{0, 7, 6, 4, -1}}) {
        EXPECT_EQ(FindLowestOpaqueRow(&bitmap, c.left, c.top, c.right, c.bottom), c.row)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST(GrfxImageEffects, AReflectionFadesFromTheMostOpaqueRowUnderTheAreaToNone)
{
    // Rows 0 to 3 opaque in columns 1 to 2; the area 1..3 x 0..4 reflects into rows 4 to 7.
    gp::Bitmap bitmap(5, 12);
    for (int y = 0; y < 4; ++y) {
        Set(bitmap, 1, y, 0xFF102030);
        Set(bitmap, 2, y, 0xC8102030);
    }
    Set(bitmap, 4, 5, 0xFFFFFFFF);
    // Row 4 mirrors row 3 and row 7 mirrors row 0. The factors fall by a quarter per row, 3/4,
    // 2/4, 1/4 and 0, so 255 becomes 191, 127, 63 and 0, and the 200 in column 2 starts at 150.
    AddReflection(&bitmap, 1, 0, 3, 4, 100);
    EXPECT_EQ(bitmap.Pixels().At(1, 4), 0xBF102030u) << "3 / 4 of 255";
    EXPECT_EQ(Alpha(bitmap, 1, 5), 127u);
    EXPECT_EQ(Alpha(bitmap, 1, 6), 63u);
    EXPECT_EQ(Alpha(bitmap, 1, 7), 0u);
    EXPECT_EQ(Alpha(bitmap, 2, 4), 150u);
    EXPECT_EQ(Alpha(bitmap, 1, 8), 0u);
    EXPECT_EQ(bitmap.Pixels().At(4, 5), 0xFFFFFFFFu) << "outside the area's columns";
    EXPECT_EQ(Alpha(bitmap, 1, 3), 255u) << "the area itself stays";
}

TEST(GrfxImageEffects, AReflectionRisesToTheLowestVisibleRowAndShrinksToFit)
{
    // Visible rows 0 to 1 in an area reaching row 6: the area moves up to end at row 3.
    gp::Bitmap raised(3, 12);
    Set(raised, 0, 0, 0xFF000000);
    Set(raised, 0, 1, 0xFF000000);
    // The lowest visible row is 1 and the new bottom edge is 3, so one transparent row stays
    // between the picture and its reflection. The fade still counts all 6 rows of the area,
    // although only three of them are inside the bitmap.
    AddReflection(&raised, 0, 0, 3, 6, 100);
    // The area is now rows -3 to 2: rows 0 to 2 reflect into 5, 4 and 3.
    EXPECT_EQ(Alpha(raised, 0, 3), 0u) << "row 2 is transparent";
    EXPECT_EQ(Alpha(raised, 0, 4), 255u * 4 / 6);
    EXPECT_EQ(Alpha(raised, 0, 5), 255u * 3 / 6);

    // An area of rows 2 to 8 in a 10-row image has room for rows 2 to 6 only.
    gp::Bitmap low(2, 10);
    for (int y = 0; y < 10; ++y)
        Set(low, 0, y, 0xFF000000);
    // The area shrinks to 4 rows, and its reflection takes rows 6 to 9 and replaces what was
    // there. The fade is spread over the 4 rows, so the last one reaches 0.
    AddReflection(&low, 0, 2, 2, 8, 100);
    EXPECT_EQ(Alpha(low, 0, 6), 255u * 3 / 4);
    EXPECT_EQ(Alpha(low, 0, 9), 0u);
}

TEST(GrfxImageEffects, AnAreaWithoutVisiblePixelsStaysAndItsReflectionIsTransparent)
{
    gp::Bitmap bitmap(4, 10);
    for (int y = 4; y < 10; ++y)
        Set(bitmap, 1, y, 0xFFFFFFFF);
    // With no visible row to move up to, the area stays at rows 0 to 3. Its transparent rows are
    // still mirrored and overwrite the white pixels in rows 4 to 7.
    AddReflection(&bitmap, 0, 0, 4, 4, 100);
    for (int y = 4; y < 8; ++y)
        EXPECT_EQ(Alpha(bitmap, 1, y), 0u) << y;
    EXPECT_EQ(Alpha(bitmap, 1, 8), 255u);
}

TEST(GrfxImageEffects, AreasPastTheBitmapAreCut)
{
    gp::Bitmap bitmap(6, 6);
    for (std::uint32_t& pixel : bitmap.Pixels().pixels)
        pixel = 0xFF808080;
    // Three rows are reflected, so the first reflected row has 2 / 3 of 255, which is 170.
    AddReflection(&bitmap, 3, 0, 40, 3, 100);
    EXPECT_EQ(Alpha(bitmap, 5, 3), 170u) << "reflected inside the bitmap";
    FindLowestOpaqueRow(&bitmap, 4, 4, 400, 400);
    // A negative start is cut here, while FindLowestOpaqueRow answers it with -1.
    ScaleImageAlpha(&bitmap, -5, -5, 100, 100, 50);
    EXPECT_EQ(Alpha(bitmap, 0, 0), 127u);

    gp::Bitmap target(6, 6);
    MakeShadow(&bitmap, &target, 2, 2, 60, 60, 3, 3, 70, 70, RGB(0, 0, 0), 100);
    EXPECT_EQ(target.Pixels().At(5, 3), bitmap.Pixels().At(5, 3));
    // The target is smaller than the area asked for, and (1, 1) is the last pixel it has.
    gp::Bitmap small(2, 2);
    MakeShadow(&bitmap, &small, 0, 0, 6, 6, 0, 0, 6, 6, RGB(0, 0, 0), 100);
    EXPECT_EQ(small.Pixels().At(1, 1), bitmap.Pixels().At(1, 1));
}

// The window of a pixel reaches four pixels left and up and one right and down. At (9, 9) it still
// holds (5, 5), at (10, 10) it no longer does.
TEST(GrfxImageEffects, AShadowSumsTheWindowUpAndLeftAndKeepsTheSourceOnTop)
{
    gp::Bitmap source(12, 12);
    gp::Bitmap target(12, 12);
    Set(source, 5, 5, 0xFF204060);
    MakeShadow(&source, &target, 0, 0, 12, 12, 0, 0, 12, 12, RGB(10, 20, 30), 100);
    // 255 / 49 is 5: every pixel whose window holds (5, 5), that is x and y from 4 to 9.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const std::uint32_t pixel = target.Pixels().At(x, y);
            // The opaque source pixel replaces the shadow at its own place.
            if (x == 5 && y == 5)
                EXPECT_EQ(pixel, 0xFF204060u);
            else if (x >= 4 && x <= 9 && y >= 4 && y <= 9)
                EXPECT_EQ(pixel, 0x050A141Eu) << x << "," << y;
            else
                EXPECT_EQ(pixel, 0u) << x << "," << y;
        }
    }
    gp::Bitmap half(12, 12);
    MakeShadow(&source, &half, 0, 0, 12, 12, 0, 0, 12, 12, RGB(10, 20, 30), 50);
    // Half of 5 is rounded down to 2, and only the alpha changes, not the shadow colour.
    EXPECT_EQ(half.Pixels().At(9, 9), 0x020A141Eu);
}

TEST(GrfxImageEffects, BitmapsThatCannotBeLockedStayAsTheyAre)
{
    gp::Bitmap bitmap(4, 4);
    for (std::uint32_t& pixel : bitmap.Pixels().pixels)
        pixel = 0xFF000000;
    gp::BitmapData held;
    const gp::Rect whole{0, 0, 4, 4};
    // While this lock is held a second one fails, and the effects need a lock of their own.
    ASSERT_EQ(bitmap.LockBits(&whole, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &held), gp::Ok);
    ScaleImageAlpha(&bitmap, 0, 0, 4, 4, 10);
    AddReflection(&bitmap, 0, 0, 4, 2, 100);
    // A failed lock gives the same result as an area without visible pixels; GetLastStatus tells
    // the two apart.
    EXPECT_EQ(FindLowestOpaqueRow(&bitmap, 0, 0, 4, 4), -1);
    EXPECT_EQ(bitmap.GetLastStatus(), gp::WrongState);
    bitmap.UnlockBits(&held);
    EXPECT_EQ(Alpha(bitmap, 0, 0), 255u);
    // A reflection of rows 0 and 1 would have made row 3 transparent, so the full alpha shows that
    // nothing was written.
    EXPECT_EQ(Alpha(bitmap, 0, 3), 255u);
}

TEST(GrfxImageEffects, DrawingWithAlphaScalesTheSourcesOpacity)
{
    gp::Bitmap source(4, 4);
    for (std::uint32_t& pixel : source.Pixels().pixels)
        pixel = 0xFF0000FF;
    for (const int percent : {100, 50}) {
        // A fresh target for each pass keeps the first image from showing through the half
        // transparent one.
        gp::Bitmap target(8, 8);
        DrawImageWithAlpha(&source, &target, 0, 0, 4, 4, 2, 2, 6, 6, percent);
        // Half of 255 becomes 0x80, rounded up, whereas ScaleImageAlpha rounds it down to 127.
        EXPECT_EQ(target.Pixels().At(3, 3), percent == 100 ? 0xFF0000FFu : 0x800000FFu) << percent;
        EXPECT_EQ(target.Pixels().At(1, 1), 0u);
    }
}

}  // namespace
