#pragma once
// The short texts of date ranges and lists of dates: consecutive dates become ranges, and a range
// within one month or one year names the month or the year once. Styles follow the date orders
// (DateSettings.h) and add a short one of month names and plain day numbers; -1 is the user's order.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <vector>

enum DateTextStyle : int {
    kDateStyleDefault = -1,
    kDateStyleShort = 4,  // "Mar 3-5": the first date's month, plain day numbers
};

// The relative selections that a list of days may stand for, in its tag, each named by a phrase
// whatever dates the list holds.
enum RelativeDays : int {
    kRelativeToday = 256,
    kRelativeThisWeek = 512,
    kRelativeThisMonth = 1024,
    kRelativeTomorrow = 2048,
    kRelativeNextWeek = 4096,
    kRelativeNextMonth = 8192,
};

// "3-5 Mar 2024", "Mar 3-5 2024", "2024 Mar 3-5" or "Mar 3-5"; both dates in full across years.
// Empty when either date is not valid or 0, or when the first lies after the last.
CString FormatDateSpan(const COleDateTime& first, const COleDateTime& last, bool numeric, bool withWeekday, int style);
// The phrase of a relative selection; else the dates sorted (in place) and cut into runs, each date
// at most two days after the one before, a run written as a span and a single date in full, joined
// by ", ". The short style writes one span from the first date to the last.
CString FormatDates(int relative, std::vector<COleDateTime>& dates, bool numeric, bool withWeekday, int style);
