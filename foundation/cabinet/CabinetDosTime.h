#pragma once
// The DOS date and time under which a cabinet stores the time of each file: the date holds the year
// since 1980 (7 bits), the month and the day, the time the hours, minutes and the seconds halved.

#include "platform/win/BaseTypes.h"

namespace Cabinet {

// False for a time outside the years 1980 to 2107, which the stored form cannot hold.
bool DosDateTimeFromFileTime(const FILETIME& time, WORD& dosDate, WORD& dosTime);
// False for a stored date and time that name no moment, such as month 0 or hour 25.
bool FileTimeFromDosDateTime(WORD dosDate, WORD dosTime, FILETIME& time);

}  // namespace Cabinet
