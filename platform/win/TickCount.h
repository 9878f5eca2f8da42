#pragma once
// Elapsed time from the monotonic clock: the millisecond tick count (32 bits, so it wraps after
// about 49.7 days; callers compare ticks by unsigned difference) and the performance counter.

#include "platform/win/BaseTypes.h"

DWORD GetTickCount();

// Counts 10,000,000 a second, as the counter most machines have elsewhere, so intervals given in
// counts keep their length.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
