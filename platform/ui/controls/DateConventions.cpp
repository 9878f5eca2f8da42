/*
 * Turns the LC_TIME data of the C locale into what the date picker needs. OfLocale reads the short
 * date pattern and keeps only the order of its parts, one separator and the first weekday. Format
 * then writes the parts at fixed widths, and Span relies on those widths to find a field without
 * looking at the text.
 */
#include "platform/ui/controls/DateConventions.h"

#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>

namespace {

// Converts in two passes: the first, with no destination, only measures and leaves text where it
// was, so the second can start from the same pointer. Bytes that are invalid in the locale's
// encoding give an empty string.
std::wstring WideOfLocale(const char* text)
{
    std::wstring wide;
    std::mbstate_t state{};
    const std::size_t length = std::mbsrtowcs(nullptr, &text, 0, &state);
    if (length == static_cast<std::size_t>(-1))
        return wide;
    wide.resize(length);
    std::mbsrtowcs(wide.data(), &text, length, &state);
    return wide;
}

// glibc counts the first weekday from the day that its week list starts on, which is either a
// Sunday (30 November 1997) or a Monday.
int LocaleFirstWeekday()
{
    const char* const first = nl_langinfo(_NL_TIME_FIRST_WEEKDAY);
    if (!first || first[0] < 1 || first[0] > 7)
        return 1;
    const auto listStart = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_TIME_WEEK_1STDAY));
    const int listWeekday = listStart == 19971201 ? 1 : 0;
    return (first[0] - 1 + listWeekday) % 7;
}

std::size_t WidthOf(DatePart part)
{
    return part == DatePart::Year ? 4 : 2;
}

}  // namespace

DateConventions DateConventions::OfLocale()
{
    DateConventions conventions;
    const std::string_view format = nl_langinfo(D_FMT);
    std::size_t found = 0;
    bool separated = false;
    // For "%d.%m.%Y" this finds day, month and year and takes the '.' after the day as separator;
    // later literal characters are passed over.
    for (std::size_t at = 0; at + 1 < format.size() && found < 3; ++at) {
        if (format[at] != '%') {
            if (found > 0 && !separated) {
                conventions.m_separator = static_cast<wchar_t>(static_cast<unsigned char>(format[at]));
                separated = true;
            }
            continue;
        }
        const char code = format[++at];
        if (code == 'd' || code == 'e')
            conventions.m_order[found++] = DatePart::Day;
        else if (code == 'm')
            conventions.m_order[found++] = DatePart::Month;
        else if (code == 'y' || code == 'Y')
            conventions.m_order[found++] = DatePart::Year;
    }
    // A partly filled order could name a part twice, so anything short of three parts falls back
    // to the defaults: month, day, year with '/'.
    if (found < 3)
        conventions = DateConventions();
    conventions.m_firstWeekday = LocaleFirstWeekday();
    return conventions;
}

std::wstring DateConventions::Format(const SYSTEMTIME& date) const
{
    std::wstring text;
    for (const DatePart part : m_order) {
        if (!text.empty())
            text += m_separator;
        const int value = part == DatePart::Day ? date.wDay : part == DatePart::Month ? date.wMonth : date.wYear;
        std::wstring digits = std::to_wstring(value);
        const std::size_t width = WidthOf(part);
        // Day 5 becomes "05"; Span's arithmetic depends on this padding.
        if (digits.size() < width)
            digits.insert(0, width - digits.size(), L'0');
        text += digits;
    }
    return text;
}

// Each earlier field takes its width plus one separator: in month, day, year order, field 2 starts
// at 3 + 3 = 6 and has 4 characters. The field must be 0 to 2.
std::pair<std::size_t, std::size_t> DateConventions::Span(std::size_t field) const
{
    std::size_t start = 0;
    for (std::size_t before = 0; before < field; ++before)
        start += WidthOf(m_order[before]) + 1;
    return {start, WidthOf(m_order[field])};
}

std::wstring DateConventions::MonthName(int month)
{
    return WideOfLocale(nl_langinfo(static_cast<nl_item>(MON_1 + month - 1)));
}

std::wstring DateConventions::WeekdayName(int weekday)
{
    return WideOfLocale(nl_langinfo(static_cast<nl_item>(ABDAY_1 + weekday)));
}

int DaysInMonth(int year, int month)
{
    using namespace std::chrono;
    // A valid month always has a day, so callers can take 0 as the sign of a bad month.
    if (month < 1 || month > 12)
        return 0;
    return static_cast<int>(static_cast<unsigned>(year_month_day_last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / last}.day()));
}
