#include "app/VantorApp.h"
#include "app/VantorDisplayOptions.h"

#include "controls/CtrlTip.h"
#include "controls/theme/ThemeColors.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A fresh profile in the test's user data folder, and the process-wide values put back afterwards.
class DisplayOptionsTest : public testing::Test {
protected:
    DisplayOptionsTest() { m_app.SetRegistryKey(L"Merova"); }

    FileTestFolder m_folder;
    CWinApp m_app{L"DisplayOptionsTest"};
    ScopedValue<int> m_fontSize{g_nFontSizePercent, g_nFontSizePercent};
    ScopedValue<int> m_theme{CurrentThemeId, CurrentThemeId};
    ScopedValue<int> m_imageStyle{CurrentImageStyle, CurrentImageStyle};
    ScopedValue<bool> m_dark{DarkThemeActive, DarkThemeActive};
    ScopedValue<bool> m_migrated{g_bStyleMigrated, g_bStyleMigrated};
    ScopedValue<int> m_firstDay{g_nFirstDayOfWeek, g_nFirstDayOfWeek};
    ScopedValue<bool> m_tooltips{TooltipsEnabled, TooltipsEnabled};
};

TEST_F(DisplayOptionsTest, TheFontSizeFollowsTheHeightOfThePrimaryWorkArea)
{
    const struct {
        int height;
        int fontSize;
    } cases[] = {{900, 100}, {901, 110}, {1050, 110}, {1051, 120}};
    for (const auto& c : cases) {
        ReadStyleOptions(m_app, c.height);
        EXPECT_EQ(g_nFontSizePercent, c.fontSize) << c.height;
    }
    m_app.WriteProfileInt(L"Options", L"FontSize", 150);
    ReadStyleOptions(m_app, 900);
    EXPECT_EQ(g_nFontSizePercent, 150) << "a stored size wins";
}

TEST_F(DisplayOptionsTest, TheOldIconStyleBecomesTheNewOneWithTheDarkStyleWrittenBack)
{
    g_bStyleMigrated = false;
    m_app.WriteProfileInt(L"Options", L"Style", 3);
    ReadStyleOptions(m_app, 1080);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"ImageStyle", 0), 1u);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"Style", 0), 6u);
    EXPECT_EQ(CurrentImageStyle, 1);
    EXPECT_EQ(CurrentThemeId, 6);
    EXPECT_TRUE(DarkThemeActive);
    EXPECT_TRUE(g_bStyleMigrated);

    // The next start keeps what is stored.
    g_bStyleMigrated = false;
    m_app.WriteProfileInt(L"Options", L"Style", 3);
    ReadStyleOptions(m_app, 1080);
    EXPECT_EQ(CurrentThemeId, 3);
    EXPECT_FALSE(DarkThemeActive);
    EXPECT_FALSE(g_bStyleMigrated);
}

TEST_F(DisplayOptionsTest, TheFirstDayAndTheTooltipsHaveTheirDefaultsAndTakeWhatIsStored)
{
    ReadLocaleOptions(m_app);
    EXPECT_EQ(g_nFirstDayOfWeek, 2);
    EXPECT_TRUE(TooltipsEnabled);
    m_app.WriteProfileInt(L"Options", L"FirstDayOfWeek", 1);
    m_app.WriteProfileInt(L"Options", L"Tooltips", 0);
    ReadLocaleOptions(m_app);
    EXPECT_EQ(g_nFirstDayOfWeek, 1);
    EXPECT_FALSE(TooltipsEnabled);
}

}  // namespace
}  // namespace test
