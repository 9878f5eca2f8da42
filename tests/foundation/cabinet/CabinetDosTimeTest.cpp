/*
 * Checks the conversion between a FILETIME and the two 16-bit words that a cabinet stores as a
 * file's date and time. It covers the packing of the fields, the two-second steps, the range of
 * years and stored values that name no real moment. TimeOf makes the moments that go in and those
 * that results are compared with.
 */
#include "foundation/cabinet/CabinetDosTime.h"
#include "platform/win/SystemTime.h"

#include <gtest/gtest.h>

using Cabinet::DosDateTimeFromFileTime;
using Cabinet::FileTimeFromDosDateTime;

namespace {

// Fields that name no real date fail the calling test here, before the conversion under test is
// reached.
FILETIME TimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME fields;
    fields.wYear = year;
    fields.wMonth = month;
    fields.wDay = day;
    fields.wHour = hour;
    fields.wMinute = minute;
    fields.wSecond = second;
    FILETIME time;
    EXPECT_TRUE(SystemTimeToFileTime(&fields, &time));
    return time;
}

}  // namespace

TEST(CabinetDosTime, StoresTheFieldsAndReadsThemBack)
{
    const FILETIME leapDay = TimeOf(2024, 2, 29, 23, 59, 58);
    WORD date = 0;
    WORD time = 0;
    ASSERT_TRUE(DosDateTimeFromFileTime(leapDay, date, time));
    // Seven bits of years since 1980, four of month and five of day: 44, 2 and 29 give 22528 + 64
    // + 29 = 22621.
    EXPECT_EQ(date, ((2024 - 1980) << 9) | (2 << 5) | 29);
    // Five bits of hour, six of minute and five of seconds halved: 58 is stored as 29. An even
    // second is chosen so that the way back is exact.
    EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
    FILETIME back;
    ASSERT_TRUE(FileTimeFromDosDateTime(date, time, back));
    EXPECT_EQ(CompareFileTime(&back, &leapDay), 0);
}

TEST(CabinetDosTime, OddSecondsAreHalvedDown)
{
    WORD date = 0;
    WORD time = 0;
    // 59 / 2 is stored as 29 and reads back as 58, so a time can come back one second early but
    // not late.
    ASSERT_TRUE(DosDateTimeFromFileTime(TimeOf(2000, 1, 1, 0, 0, 59), date, time));
    FILETIME back;
    ASSERT_TRUE(FileTimeFromDosDateTime(date, time, back));
    const FILETIME expected = TimeOf(2000, 1, 1, 0, 0, 58);
    EXPECT_EQ(CompareFileTime(&back, &expected), 0);
}

TEST(CabinetDosTime, YearsThatTheStoredFormCannotHold)
{
    WORD date = 0;
    WORD time = 0;
    // Seven bits hold 0 to 127, so the years run from 1980 to 1980 + 127 = 2107. The two refused
    // moments lie just outside, one second before the first and at the start of 2108.
    EXPECT_TRUE(DosDateTimeFromFileTime(TimeOf(1980, 1, 1, 0, 0, 0), date, time));
    EXPECT_TRUE(DosDateTimeFromFileTime(TimeOf(2107, 12, 31, 23, 59, 59), date, time));
    EXPECT_FALSE(DosDateTimeFromFileTime(TimeOf(1979, 12, 31, 23, 59, 59), date, time));
    EXPECT_FALSE(DosDateTimeFromFileTime(TimeOf(2108, 1, 1, 0, 0, 0), date, time));
}

TEST(CabinetDosTime, StoredValuesThatNameNoMoment)
{
    // Year 0, month 1, day 1: 1 January 1980. Paired with each bad time, it leaves the time as the
    // only reason for a refusal.
    const WORD valid = (1 << 5) | 1;
    FILETIME time;
    EXPECT_FALSE(FileTimeFromDosDateTime(0, 0, time));                 // month 0, day 0
    EXPECT_FALSE(FileTimeFromDosDateTime((13 << 5) | 1, 0, time));     // month 13
    EXPECT_FALSE(FileTimeFromDosDateTime((2 << 5) | 30, 0, time));     // 30 February
    EXPECT_FALSE(FileTimeFromDosDateTime(valid, 24 << 11, time));      // hour 24
    EXPECT_FALSE(FileTimeFromDosDateTime(valid, 60 << 5, time));       // minute 60
    // The field counts in steps of two seconds, so 29 is the last valid value although five bits
    // could hold 31.
    EXPECT_FALSE(FileTimeFromDosDateTime(valid, 30, time));            // second 60
    EXPECT_TRUE(FileTimeFromDosDateTime(valid, 0, time));
}
