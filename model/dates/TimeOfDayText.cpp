/*
 * Converts between whole minutes and the texts of times and lengths. Parsing first tries the exact
 * written form; other texts lose their day offset, are read as decimal hours, as hours and minutes
 * around a colon or as bare digits, and are then adjusted for "a" or "p". Formatting a time of day
 * follows one shared clock setting, whose fallback comes from how the locale writes 23:00. Day
 * offsets are written as apostrophes, which the parser reads back.
 */
#include "model/dates/TimeOfDayText.h"

#include "foundation/text/LeadingNumber.h"
#include "model/dates/DateSettings.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <cwctype>

namespace {

// Relaxed access is enough because no other data is published along with this value.
std::atomic<int> g_clockSetting{kClock24Hours};

bool HoldsEitherCase(const CString& text, wchar_t lower)
{
    return text.Find(lower) >= 0 || text.Find(static_cast<wchar_t>(std::towupper(lower))) >= 0;
}

int CountDigitCharacters(const CString& text)
{
    int digits = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        digits += std::iswdigit(text[i]) ? 1 : 0;
    return digits;
}

// The form the program writes, "H:MM" or "HH:MM", read without the copies that the general rules make;
// false for any other text.
bool ReadWrittenTime(const wchar_t* text, std::size_t length, int& minutes)
{
    // The length is tested first, so the index of the colon cannot fall below zero.
    if (length < 4 || length > 5 || text[length - 3] != L':')
        return false;
    // Below '0' a character wraps to a value far above 9.
    const auto digit = [text](std::size_t at) { return static_cast<unsigned>(text[at] - L'0'); };
    const unsigned first = digit(0);
    const unsigned second = length == 5 ? digit(1) : 0;
    const unsigned tens = digit(length - 2);
    const unsigned units = digit(length - 1);
    if (first > 9 || second > 9 || tens > 9 || units > 9)
        return false;
    const unsigned hours = length == 5 ? first * 10 + second : first;
    // Only digits are checked, not ranges: "8:30" gives 510 and "99:99" gives 6039.
    minutes = static_cast<int>(hours * 60 + tens * 10 + units);
    return true;
}

}  // namespace

int ParseTimeOfDay(LPCTSTR text)
{
    // Null must be caught before wcslen; the empty text passed on gives -1.
    if (text == nullptr)
        return ParseTimeOfDay(CString());
    if (int minutes = 0; ReadWrittenTime(text, std::wcslen(text), minutes))
        return minutes;
    return ParseTimeOfDay(CString(text));
}

int ParseTimeOfDay(const CString& input, bool* am)
{
    if (int minutes = 0; ReadWrittenTime(input, static_cast<std::size_t>(input.GetLength()), minutes)) {
        if (am != nullptr)
            *am = false;
        return minutes;
    }
    CString text = input;
    text.Trim();
    // The rejection of a bare mark is case-sensitive: "Pm" alone reads as noon.
    if (text.IsEmpty() || text == L"a" || text == L"am" || text == L"p" || text == L"pm")
        return -1;
    int days = 0;
    // A "+" takes precedence, and apostrophes are counted only without one. Both "8:30+1" and
    // "'8:30" give 1440 + 510 = 1950.
    const int plus = text.Find(L'+');
    if (plus >= 0) {
        days = ReadLeadingInt(text.Mid(plus + 1));
        text = text.Left(plus);
    } else {
        while (!text.IsEmpty() && text[0] == L'\'') {
            ++days;
            text = text.Mid(1);
            text.Trim();
        }
    }
    int hours = 0;
    int minutes = 0;
    const int colon = text.Find(L':');
    // Decimal hours are tested before the colon and go wholly into minutes, hours staying 0: "8.5"
    // gives 510. The clamp and the finite test come before the cast because converting a double
    // outside the range of int is undefined.
    if (text.Find(L'.') >= 0) {
        const double value = std::trunc(std::wcstod(text, nullptr) * 60);
        minutes = std::isfinite(value) ? static_cast<int>(std::clamp(value, double{INT_MIN}, double{INT_MAX})) : 0;
    } else if (colon >= 0) {
        hours = ReadLeadingInt(text.Left(colon));
        minutes = ReadLeadingInt(text.Mid(colon + 1));
    } else {
        // Up to two digits are hours alone. Three give one digit to the hour, so "830" is 8 and
        // 30; four or more give two, so "0830" is the same time.
        const int digits = CountDigitCharacters(text);
        if (digits <= 2) {
            hours = ReadLeadingInt(text);
        } else {
            const int hourLength = digits == 3 ? 1 : 2;
            hours = ReadLeadingInt(text.Left(hourLength));
            minutes = ReadLeadingInt(text.Mid(hourLength, 2));
        }
    }
    // 8 pm becomes 20 while 12 pm stays 12, and 12 am becomes 0.
    const bool morning = HoldsEitherCase(text, L'a');
    if (HoldsEitherCase(text, L'p') && hours < 12)
        hours += 12;
    if (morning && hours == 12)
        hours = 0;
    if (am != nullptr)
        *am = morning;
    // Digits enough to pass the range of a number saturate instead of wrapping round.
    const std::int64_t total = std::int64_t{days} * kMinutesPerDay + std::int64_t{hours} * 60 + minutes;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

CString FormatDuration(int minutes, bool plain)
{
    CString text;
    if (minutes == -1)
        return text;
    const bool negative = minutes < 0;
    // The sign is taken off first, since division and remainder would both carry it; -45 then
    // gives "-0:45".
    const int magnitude = negative ? -minutes : minutes;
    if (plain)
        text.Format(L"%d", magnitude);
    else
        text.Format(L"%s%d:%.2d", negative ? L"-" : L"", magnitude / 60, magnitude % 60);
    return text;
}

int GetClockSetting()
{
    return g_clockSetting.load(std::memory_order_relaxed);
}

void SetClockSetting(int setting)
{
    g_clockSetting.store(setting, std::memory_order_relaxed);
}

int ReadClockSetting(CWinApp& app)
{
    const int localeClock = GetLocaleClockSetting();
    const int clock = static_cast<int>(app.GetProfileInt(L"Options", L"12HourFormat", localeClock));
    return clock == kClock24Hours || clock == kClock12Hours || clock == kClock12HoursAmAndPm ? clock : localeClock;
}

// Minutes and seconds are zero, so "23" can only come from the hour; a 12-hour clock writes 11.
int GetLocaleClockSetting()
{
    std::tm evening{};
    evening.tm_hour = 23;
    return ClockSettingOfTime(FormatInUserLocale(L"%X", evening));
}

int ClockSettingOfTime(const CString& timeOf2300)
{
    return timeOf2300.Find(L"23") >= 0 ? kClock24Hours : kClock12Hours;
}

CString FormatTimeOfDay(int minutes, bool forceAm, bool markPm)
{
    CString text;
    if (minutes < 0)
        return text;
    int days = minutes / kMinutesPerDay;
    int hours = minutes % kMinutesPerDay / 60;
    const int clock = GetClockSetting();
    if (clock == kClock24Hours) {
        // A whole number of days reads as the end of the day before: 1440 is "24:00" and 2880 is
        // "'24:00", while 0 stays "0:00".
        if (minutes > 0 && minutes % kMinutesPerDay == 0) {
            --days;
            hours += 24;
        }
        text.Format(L"%d:%.2d", hours, minutes % 60);
    } else {
        // Taken before the hour is changed, as 0 becomes 12 and 13 becomes 1.
        const bool morning = hours < 12;
        if (hours == 0) {
            hours = 12;
            // Midnight is marked even unasked, or it would look like an unmarked noon. 1440 gives
            // "'12:00 AM" on this clock.
            forceAm = true;
        } else if (hours > 12) {
            hours -= 12;
        }
        forceAm = forceAm || clock == kClock12HoursAmAndPm;
        const wchar_t* mark = morning ? (forceAm ? L" AM" : L"") : (markPm ? L" PM" : L"");
        text.Format(L"%d:%.2d%s", hours, minutes % 60, mark);
    }
    return CString(L'\'', days) + text;
}
