/*
 * Draws a caption with DrawBarCaption and compares its white text pixels with the same words drawn
 * one by one by DrawWord, in both reading directions. WidthOf gives the place of the second word.
 * The lines around the band and the band's colour are checked at single points.
 */
#include "controls/bars/BarCaption.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/DataFont.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace bars_test {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 20;
constexpr COLORREF kBand = RGB(222, 231, 245);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Where the white text covers its pixels whole.
std::vector<std::pair<int, int>> WhitePixels(const MemoryCanvas& canvas)
{
    const auto where = canvas.Where(kWhite);
    return {where.begin(), where.end()};
}

// With right to left set, x is the word's right edge, otherwise its left. The clip leaves out the
// top and bottom rows, where the caption has its lines.
void DrawWord(CDC& dc, const CString& word, bool bold, int x, bool rightToLeft)
{
    CFont* const previous = dc.SelectObject(GetUIFont(bold)->GetFontForDC(&dc));
    dc.SetTextAlign(rightToLeft ? TA_RIGHT : TA_LEFT);
    dc.SetTextColor(kWhite);
    dc.SetBkMode(TRANSPARENT);
    const CRect band(0, 1, kWidth, kHeight - 1);
    dc.ExtTextOut(x, band.top, ETO_CLIPPED, &band, word, nullptr);
    dc.SelectObject(previous);
}

// The width depends on the font selected, so the bold word has to be measured in the bold font.
int WidthOf(CDC& dc, const CString& word, bool bold)
{
    CFont* const previous = dc.SelectObject(GetUIFont(bold)->GetFontForDC(&dc));
    const int width = dc.GetTextExtent(word).cx;
    dc.SelectObject(previous);
    return width;
}

TEST(BarCaption, ABarredPartIsBoldAndTheNextFollowsItAPixelOnMirroredRightToLeft)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        ScopedValue direction(g_bRightToLeft, rightToLeft);
        MemoryCanvas caption(kWidth, kHeight);
        CDC* const dc = CDC::FromHandle(caption.Dc());
        DrawBarCaption(dc, CRect(0, 0, kWidth, kHeight), L"|Bold\tNormal", true, true);
        const auto line = caption.Where(GetThemeColor(THEME_LINE));
        for (const auto& point : {std::pair(kWidth / 2, 0), std::pair(kWidth / 2, kHeight - 1), std::pair(0, 5),
                 std::pair(kWidth - 1, 5)})
            EXPECT_TRUE(line.contains(point)) << point.first << ", " << point.second;
        const int empty = rightToLeft ? 10 : kWidth - 10;
        EXPECT_TRUE(caption.Where(kBand).contains(std::pair(empty, kHeight / 2))) << "the band inside them";

        MemoryCanvas words(kWidth, kHeight);
        CDC* const wordsDc = CDC::FromHandle(words.Dc());
        // Positions are mirrored in the width: 3 becomes 237. If "Bold" were 24 wide, the step
        // would be 25 and "Normal" would start at 28, or end at 212 from right to left.
        const int start = rightToLeft ? kWidth - 3 : 3;
        const int step = WidthOf(*wordsDc, L"Bold", true) + 1;
        DrawWord(*wordsDc, L"Bold", true, start, rightToLeft);
        DrawWord(*wordsDc, L"Normal", false, rightToLeft ? start - step : start + step, rightToLeft);
        // Two empty lists would compare equal, so the reference has to contain text first.
        EXPECT_FALSE(WhitePixels(words).empty());
        EXPECT_EQ(WhitePixels(caption), WhitePixels(words));
    }
}

}  // namespace
}  // namespace bars_test
