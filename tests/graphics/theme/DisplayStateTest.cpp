/*
 * Checks the display flags of a run outside Wine and the percentage from which the font size is no
 * longer normal.
 */
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/WineFlags.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(DisplayState, ANativeRunIsNotWineAndDropsShadows)
{
    EXPECT_FALSE(IsRunningOnWine());
    EXPECT_FALSE(RunningOnWine);
    EXPECT_TRUE(DropShadowsEnabled);
}

TEST(DisplayState, TheFontSizeIsNormalBelow110Percent)
{
    // 105 and 110 enclose the limit: 110 itself already counts as not normal.
    for (const auto& [percent, normal] : {std::pair{100, true}, {105, true}, {110, false}, {120, false}}) {
        const ScopedValue size(g_nFontSizePercent, percent);
        EXPECT_EQ(IsFontSizeNormal(), normal) << percent;
    }
}

}  // namespace
