#pragma once
// The selection record of the timetable: which terms, weeks, days, dates, weekdays, periods and times
// of day a view, a report, a pattern or an activity's time restriction covers. Which fields a holder
// reads is the holder's business; an empty filter restricts nothing. A plain value, copied whole.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjProperty.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <initializer_list>
#include <vector>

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

    // Clears the fields that the activity stores under the property ids: 226 and 227 the dates, 85 the
    // main set, 187 the weekdays, 86 the periods, 196 or 204 the whole range, 290 the times text.
    void ClearProperties(std::initializer_list<int> ids);
    // Adds the other's lists, widens the date range and the range of minutes to take in the other's, and
    // takes in each of the other's explicit times as AddTime does. The counts, the texts and this
    // filter's explicit times stay.
    void Merge(const CSchedFilter& other);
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

    // The start and the end of the periods, the first one's as they are and the others' where they
    // widen them; nothing without periods.
    void SetRangeFromPeriods();
    // The range widened by every period and explicit time that has both bounds set.
    void GetTimeSpan(int& start, int& end) const;

    // Whether the time passes the filter's range, main set, dates, weekdays, weeks, terms and periods.
    // An unset bound of the time, and an end of 0 of the filter, leave that side of the range open;
    // dates, weekdays and weeks judge only days (and weeks, by the weeks), other objects pass them.
    bool Matches(const CSchedTime& time) const;
    // Whether the filter matches some object of the list over the whole of its time.
    bool MatchesAnyObject(const CDataObjs& objects) const;

    // Spelled out into time ranges. The explicit times, or else on each object of the main set a range
    // per valid period that applies to it, or the filter's range where it has a start before its end.
    void GetTimes(CSchedTimes& out, bool clear) const;
    // Adds the ranges of the filter on the day: those of the times text, then the range where it has a
    // start before an end above 0, then with periods each valid period's. A parsed start below base is
    // an afternoon time. An item of the text may name a weekday or a date before its start; on a dated
    // day it then counts only on that weekday or date.
    void GetTimesOnDay(const CDataObj& day, CSchedTimes& out, int base, bool withPeriods) const;
    // Appends the parts of the time, cut to the two days lists hold, that lie on an object of the main
    // set and within the filter's time of the object or within one of its periods; true when any did.
    bool ClipTime(const CSchedTime& time, CSchedTimes& out) const;
    // Spelled out into calendar days: the main set when it is not empty; else the dated days of the
    // date range, of the dated weeks or of the terms, with the generic days of the weeks or terms,
    // narrowed to the weekdays; else the defaults. Terms are taken from the days for the call where the
    // filter has none. Holidays block dates when asked; skippedCount counts the dates they blocked.
    void ExpandDays(bool changesMode, const CDataObjs* defaults, CDataObjs& out, const CDataObjs* fallbackTerms,
                    bool skipHolidays, int* skippedCount);
    // Appends the dated days from the first date to the last (the filter's where a date of value 0 is
    // given) on the filter's weekdays and terms: every dayInterval-th counted date of every
    // weekInterval-th week that had a counted date, up to occurrences of them. Without a last date the
    // range runs two years when occurrences are given, else one day.
    void ExpandDateRange(bool changesMode, COleDateTime from, COleDateTime to, CDataObjs& out, int occurrences,
                         int dayInterval, int weekInterval, bool skipHolidays, int* skippedCount) const;
    // Keeps in the list the planned days whose weekdays meet the weekdays or that have none, and the
    // changes days dated on one of them.
    static void FilterByWeekdays(const CDataEnums& weekdays, CDataObjs& list);

    // Resolving and narrowing, each rewriting one list. The terms that the days are or lie in; the
    // weeks that they are or lie in.
    void ResolveObjects();
    void ResolveWeeks();
    // The terms of the list that hold one of the days.
    void KeepTermsOfObjects();
    // The days that the terms hold.
    void KeepObjectsInTerms();
    // The objects that are no dated day, and the dated days on a working weekday of a term.
    void KeepDatesOnTermWeekdays();
    // The objects that are no dated day, and the dated days up to today.
    void KeepDatesUpToToday();
    // The days of the month; nothing changes for any other object.
    void KeepDaysInMonth(const CDataObj& month);
    // The dated days in the mode asked, each replaced by the day of its date in that mode.
    void ConvertDatedDays(bool changesMode);
    // The working weekdays of the live terms.
    void CollectTermWeekdays();

    // Lists derived from the days: their weeks, the months of the dated ones, the days linked to a day;
    // and the terms of a list that hold an object.
    CDataObjs GetDayParents() const;
    CDataObjs GetDayMonths() const;
    CDataObjs GetDaysLinkedTo(const CDataObj& day) const;
    static CDataObjs GetTermsContaining(const CDataObjs& terms, const CDataObj& object);
    // The earliest start of a term at the start of its day, the latest end at the end of its day, and
    // the union of their working weekdays, none when some term works every day.
    static void GetTermsDateSpan(const CDataObjs& terms, COleDateTime& from, COleDateTime& to, CDataEnums& weekdays);
    // The dates of the dated days, ascending; false when there are none.
    bool GetDates(std::vector<COleDateTime>& out) const;

    // Tests on any list of terms, where a list without a live term restricts nothing. A term contains
    // a day or a week by the calendar, and itself.
    static bool MatchesTerms(const CDataObjs& terms, const CDataObj& object);
    // Whether the weeks hold the day: its own week's days, and a dated day whose date lies in a dated
    // week. True for the empty reference, and when the weeks hold no live week.
    bool CoversObject(const CDataObj& object) const;
    // Whether some live term works on the date's weekday; true for a date that is not valid.
    static bool TermsAllowDate(const CDataObjs& terms, const COleDateTime& date);
    static bool TermsContainDate(const CDataObjs& terms, const COleDateTime& date);
    // Whether the lists share an object, when both hold a live one.
    static bool ListsMatch(const CDataObjs& a, const CDataObjs& b);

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
    // The weekdays in the order of their values, by their names or short names: a run of two as both
    // ("Monday, Tuesday"), a longer run as its ends ("Monday - Wednesday").
    CString FormatWeekdays(bool shortNames) const;
    // The names of the periods as a list of texts.
    CString FormatPeriods() const;
    // The weeks, the date range, the weekdays, the days and the first day's time, those that say
    // something, joined by ", ".
    CString GetDescription(bool shortNames, bool withWeekday, int style) const;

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

private:
    // Whether periods that apply to the time's object cover some of a valid time.
    bool MatchesPeriods(const CSchedTime& time) const;
    template <class Keep>
    void KeepDaysWhere(Keep keep);
    // The days of the weeks, or else of the terms, for a filter without days and dates.
    void ExpandCalendar(bool changesMode, CDataObjs& out, bool skipHolidays, int* skippedCount) const;
    // The ranges parsed from the times text on the day.
    void ParseTimesOnDay(const CDataObj& day, CSchedTimes& out, int base) const;
};
