// Constraint value texts: parsing one text, validating the three together into the allowed and
// desirable sets, markers, and numbers shown as period names.

#include "engine/constraints/Constraint.h"
#include "engine/constraints/ConstraintValueTexts.h"
#include "engine/constraints/InstanceValues.h"
#include "model/ObjDayLessons.h"
#include "model/ObjObjectLessons.h"
#include "tests/document/TestDocSchool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace {

using CSet = CConstraintValueSet;

// Both ends are included, so 0 to 99 gives a hundred numbers. The set more is taken by value and
// serves as the result, which lets a row add single numbers outside the range.
CSet Numbers(int first, int last, CSet more = {})
{
    for (int n = first; n <= last; ++n)
        more.insert(n);
    return more;
}

// In the rows, code 0 stands for a text that parses, 1 for one without numbers and 2 for one that
// breaks the syntax. The numbers and the marker are compared for failing texts too.
struct ParseCase {
    const wchar_t* text;
    int code;
    CSet numbers;
    bool marked;
    bool critical;
    bool weak;
};

TEST(ConstraintValueTextsTest, OneTextParsesIntoItsNumbers)
{
    // The ends of a range may come in either order, and a third end is ignored: "1-3-9" gives 1 to
    // 3. A failing text keeps what was read before the error, so "1,,3" leaves 1. In "3!?" the
    // final ? is taken as the marker, and the "3!" that remains is no number. A number too long
    // for an int becomes INT_MAX.
    const std::vector<ParseCase> cases = {
        {L" 2 - 4 , 7 !", 0, {2, 3, 4, 7}, true, false, false},
        {L"4-2", 0, {2, 3, 4}, false, false, false},
        {L"3", 0, {3}, false, false, false},
        {L"1-3-9", 0, {1, 2, 3}, false, false, false},
        {L"2!!", 0, {2}, false, true, false},
        {L"5?", 0, {5}, false, false, true},
        {L"", 1, {}, false, false, false},
        {L"   ", 1, {}, false, false, false},
        {L"!", 1, {}, true, false, false},
        {L"1,,3", 2, {1}, false, false, false},
        {L"a", 2, {}, false, false, false},
        {L"5-", 2, {}, false, false, false},
        {L"-5", 2, {}, false, false, false},
        {L"2.5", 2, {}, false, false, false},
        {L"3!?", 2, {}, false, false, true},
        // A range adds its ends and of its numbers only those that can be valid.
        {L"0-2000000000", 0, Numbers(0, 99, {2000000000}), false, false, false},
        {L"2000000001-2000000000", 0, {2000000000, 2000000001}, false, false, false},
        {L"1234567890123456789012345678901234567890", 0, {INT_MAX}, false, false, false},
    };
    for (const ParseCase& c : cases) {
        // The set starts with a number that no row expects, so a parser that added to the old
        // content instead of clearing it would fail every row.
        CSet numbers{-7};
        CValueMarker marker;
        EXPECT_EQ(ParseConstraintValueList(c.text, numbers, marker), c.code) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
        EXPECT_EQ(marker.marked, c.marked) << c.text;
        EXPECT_EQ(marker.critical, c.critical) << c.text;
        EXPECT_EQ(marker.weak, c.weak) << c.text;
    }
}

// Code 2 stands for bad syntax, 4 for a number above 99, 5 for a maximum below the minimum and 6
// for a desirable number outside the allowed ones.
struct ValidateCase {
    const wchar_t* minimum;
    const wchar_t* maximum;
    const wchar_t* desirable;
    int code;
    CSet allowed;
    CSet desired;
};

TEST(ConstraintValueTextsTest, TheThreeTextsValidateTogether)
{
    // Negative numbers stand for open sides: -1 in the allowed set means no maximum, -2 no
    // minimum, and -3 in the desired set that nothing is desired. So a minimum of 3 alone gives
    // {-1, 3}, which lets 10 through and refuses 2. With both bounds, the gap between the largest
    // minimum and the maximum is filled: "2,6" with "8" gives 2, 6, 7 and 8, without 3 to 5.
    const std::vector<ValidateCase> cases = {
        {L"3", L"5", L"", 0, {3, 4, 5}, {-3}},
        {L"2,6", L"8", L"", 0, {2, 6, 7, 8}, {-3}},
        // The sets keep what was added before an early end.
        {L"5", L"3", L"", 5, {3, 5}, {}},
        {L"100", L"", L"", 4, {}, {}},
        {L"", L"", L"7,100", 4, {}, {}},
        {L"3", L"", L"10", 0, {-1, 3}, {10}},
        {L"3", L"", L"2", 6, {-1, 3}, {2}},
        {L"", L"6", L"2", 0, {-2, 6}, {2}},
        {L"", L"6", L"7", 6, {-2, 6}, {7}},
        {L"2", L"4", L"5", 6, {2, 3, 4}, {5}},
        {L"", L"", L"0,42,99", 0, {-1, -2}, {0, 42, 99}},
        {L"", L"", L"", 0, {-1, -2}, {-3}},
        {L"1,,2", L"4", L"", 2, {}, {}},
        {L"1", L"x", L"", 2, {}, {}},
        // Text that reaches the program unchecked ends at once, at no cost beyond its length.
        {L"0-2000000000", L"", L"", 4, {}, {}},
        {L"", L"1234567890123456789012345678901234567890", L"", 4, {}, {}},
    };
    for (const ValidateCase& c : cases) {
        CSet allowed;
        CSet desired;
        CConstraintValueFlags flags;
        EXPECT_EQ(ValidateConstraintValues(c.minimum, c.maximum, c.desirable, allowed, desired, flags), c.code)
            << c.minimum << " " << c.maximum << " " << c.desirable;
        EXPECT_EQ(allowed, c.allowed) << c.minimum << " " << c.maximum;
        // With the other codes validation ended early, and the desired set may hold whatever had
        // been read by then. For "7,100" the row makes no claim about the 7.
        if (c.code == 0 || c.code == 6) {
            EXPECT_EQ(desired, c.desired) << c.minimum << " " << c.maximum << " " << c.desirable;
        }
    }
}

TEST(ConstraintValueTextsTest, AHugeRangeCostsNoMoreThanItsText)
{
    // The steady clock cannot be set back during the run. Putting two thousand million numbers
    // into a set would take far longer than the second allowed, so the limit needs no fine tuning.
    const auto start = std::chrono::steady_clock::now();
    CSet allowed;
    CSet desired;
    CConstraintValueFlags flags;
    EXPECT_EQ(ValidateConstraintValues(L"0-2000000000", L"0-2147483647", L"0-99999999999999", allowed, desired, flags),
              kValuesTooLarge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The same flags object goes through several calls. The second one has to clear minCritical and
// desWeak left by the first, or an old marker would stick to a new text.
TEST(ConstraintValueTextsTest, MarkersGoToTheirBoundsAndEachSideSeesOnlyItsOwn)
{
    CSet allowed;
    CSet desired;
    CConstraintValueFlags flags;
    EXPECT_EQ(ValidateConstraintValues(L"2!!", L"5 !", L"3?", allowed, desired, flags), 0);
    EXPECT_TRUE(flags.minCritical);
    EXPECT_FALSE(flags.minMarked);
    EXPECT_TRUE(flags.maxMarked);
    EXPECT_FALSE(flags.maxCritical);
    EXPECT_TRUE(flags.desWeak);
    // A marker that does not belong to the text has no effect.
    EXPECT_EQ(ValidateConstraintValues(L"2?", L"5", L"3!", allowed, desired, flags), 0);
    EXPECT_FALSE(flags.minMarked || flags.minCritical || flags.desWeak);

    // The same three texts give three results. With both sides the maximum 3 is below the minimum
    // 5; with the minimum alone 6 is allowed, as nothing limits it above; with the maximum alone 6
    // lies outside.
    const CInstanceValues values(L"5!", L"3", L"6?");
    EXPECT_TRUE(values.MinHasMarker());
    EXPECT_FALSE(values.MaxHasMarker());
    EXPECT_TRUE(values.DesHasMarker());
    EXPECT_EQ(values.BuildValueSets(CInstanceValues::kBothSides, allowed, desired, flags), kValuesMaxBelowMin);
    EXPECT_EQ(values.BuildValueSets(CInstanceValues::kMinimumSide, allowed, desired, flags), kValuesValid);
    EXPECT_EQ(allowed, (CSet{-1, 5}));
    EXPECT_EQ(values.BuildValueSets(CInstanceValues::kMaximumSide, allowed, desired, flags), kValuesDesirableOutside);
    EXPECT_EQ(allowed, (CSet{-2, 3}));

    EXPECT_EQ(GetConstraintValueMessage(kValuesBadSyntax), 3519u);
    EXPECT_EQ(GetConstraintValueMessage(kValuesDesirableOutside), 3523u);
    // An empty text has no message, and 0 says so.
    EXPECT_EQ(GetConstraintValueMessage(kValuesEmpty), 0u);
}

class ConstraintNumberTextTest : public test::DocSchoolTest {
protected:
    // The scale must stay declared before the list, because members are initialised in this order
    // and AddList uses m_scale.
    CObjObjectLessons& m_scale = AddScale(L"S");
    CObjDayLessons& m_list = AddList(m_scale, L"Day");
    void AddPeriods(CObjDayLessons& list, int count, const wchar_t* prefix)
    {
        for (int i = 1; i <= count; ++i) {
            const std::wstring id = prefix + std::to_wstring(i);
            // Each period is 45 long and starts 50 after the one before, so periods of one list
            // never overlap: the first is 530 to 575, the second 580 to 625.
            AddPeriod(list, id.c_str(), 480 + 50 * i, 525 + 50 * i);
        }
    }
};

TEST_F(ConstraintNumberTextTest, PeriodRangeNumbersShowThePeriodsNamesWithOneListOfPeriods)
{
    AddPeriods(m_list, 8, L"P");
    // Number n shows as the name of the n-th period, and only the digits are replaced, so dashes,
    // commas and markers stay. Numbers without a period, such as 0, 9 or 99999999999, stay as they
    // are, even next to one that is replaced. Weekly gaps count something other than periods and
    // keep their numbers.
    EXPECT_EQ(FormatConstraintValueText(kConstraintLessonRange, L"2-4"), L"P2-P4");
    EXPECT_EQ(FormatConstraintValueText(kConstraintLessonRange, L"0,9!"), L"0,9!");
    EXPECT_EQ(FormatConstraintValueText(kConstraintWeeklyGaps, L"2-4"), L"2-4");
    EXPECT_EQ(FormatConstraintValueText(kConstraintLessonRange, L"99999999999 1"), L"99999999999 P1");
    EXPECT_EQ(FormatConstraintNumber(kConstraintLessonRange, 8), L"P8");

    // With a second list, 2 could mean P2 or Q2, so the text keeps its numbers and the label is
    // empty.
    AddPeriods(AddList(m_scale, L"Other"), 2, L"Q");
    EXPECT_EQ(FormatConstraintValueText(kConstraintLessonRange, L"2-4"), L"2-4");
    EXPECT_EQ(GetSpecificValueLabel(3), L"");
}

}  // namespace
