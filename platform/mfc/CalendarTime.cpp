#include "platform/mfc/CalendarTime.h"

#include <cwchar>
#include <iterator>

namespace {

// Day counts go through 400-year eras of 146097 days, counted from 1 March of year 0 so that a leap
// day ends its year; 719468 days lie between that day and 1 January 1970.
constexpr std::int64_t kDaysPerEra = 146097;
constexpr std::int64_t kEraStartToEpoch = 719468;

constexpr const wchar_t* kMonthNames[] = {
    L"January", L"February", L"March", L"April", L"May", L"June",
    L"July", L"August", L"September", L"October", L"November", L"December",
};

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

std::optional<CalendarTime> FromFields(const std::tm* fields)
{
    if (fields == nullptr)
        return std::nullopt;
    return CalendarTime{.year = fields->tm_year + 1900,
                        .month = fields->tm_mon + 1,
                        .day = fields->tm_mday,
                        .hour = fields->tm_hour,
                        .minute = fields->tm_min,
                        .second = fields->tm_sec};
}

void AppendNumber(CString& text, int value, int width, bool padded)
{
    wchar_t digits[16];
    std::swprintf(digits, std::size(digits), L"%0*d", padded ? width : 1, value);
    text += digits;
}

}  // namespace

CalendarTime CalendarTime::FromDays(std::int64_t days, int secondsOfDay)
{
    const std::int64_t shifted = days + kEraStartToEpoch;
    const std::int64_t era = FloorDivide(shifted, kDaysPerEra);
    const std::int64_t dayOfEra = shifted - era * kDaysPerEra;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (kDaysPerEra - 1)) / 365;
    const std::int64_t dayOfMarchYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t marchMonth = (5 * dayOfMarchYear + 2) / 153;  // 0 for March

    CalendarTime time;
    time.month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    time.day = static_cast<int>(dayOfMarchYear - (153 * marchMonth + 2) / 5 + 1);
    time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
    time.hour = secondsOfDay / 3600;
    time.minute = secondsOfDay / 60 % 60;
    time.second = secondsOfDay % 60;
    return time;
}

std::optional<CalendarTime> CalendarTime::LocalOf(std::time_t time)
{
    std::tm fields{};
    return FromFields(localtime_r(&time, &fields));
}

std::optional<CalendarTime> CalendarTime::UtcOf(std::time_t time)
{
    std::tm fields{};
    return FromFields(gmtime_r(&time, &fields));
}

bool CalendarTime::IsValid() const
{
    return month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t CalendarTime::DaysSinceEpoch() const
{
    const std::int64_t marchYear = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDivide(marchYear, 400);
    const std::int64_t yearOfEra = marchYear - era * 400;
    const std::int64_t dayOfMarchYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfMarchYear;
    return era * kDaysPerEra + dayOfEra - kEraStartToEpoch;
}

int CalendarTime::DayOfWeek() const
{
    constexpr std::int64_t kEpochWeekday = 4;  // 1 January 1970 was a Thursday
    const std::int64_t days = DaysSinceEpoch() + kEpochWeekday;
    return static_cast<int>(days - FloorDivide(days, 7) * 7);
}

int CalendarTime::DayOfYear() const
{
    const CalendarTime newYear{.year = year};
    return static_cast<int>(DaysSinceEpoch() - newYear.DaysSinceEpoch()) + 1;
}

std::optional<std::time_t> CalendarTime::ToLocalTimeT() const
{
    if (!IsValid())
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    // mktime answers -1 both for a failure and for the last second of 1969; only success sets the weekday.
    fields.tm_wday = -1;
    const std::time_t time = std::mktime(&fields);
    if (fields.tm_wday == -1)
        return std::nullopt;
    return time;
}

CString CalendarTime::Format(LPCTSTR format) const
{
    CString text;
    for (const wchar_t* at = format; *at != L'\0'; ++at) {
        if (*at != L'%') {
            text += *at;
            continue;
        }
        const wchar_t* const start = at;
        const bool padded = at[1] != L'#';
        if (!padded)
            ++at;
        switch (at[1]) {
        case L'd': AppendNumber(text, day, 2, padded); break;
        case L'm': AppendNumber(text, month, 2, padded); break;
        case L'Y': AppendNumber(text, year, 1, padded); break;
        case L'H': AppendNumber(text, hour, 2, padded); break;
        case L'M': AppendNumber(text, minute, 2, padded); break;
        case L'S': AppendNumber(text, second, 2, padded); break;
        case L'B': text += kMonthNames[month - 1]; break;
        case L'%': text += L'%'; break;
        default:
            // Not a code: the text stays as written, up to the character after the percent sign.
            text += CString(start, static_cast<int>(at + 1 - start));
            continue;
        }
        ++at;
    }
    return text;
}
