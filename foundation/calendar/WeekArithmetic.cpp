/*
 * Places a date within a week whose first weekday is configurable, and derives week numbers and
 * week bounds from that position. The shared setting is read anew on each call, so a change
 * affects later results at once. Dates are checked for validity before any arithmetic.
 */
#include "foundation/calendar/WeekArithmetic.h"

// Must stay within 1 to 7: the wrap in GetDayOfWeekIndex corrects by one week only.
int g_nFirstDayOfWeek = 2;

namespace {

constexpr int kDaysPerWeek = 7;

// The date's day at a time of day, moved by whole days.
COleDateTime DayAt(const COleDateTime& date, long dayOffset, int hour, int minute, int second)
{
    const COleDateTime day(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, second);
    return day + COleDateTimeSpan(dayOffset, 0, 0, 0);
}

}  // namespace

int GetDayOfWeekIndex(int weekday)
{
    // With weeks from Monday (2), Sunday (1) gives 0 and wraps to 7.
    const int index = weekday - g_nFirstDayOfWeek + 1;
    return index <= 0 ? index + kDaysPerWeek : index;
}

int GetDayOfWeekFromFirst(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return -1;
    return GetDayOfWeekIndex(date.GetDayOfWeek());
}

int GetWeekOfYear(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return -1;
    // With weeks from Monday, Wednesday 1 January 2020 gives 5 / 7 = 0, and Monday the 6th gives
    // 12 / 7 = 1.
    return (date.GetDayOfYear() - 1 + kDaysPerWeek + 1 - GetDayOfWeekFromFirst(date)) / kDaysPerWeek;
}

COleDateTime GetWeekStart(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    // Wednesday 1 January 2020 is third in a Monday week, so two days back reach 30 December 2019.
    return DayAt(date, -(GetDayOfWeekFromFirst(date) - 1), 0, 0, 0);
}

COleDateTime GetWeekEnd(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return DayAt(date, kDaysPerWeek - GetDayOfWeekFromFirst(date), 23, 59, 59);
}
