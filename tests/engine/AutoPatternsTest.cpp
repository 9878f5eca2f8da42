// The engine's small value types: scores and their text, places and their walks, bit and value
// patterns, typed patterns and measured values.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/patterns/AutoLesPatternEx.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoScore.h"
#include "engine/patterns/AutoScoreSum.h"
#include "engine/time/AutoTimeSlot.h"
#include "engine/patterns/AutoValueArray.h"
#include "engine/patterns/AutoValuePattern.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "tests/engine/TestSlotGrid.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Both sides are int64_t so that flags, parts of a score, raw bits and type values fit one table.
// Texts and whole scores are compared inside the row instead, and only the resulting bool goes
// into got.
struct PatternCase {
    std::string what;
    int64_t got;
    int64_t want;
};

// The score starts as five nines, so a part that Parse left untouched would show up as 9. The rows
// with short or empty texts expect 0 there, which proves that Parse writes all five parts.
CAutoScore ParsedScore(const wchar_t* text)
{
    CAutoScore score(9, 9, 9, 9, 9);
    score.Parse(text);
    return score;
}

TEST(AutoPatternsTest, EdgeCases)
{
    const CAutoScore marked(0, 1, 0, 0, 0);
    // The three 99s come after the part that decides. Comparison goes from part 0 onwards and
    // stops at the first difference, here part 1 with 1 against 0, so marked is greater whatever
    // follows.
    const CAutoScore plain(0, 0, 99, 99, 99);
    // The pairs are built to disagree: the first score of firstGreater wins by 1 to 0 in part 0,
    // while its second score loses to five nines. Only a comparison that looks at the second score
    // after a tie in the first passes.
    const CAutoScore2 firstGreater(CAutoScore(1, 0, 0, 0, 0), CAutoScore());
    const CAutoScore2 firstLess(CAutoScore(0, 5, 0, 0, 0), CAutoScore(9, 9, 9, 9, 9));
    // Lesson, day and time scale get three different numbers, so a key that mixed up two of them
    // could not give the right slot back.
    const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(CAutoTimeSlot(3, 4, 1).GetKey());

    // Each 64-bit word holds 12 elements of 5 bits. Element 13 is therefore the second one of word
    // 1 and starts at bit 5, so the value 7 appears there as 7 << 5 = 224.
    CAutoValuePattern values(24);
    values.Set(13, 7);
    const uint64_t secondWord = values.m_values[1];
    // This takes away only the defined marks. The table then expects element 13 to be undefined
    // and still to read as 7, so a caller has to ask IsDefined before relying on Get.
    values.ClearDefined();

    // Bit 1 is set in the left pattern but not defined there. The union still carries it in m_bits
    // (00011 with 10000 gives 10011) and clears it in m_defined, because a bit stays defined only
    // where both sides define it.
    CAutoBitPattern left(5, 0b00011);
    left.m_defined = 0b11101;
    const CAutoBitPattern both = left.Union(CAutoBitPattern(5, 0b10000));

    test::TestSlotGrid grid({4, 4, 4});
    // Days 0 and 1 are made and day 2 is left out, so the table can check that a missing day tests
    // 0 and that a copy leaves it missing.
    CAutoPattern days(&grid);
    days.NewDay(0, CAutoPattern::kDays, 0)->m_bits = 0b100;
    days.NewDay(1, CAutoPattern::kDays, 0)->m_bits = 0b1;
    CAutoPattern copy(&grid);
    copy.CopyFrom(days);
    // One bit per day, not a pattern for each day. TestBit therefore answers 0 even though the
    // bits are set, and GetRaw is the way to read them.
    const CAutoPattern dayBits(&grid, CAutoBitPattern(3, 0b111));

    // The argument is the value of element 0, not a size. Setting indexes 1 and 2 grows the array
    // to 3 elements, and the sum is 3 + 4 = 7 because kNoValue adds nothing.
    CAutoValueArray measured(3);
    measured.SetAt(CAutoValueArray::kNoValue, 1);
    measured.SetAt(4, 2);

    // The parsing rows show how lenient Parse is: in " -3,+4x,,7" the x after the digits is
    // dropped and the empty third part counts as 0. Numbers too long for an int end at INT_MAX or
    // INT_MIN. For slots, IsNotAfter looks at the day before the lesson, so lesson 5 of day 2 is
    // not after lesson 1 of day 3.
    const std::vector<PatternCase> cases = {
        {"a marked violation outweighs any plain ones", marked > plain, true},
        {"equal scores are not greater", marked > marked, false},
        {"equal scores are not less", marked < marked, false},
        {"equal scores are greater or equal", marked >= marked, true},
        {"equal scores are less or equal", marked <= marked, true},
        {"the first score of a pair decides", firstGreater > firstLess, true},
        {"the lesser pair is less", firstLess < firstGreater, true},
        {"format joins five numbers with commas", CAutoScore(0, 2, 0, 1, 0).Format() == L"0,2,0,1,0", true},
        {"a text of two parts fills the rest with 0", ParsedScore(L"1,2") == CAutoScore(1, 2, 0, 0, 0), true},
        {"an empty text is zero", ParsedScore(L"").IsZero(), true},
        {"parts allow leading blanks and a sign", ParsedScore(L" -3,+4x,,7") == CAutoScore(-3, 4, 0, 7, 0), true},
        {"a round trip keeps the score", ParsedScore(L"-5,0,2147483647,3,1").Format() == L"-5,0,2147483647,3,1", true},
        {"a 30-digit part is clamped", ParsedScore(L"0,123456789012345678901234567890").Get(1), INT_MAX},
        {"a 30-digit negative part is clamped", ParsedScore(L"-123456789012345678901234567890").Get(0), INT_MIN},
        {"a key gives its lesson back", slot.m_lesson, 3},
        {"a key gives its day back", slot.m_day, 4},
        {"a key gives its time scale back", slot.m_timeScale, 1},
        {"an earlier day is not after, whatever the lesson", CAutoTimeSlot(5, 2, 0).IsNotAfter(CAutoTimeSlot(1, 3, 1)), true},
        {"a later lesson of the same day is after", CAutoTimeSlot(2, 3, 0).IsNotAfter(CAutoTimeSlot(1, 3, 0)), false},
        {"element 13 lies in bits 5 to 9 of the second word", static_cast<int64_t>(secondWord), 7 << 5},
        {"an undefined element keeps its value", values.Get(13), 7},
        {"cleared elements are undefined", values.IsDefined(13), false},
        {"a union has the bits of both", both.m_bits, 0b10011},
        {"a bit defined in one pattern only is undefined", (both.m_defined >> 1) & 1, 0},
        {"a bit defined in both stays defined", both.m_defined & 1, 1},
        {"a day's bit tests", days.TestBit(0, 2), 1},
        {"a bit tests modulo 32", days.TestBit(0, 34), 1},
        {"a day without a pattern tests 0", days.TestBit(2, 0), 0},
        {"a pattern of days tests 0", dayBits.TestBit(0, 0), 0},
        {"an empty pattern tests 0", CAutoPattern(&grid).TestBit(0, 0), 0},
        {"a copy keeps the type", copy.GetType(), CAutoPattern::kDays},
        {"a copy keeps a day's bits", copy.TestBit(1, 0), 1},
        {"a copy keeps a missing day", copy.GetDay(2) == nullptr, true},
        {"the raw form of days is their bits", dayBits.GetRaw(), 0b111},
        {"the sum skips missing values", measured.Sum(), 7},
        {"a value set past the end grows the array", measured.GetSize(), 3},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(AutoPatternsTest, ScoreArithmeticSaturatesAtTheIntRange)
{
    CAutoScore score(INT_MAX - 1, 0, INT_MIN + 1, 5, 0);
    // Part 0 would reach INT_MAX + 4 and part 2 INT_MIN - 4, so each stops at its end of the
    // range. Part 1 becoming exactly 1 shows that nothing carries over from a neighbour.
    score.Add(CAutoScore(5, 1, -5, 0, 0));
    EXPECT_EQ(score, CAutoScore(INT_MAX, 1, INT_MIN, 5, 0));
    // A wrapped part would turn the huge violation into a huge improvement.
    EXPECT_GT(score.Difference(CAutoScore(-1, 0, 0, 0, 0)), CAutoScore());
    // Part 2 is already INT_MIN, and taking 1 away leaves it there. Difference subtracts its
    // argument, so it has to saturate just as Add does.
    EXPECT_EQ(score.Difference(CAutoScore(-1, 0, 1, 0, 0)).Get(2), INT_MIN);
    // Total adds the parts to one int, which needs the same limit: two parts of INT_MAX give
    // INT_MAX and not -2.
    EXPECT_EQ(CAutoScore(INT_MAX, INT_MAX, 0, 0, 0).Total(), INT_MAX);
}

TEST(AutoPatternsTest, SummableScoresAreThoseThatTheMostSummedOfCannotSaturate)
{
    // The division rounds down, so kMostSummed times bound still fits an int while kMostSummed
    // times bound + 1 does not. The rows below stand on both sides of that edge, for positive and
    // negative parts. INT_MIN has a row of its own because its negation does not fit an int.
    const int bound = INT_MAX / static_cast<int>(CAutoScore::kMostSummed);
    const struct {
        CAutoScore score;
        bool summable;
    } cases[] = {
        {CAutoScore(), true},
        {CAutoScore(-1, -7, 0, 3, -2), true},
        {CAutoScore(bound, -bound, bound, -bound, 0), true},
        {CAutoScore(0, 0, 0, 0, bound + 1), false},
        {CAutoScore(-bound - 1, 0, 0, 0, 0), false},
        {CAutoScore(0, INT_MIN, 0, 0, 0), false},
        {CAutoScore(0, 0, INT_MAX, 0, 0), false},
    };
    for (const auto& [score, summable] : cases) {
        EXPECT_EQ(score.IsSummable(), summable) << score.Get(0) << " " << score.Get(1) << " " << score.Get(4);
        // The products expected below would themselves overflow for these scores, which is
        // undefined for a signed int.
        if (!summable)
            continue;
        // The most summed of the score add up to their exact sum, from which one gives way to another.
        CAutoScore sum;
        for (size_t i = 0; i < CAutoScore::kMostSummed; ++i)
            sum.Add(score);
        // Exchange works on a copy, so that the plain sum can still be checked against the
        // products.
        CAutoScore exchanged = sum;
        exchanged.Exchange(score, CAutoScore(1, 0, 0, 0, -1));
        const int most = static_cast<int>(CAutoScore::kMostSummed);
        EXPECT_EQ(sum, CAutoScore(score.Get(0) * most, score.Get(1) * most, score.Get(2) * most,
                                  score.Get(3) * most, score.Get(4) * most));
        // Score goes out and (1, 0, 0, 0, -1) comes in, so beyond the loss of score, part 0 gains
        // 1 and part 4 loses 1. This holds only because no Add on the way saturated; a clamped sum
        // could not give back what it had cut off.
        EXPECT_EQ(exchanged, CAutoScore(sum.Get(0) - score.Get(0) + 1, sum.Get(1) - score.Get(1),
                                        sum.Get(2) - score.Get(2), sum.Get(3) - score.Get(3),
                                        sum.Get(4) - score.Get(4) - 1));
    }
}

// A sum that scores were taken out of again is what the others add up to, in either order, whenever
// it says it is exact, and it never says so where an order of them could saturate.
TEST(AutoPatternsTest, AScoreSumIsExactOnlyWhereNoOrderOfItsScoresSaturates)
{
    // In these rows exact is true just where the magnitudes of the kept scores, added up part by
    // part, stay within INT_MAX. INT_MAX - 1 and 1 reach the limit and pass. INT_MAX and -INT_MAX
    // add up to 0 and saturate in neither order, yet the sum is expected to say no: the answer may
    // be too cautious, but never too bold.
    const struct {
        const char* what;
        std::vector<CAutoScore> kept;
        std::vector<CAutoScore> taken;
        bool exact;
    } cases[] = {
        {"small parts", {CAutoScore(1, -2, 3, 0, 5), CAutoScore(-4, 2, 0, 7, 0)}, {}, true},
        {"small parts, some taken out", {CAutoScore(1, -2, 3, 0, 5)}, {CAutoScore(-4, 2, 0, 7, 0)}, true},
        {"the int range reached", {CAutoScore(0, 0, INT_MAX - 1, 0, 0), CAutoScore(0, 0, 1, 0, 0)}, {}, true},
        {"an order that saturates",
         {CAutoScore(0, 0, INT_MAX, 0, 0), CAutoScore(0, 0, 1, 0, 0), CAutoScore(0, 0, -5, 0, 0)},
         {},
         false},
        {"what saturated taken out", {CAutoScore(0, 0, INT_MAX, 0, 0)}, {CAutoScore(0, 0, 1, 0, 0)}, true},
        {"a huge change that others undo", {CAutoScore(0, INT_MAX, 0, 0, 0), CAutoScore(0, -INT_MAX, 0, 0, 0)}, {}, false},
        {"the least part", {CAutoScore(0, 0, 0, INT_MIN, 0)}, {}, false},
        {"a huge change taken out", {CAutoScore(0, 0, 0, 0, -3)}, {CAutoScore(0, 0, 0, 0, INT_MIN)}, true},
    };
    for (const auto& [what, kept, taken, exact] : cases) {
        CAutoScoreSum sum;
        for (const CAutoScore& score : kept)
            sum.Add(score);
        // All taken scores go in before one comes out, so the running sum may leave the int range
        // and return. With INT_MAX kept and 1 taken, it passes INT_MAX + 1 and must still end as
        // exact.
        for (const CAutoScore& score : taken)
            sum.Add(score);
        for (const CAutoScore& score : taken)
            sum.Subtract(score);
        EXPECT_EQ(sum.IsExact(), exact) << what;
        // Without exactness Get promises nothing to compare, since the plain sums below may depend
        // on their order.
        if (!sum.IsExact())
            continue;
        CAutoScore forward;
        for (const CAutoScore& score : kept)
            forward.Add(score);
        // CAutoScore::Add saturates at every step, so forward and backward can differ once a step
        // hits a limit. That both equal the sum is what being exact means to a caller.
        CAutoScore backward;
        for (auto score = kept.rbegin(); score != kept.rend(); ++score)
            backward.Add(*score);
        EXPECT_EQ(sum.Get(), forward) << what;
        EXPECT_EQ(sum.Get(), backward) << what;
    }
}

TEST(AutoPatternsTest, SlotsWalkInTimeOrderAndStepToSameNamedSlots)
{
    // Day 0 has two lessons, day 1 has none and day 2 has three. Lesson 1 of day 2 lies within the
    // day but gets no period, which makes it a place that is walked over but not valid.
    test::TestSlotGrid grid({2, 0, 3});
    grid.m_withoutPeriod.insert(CAutoTimeSlot(1, 2, 0).GetKey());
    // The last lesson of day 0 goes on to lesson 0 of day 1, which has none.
    CAutoTimeSlot walk(1, 0, 0);
    walk.Next(grid);
    EXPECT_EQ(walk, CAutoTimeSlot(0, 1, 0));
    EXPECT_FALSE(walk.IsValid(grid));
    walk.Next(grid);
    EXPECT_EQ(walk, CAutoTimeSlot(0, 2, 0));
    EXPECT_TRUE(walk.IsValid(grid));
    // Three different reasons for an invalid slot: no period at the place, a lesson past the last
    // of its day, and a time scale that the grid does not have.
    EXPECT_FALSE(CAutoTimeSlot(1, 2, 0).IsValid(grid));
    EXPECT_FALSE(CAutoTimeSlot(0, 3, 0).IsValid(grid));
    EXPECT_FALSE(CAutoTimeSlot(0, 0, 1).IsValid(grid));

    CAutoTimeSlot back(2, 2, 0);
    // The step back from lesson 2 to lesson 0 passes lesson 1, which has no period but still
    // counts as one step. From lesson 0 a further step fails, with no lesson left in the day and
    // none in day 1.
    EXPECT_TRUE(back.BackLessons(grid, 2));
    EXPECT_EQ(back, CAutoTimeSlot(0, 2, 0));
    EXPECT_FALSE(back.BackLessons(grid, 1));

    // The link makes the two slots share a name, and NextDays and DaysBefore follow such links
    // instead of lesson numbers: here from lesson 0 of day 0 to lesson 2 of day 2.
    grid.Link(CAutoTimeSlot(0, 0, 0), CAutoTimeSlot(2, 2, 0));
    CAutoTimeSlot named(0, 0, 0);
    EXPECT_TRUE(named.NextDays(grid, 1));
    EXPECT_EQ(named, CAutoTimeSlot(2, 2, 0));
    // DaysBefore returns the slot it finds and leaves named where it is. Had named moved back to
    // day 0, the NextDays after it would succeed.
    EXPECT_EQ(named.DaysBefore(grid, 1), CAutoTimeSlot(0, 0, 0));
    // A step that finds nothing ends the walk at no place.
    EXPECT_FALSE(named.NextDays(grid, 1));
    EXPECT_TRUE(named.IsNone());
    CAutoTimeSlot twice(0, 0, 0);
    // The first of the two steps succeeds and the second finds nothing. The slot then ends as no
    // place, not at the one reached halfway, so a caller that needs the start has to keep a copy.
    EXPECT_FALSE(twice.NextDays(grid, 2));
    EXPECT_EQ(twice, CAutoTimeSlot());
}

TEST(AutoPatternsTest, TypedPatternsMakeTheirDataAsTheirTypeSays)
{
    // Lesson bits take their width from the longest day, 7, day bits from the number of days, 3,
    // and slot name bits from the grid's second argument, 9. The three differ so that no width can
    // pass for another.
    test::TestSlotGrid grid({5, 7, 6}, 9);
    CAutoPattern pattern(&grid);
    pattern.SetType(CAutoPattern::kLessonBits);
    EXPECT_EQ(pattern.GetLessonBits(), CAutoBitPattern(7, 0));
    pattern.SetType(CAutoPattern::kDayBits);
    // Changing the type drops the old data. This is checked before GetDayBits is asked, since the
    // getter answers with empty bits of the right width.
    EXPECT_FALSE(pattern.HasData());
    EXPECT_EQ(pattern.GetDayBits(), CAutoBitPattern(3, 0));
    pattern.SetType(CAutoPattern::kLessonBits);
    EXPECT_EQ(pattern.GetSlotNameBits(), CAutoBitPattern(9, 0));

    // The last argument is the number of value patterns that the day holds, so GetValues takes 0
    // and 1 and answers null for 2.
    CAutoLesPattern* merged = pattern.NewDay(1, CAutoPattern::kDaysEx, 2);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->m_width, 7);
    CAutoLesPatternEx* day = pattern.GetDayEx(1);
    ASSERT_NE(day, nullptr);
    // GetDay and GetDayEx give the same object, so a change through one is seen through the other.
    EXPECT_EQ(pattern.GetDay(1), day);
    ASSERT_EQ(day->GetCount(), 2);
    EXPECT_EQ(day->GetValues(2), nullptr);
    EXPECT_FALSE(day->GetValues(1)->IsDefined(0));
    day->GetValues(1)->Set(3, 4);
    CAutoPattern copy(&grid);
    copy.CopyFrom(pattern);
    day->GetValues(1)->Set(3, 5);
    // The copy is deep.
    EXPECT_EQ(copy.GetDayEx(1)->GetValues(1)->Get(3), 4);
    EXPECT_EQ(copy.GetDayEx(0), nullptr);
    // A type that has no days gives null, but the call is not without effect: the pattern changes
    // to that type and loses the merged day made above.
    EXPECT_EQ(pattern.NewDay(0, CAutoPattern::kLessons, 0), nullptr);
    EXPECT_EQ(pattern.GetType(), CAutoPattern::kLessons);
    EXPECT_FALSE(pattern.HasData());

    EXPECT_EQ(CAutoPattern(&grid, 1).GetRaw(), 1);
    CAutoPattern valueWithoutData(&grid);
    valueWithoutData.SetType(CAutoPattern::kValue);
    EXPECT_EQ(valueWithoutData.GetRaw(), 0);
}

// A move's scoring gives a group's instances the scores they took from an equal pattern before, so
// equality must see every bit that scoring reads.
TEST(AutoPatternsTest, PatternsAreEqualOnlyWithTheSameTypeAndDataOnAnyGrid)
{
    test::TestSlotGrid grid({5, 7, 6});
    test::TestSlotGrid otherGrid({5, 7, 6});
    // Day 1 is never made, so equality also has to cope with a missing day on both sides. The
    // defined bits are a parameter because two days can agree in m_bits and still differ in what
    // is defined.
    const auto days = [](const test::TestSlotGrid& on, uint32_t firstDay, uint32_t defined) {
        CAutoPattern pattern(&on);
        pattern.NewDay(0, CAutoPattern::kDays, 0)->m_bits = firstDay;
        pattern.GetDay(0)->m_defined = defined;
        pattern.NewDay(2, CAutoPattern::kDays, 0)->m_bits = 0b10;
        return pattern;
    };
    // The value sits at the deepest level, inside the second value pattern of a merged day, so
    // comparing only types, days or the merged bits would miss it.
    const auto merged = [&grid](int value) {
        CAutoPattern pattern(&grid);
        pattern.NewDay(1, CAutoPattern::kDaysEx, 2);
        pattern.GetDayEx(1)->GetValues(1)->Set(3, value);
        return pattern;
    };
    // Day 0 gets the same bits as in the rows it is compared with, but day 2 is not made here.
    CAutoPattern missingDay(&grid);
    missingDay.NewDay(0, CAutoPattern::kDays, 0)->m_bits = 0b101;
    struct EqualityCase {
        std::string what;
        CAutoPattern left;
        CAutoPattern right;
        bool equal;
    };
    // The row of lesson bits against day bits has the same width 7 and the same bits 0b11 on both
    // sides, so nothing but the type tells them apart.
    const std::vector<EqualityCase> cases = {
        {"the same days on another grid", days(grid, 0b101, ~0U), days(otherGrid, 0b101, ~0U), true},
        {"a day's bit", days(grid, 0b101, ~0U), days(grid, 0b100, ~0U), false},
        {"a day's undefined lesson", days(grid, 0b101, ~0U), days(grid, 0b101, ~0b1000U), false},
        {"a day not made", days(grid, 0b101, ~0U), missingDay, false},
        {"lesson bits against day bits", CAutoPattern(&grid, CAutoLesPattern(7, 0b11)),
         CAutoPattern(&grid, CAutoBitPattern(7, 0b11)), false},
        {"the same merged day", merged(4), merged(4), true},
        {"a merged day's value", merged(4), merged(5), false},
    };
    for (const EqualityCase& c : cases)
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST(AutoPatternsTest, ValueArraysGrowAsValuesAreSetAndRefuseIndexesOutside)
{
    // Element 0 is 2. Marking index 3 grows the array to four elements, and the gap at 1 and 2 is
    // filled with determined zeros.
    CAutoValueArray measured(2);
    measured.SetUndetermined(3);
    ASSERT_EQ(measured.GetSize(), 4);
    EXPECT_EQ(measured.Get(2), 0);
    EXPECT_FALSE(measured.IsUndetermined(2));
    EXPECT_TRUE(measured.IsUndetermined(3));
    // Fill replaces the values but keeps the undetermined marks, which shows that the two are
    // stored apart.
    measured.Fill(CAutoValueArray::kNoValue);
    EXPECT_EQ(measured.Sum(), 0);
    EXPECT_TRUE(measured.IsUndetermined(3));
    // With four elements the valid indexes are 0 to 3. Reading does not grow the array as setting
    // does, and a negative index is refused as well.
    EXPECT_THROW(measured.Get(4), std::invalid_argument);
    EXPECT_THROW(measured.IsUndetermined(-1), std::invalid_argument);
}

TEST(AutoPatternsTest, ValuePatternWordsKeepTheirTopBitsClear)
{
    CAutoValuePattern values(24);
    // Each word is given as two 32-bit halves, the lower one first: the third argument lands in
    // the lowest bits of word 1, which is element 12. Twelve elements fill 60 bits, so the top
    // four of the first word are cut off although all 64 were given.
    values.SetWords(0xFFFFFFFF, 0xFFFFFFFF, 1, 0);
    EXPECT_EQ(values.m_values[0], (uint64_t{1} << 60) - 1);
    EXPECT_EQ(values.Get(11), 31);
    EXPECT_EQ(values.Get(12), 1);
    EXPECT_TRUE(values.IsDefined(23));
    // Only the low five bits of a value are kept: 33 is 100001 in binary, which leaves 1.
    values.Set(0, 33);
    EXPECT_EQ(values.Get(0), 1);
}

}  // namespace
