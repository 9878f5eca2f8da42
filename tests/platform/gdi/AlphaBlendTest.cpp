/*
 * Draws a source of two pixels onto a small white canvas with AlphaBlend and reads the result back
 * pixel by pixel. BlendSource owns the source's context and bitmap for the length of a test, while
 * MemoryCanvas supplies the destination. The cases cover the two kinds of alpha, stretching, a
 * source rectangle larger than the bitmap, a mirrored layout and refused arguments.
 */
#include "platform/gdi/AlphaBlend.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

constexpr COLORREF kBlendUnder = RGB(255, 255, 255);

// A memory context over a 32-bit section of the pixels, two across and one down.
class BlendSource {
public:
    explicit BlendSource(std::array<std::uint32_t, 2> pixels)
        : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 2;
        // A negative height puts the top row first. Pixels are 0xAARRGGBB, and a row of two fills
        // 8 bytes without padding, so the array can be copied in as it is.
        info.bmiHeader.biHeight = -1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        std::memcpy(bits, pixels.data(), sizeof pixels);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~BlendSource()
    {
        // The order matters: a bitmap can't be deleted while it is selected into a context, so the
        // previous one goes back first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would release the same handles twice.
    BlendSource(const BlendSource&) = delete;
    BlendSource& operator=(const BlendSource&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

TEST(AlphaBlend, TheBlendsAlphaAndTheSourcesOwnLayItsPixelsOverTheDestination)
{
    // Red opaque; blue at half coverage, premultiplied.
    const BlendSource source({0xFFFF0000u, 0x80000080u});
    struct BlendCase {
        const char* name;
        BLENDFUNCTION blend;
        std::array<std::uint32_t, 2> expected;
    };
    // Over white, the second pixel's blue of 128 shows the difference. With the blend's 128 alone
    // it gives 128*128/255 + 127, about 191 (0xBF). With its own alpha it is added unscaled: 128 +
    // 127 = 255. With both, colour and alpha shrink to about 64, so blue is 64 + 191 = 255 and red
    // is 191.
    for (const BlendCase& c :
         {BlendCase{"the blend's alpha alone", {AC_SRC_OVER, 0, 128, 0}, {0xFFFF7F7Fu, 0xFF7F7FBFu}},
          BlendCase{"the source's alpha", {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, {0xFFFF0000u, 0xFF7F7FFFu}},
          BlendCase{"both", {AC_SRC_OVER, 0, 128, AC_SRC_ALPHA}, {0xFFFF7F7Fu, 0xFFBFBFFFu}}}) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(4, 2);
        canvas.Fill(kBlendUnder);
        ASSERT_TRUE(AlphaBlend(canvas.Dc(), 0, 0, 4, 2, source.Dc(), 0, 0, 2, 1, c.blend));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const std::uint32_t pixel = canvas.At(x, y);
                // Two source pixels are stretched over four columns, so columns 0 and 1 show the
                // first and 2 and 3 the second, in both rows.
                const std::uint32_t expected = c.expected[static_cast<std::size_t>(x / 2)];
                // Channels are compared one at a time so that each may be off by 1 from rounding.
                for (const int shift : {0, 8, 16, 24})
                    EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 1)
                        << x << "," << y << " shift " << shift;
            }
        }
    }
}

TEST(AlphaBlend, PixelsTheSourceLacksLeaveTheDestinationAndAMirroredLayoutMirrorsThem)
{
    const BlendSource source({0xFFFF0000u, 0xFF0000FFu});
    const BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
    MemoryCanvas canvas(4, 1);
    canvas.Fill(kBlendUnder);
    // Asks for four source pixels where the bitmap has two. The scale stays one to one; the
    // columns without a source pixel keep the white.
    ASSERT_TRUE(AlphaBlend(canvas.Dc(), 0, 0, 4, 1, source.Dc(), 0, 0, 4, 1, opaque));
    EXPECT_EQ(canvas.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(1, 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(2, 0), OpaquePixel(kBlendUnder)) << "past the source's pixels";

    canvas.Fill(kBlendUnder);
    // Under this layout x runs from the right edge: 0 lands in column 3 and 1 in column 2, so the
    // two pixels appear in reverse order.
    SetLayout(canvas.Dc(), LAYOUT_RTL);
    ASSERT_TRUE(AlphaBlend(canvas.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, 2, 1, opaque));
    SetLayout(canvas.Dc(), 0);
    EXPECT_EQ(canvas.At(3, 0), 0xFFFF0000u) << "the first pixel on the right";
    EXPECT_EQ(canvas.At(2, 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(0, 0), OpaquePixel(kBlendUnder));
}

TEST(AlphaBlend, AnotherOperationOrAnEmptySizeFailsAndDrawsNothing)
{
    const BlendSource source({0xFFFF0000u, 0xFF0000FFu});
    MemoryCanvas canvas(2, 1);
    canvas.Fill(kBlendUnder);
    // Cleared first, so that the code read below must come from this call.
    SetLastError(0);
    EXPECT_FALSE(AlphaBlend(canvas.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, 2, 1, BLENDFUNCTION{1, 0, 255, 0}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A zeroed BLENDFUNCTION has the valid operation AC_SRC_OVER, so it is the width of 0 that is
    // refused.
    EXPECT_FALSE(AlphaBlend(canvas.Dc(), 0, 0, 0, 1, source.Dc(), 0, 0, 2, 1, BLENDFUNCTION{}));
    // Both pixels are still white after the two failed calls.
    EXPECT_EQ(canvas.Count(kBlendUnder), 2);
}

}  // namespace
