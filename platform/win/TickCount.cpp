#include "platform/win/TickCount.h"

#include "platform/win/ErrorCodes.h"

#include <chrono>

namespace {

using PerformanceCounts = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

}  // namespace

DWORD GetTickCount()
{
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    count->QuadPart = std::chrono::duration_cast<PerformanceCounts>(elapsed).count();
    return TRUE;
}
