/*
 * Helpers for comparing dates, measuring the time between them and testing ranges. Differences are
 * cut to whole units after a small correction, and invalid dates are treated as absent by the
 * comparisons and as open ends by the range test. Ranges include both ends, so an end date has to
 * be moved to the last second of its day for that day to count in full.
 */
#include "model/dates/CalendarDates.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/dates/TimeOfDayText.h"

#include <algorithm>
#include <climits>

namespace {

constexpr double kHalfSecondInDays = 0.5 / 86400.0;

int SpanInUnits(const COleDateTime& later, const COleDateTime& earlier, int unitsPerDay)
{
    double days = (later - earlier).GetTotalDays();
    // Dates are fractions of a day in a double, so 10 minutes may come out as 9.9999 and be cut to
    // 9. Half a second added away from zero makes it about 10.008, which gives 10. From 00:00:00
    // to 23:59:59 still gives 0 days.
    days += days < 0 ? -kHalfSecondInDays : kHalfSecondInDays;
    // The years of valid dates hold more minutes than an int counts.
    return static_cast<int>(std::clamp(days * unitsPerDay, double{INT_MIN}, double{INT_MAX}));
}

std::optional<int> CompareDates(const COleDateTime& date, const COleDateTime& other)
{
    // No value means that this pair decides nothing, because a date is invalid or both are equal,
    // and the caller goes on to the next pair.
    if (!IsValidDate(date) || !IsValidDate(other) || date == other)
        return std::nullopt;
    return MinutesBetween(date, other);
}

}  // namespace

bool IsValidDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

bool IsDateGiven(const COleDateTime& date)
{
    // Zero is the value of a default COleDateTime, so it is valid but counts as not given.
    return IsValidDate(date) && date.m_dt != 0;
}

int MinutesBetween(const COleDateTime& later, const COleDateTime& earlier)
{
    return SpanInUnits(later, earlier, kMinutesPerDay);
}

int DaysBetween(const COleDateTime& later, const COleDateTime& earlier)
{
    return SpanInUnits(later, earlier, 1);
}

COleDateTime AtStartOfDay(const COleDateTime& date)
{
    // Expects a valid date, as the parts of an invalid one cannot form a day; MoveToStartOfDay and
    // MoveToEndOfDay check that first.
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

COleDateTime AtEndOfDay(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
}

void MoveToStartOfDay(COleDateTime& date)
{
    if (IsDateGiven(date))
        date = AtStartOfDay(date);
}

void MoveToEndOfDay(COleDateTime& date)
{
    if (IsDateGiven(date))
        date = AtEndOfDay(date);
}

void MoveRangeDate(int propId, COleDateTime& first, COleDateTime& last)
{
    if (propId == kPropStartDate)
        MoveToStartOfDay(first);
    else if (propId == kPropEndDate)
        MoveToEndOfDay(last);
}

std::optional<int> CompareDateRanges(const COleDateTime& first, const COleDateTime& last,
                                     const COleDateTime& otherFirst, const COleDateTime& otherLast)
{
    // The start dates decide when they can. Ranges with the same start, or with a start missing,
    // are ordered by their ends.
    if (const std::optional<int> byFirst = CompareDates(first, otherFirst))
        return byFirst;
    return CompareDates(last, otherLast);
}

COleDateTime* GetRangeDateMember(int propId, COleDateTime& first, COleDateTime& last)
{
    switch (propId) {
    case kPropStartDate:
        // The pointer leads into the caller's own variable, so writing through it changes the
        // range.
        return &first;
    case kPropEndDate:
        return &last;
    default:
        return nullptr;
    }
}

bool IsInDateRange(const COleDateTime& date, const COleDateTime& first, const COleDateTime& last)
{
    // With the end at 10 May 23:59:59, 10 May 08:00 is inside; with the end at 10 May 00:00 it
    // would be outside.
    return (!IsValidDate(first) || date >= first) && (!IsValidDate(last) || date <= last);
}

bool IsSameDay(const COleDateTime& date, const COleDateTime& other)
{
    return date.GetYear() == other.GetYear() && date.GetMonth() == other.GetMonth() && date.GetDay() == other.GetDay();
}

int WeekdayOfDate(const COleDateTime& date)
{
    // GetDayOfWeek counts from 1 for Sunday, so the result runs from 0 for Sunday to 6 for
    // Saturday.
    return date.GetDayOfWeek() - 1;
}
