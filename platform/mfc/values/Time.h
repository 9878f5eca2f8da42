#pragma once
// The framework's calendar time: whole seconds since 1 January 1970 UTC, read in the local time zone.

#include "platform/mfc/values/CalendarTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <compare>
#include <ctime>

// GetYear to GetSecond answer the local fields, -1 when the system cannot break the time down.
class CTime : public CalendarFields<CTime> {
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // The time of the record's local date and time of day, daylight saving time as the time zone has it
    // on that day; the null time 0 when the record names no time.
    CTime(const SYSTEMTIME& time);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }

    // strftime-style codes as CalendarTime::Format reads them, of the local time and of UTC; empty when
    // the system cannot break the time down.
    CString Format(LPCTSTR format) const;
    CString FormatGmt(LPCTSTR format) const;

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    std::strong_ordering operator<=>(const CTime& other) const { return m_time <=> other.m_time; }

private:
    friend class CalendarFields<CTime>;

    std::optional<CalendarTime> GetCalendarTime() const { return CalendarTime::LocalOf(m_time); }

    std::time_t m_time = 0;
};
