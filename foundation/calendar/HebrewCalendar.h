#pragma once
// Civil dates as Hebrew dates, by the arithmetic Hebrew calendar: absolute day numbers (1 January of year
// 1 of the proleptic Gregorian calendar is day 1), years from the creation, and months numbered from
// Nisan (1), so that Tishri is 7, Adar 12 and Adar II 13.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

struct CHebrewDate {
    int day = 0;    // 1 to 30
    int month = 0;  // 1 to 13
    int year = 0;

    // False, with every field 0, for a date that is not valid.
    bool SetFromCivil(const COleDateTime& date);
};

// The day as a Hebrew numeral, a space and the month's name; the year is not written. Empty for a date
// that is not valid.
CString HebrewDateText(const COleDateTime& date);

// 17 March 2020, 00:00, absolute day 737501: civil dates are counted in whole days from it.
extern const COleDateTime HebrewReferenceDate;

bool HebrewLeapYear(int year);
int LastMonthOfHebrewYear(int year);
// Days from the epoch to 1 Tishri of the year.
int HebrewCalendarElapsedDays(int year);
int DaysInHebrewYear(int year);
bool LongHeshvan(int year);
bool ShortKislev(int year);
int LastDayOfHebrewMonth(int month, int year);
int AbsoluteFromHebrew(int day, int month, int year);
CHebrewDate HebrewFromAbsolute(int absolute);
