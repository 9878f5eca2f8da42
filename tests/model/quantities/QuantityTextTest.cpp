#include "model/quantities/QuantityText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(LengthText, CountsAndLengthsInTheirNormalForm)
{
    struct Case {
        const wchar_t* text;
        bool periodsAllowed;
        bool forceTime;
        bool oneBased;
        bool askSecond;
        const wchar_t* normal;
        int value;
        int second;
        bool isTime;
    };
    const Case cases[] = {
        {L"4", true, false, false, false, L"4", 4, 0, false},
        {L" 4 periods", true, false, false, false, L"4", 4, 0, false},
        {L"-3", true, false, false, false, L"0", 0, 0, true},
        {L"2-4", true, false, false, false, L"2", 2, 0, false},
        {L"2-4", true, false, false, true, L"2-4", 2, 4, false},
        {L"4-2", true, false, false, true, L"4", 4, 2, false},
        {L"3-5", true, false, true, true, L"2-4", 2, 4, false},
        {L"2-4", true, false, true, true, L"1-3", 1, 3, false},
        {L"0", true, false, false, false, L"0", 0, 0, true},  // a zero count leaves the unit alone
        {L"1:30", true, false, false, false, L"1:30", 90, 0, true},
        {L"2", true, true, false, false, L"2:00", 120, 0, true},
        {L"90", true, true, false, false, L"90:00", 5400, 0, true},
        {L"2", false, false, false, false, L"2:00", 120, 0, true},
        {L"-1:30", true, false, false, false, L"0:00", 0, 0, true},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        bool isTime = true;
        int second = -1;
        const int value = ParseLengthText(text, c.periodsAllowed, c.forceTime, &isTime, c.oneBased,
                                          c.askSecond ? &second : nullptr);
        EXPECT_EQ(text, CString(c.normal)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(isTime, c.isTime) << c.text;
        if (c.askSecond) {
            EXPECT_EQ(second, c.second) << c.text;
        }
    }
}

}  // namespace
