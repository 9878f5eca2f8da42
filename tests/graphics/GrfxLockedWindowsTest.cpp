/*
 * Checks the size of the progress indicator shown for a locked window and the pixels it leaves in
 * the parent, with theme and font size fixed so that colours and coordinates are known.
 */
#include "graphics/GrfxLockedWindows.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(GrfxLockedWindows, TheIndicatorGrowsWithTheFontSizeOptionInEvenSteps)
{
    struct Case {
        int fontSize;
        int half;
    };
    // The values fit 14 plus 2 for every ten percent above 100, rounded half up: 104 stays at 14,
    // 105 gives 16, and 155 gives 14 + 2 * 6 = 26. 90 does not go below 14.
    for (const Case& c : {Case{90, 14}, Case{100, 14}, Case{104, 14}, Case{105, 16}, Case{110, 16}, Case{150, 24},
             Case{155, 26}})
        EXPECT_EQ(LockedWindowIndicatorHalfSize(c.fontSize), c.half) << c.fontSize;
}

TEST(GrfxLockedWindows, ThePieIsDrawnOverWhatTheParentShowsInTheRisingOrFallingColours)
{
    const ScopedValue<int> theme(CurrentThemeId, 1);
    const ScopedValue<int> fontSize(g_nFontSizePercent, 100);
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const COLORREF link = GetThemeColor(THEME_LINK);
    for (const bool falling : {false, true}) {
        FilledWindow parentFill(RGB(200, 200, 0));
        ScriptedWindow lockedScript;
        const HWND parent = parentFill.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 260});
        const HWND locked = lockedScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 20, 180, 140});
        // Lets the windows paint before the picture is taken that the later pixels are compared
        // with.
        DrainMessages();
        const PixelImage before = PixelsOf(parent);
        PaintLockedWindowProgress(locked, 25, falling);
        const PixelImage pixels = PixelsOf(parent);
        // The centre is (100, 80) and the square runs from 86 to 113 across and 66 to 93 down. Falling,
        // a quarter done leaves three quarters of the pie, in the swapped colours.
        EXPECT_EQ(pixels.At(100 + 6, 80 - 6), PixelOf(falling ? window : link)) << "twelve to three o'clock";
        // Rising, 25 fills only the quarter from twelve to three with the link colour. Falling,
        // the remaining 75 run from twelve to nine in the window colour, which leaves just this
        // upper left quarter in the link colour. The lower left is the window colour both times.
        EXPECT_EQ(pixels.At(100 - 6, 80 - 6), PixelOf(falling ? link : window)) << falling;
        EXPECT_EQ(pixels.At(100 - 6, 80 + 6), PixelOf(window)) << falling;
        EXPECT_EQ(pixels.At(87, 67), before.At(87, 67)) << "the square's corner shows what was there";
        EXPECT_NE(before.At(100 + 6, 80 - 6), pixels.At(100 + 6, 80 - 6));
        // Destroys the child as well, while the two objects behind the windows still exist.
        DestroyWindow(parent);
    }
}

}  // namespace
