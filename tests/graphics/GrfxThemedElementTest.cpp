/*
 * Checks the themed element that a CGrfxDC paints through GDI+, both in the glossy look of image
 * style 0 and in the flat look of style 1. Most tests paint on an ElementCanvas and sample single
 * pixels, comparing them with theme colours within a small tolerance because gradients round. The
 * look, the current theme and the Wine flag are globals, which the fixture sets to known values
 * and puts back after each test. Other tests cover transforms, right-to-left layout and a stored
 * picture.
 */
#include "graphics/GrfxDC.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxColors.h"
#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"
#include "platform/gdi/Mapping.h"
#include "tests/graphics/TestBitmapContext.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/PixelMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace gp = Gdiplus;

namespace {

// A bitmap for themed elements.
struct ElementCanvas : TestBitmapContext {
    using TestBitmapContext::TestBitmapContext;

    // Fixes the arguments the tests do not vary. A null fill leaves the choice of colours to the
    // theme.
    void Paint(gp::Rect rect, int level, bool vertical = true, const gp::ARGB* fill = nullptr)
    {
        context.PaintThemedElement(nullptr, fill, rect, false, 6, vertical, false, false, level, nullptr);
    }
};

// Whether each channel of the pixel lies between those of the colours, within 2.
bool ChannelsBetween(std::uint32_t pixel, std::initializer_list<COLORREF> colours)
{
    // Red, green and blue as they lie in an ARGB pixel. A COLORREF has red lowest, so it is
    // converted before its channels are taken; alpha is not compared.
    const int shifts[] = {16, 8, 0};
    const auto channel = [](COLORREF colour, int shift) {
        return static_cast<int>((ArgbFromColorRef(colour, 0) >> shift) & 0xFF);
    };
    for (const int shift : shifts) {
        int low = 255;
        int high = 0;
        for (const COLORREF colour : colours) {
            low = std::min(low, channel(colour, shift));
            high = std::max(high, channel(colour, shift));
        }
        const int value = static_cast<int>((pixel >> shift) & 0xFF);
        // The values are signed, so a low of 0 gives a limit of -2 and does not wrap around.
        // Colours with 0x10 and 0x30 in a channel allow 0x0E to 0x32.
        if (value < low - 2 || value > high + 2)
            return false;
    }
    return true;
}

// Compares all four channels, alpha included, and allows each a difference of 2.
bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

class GrfxThemedElement : public testing::Test {
protected:
    // The tests assign these globals directly; the guards still restore the values from before the
    // fixture. Wine is off by default so that corners are expected round wherever the tests run.
    ScopedValue<int> m_style{CurrentImageStyle, 0};
    ScopedValue<int> m_theme{CurrentThemeId, 1};
    ScopedValue<bool> m_wine{RunningOnWine, false};
};

TEST_F(GrfxThemedElement, LevelZeroAndAContextWithoutGraphicsLeaveEveryPixelAsItWas)
{
    for (const int style : {0, 1}) {
        CurrentImageStyle = style;
        ElementCanvas canvas(40, 30);
        canvas.graphics.Clear(gp::Color(255, 90, 120, 150));
        const auto before = canvas.bitmap.Pixels().pixels;
        canvas.Paint(gp::Rect{2, 3, 34, 24}, 0, true);
        canvas.Paint(gp::Rect{2, 3, 34, 24}, 0, false);
        EXPECT_EQ(canvas.bitmap.Pixels().pixels, before) << "image style " << style;
        // This context never gets a graphics object, so the call has to return without using one.
        CGrfxDC bare(nullptr, false, nullptr, RECT{0, 0, 40, 30}, 0);
        bare.PaintThemedElement(nullptr, nullptr, gp::Rect{2, 3, 34, 24}, false, 6, true, false, false, 10, nullptr);
    }
}

TEST_F(GrfxThemedElement, TheFlatLookFillsTheRoundedRectangleInTheFillColourAtTheLevelsAlpha)
{
    CurrentImageStyle = 1;
    const gp::ARGB green = 0xFF20A040;
    ElementCanvas canvas(40, 30);
    canvas.Paint(gp::Rect{4, 5, 30, 20}, 4, true, &green);
    // The level's alpha, 4 x 25 = 100 = 0x64, replaces the 0xFF of the fill colour.
    EXPECT_EQ(canvas.At(19, 15), 0x6420A040u) << "alpha 4 x 25";
    EXPECT_EQ(canvas.At(4, 12), 0x6420A040u) << "the straight edge is inside";
    // The rectangle covers columns 4 to 33 and rows 5 to 24, so these are its four outermost
    // pixels.
    for (const auto& [x, y] : {std::pair{4, 5}, {33, 5}, {4, 24}, {33, 24}})
        EXPECT_EQ(canvas.At(x, y), 0u) << "the corner " << x << "," << y << " lies outside the radius";
    EXPECT_EQ(canvas.At(3, 15), 0u);

    ElementCanvas link(40, 30);
    link.Paint(gp::Rect{4, 5, 30, 20}, 10);
    EXPECT_EQ(link.At(19, 15), ArgbFromColorRef(GetThemeColor(THEME_LINK), 250)) << "no fill: the link colour";
}

TEST_F(GrfxThemedElement, TheFillColourChoosesTheGlossyPaletteAndNeverShowsItself)
{
    // Both special colours are read once, while the fixture's theme 1 is current, and then passed
    // under other themes.
    const gp::ARGB tip = ArgbFromColorRef(GetThemeColor(THEME_TIP_BORDER), 255);
    const gp::ARGB close = ArgbFromColorRef(GetThemeColor(THEME_CLOSE_HOT), 255);
    const gp::ARGB other = 0xFF00FF00;
    struct Case {
        const gp::ARGB* fill;
        int currentTheme;
        int palette;
    };
    // The tip border colour gives palette 4 and the close colour palette 8, whatever theme is
    // current. Another fill, or none, takes the current theme's palette.
    for (const Case& c : {Case{&tip, 1, 4}, Case{&tip, 6, 4}, Case{&close, 2, 8}, Case{&close, 5, 8},
             Case{&other, 3, 3}, Case{nullptr, 5, 5}, Case{&other, 7, 7}}) {
        CurrentThemeId = c.currentTheme;
        ElementCanvas canvas(40, 44);
        canvas.Paint(gp::Rect{0, 0, 40, 44}, 10, true, c.fill);
        // The middle line is 6 + 43 / 2 = 27: the upper half's centre at 13, the lower's at 35.
        const auto slot = [&](int s) { return GetThemeColor(s, c.palette); };
        EXPECT_TRUE(ChannelsBetween(canvas.At(20, 13), {slot(THEME_ELEMENT_1), slot(THEME_ELEMENT_2)}))
            << std::hex << canvas.At(20, 13) << " in theme " << c.currentTheme;
        EXPECT_TRUE(ChannelsBetween(
            canvas.At(20, 35), {slot(THEME_ELEMENT_3), slot(THEME_ELEMENT_4), slot(THEME_ELEMENT_6)}))
            << std::hex << canvas.At(20, 35) << " in theme " << c.currentTheme;
        EXPECT_EQ(canvas.At(20, 13) >> 24, 250u);
    }
}

TEST_F(GrfxThemedElement, AHorizontalElementHasItsLightHalfLeftAndItsGlowRightAndLeavesTheTransformItFound)
{
    ElementCanvas turned(56, 26);
    // The element is painted 3 to the right and 2 down. A horizontal one is turned, so its own
    // transform has to be combined with this one and taken off again.
    const gp::Matrix shift(1, 0, 0, 1, 3, 2);
    turned.graphics.SetTransform(&shift);
    turned.Paint(gp::Rect{0, 0, 50, 20}, 10, false);
    gp::Matrix after;
    turned.graphics.GetTransform(&after);
    EXPECT_EQ(after, shift);
    // Turned, the middle line lies at 6 + 49 / 2 = 30 from the left.
    const auto slot = [](int s) { return GetThemeColor(s); };
    // The light part spans 0 to 29 and the dark one 30 to 49, so 15 lies in the middle of the
    // first and 44 well inside the second.
    EXPECT_TRUE(ChannelsBetween(turned.At(3 + 15, 12), {slot(THEME_ELEMENT_1), slot(THEME_ELEMENT_2)}));
    EXPECT_TRUE(ChannelsBetween(
        turned.At(3 + 44, 12), {slot(THEME_ELEMENT_3), slot(THEME_ELEMENT_4), slot(THEME_ELEMENT_6)}));
    // Dark right after the middle line, lit again by the glow toward the right end.
    const auto red = [&](int x) { return static_cast<int>((turned.At(3 + x, 12) >> 16) & 0xFF); };
    EXPECT_GT(red(26), red(34) + 15);
    EXPECT_GT(red(46), red(34) + 20);
    // Column 1 and row 1 lie before the shifted element, while row 5 is inside it, so the shift
    // was applied in both directions.
    EXPECT_EQ(turned.At(1, 12), 0u);
    EXPECT_EQ(turned.At(20, 1), 0u);
    EXPECT_NE(turned.At(20, 5), 0u);
}

TEST_F(GrfxThemedElement, OnARightToLeftContextTheElementIsMirrored)
{
    for (const bool vertical : {true, false}) {
        FrameworkCanvas leftToRight(40, 30);
        FrameworkCanvas rightToLeft(40, 30);
        SetLayout(rightToLeft.Dc(), LAYOUT_RTL);
        for (FrameworkCanvas* canvas : {&leftToRight, &rightToLeft}) {
            CGrfxDC context(nullptr, false, &canvas->dc, RECT{0, 0, 40, 30}, 0);
            gp::Graphics graphics(canvas->Dc());
            context.SetGraphics(&graphics);
            // Read after SetGraphics, so that a transform set by that call counts as the one to
            // keep.
            const gp::Matrix mirror = graphics.World();
            context.PaintThemedElement(
                nullptr, nullptr, gp::Rect{3, 4, 22, 20}, false, 6, vertical, false, false, 10, nullptr);
            EXPECT_EQ(graphics.World(), mirror) << "the transform stays in force";
            // The graphics object is declared after the context and so destroyed before it; the
            // context must let go of it first.
            context.RestoreGraphics(nullptr);
        }
        // The element covers columns 3 to 24, and 15 to 36 when mirrored. The sampled columns 6 to
        // 12 lie in the first range alone, and their flips, 33 to 27, in the second alone.
        for (const auto& [x, y] : {std::pair{6, 8}, {8, 10}, {10, 18}, {12, 20}}) {
            EXPECT_TRUE(Near(rightToLeft.At(39 - x, y), leftToRight.At(x, y))) << x << "," << y << " " << vertical;
            EXPECT_EQ(rightToLeft.At(x, y), 0u) << x << "," << y << " " << vertical;
            EXPECT_EQ(leftToRight.At(39 - x, y), 0u) << x << "," << y << " " << vertical;
        }
    }
}

TEST_F(GrfxThemedElement, OnWineTheDefaultOutlineHasSquareCorners)
{
    for (const bool wine : {false, true}) {
        RunningOnWine = wine;
        ElementCanvas canvas(40, 30);
        canvas.Paint(gp::Rect{4, 5, 30, 20}, 10);
        EXPECT_EQ(canvas.At(4, 5) != 0, wine) << "wine " << wine;
        // One pixel in from the last column and row, 33 and 24, and painted just when the corners
        // are square.
        EXPECT_EQ(canvas.At(32, 23) != 0, wine) << "wine " << wine;
    }
}

TEST_F(GrfxThemedElement, TheGlossyElementMatchesItsGoldens)
{
    ElementCanvas canvas(150, 48);
    // Both directions are painted at a low and at the full level, in areas that do not touch, so
    // one picture covers all four.
    canvas.Paint(gp::Rect{2, 2, 30, 44}, 3);
    canvas.Paint(gp::Rect{36, 2, 30, 44}, 10);
    canvas.Paint(gp::Rect{72, 2, 74, 20}, 3, false);
    canvas.Paint(gp::Rect{72, 26, 74, 20}, 10, false);
    EXPECT_TRUE(
        MatchesGolden(ToPremultiplied(canvas.bitmap.Pixels()), TestDataPath("goldens/themed-element.png"), 2, 0));
}

}  // namespace
