#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlState.h"
#include "grid/list/ListCtrlTriangle.h"
#include "grid/list/ListCtrlViolation.h"

#include "graphics/GrfxColors.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kGround = RGB(1, 2, 3);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 150, 0);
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
    return std::abs(GetRValue(drawn) - GetRValue(colour)) <= 8 && std::abs(GetGValue(drawn) - GetGValue(colour)) <= 8
           && std::abs(GetBValue(drawn) - GetBValue(colour)) <= 8;
}

using ListBadgeCellsTest = ListViewFixture;

TEST_F(ListBadgeCellsTest, AColourCellOfBlackOrWhiteDrawsNothing)
{
    CListCtrlColor control(m_list);
    for (const wchar_t* value : {L"0", L"16777215", L"0,16777215", L"x", L""}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, BadgeStyle(value));
        EXPECT_TRUE(canvas.Ink().IsRectEmpty()) << static_cast<const char*>(CStringA(value));
    }
    EXPECT_EQ(control.CalcSize(nullptr, 1, 1, BadgeStyle(L"255"), false), CSize(30, 10));
}

TEST_F(ListBadgeCellsTest, AColourSwatchIsAtMostThirtyPixelsPlacedByTheAlignment)
{
    CListCtrlColor control(m_list);
    const CString green = CString(std::to_wstring(kGreen).c_str());
    struct Case {
        UINT alignment;
        int left;
    };
    // The frame stands a pixel outside the swatch; the centred one is in the middle of the cell.
    for (const Case& c : {Case{DT_LEFT, kBadgeCell.left + 1}, Case{DT_CENTER, 54}, Case{DT_RIGHT, kBadgeCell.right - 33}}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, BadgeStyle(green, c.alignment));
        const CRect ink = canvas.Ink();
        EXPECT_EQ(ink.left, c.left) << c.alignment;
        EXPECT_EQ(ink.Width(), 32) << c.alignment;
        EXPECT_EQ(ink.top, kBadgeCell.top + 2);
        EXPECT_EQ(ink.bottom, kBadgeCell.bottom - 2);
        // No corner pixels; one colour runs to its lighter variant.
        EXPECT_EQ(canvas.At(ink.left, ink.top), kGround);
        EXPECT_EQ(canvas.At(ink.left, ink.top + 1), kGreen);
        EXPECT_TRUE(Near(canvas.At(ink.left + 1, ink.top + 3), kGreen));
        EXPECT_TRUE(Near(canvas.At(ink.right - 2, ink.top + 3), LightenColor(kGreen)));
    }
}

TEST_F(ListBadgeCellsTest, AWhiteOrInteriorlessStateIsPlainWhite)
{
    CListCtrlState control(m_list);
    CGXStyle none = BadgeStyle(L"");
    none.m_interior.reset();
    for (const CGXStyle& style : {BadgeStyle(L""), none}) {
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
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
    const COLORREF darker = BlendColor(kGreen, RGB(0, 0, 0), 40);
    for (const bool rightToLeft : {false, true}) {
        ScopedSetting<bool> direction(g_bRightToLeft, rightToLeft);
        GridCanvas canvas(kGround);
        control.Draw(canvas.Dc(), kBadgeCell, 1, 1, style);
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
    style.m_itemData = CGXItemData::Colour(RGB(0, 0, 200));
    GridCanvas empty(kGround);
    control.Draw(empty.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_EQ(empty.Ink(), kBadgeCell);
    EXPECT_EQ(empty.At(kBadgeCell.left + 5, kBadgeCell.top + 5), kPaper);

    style.m_value = CString(L"3");
    GridCanvas badge(kGround);
    control.Draw(badge.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_EQ(badge.At(kBadgeCell.left + 2, kBadgeCell.top + 2), DarkenColor(kGreen));
    EXPECT_TRUE(Near(badge.At(kBadgeCell.left + 3, kBadgeCell.top + 3), kGreen));
    EXPECT_TRUE(Near(badge.At(kBadgeCell.right - 5, kBadgeCell.top + 3), RGB(0, 0, 200)));
    EXPECT_EQ(badge.At(kBadgeCell.right - 3, kBadgeCell.top + 3), kPaper);
}

TEST_F(ListBadgeCellsTest, ATriangleIsLeftOutOfATransparentGrid)
{
    CListCtrlTriangle control(m_list);
    CGXStyle style = BadgeStyle(L"");
    style.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, kGreen};
    GridCanvas drawn(kGround);
    control.Draw(drawn.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_EQ(drawn.At(kBadgeCell.left + 2, kBadgeCell.bottom - 3), kGreen);
    EXPECT_EQ(drawn.At(kBadgeCell.left + 15, kBadgeCell.top + 2), kPaper);

    m_list->GetParam().m_bTransparentBackground = true;
    GridCanvas transparent(kGround);
    control.Draw(transparent.Dc(), kBadgeCell, 1, 1, style);
    EXPECT_TRUE(transparent.Ink().IsRectEmpty());
}

}  // namespace
