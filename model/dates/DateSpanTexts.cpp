/*
 * Writes a list of dates as compact text. FormatDates answers a relative code with its phrase
 * alone; otherwise it sorts the dates, cuts them into runs, and passes each run to FormatDateSpan
 * and each lone date to FormatDate. A style doubles as a date order, so it goes on to FormatDate
 * unchanged, while FormatDateSpan resolves the default itself before choosing a layout.
 */
#include "model/dates/DateSpanTexts.h"

#include "foundation/text/DataPhraseServices.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSettings.h"
#include "model/dates/DateTexts.h"

#include <algorithm>
#include <iterator>

namespace {

struct RelativePhrase {
    int code;
    UINT phrase;
};

// Codes are matched whole, so a combination of two of them finds no row and the dates are written
// instead.
constexpr RelativePhrase kRelativePhrases[] = {
    {kRelativeToday, 5716},    {kRelativeThisWeek, 6579}, {kRelativeThisMonth, 6580},
    {kRelativeTomorrow, 6584}, {kRelativeNextWeek, 6585}, {kRelativeNextMonth, 6586},
};

// One missing day does not break a run.
constexpr double kLongestStepInRun = 2.0;

}  // namespace

CString FormatDateSpan(const COleDateTime& first, const COleDateTime& last, bool numeric, bool withWeekday, int style)
{
    if (!IsDateGiven(first) || !IsDateGiven(last) || first > last)
        return CString();
    // Without this step -1 would reach the switches below and take their month-first default.
    if (style == kDateStyleDefault)
        style = GetDateSettings().dateOrder;
    const CString month = GetMonthName(first, true);
    if (style == kDateStyleShort) {
        CString text;
        if (IsSameDay(first, last))
            text.Format(L"%s %d", static_cast<LPCTSTR>(month), first.GetDay());
        else
            text.Format(L"%s %d-%d", static_cast<LPCTSTR>(month), first.GetDay(), last.GetDay());
        return text;
    }
    // The weekday is written only here, where both dates stand in full; spans within one year
    // leave it out.
    if (first.GetYear() != last.GetYear())
        return FormatDate(first, numeric, withWeekday, true, nullptr, style) + L" - "
            + FormatDate(last, numeric, withWeekday, true, nullptr, style);
    const CString year = first.Format(L"%Y");
    const CString firstDay = FormatDayNumber(first);
    const CString lastDay = FormatDayNumber(last);
    const CString lastMonth = GetMonthName(last, true);
    // Year first writes months in numbers when asked.
    const CString firstOfYear = numeric ? first.Format(L"%m") : month;
    const CString lastOfYear = numeric ? last.Format(L"%m") : lastMonth;
    // 30 March to 2 April 2024 gives "30 Mar - 2 Apr 2024", "2024 Mar 30 - Apr 2" or "Mar 30 - Apr
    // 2 2024".
    if (first.GetMonth() != last.GetMonth()) {
        switch (style) {
        case kDateOrderDayMonthYear:
            return firstDay + L" " + month + L" - " + lastDay + L" " + lastMonth + L" " + year;
        case kDateOrderYearMonthDay:
            return year + L" " + firstOfYear + L" " + firstDay + L" - " + lastOfYear + L" " + lastDay;
        default:
            return month + L" " + firstDay + L" - " + lastMonth + L" " + lastDay + L" " + year;
        }
    }
    switch (style) {
    case kDateOrderDayMonthYear:
        return firstDay + L"-" + lastDay + L" " + month + L" " + year;
    case kDateOrderYearMonthDay:
        return year + L" " + firstOfYear + L" " + firstDay + L"-" + lastDay;
    default:
        return month + L" " + firstDay + L"-" + lastDay + L" " + year;
    }
}

CString FormatDates(int relative, std::vector<COleDateTime>& dates, bool numeric, bool withWeekday, int style)
{
    const auto named = std::ranges::find(kRelativePhrases, relative, &RelativePhrase::code);
    if (named != std::end(kRelativePhrases))
        return GetDataPhrase(named->phrase);
    if (dates.empty())
        return CString();
    // The run search and the short style's front and back both rely on ascending order; the
    // caller's list stays sorted.
    std::ranges::sort(dates);
    if (style == kDateStyleShort)
        return FormatDateSpan(dates.front(), dates.back(), false, false, style);
    CString text;
    for (std::size_t first = 0; first < dates.size();) {
        std::size_t last = first;
        // Each date is measured against its neighbour, not the start of the run, so a run has no
        // length limit. 1, 2, 4 and 7 March have steps of 1, 2 and 3 days and become 1-4 and 7.
        while (last + 1 < dates.size() && (dates[last + 1] - dates[last]).GetTotalDays() <= kLongestStepInRun)
            ++last;
        if (!text.IsEmpty())
            text += L", ";
        text += last > first ? FormatDateSpan(dates[first], dates[last], numeric, withWeekday, style)
                             : FormatDate(dates[first], numeric, withWeekday, true, nullptr, style);
        first = last + 1;
    }
    return text;
}
