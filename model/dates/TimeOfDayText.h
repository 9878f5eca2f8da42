#pragma once
// Times of day and lengths as whole minutes, turned into text and back. -1 stands for no time.

#include "platform/mfc/String.h"

inline constexpr int kMinutesPerDay = 1440;

// Reads what a user types for a time: 8:30, 830, 0830, 8.5, 8:30 pm, and a day offset as apostrophes in
// front or "+" and a number of days after. Hours and minutes are not limited to a day. -1 for a text
// without a time; am, when given, is set to whether the text holds an "a".
int ParseTimeOfDay(const CString& text, bool* am = nullptr);
// The process-wide clock of every time of day shown: 0 the 24-hour clock, 1 the 12-hour clock with
// " PM" marks where asked, 2 the 12-hour clock with " AM" marks too. Any thread may read it.
int GetClockSetting();
void SetClockSetting(int setting);
// A time of day on the clock setting: 24:00 for the end of a day, an apostrophe in front for each
// further day; forceAm marks a morning time on the plain 12-hour clock too, markPm marks afternoons.
// Empty for -1, as for any negative number of minutes.
CString FormatTimeOfDay(int minutes, bool forceAm = false, bool markPm = true);
// A length as hours and minutes ("-0:45"), or, plain, as the bare number of minutes without a sign.
CString FormatDuration(int minutes, bool plain);
