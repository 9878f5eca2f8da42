/*
 * Collects days into the caller's list: both public functions step through whole days from a
 * computed start and leave the weekday test to AddIfWeekday. What the list already holds stays,
 * and an invalid date adds nothing.
 */
#include "controls/CalendarDates.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataEnums.h"

namespace {

void AddIfWeekday(const COleDateTime& day, const CDataEnums* weekdays, std::vector<COleDateTime>& dates)
{
    if (weekdays == nullptr || weekdays->IsEmpty() || weekdays->Find(day.GetDayOfWeek() - 1) >= 0)
        dates.push_back(day);
}

COleDateTime DayOf(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

}  // namespace

void AddWeekDates(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates, int first,
                  int last)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // With Monday as the first day, a Wednesday counts as 3, so the start lies 2 days back.
    const COleDateTime weekStart = DayOf(date) - COleDateTimeSpan(GetDayOfWeekFromFirst(date) - 1.0);
    for (int index = first; index <= last; ++index)
        AddIfWeekday(weekStart + COleDateTimeSpan(static_cast<double>(index)), weekdays, dates);
}

void AddMonthDates(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // The change of month ends the loop, so month lengths need no table.
    for (COleDateTime day(date.GetYear(), date.GetMonth(), 1, 0, 0, 0); day.GetMonth() == date.GetMonth();
         day += COleDateTimeSpan(1.0))
        AddIfWeekday(day, weekdays, dates);
}
