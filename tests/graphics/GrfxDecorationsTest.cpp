/*
 * Checks what the drawing context's decorations and the status badge leave on a bitmap. The circle
 * mark, percent circle, progress frame and waves are drawn on a small context and judged by sample
 * pixels, painted counts, a golden image or a mirrored comparison. The badge is painted on a
 * framework canvas filled with a colour it does not use, so untouched pixels can be told apart.
 * Its calls also change the caller's rectangle and text colour, and both are checked along with
 * the pixels.
 */
#include "graphics/GrfxDC.h"
#include "graphics/GrfxStatusBadge.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "platform/gdi/images/ArgbImage.h"
#include "platform/mfc/values/Rect.h"
#include "tests/graphics/TestBitmapContext.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gp = Gdiplus;

namespace {

// Painted or not, as an opaque image for a golden.
PixelImage PaintedPixels(const gp::Bitmap& bitmap)
{
    // Any pixel that is not fully zero counts as painted, however faint, so the golden holds the
    // shape and not the colours or the smoothing of edges.
    const ArgbImage& pixels = bitmap.Pixels();
    PixelImage painted(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x)
            painted.At(x, y) = pixels.At(x, y) ? 0xFF000000 : 0xFFFFFFFF;
    }
    return painted;
}

// Both colours are translucent and have neither green nor blue, which lets the frame test below
// check their mixing through alpha alone.
constexpr gp::ARGB kMarkColour = 0x40DC0000;
constexpr gp::ARGB kMarkInner = 0x80FF0000;

TEST(GrfxDecorations, TheCircleMarkGrowsFromNothingToTheFirstArcToBothArcsWithTheirTapers)
{
    TestBitmapContext none(60, 40);
    none.context.DrawCircleMark(0, 0, 60, 40, 0, 3, kMarkColour, kMarkInner);
    EXPECT_LE(none.Painted(), 12) << "no taper, and arcs without sweep";

    TestBitmapContext marks(190, 40);
    int painted[3] = {};
    // The shares are 0, 50 and 100 percent. Each mark is drawn twice: alone, so its pixels can be
    // counted, and side by side for the golden, 60 wide with a gap of 5, so the third ends at 130
    // + 60 = 190, the bitmap's width.
    for (int i = 0; i < 3; ++i) {
        TestBitmapContext alone(60, 40);
        alone.context.DrawCircleMark(0, 0, 60, 40, i * 50, 3, kMarkColour, kMarkInner);
        painted[i] = alone.Painted();
        marks.context.DrawCircleMark(i * 65, 0, i * 65 + 60, 40, i * 50, 3, kMarkColour, kMarkInner);
    }
    EXPECT_LT(painted[0], painted[1]);
    EXPECT_LT(painted[1] + 100, painted[2]) << "the second arc";
    EXPECT_TRUE(MatchesGolden(PaintedPixels(marks.bitmap), TestDataPath("goldens/circle-marks.png"), 0, 0));
}

TEST(GrfxDecorations, APercentCircleAtAQuarterFillsFromTwelveToThreeOClockOnly)
{
    const gp::ARGB fill = 0xFF00C000;
    TestBitmapContext circle(41, 41);
    circle.context.DrawPercentCircle(0, 0, 40, 40, 25, 0xFF000000, 0xFFFFFFFF, fill);
    int filled = 0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            // Only exact matches count, so edge pixels blended with the outline or the background
            // are left out and cannot break the bounds below.
            if (circle.At(x, y) != fill)
                continue;
            ++filled;
            EXPECT_GE(x, 20) << x << "," << y;
            EXPECT_LT(y, 20) << x << "," << y;
        }
    }
    // A quarter of a circle of radius 20 covers about 314 pixels; 250 leaves room for the outline
    // and the blended edges.
    EXPECT_GT(filled, 250);
    EXPECT_EQ(circle.At(30, 10), fill);
    // One point in each of the other three quarters, which must still show the background.
    for (const auto& [x, y] : {std::pair{10, 10}, {10, 30}, {30, 30}})
        EXPECT_EQ(circle.At(x, y), 0xFFFFFFFFu) << x << "," << y;

    TestBitmapContext full(41, 41);
    full.context.DrawPercentCircle(0, 0, 40, 40, 100, 0xFF000000, 0xFFFFFFFF, fill);
    EXPECT_EQ(full.At(10, 30), fill);
}

// Samples on the frame's band: the middles of the top edge's right half, the right, bottom and left
// edges, and of the top edge's left half, in drawing order.
TEST(GrfxDecorations, AProgressFrameIsDrawnClockwiseFromTheTopForItsShareAndClosesAtAHundred)
{
    // Measured along the path from the top middle, the samples lie at about 8, 25, 50, 75 and 92
    // percent. Each share in the table falls clear between two of them, so rounding at the moving
    // end cannot change the number reached.
    const std::pair<int, int> samples[] = {{75, 10}, {90, 50}, {50, 90}, {10, 50}, {25, 10}};
    struct Case {
        int percent;
        int drawn;  // of the samples, the first ones
    };
    for (const Case c : {Case{0, 0}, Case{10, 1}, Case{30, 2}, Case{55, 3}, Case{80, 4}, Case{100, 5}}) {
        TestBitmapContext frame(101, 101);
        frame.context.DrawProgressFrame(10, 10, 91, 91, c.percent, 7, kMarkColour, kMarkInner);
        for (int i = 0; i < 5; ++i) {
            const auto [x, y] = samples[i];
            EXPECT_EQ(frame.At(x, y) != 0, i < c.drawn) << c.percent << "% at " << x << "," << y;
        }
        if (c.drawn > 0) {
            // Translucent red: the middle line's half over the frame's quarter.
            const std::uint32_t pixel = frame.At(samples[0].first, samples[0].second);
            // Where both strokes cover a pixel fully, alpha is about 128 + 64 * 127 / 255 = 160.
            // More than 0x40 shows that the inner line lies on top of the band, and less than 0xFF
            // that neither was drawn opaque.
            EXPECT_GT(pixel >> 24, 0x40u) << c.percent;
            EXPECT_LT(pixel >> 24, 0xFFu) << c.percent;
            EXPECT_EQ(pixel & 0xFFFF, 0u) << "no green, no blue";
        }
    }
}

TEST(GrfxDecorations, TheWavesAreMirroredInARightToLeftUi)
{
    std::vector<PixelImage> looks;
    for (const bool rightToLeft : {false, true}) {
        // The direction is a global read by the drawing code, so it is set for one round only and
        // put back before the next.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        TestBitmapContext waves(80, 40);
        waves.context.DrawWave(0, 0, 80, 40, 30, RGB(30, 110, 170), 65, 10);
        EXPECT_GT(waves.Painted(), 1000);
        looks.push_back(ToPremultiplied(waves.bitmap.Pixels()));
    }
    // The left and right ends of the first wave differ, so an unmirrored copy could not match.
    EXPECT_GT(ComparePixelMaps(looks[0], looks[1], 8).pixels, 200);
    EXPECT_LT(ComparePixelMaps(looks[0].Flipped(), looks[1], 8).pixels, 80) << "strokes sit one pixel over";
}

TEST(GrfxDecorations, TheStatusBadgeOfEveryStatus)
{
    // The theme is fixed before the table is built, so the colours looked up for it and those
    // painted later belong to the same theme.
    const ScopedValue<int> theme(CurrentThemeId, 1);
    struct Case {
        int status;
        bool selected;
        int shift;
        COLORREF outline;  // at the box's corner; CLR_INVALID for no box
        COLORREF fill;     // inside, at the left
        COLORREF text;
    };
    // A text colour set before painting; finding it afterwards means that the badge left the
    // device context's text colour alone.
    constexpr COLORREF kKept = RGB(1, 2, 3);
    constexpr COLORREF kNone = CLR_INVALID;
    const COLORREF edit = GetThemeColor(THEME_EDIT_TEXT);
    // At 0 percent the bar has no width, so the sample at the left is white, while -2 shows the
    // bar's colour there. Statuses without a box still move the text rectangle and may still set
    // the text colour.
    const Case cases[] = {
        {-3, false, 1, RGB(92, 168, 92), RGB(149, 231, 149), edit},
        {-7, true, 1, RGB(173, 173, 173), RGB(223, 223, 223), kKept},
        {-4, false, 2, GetThemeColor(THEME_FRAME_OR_SOFT), GetThemeColor(THEME_PANE_BACK_LIGHT), edit},
        {-4, true, 2, GetThemeColor(THEME_ACCENT), GetThemeColor(THEME_FRAME), GetThemeColor(THEME_TEXT)},
        {-6, true, 2, kNone, kNone, kKept},
        {-5, false, 2, RGB(247, 171, 181), RGB(255, 227, 227), edit},
        {-5, true, 2, RGB(128, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)},
        {0, false, 1, RGB(101, 177, 255), RGB(255, 255, 255), edit},
        {-2, false, 1, RGB(101, 177, 255), RGB(192, 222, 255), edit},
        {100, false, 1, RGB(128, 200, 128), RGB(192, 255, 192), edit},
        {101, true, 1, RGB(229, 83, 83), RGB(255, 192, 192), kKept},
        {-1, false, 0, kNone, kNone, edit},
        {-8, true, 0, kNone, kNone, kKept},
    };
    for (const Case& c : cases) {
        FrameworkCanvas canvas(40, 16);
        canvas.Fill(RGB(9, 9, 9));
        canvas.dc.SetTextColor(kKept);
        RECT rect{0, 0, 40, 16};
        PaintStatusBadge(&canvas.dc, &rect, c.status, c.selected, false);
        // The rectangle passed in comes back as the place for the text: 2 narrower at each side, 1
        // shorter at the bottom, then moved left by the shift. With a shift of 1 it runs from 1 to
        // 37.
        const RECT text{2 - c.shift, 0, 38 - c.shift, 15};
        EXPECT_EQ(CRect(rect), CRect(text)) << c.status;
        EXPECT_EQ(canvas.dc.GetTextColor(), c.text) << c.status;
        if (c.outline == kNone) {
            EXPECT_EQ(canvas.Count(RGB(9, 9, 9)), 40 * 16) << c.status;
            continue;
        }
        // The box takes columns 2 to 37 and rows 1 to 13. Two opposite corners must carry the
        // outline, and the pixels just left of it and just below it must be untouched.
        EXPECT_EQ(canvas.At(2, 1), PixelOf(c.outline)) << c.status;
        EXPECT_EQ(canvas.At(37, 13), PixelOf(c.outline)) << c.status;
        EXPECT_EQ(canvas.At(3, 7), PixelOf(c.fill)) << c.status;
        EXPECT_EQ(canvas.At(1, 1), PixelOf(RGB(9, 9, 9))) << c.status;
        EXPECT_EQ(canvas.At(2, 14), PixelOf(RGB(9, 9, 9))) << c.status;
    }
}

TEST(GrfxDecorations, APercentageBarFillsItsShareFromEitherSide)
{
    // The inner box runs from 3 to 37: 34 pixels, 40 percent of them 13.
    for (const bool fromRight : {false, true}) {
        FrameworkCanvas canvas(40, 16);
        RECT rect{0, 0, 40, 16};
        PaintStatusBadge(&canvas.dc, &rect, 40, false, fromRight);
        std::string row;
        // Reads one row across the middle of the box as text, so a failure shows where the bar
        // really lies.
        for (int x = 3; x < 37; ++x)
            row += canvas.At(x, 7) == PixelOf(RGB(192, 222, 255)) ? '#' : '.';
        const std::string bar(13, '#');
        const std::string rest(21, '.');
        EXPECT_EQ(row, fromRight ? rest + bar : bar + rest);
    }
    // A selected -6 moves the rectangle though it draws no box; unselected it must change neither
    // the rectangle nor a pixel.
    FrameworkCanvas canvas(40, 16);
    canvas.Fill(RGB(9, 9, 9));
    RECT rect{0, 0, 40, 16};
    PaintStatusBadge(&canvas.dc, &rect, -6, false, false);
    EXPECT_EQ(rect.left, 0) << "an unselected -6 is left alone";
    EXPECT_EQ(canvas.Count(RGB(9, 9, 9)), 40 * 16);
    // With no context or no rectangle there is nothing to compare; the calls only have to return.
    PaintStatusBadge(nullptr, &rect, 10, false, false);
    PaintStatusBadge(&canvas.dc, nullptr, 10, false, false);
}

}  // namespace
