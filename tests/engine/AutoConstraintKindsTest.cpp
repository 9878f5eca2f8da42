/*
 * Checks the constraint kinds against hand-worked bit patterns: first the parameters they are
 * built with, then what they measure on a day, a day pattern, a cell or a pattern of lesson times.
 * A kind is built straight on a slot grid, without groups or document values, and asked through
 * its Measure functions. In the patterns bit 0 is the first period, day or lesson time. Where a
 * pattern has nothing to measure, some kinds answer kNoValue, which is not the same as a measured
 * 0.
 */
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoValueArray.h"
#include "engine/constraints/Constraint.h"
#include "tests/engine/TestSlotGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace test {
namespace {

constexpr int kNone = CAutoConstraint::kNoValue;

using KindFactory = std::function<std::unique_ptr<CAutoConstraint>(const CAutoSlotGrid*)>;

// Hides the concrete class behind one signature, so that kinds of different types fit in one
// table. The caller owns the kind it gets.
template <class Kind>
KindFactory Factory()
{
    return [](const CAutoSlotGrid* grid) { return std::make_unique<Kind>(grid); };
}

// The type code alone does not identify a kind: the two GapSize rows share one and differ in side,
// 1 for the minimum and 2 for the maximum.
struct KindCase {
    const char* name;
    KindFactory make;
    int typeCode;
    int scope;
    int dayCompression;
    int side;
    bool noValue;
};

// Five days of seven periods, twelve lesson times.
const TestSlotGrid& SevenPeriods()
{
    // Kinds are built from the address of this grid, so it is static and outlives the kinds a test
    // makes.
    static const TestSlotGrid grid({7, 7, 7, 7, 7}, 12);
    return grid;
}

TEST(AutoConstraintKindsTest, EveryKindPassesTheParametersOfItsDocumentKind)
{
    const std::vector<KindCase> cases = {
        {"Cells", Factory<CAutoConstraintCells>(), kConstraintScheduling, 4, 0, 0, false},
        {"WeeklyGaps", Factory<CAutoConstraintWeeklyGaps>(), kConstraintWeeklyGaps, 16, 1, 0, false},
        {"DailyGaps", Factory<CAutoConstraintDailyGaps>(), kConstraintDailyGaps, 8, 1, 0, true},
        {"GapSizeMin", Factory<CAutoConstraintGapSizeMin>(), kConstraintGapSize, 8, 1, 1, true},
        {"GapSizeMax", Factory<CAutoConstraintGapSizeMax>(), kConstraintGapSize, 8, 1, 2, true},
        {"WeeklyLateStarts", Factory<CAutoConstraintWeeklyLateStarts>(), kConstraintWeeklyLateStarts, 16, 1, 0, false},
        {"LateStartSize", Factory<CAutoConstraintLateStartSize>(), kConstraintLateStartSize, 8, 1, 0, true},
        {"LessonsPerDay", Factory<CAutoConstraintLessonsPerDay>(), kConstraintLessonsPerDay, 8, 0, 0, true},
        {"LessonsPerWeek", Factory<CAutoConstraintLessonsPerWeek>(), kConstraintLessonsPerWeek, 4, 0, 0, false},
        {"AdjacencyMin", Factory<CAutoConstraintAdjacencyMin>(), kConstraintAdjacency, 8, 0, 1, true},
        {"AdjacencyMax", Factory<CAutoConstraintAdjacencyMax>(), kConstraintAdjacency, 8, 0, 2, true},
        {"LessonRange", Factory<CAutoConstraintLessonRange>(), kConstraintLessonRange, 2, 0, 0, true},
        {"LastLesson", Factory<CAutoConstraintLastLesson>(), kConstraintLastLesson, 256, 0, 0, false},
        {"FilledLessons", Factory<CAutoConstraintFilledLessons>(), kConstraintFilledLessons, 128, 0, 0, false},
        {"FilledDays", Factory<CAutoConstraintFilledDays>(), kConstraintFilledDays, 32, 0, 0, false},
        {"GapOfDaysSizeMin", Factory<CAutoConstraintGapOfDaysSizeMin>(), kConstraintGapOfDaysSize, 32, 0, 1, true},
        {"GapOfDaysSizeMax", Factory<CAutoConstraintGapOfDaysSizeMax>(), kConstraintGapOfDaysSize, 32, 0, 2, true},
    };
    for (const KindCase& c : cases) {
        const std::unique_ptr<CAutoConstraint> kind = c.make(&SevenPeriods());
        EXPECT_EQ(kind->m_typeCode, c.typeCode) << c.name;
        EXPECT_EQ(kind->m_scope, c.scope) << c.name;
        EXPECT_EQ(kind->m_dayCompression, c.dayCompression) << c.name;
        EXPECT_EQ(kind->m_side, c.side) << c.name;
        EXPECT_EQ(kind->m_noValue, c.noValue) << c.name;
        // Last Cell Per Day has nothing to measure, so no tables either.
        EXPECT_EQ(kind->GetValueMemo().empty(), c.scope == CAutoConstraint::kScopeNone) << c.name;
    }
}

TEST(AutoConstraintKindsTest, DayMeasuresOnSevenPeriods)
{
    // Periods 1, 2, 4, 5; periods 0, 3, 6; an empty day; period 6 alone.
    const std::vector<uint32_t> days = {0b0110110, 0b1001001, 0, 0b1000000};
    // Expected values stand in the order of the days above. The second day has free periods 1-2
    // and 4-5, so its gaps add up to 4 while the smallest and the largest are both 2. The last day
    // starts late: WeeklyLateStarts counts that as 1, LateStartSize gives the length, 6.
    const struct {
        const char* name;
        KindFactory make;
        std::vector<int> expected;
    } cases[] = {
        {"WeeklyGaps", Factory<CAutoConstraintWeeklyGaps>(), {1, 4, 0, 0}},
        {"DailyGaps", Factory<CAutoConstraintDailyGaps>(), {1, 4, 0, 0}},
        {"GapSizeMin", Factory<CAutoConstraintGapSizeMin>(), {1, 2, kNone, kNone}},
        {"GapSizeMax", Factory<CAutoConstraintGapSizeMax>(), {1, 2, kNone, kNone}},
        {"WeeklyLateStarts", Factory<CAutoConstraintWeeklyLateStarts>(), {1, 0, 0, 1}},
        {"LateStartSize", Factory<CAutoConstraintLateStartSize>(), {1, 0, 0, 6}},
        {"LessonsPerDay", Factory<CAutoConstraintLessonsPerDay>(), {4, 3, 0, 1}},
        {"AdjacencyMin", Factory<CAutoConstraintAdjacencyMin>(), {2, 1, kNone, 1}},
        {"AdjacencyMax", Factory<CAutoConstraintAdjacencyMax>(), {2, 1, kNone, 1}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CAutoConstraint> kind = c.make(&SevenPeriods());
        for (size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(kind->MeasureDay(0, CAutoLesPattern(7, days[i]), 0), c.expected[i]) << c.name << " day " << i;
            // The memo files the day under its value.
            const CAutoBitTree* tree = kind->FindTree(c.expected[i], -1);
            // A day measured as kNone needs a tree too: for GapSizeMin the empty day is looked up
            // under kNone and must be found there.
            ASSERT_NE(tree, nullptr) << c.name << " day " << i;
            EXPECT_TRUE(tree->Contains(days[i])) << c.name << " day " << i;
        }
    }
    // Bits past the periods are no lessons, and a single lesson or a run leaves no gap.
    const struct {
        uint32_t bits;
        int gaps;
    } gapCases[] = {{0b10000101, 1}, {0xFFFFFF80, 0}, {0b0010000, 0}, {0b0111100, 0}, {0b1000001, 5}, {0b1010101, 3}};
    const CAutoConstraintWeeklyGaps weekly(&SevenPeriods());
    const CAutoConstraintDailyGaps daily(&SevenPeriods());
    // 0b10000101 has bits 0, 2 and 7, but the width of 7 cuts off bit 7 and leaves one gap, at
    // period 1. If bit 7 counted, periods 3 to 6 would add four more.
    for (const auto& [bits, gaps] : gapCases) {
        EXPECT_EQ(weekly.MeasureDay(0, CAutoLesPattern(7, bits), 0), gaps) << bits;
        EXPECT_EQ(daily.MeasureDay(0, CAutoLesPattern(7, bits), 0), gaps) << bits;
    }
}

TEST(AutoConstraintKindsTest, DayPatternMeasuresOverFiveDays)
{
    // Days 0, 1 and 4 are used. Days 0 and 1 touch, a gap of 0, and days 2 and 3 lie free before
    // day 4, a gap of 2; so 0 is a real measure here.
    const CAutoBitPattern threeDays(5, 0b10011);
    const CAutoBitPattern dayTwo(5, 0b00100);
    const CAutoConstraintFilledDays filled(&SevenPeriods());
    const CAutoConstraintGapOfDaysSizeMin smallest(&SevenPeriods());
    const CAutoConstraintGapOfDaysSizeMax largest(&SevenPeriods());
    EXPECT_EQ(filled.MeasureDayPattern(threeDays, 0), 3);
    EXPECT_EQ(smallest.MeasureDayPattern(threeDays, 0), 0);
    EXPECT_EQ(largest.MeasureDayPattern(threeDays, 0), 2);
    EXPECT_EQ(filled.MeasureDayPattern(dayTwo, 0), 1);
    // A single used day has no second day to measure a gap to, so both sizes have no value.
    EXPECT_EQ(smallest.MeasureDayPattern(dayTwo, 0), kNone);
    EXPECT_EQ(largest.MeasureDayPattern(dayTwo, 0), kNone);
    // Undefined days are not counted as used.
    CAutoBitPattern open = threeDays;
    // Day 4 keeps its set bit but is no longer defined, so days 0 and 1 are left to count.
    open.m_defined = 0b00011;
    EXPECT_EQ(filled.MeasureDayPattern(open, 0), 2);
}

TEST(AutoConstraintKindsTest, LessonRangeMeasuresThePeriodNumberAndAFreeCellHasNoValue)
{
    const CAutoConstraintLessonRange range(&SevenPeriods());
    // The measure is the period index plus one. The third argument tells whether the cell is
    // occupied.
    EXPECT_EQ(range.MeasureCell(0, 0, 1, 0), 1);
    EXPECT_EQ(range.MeasureCell(2, 6, 1, 0), 7);
    EXPECT_EQ(range.MeasureCell(0, 3, 0, 0), kNone);
    CAutoPattern pattern(&SevenPeriods());
    pattern.NewDay(0, CAutoPattern::kDays, 0)->m_bits = 0b0000001;
    for (int day = 1; day < 5; ++day)
        pattern.NewDay(day, CAutoPattern::kDays, 0);
    CAutoValueArray values;
    range.ComputeValues(values, &pattern, 0);
    // One value per cell, seven to a day: index 1 is the second period of day 0 and index 7 the
    // first period of day 1, both free.
    ASSERT_EQ(values.GetSize(), 5 * 7);
    EXPECT_EQ(values.Get(0), 1);
    EXPECT_EQ(values.Get(1), kNone);
    EXPECT_EQ(values.Get(7), kNone);
}

TEST(AutoConstraintKindsTest, FilledLessonsMeasuresLessonTimesUnlessThereAreMoreThanAMemoCovers)
{
    const CAutoConstraintFilledLessons times(&SevenPeriods());
    EXPECT_EQ(times.m_scope, CAutoConstraint::kScopeSlotNamePattern);
    EXPECT_EQ(times.GetPatternWidth(), 12);
    EXPECT_EQ(times.MeasurePeriodPattern(CAutoBitPattern(12, 0b100000000101), 0), 3);
    // With 21 lesson times the kind falls back to the periods of a day: its scope changes and its
    // width is 7, not 21.
    const TestSlotGrid manyTimes({7, 7}, 21);
    const CAutoConstraintFilledLessons periods(&manyTimes);
    EXPECT_EQ(periods.m_scope, CAutoConstraint::kScopeLessonPattern);
    EXPECT_EQ(periods.GetPatternWidth(), 7);
}

TEST(AutoConstraintKindsTest, CaptionsKeepTheBlankAfterTheFifthAndTheItemCaption)
{
    const CAutoConstraintDailyGaps daily(&SevenPeriods());
    EXPECT_EQ(daily.m_captions[4].Right(1), CString(L" "));
    EXPECT_TRUE(daily.m_hasItemCaption);
    EXPECT_EQ(daily.m_itemCaption.Right(1), CString(L" "));
    const CAutoConstraintWeeklyGaps weekly(&SevenPeriods());
    EXPECT_FALSE(weekly.m_hasItemCaption);
    EXPECT_TRUE(weekly.m_itemCaption.IsEmpty());
    const CAutoConstraintFilledDays filled(&SevenPeriods());
    for (const CString& caption : filled.m_captions)
        EXPECT_TRUE(caption.IsEmpty());
}

}  // namespace
}  // namespace test
