#pragma once
// Weeks counted from the weekday on which the user's weeks begin. Weekdays are numbered as the
// framework's dates number them: 1 Sunday, 2 Monday ... 7 Saturday.

#include "platform/mfc/values/OleDateTime.h"

// Start-up sets it from the profile ("Options", "FirstDayOfWeek") before any week is counted.
extern int g_nFirstDayOfWeek;

// The position of a weekday in the configured week, 1 to 7.
int GetDayOfWeekIndex(int weekday);
// The position of the date's weekday; -1 for a date that is not valid.
int GetDayOfWeekFromFirst(const COleDateTime& date);

// Week 1 begins on the first day of the year that is the configured first weekday; the days before it
// are week 0. -1 for a date that is not valid.
int GetWeekOfYear(const COleDateTime& date);

// The first day of the date's week at 00:00:00 and its last day at 23:59:59. A date that is not valid
// comes back unchanged; a day before the years of valid dates comes back with the invalid status.
COleDateTime GetWeekStart(const COleDateTime& date);
COleDateTime GetWeekEnd(const COleDateTime& date);
