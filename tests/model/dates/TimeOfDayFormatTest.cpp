/*
 * Checks how minutes since midnight become clock text and are read back, how time properties use
 * that text, and how the clock is chosen. Formatting and parsing follow a process-wide clock
 * setting, which tests switch and the first fixture returns to the 24-hour clock. The last tests
 * derive the setting from a sample time, from the locale and from a stored profile value, with the
 * C locale as the known fallback.
 */
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjProperty.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

class TimeOfDayFormatting : public testing::Test {
protected:
    ~TimeOfDayFormatting() override { SetClockSetting(kClock24Hours); }
};

TEST_F(TimeOfDayFormatting, WritesTheClockOfTheSetting)
{
    struct Case {
        int clock;
        int minutes;
        bool forceAm;
        bool markPm;
        const wchar_t* text;
    };
    // Each apostrophe stands for a day passed: 1500 - 1440 = 60 gives "'1:00", and 3360 - 2 * 1440
    // = 480 gives "''8:00". The 24-hour clock writes 1440 as "24:00", still in the first day, but
    // the 12-hour clock already calls it midnight of the next. With kClock12HoursAmAndPm morning
    // times are marked even without forceAm, while markPm still decides for the afternoon.
    const Case cases[] = {
        {kClock24Hours, -1, false, true, L""},
        {kClock24Hours, -30, false, true, L""},
        {kClock24Hours, 0, false, true, L"0:00"},
        {kClock24Hours, 65, true, true, L"1:05"},  // no marks on the 24-hour clock
        {kClock24Hours, 1439, false, true, L"23:59"},
        {kClock24Hours, 1440, false, true, L"24:00"},
        {kClock24Hours, 1500, false, true, L"'1:00"},
        {kClock24Hours, 2880, false, true, L"'24:00"},
        {kClock24Hours, 3360, false, true, L"''8:00"},
        {kClock12Hours, -1, true, true, L""},
        {kClock12Hours, 540, false, true, L"9:00"},
        {kClock12Hours, 540, true, true, L"9:00 AM"},
        {kClock12Hours, 720, false, false, L"12:00"},
        {kClock12Hours, 720, false, true, L"12:00 PM"},
        {kClock12Hours, 785, false, true, L"1:05 PM"},
        {kClock12Hours, 785, true, false, L"1:05"},
        {kClock12Hours, 0, false, false, L"12:00 AM"},  // midnight always marked
        {kClock12Hours, 30, false, true, L"12:30 AM"},
        {kClock12Hours, 1440, false, true, L"'12:00 AM"},
        {kClock12Hours, 2220, false, true, L"'1:00 PM"},
        {kClock12HoursAmAndPm, 540, false, false, L"9:00 AM"},
        {kClock12HoursAmAndPm, 1380, false, true, L"11:00 PM"},
        {kClock12HoursAmAndPm, 1380, false, false, L"11:00"},
    };
    for (const Case& c : cases) {
        SetClockSetting(c.clock);
        EXPECT_EQ(FormatTimeOfDay(c.minutes, c.forceAm, c.markPm), CString(c.text))
            << "clock " << c.clock << ", " << c.minutes << " minutes";
    }
}

TEST_F(TimeOfDayFormatting, ReadsBackOnEveryClock)
{
    for (const int clock : {kClock24Hours, kClock12Hours, kClock12HoursAmAndPm}) {
        SetClockSetting(clock);
        // The minutes include pairs that differ only by a mark, such as 0 and 1440, or 0 and 720
        // on a 12-hour clock; losing the apostrophe or the PM would read back as the wrong one.
        for (const int minutes : {0, 30, 540, 720, 785, 1439, 1440, 1500, 2880, 3360})
            EXPECT_EQ(ParseTimeOfDay(FormatTimeOfDay(minutes)), minutes) << "clock " << clock << ", " << minutes;
    }
}

TEST_F(TimeOfDayFormatting, IsTheTextOfTimeOfDayProperties)
{
    // 785 minutes are 13 hours and 5 minutes.
    const CObjProperty start(196, CObjPropertyValue(785));
    EXPECT_EQ(start.Format(g_DefaultTextFormat), CString(L"13:05"));
    EXPECT_EQ(start.ToText(0), CString(L"13:05"));
    // The property keeps its minutes and only the text changes, so the clock can be switched after
    // it was made.
    SetClockSetting(kClock12Hours);
    EXPECT_EQ(start.Format(g_DefaultTextFormat), CString(L"1:05 PM"));
    CObjProperty read(196, nullptr);
    // The text written is "1:05 PM" on this clock, and reading it has to restore 785, not 65.
    read.FromText(start.ToText(0), 0);
    EXPECT_TRUE(read.IsEqual(start));
    EXPECT_EQ(CObjProperty(208, CObjPropertyValue(-1)).Format(g_DefaultTextFormat), CString());
}

TEST(LocaleClock, IsThe12HourClockWhen23DoesNotShow)
{
    EXPECT_EQ(ClockSettingOfTime(L"23:00:00"), kClock24Hours);
    EXPECT_EQ(ClockSettingOfTime(L"23.00"), kClock24Hours);
    EXPECT_EQ(ClockSettingOfTime(L"11:00:00 PM"), kClock12Hours);
    // The hour is written as 11 with a sign for the afternoon before it, so no 23 is found.
    EXPECT_EQ(ClockSettingOfTime(L"\x5348\x5f8c" L"11\x6642"), kClock12Hours);
    EXPECT_EQ(ClockSettingOfTime(L""), kClock12Hours);
    {
        const ScopedEnvironment c({{"LC_ALL", "C"}});
        EXPECT_EQ(GetLocaleClockSetting(), kClock24Hours);  // "23:00:00"
    }
    {
        // A locale the system does not have leaves the C locale's time.
        const ScopedEnvironment missing({{"LC_ALL", "xx_NOWHERE.UTF-8"}});
        EXPECT_EQ(GetLocaleClockSetting(), kClock24Hours);
    }
}

// Members are built in the order declared, so the application starts with the folder and the C
// locale already in place.
class ClockSettingReading : public testing::Test {
protected:
    ClockSettingReading() { m_app.SetRegistryKey(L"Vantor"); }

    void Store(int value) { m_app.WriteProfileInt(L"Options", L"12HourFormat", value); }

    FileTestFolder m_folder;
    ScopedEnvironment m_locale{{"LC_ALL", "C"}};  // the 24-hour clock
    CWinApp m_app{L"ClockSettingTest"};
};

TEST_F(ClockSettingReading, TakesTheStoredClockElseTheLocales)
{
    // Nothing is stored yet, so this is the locale's clock.
    EXPECT_EQ(ReadClockSetting(m_app), kClock24Hours);
    for (const int clock : {kClock12Hours, kClock12HoursAmAndPm, kClock24Hours}) {
        Store(clock);
        EXPECT_EQ(ReadClockSetting(m_app), clock);
    }
    // 3 and -1 name no clock, so the reader returns to the locale's instead of passing them on.
    Store(3);
    EXPECT_EQ(ReadClockSetting(m_app), kClock24Hours);
    Store(-1);
    EXPECT_EQ(ReadClockSetting(m_app), kClock24Hours);
}

}  // namespace
