#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridStatic.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace grid_static_test {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// Where the cells are drawn in the canvas.
const CRect kCell(10, 10, 110, 50);

// A static control whose text of a value differs from the value, as a formatting one's does.
class FormattingStatic : public CGXStatic {
public:
    using CGXStatic::CGXStatic;
    bool GetControlText(CString& text, int, int, const CString*, const CGXStyle&) override
    {
        text = L"WWWWWWWWWW";
        return true;
    }
};

CGXStyle Text(const wchar_t* value)
{
    CGXStyle style;
    style.m_value = CString(value);
    style.m_textColour = RGB(0, 0, 0);
    return style;
}

class GridStaticTest : public ::testing::Test {
protected:
    // What the static control draws of the cell into a canvas of its own.
    CRect Drawn(const CGXStyle& style, const CRect& cell = kCell) { return DrawnOn(m_canvas, style, cell); }
    CRect DrawnOn(GridCanvas& canvas, const CGXStyle& style, const CRect& cell = kCell)
    {
        m_static.Draw(canvas.Dc(), cell, 1, 1, style);
        return canvas.Ink();
    }

    CGXGridCore m_grid;
    CGXStatic m_static{&m_grid};
    GridCanvas m_canvas;
};

TEST_F(GridStaticTest, PlacesTheTextByTheStylesAlignment)
{
    struct Case {
        UINT horizontal;
        UINT vertical;
        const char* what;
    };
    const Case cases[] = {
        {DT_LEFT, DT_TOP, "left top"},
        {DT_CENTER, DT_VCENTER, "centre"},
        {DT_RIGHT, DT_BOTTOM, "right bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridCanvas canvas;
        CGXStyle style = Text(L"HH");
        style.m_horizontalAlignment = c.horizontal;
        style.m_verticalAlignment = c.vertical;
        const CRect ink = DrawnOn(canvas, style);
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_TRUE(kCell.left <= ink.left && ink.right <= kCell.right && kCell.top <= ink.top && ink.bottom <= kCell.bottom);
        const int slackX = kCell.Width() - ink.Width();
        const int slackY = kCell.Height() - ink.Height();
        const int fromLeft = ink.left - kCell.left;
        const int fromTop = ink.top - kCell.top;
        switch (c.horizontal) {
        case DT_LEFT: EXPECT_LE(fromLeft, 4); break;
        case DT_CENTER: EXPECT_LE(std::abs(2 * fromLeft - slackX), 4); break;
        default: EXPECT_LE(slackX - fromLeft, 4);
        }
        // The font's leading lies above the capitals, its descent below them.
        switch (c.vertical) {
        case DT_TOP: EXPECT_LE(fromTop, 6); break;
        case DT_VCENTER: EXPECT_LE(std::abs(2 * fromTop - slackY), 8); break;
        default: EXPECT_LE(slackY - fromTop, 6);
        }
    }
}

TEST_F(GridStaticTest, AWrappedTextBreaksAtWordsAndAnotherKeepsToOneLine)
{
    CGXStyle style = Text(L"HH HH HH HH HH");
    style.m_verticalAlignment = DT_TOP;
    const CRect narrow(10, 10, 40, 190);
    const CRect oneLine = Drawn(style, narrow);
    GridCanvas wrapped;
    style.m_wrapText = true;
    const CRect lines = DrawnOn(wrapped, style, narrow);
    ASSERT_FALSE(oneLine.IsRectEmpty());
    EXPECT_GE(lines.Height(), 4 * oneLine.Height());
    EXPECT_LE(lines.right, narrow.right);
}

TEST_F(GridStaticTest, PaintsTheInteriorUnlessItIsHollow)
{
    for (const bool hollow : {false, true}) {
        SCOPED_TRACE(hollow ? "hollow" : "filled");
        GridCanvas canvas(kRed);
        CGXStyle style;
        style.m_interior = CGXInterior{kBlue, hollow};
        DrawnOn(canvas, style);
        EXPECT_EQ(canvas.At(kCell.left, kCell.top), hollow ? kRed : kBlue);
        EXPECT_EQ(canvas.At(kCell.right - 1, kCell.bottom - 1), hollow ? kRed : kBlue);
        EXPECT_EQ(canvas.At(kCell.right, kCell.bottom), kRed);
    }
}

TEST_F(GridStaticTest, ATurnedFontDrawsTheTextUpright)
{
    CGXStyle style = Text(L"HHHHHHHH");
    style.m_horizontalAlignment = DT_CENTER;
    const CRect tall(10, 10, 60, 190);
    const CRect level = Drawn(style, CRect(10, 10, 190, 60));
    for (const int orientation : {900, 2700}) {
        SCOPED_TRACE(orientation);
        GridCanvas canvas;
        style.m_fontOrientation = orientation;
        const CRect turned = DrawnOn(canvas, style, tall);
        ASSERT_FALSE(turned.IsRectEmpty());
        EXPECT_GT(turned.Height(), 2 * turned.Width());
        EXPECT_LE(std::abs(turned.Height() - level.Width()), 3);
        EXPECT_LE(std::abs(turned.CenterPoint().y - tall.CenterPoint().y), 3);
        EXPECT_TRUE(tall.left <= turned.left && turned.right <= tall.right);
    }
}

TEST_F(GridStaticTest, ATextNamingAPooledBitmapShowsTheBitmapWhereTheAlignmentPutsIt)
{
    auto bitmap = std::make_unique<CBitmap>();
    ASSERT_TRUE(bitmap->CreateBitmap(6, 4, 1, 32, nullptr));
    {
        CDC painter;
        ASSERT_TRUE(painter.CreateCompatibleDC(nullptr));
        CBitmap* const before = painter.SelectObject(bitmap.get());
        painter.FillSolidRect(0, 0, 6, 4, kRed);
        painter.SelectObject(before);
    }
    ASSERT_TRUE(m_grid.RegisterBitmap(CString(L"#flag"), std::move(bitmap)));
    CGXStyle style = Text(L"#flag");
    style.m_horizontalAlignment = DT_RIGHT;
    style.m_verticalAlignment = DT_BOTTOM;
    // The text rectangle lies 2 pixels in from the sides and 1 from the top and bottom.
    EXPECT_EQ(Drawn(style), CRect(kCell.right - 2 - 6, kCell.bottom - 1 - 4, kCell.right - 2, kCell.bottom - 1));
    EXPECT_EQ(m_canvas.At(kCell.right - 3, kCell.bottom - 2), kRed);
}

TEST_F(GridStaticTest, TheRawValueFlagShowsTheStoredValueInsteadOfTheControlsText)
{
    FormattingStatic formatting(&m_grid);
    const CGXStyle style = Text(L"H");
    formatting.Draw(m_canvas.Dc(), kCell, 1, 1, style);
    const CRect formatted = m_canvas.Ink();
    GridCanvas raw;
    m_grid.GetParam().m_bDisplayRawValue = true;
    formatting.Draw(raw.Dc(), kCell, 1, 1, style);
    EXPECT_GT(formatted.Width(), 5 * raw.Ink().Width());
}

TEST_F(GridStaticTest, AOnePixelCellGetsItsBackgroundAndNoText)
{
    CGXStyle style = Text(L"HHHH");
    style.m_interior = CGXInterior{kBlue};
    const CRect pixel(10, 10, 11, 11);
    EXPECT_EQ(Drawn(style, pixel), pixel);
    EXPECT_EQ(m_canvas.At(10, 10), kBlue);
}

TEST_F(GridStaticTest, TheSizeIsTheTextsMeasurePlusMarginsAndBorders)
{
    CGXStyle style = Text(L"Wide text");
    style.m_fontSize = 12;
    style.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, kBlue};
    style.m_borders[kGridBorderBottom] = CGXPen{PS_SOLID, kBlue};
    CRect measured;
    CFont* const before = m_grid.SelectFontForStyle(m_canvas.Dc(), style);
    m_canvas.Dc()->DrawText(*style.m_value, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    m_canvas.Dc()->SelectObject(before);
    ASSERT_GT(measured.Width(), 0);
    EXPECT_EQ(m_static.CalcSize(m_canvas.Dc(), 1, 1, style, false),
        CSize(measured.Width() + 2 * 2 + 1, measured.Height() + 2 * 1 + 1));
}

}  // namespace grid_static_test
