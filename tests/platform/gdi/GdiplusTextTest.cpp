/*
 * Checks GDI+ text measuring and drawing by comparing results with one another and with plain GDI.
 * The tests that only measure put a Graphics on an 8 x 8 canvas, smaller than the text, because no
 * assertion reads its pixels. Expected sizes come largely from another measurement in the same
 * test instead of fixed numbers, so they follow the metrics of the font in use. The drawing test
 * works on bitmaps and reads them back through PaintedPixels, tying what DrawString paints to the
 * box that MeasureString returned.
 */
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/TextOutput.h"
#include "tests/platform/gdi/GdiplusPixels.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gp = Gdiplus;

namespace {

struct PlusFontCase {
    const wchar_t* face;
    gp::REAL points;
    INT style;
};

// At 96 pixels per inch the sizes cover both whole and fractional pixel heights: 24 points are
// exactly 32 pixels, 14 points are 18.67.
constexpr PlusFontCase kPlusFonts[] = {{L"Arial", 14, gp::FontStyleRegular}, {L"Arial", 24, gp::FontStyleBold},
    {L"Tahoma", 26, gp::FontStyleBold}, {L"Georgia", 14, gp::FontStyleItalic}};

// Digits, punctuation, a single letter and a text outside the Latin alphabet, so that the match
// does not rest on one plain word.
const std::wstring kPlusTexts[] = {L"Timetable", L"Mon 8:00 - 9:45", L"W", L"\x0420\x0430\x0441\x043F\x0438\x0441\x0430\x043D\x0438\x0435"};

TEST(GdiplusTextTest, MeasuredStringsMatchGdiExtentsOfTheSameFaceAndPixelSize)
{
    MemoryCanvas canvas(8, 8);
    gp::Graphics graphics(canvas.Dc());
    for (const PlusFontCase& sample : kPlusFonts) {
        const gp::FontFamily family(sample.face);
        const gp::Font font(&family, sample.points, sample.style, gp::UnitPoint);
        ASSERT_TRUE(font.IsAvailable());
        // Rounded to the nearest pixel: 14 * 96 / 72 = 18.67 gives 19, and 26 points are 34.67, so
        // 35.
        const LONG pixels = std::lround(sample.points * 96 / 72);
        EXPECT_EQ(font.PixelSize(), pixels);
        // GDI reads a negative height as the em size and a positive one as the height of the whole
        // cell, so the minus sign is needed for both fonts to have the same size.
        const SelectedFont selected(canvas.Dc(), sample.face, -pixels, (sample.style & gp::FontStyleBold) ? FW_BOLD : FW_NORMAL,
            (sample.style & gp::FontStyleItalic) != 0);
        for (const std::wstring& text : kPlusTexts) {
            SIZE extent{};
            GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &extent);
            gp::RectF box;
            // A length of -1 means the text runs to its terminating zero. The origin (3, 4) must
            // not affect the size and comes back as the box's corner.
            ASSERT_EQ(graphics.MeasureString(text.c_str(), -1, &font, gp::PointF(3, 4), &box), gp::Ok);
            // GDI's extent is in whole pixels and the box in floating point, so one pixel of
            // difference is allowed.
            EXPECT_NEAR(box.Width, extent.cx, 1) << sample.points;
            EXPECT_NEAR(box.Height, extent.cy, 1) << sample.points;
            EXPECT_EQ(box.X, 3);
            EXPECT_EQ(box.Y, 4);
        }
    }
}

TEST(GdiplusTextTest, PixelFontsMeasureAsPointFontsOfTheSameSize)
{
    MemoryCanvas canvas(8, 8);
    gp::Graphics graphics(canvas.Dc());
    // 18 points are 18 * 96 / 72 = 24 pixels with nothing to round, so the two boxes must be
    // exactly equal.
    const gp::Font points(L"Arial", 18, gp::FontStyleRegular, gp::UnitPoint);
    const gp::Font pixels(L"Arial", 24, gp::FontStyleRegular, gp::UnitPixel);
    gp::RectF fromPoints;
    gp::RectF fromPixels;
    graphics.MeasureString(L"Periods", -1, &points, gp::PointF(), &fromPoints);
    graphics.MeasureString(L"Periods", -1, &pixels, gp::PointF(), &fromPixels);
    EXPECT_EQ(fromPoints.Width, fromPixels.Width);
    EXPECT_EQ(fromPoints.Height, fromPixels.Height);
}

TEST(GdiplusTextTest, NoWrapKeepsOneLineWhereWrappingBreaksTheText)
{
    MemoryCanvas canvas(8, 8);
    gp::Graphics graphics(canvas.Dc());
    const gp::Font font(L"Arial", 14);
    const wchar_t* const text = L"Monday Tuesday Wednesday";
    gp::RectF line;
    // Measured from an origin alone, with no width to wrap at, this is the reference for a single
    // line.
    graphics.MeasureString(text, -1, &font, gp::PointF(), &line);
    // Each day's name fits the width, no two do.
    const gp::RectF narrow(0, 0, 110, 200);
    gp::StringFormat noWrap(gp::StringFormatFlagsNoWrap);
    gp::RectF kept;
    graphics.MeasureString(text, -1, &font, narrow, &noWrap, &kept);
    EXPECT_EQ(kept.Height, line.Height);
    // The box is wider than the 110 pixels offered: without wrapping, the layout's width neither
    // breaks nor shortens the text.
    EXPECT_EQ(kept.Width, line.Width);
    gp::StringFormat wrapping;
    gp::RectF wrapped;
    graphics.MeasureString(text, -1, &font, narrow, &wrapping, &wrapped);
    EXPECT_EQ(wrapped.Height, 3 * line.Height);
    EXPECT_LE(wrapped.Width, 110);
}

TEST(GdiplusTextTest, WrappingLetsTheSpaceAtALinesEndHangAndCutsAWordWiderThanTheLine)
{
    MemoryCanvas canvas(8, 8);
    gp::Graphics graphics(canvas.Dc());
    const gp::Font font(L"Arial", 14);
    gp::RectF pair;
    graphics.MeasureString(L"Mon Tue", -1, &font, gp::PointF(), &pair);
    gp::RectF wrapped;
    // The rectangle is exactly as wide as the first two words, so the space after Tue has no room
    // left. It must neither push Tue to the next line nor widen the box, and Wed alone makes the
    // second line.
    graphics.MeasureString(L"Mon Tue Wed", -1, &font, gp::RectF(0, 0, pair.Width, 200), nullptr, &wrapped);
    EXPECT_EQ(wrapped.Height, 2 * pair.Height);
    EXPECT_EQ(wrapped.Width, pair.Width);

    gp::RectF cut;
    graphics.MeasureString(L"Wednesday", -1, &font, gp::RectF(0, 0, 30, 200), nullptr, &cut);
    // More than two lines' height means that the single word was broken at least twice.
    EXPECT_GT(cut.Height, 2 * pair.Height);
    EXPECT_LE(cut.Width, 30);
}

TEST(GdiplusTextTest, AlignmentsPutTheMeasuredBoxOnTheRectanglesEdges)
{
    MemoryCanvas canvas(8, 8);
    gp::Graphics graphics(canvas.Dc());
    const gp::Font font(L"Tahoma", 24, gp::FontStyleBold);
    const gp::RectF layout(10, 20, 300, 90);
    struct AlignmentCase {
        gp::StringAlignment alignment;
        gp::StringAlignment lineAlignment;
    };
    // The last case uses a different alignment on each axis, so mixing up the axes would show.
    const AlignmentCase cases[] = {{gp::StringAlignmentNear, gp::StringAlignmentNear}, {gp::StringAlignmentFar, gp::StringAlignmentFar},
        {gp::StringAlignmentCenter, gp::StringAlignmentCenter}, {gp::StringAlignmentNear, gp::StringAlignmentFar}};
    for (const AlignmentCase& sample : cases) {
        gp::StringFormat format(gp::StringFormatFlagsNoWrap | gp::StringFormatFlagsNoClip);
        format.SetAlignment(sample.alignment);
        format.SetLineAlignment(sample.lineAlignment);
        gp::RectF box;
        ASSERT_EQ(graphics.MeasureString(L"Room 12", -1, &font, layout, &format, &box), gp::Ok);
        // Indexed by the alignment's value, which relies on GDI+ numbering near 0, centre 1 and
        // far 2. The layout runs from 10 to 310, so a box 100 wide would give 10, 110 and 210.
        const double expectedX[] = {layout.X, layout.X + (layout.Width - box.Width) / 2, layout.GetRight() - box.Width};
        const double expectedY[] = {layout.Y, layout.Y + (layout.Height - box.Height) / 2, layout.GetBottom() - box.Height};
        EXPECT_NEAR(box.X, expectedX[sample.alignment], 1e-3);
        EXPECT_NEAR(box.Y, expectedY[sample.lineAlignment], 1e-3);
    }
    gp::StringFormat format;
    EXPECT_EQ(format.SetAlignment(static_cast<gp::StringAlignment>(7)), gp::InvalidParameter);
}

TEST(GdiplusTextTest, DrawnTextLandsInsideItsMeasuredBoxInTheBrushesColour)
{
    gp::Bitmap bitmap(200, 60);
    gp::Graphics graphics(&bitmap);
    graphics.SetTextRenderingHint(gp::TextRenderingHintAntiAlias);
    const gp::Font font(L"Arial", 14, gp::FontStyleBold);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap | gp::StringFormatFlagsNoClip);
    // Far on both axes puts the box in the bottom right corner, so text drawn without regard to
    // the format would land outside it.
    format.SetAlignment(gp::StringAlignmentFar);
    format.SetLineAlignment(gp::StringAlignmentFar);
    const gp::RectF layout(0, 0, 200, 60);
    gp::RectF box;
    graphics.MeasureString(L"Wednesday", -1, &font, layout, &format, &box);
    gp::SolidBrush brush(gp::Color(0xFF2060A0));
    ASSERT_EQ(graphics.DrawString(L"Wednesday", -1, &font, layout, &format, &brush), gp::Ok);
    const auto painted = PaintedPixels(bitmap);
    // Without a minimum, the checks in the loop would also pass on an empty bitmap.
    ASSERT_GT(painted.size(), 50u);
    bool partial = false;
    for (const auto& [x, y] : painted) {
        // Glyph edges may reach slightly past the measured width, so two pixels are allowed on the
        // left and right, but none above or below.
        EXPECT_GE(x, box.X - 2);
        EXPECT_LT(x, box.GetRight() + 2);
        EXPECT_GE(y, box.Y);
        EXPECT_LT(y, box.GetBottom());
        const gp::ARGB pixel = bitmap.Pixels().At(x, y);
        partial = partial || (pixel >> 24) < 255;
        // Only fully covered pixels must carry the brush's colour exactly. The others just set the
        // partial flag, which shows that edges were smoothed.
        if ((pixel >> 24) == 255) {
            EXPECT_EQ(pixel, 0xFF2060A0u);
        }
    }
    EXPECT_TRUE(partial);

    // Clipped to a layout rectangle that is too small, the text stays inside it.
    gp::Bitmap clipped(200, 60);
    gp::Graphics onClipped(&clipped);
    // Covers columns 10 to 39 and rows 10 to 21, the right and bottom edges being exclusive.
    const gp::RectF small(10, 10, 30, 12);
    onClipped.DrawString(L"Wednesday", -1, &font, small, nullptr, &brush);
    for (const auto& [x, y] : PaintedPixels(clipped)) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 40);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 22);
    }
}

}  // namespace
