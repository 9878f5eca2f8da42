#pragma once
// For the tests of dates: English names of weekdays and months, dates made of their fields and date
// values of properties, and dates shown as their texts when a test fails.

#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "tests/support/StringPrinter.h"

#include <map>
#include <ostream>

inline void PrintTo(const COleDateTime& date, std::ostream* out)
{
    if (date.GetStatus() != COleDateTime::valid)
        *out << "(not valid)";
    else
        PrintTo(date.Format(L"%Y-%m-%d %H:%M:%S"), out);
}

namespace test {

// A phrase lookup for the date texts: the weekdays, the months and the weekday row's caption.
inline CString EnglishDatePhrase(UINT id, int)
{
    static const std::map<UINT, const wchar_t*> phrases = {
        {206, L"Sunday"}, {207, L"Monday"}, {208, L"Tuesday"}, {209, L"Wednesday"}, {210, L"Thursday"},
        {211, L"Friday"}, {212, L"Saturday"}, {213, L"Su"}, {214, L"M"}, {215, L"T"}, {216, L"W"},
        {217, L"Th"}, {218, L"F"}, {219, L"Sa"}, {3874, L"Days of the Week"},
        {5536, L"January"}, {5537, L"February"}, {5538, L"March"}, {5539, L"April"}, {5540, L"May"},
        {5541, L"June"}, {5542, L"July"}, {5543, L"August"}, {5544, L"September"}, {5545, L"October"},
        {5546, L"November"}, {5547, L"December"}, {5548, L"Jan"}, {5549, L"Feb"}, {5550, L"Mar"},
        {5551, L"Apr"}, {5552, L"May"}, {5553, L"Jun"}, {5554, L"Jul"}, {5555, L"Aug"}, {5556, L"Sep"},
        {5557, L"Oct"}, {5558, L"Nov"}, {5559, L"Dec"},
    };
    const auto found = phrases.find(id);
    return found != phrases.end() ? CString(found->second) : CString();
}

inline COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

inline CObjProperty DateValue(int propId, const COleDateTime& date)
{
    CObjPropertyValue value;
    value.m_date = date;
    return CObjProperty(propId, value);
}

}  // namespace test
