/*
 * Converts between day counts, system times and broken-down dates, and formats them as text.
 * Calendar arithmetic goes through std::chrono, by way of DateOf and DayOf, while the local time
 * zone comes from the C library in LocalOf and ToLocalTimeT. The date helpers do not check their
 * fields; IsValid does, and ToLocalTimeT calls it before converting.
 */
#include "platform/mfc/values/CalendarTime.h"

#include <chrono>
#include <iterator>

namespace {

// January is at index 0, so month 3 is read at index 2.
constexpr const wchar_t* kMonthNames[] = {
    L"January", L"February", L"March", L"April", L"May", L"June",
    L"July", L"August", L"September", L"October", L"November", L"December",
};

std::chrono::year_month_day DateOf(const CalendarTime& time)
{
    return std::chrono::year{time.year} / time.month / time.day;
}

std::chrono::sys_days DayOf(const CalendarTime& time)
{
    return std::chrono::sys_days{DateOf(time)};
}

std::optional<CalendarTime> FromFields(const std::tm* fields)
{
    // The C library reports a time it cannot break down with a null pointer, which becomes an
    // empty result.
    if (fields == nullptr)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0: March 2024 arrives as tm_year 124 and
    // tm_mon 2.
    return CalendarTime{.year = fields->tm_year + 1900,
                        .month = fields->tm_mon + 1,
                        .day = fields->tm_mday,
                        .hour = fields->tm_hour,
                        .minute = fields->tm_min,
                        .second = fields->tm_sec};
}

// As "%0*d" writes it, without the cost of a formatted print: dates are formatted into the ids of
// every dated day and week a file names.
void AppendNumber(CString& text, int value, int width, bool padded)
{
    // Filled from the end backwards; a 32-bit int needs at most ten digits and a sign, and the
    // widths passed here are 1 and 2.
    wchar_t digits[16];
    wchar_t* const end = std::end(digits);
    wchar_t* at = end;
    const bool negative = value < 0;
    // Negating as unsigned gives even the lowest int a magnitude, where negating the int itself
    // would overflow. A value of 0 writes no digit here and gets its zero from the padding loop.
    for (auto magnitude = negative ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value); magnitude != 0;
         magnitude /= 10)
        *--at = static_cast<wchar_t>(L'0' + magnitude % 10);
    // A zero is the padding's one digit.
    for (const int digitsWide = (padded ? width : 1) - (negative ? 1 : 0); end - at < digitsWide;)
        *--at = L'0';
    if (negative)
        *--at = L'-';
    text += CString(at, static_cast<int>(end - at));
}

}  // namespace

CalendarTime CalendarTime::FromDays(std::int64_t days, int secondsOfDay)
{
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    // The seconds split by division: 3725 gives hour 1, minute 62 % 60 = 2 and second 5.
    return CalendarTime{.year = static_cast<int>(date.year()),
                        .month = static_cast<int>(static_cast<unsigned>(date.month())),
                        .day = static_cast<int>(static_cast<unsigned>(date.day())),
                        .hour = secondsOfDay / 3600,
                        .minute = secondsOfDay / 60 % 60,
                        .second = secondsOfDay % 60};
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
    // The calendar types keep only what their own ranges hold, so the fields are bounded first.
    const bool bounded = year >= static_cast<int>(std::chrono::year::min()) &&
                         year <= static_cast<int>(std::chrono::year::max()) && month >= 1 && month <= 12 &&
                         day >= 1 && day <= 31;
    // ok() rejects days the month lacks, such as 30 February; it runs only once the bounds hold,
    // since narrowing in the calendar types could make a wild value look valid.
    return bounded && DateOf(*this).ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}

std::int64_t CalendarTime::DaysSinceEpoch() const
{
    return DayOf(*this).time_since_epoch().count();
}

int CalendarTime::DayOfWeek() const
{
    return static_cast<int>(std::chrono::weekday{DayOf(*this)}.c_encoding());
}

int CalendarTime::DayOfYear() const
{
    const std::chrono::sys_days newYear{std::chrono::year{year} / std::chrono::January / 1};
    // 1 February lies 31 days after 1 January, so it answers 32.
    return static_cast<int>((DayOf(*this) - newYear).count()) + 1;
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
    // A negative value leaves it to mktime to find out whether daylight saving time applies.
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
        // After the step over "#", at[1] is the code letter in both forms: for day 5, "%d" writes
        // "05" and "%#d" writes "5".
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
            // Skips the extra step below, so the character after the copied part is read as
            // ordinary text: "%q" copies "%" now and "q" next. A percent sign at the very end is
            // copied too, and the loop then meets the terminator instead of passing it.
            continue;
        }
        // Moves onto the code letter, which the loop's own step then passes.
        ++at;
    }
    return text;
}
