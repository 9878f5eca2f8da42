#pragma once
// A civil date and time of day in the proleptic Gregorian calendar: the broken-down form through which
// the framework's date classes convert their values, and the strftime-style text made from it.

#include "platform/mfc/values/String.h"

#include <cstdint>
#include <ctime>
#include <optional>

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr int kSecondsPerDay = 24 * 60 * 60;

    // The date of a day count from 1 January 1970 at a second of that day (0 to kSecondsPerDay - 1).
    static CalendarTime FromDays(std::int64_t days, int secondsOfDay);
    // A calendar time (seconds since 1970 UTC) in the local time zone or in UTC; empty when the
    // system cannot break it down.
    static std::optional<CalendarTime> LocalOf(std::time_t time);
    static std::optional<CalendarTime> UtcOf(std::time_t time);

    // Whether the fields name a day that exists and a time of day with seconds 0 to 59.
    bool IsValid() const;

    // Days from 1 January 1970 to the date, negative before it; the fields must be valid.
    std::int64_t DaysSinceEpoch() const;
    int SecondsOfDay() const { return (hour * 60 + minute) * 60 + second; }
    int DayOfWeek() const;  // 0 Sunday to 6 Saturday
    int DayOfYear() const;  // 1 for 1 January
    // The calendar time of these local fields, daylight saving time as the time zone has it on that
    // day; empty when the fields are not valid or the system cannot convert them.
    std::optional<std::time_t> ToLocalTimeT() const;

    // The text of a strftime-style format. Codes: %d %m %Y %H %M %S (numbers; "#" after the percent sign
    // drops leading zeros, as in "%#d"), %B (the English month name) and %%. Any other percent sequence
    // is copied as written.
    CString Format(LPCTSTR format) const;
};

// The field getters of the framework's time classes. Derived answers GetCalendarTime() with its fields,
// or with nothing, which every getter reads as -1.
template <class Derived>
class CalendarFields {
public:
    int GetYear() const { return GetField(&CalendarTime::year); }
    int GetMonth() const { return GetField(&CalendarTime::month); }
    int GetDay() const { return GetField(&CalendarTime::day); }
    int GetHour() const { return GetField(&CalendarTime::hour); }
    int GetMinute() const { return GetField(&CalendarTime::minute); }
    int GetSecond() const { return GetField(&CalendarTime::second); }

private:
    int GetField(int CalendarTime::*field) const
    {
        const std::optional<CalendarTime> time = static_cast<const Derived&>(*this).GetCalendarTime();
        return time ? (*time).*field : -1;
    }
};
