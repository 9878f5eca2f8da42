#pragma once
// How the process's LC_TIME locale writes a short date and lays out a week: the order of day, month
// and year and the separator between them (the year always with four digits), the names of months
// and weekdays, and the weekday that a week starts on. Read at each use, so that a change of locale
// shows in the next one.

#include "platform/win/BaseTypes.h"

#include <array>
#include <string>
#include <utility>

enum class DatePart { Day, Month, Year };

class DateConventions {
public:
    static DateConventions OfLocale();

    // The parts as the short date writes them, left to right.
    const std::array<DatePart, 3>& Order() const { return m_order; }
    std::wstring Format(const SYSTEMTIME& date) const;
    // Where the field of the order stands in Format's text: its first character and how many.
    std::pair<std::size_t, std::size_t> Span(std::size_t field) const;
    // 0 for Sunday to 6 for Saturday; Monday when the locale gives none.
    int FirstWeekday() const { return m_firstWeekday; }
    // month 1 to 12, weekday 0 (Sunday) to 6.
    static std::wstring MonthName(int month);
    static std::wstring WeekdayName(int weekday);

private:
    std::array<DatePart, 3> m_order{DatePart::Month, DatePart::Day, DatePart::Year};
    wchar_t m_separator = L'/';
    int m_firstWeekday = 1;
};

// Days in the month of the year, 0 for a month that does not exist.
int DaysInMonth(int year, int month);
