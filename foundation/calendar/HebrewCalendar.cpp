/*
 * Turns a civil date into an absolute day number and that into a Hebrew date, whose day and month
 * are then written as text. Everything rests on the elapsed days to each 1 Tishri: year lengths
 * are differences of two of them, and the variable months follow from the year length. The way
 * back from a day number has no formula of its own; it guesses a year and searches upward with the
 * forward conversion. The functions keep no state.
 */
#include "foundation/calendar/HebrewCalendar.h"

namespace {

constexpr int kAbsoluteOfReference = 737501;
// Half a second, in days: a span of dates that is a hair short of whole days still counts them.
constexpr double kHalfSecond = 1.0 / 172800;
// The absolute day is the day of the Hebrew year plus the elapsed days plus this.
constexpr int kHebrewEpoch = -1373429;
constexpr int kTishri = 7;
constexpr int kNisan = 1;
constexpr int kHeshvan = 8;
constexpr int kKislev = 9;
constexpr int kAdar = 12;

int AbsoluteFromCivil(const COleDateTime& date)
{
    // The time of day is dropped because the cast below truncates toward zero: 16 March 2020,
    // 18:00, is a quarter of a day before the reference and would count as the 17th.
    const COleDateTime midnight(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    const double days = (midnight - HebrewReferenceDate).GetTotalDays();
    return static_cast<int>(days + (days < 0 ? -kHalfSecond : kHalfSecond)) + kAbsoluteOfReference;
}

// Letters stand for 1 to 9 (alef to tet) and for 10, 20 and 30 (yod, kaf, lamed). One letter is
// followed by an apostrophe; of two, the last is preceded by a double quote. 15 and 16 are written
// 9 + 6 and 9 + 7.
CString DayNumeral(int day)
{
    constexpr wchar_t kUnits[] = L"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8";
    constexpr wchar_t kTens[] = L"\u05D9\u05DB\u05DC";
    if (day < 1 || day > 35)
        return CString();
    CString letters;
    if (day == 15 || day == 16) {
        letters += kUnits[8];
        // Day 15 takes index 5, the letter for 6, and day 16 index 6, the letter for 7.
        letters += kUnits[day - 9 - 1];
    } else {
        if (day >= 10)
            letters += kTens[day / 10 - 1];
        // Round tens get no unit letter, so 10, 20 and 30 stay single letters and take the
        // apostrophe; 21 becomes kaf and alef with the double quote between them.
        if (day % 10 != 0)
            letters += kUnits[day % 10 - 1];
    }
    if (letters.GetLength() == 1)
        return letters + L'\'';
    return letters.Left(1) + L'"' + letters.Mid(1);
}

CString MonthName(int month, int year)
{
    static const wchar_t* const kNames[] = {
        L"ניסן", L"אייר", L"סיון", L"תמוז", L"אב", L"אלול", L"תשרי", L"חשוון", L"כסלו", L"טבת", L"שבט",
        L"אדר", L"אדר ב'",
    };
    if (month < 1 || month > 13)
        return CString();
    // Month 12 is the first of two Adars in a leap year and the only one otherwise, so the table
    // alone cannot name it.
    if (month == kAdar && HebrewLeapYear(year))
        return L"אדר א'";
    return kNames[month - 1];
}

}  // namespace

bool CHebrewDate::SetFromCivil(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid) {
        *this = CHebrewDate();
        return false;
    }
    *this = HebrewFromAbsolute(AbsoluteFromCivil(date));
    return true;
}

CString HebrewDateText(const COleDateTime& date)
{
    CHebrewDate hebrew;
    if (!hebrew.SetFromCivil(date))
        return CString();
    return DayNumeral(hebrew.day) + L' ' + MonthName(hebrew.month, hebrew.year);
}

bool HebrewLeapYear(int year)
{
    // Picks 7 leap years in every 19: 5782 leaves 5 and has 13 months, 5780 leaves 10 and has 12.
    return (7 * year + 1) % 19 < 7;
}

int LastMonthOfHebrewYear(int year)
{
    return HebrewLeapYear(year) ? 13 : 12;
}

// Finds the mean new moon that opens the year, counting months of 29 days, 12 hours and 793 parts
// (1080 to the hour), then applies the postponements. For 5780, 71477 months have passed, which
// gives day 2110759.
int HebrewCalendarElapsedDays(int year)
{
    const int monthsElapsed = 235 * ((year - 1) / 19) + 12 * ((year - 1) % 19) + (7 * ((year - 1) % 19) + 1) / 19;
    const int partsElapsed = 204 + 793 * (monthsElapsed % 1080);
    // Each full 1080 months add exactly 793 hours, so only the remaining months are counted in
    // parts.
    const int hoursElapsed = 5 + 12 * monthsElapsed + 793 * (monthsElapsed / 1080) + partsElapsed / 1080;
    int day = 1 + 29 * monthsElapsed + hoursElapsed / 24;
    // The time within the day, in parts; 19440 is 18 hours.
    const int parts = 1080 * (hoursElapsed % 24) + partsElapsed % 1080;
    // The postponements of the new year, in the published order.
    if (parts >= 19440 || (day % 7 == 2 && parts >= 9924 && !HebrewLeapYear(year)) ||
        (day % 7 == 1 && parts >= 16789 && HebrewLeapYear(year - 1)))
        ++day;
    // The day modulo 7 is the weekday, 0 for Sunday; the year may not begin on Sunday, Wednesday
    // or Friday. This test must come second, because the first can move the year onto such a day:
    // 5781 goes from 2111113 to 2111114, a Friday, and then to 2111115.
    if (day % 7 == 0 || day % 7 == 3 || day % 7 == 5)
        ++day;
    return day;
}

int DaysInHebrewYear(int year)
{
    // For 5780 this is 2111115 - 2110760 = 355.
    return HebrewCalendarElapsedDays(year + 1) - HebrewCalendarElapsedDays(year);
}

bool LongHeshvan(int year)
{
    // Years have 353, 354 or 355 days, or 30 more when leap, so the last digit tells the kind: 5
    // lengthens Heshvan, 3 shortens Kislev, 4 does neither.
    return DaysInHebrewYear(year) % 10 == 5;
}

bool ShortKislev(int year)
{
    return DaysInHebrewYear(year) % 10 == 3;
}

int LastDayOfHebrewMonth(int month, int year)
{
    switch (month) {
    case 2:
    case 4:
    case 6:
    case 10:
    case 13:
        return 29;
    case kHeshvan:
        return LongHeshvan(year) ? 30 : 29;
    case kKislev:
        return ShortKislev(year) ? 29 : 30;
    case kAdar:
        return HebrewLeapYear(year) ? 30 : 29;
    default:
        return 30;
    }
}

int AbsoluteFromHebrew(int day, int month, int year)
{
    int absolute = day;
    // The year begins with Tishri, so months 1 to 6 lie after all of 7 to 12 or 13, although their
    // numbers are lower.
    if (month < kTishri) {
        for (int m = kTishri; m <= LastMonthOfHebrewYear(year); ++m)
            absolute += LastDayOfHebrewMonth(m, year);
        for (int m = kNisan; m < month; ++m)
            absolute += LastDayOfHebrewMonth(m, year);
    } else {
        for (int m = kTishri; m < month; ++m)
            absolute += LastDayOfHebrewMonth(m, year);
    }
    return absolute + HebrewCalendarElapsedDays(year) + kHebrewEpoch;
}

CHebrewDate HebrewFromAbsolute(int absolute)
{
    CHebrewDate date;
    // The search only climbs, so the guess must not be too high; 366 exceeds the mean year length.
    // Day 737501 gives 5767, and the loop climbs to 5780.
    date.year = (absolute - kHebrewEpoch) / 366;
    while (absolute >= AbsoluteFromHebrew(1, kTishri, date.year + 1))
        ++date.year;
    // Starting at Tishri or Nisan keeps the month search within one run of rising numbers, so it
    // never has to step from 13 to 1. Day 737501 ends as 21 Adar.
    date.month = absolute < AbsoluteFromHebrew(1, kNisan, date.year) ? kTishri : kNisan;
    while (absolute > AbsoluteFromHebrew(LastDayOfHebrewMonth(date.month, date.year), date.month, date.year))
        ++date.month;
    date.day = absolute - AbsoluteFromHebrew(1, date.month, date.year) + 1;
    return date;
}
