#pragma once
// Dates as the program shows and stores them, read back, and numbered by week. The texts follow the
// date settings (DateSettings.h); month and weekday names are phrases of the UI language. Every text
// of a date that is not valid is empty.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

// A non-empty format (strftime codes) decides alone. Otherwise numeric gives "%d/%m/%Y", "%m/%d/%Y" or
// "%Y/%m/%d" by the order (-1: the setting), and words give "5 January 2024" for day/month/year and
// "January 5, 2024" for the two other orders, preceded by the weekday and ", " when asked.
CString FormatDate(const COleDateTime& date, bool numeric, bool withWeekday, bool shortNames, const wchar_t* format,
                   int order = -1);
// "%d/%m/%Y" whatever the settings: the form of a dated day's "date" attribute.
CString FormatDateDMY(const COleDateTime& date);
// Reads "day/month/year" when dayFirst, else the numeric form of the date order setting. Missing or
// non-numeric fields read as 0; years 0 to 49 are 2000 to 2049 and 50 to 99 are 1950 to 1999. out
// becomes the day at 00:00:00, or an invalid date when the fields name no day; it is returned.
COleDateTime& ParseDate(COleDateTime& out, const CString& text, bool dayFirst);

// "January", or "Jan".
CString GetMonthName(const COleDateTime& date, bool shortName);
CString GetWeekdayName(const COleDateTime& date, bool shortName);
// "January 2024".
CString FormatMonthYear(const COleDateTime& date, bool shortName);
// "5", or "5th" with the ordinal suffix setting.
CString FormatDayNumber(const COleDateTime& date);
// "5th, Friday": the day headings of the timetable.
CString FormatDayAndWeekday(const COleDateTime& date, bool shortName);
// "20240105": the identifier of a dated day.
CString FormatDayId(const COleDateTime& date);
// Ranges of dates have no text of their own: always empty.
CString FormatDateRangeText(const COleDateTime& first, const COleDateTime& last, bool flag);

// The weekday (0 Sunday to 6 Saturday) whose name in the weekday choices is the text, ignoring case; -1
// when no name is.
int FindWeekdayByText(const CString& text);

bool IsLeapYear(int year);

// Week numbers by the week numbering setting, and by each of its two rules. Both rules count a date
// that is not valid in week 1.
int GetWeekNumber(const COleDateTime& date);
// (day of the year - 1) / 7 + 1.
int GetWeekNumberSimple(const COleDateTime& date);
// Weeks run from Sunday to Saturday, and each is numbered within the year that holds its Wednesday, so
// that every week has one number: the week of 1 January belongs to the old year when the new year
// begins on a Thursday, Friday or Saturday.
int GetWeekNumberSundayWeeks(const COleDateTime& date);
