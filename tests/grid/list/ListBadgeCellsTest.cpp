/*
 * Draws the list's small picture cells (colour swatch, state, violation badge, triangle and packed
 * icon) and checks the result pixel by pixel. Each drawing test makes a control on the fixture's
 * list, describes the cell by a style from BadgeStyle and draws into kBadgeCell on a canvas filled
 * with kGround, so whatever differs from that ground was drawn. Two results also hang on state
 * outside the style: the program's reading direction and the list's transparent background.
 */
#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlState.h"
#include "grid/list/ListCtrlTriangle.h"
#include "grid/list/ListCtrlViolation.h"

#include "graphics/GrfxColors.h"
#include "graphics/theme/ThemeColors.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A colour that none of the cells here draws, so a pixel that still has it was left untouched.
constexpr COLORREF kGround = RGB(1, 2, 3);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 150, 0);
// 100 by 20 pixels and away from the canvas's origin, so drawing that ignores the cell's position
// shows up.
const CRect kBadgeCell(20, 20, 120, 40);

CGXStyle BadgeStyle(const CString& value, UINT alignment = DT_LEFT)
{
    CGXStyle style;
    style.m_value = value;
    style.m_interior = CGXInterior{kPaper};
    style.m_horizontalAlignment = alignment;
    return style;
}

// A gradient's ends, which its bands may leave a few steps off the colour.
bool Near(COLORREF drawn, COLORREF colour)
{
    // Each channel may differ by up to 8 in either direction. The channel values are widened to
    // int before the subtraction, so a negative difference is handled by abs.
    return std::abs(GetRValue(drawn) - GetRValue(colour)) <= 8 && std::abs(GetGValue(drawn) - GetGValue(colour)) <= 8
           && std::abs(GetBValue(drawn) - GetBValue(colour)) <= 8;
}

int CountOf(const GridCanvas& canvas, COLORREF colour)
{
    int count = 0;
    for (int y = kBadgeCell.top; y < kBadgeCell.bottom; ++y)
        for (int x = kBadgeCell.left; x < kBadgeCell.right; ++x)
            count += canvas.At(x, y) == colour;
    return count;
}

using ListBadgeCellsTest = ListViewFixture;

TEST_F(ListBadgeCellsTest, AColourCellOfBlackOrWhiteDrawsNothing)
{
    CListCtrlColor control(m_list);
    // The value is a decimal colour number: 0 is black and 16777215, that is 255 in all three
    // channels, is white. A list of just these two, text that is no number and an empty value draw
    // nothing either.
    for (const wchar_t* value : {L"0", L"16777215", L"0,16777215", L"x", L""}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, BadgeStyle(value));
        EXPECT_TRUE(canvas.Ink().IsRectEmpty()) << static_cast<const char*>(CStringA(value));
    }
    // The size is asked for with no device context.
    EXPECT_EQ(control.CalcSize(nullptr, 1, 1, BadgeStyle(L"255"), false), CSize(30, 10));
}

TEST_F(ListBadgeCellsTest, AColourSwatchIsAtMostThirtyPixelsPlacedByTheAlignment)
{
    CListCtrlColor control(m_list);
    // The cell wants the colour as decimal text; RGB(0, 150, 0) is 150 * 256 = 38400.
    const CString green = CString(std::to_wstring(kGreen).c_str());
    struct Case {
        UINT alignment;
        // Where the frame starts. On the left it is 20 + 1 = 21; centred it is 54, as 54 to 86 has
        // the cell's middle 70; on the right it is 120 - 33 = 87, so the frame ends at 119, a
        // pixel short of the cell.
        int left;
    };
    // The frame stands a pixel outside the swatch; the centred one is in the middle of the cell.
    for (const Case& c : {Case{DT_LEFT, kBadgeCell.left + 1}, Case{DT_CENTER, 54}, Case{DT_RIGHT, kBadgeCell.right - 33}}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, BadgeStyle(green, c.alignment));
        const CRect ink = canvas.Ink();
        EXPECT_EQ(ink.left, c.left) << c.alignment;
        // Thirty pixels of swatch and one of frame on either side.
        EXPECT_EQ(ink.Width(), 32) << c.alignment;
        EXPECT_EQ(ink.top, kBadgeCell.top + 2);
        EXPECT_EQ(ink.bottom, kBadgeCell.bottom - 2);
        // No corner pixels; one colour runs to its lighter variant.
        EXPECT_EQ(canvas.At(ink.left, ink.top), kGround);
        EXPECT_EQ(canvas.At(ink.left, ink.top + 1), kGreen);
        // Sampled one column inside the frame at both ends. The rectangle's right is exclusive, so
        // right - 1 is the frame and right - 2 the swatch's last column.
        EXPECT_TRUE(Near(canvas.At(ink.left + 1, ink.top + 3), kGreen));
        EXPECT_TRUE(Near(canvas.At(ink.right - 2, ink.top + 3), LightenColor(kGreen)));
    }
}

TEST_F(ListBadgeCellsTest, AWhiteOrInteriorlessStateIsPlainWhite)
{
    CListCtrlState control(m_list);
    CGXStyle none = BadgeStyle(L"");
    // The second style has no interior at all, which must give the same white as an interior of
    // white.
    none.m_interior.reset();
    for (const CGXStyle& style : {BadgeStyle(L""), none}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
        // The drawn area equals the cell, so the white is really painted over the ground and
        // nothing spills outside.
        EXPECT_EQ(canvas.Ink(), kBadgeCell);
        EXPECT_EQ(canvas.At(kBadgeCell.left, kBadgeCell.top), kPaper);
        EXPECT_EQ(canvas.At(kBadgeCell.right - 1, kBadgeCell.bottom - 1), kPaper);
    }
}

TEST_F(ListBadgeCellsTest, AStateDarkensAwayFromWhereTheLanguageStarts)
{
    CListCtrlState control(m_list);
    CGXStyle style = BadgeStyle(L"");
    style.m_interior = CGXInterior{kGreen};
    // Not the gradient's own end but the base of the cell's last column, which is blended towards
    // black once more below.
    const COLORREF darker = BlendColor(kGreen, RGB(0, 0, 0), 40);
    for (const bool rightToLeft : {false, true}) {
        // The direction is a setting of the whole program, so it is changed through a scoped
        // object, one for each round.
        ScopedSetting<bool> direction(g_bRightToLeft, rightToLeft);
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
        // The gradient is sampled up to right - 2 because the last column, right - 1, is a
        // separate line. That line stays on the right in both directions, while the gradient's
        // start changes sides.
        const int start = rightToLeft ? kBadgeCell.right - 2 : kBadgeCell.left;
        const int end = rightToLeft ? kBadgeCell.left : kBadgeCell.right - 2;
        EXPECT_EQ(canvas.At(start, kBadgeCell.top + 5), kGreen) << rightToLeft;
        EXPECT_NE(canvas.At(end, kBadgeCell.top + 5), kGreen) << rightToLeft;
        EXPECT_EQ(canvas.At(kBadgeCell.right - 1, kBadgeCell.top + 5), BlendColor(darker, RGB(0, 0, 0), 25));
    }
}

TEST_F(ListBadgeCellsTest, AViolationBadgeRunsFromTheTextColourToItsOwn)
{
    CListCtrlViolation control(m_list);
    CGXStyle style = BadgeStyle(L"");
    style.m_textColour = kGreen;
    // The badge takes its colours from two places: the text colour gives the start of the gradient
    // and the item data its end.
    style.m_itemData = CGXItemData::Colour(RGB(0, 0, 200));
    GridCanvas empty(kGround);
    // With an empty value only the interior is painted, over the whole cell; the badge needs a
    // text.
    control.Draw(empty.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_EQ(empty.Ink(), kBadgeCell);
    EXPECT_EQ(empty.At(kBadgeCell.left + 5, kBadgeCell.top + 5), kPaper);

    style.m_value = CString(L"3");
    GridCanvas badge(kGround);
    control.Draw(badge.Dc(), kBadgeCell, 1, 1, style);
    // The frame stands 2 pixels inside the cell in a darker start colour, and the gradient begins
    // 1 pixel further in. On the other side right - 5 is still gradient, and at right - 3 the
    // paper shows again.
    EXPECT_EQ(badge.At(kBadgeCell.left + 2, kBadgeCell.top + 2), DarkenColor(kGreen));
    EXPECT_TRUE(Near(badge.At(kBadgeCell.left + 3, kBadgeCell.top + 3), kGreen));
    EXPECT_TRUE(Near(badge.At(kBadgeCell.right - 5, kBadgeCell.top + 3), RGB(0, 0, 200)));
    EXPECT_EQ(badge.At(kBadgeCell.right - 3, kBadgeCell.top + 3), kPaper);
}

TEST_F(ListBadgeCellsTest, ATriangleIsLeftOutOfATransparentGrid)
{
    CListCtrlTriangle control(m_list);
    CGXStyle style = BadgeStyle(L"");
    // The triangle's colour comes from the pen of the left border.
    style.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, kGreen};
    GridCanvas drawn(kGround);
    control.Draw(drawn.Dc(), kBadgeCell, 1, 1, style);
    // The lower left corner is covered, while a point 15 pixels along the top still shows the
    // paper, so the shape is not a filled rectangle.
    EXPECT_EQ(drawn.At(kBadgeCell.left + 2, kBadgeCell.bottom - 3), kGreen);
    EXPECT_EQ(drawn.At(kBadgeCell.left + 15, kBadgeCell.top + 2), kPaper);

    // The style is the same as before, so this flag alone makes the difference. Not even the
    // interior is painted then.
    m_list->GetParam().m_bTransparentBackground = true;
    GridCanvas transparent(kGround);
    control.Draw(transparent.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_TRUE(transparent.Ink().IsRectEmpty());
}

TEST_F(ListBadgeCellsTest, APackedCodeSelectsAGlyphPerField)
{
    using Glyphs = CListCtrlIcon::Glyphs;
    // The code is negative, and each hexadecimal digit of its magnitude is a field. In 0x2013 the
    // lowest digit 3 gives glyph 3, the next digit 1 gives glyph 14, the third is 0 and gives no
    // icon, and the highest digit 2 gives glyph 3. A field without a glyph is -1, and no icon is
    // 0. Digits are looked up and not computed: 1 and D in the lowest place both give glyph 0.
    struct Case {
        int packed;
        Glyphs glyphs;
    };
    for (const Case& c : {Case{-0x2013, {3, 14, 3, 0}}, Case{-0x0001, {0, -1, -1, 0}}, Case{-0x000B, {1, -1, -1, 0}},
             Case{-0x000C, {11, -1, -1, 0}}, Case{-0x000D, {0, -1, -1, 0}}, Case{-0x0020, {-1, 0, -1, 0}},
             Case{-0x0030, {-1, 5, -1, 0}}, Case{-0x00C0, {-1, 1, -1, 0}}, Case{-0x00F0, {-1, 4, -1, 0}},
             Case{-0xC000, {-1, -1, 13, 0}}, Case{-0xD000, {-1, -1, 0, 0}}, Case{-0xF000, {-1, -1, 2, 0}},
             Case{-0x0100, {-1, -1, -1, 20698}}, Case{-0x0200, {-1, -1, -1, 20699}}, Case{-0x0300, {-1, -1, -1, 0}}})
        EXPECT_EQ(CListCtrlIcon::Decode(c.packed), c.glyphs) << std::hex << -c.packed;
}

// The program's own glyph bitmaps and icons, their mask's grey left out.
TEST_F(ListBadgeCellsTest, EachFieldDrawsItsGlyphOfTheProgramsPictures)
{
    CListCtrlIcon control(m_list);
    struct Case {
        int packed;
        CRect area;
    };
    // The pictures are 16 pixels high and centred in the cell: (20 + 40) / 2 - 8 = 22, so they
    // reach from 22 to 38.
    const int top = (kBadgeCell.top + kBadgeCell.bottom) / 2 - 8;
    const int left = kBadgeCell.left;
    for (const Case& c : {Case{-0x0003, CRect(left, top, left + 14, top + 16)},
             Case{-0x3000, CRect(left + 1, top, left + 23, top + 16)},
             Case{-0x0100, CRect(left + 12, kBadgeCell.top, kBadgeCell.right - 1, kBadgeCell.bottom)},
             Case{-0x0200, CRect(left + 12, kBadgeCell.top, kBadgeCell.right - 1, kBadgeCell.bottom)}}) {
        CGXStyle style = BadgeStyle(L"");
        style.m_itemData = CGXItemData::Integer(c.packed);
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
        // One count is of pixels unlike the list's background, to show that a picture is there;
        // the other is of the mask's grey, which must not appear at all.
        int drawn = 0;
        int mask = 0;
        for (int y = c.area.top; y < c.area.bottom; ++y) {
            for (int x = c.area.left; x < c.area.right; ++x) {
                drawn += canvas.At(x, y) != GetThemeColor(THEME_LIST_BACK);
                mask += canvas.At(x, y) == RGB(192, 192, 192);
            }
        }
        // A lower bound is enough here: the picture has to show in its area, and its exact pixels
        // are left open.
        EXPECT_GT(drawn, 20) << std::hex << -c.packed;
        EXPECT_EQ(mask, 0) << std::hex << -c.packed;
    }
}

TEST_F(ListBadgeCellsTest, APackedCodeShowsNoText)
{
    CListCtrlIcon control(m_list);
    // The text is set on purpose, to show that a code other than 0 keeps it from being drawn.
    CGXStyle style = BadgeStyle(L"Text");
    style.m_textColour = RGB(0, 0, 0);
    style.m_itemData = CGXItemData::Integer(-0x2013);
    GridCanvas canvas(kGround);
    control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
    // Starts 30 pixels in, to the right of the glyphs, and stops before the cell's last column,
    // which holds a line in its own colour.
    for (int x = kBadgeCell.left + 30; x < kBadgeCell.right - 1; ++x)
        EXPECT_EQ(canvas.At(x, kBadgeCell.top + 10), GetThemeColor(THEME_LIST_BACK)) << x;
    EXPECT_EQ(canvas.At(kBadgeCell.right - 1, kBadgeCell.top + 10), GetThemeColor(THEME_LINE));

    // Code 0 is the text alone, a pixel short of the cell's right edge.
    style.m_itemData = CGXItemData::Integer(0);
    GridCanvas text(kGround);
    control.Draw(text.Dc(), kBadgeCell, 1, 1, style);
    // The reference picture: the kit's plain text control draws the same style into a rectangle
    // one pixel narrower. The last column is left out of the comparison, as only the icon
    // control's rectangle includes it.
    GridCanvas kit(kGround);
    CGXStatic(m_list).Draw(kit.Dc(), CRect(kBadgeCell.left, kBadgeCell.top, kBadgeCell.right - 1, kBadgeCell.bottom),
        1, 1, style);
    int differing = 0;
    for (int y = kBadgeCell.top; y < kBadgeCell.bottom; ++y)
        for (int x = kBadgeCell.left; x < kBadgeCell.right - 1; ++x)
            differing += text.At(x, y) != kit.At(x, y);
    EXPECT_EQ(differing, 0);
    // The text was drawn.
    EXPECT_LT(CountOf(text, kPaper), (kBadgeCell.Width() - 1) * kBadgeCell.Height());
}

}  // namespace
