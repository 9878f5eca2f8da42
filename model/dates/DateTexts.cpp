/*
 * Turns dates into texts, reads typed dates back and numbers weeks. The date order, ordinal suffix
 * and week rule come from the shared settings at the time of each call, so the same date can read
 * differently once they change. Names are looked up as phrases by adding the month or weekday
 * number to a base id, which is why validity is checked before those parts are read.
 */
#include "model/dates/DateTexts.h"

#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "model/dates/DateSettings.h"
#include "model/dates/WeekdayChoices.h"

namespace {

// Phrase ids of names: the weekday (1 Sunday to 7 Saturday) or the month (1 to 12) is added.
constexpr UINT kWeekdayNameBase = 205;
// The ranges adjoin: long weekday names end at 205 + 7 = 212, and short ones start at 213.
constexpr UINT kShortWeekdayNameBase = 212;
constexpr UINT kMonthNameBase = 5535;
constexpr UINT kShortMonthNameBase = 5547;

// Counted as GetDayOfWeek does, from 1 for Sunday, unlike the weekday choices, which start at 0.
constexpr int kWednesday = 4;

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

int ResolveOrder(int order)
{
    return order == -1 ? GetDateSettings().dateOrder : order;
}

// 11, 12 and 13 take "th" through the default, which a test of the last digit alone would miss.
const wchar_t* OrdinalSuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return L"st";
    case 2:
    case 22:
        return L"nd";
    case 3:
    case 23:
        return L"rd";
    default:
        return L"th";
    }
}

// An empty field reads as 0 and so becomes 2000; "24" gives 2024 and "99" gives 1999. Years from
// 100 up, and negative ones, pass through unchanged.
int ReadYear(const CString& field)
{
    const int year = ReadLeadingInt(field);
    if (year >= 0 && year < 50)
        return year + 2000;
    if (year >= 50 && year < 100)
        return year + 1900;
    return year;
}

int DaysInYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

}  // namespace

CString FormatDate(const COleDateTime& date, bool numeric, bool withWeekday, bool shortNames, const wchar_t* format,
                   int order)
{
    if (!IsValid(date))
        return CString();
    order = ResolveOrder(order);
    if (format != nullptr && *format != L'\0')
        return date.Format(format);
    if (numeric) {
        switch (order) {
        case kDateOrderDayMonthYear:
            return date.Format(L"%d/%m/%Y");
        case kDateOrderYearMonthDay:
            return date.Format(L"%Y/%m/%d");
        default:
            return date.Format(L"%m/%d/%Y");
        }
    }
    const CString month = GetMonthName(date, shortNames);
    // The ordinal suffix can appear only in the month-first form, since the day-first form writes
    // the plain day; "#" drops its leading zero.
    CString text = order == kDateOrderDayMonthYear ? date.Format(L"%#d ") + month + date.Format(L" %Y")
                                                   : month + L" " + FormatDayNumber(date) + date.Format(L", %Y");
    if (withWeekday)
        text = GetWeekdayName(date, shortNames) + L", " + text;
    return text;
}

CString FormatDateDMY(const COleDateTime& date)
{
    return date.Format(L"%d/%m/%Y");
}

COleDateTime& ParseDate(COleDateTime& out, const CString& text, bool dayFirst)
{
    // The field positions start as day/month/year and are swapped for the other orders. In
    // month-first order "3/31/24" takes month 3 from field 0, day 31 from field 1 and year 2024
    // from field 2.
    const int order = dayFirst ? kDateOrderDayMonthYear : GetDateSettings().dateOrder;
    int dayField = 0;
    int monthField = 1;
    int yearField = 2;
    if (order == kDateOrderMonthDayYear) {
        monthField = 0;
        dayField = 1;
    } else if (order == kDateOrderYearMonthDay) {
        yearField = 0;
        dayField = 2;
    }
    const auto field = [&text](int index) { return GetTextField(text, L'/', index); };
    out.SetDate(ReadYear(field(yearField)), ReadLeadingInt(field(monthField)), ReadLeadingInt(field(dayField)));
    return out;
}

CString GetMonthName(const COleDateTime& date, bool shortName)
{
    if (!IsValid(date))
        return CString();
    return GetDataPhrase((shortName ? kShortMonthNameBase : kMonthNameBase) + static_cast<UINT>(date.GetMonth()));
}

CString GetWeekdayName(const COleDateTime& date, bool shortName)
{
    if (!IsValid(date))
        return CString();
    return GetDataPhrase((shortName ? kShortWeekdayNameBase : kWeekdayNameBase) +
                         static_cast<UINT>(date.GetDayOfWeek()));
}

CString FormatMonthYear(const COleDateTime& date, bool shortName)
{
    if (!IsValid(date))
        return CString();
    return GetMonthName(date, shortName) + date.Format(L" %Y");
}

CString FormatDayNumber(const COleDateTime& date)
{
    if (!IsValid(date))
        return CString();
    const int day = date.GetDay();
    CString text;
    text.Format(L"%d%s", day, GetDateSettings().ordinalSuffix ? OrdinalSuffix(day) : L"");
    return text;
}

CString FormatDayAndWeekday(const COleDateTime& date, bool shortName)
{
    if (!IsValid(date))
        return CString();
    return FormatDayNumber(date) + L", " + GetWeekdayName(date, shortName);
}

CString FormatDayId(const COleDateTime& date)
{
    if (!IsValid(date))
        return CString();
    CString text;
    // Zero padding keeps the id at eight digits for four-digit years, so ids compared as text fall
    // in date order.
    text.Format(L"%.4d%.2d%.2d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

CString FormatDateRangeText(const COleDateTime&, const COleDateTime&, bool)
{
    return CString();
}

// The result is the number stored in the row by FillWeekdayChoices, so the tree must be filled
// before this is called.
int FindWeekdayByText(const CString& text)
{
    const CDataTreeNode* row = g_WeekdayChoices.FindItemByText(text, 0, nullptr, true, false, -1, -1, false, nullptr);
    return row != nullptr ? static_cast<int>(row->GetItem().GetData()) : -1;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int GetWeekNumber(const COleDateTime& date)
{
    return GetDateSettings().sundayWeekNumbers ? GetWeekNumberSundayWeeks(date) : GetWeekNumberSimple(date);
}

int GetWeekNumberSimple(const COleDateTime& date)
{
    // The -1 of a date that is not valid still ends in week 1, because -2 / 7 cuts to 0. 7 January
    // is in week 1 and 8 January in week 2.
    const int dayOfYear = IsValid(date) ? date.GetDayOfYear() : -1;
    return (dayOfYear - 1) / 7 + 1;
}

int GetWeekNumberSundayWeeks(const COleDateTime& date)
{
    if (!IsValid(date))
        return 1;
    // The Wednesday of the date's week, by its day of the year, counted on into the next year or back
    // into the last one: arithmetic that stays clear of the ends of the years of valid dates.
    const int year = date.GetYear();
    int wednesday = date.GetDayOfYear() + kWednesday - date.GetDayOfWeek();
    // The sum lies within three days of the year's ends, so one correction is enough. Friday 1
    // January 2021 gives 1 + 4 - 6 = -1, then 365 within 2020, which is week 53. Tuesday 31
    // December 2024 gives 366 + 4 - 3 = 367, then 1, which is week 1.
    if (wednesday < 1)
        wednesday += DaysInYear(year - 1);
    else if (wednesday > DaysInYear(year))
        wednesday -= DaysInYear(year);
    return (wednesday - 1) / 7 + 1;
}
