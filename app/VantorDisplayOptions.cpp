/*
 * Loads the stored display settings into process-wide variables, falling back to a default for an
 * absent entry. Only the style reader writes to the profile, and only when it converts the old
 * icon style.
 */
#include "app/VantorDisplayOptions.h"

#include "app/VantorApp.h"
#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "model/dates/DateSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/mfc/WinApp.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr wchar_t kOptions[] = L"Options";
constexpr int kOldImageStyle = 2;
constexpr int kMigratedImageStyle = 1;
constexpr int kMigratedStyle = 6;
constexpr int kDefaultStyle = 1;
constexpr int kDarkStyles[] = {2, 6};
constexpr int kDefaultFirstDayOfWeek = 2;

}  // namespace

int DefaultFontSize(int workAreaHeight)
{
    if (workAreaHeight <= 900)
        return 100;
    return workAreaHeight <= 1050 ? 110 : 120;
}

void ReadStyleOptions(CWinApp& app, int workAreaHeight)
{
    // The default is not stored, so without an entry the size follows the work area at each start.
    g_nFontSizePercent = static_cast<int>(app.GetProfileInt(kOptions, L"FontSize", DefaultFontSize(workAreaHeight)));
    CurrentImageStyle = static_cast<int>(app.GetProfileInt(kOptions, L"ImageStyle", kOldImageStyle));
    // An absent "ImageStyle" reads as 2 too, so an empty profile also ends with icon style 1,
    // colour style 6 and the dark flag set. Any stored "Style" is overwritten. Writing 1 back
    // sends the next start down the other branch, which keeps the user's later choice of "Style".
    if (CurrentImageStyle == kOldImageStyle) {
        CurrentImageStyle = kMigratedImageStyle;
        CurrentThemeId = kMigratedStyle;
        app.WriteProfileInt(kOptions, L"ImageStyle", CurrentImageStyle);
        app.WriteProfileInt(kOptions, L"Style", CurrentThemeId);
        g_bStyleMigrated = true;
    } else {
        CurrentThemeId = static_cast<int>(app.GetProfileInt(kOptions, L"Style", kDefaultStyle));
    }
    DarkThemeActive = CurrentThemeId == kDarkStyles[0] || CurrentThemeId == kDarkStyles[1];
}

void ReadLocaleOptions(CWinApp& app)
{
    SetClockSetting(ReadClockSetting(app));
    g_nFirstDayOfWeek = static_cast<int>(app.GetProfileInt(kOptions, L"FirstDayOfWeek", kDefaultFirstDayOfWeek));
    TooltipsEnabled = app.GetProfileInt(kOptions, L"Tooltips", 1) != 0;
}

void ReadDateOptions(CWinApp& app)
{
    SetDateSettings(ReadDateSettings(app, g_programLanguage.GetLanguageName()));
}
