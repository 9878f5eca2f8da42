/*
 * Checks the iCalendar text helpers with exact expected strings: escaping and joining of text
 * values, folding of long lines, and local and UTC time stamps.
 */
#include "export/run/IcsText.h"

#include "tests/support/LocalTimeZone.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(IcsTextTest, TextValuesEscapeTheirSeparatorsAndLineBreaks)
{
    const struct {
        const wchar_t* text;
        const wchar_t* escaped;
    } cases[] = {
        {L"Math, Anna Lee", L"Math\\, Anna Lee"},
        {L"a;b\\c", L"a\\;b\\\\c"},
        {L"Staff\r\nmeeting\nat\rnine", L"Staff\\nmeeting\\nat\\nnine"},
        {L"plain", L"plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeIcsText(c.text), c.escaped) << c.text;
    // The comma inside the second text gets a backslash, while the one that separates the two
    // texts stays bare.
    EXPECT_EQ(JoinIcsTexts({L"Projector", L"Board, white"}), L"Projector,Board\\, white");
}

TEST(IcsTextTest, LongLinesFoldWithinSeventyFiveOctetsOnCharacterBoundaries)
{
    const CString ascii = L"SUMMARY:" + CString(L'x', 100);
    const CString folded = FoldIcsLine(ascii);
    // "SUMMARY:" takes 8 octets, so 67 letters fill the first line to 75 and the other 33 follow
    // the space that marks a continuation.
    EXPECT_EQ(folded, L"SUMMARY:" + CString(L'x', 67) + L"\r\n " + CString(L'x', 33));
    EXPECT_EQ(FoldIcsLine(L"SHORT:1"), L"SHORT:1");

    // Two-octet letters: 36 fit beside "S:", a 37th would pass 75 octets; a surrogate pair stays whole.
    const CString umlauts = L"S:" + CString(L'\u00e4', 40);
    EXPECT_EQ(FoldIcsLine(umlauts), L"S:" + CString(L'\u00e4', 36) + L"\r\n " + CString(L'\u00e4', 4));
    const CString emoji = L"\U0001F600";
    CString pairs = L"S:" + CString(L'x', 71);
    pairs += emoji;
    // "S:" and 71 letters make 73 octets; the emoji needs four in UTF-8, so it moves to the next
    // line as a whole.
    EXPECT_EQ(FoldIcsLine(pairs), L"S:" + CString(L'x', 71) + L"\r\n " + emoji);
}

TEST(IcsTextTest, LocalTimesCarryPastMidnightAndStampsAreUtc)
{
    COleDateTime monday;
    monday.SetDate(2025, 3, 3);
    EXPECT_EQ(FormatIcsLocalTime(monday, 8 * 60), L"20250303T080000");
    EXPECT_EQ(FormatIcsLocalTime(monday, 8 * 60 + 45), L"20250303T084500");
    // Minutes count from the given day's midnight: 25:30 is 01:30 of the next day.
    EXPECT_EQ(FormatIcsLocalTime(monday, 25 * 60 + 30), L"20250304T013000");
    EXPECT_EQ(FormatIcsLocalTime(monday, 48 * 60), L"20250305T000000");

    const LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    COleDateTime local;
    local.SetDateTime(2025, 3, 3, 14, 5, 9);
    EXPECT_EQ(FormatIcsUtcTime(local), L"20250303T130509Z");
    local.SetDateTime(2025, 7, 1, 0, 30, 0);
    // Central Europe is two hours ahead of UTC in July but one in early March, so this stamp also
    // falls back into June.
    EXPECT_EQ(FormatIcsUtcTime(local), L"20250630T223000Z");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(FormatIcsUtcTime(invalid), L"");
}

}  // namespace
}  // namespace test
