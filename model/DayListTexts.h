#pragma once
// The texts of lists of days, as activities, reports, exports and panes show which days something
// applies to: dated days by their dates, generic days by their names, a run of days that follow each
// other in the timetable from its first to its last, and whole weeks by their names. They read the
// calling thread's institution and schedules and keep nothing.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"

// Appends, after ", " where the text is not empty, a run of count items that follow each other from
// first to last: one alone, two as both ("Monday, Tuesday"), more as their ends ("Monday - Wednesday").
void AppendDayRun(CString& text, const CString& first, const CString& last, int count);
// The names (the short texts when asked) of the days and weeks, in the references' order; a week
// whose every day is listed by its own name when grouping is asked and the institution has more than
// one week. Without an institution, the list's own text.
CString FormatDayRefs(const CDataObjs& refs, bool shortTexts, bool groupWeeks);
// Of a list of planned and changes days, which it keeps: the generic days by their texts, then the
// dates of the dated ones (or the list's relative selection), joined by ", ".
CString FormatDateList(CDataObjs& refs, bool numericOrShort, bool withWeekday, int style);
