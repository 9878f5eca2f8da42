#include "foundation/cabinet/CabinetDosTime.h"

#include "platform/win/SystemTime.h"

namespace Cabinet {

namespace {

constexpr WORD kFirstYear = 1980;
constexpr WORD kLastYear = kFirstYear + 127;

}  // namespace

bool DosDateTimeFromFileTime(const FILETIME& time, WORD& dosDate, WORD& dosTime)
{
    SYSTEMTIME fields;
    if (!FileTimeToSystemTime(&time, &fields) || fields.wYear < kFirstYear || fields.wYear > kLastYear)
        return false;
    dosDate = static_cast<WORD>(((fields.wYear - kFirstYear) << 9) | (fields.wMonth << 5) | fields.wDay);
    dosTime = static_cast<WORD>((fields.wHour << 11) | (fields.wMinute << 5) | (fields.wSecond / 2));
    return true;
}

bool FileTimeFromDosDateTime(WORD dosDate, WORD dosTime, FILETIME& time)
{
    SYSTEMTIME fields;
    fields.wYear = static_cast<WORD>(kFirstYear + (dosDate >> 9));
    fields.wMonth = static_cast<WORD>((dosDate >> 5) & 0x0F);
    fields.wDay = static_cast<WORD>(dosDate & 0x1F);
    fields.wHour = static_cast<WORD>(dosTime >> 11);
    fields.wMinute = static_cast<WORD>((dosTime >> 5) & 0x3F);
    fields.wSecond = static_cast<WORD>((dosTime & 0x1F) * 2);
    if (fields.wHour > 23 || fields.wMinute > 59 || fields.wSecond > 59)
        return false;
    return SystemTimeToFileTime(&fields, &time) != FALSE;
}

}  // namespace Cabinet
