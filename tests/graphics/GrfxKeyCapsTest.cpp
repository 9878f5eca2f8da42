/*
 * Checks that key labels are measured and drawn by the same layout: a box for each key that is not
 * empty, a plus sign between boxes and a margin around the row. The expected sizes are built from
 * the text sizes in the UI font, so they hold for whatever font is installed. The drawing test
 * then looks for box edges at the places the measurements predict.
 */
#include "graphics/GrfxKeyCaps.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

// Text is blended over its box, so its fully covered pixels may differ by one in a channel.
int CountNear(const MemoryCanvas& canvas, COLORREF colour)
{
    int count = 0;
    for (const std::uint32_t pixel : canvas.Pixels()) {
        // A canvas pixel has red in bits 16 to 23, while COLORREF keeps red in the lowest byte, so
        // the channels are taken apart and packed again. The alpha byte is ignored.
        const COLORREF drawn = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        count += std::abs(GetRValue(drawn) - GetRValue(colour)) <= 1 && std::abs(GetGValue(drawn) - GetGValue(colour)) <= 1 &&
                std::abs(GetBValue(drawn) - GetBValue(colour)) <= 1
            ? 1
            : 0;
    }
    return count;
}

class GrfxKeyCapsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The vocabulary goes into a global, loaded before a test asks for the UI font or measures
        // a label.
        g_programLanguage.LoadVocabulary(CString(TestDataPath("graphics/vocabulary.xml").wstring().c_str()), true);
    }
    void TearDown() override { DeleteAllFonts(); }

    static CSize TextSize(const CString& text) { return CalcTextSize(&GetUIFont(false)->screenFont, text, -1, nullptr); }
};

TEST_F(GrfxKeyCapsTest, BoxesSeparatorsAndMarginsMeasureTheLabel)
{
    EXPECT_EQ(MeasureKeyCaps(CGrfxKeyCaps()), CSize(0, 0));
    EXPECT_EQ(MeasureKeyCaps(CGrfxKeyCaps(L"", L"", L"")), CSize(0, 0));
    // The empty middle key is dropped, so it brings neither a box nor a second separator.
    EXPECT_EQ(CGrfxKeyCaps(L"Ctrl", L"", L"S").Keys().size(), 2u);
    const CSize ctrl = TextSize(L"Ctrl");
    const CSize s = TextSize(L"S");
    const int separator = TextSize(L"+").cx + 7;
    // A box is its text plus 14 wide and plus 4 high, the separator is the plus sign's width plus
    // 7, and 6 is the margin of 3 on both sides. With text widths of 22, 7 and 7 for Ctrl, + and S
    // that is 36 + 14 + 21 + 6 = 77. The height has no margin added.
    EXPECT_EQ(MeasureKeyCaps(CGrfxKeyCaps(L"Ctrl", L"S")),
        CSize(ctrl.cx + 14 + separator + s.cx + 14 + 6, std::max(ctrl.cy, s.cy) + 4));
    EXPECT_EQ(MeasureKeyCaps(CGrfxKeyCaps(L"S")), CSize(s.cx + 14 + 6, s.cy + 4));
}

TEST_F(GrfxKeyCapsTest, BoxesAndTextsAreDrawnWhereMeasuredAndDisabledInTheBlend)
{
    const CGrfxKeyCaps keys(L"Ctrl", L"S");
    const CSize size = MeasureKeyCaps(keys);
    const CSize ctrl(TextSize(L"Ctrl").cx + 14, TextSize(L"Ctrl").cy + 4);
    const int separator = TextSize(L"+").cx + 7;
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const COLORREF blended = BlendColor(text, frame, 50);
    for (const bool disabled : {false, true}) {
        FrameworkCanvas canvas(size.cx + 10, size.cy + 20);
        canvas.Fill(RGB(255, 255, 255));
        const CRect rect(0, 0, size.cx, size.cy + 20);
        DrawKeyCaps(keys, &canvas.dc, rect, disabled);
        // The boxes are centred vertically in the rectangle after 3 pixels are taken off its top
        // and bottom. When both labels are equally high, ctrl.cy equals size.cy and this is 3 + 14
        // / 2 = 10.
        const int top = 3 + (size.cy + 20 - 6 - ctrl.cy) / 2;
        // The first box's outline and fill, the gap of the separator, the second box's left edge.
        EXPECT_EQ(canvas.At(3, top), OpaquePixel(accent));
        EXPECT_EQ(canvas.At(3 + ctrl.cx - 1, top + ctrl.cy - 1), OpaquePixel(accent));
        EXPECT_EQ(canvas.At(4, top + 1), OpaquePixel(frame));
        EXPECT_EQ(canvas.At(3 + ctrl.cx, top + 1), OpaquePixel(RGB(255, 255, 255)));
        EXPECT_EQ(canvas.At(3 + ctrl.cx + separator, top), OpaquePixel(accent));
        EXPECT_EQ(canvas.At(3, top - 1), OpaquePixel(RGB(255, 255, 255)));
        // Exactly one of the two text colours may appear: the plain one when enabled, the half
        // blend with the frame colour when disabled.
        EXPECT_EQ(CountNear(canvas, text) > 0, !disabled);
        EXPECT_EQ(CountNear(canvas, blended) > 0, disabled);
    }
}

}  // namespace
