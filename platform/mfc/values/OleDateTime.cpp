/*
 * Converts automation dates to and from calendar fields, and compares and adds them. Setters pass
 * their fields through SetCalendarTime, which writes value and status together; readers decode
 * m_dt again through GetCalendarTime, which yields nothing unless the status is valid. Order, sums
 * and differences first map the value with LinearOf, since serial values below zero do not run
 * evenly in time, and sums return through DateOfLinear.
 */
#include "platform/mfc/values/OleDateTime.h"

#include <cmath>

namespace {

// Serial day 25569 is day 0 of CalendarTime's epoch count.
constexpr std::int64_t kDaysFrom1899To1970 = 25569;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// Far beyond the years 100 to 9999 (about -657434 to 2958466 days), near enough to count in 64 bits.
constexpr double kBeyondRange = 1e7;

// Tests the year alone; SetCalendarTime has IsValid check the other fields first.
bool IsInRange(const CalendarTime& time)
{
    return time.year >= kFirstYear && time.year <= kLastYear;
}

std::optional<CalendarTime> CalendarTimeOf(DATE value)
{
    // Written as a negated less-than so that NaN, for which each comparison is false, is refused
    // too. The bound also keeps the cast to a 64-bit integer below defined.
    if (!(std::fabs(value) < kBeyondRange))
        return std::nullopt;
    // Truncation, not floor, splits off the day: -1.25 gives day -1 and fraction 0.25, which is
    // 21600 seconds or 06:00.
    const double dayPart = std::trunc(value);
    std::int64_t day = static_cast<std::int64_t>(dayPart);
    // Adding 0.5 before the floor rounds to the nearest second, so 1.999999 yields 86400, one more
    // than a day's last second; the branch below turns that into day 2, second 0.
    int second = static_cast<int>(std::floor(std::fabs(value - dayPart) * CalendarTime::kSecondsPerDay + 0.5));
    if (second == CalendarTime::kSecondsPerDay) {
        // The fraction counts forward in either sign, so midnight after rounding is the next day's.
        ++day;
        second = 0;
    }
    const CalendarTime time = CalendarTime::FromDays(day - kDaysFrom1899To1970, second);
    // Tested after rounding, so a value that rounds up into the year 10000 is refused.
    if (!IsInRange(time))
        return std::nullopt;
    return time;
}

DATE SerialDateOf(const CalendarTime& time)
{
    const double day = static_cast<double>(time.DaysSinceEpoch() + kDaysFrom1899To1970);
    const double fraction = static_cast<double>(time.SecondsOfDay()) / CalendarTime::kSecondsPerDay;
    // Before day 0 the fraction is subtracted, to lie on the far side of the day number: day -1 at
    // 06:00 becomes -1.25, not -0.75.
    return day >= 0 ? day + fraction : day - fraction;
}

// Dates before 30 December 1899 do not lie on a line; these two map them to and from a value that
// does, for differences, sums and order.
double LinearOf(DATE value)
{
    if (value >= 0)
        return value;
    // For -1.25 the day is -1 and the result -1 + 0.25 = -0.75, a quarter day after -1. A value
    // between -1 and 0 belongs to day 0, so -0.25 maps to 0.25.
    const double day = std::ceil(value);
    return day + (day - value);
}

DATE DateOfLinear(double value)
{
    if (value >= 0)
        return value;
    // Floor finds the day here because linear time runs forward: -0.75 lies in day -1, 0.25 into
    // it, and becomes -1.25.
    const double day = std::floor(value);
    return day - (value - day);
}

}  // namespace

// An unusable value is still kept in m_dt; only the status tells it apart.
COleDateTime::COleDateTime(DATE value)
    : m_dt(value)
    , m_status(CalendarTimeOf(value) ? valid : invalid)
{
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    COleDateTime now;
    // When no local time can be had, the value stays 0 and the status becomes invalid.
    if (const std::optional<CalendarTime> local = CalendarTime::LocalOf(std::time(nullptr)))
        now.SetCalendarTime(*local);
    else
        now.m_status = invalid;
    return now;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    return SetCalendarTime(CalendarTime{year, month, day, hour, minute, second});
}

int COleDateTime::SetCalendarTime(const CalendarTime& time)
{
    if (time.IsValid() && IsInRange(time)) {
        m_dt = SerialDateOf(time);
        m_status = valid;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    return m_status;
}

std::optional<CalendarTime> COleDateTime::GetCalendarTime() const
{
    // The status alone is not enough: m_dt and SetStatus are public, so a value marked valid may
    // still fail to decode and come back empty.
    return m_status == valid ? CalendarTimeOf(m_dt) : std::nullopt;
}

int COleDateTime::GetDayOfWeek() const
{
    const std::optional<CalendarTime> time = GetCalendarTime();
    return time ? time->DayOfWeek() + 1 : -1;
}

int COleDateTime::GetDayOfYear() const
{
    const std::optional<CalendarTime> time = GetCalendarTime();
    return time ? time->DayOfYear() : -1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    const std::optional<CalendarTime> fields = GetCalendarTime();
    if (!fields)
        return false;
    time.wYear = static_cast<WORD>(fields->year);
    time.wMonth = static_cast<WORD>(fields->month);
    // SYSTEMTIME counts weekdays from 0 for Sunday, so the 1 that GetDayOfWeek adds is left out.
    time.wDayOfWeek = static_cast<WORD>(fields->DayOfWeek());
    time.wDay = static_cast<WORD>(fields->day);
    time.wHour = static_cast<WORD>(fields->hour);
    time.wMinute = static_cast<WORD>(fields->minute);
    time.wSecond = static_cast<WORD>(fields->second);
    time.wMilliseconds = 0;
    return true;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    if (m_status != other.m_status)
        return false;
    // Equal statuses are not enough, as two invalid dates must differ. The linear values are
    // compared exactly, without rounding to seconds; -0.25 and 0.25 are equal.
    return m_status == null || (m_status == valid && LinearOf(m_dt) == LinearOf(other.m_dt));
}

std::partial_ordering COleDateTime::operator<=>(const COleDateTime& other) const
{
    // Two null dates are unordered here although operator== calls them equal.
    if (m_status != valid || other.m_status != valid)
        return std::partial_ordering::unordered;
    return LinearOf(m_dt) <=> LinearOf(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        COleDateTime result;
        result.m_status = invalid;
        return result;
    }
    // Adding 0.5 to -1.25 goes through -0.75 + 0.5 = -0.25 and back to -1.75, 18:00 of the same
    // day. The constructor then sets the status, invalid if the sum left the range.
    return COleDateTime(DateOfLinear(LinearOf(m_dt) + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    // The copy keeps the span's status, so an invalid span still gives an invalid date.
    COleDateTimeSpan backwards = span;
    backwards.m_span = -span.m_span;
    return *this + backwards;
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    return *this = *this + span;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    return *this = *this - span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan span;
    if (m_status == valid && other.m_status == valid)
        span.m_span = LinearOf(m_dt) - LinearOf(other.m_dt);
    else
        span.m_status = COleDateTimeSpan::invalid;
    return span;
}

CString COleDateTime::Format(LPCTSTR format) const
{
    const std::optional<CalendarTime> time = GetCalendarTime();
    return time ? time->Format(format) : CString();
}

// Hours, minutes and seconds are joined as an int count of seconds and may exceed their usual
// ranges: 0 days and 36 hours give 129600 / 86400 = 1.5. The cast to double keeps the division
// from dropping the fraction.
COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<double>(days) +
             static_cast<double>((hours * 60 + minutes) * 60 + seconds) / CalendarTime::kSecondsPerDay)
{
}

// Does not look at the status; an invalid difference of two dates answers 0.
double COleDateTimeSpan::GetTotalSeconds() const
{
    return std::round(m_span * CalendarTime::kSecondsPerDay);
}
