/*
 * Checks how CTime turns local calendar fields into seconds since 1970 in UTC and back, how it
 * formats both local time and UTC, and how it compares. The fixture holds a Central European zone
 * for the whole of each test, and the expected numbers are right only under its offsets of one
 * hour in winter and two in summer.
 */
#include "platform/mfc/values/Time.h"

#include "tests/support/LocalTimeZone.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME LocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time;
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

class TimeTest : public testing::Test {
    LocalTimeZone m_zone{LocalTimeZone::kCentralEurope};
};

}  // namespace

TEST_F(TimeTest, LocalFieldsBecomeTheTimeInUtc)
{
    const struct {
        SYSTEMTIME local;
        // Signed, because times before 1970 in UTC are expected as negative seconds.
        std::time_t expected;
    } cases[] = {
        {LocalTime(2024, 1, 5, 12, 0, 0), 1704452400},  // winter: one hour ahead of UTC
        {LocalTime(2024, 7, 1, 12, 0, 0), 1719828000},  // summer: two hours ahead
        {LocalTime(2024, 3, 31, 3, 0, 0), 1711846800},  // the first hour of summer time
        {LocalTime(1970, 1, 1, 0, 59, 59), -1},         // one second before 1970 in UTC, no failure
        {LocalTime(1900, 1, 1, 1, 0, 0), -2208988800},
    };
    // Each case goes both ways: the fields become seconds, then the getters must give the same
    // local fields back. For 5 January, 12:00 local is 11:00 UTC, and GetHour must still say 12.
    for (const auto& c : cases) {
        const CTime time(c.local);
        EXPECT_EQ(time.GetTime(), c.expected);
        EXPECT_EQ(time.GetYear(), c.local.wYear);
        EXPECT_EQ(time.GetMonth(), c.local.wMonth);
        EXPECT_EQ(time.GetDay(), c.local.wDay);
        EXPECT_EQ(time.GetHour(), c.local.wHour);
        EXPECT_EQ(time.GetMinute(), c.local.wMinute);
        EXPECT_EQ(time.GetSecond(), c.local.wSecond);
    }
}

TEST_F(TimeTest, FieldsThatNameNoTimeGiveTheNullTime)
{
    // One case for each kind of bad field: a day the month lacks, month 13, hour 24, and all
    // fields zero. None may roll over, so 30 February must not become 1 March.
    for (const SYSTEMTIME& local : {LocalTime(2024, 2, 30, 0, 0, 0), LocalTime(2024, 13, 1, 0, 0, 0),
                                    LocalTime(2024, 1, 1, 24, 0, 0), LocalTime(0, 0, 0, 0, 0, 0)})
        EXPECT_EQ(CTime(local).GetTime(), 0);
}

TEST_F(TimeTest, FormatWritesLocalTimeAndFormatGmtUtc)
{
    const CTime winter(1704452400);
    EXPECT_EQ(winter.Format(L"%d-%m-%Y (%H-%M-%S)"), L"05-01-2024 (12-00-00)");
    EXPECT_EQ(winter.FormatGmt(L"%Y%m%dT%H%M%SZ"), L"20240105T110000Z");
    // The # flag drops the leading zero, so the day is written as 5 and not 05.
    EXPECT_EQ(winter.Format(L"%B %#d, %Y"), L"January 5, 2024");
    const CTime summerNight(1719788400);  // 1 July 2024 01:00 local, still 30 June in UTC
    EXPECT_EQ(summerNight.Format(L"%Y%m%d %H"), L"20240701 01");
    EXPECT_EQ(summerNight.FormatGmt(L"%Y%m%d %H"), L"20240630 23");
}

TEST_F(TimeTest, TimesCompareBySeconds)
{
    EXPECT_TRUE(CTime(5) < CTime(6));
    EXPECT_TRUE(CTime(6) == CTime(6));
    EXPECT_TRUE(CTime() == CTime(0));
    // The null time is 0 and not the smallest value, so a time before 1970 sorts ahead of it.
    EXPECT_TRUE(CTime(-1) < CTime());
}

TEST_F(TimeTest, CurrentTimeIsTheClock)
{
    // The clock is read on both sides of the call, so the test holds even if a second passes in
    // between.
    const std::time_t before = std::time(nullptr);
    const CTime now = CTime::GetCurrentTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_LE(before, now.GetTime());
    EXPECT_LE(now.GetTime(), after);
}
