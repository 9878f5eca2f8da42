/*
 * Checks that a GDI+ bitmap keeps straight, not premultiplied, ARGB pixels bit for bit, and that
 * it blends correctly when it meets an opaque surface. Pixels go in by SetPixel, a write lock or a
 * fill and come back by GetPixel, a read lock, an HBITMAP or a drawing on a MemoryCanvas, so what
 * one route stores another has to read. The statuses are tested too: a lock has to be released
 * before the next is granted, and reading the last status resets it.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "tests/platform/gdi/GdiplusPixels.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace gp = Gdiplus;

namespace {

// Straight colours whose alphas are the ones where premultiplying would lose the most or nothing.
const std::vector<gp::ARGB> kStraightPixels = {0x00123456, 0x01FF8040, 0x01000000, 0x80FFFFFF, 0x80C86432, 0xFF0A141E,
    0xFFFFFFFF, 0x00FFFFFF};

TEST(GdiplusBitmapTest, SetPixelAndLockBitsGiveBackEveryStraightPixelExactly)
{
    gp::Bitmap bitmap(static_cast<INT>(kStraightPixels.size()), 2, gp::PixelFormat32bppARGB);
    for (std::size_t i = 0; i < kStraightPixels.size(); ++i)
        ASSERT_EQ(bitmap.SetPixel(static_cast<INT>(i), 0, gp::Color(kStraightPixels[i])), gp::Ok);

    gp::BitmapData written;
    // The lock covers row 1 alone, so Scan0 points at that row's first pixel and one copy of eight
    // values fills it without any use of the stride.
    const gp::Rect row{0, 1, static_cast<INT>(kStraightPixels.size()), 1};
    ASSERT_EQ(bitmap.LockBits(&row, gp::ImageLockModeWrite, gp::PixelFormat32bppARGB, &written), gp::Ok);
    auto* const out = static_cast<gp::ARGB*>(written.Scan0);
    std::copy(kStraightPixels.begin(), kStraightPixels.end(), out);
    ASSERT_EQ(bitmap.UnlockBits(&written), gp::Ok);

    gp::BitmapData read;
    ASSERT_EQ(bitmap.LockBits(nullptr, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &read), gp::Ok);
    EXPECT_EQ(read.Stride, static_cast<INT>(kStraightPixels.size() * 4));
    // GetPixel is called while the read lock is still held, so it must not depend on the lock
    // being released.
    for (std::size_t i = 0; i < kStraightPixels.size(); ++i) {
        gp::Color got;
        ASSERT_EQ(bitmap.GetPixel(static_cast<INT>(i), 1, &got), gp::Ok);
        EXPECT_EQ(got.GetValue(), kStraightPixels[i]) << i;
        const auto* rows = static_cast<const BYTE*>(read.Scan0);
        EXPECT_EQ(reinterpret_cast<const gp::ARGB*>(rows)[i], kStraightPixels[i]) << i;
        // Stride counts bytes, so the step to the second row is taken on the BYTE pointer before
        // the cast to pixels.
        EXPECT_EQ(reinterpret_cast<const gp::ARGB*>(rows + read.Stride)[i], kStraightPixels[i]) << i;
    }
    EXPECT_EQ(bitmap.UnlockBits(&read), gp::Ok);
}

TEST(GdiplusBitmapTest, LocksAreRefusedOutsideTheBitmapTwiceAndInOtherFormats)
{
    gp::Bitmap bitmap(4, 3);
    gp::BitmapData data;
    // Columns 2 to 4 of a bitmap whose last column is 3.
    const gp::Rect outside{2, 0, 3, 1};
    EXPECT_EQ(bitmap.LockBits(&outside, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &data), gp::InvalidParameter);
    EXPECT_EQ(bitmap.LockBits(nullptr, 0, gp::PixelFormat32bppARGB, &data), gp::InvalidParameter);
    EXPECT_EQ(bitmap.LockBits(nullptr, gp::ImageLockModeRead, gp::PixelFormat32bppRGB, &data), gp::NotImplemented);
    // This succeeds only if the three refusals above left no lock behind.
    ASSERT_EQ(bitmap.LockBits(nullptr, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &data), gp::Ok);
    gp::BitmapData second;
    EXPECT_EQ(bitmap.LockBits(nullptr, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &second), gp::WrongState);
    // The first read hands over the failure and resets it, so the second finds Ok.
    EXPECT_EQ(bitmap.GetLastStatus(), gp::WrongState);
    EXPECT_EQ(bitmap.GetLastStatus(), gp::Ok);
    EXPECT_EQ(bitmap.UnlockBits(&data), gp::Ok);
    EXPECT_EQ(bitmap.UnlockBits(&data), gp::WrongState);
    gp::Color colour;
    EXPECT_EQ(bitmap.GetPixel(4, 0, &colour), gp::InvalidParameter);
    EXPECT_EQ(bitmap.SetPixel(-1, 0, gp::Color(0xFF000000)), gp::InvalidParameter);
}

TEST(GdiplusBitmapTest, ABitmapDrawnOnAnOpaqueContextCompositesOverWhatIsThere)
{
    struct CompositeCase {
        gp::ARGB pixel;
        COLORREF under;
    };
    const CompositeCase cases[] = {{0x80FF0000, RGB(0, 0, 255)}, {0x40FFFFFF, RGB(0, 0, 0)}, {0xFF336699, RGB(255, 255, 255)},
        {0x00FFFFFF, RGB(10, 20, 30)}, {0xC0204060, RGB(200, 100, 0)}};
    for (const CompositeCase& sample : cases) {
        MemoryCanvas canvas(3, 3);
        canvas.Fill(sample.under);
        gp::Bitmap bitmap(1, 1);
        bitmap.SetPixel(0, 0, gp::Color(sample.pixel));
        gp::Graphics graphics(canvas.Dc());
        ASSERT_EQ(graphics.DrawImage(&bitmap, 1, 1), gp::Ok);
        const unsigned alpha = sample.pixel >> 24;
        gp::ARGB expected = 0xFF000000;
        // A COLORREF has red in its lowest byte and an ARGB value has blue there, so the ground is
        // converted before one shift can serve both.
        const gp::ARGB under = OpaquePixel(sample.under);
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned over = (sample.pixel >> shift) & 0xFF;
            // Adding 127 rounds the division by 255 to nearest. For 0x80FF0000 on blue the alpha
            // is 128: red is (255 * 128 + 127) / 255 = 128 and blue is (255 * 127 + 127) / 255 =
            // 127, which gives 0xFF80007F.
            expected |= ((over * alpha + ((under >> shift) & 0xFF) * (255 - alpha) + 127) / 255) << shift;
        }
        EXPECT_LE(ChannelDistance(canvas.At(1, 1), expected), 1) << std::hex << sample.pixel;
        EXPECT_EQ(canvas.At(0, 0), under);
        EXPECT_EQ(canvas.At(2, 1), under);
    }
}

TEST(GdiplusBitmapTest, GetHbitmapThenFromHbitmapGivesBackOpaquePixelsExactly)
{
    gp::Bitmap bitmap(3, 2);
    const gp::ARGB opaque[] = {0xFF000000, 0xFFFFFFFF, 0xFF123456, 0xFF808080, 0xFFFE0102, 0xFF00FF00};
    for (int i = 0; i < 6; ++i)
        bitmap.SetPixel(i % 3, i / 3, gp::Color(opaque[i]));
    HBITMAP handle = nullptr;
    // The magenta background is not among the six pixels, so any of it mixed into an opaque pixel
    // would show.
    ASSERT_EQ(bitmap.GetHBITMAP(gp::Color(0xFFFF00FF), &handle), gp::Ok);
    const std::unique_ptr<gp::Bitmap> back(gp::Bitmap::FromHBITMAP(handle, nullptr));
    ASSERT_EQ(back->GetLastStatus(), gp::Ok);
    ASSERT_EQ(back->GetWidth(), 3u);
    ASSERT_EQ(back->GetHeight(), 2u);
    for (int i = 0; i < 6; ++i) {
        gp::Color colour;
        back->GetPixel(i % 3, i / 3, &colour);
        EXPECT_EQ(colour.GetValue(), opaque[i]) << i;
    }
    DeleteObject(handle);
}

TEST(GdiplusBitmapTest, GetHbitmapPutsTransparentPixelsOnTheBackground)
{
    gp::Bitmap bitmap(2, 1);
    bitmap.SetPixel(0, 0, gp::Color(0x00123456));
    bitmap.SetPixel(1, 0, gp::Color(0x80000000));
    HBITMAP handle = nullptr;
    ASSERT_EQ(bitmap.GetHBITMAP(gp::Color(255, 255, 255, 255), &handle), gp::Ok);
    // ::Bitmap is the GDI object behind the handle, not gp::Bitmap. Its surface is read directly,
    // so FromHBITMAP has no part in the result.
    const PixelImage pixels = GdiHandleTable::Find<const ::Bitmap>(handle)->Surface()->Copy(RECT{0, 0, 2, 1});
    EXPECT_EQ(pixels.At(0, 0), 0xFFFFFFFFu);
    // Black at alpha 128 leaves 255 * 127 / 255 = 127 of the white in each channel.
    EXPECT_EQ(pixels.At(1, 0), 0xFF7F7F7Fu);
    DeleteObject(handle);
}

// A trip of the whole bitmap through premultiplied pixels would damage the faint ones: at alpha 3
// the red 0xAB becomes 171 * 3 / 255 = 2 and comes back as 170. The fill covers columns 1 and 2,
// so columns 0 and 3 must not change by a single bit.
TEST(GdiplusBitmapTest, DrawingIntoABitmapLeavesTheOtherPixelsExact)
{
    gp::Bitmap bitmap(4, 1);
    bitmap.SetPixel(0, 0, gp::Color(0x01FF8040));
    bitmap.SetPixel(3, 0, gp::Color(0x03ABCDEF));
    gp::Graphics graphics(&bitmap);
    gp::SolidBrush brush(gp::Color(0xFF0000FF));
    ASSERT_EQ(graphics.FillRectangle(&brush, 1, 0, 2, 1), gp::Ok);
    gp::Color colour;
    bitmap.GetPixel(0, 0, &colour);
    EXPECT_EQ(colour.GetValue(), 0x01FF8040u);
    bitmap.GetPixel(1, 0, &colour);
    EXPECT_EQ(colour.GetValue(), 0xFF0000FFu);
    bitmap.GetPixel(3, 0, &colour);
    EXPECT_EQ(colour.GetValue(), 0x03ABCDEFu);
}

}  // namespace
