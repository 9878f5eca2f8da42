/*
 * Checks conversions between calendar dates, 64-bit file times, local times and Unix times, and
 * the limits at which they refuse or clamp. File times count 100-nanosecond ticks from the start
 * of 1601, and the helpers at the top pack and unpack the two 32-bit halves so that the tests can
 * compare plain integers. Tests of local time set a zone of their own first, so the results do not
 * depend on the machine's settings. Refusal tests fill the output beforehand where they check that
 * a failed call leaves it alone.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/SystemTime.h"
#include "tests/support/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Widens the high half before shifting, since shifting a 32-bit value by 32 is undefined. High 1
// and low 0 give 0x1'0000'0000.
ULONGLONG FileTimeTicks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The low half comes first in FILETIME; the narrowing cast drops the upper 32 bits, which the
// shift then supplies for the second member.
FILETIME FileTime(ULONGLONG ticks)
{
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Leaves wDayOfWeek at zero, so a test that expects a day of the week has to set it itself.
SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0)
{
    return {.wYear = year, .wMonth = month, .wDay = day, .wHour = hour, .wMinute = minute, .wSecond = second,
        .wMilliseconds = ms};
}

// Puts all eight fields into one string, so that a single comparison covers the whole date and a
// failure prints it readably.
std::string Text(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u (day %u)", t.wYear, t.wMonth, t.wDay,
        t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return text;
}

// 3,600 seconds of 10,000,000 ticks each.
constexpr ULONGLONG kTicksPerHour = 36'000'000'000ULL;

}  // namespace

TEST(SystemTime, CalendarDatesRoundTripThroughFileTime)
{
    // The ticks can be checked by hand: 1 January 1970 lies 134,774 days after 1 January 1601, and
    // 134,774 times 864,000,000,000 ticks a day is 116,444,736,000,000,000. Days of the week count
    // from Sunday as 0, so that Thursday is 4.
    const struct {
        SYSTEMTIME date;
        ULONGLONG ticks;
        WORD dayOfWeek;
    } cases[] = {
        {Date(1601, 1, 1), 0, 1},
        {Date(1899, 12, 30), 94'353'120'000'000'000, 6},
        {Date(1900, 2, 28, 23, 59, 59, 999), 94'405'823'999'990'000, 3},
        {Date(1970, 1, 1), 116'444'736'000'000'000, 4},
        {Date(2000, 2, 29, 12, 34, 56, 789), 125'963'012'967'890'000, 2},
        {Date(9999, 12, 31, 23, 59, 59, 999), 2'650'467'743'999'990'000, 5},
        {Date(30827, 12, 31, 23, 59, 59, 999), 0x7FFF'35F4'F06C'58F0, 5},
    };
    for (const auto& c : cases) {
        // Starts away from zero, because the first case expects zero ticks and would otherwise
        // pass even if nothing were written.
        FILETIME fileTime{1, 1};
        ASSERT_TRUE(SystemTimeToFileTime(&c.date, &fileTime)) << Text(c.date);
        EXPECT_EQ(FileTimeTicks(fileTime), c.ticks) << Text(c.date);
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back)) << Text(c.date);
        SYSTEMTIME expected = c.date;
        // The input dates carry day 0, while the conversion back works out the real day, so the
        // expectation is completed here.
        expected.wDayOfWeek = c.dayOfWeek;
        EXPECT_EQ(Text(back), Text(expected));
    }
}

TEST(SystemTime, DatesOutsideTheCalendarAreRefused)
{
    // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February. Each time field is
    // tried at its first value past the end, such as hour 24 or millisecond 1000. The last two
    // dates lie just outside the years 1601 to 30827.
    const SYSTEMTIME cases[] = {
        Date(1900, 2, 29),
        Date(2100, 2, 29),
        Date(2023, 2, 29),
        Date(2024, 4, 31),
        Date(2024, 0, 1),
        Date(2024, 13, 1),
        Date(2024, 1, 0),
        Date(2024, 1, 32),
        Date(2024, 1, 1, 24),
        Date(2024, 1, 1, 0, 60),
        Date(2024, 1, 1, 0, 0, 60),
        Date(2024, 1, 1, 0, 0, 0, 1000),
        Date(1600, 12, 31, 23, 59, 59, 999),
        Date(30828, 1, 1),
    };
    for (const SYSTEMTIME& date : cases) {
        SetLastError(ERROR_SUCCESS);
        FILETIME fileTime{7, 7};
        EXPECT_FALSE(SystemTimeToFileTime(&date, &fileTime)) << Text(date);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << Text(date);
        // A refused date must leave the caller's output as it was, here 7 in both halves.
        EXPECT_EQ(FileTimeTicks(fileTime), FileTimeTicks(FILETIME{7, 7})) << Text(date);
    }
}

TEST(SystemTime, LeapDaysAndTheDayOfWeekAreNotRead)
{
    SYSTEMTIME leapDay = Date(2024, 2, 29);
    leapDay.wDayOfWeek = 6;  // wrong on purpose: 29 February 2024 was a Thursday
    FILETIME fileTime;
    ASSERT_TRUE(SystemTimeToFileTime(&leapDay, &fileTime));
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
    // Thursday is worked out from the date; the 6 passed in has no influence.
    EXPECT_EQ(back.wDayOfWeek, 4);
}

TEST(SystemTime, FileTimesAboveTheSignedRangeAreRefused)
{
    // The largest signed value falls in September 30828, later than the last year that
    // SystemTimeToFileTime takes. The two directions therefore have different upper limits, and
    // this date cannot make the round trip.
    const FILETIME largest = FileTime(0x7FFF'FFFF'FFFF'FFFF);
    SYSTEMTIME date;
    ASSERT_TRUE(FileTimeToSystemTime(&largest, &date));
    EXPECT_EQ(Text(date), Text([] {
        SYSTEMTIME expected = Date(30828, 9, 14, 2, 48, 5, 477);
        expected.wDayOfWeek = 4;
        return expected;
    }()));

    // One tick more sets the top bit, which would be a negative number if read as signed.
    const FILETIME beyond = FileTime(0x8000'0000'0000'0000);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FileTimeToSystemTime(&beyond, &date));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SystemTime, LocalFileTimesUseTheOffsetOfTheirOwnSeason)
{
    // Central Europe is one hour ahead of UTC in winter and two in summer. On 28 March 2021 the
    // clock jumps at 01:00 UTC: one second earlier it is 01:59:59 local time, and then it is
    // 03:00.
    const LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    const struct {
        SYSTEMTIME utc;
        SYSTEMTIME local;
    } cases[] = {
        {Date(2021, 1, 15, 12, 0, 0, 250), Date(2021, 1, 15, 13, 0, 0, 250)},
        {Date(2021, 7, 15, 12, 0), Date(2021, 7, 15, 14, 0)},
        {Date(2021, 3, 28, 0, 59, 59), Date(2021, 3, 28, 1, 59, 59)},
        {Date(2021, 3, 28, 1, 0), Date(2021, 3, 28, 3, 0)},
        {Date(2021, 12, 31, 23, 30), Date(2022, 1, 1, 0, 30)},
        {Date(1899, 12, 30), Date(1899, 12, 30, 1, 0)},
    };
    for (const auto& c : cases) {
        FILETIME utc;
        FILETIME local;
        FILETIME expectedLocal;
        ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
        ASSERT_TRUE(SystemTimeToFileTime(&c.local, &expectedLocal));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local)) << Text(c.utc);
        EXPECT_EQ(FileTimeTicks(local), FileTimeTicks(expectedLocal)) << Text(c.utc);
        FILETIME back;
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back)) << Text(c.local);
        // The way back is unique for these cases because none falls into the autumn hour that the
        // clock repeats, where one local time stands for two UTC times.
        EXPECT_EQ(FileTimeTicks(back), FileTimeTicks(utc)) << Text(c.local);
    }
}

TEST(SystemTime, ALocalTimeThatTheClockSkipsIsReadWithTheEarlierOffset)
{
    const LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    // The clock goes from 02:00 straight to 03:00 on this day, so 02:30 never occurs. Read with
    // the winter offset of one hour it becomes 01:30 UTC.
    const SYSTEMTIME skipped = Date(2021, 3, 28, 2, 30);
    FILETIME local;
    FILETIME utc;
    ASSERT_TRUE(SystemTimeToFileTime(&skipped, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    EXPECT_EQ(FileTimeTicks(local) - FileTimeTicks(utc), kTicksPerHour);
}

TEST(SystemTime, LocalTimesThatLeaveTheRangeAreRefused)
{
    // POSIX zone strings count westwards, so the 5 means five hours behind UTC. The local time of
    // tick 0 would then lie before 1601 and has no file time.
    const LocalTimeZone zone("<-05>5");
    const FILETIME first = FileTime(0);
    FILETIME local{9, 9};
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FileTimeToLocalFileTime(&first, &local));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(FileTimeTicks(local), FileTimeTicks(FILETIME{9, 9}));

    FILETIME utc;
    // The opposite direction adds the five hours to tick 0 and stays in range, so the same value
    // is accepted here.
    ASSERT_TRUE(LocalFileTimeToFileTime(&first, &utc));
    EXPECT_EQ(FileTimeTicks(utc), 5 * kTicksPerHour);
}

TEST(SystemTime, CompareFileTimeOrdersBothHalves)
{
    // In the fourth and fifth cases the low halves alone would give the opposite order, so the
    // high half has to decide first. The last case has the top bit set and shows that the
    // comparison is unsigned.
    const struct {
        ULONGLONG first;
        ULONGLONG second;
        LONG expected;
    } cases[] = {
        {5, 5, 0},
        {4, 5, -1},
        {6, 5, 1},
        {0x1'0000'0000, 0xFFFF'FFFF, 1},
        {0xFFFF'FFFF, 0x1'0000'0000, -1},
        {0x8000'0000'0000'0000, 0x7FFF'FFFF'FFFF'FFFF, 1},
    };
    for (const auto& c : cases) {
        const FILETIME first = FileTime(c.first);
        const FILETIME second = FileTime(c.second);
        EXPECT_EQ(CompareFileTime(&first, &second), c.expected) << c.first << " " << c.second;
    }
}

TEST(SystemTime, UnixTimesMapOntoFileTimes)
{
    // Nanoseconds count forwards even before 1970: -1 second and 500,000,000 nanoseconds is half a
    // second before the epoch, hence 5,000,000 ticks less. The fourth case is the start of 1601,
    // which is tick 0.
    const struct {
        timespec unixTime;
        ULONGLONG ticks;
    } cases[] = {
        {{0, 0}, 116'444'736'000'000'000},
        {{1, 999'999'999}, 116'444'736'019'999'999},
        {{-1, 500'000'000}, 116'444'735'995'000'000},
        {{-11'644'473'600, 0}, 0},
        {{951'827'696, 789'000'000}, 125'963'012'967'890'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTimeTicks(FileTimeFromTimespec(c.unixTime)), c.ticks) << c.unixTime.tv_sec;
        const timespec back = TimespecFromFileTime(FileTime(c.ticks));
        EXPECT_EQ(back.tv_sec, c.unixTime.tv_sec) << c.ticks;
        // A tick holds 100 nanoseconds, so the last two digits are lost: 999,999,999 comes back as
        // 999,999,900.
        EXPECT_EQ(back.tv_nsec, c.unixTime.tv_nsec / 100 * 100) << c.ticks;
    }
}

TEST(SystemTime, UnixTimesOutsideTheRangeAreClamped)
{
    // One nanosecond before 1601 gives 0, and the latest time_t gives the largest signed value.
    // This function returns the time itself, so it clamps where the others report failure.
    EXPECT_EQ(FileTimeTicks(FileTimeFromTimespec({-11'644'473'601, 999'999'999})), 0u);
    EXPECT_EQ(FileTimeTicks(FileTimeFromTimespec({std::numeric_limits<time_t>::max(), 0})), 0x7FFF'FFFF'FFFF'FFFFu);
}

TEST(SystemTime, TheClockReadsAlikeInEveryForm)
{
    // The sign is reversed in this notation as well: -3 puts local time three hours ahead of UTC.
    const LocalTimeZone zone("<+03>-3");
    // The two SYSTEMTIME readings are taken between two file times, which bound them from below
    // and above however long the calls take.
    FILETIME before;
    GetSystemTimeAsFileTime(&before);
    SYSTEMTIME system;
    SYSTEMTIME local;
    GetSystemTime(&system);
    GetLocalTime(&local);
    FILETIME after;
    GetSystemTimeAsFileTime(&after);

    FILETIME systemTicks;
    FILETIME localTicks;
    ASSERT_TRUE(SystemTimeToFileTime(&system, &systemTicks));
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTicks));
    // SYSTEMTIME keeps milliseconds only.
    EXPECT_LE(FileTimeTicks(before) / 10'000 * 10'000, FileTimeTicks(systemTicks));
    // Dropping the part below a millisecond can only lower the reading, so the upper bound needs
    // no rounding; the lower bound above is cut to whole milliseconds for that reason.
    EXPECT_LE(FileTimeTicks(systemTicks), FileTimeTicks(after));
    EXPECT_LE(FileTimeTicks(before) / 10'000 * 10'000 + 3 * kTicksPerHour, FileTimeTicks(localTicks));
    EXPECT_LE(FileTimeTicks(localTicks), FileTimeTicks(after) + 3 * kTicksPerHour);
}
