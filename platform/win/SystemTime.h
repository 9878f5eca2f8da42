#pragma once
// Calendar and file times: FILETIME counts 100 ns ticks since 1601-01-01 UTC, SYSTEMTIME holds
// calendar fields (wDayOfWeek 0 = Sunday). Local time is the C library's, so it follows TZ.

#include "platform/win/BaseTypes.h"

#include <ctime>

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);

// Fails with ERROR_INVALID_PARAMETER for fields outside the calendar (years 1601 to 30827, the day
// within its month, leap days included); wDayOfWeek is not read.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);

// Fails with ERROR_INVALID_PARAMETER for times above 0x7FFFFFFFFFFFFFFF, as Windows does.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);

// These use the time zone's offset in force at the converted moment, not today's: the results do not
// change with the season in which they are computed.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);

// -1, 0 or 1 as the first time is earlier, equal or later.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

// The file layer's bridge to the system's time stamps. Times before 1601 become 0, times beyond the
// FILETIME range its largest value.
FILETIME FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(const FILETIME& time);
