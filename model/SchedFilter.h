#pragma once
// The selection record of the timetable: which terms, weeks, days, dates, weekdays, periods and times
// of day a view, a report, a pattern or an activity's time restriction covers. Which fields a holder
// reads is the holder's business; an empty filter restricts nothing. A plain value, copied whole.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjProperty.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

struct CSchedFilter {
    CSchedFilter() = default;
    // The objects as the main set, and a range of minutes.
    CSchedFilter(const CDataObjs& objects, int start, int end);
    // The time's object alone as the main set (none for an empty one), and its range.
    explicit CSchedFilter(const CSchedTime& time);

    // The range, the lists (terms unless ignored) and the dates, two dates that are not valid being
    // equal; the counts, the texts and the explicit times take no part.
    bool IsEqual(const CSchedFilter& other, bool ignoreTerms) const;
    bool operator==(const CSchedFilter& other) const;

    // Adds the time's object to the main set and widens the range to take in the time's
    // (CSchedTime::WidenRange).
    void AddTime(const CSchedTime& time);

    // A range of minutes with a start, an end above 0 and not before it, or periods that give one.
    bool HasRange() const;
    // Days, weekdays or a date range.
    bool HasSelection() const;
    // Two valid dates other than 0, the first not after the last.
    bool HasDateRange() const;
    // A range on a selection, or explicit times.
    bool HasTimeRestriction() const;

    // The span of the object's explicit times where they give a valid one, else the filter's range on
    // the object.
    CSchedTime GetObjectTime(const CDataObj& object) const;
    // Of the first object of the main set; on no object when the set is empty.
    CSchedTime GetFirstObjectTime() const;
    // With explicit times, the object's own, each once; without, the filter's range on the object
    // where the main set holds it and the filter restricts time; else none.
    CSchedTimes GetObjectTimes(const CDataObj& object) const;
    // Appends the pieces of a valid range that the filter admits and answers whether there were any.
    // None when the main set is not empty and lacks the range's object. With explicit times, the
    // range's overlap with each of its object's that it overlaps; without, the range cut to the
    // filter's start and end, where an unset bound and an end of 0 leave that side open.
    bool SplitTime(const CSchedTime& time, CSchedTimes& out) const;

    // Whether some live object of the list (days or weeks) lies in the filter's weeks and days: each
    // list that is not empty holds it, one of its ancestors or one of its descendants. False for an
    // empty list.
    bool AdmitsAny(const CDataObjs& list) const;

    // Texts of the selection. The start and the end as times of day with " PM" shown, empty when unset.
    CString FormatStart(bool showAm) const;
    CString FormatEnd(bool showAm) const;
    // The days of the main set as a date list: generic days by their names, dated ones by their dates,
    // runs joined; short names and numeric dates when asked. The filter keeps its set as it is.
    CString FormatObjects(bool shortNames, bool withWeekday, int style) const;
    // The date range in the style of date spans (DateTextStyle); empty without both dates.
    CString FormatDates(int style) const;
    // The names of the weeks.
    CString FormatWeeks() const;
    // The weekdays, sorted in place, by their names or short names: a run of two as both
    // ("Monday, Tuesday"), a longer run as its ends ("Monday - Wednesday").
    CString FormatWeekdays(bool shortNames);
    // The names of the periods as a list of texts.
    CString FormatPeriods() const;
    // The weeks, the date range, the weekdays, the days and the first day's time, those that say
    // something, joined by ", "; the weekdays are sorted in place.
    CString GetDescription(bool shortNames, bool withWeekday, int style);

    CDataObjs m_terms;
    CDataObjs m_weeks;
    CDataObjs m_days;  // the main object set
    COleDateTime m_fromDate = NoDate();
    COleDateTime m_toDate = NoDate();
    int m_occurrences = 0;   // the most dates it yields; 0 or less, no limit
    int m_dayInterval = 0;   // every n-th counted date; 0 or less, every one
    int m_weekInterval = 0;  // every n-th counted week
    CDataEnums m_weekdays;   // 0 Sunday to 6 Saturday; empty, every day
    CDataObjs m_periods;
    int m_start = -1;  // minutes since midnight; -1 unset
    int m_end = -1;    // may pass 1440
    CString m_strTimes;
    CSchedTimes m_times;  // explicit ranges, each on its own object
    // Two texts that holders keep with the selection.
    CString m_strText2;
    CString m_strText3;
};
