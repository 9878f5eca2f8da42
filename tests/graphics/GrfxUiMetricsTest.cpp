/*
 * Checks the interface sizes that InitUiMetrics derives from the font size percentage in
 * g_nFontSizePercent. The tests set the percentage, run the function and read the global results.
 * Some sizes follow from the measured height of a W, others from the percentage itself, so the
 * expected values are worked out again here from the same measurements.
 */
#include "graphics/GrfxUiMetrics.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

int HeightOfW(int fontSize)
{
    return MeasureTextInFont(fontSize, L"Tahoma", L"W", -1, false).cy;
}

TEST(GrfxUiMetrics, EachTextHeightRangeGivesItsRowOfTheTable)
{
    g_programLanguage.LoadVocabulary(CString(TestDataPath("graphics/vocabulary.xml").wstring().c_str()), true);
    struct Range {
        int low, high;
        int iconClass, iconSize, checkBox, smallCheck;
    };
    // The height of a W picks the row: up to 19, 20 to 23, or 24 and more.
    const Range ranges[] = {{0, 19, 2, 24, 15, 13}, {20, 23, 3, 32, 17, 15}, {24, 1000, 4, 48, 19, 17}};
    for (const Range& range : ranges) {
        int fontSize = 100;
        // Looks for the first size, in steps of 5, that reaches the range. A step could jump over
        // a narrow range such as 20 to 23, which the assertion below would show.
        while (HeightOfW(fontSize) < range.low)
            fontSize += 5;
        const int height = HeightOfW(fontSize);
        ASSERT_LE(height, range.high) << fontSize;
        const ScopedValue percent(g_nFontSizePercent, fontSize);
        InitUiMetrics();
        // The height plus 3, rounded up to an even number: 16 gives 19 and then 20, and 17 gives
        // 20.
        EXPECT_EQ(UiTextHeight, (height + 3) % 2 == 0 ? height + 3 : height + 4) << fontSize;
        EXPECT_EQ(UiTreeRowHeight, UiTextHeight + 6);
        EXPECT_EQ(UiListCellSize, CSize(UiTextHeight + 6, UiTextHeight));
        EXPECT_EQ(UiBoldTextHeight, MeasureTextInFont(fontSize, L"Tahoma", L"W", -1, true).cy + 2);
        EXPECT_EQ(UiIconSizeClass, range.iconClass) << fontSize;
        EXPECT_EQ(UiIconSize, range.iconSize);
        EXPECT_EQ(UiCheckBoxSize, CSize(range.checkBox, range.checkBox));
        EXPECT_EQ(UiSmallCheckSize, CSize(range.smallCheck, range.smallCheck));
        // Also rounded up to even. A height of 16 gives 18, and 19 gives 21 and then 22; from 20
        // on one less is added, so 20 gives 22 as well.
        const int field = height < 20 ? height + 2 : height + 1;
        EXPECT_EQ(UiFieldHeight, field % 2 == 0 ? field : field + 1);
        EXPECT_EQ(UiIconColumnWidth % 2, 1);
        const int rows = UiTreeRowHeight + 6;
        // Two pixels for each percent above 100, so 120 gives 40. The drop and dialog sizes below
        // grow by the same amount, from 350 to 390 and from 300 x 500 to 340 x 540, and nothing
        // shrinks below 100.
        const int growth = fontSize > 100 ? 2 * fontSize - 200 : 0;
        EXPECT_EQ(UiPaneSize, CSize(400 + growth, 14 * UiTextHeight + rows));
        EXPECT_EQ(UiPaneSize2, UiPaneSize);
        EXPECT_EQ(UiDropSize, CSize(fontSize > 100 ? 2 * fontSize + 150 : 350, 11 * UiTextHeight + rows));
        EXPECT_EQ(UiDialogSize, fontSize > 100 ? CSize(2 * fontSize + 100, 2 * fontSize + 300) : CSize(300, 500));
        EXPECT_EQ(UiMessageExtraWidth, growth);
        // The minimum of 50 holds up to a text height of 18.
        EXPECT_EQ(UiHelpMargin, std::max(50, UiTextHeight + 32));
        EXPECT_EQ(UiBarHeight, fontSize < 110 ? 39 : 47);
        EXPECT_EQ(UiBarButtonSize, fontSize < 110 ? CSize(32, 38) : CSize(40, 46));
        EXPECT_EQ(UiEllipsisWidth, MeasureTextInFont(fontSize, L"Tahoma", L"...", -1, true).cx);
    }
    DeleteAllFonts();
}

TEST(GrfxUiMetrics, TheIconColumnGrowsWithTheTextSizeAndIsOdd)
{
    // Below 100 the width stays at that of 100.
    for (const auto& [fontSize, width] : {std::pair{90, 33}, std::pair{100, 33}, std::pair{110, 35}, std::pair{125, 37},
             std::pair{150, 43}}) {
        const ScopedValue percent(g_nFontSizePercent, fontSize);
        InitUiMetrics();
        EXPECT_EQ(UiIconColumnWidth, width) << fontSize;
    }
    DeleteAllFonts();
}

}  // namespace
