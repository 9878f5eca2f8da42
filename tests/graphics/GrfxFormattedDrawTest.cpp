/*
 * Checks formatted sections pixel by pixel against plain DrawText output. A section is laid out
 * first and drawn second on one canvas, the expected strings go onto another of the same size, and
 * the two sets of pixels must be equal. For rotated text and framed backgrounds the tests probe
 * the drawn rectangle, the ink bounds or single pixels instead. The global direction and the text
 * settings are changed through scoped values, and the font cache is emptied after each test.
 */
#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestFonts.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kDrawWidth = 120;
constexpr int kDrawHeight = 60;
constexpr COLORREF kDrawInk = RGB(0, 0, 160);

struct Expected {
    const wchar_t* text;
    RECT rect;
    UINT flags;
};

class GrfxFormattedDraw : public ::testing::Test {
protected:
    void TearDown() override { DeleteAllFonts(); }

    CGrfxFormattedTextSection Section(const CString& text, const wchar_t* face = L"Tahoma") const
    {
        return CGrfxFormattedTextSection(text, GetGrfxFont(100, face, false, false, false, false, 0), CDataColor(kDrawInk), 1, 0,
            CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false, false);
    }
    // The section measured and drawn in the rectangle on a canvas of its own.
    static void Draw(CGrfxFormattedTextSection& section, FrameworkCanvas& canvas, const CRect& rect, UINT flags,
        int angle = 0)
    {
        // The DT_CALCRECT pass lays the lines out without drawing. The second call gets the same
        // rectangle, flags and angle, so that the picture belongs to that layout.
        section.DrawOrMeasure(&canvas.dc, rect, flags | DT_CALCRECT, angle, -1);
        section.DrawOrMeasure(&canvas.dc, rect, flags, angle, -1);
    }
    // The strings drawn by DrawText, one line each, in the section's font and colour.
    static std::vector<std::uint32_t> Drawn(const CGrfxFormattedTextSection& section, const std::vector<Expected>& strings)
    {
        FrameworkCanvas canvas(kDrawWidth, kDrawHeight);
        CFont* previous = canvas.dc.SelectObject(&section.font->screenFont);
        canvas.dc.SetTextColor(kDrawInk);
        canvas.dc.SetBkMode(TRANSPARENT);
        for (const Expected& each : strings) {
            RECT rect = each.rect;
            canvas.dc.DrawText(each.text, -1, &rect, each.flags | DT_SINGLELINE | DT_NOPREFIX);
        }
        canvas.dc.SelectObject(previous);
        return canvas.Pixels();
    }
    static COLORREF ColourAt(const MemoryCanvas& canvas, int x, int y)
    {
        // A canvas pixel holds red in the highest of its three colour bytes, a COLORREF in the
        // lowest: RGB(200, 160, 40) is 0xC8A028 on the canvas and 0x28A0C8 as a COLORREF.
        const std::uint32_t pixel = canvas.At(x, y);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    static int Width(FrameworkCanvas& canvas, CGrfxFont* font, const CString& text)
    {
        CFont* previous = canvas.dc.SelectObject(&font->screenFont);
        const int width = canvas.dc.GetTextExtent(text).cx;
        canvas.dc.SelectObject(previous);
        return width;
    }
};

TEST_F(GrfxFormattedDraw, LinesStandWhereDrawTextPutsTheSameStrings)
{
    struct Case {
        const wchar_t* text;
        UINT flags;
        bool rightToLeftUi;
        std::vector<Expected> expected;
    };
    // Height of one line in the section's font, measured and not assumed, since the second line of
    // a case is expected at 5 + line.
    const int line = [] {
        FrameworkCanvas canvas(1, 1);
        CFont* previous = canvas.dc.SelectObject(&GetGrfxFont(100, L"Tahoma", false, false, false, false, 0)->screenFont);
        const int height = canvas.dc.GetTextExtent(L"x", 1).cy;
        canvas.dc.SelectObject(previous);
        return height;
    }();
    // Text keeps one pixel clear of the edge it is aligned to. A right-to-left interface moves it
    // one pixel left, so the left start goes from 1 to 0 and the right edge from 119 to 118. A bar
    // in the text breaks the line, and with DT_END_ELLIPSIS the last line gets the ellipsis
    // character even though "12" has room.
    const Case cases[] = {
        {L"Maths", 0, false, {{L"Maths", {1, 5, kDrawWidth, kDrawHeight}, 0}}},
        {L"Maths", 0, true, {{L"Maths", {0, 5, kDrawWidth, kDrawHeight}, 0}}},
        {L"Maths", DT_RIGHT, false, {{L"Maths", {0, 5, kDrawWidth - 1, kDrawHeight}, DT_RIGHT}}},
        {L"Maths", DT_RIGHT, true, {{L"Maths", {0, 5, kDrawWidth - 2, kDrawHeight}, DT_RIGHT}}},
        {L"Maths", DT_CENTER, false, {{L"Maths", {1, 5, kDrawWidth - 1, kDrawHeight}, DT_CENTER}}},
        {L"Room|12", DT_RIGHT, false,
            {{L"Room", {0, 5, kDrawWidth - 1, kDrawHeight}, DT_RIGHT}, {L"12", {0, 5 + line, kDrawWidth - 1, kDrawHeight}, DT_RIGHT}}},
        {L"Room|12", DT_END_ELLIPSIS, false, {{L"Room", {1, 5, kDrawWidth, kDrawHeight}, 0}, {L"12\x2026", {1, 5 + line, kDrawWidth, kDrawHeight}, 0}}},
    };
    for (const Case& c : cases) {
        const ScopedValue direction(g_bRightToLeft, c.rightToLeftUi);
        CGrfxFormattedTextSection section = Section(c.text);
        FrameworkCanvas canvas(kDrawWidth, kDrawHeight);
        canvas.dc.SetBkMode(TRANSPARENT);
        Draw(section, canvas, CRect(0, 5, kDrawWidth, kDrawHeight), c.flags);
        EXPECT_EQ(canvas.Pixels(), Drawn(section, c.expected)) << c.text << " " << c.flags << " " << c.rightToLeftUi;
    }
}

TEST_F(GrfxFormattedDraw, AnAddedHyphenStandsInPlaceOfTheCharacterThatMoved)
{
    CGrfxFormattedTextSection section = Section(L"Abcdefghij", L"DejaVu Sans Mono");
    FrameworkCanvas canvas(kDrawWidth, kDrawHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    const int character = Width(canvas, section.font, L"x");
    const int line = 14;
    // Six cells are available for ten letters, plus one pixel at each side. The hyphen needs the
    // sixth cell, so f moves down: "Abcde-" and "fghij".
    Draw(section, canvas, CRect(0, 0, 6 * character + 2, 2 * line + 10), 0);
    ASSERT_EQ(section.lines.size(), 2u);
    // The top of the second line comes from the layout, as the 14 above only serves to make the
    // rectangle tall enough.
    const int top = section.lines[1].y;
    EXPECT_EQ(canvas.Pixels(), Drawn(section, {{L"Abcde-", {1, 0, kDrawWidth, kDrawHeight}, 0}, {L"fghij", {1, top, kDrawWidth, kDrawHeight}, 0}}));
    EXPECT_EQ(CRect(section.drawnRect), CRect(1, 0, 1 + 6 * character, top + section.lines[1].height))
        << "the union of the drawn boxes";
}

TEST_F(GrfxFormattedDraw, RotatedLinesStandInTheirBoxesAlongTheRectangle)
{
    struct Case {
        int angle;
        UINT flags;
        bool atEnd;  // the line ends at the rectangle's far end rather than at its start
    };
    for (const Case& c : {Case{90, 0, false}, Case{90, DT_BOTTOM, true}, Case{270, 0, false}, Case{270, DT_BOTTOM, true}}) {
        CGrfxFormattedTextSection section = Section(L"abc", L"DejaVu Sans Mono");
        // The font has to carry the angle too, because GDI turns the glyphs by the font's
        // escapement, while the angle given to Draw is for the layout.
        section.font = GetGrfxFont(100, L"DejaVu Sans Mono", false, false, false, false, c.angle);
        FrameworkCanvas canvas(kDrawWidth, kDrawHeight);
        canvas.dc.SetBkMode(TRANSPARENT);
        const CRect rect(20, 5, 60, 55);
        Draw(section, canvas, rect, c.flags, c.angle);
        ASSERT_EQ(section.lines.size(), 1u);
        const CGrfxFormattedRenderedLine& piece = section.lines[0];
        // Upward text starts below the top, downward text at it.
        const int start = c.atEnd ? rect.bottom - 1 - piece.advance : rect.top + (c.angle == 90 ? 1 : 0);
        // The line's height becomes the box's width and its advance the box's height. Upward text
        // stands at the left edge, from x 20; downward text at the right, ending at 61, one past
        // the edge of 60. At the start the boxes begin at y 6 and 5, and at the far end both stop
        // at 54.
        const CRect expected = c.angle == 90 ? CRect(rect.left, start, rect.left + piece.height, start + piece.advance)
                                             : CRect(rect.right + 1 - piece.height, start, rect.right + 1, start + piece.advance);
        EXPECT_EQ(CRect(section.drawnRect), expected) << c.angle << " " << c.flags;
        const std::optional<RECT> ink = InkBounds(canvas);
        ASSERT_TRUE(ink) << c.angle;
        CRect inside;
        // Intersecting the ink with the box leaves it unchanged only when no glyph pixel lies
        // outside.
        inside.IntersectRect(&*ink, &expected);
        EXPECT_EQ(inside, CRect(*ink)) << c.angle << " " << c.flags << ": the glyphs lie in the box";
        EXPECT_GT(ink->bottom - ink->top, ink->right - ink->left) << "the text runs along the height";
    }
}

TEST_F(GrfxFormattedDraw, ABackgroundIsFramedOncePerUnitOfTheFrameThickness)
{
    constexpr COLORREF kBack = RGB(200, 160, 40);
    const COLORREF frame = BlendColor(kBack, RGB(0, 0, 0), 50);
    for (const int thickness : {1, 2, 3}) {
        const ScopedValue frames(GetGrfxTextSettings().frameThickness, thickness);
        CGrfxFormattedTextSection section = Section(L"Maths");
        section.backColor = CDataColor(kBack);
        FrameworkCanvas canvas(kDrawWidth, kDrawHeight);
        Draw(section, canvas, CRect(0, 0, kDrawWidth, kDrawHeight), 0);
        // Last row of the box: it begins at row 1, so a section measured 16 high is filled from
        // row 1 to 14 and leaves row 15 untouched.
        const int bottom = section.measuredSize.cy - 2;
        // Each ring lies one pixel further in than the one before. At thickness 3 the left side
        // takes columns 1 to 3 and the right side 118 to 116, so the background first shows at
        // column 4.
        for (int ring = 0; ring < thickness; ++ring) {
            EXPECT_EQ(ColourAt(canvas, 1 + ring, bottom / 2), frame) << thickness << " ring " << ring;
            EXPECT_EQ(ColourAt(canvas, kDrawWidth - 2 - ring, bottom / 2), frame);
            EXPECT_EQ(ColourAt(canvas, 60, 1 + ring), frame);
            EXPECT_EQ(ColourAt(canvas, 60, bottom - ring), frame);
        }
        EXPECT_EQ(ColourAt(canvas, 1 + thickness, bottom / 2), kBack) << thickness;
        EXPECT_EQ(canvas.At(0, bottom / 2), 0u) << "the box lies one pixel inside the rectangle";
        EXPECT_EQ(canvas.At(60, bottom + 1), 0u) << "the box is as high as the text measured";
    }
}

TEST_F(GrfxFormattedDraw, RightToLeftSectionsReadTheSameOnMirroredAndPlainContexts)
{
    const ScopedValue direction(g_bRightToLeft, true);
    CGrfxFormattedTextSection section = Section(L"\x05E9\x05DC\x05D5\x05DD 12");
    section.rightToLeft = true;
    FrameworkCanvas plain(kDrawWidth, kDrawHeight);
    plain.dc.SetBkMode(TRANSPARENT);
    plain.dc.SetTextAlign(TA_RTLREADING);
    Draw(section, plain, CRect(0, 0, kDrawWidth, kDrawHeight), 0);
    EXPECT_EQ(plain.dc.GetTextAlign(), TA_RTLREADING) << "put back";
    EXPECT_EQ(plain.Pixels(), Drawn(section, {{section.text, {0, 0, kDrawWidth, kDrawHeight}, 0}}))
        << "the text's own order, not turned round again";

    FrameworkCanvas mirrored(kDrawWidth, kDrawHeight);
    mirrored.dc.SetBkMode(TRANSPARENT);
    // LAYOUT_RTL turns the x axis round, so left 0 of the section is the right edge of the canvas.
    // A box 40 wide is therefore expected from x 80 to 120, with the glyphs themselves not
    // mirrored.
    mirrored.dc.SetLayout(LAYOUT_RTL);
    Draw(section, mirrored, CRect(0, 0, kDrawWidth, kDrawHeight), 0);
    EXPECT_EQ(mirrored.dc.GetLayout(), LAYOUT_RTL);
    const int width = section.lines[0].boxWidth;
    EXPECT_EQ(mirrored.Pixels(), Drawn(section, {{section.text, {kDrawWidth - width, 0, kDrawWidth, kDrawHeight}, 0}}))
        << "at the mirrored place, reading as on the plain context";
}

}  // namespace
