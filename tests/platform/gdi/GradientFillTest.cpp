/*
 * Tests GradientFill on memory canvases that first get one flat colour, so a pixel still holding
 * that colour shows that the call left it alone. The fills are built from Corner vertices and a
 * mesh that names them by index, and ChannelsAt takes the resulting pixels apart for comparison.
 * Shading is checked with small tolerances, while pixels outside the shape and refused calls are
 * checked exactly.
 */
#include "platform/gdi/GradientFill.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Mapping.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr COLORREF kGradientUntouched = RGB(10, 20, 30);

TRIVERTEX Corner(LONG x, LONG y, BYTE red, BYTE green, BYTE blue)
{
    // TRIVERTEX channels have 16 bits with the 8-bit value in the high byte, so 200 becomes 200 *
    // 256 = 51200. The casts are needed because the shift yields an int, which braces do not
    // narrow.
    return TRIVERTEX{x, y, static_cast<COLOR16>(red << 8), static_cast<COLOR16>(green << 8),
                     static_cast<COLOR16>(blue << 8), 0};
}

// The pixel's red, green and blue, of an opaque pixel.
std::array<int, 3> ChannelsAt(const MemoryCanvas& canvas, int x, int y)
{
    const std::uint32_t pixel = canvas.At(x, y);
    // Checked on each read, because the vertices carry an alpha of 0 that must not reach the
    // canvas.
    EXPECT_EQ(pixel >> 24, 0xFFu) << x << "," << y;
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
}

TEST(GradientFill, ARectangleRunsFromTheFirstCornersColourToTheSecondsAcrossOrDown)
{
    const std::array<TRIVERTEX, 2> corners{Corner(0, 0, 0, 0, 200), Corner(8, 4, 200, 0, 0)};
    const GRADIENT_RECT rect{0, 1};
    for (const ULONG mode : {GRADIENT_FILL_RECT_H, GRADIENT_FILL_RECT_V}) {
        SCOPED_TRACE(mode);
        MemoryCanvas canvas(10, 6);
        canvas.Fill(kGradientUntouched);
        ASSERT_TRUE(GradientFill(canvas.Dc(), corners.data(), 2, &rect, 1, mode));
        const int steps = mode == GRADIENT_FILL_RECT_H ? 8 : 4;
        // The expected red is 200 * (step + 0.5) / steps, rounded by adding half the divisor. Of
        // eight columns the first gives (200 + 8) / 16 = 13 and the last (3000 + 8) / 16 = 188, so
        // neither end shows the pure corner colour.
        for (int step = 0; step < steps; ++step) {
            const auto [x, y] = mode == GRADIENT_FILL_RECT_H ? std::pair{step, 2} : std::pair{3, step};
            // Each pixel takes the colour at its centre.
            const int red = (200 * (2 * step + 1) + steps) / (2 * steps);
            const std::array<int, 3> channels = ChannelsAt(canvas, x, y);
            EXPECT_NEAR(channels[0], red, 1) << step;
            EXPECT_EQ(channels[1], 0);
            EXPECT_NEAR(channels[2], 200 - red, 1) << step;
        }
        EXPECT_EQ(canvas.At(8, 2), OpaquePixel(kGradientUntouched)) << "the right edge is outside";
        EXPECT_EQ(canvas.At(3, 4), OpaquePixel(kGradientUntouched)) << "the bottom edge is outside";
    }
}

TEST(GradientFill, ATriangleShadesBetweenItsCornersAndLeavesThePixelsBesideIt)
{
    MemoryCanvas canvas(40, 40);
    canvas.Fill(kGradientUntouched);
    const std::array<TRIVERTEX, 3> corners{Corner(0, 0, 255, 0, 0), Corner(40, 0, 0, 255, 0), Corner(0, 40, 0, 0, 255)};
    const GRADIENT_TRIANGLE triangle{0, 1, 2};
    ASSERT_TRUE(GradientFill(canvas.Dc(), corners.data(), 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
    const std::array<int, 3> nearFirst = ChannelsAt(canvas, 0, 0);
    EXPECT_GT(nearFirst[0], 240);
    // The centre (13.5, 13.5) weighs green and blue by 13.5 / 40 = 0.3375 each and red by 0.325,
    // which gives about 86, 86 and 83: near a third of 255 each.
    const std::array<int, 3> middle = ChannelsAt(canvas, 13, 13);
    for (const int channel : middle)
        EXPECT_NEAR(channel, 85, 3);
    // The long side lies where x + y = 40, and this pixel's sum is 60.
    EXPECT_EQ(canvas.At(30, 30), OpaquePixel(kGradientUntouched)) << "beyond the long side";
    EXPECT_EQ(canvas.At(39, 39), OpaquePixel(kGradientUntouched));
}

TEST(GradientFill, AMirroredLayoutMirrorsWhereTheColoursLie)
{
    MemoryCanvas canvas(10, 2);
    canvas.Fill(kGradientUntouched);
    SetLayout(canvas.Dc(), LAYOUT_RTL);
    const std::array<TRIVERTEX, 2> corners{Corner(0, 0, 0, 0, 0), Corner(10, 2, 250, 250, 250)};
    const GRADIENT_RECT rect{0, 1};
    ASSERT_TRUE(GradientFill(canvas.Dc(), corners.data(), 2, &rect, 1, GRADIENT_FILL_RECT_H));
    SetLayout(canvas.Dc(), 0);
    // Device column 9 is logical column 0, whose centre gives 250 * 0.5 / 10 = 12.5. Device column
    // 0 is logical column 9 with 237.5.
    EXPECT_LT(ChannelsAt(canvas, 9, 0)[0], 20) << "logical left is the device's right";
    EXPECT_GT(ChannelsAt(canvas, 0, 0)[0], 230);
}

TEST(GradientFill, MeshesOfVerticesTheArrayLacksOrAnUnknownModeDrawNothing)
{
    MemoryCanvas canvas(10, 10);
    canvas.Fill(kGradientUntouched);
    const std::array<TRIVERTEX, 2> corners{Corner(0, 0, 0, 0, 0), Corner(10, 10, 250, 0, 0)};
    // With two vertices the valid indices are 0 and 1, so this mesh and the triangle each name one
    // that does not exist.
    const GRADIENT_RECT beyond{0, 2};
    const GRADIENT_TRIANGLE triangle{0, 1, 2};
    const GRADIENT_RECT rect{0, 1};
    struct Refused {
        const char* name;
        // Untyped as in GradientFill itself, where the mode decides whether rectangles or
        // triangles are read.
        const void* meshes;
        ULONG meshCount;
        ULONG mode;
    };
    for (const Refused& refused : {Refused{"a rectangle past the vertices", &beyond, 1, GRADIENT_FILL_RECT_V},
                                   Refused{"a triangle past the vertices", &triangle, 1, GRADIENT_FILL_TRIANGLE},
                                   Refused{"no mesh", &rect, 0, GRADIENT_FILL_RECT_H},
                                   Refused{"an unknown mode", &rect, 1, 3}}) {
        SCOPED_TRACE(refused.name);
        // Cleared for each case, so that the error read below cannot be left over from the one
        // before.
        SetLastError(0);
        EXPECT_FALSE(GradientFill(canvas.Dc(), corners.data(), 2, refused.meshes, refused.meshCount, refused.mode));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(canvas.Count(kGradientUntouched), 100);
    }
}

}  // namespace
