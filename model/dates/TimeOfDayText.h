#pragma once
// Times of day and lengths as whole minutes, turned into text and back. -1 stands for no time.

#include "platform/mfc/values/String.h"

class CWinApp;

inline constexpr int kMinutesPerDay = 1440;

// The clock settings.
enum ClockSetting : int {
    kClock24Hours = 0,
    kClock12Hours = 1,         // " PM" marks where asked
    kClock12HoursAmAndPm = 2,  // " AM" marks too
};

// Reads what a user types for a time: 8:30, 830, 0830, 8.5, 8:30 pm, and a day offset as apostrophes in
// front or "+" and a number of days after. Hours and minutes are not limited to a day. -1 for a text
// without a time; am, when given, is set to whether the text holds an "a".
int ParseTimeOfDay(const CString& text, bool* am = nullptr);
// The same for a text that may be null, the form the program writes read without a copy.
int ParseTimeOfDay(LPCTSTR text);
// The process-wide clock of every time of day shown. The application reads it from the profile at
// start-up, before any time is shown; any thread may read it. Tests set their own.
int GetClockSetting();
void SetClockSetting(int setting);
// "12HourFormat" of the section "Options". Without a stored value, or with one that is no clock
// setting, as a damaged profile may hold, the locale's clock.
int ReadClockSetting(CWinApp& app);
// The 12-hour clock when the user's locale writes 23:00 without "23", else the 24-hour clock. On this
// system the time is the "%X" form of the LC_TIME locale that the environment names.
int GetLocaleClockSetting();
// The same reading of the locale's text of 23:00.
int ClockSettingOfTime(const CString& timeOf2300);
// A time of day on the clock setting: 24:00 for the end of a day, an apostrophe in front for each
// further day; forceAm marks a morning time on the plain 12-hour clock too, markPm marks afternoons.
// Empty for -1, as for any negative number of minutes.
CString FormatTimeOfDay(int minutes, bool forceAm = false, bool markPm = true);
// A length as hours and minutes ("-0:45"), or, plain, as the bare number of minutes without a sign.
CString FormatDuration(int minutes, bool plain);
