/*
 * Holds the process-wide date settings and works out their defaults. Reading the profile starts
 * with the locale's date order, which replaces a missing or unknown stored order and also picks
 * the default week numbering. That order is found by formatting a sample date and comparing where
 * its day and month stand in the text.
 */
#include "model/dates/DateSettings.h"

#include "platform/mfc/WinApp.h"

#include <iterator>

#include <locale.h>
#include <wchar.h>

namespace {

constexpr wchar_t kSection[] = L"Options";

constinit CDateSettings g_settings;

bool IsDateOrder(int value)
{
    return value == kDateOrderDayMonthYear || value == kDateOrderMonthDayYear || value == kDateOrderYearMonthDay;
}

}  // namespace

const CDateSettings& GetDateSettings()
{
    return g_settings;
}

void SetDateSettings(const CDateSettings& settings)
{
    g_settings = settings;
}

CDateSettings ReadDateSettings(CWinApp& app, const CString& languageName)
{
    const int localeOrder = GetLocaleDateOrder();
    CDateSettings settings;
    const int order = static_cast<int>(app.GetProfileInt(kSection, L"DateFormat", localeOrder));
    settings.dateOrder = IsDateOrder(order) ? order : localeOrder;
    // Month-first locales default to the simple week count, others to Sunday weeks; a stored value
    // other than 1 also means the simple count.
    const int numberingDefault = localeOrder == kDateOrderMonthDayYear ? 0 : 1;
    settings.sundayWeekNumbers = app.GetProfileInt(kSection, L"WeekNumbering", numberingDefault) == 1;
    settings.ordinalSuffix = app.GetProfileInt(kSection, L"MonthDayTh", 0) == 1 && languageName.Find(L"English") >= 0;
    return settings;
}

int GetLocaleDateOrder()
{
    std::tm day{};
    day.tm_year = 2000 - 1900;
    day.tm_mon = 7;
    day.tm_mday = 31;
    return DateOrderOfShortDate(FormatInUserLocale(L"%x", day));
}

int DateOrderOfShortDate(const CString& shortDateOf31August)
{
    // "31/08/2000" finds the day at 0 and the month at 4, so day first; "2000-08-31" finds them at
    // 8 and 6, so month first.
    const int day = shortDateOf31August.Find(L"31");
    const int month = shortDateOf31August.Find(L'8');
    return day >= 0 && month >= 0 && day < month ? kDateOrderDayMonthYear : kDateOrderMonthDayYear;
}

CString FormatInUserLocale(const wchar_t* format, const std::tm& moment)
{
    locale_t locale = newlocale(LC_TIME_MASK, "", locale_t{});
    if (locale == locale_t{})
        locale = newlocale(LC_TIME_MASK, "C", locale_t{});
    wchar_t text[100] = {};
    if (locale != locale_t{}) {
        wcsftime_l(text, std::size(text), format, &moment, locale);
        freelocale(locale);
    }
    return text;
}
