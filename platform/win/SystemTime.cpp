#include "platform/win/SystemTime.h"

#include "platform/win/ErrorCodes.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace {

constexpr ULONGLONG kTicksPerMillisecond = 10'000;
constexpr ULONGLONG kTicksPerSecond = 1'000 * kTicksPerMillisecond;
constexpr ULONGLONG kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr ULONGLONG kLargestTicks = 0x7FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t kLargestSeconds = kLargestTicks / kTicksPerSecond;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr WORD kFirstYear = 1601;
constexpr WORD kLastYear = 30827;
constexpr std::chrono::sys_days kDay1601{std::chrono::year{kFirstYear} / 1 / 1};

ULONGLONG TicksOf(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOf(ULONGLONG ticks)
{
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::optional<ULONGLONG> TicksFromSeconds(std::int64_t secondsSince1601, ULONGLONG fraction)
{
    if (secondsSince1601 < 0 || secondsSince1601 > kLargestSeconds)
        return std::nullopt;
    const ULONGLONG ticks = static_cast<ULONGLONG>(secondsSince1601) * kTicksPerSecond + fraction;
    if (ticks > kLargestTicks)
        return std::nullopt;
    return ticks;
}

// Seconds east of UTC that local time is at the given moment.
std::optional<long> LocalOffsetAt(std::int64_t unixSeconds)
{
    const std::time_t moment = unixSeconds;
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    return local.tm_gmtoff;
}

// A wall-clock time read back to UTC. The second guess settles times near a clock change; a time the
// change skips is read with the offset before it.
std::optional<std::int64_t> UtcFromLocal(std::int64_t localSeconds)
{
    const auto guess = LocalOffsetAt(localSeconds);
    if (!guess)
        return std::nullopt;
    const auto settled = LocalOffsetAt(localSeconds - *guess);
    if (!settled)
        return std::nullopt;
    return localSeconds - *settled;
}

// Moves a file time by a function of whole Unix seconds, keeping its fraction of a second.
template <typename Shift>
BOOL ShiftFileTime(const FILETIME* from, LPFILETIME to, Shift shift)
{
    if (from == nullptr || to == nullptr || TicksOf(*from) > kLargestTicks) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG ticks = TicksOf(*from);
    const auto seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond);
    const std::optional<std::int64_t> shifted = shift(seconds - kSecondsFrom1601To1970);
    const auto result = shifted ? TicksFromSeconds(*shifted + kSecondsFrom1601To1970, ticks % kTicksPerSecond)
                                : std::nullopt;
    if (!result) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *to = FileTimeOf(*result);
    return TRUE;
}

}  // namespace

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    if (time == nullptr)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    *time = FileTimeFromTimespec(now);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, time);
}

void GetLocalTime(LPSYSTEMTIME time)
{
    FILETIME now;
    FILETIME local;
    GetSystemTimeAsFileTime(&now);
    if (FileTimeToLocalFileTime(&now, &local))
        FileTimeToSystemTime(&local, time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime)
{
    using namespace std::chrono;
    if (systemTime == nullptr || fileTime == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEMTIME& st = *systemTime;
    const year_month_day date{year{st.wYear}, month{st.wMonth}, day{st.wDay}};
    if (st.wYear < kFirstYear || st.wYear > kLastYear || !date.ok() || st.wHour > 23 || st.wMinute > 59
        || st.wSecond > 59 || st.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto days = static_cast<ULONGLONG>((sys_days{date} - kDay1601).count());
    const ULONGLONG seconds = (st.wHour * 60ULL + st.wMinute) * 60 + st.wSecond;
    *fileTime = FileTimeOf(days * kTicksPerDay + seconds * kTicksPerSecond + st.wMilliseconds * kTicksPerMillisecond);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    using namespace std::chrono;
    if (fileTime == nullptr || systemTime == nullptr || TicksOf(*fileTime) > kLargestTicks) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG ticks = TicksOf(*fileTime);
    const sys_days calendarDay{kDay1601 + days{ticks / kTicksPerDay}};
    const year_month_day date{calendarDay};
    const ULONGLONG ticksOfDay = ticks % kTicksPerDay;
    const ULONGLONG seconds = ticksOfDay / kTicksPerSecond;
    *systemTime = {
        .wYear = static_cast<WORD>(static_cast<int>(date.year())),
        .wMonth = static_cast<WORD>(static_cast<unsigned>(date.month())),
        .wDayOfWeek = static_cast<WORD>(weekday{calendarDay}.c_encoding()),
        .wDay = static_cast<WORD>(static_cast<unsigned>(date.day())),
        .wHour = static_cast<WORD>(seconds / 3600),
        .wMinute = static_cast<WORD>(seconds / 60 % 60),
        .wSecond = static_cast<WORD>(seconds % 60),
        .wMilliseconds = static_cast<WORD>(ticksOfDay % kTicksPerSecond / kTicksPerMillisecond),
    };
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    return ShiftFileTime(fileTime, localFileTime, [](std::int64_t utc) -> std::optional<std::int64_t> {
        const auto offset = LocalOffsetAt(utc);
        if (!offset)
            return std::nullopt;
        return utc + *offset;
    });
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime)
{
    return ShiftFileTime(localFileTime, fileTime, UtcFromLocal);
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    const ULONGLONG a = TicksOf(*first);
    const ULONGLONG b = TicksOf(*second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

FILETIME FileTimeFromTimespec(const timespec& time)
{
    const std::int64_t seconds = time.tv_sec;
    if (seconds < -kSecondsFrom1601To1970)
        return {};
    if (seconds > kLargestSeconds)
        return FileTimeOf(kLargestTicks);
    const auto fraction = static_cast<ULONGLONG>(time.tv_nsec) / 100;
    return FileTimeOf(TicksFromSeconds(seconds + kSecondsFrom1601To1970, fraction).value_or(kLargestTicks));
}

timespec TimespecFromFileTime(const FILETIME& time)
{
    const ULONGLONG ticks = TicksOf(time);
    timespec result{};
    result.tv_sec = static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
    result.tv_nsec = static_cast<long>(ticks % kTicksPerSecond * 100);
    return result;
}
