/*
 * Pins two conversions: typed text into minutes after midnight, and a count of minutes into
 * duration text. One parameterized check runs the whole parsing table, so another spelling needs
 * only another row. Separate tests cover the optional morning flag and the formatter. The parser
 * answers -1 when it finds no time, which keeps that case apart from 0 for "0:00".
 */
#include "model/dates/TimeOfDayText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct TimeParseCase {
    const wchar_t* text;
    int minutes;
};

class TimeOfDayParsing : public testing::TestWithParam<TimeParseCase> {};

TEST_P(TimeOfDayParsing, ReadsWhatUsersType)
{
    EXPECT_EQ(ParseTimeOfDay(GetParam().text), GetParam().minutes);
}

// A leading apostrophe and "+1" both add a day of 1440 minutes: "'8:00" is 480 + 1440 = 1920, and
// two apostrophes give 480 + 2880 = 3360. A point starts a decimal fraction, so "8.5" is 8 * 60 +
// 30 = 510.
INSTANTIATE_TEST_SUITE_P(Table, TimeOfDayParsing, testing::Values(
    TimeParseCase{L" 8:30 ", 510},
    TimeParseCase{L"08:05", 485},
    TimeParseCase{L"12:5", 725},
    TimeParseCase{L"9:0x", 540},
    TimeParseCase{L"9:30p", 1290},
    TimeParseCase{L"830", 510},
    TimeParseCase{L"0830", 510},
    TimeParseCase{L"8", 480},
    TimeParseCase{L"1.5", 90},
    TimeParseCase{L"8.5", 510},
    TimeParseCase{L"7p", 1140},
    TimeParseCase{L"12 pm", 720},
    TimeParseCase{L"12:15 am", 15},
    TimeParseCase{L"'8:00", 1920},
    TimeParseCase{L"'' 8:00", 3360},
    TimeParseCase{L"8:00+1", 1920},
    TimeParseCase{L"25:90", 1590},  // not limited to a day
    // Near the written form "H:MM" or "HH:MM", read by the general rules.
    TimeParseCase{L"0:00", 0},
    TimeParseCase{L"123:45", 7425},
    // Numbers past every int saturate rather than wrap round.
    TimeParseCase{L"0:40000000000000000000", 2147483647},
    TimeParseCase{L"8:00+99999999", 2147483647},
    TimeParseCase{L"1e300.", 2147483647},
    TimeParseCase{L"x:30", 30},
    TimeParseCase{L"9:3a", 543},
    TimeParseCase{L"9/30", 540},
    TimeParseCase{L"am", -1},
    TimeParseCase{L"p", -1},
    TimeParseCase{L"", -1},
    TimeParseCase{L"   ", -1},
    TimeParseCase{L"Pm", 720}));  // the rejection has case

TEST(TimeOfDayParsing, TellsWhetherTheTextIsMorning)
{
    bool am = false;
    EXPECT_EQ(ParseTimeOfDay(L"9:00 AM", &am), 540);
    EXPECT_TRUE(am);
    // The flag is still true from the call before, so the false below shows that a time without a
    // marker clears it.
    EXPECT_EQ(ParseTimeOfDay(L"9:00", &am), 540);
    EXPECT_FALSE(am);
    am = true;
    EXPECT_EQ(ParseTimeOfDay(L"a", &am), -1);
    EXPECT_TRUE(am);  // untouched without a time
}

TEST(DurationFormatting, WritesHoursAndMinutesOrThePlainNumber)
{
    EXPECT_EQ(FormatDuration(90, false), CString(L"1:30"));
    EXPECT_EQ(FormatDuration(-45, false), CString(L"-0:45"));
    EXPECT_EQ(FormatDuration(1500, false), CString(L"25:00"));
    EXPECT_EQ(FormatDuration(90, true), CString(L"90"));
    // The plain number drops the sign, while the H:MM form above keeps it.
    EXPECT_EQ(FormatDuration(-45, true), CString(L"45"));
    EXPECT_EQ(FormatDuration(-1, false), CString());
    EXPECT_EQ(FormatDuration(0, false), CString(L"0:00"));
}

}  // namespace
