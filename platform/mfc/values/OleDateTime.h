#pragma once
// The framework's date-time value: an automation date with a status.
//
// A DATE counts days from 30 December 1899 00:00; the fraction is the time of day. Before that day the
// value is negative, and its fraction still counts forward from the midnight of its day part: -1.25 is
// 29 December 1899 06:00. Valid values lie in the years 100 to 9999 and are read to the nearest second.

#include "platform/mfc/values/CalendarTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <compare>
#include <optional>

using DATE = double;

class COleDateTimeSpan;

// GetYear to GetSecond, GetDayOfWeek and GetDayOfYear answer the fields of a valid date, -1 for any other.
class COleDateTime : public CalendarFields<COleDateTime> {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

    COleDateTime() = default;
    // Implicit, as an automation date and its value stand for each other. Status invalid when the value
    // is not a number or lies outside the years 100 to 9999.
    COleDateTime(DATE value);
    // Status invalid (value 0) when the fields name no time of the years 100 to 9999.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(const SYSTEMTIME& time);

    // The local date and time, to the second.
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Both return the new status: 0 when the fields named a valid time; otherwise the value is 0 and
    // the status invalid.
    int SetDate(int year, int month, int day);
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
    int GetDayOfYear() const;  // 1 for 1 January

    // False, leaving the record alone, unless the date is valid; milliseconds are 0.
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    operator DATE() const { return m_dt; }

    // Equal: both valid at the same time, or both null; an invalid date equals nothing.
    bool operator==(const COleDateTime& other) const;
    // Valid dates are ordered in time; a date that is not valid is unordered against any other.
    std::partial_ordering operator<=>(const COleDateTime& other) const;

    // A date and a span that are not both valid give an invalid date, as does a result outside the
    // years 100 to 9999.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    // Invalid unless both dates are valid.
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // strftime-style codes as CalendarTime::Format reads them; empty for a date that is not valid.
    CString Format(LPCTSTR format) const;

private:
    friend class CalendarFields<COleDateTime>;

    // The fields of a valid date; empty for any other.
    std::optional<CalendarTime> GetCalendarTime() const;
    int SetCalendarTime(const CalendarTime& time);
};

// A length of time in days, the fraction being the part of a day; negative spans count backwards.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1 };

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }

    // The span in days, fraction included.
    double GetTotalDays() const { return m_span; }
    // The span in whole seconds, rounded to the nearer second (half a second away from zero).
    double GetTotalSeconds() const;
};
