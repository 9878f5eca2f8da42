#pragma once
// The date arithmetic that the calendar objects share: spans counted in whole minutes or days, the
// first and last moments of a date's day, and the order and extent of date ranges.

#include "platform/mfc/values/OleDateTime.h"

#include <optional>

bool IsValidDate(const COleDateTime& date);
// Valid and not 0, the unset value of an older form of the dates.
bool IsDateGiven(const COleDateTime& date);

// later - earlier in whole minutes or days: half a second is added away from zero, then the count is
// cut toward zero. Both dates must be valid.
int MinutesBetween(const COleDateTime& later, const COleDateTime& earlier);
int DaysBetween(const COleDateTime& later, const COleDateTime& earlier);

// The date's day at 00:00:00, and at 23:59:59. A date that is not valid comes back not valid.
COleDateTime AtStartOfDay(const COleDateTime& date);
COleDateTime AtEndOfDay(const COleDateTime& date);
// The same in place; a date of 0, the unset value of an older form of the dates, stays as it is, as
// does a date that is not valid.
void MoveToStartOfDay(COleDateTime& date);
void MoveToEndOfDay(COleDateTime& date);
// After a change of a range's property: the first date (223) to the start of its day, the last (224)
// to the end of its day; any other property leaves both.
void MoveRangeDate(int propId, COleDateTime& first, COleDateTime& last);

// Two ranges by their first dates in minutes when both are valid and differ, else by their last dates
// likewise; empty when neither pair decides.
std::optional<int> CompareDateRanges(const COleDateTime& first, const COleDateTime& last,
                                     const COleDateTime& otherFirst, const COleDateTime& otherLast);

// The member that a property of a range's dates reaches: 223 the first date, 224 the last; null for
// any other.
COleDateTime* GetRangeDateMember(int propId, COleDateTime& first, COleDateTime& last);

// The weekday of a valid date, 0 Sunday to 6 Saturday.
int WeekdayOfDate(const COleDateTime& date);

// The same year, month and day, whatever the times.
bool IsSameDay(const COleDateTime& date, const COleDateTime& other);

// Whether the date lies from first to last, a bound that is not valid leaving its side open.
bool IsInDateRange(const COleDateTime& date, const COleDateTime& first, const COleDateTime& last);
