/*
 * Checks that the readers of the style, locale and date options fill the program's process-wide
 * settings from the profile where a value is stored, and from a default where none is. A test
 * writes an option, calls the reader with the same application object, and then looks at the
 * globals and sometimes at the profile itself. The clock and date settings have no guard among the
 * fixture's members, so the last test saves them and puts them back by hand.
 */
#include "app/VantorApp.h"
#include "app/VantorDisplayOptions.h"

#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "model/dates/DateSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test {
namespace {

// A fresh profile in the test's user data folder, and the process-wide values put back afterwards.
class DisplayOptionsTest : public testing::Test {
protected:
    DisplayOptionsTest() { m_app.SetRegistryKey(L"Merova"); }

    // Declared before the application, so it is made before it and destroyed after it.
    FileTestFolder m_folder;
    CWinApp m_app{L"DisplayOptionsTest"};
    // Each guard is handed the variable's own current value, so making the fixture changes no
    // setting.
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
    // The rows stand on both sides of each step: 900 still gives 100 and 901 gives 110, 1050 still
    // gives 110 and 1051 gives 120.
    const struct {
        int height;
        int fontSize;
    } cases[] = {{900, 100}, {901, 110}, {1050, 110}, {1051, 120}};
    for (const auto& c : cases) {
        // All rows share one profile, so they pass only while the reader does not store the size
        // it derives: a stored 100 would win over the 110 of the second row.
        ReadStyleOptions(m_app, c.height);
        EXPECT_EQ(g_nFontSizePercent, c.fontSize) << c.height;
    }
    m_app.WriteProfileInt(L"Options", L"FontSize", 150);
    // A height of 900 alone would give 100, so 150 can only come from the profile.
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
    // The profile now holds the ImageStyle of 1 that the first read wrote, so the same Style 3
    // stays 3 instead of becoming 6.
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

// The user's locales, compiled into the test's folder from the system's locale sources; false when the
// system has no sources or no compiler for them.
bool CompileLocales(const std::string& folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // The slash in the output path makes localedef write a locale folder there instead of
        // adding to the system's archive.
        const std::string command =
            "localedef -i " + std::string(name) + " -f UTF-8 '" + folder + "/" + name + ".UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
    }
    return true;
}

TEST_F(DisplayOptionsTest, TheClockDateOrderAndWeekNumberingDefaultsFollowTheLocalesTexts)
{
    const std::string locales = m_folder.Native().string();
    if (!CompileLocales(locales, {"en_US", "de_DE"}))
        GTEST_SKIP() << "the system cannot compile its locales (Debian package locales)";
    const int clock = GetClockSetting();
    const CDateSettings dates = GetDateSettings();
    const struct {
        const char* locale;  // writes eleven at night and 31 August 2000 as
        const char* texts;
        int clock;
        int dateOrder;
        bool sundayWeekNumbers;
    } cases[] = {
        {"en_US.UTF-8", "11:00:00 PM, 08/31/2000", kClock12Hours, kDateOrderMonthDayYear, false},
        {"de_DE.UTF-8", "23:00:00, 31.08.2000", kClock24Hours, kDateOrderDayMonthYear, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        // Lives for one row, so the next locale starts from the original environment.
        const ScopedEnvironment user({{"LOCPATH", locales.c_str()}, {"LC_ALL", c.locale}});
        ReadLocaleOptions(m_app);
        ReadDateOptions(m_app);
        EXPECT_EQ(GetClockSetting(), c.clock);
        EXPECT_EQ(GetDateSettings().dateOrder, c.dateOrder);
        EXPECT_EQ(GetDateSettings().sundayWeekNumbers, c.sundayWeekNumbers);
    }
    // The checks in the loop are EXPECTs, which go on after a failure, so these lines are still
    // reached.
    SetClockSetting(clock);
    SetDateSettings(dates);
}

}  // namespace
}  // namespace test
