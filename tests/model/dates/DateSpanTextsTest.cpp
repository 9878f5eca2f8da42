/*
 * Checks the texts for a span between two dates and for a list of dates. Both formatters depend on
 * process-wide date settings and phrase services, which the fixture installs before each test and
 * resets afterwards. Tables of cases pass the style explicitly, so most expectations do not depend
 * on the order in the settings; the ordinal suffix is switched on separately. The list cases also
 * cover sorting, the grouping into runs and the relative phrases that replace the dates.
 */
#include "model/dates/DateSpanTexts.h"

#include "foundation/text/DataPhraseServices.h"
#include "model/dates/DateSettings.h"
#include "platform/mfc/values/OleDateTime.h"
#include "tests/model/TestDates.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::Day;

// Adds the one relative phrase these tests need to the shared English date phrases, which answer
// every other identifier.
CString SpanTextPhrase(UINT id, int language)
{
    return id == 6585 ? CString(L"Next Week") : test::EnglishDatePhrase(id, language);
}

class DateSpanTexts : public testing::Test {
protected:
    DateSpanTexts() { SetDataPhraseServices({&SpanTextPhrase, &SpanTextPhrase}); }
    // Settings and phrases outlive the fixture, so leaving them set would change the results of
    // tests that run later in the same process.
    ~DateSpanTexts() override
    {
        SetDateSettings({});
        SetDataPhraseServices({});
    }
};

TEST_F(DateSpanTexts, NameTheMonthAndTheYearOfARangeOnce)
{
    COleDateTime notValid;
    notValid.SetStatus(COleDateTime::invalid);
    // Styles 0, 1 and 2 put day, month or year first, and style 4 leaves the year out. Style -1
    // gives the text of style 1 while the month-first order is set. Two times on one day make a
    // single date, "Mar 3". A range that runs backwards has no text; COleDateTime(0.0) is 30
    // December 1899 and so lies before its first day.
    const struct {
        COleDateTime first;
        COleDateTime last;
        bool numeric;
        int style;
        const wchar_t* expected;
    } cases[] = {
        {Day(2024, 3, 3), Day(2024, 3, 5), false, 0, L"3-5 Mar 2024"},
        {Day(2024, 3, 3), Day(2024, 3, 5), false, 1, L"Mar 3-5 2024"},
        {Day(2024, 3, 3), Day(2024, 3, 5), false, 2, L"2024 Mar 3-5"},
        {Day(2024, 3, 3), Day(2024, 3, 5), true, 2, L"2024 03 3-5"},
        {Day(2024, 3, 3), Day(2024, 3, 5), false, 4, L"Mar 3-5"},
        {Day(2024, 3, 3), Day(2024, 3, 3, 12, 0), false, 4, L"Mar 3"},
        {Day(2024, 3, 30), Day(2024, 4, 2), false, 4, L"Mar 30-2"},
        {Day(2024, 3, 30), Day(2024, 4, 2), false, 0, L"30 Mar - 2 Apr 2024"},
        {Day(2024, 3, 30), Day(2024, 4, 2), false, 1, L"Mar 30 - Apr 2 2024"},
        {Day(2024, 3, 30), Day(2024, 4, 2), true, 2, L"2024 03 30 - 04 2"},
        {Day(2023, 3, 3), Day(2024, 3, 5), false, 0, L"3 Mar 2023 - 5 Mar 2024"},
        {Day(2023, 3, 3), Day(2024, 3, 5), true, 1, L"03/03/2023 - 03/05/2024"},
        {Day(2024, 3, 5), Day(2024, 3, 3), false, 0, L""},
        {notValid, Day(2024, 3, 3), false, 0, L""},
        {Day(2024, 3, 3), COleDateTime(0.0), false, 4, L""},
        {Day(2024, 3, 3), Day(2024, 3, 5), false, -1, L"Mar 3-5 2024"},
    };
    SetDateSettings({kDateOrderMonthDayYear, true, false});
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateSpan(c.first, c.last, c.numeric, false, c.style), c.expected) << c.expected;
    // The suffix shows in style 0 but not in style 4.
    SetDateSettings({kDateOrderDayMonthYear, true, true});
    EXPECT_EQ(FormatDateSpan(Day(2024, 3, 1), Day(2024, 3, 2), false, false, 0), L"1st-2nd Mar 2024");
    EXPECT_EQ(FormatDateSpan(Day(2024, 3, 1), Day(2024, 3, 2), false, false, 4), L"Mar 1-2") << "plain numbers";
}

TEST_F(DateSpanTexts, CutListsOfDatesIntoRunsThatOneMissingDayDoesNotBreak)
{
    // The dates 1, 2 and 4 March stay one run because only the 3rd is missing, while 2 to 5 March
    // misses two days and starts a new run. A relative value yields its phrase whether or not
    // there are dates.
    const struct {
        std::vector<COleDateTime> dates;
        int relative;
        int style;
        const wchar_t* expected;
    } cases[] = {
        {{Day(2024, 3, 4), Day(2024, 3, 1), Day(2024, 3, 2)}, 0, 0, L"1-4 Mar 2024"},
        {{Day(2024, 3, 1), Day(2024, 3, 2), Day(2024, 3, 5)}, 0, 0, L"1-2 Mar 2024, 5 Mar 2024"},
        {{Day(2024, 3, 5)}, 0, 1, L"Mar 5, 2024"},
        {{Day(2024, 3, 1), Day(2024, 3, 20), Day(2024, 4, 2)}, 0, 4, L"Mar 1-2"},
        {{Day(2024, 3, 1)}, kRelativeNextWeek, 0, L"Next Week"},
        {{}, kRelativeNextWeek, 0, L"Next Week"},
        {{}, 0, 0, L""},
    };
    // Each case is copied because FormatDates sorts the vector it is given, and the table is
    // const.
    for (auto c : cases)
        EXPECT_EQ(FormatDates(c.relative, c.dates, false, false, c.style), c.expected) << c.expected;
    std::vector<COleDateTime> unsorted{Day(2024, 3, 9), Day(2024, 3, 2)};
    FormatDates(0, unsorted, false, false, 0);
    EXPECT_EQ(unsorted.front(), Day(2024, 3, 2)) << "the dates are sorted where they are";
}

}  // namespace
