#pragma once
// The three settings that date texts and week numbers follow. The application reads them from the
// profile at start-up, before any date is shown, and nothing changes them afterwards; every thread
// reads them without a lock. Tests set their own.

#include "platform/mfc/values/String.h"

#include <ctime>

class CWinApp;

enum DateOrder : int {
    kDateOrderDayMonthYear = 0,
    kDateOrderMonthDayYear = 1,
    kDateOrderYearMonthDay = 2,
};

struct CDateSettings {
    int dateOrder = kDateOrderDayMonthYear;
    bool sundayWeekNumbers = true;  // weeks numbered by GetWeekNumberSundayWeeks, else the simple count
    bool ordinalSuffix = false;     // "1st", "2nd" after the day of the month
};

const CDateSettings& GetDateSettings();
void SetDateSettings(const CDateSettings& settings);

// "DateFormat", "WeekNumbering" and "MonthDayTh" of the section "Options". A date order that is none of
// the three, as a damaged profile may hold, reads as the default. The ordinal suffix needs an English
// UI language as well.
CDateSettings ReadDateSettings(CWinApp& app, const CString& languageName);

// The date order of the user's locale: day/month/year when its short date writes 31 August with the
// day before the month, else month/day/year. On this system the short date is the "%x" form of the
// LC_TIME locale that the environment names.
int GetLocaleDateOrder();
// The same reading of a short date of 31 August of a year that holds neither "31" nor "8".
int DateOrderOfShortDate(const CString& shortDateOf31August);

// The strftime format of the moment in the LC_TIME locale that the environment names; in the C
// locale when the system lacks that one.
CString FormatInUserLocale(const wchar_t* format, const std::tm& moment);
