/*
 * Defines the concrete constraint kinds and the table that creates them. A kind's constructor
 * hands its type code, scope, day compression and side to CAutoConstraint, then lets CompleteKind
 * set the no-value flag, build the memo and load the captions. The measures are small overrides
 * over shared bit helpers, which scan a pattern for runs and gaps or count its bits. Both
 * ComputeValues and the memo go through these overrides, so changing a measure changes both
 * together. CreateCompiledKinds makes one object of each kind in the table for a grid and passes
 * it on.
 */
#include "engine/constraints/AutoConstraintKinds.h"

#include "engine/patterns/AutoBitPattern.h"
#include "engine/time/AutoSlotGrid.h"
#include "engine/constraints/Constraint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace {

using KindCaptions = std::array<UINT, CAutoConstraint::kCaptionCount>;

constexpr UINT kNoItemCaption = 0;
// The order of the phrases matters: they become m_captions by position, and LoadCaptions adds the
// blank to the fifth.
constexpr KindCaptions kCountCaptions{3479, 3480, 3481, 3482, 3483, 3484, 3485};
constexpr KindCaptions kWeeklyGapsCaptions{3486, 3480, 3481, 3482, 3483, 3484, 3485};
constexpr KindCaptions kDailyGapsCaptions{3487, 3480, 3481, 3482, 3483, 3484, 3485};
constexpr UINT kDailyGapsItem = 3488;
constexpr KindCaptions kGapMinCaptions{3489, 3490, 3491, 3492, 3483, 3492, 3492};
constexpr KindCaptions kGapMaxCaptions{3493, 3490, 3491, 3492, 3483, 3492, 3492};
constexpr KindCaptions kLateStartsCaptions{3494, 3480, 3481, 3482, 3483, 3484, 3485};
constexpr KindCaptions kLateStartSizeCaptions{3495, 3496, 3497, 3498, 3483, 3499, 3500};
constexpr UINT kLateStartSizeItem = 3501;
constexpr KindCaptions kLessonsPerDayCaptions{3502, 3480, 3481, 3482, 3483, 3484, 3485};
constexpr UINT kLessonsPerDayItem = 3503;
constexpr KindCaptions kAdjacencyMinCaptions{3504, 3496, 3497, 3498, 3483, 3498, 3498};
constexpr KindCaptions kAdjacencyMaxCaptions{3505, 3496, 3497, 3498, 3483, 3498, 3498};
constexpr KindCaptions kLessonRangeCaptions{3511, 3507, 3508, 3509, 3483, 3509, 3509};
constexpr UINT kLessonRangeItem = 3512;
// Phrase 0 stands for no caption, so this table leaves the seven captions empty.
constexpr KindCaptions kNoCaptions{};

// The same number as the base class's no-value mark, so a measure can return a missing run or gap
// as it is.
constexpr int kNone = CAutoConstraint::kNoValue;

// The runs of set and of clear bits of a pattern, read run by run from bit 0. A gap is a run of clear
// bits with set bits on both sides.
struct KindRuns {
    // Stays -1 for a pattern without set bits, which tells an empty day from one that starts at
    // bit 0.
    int first = -1;
    int occupied = 0;
    int shortestGap = kNone;
    int longestGap = kNone;
    int shortestRun = kNone;
    int longestRun = kNone;
};

void TakeLength(int& shortest, int& longest, int length)
{
    shortest = std::min(shortest, length);
    // The mark 32000 exceeds any run length, so the minimum copes with it unaided, but the maximum
    // would stay stuck on it.
    longest = longest == kNone ? length : std::max(longest, length);
}

// A shift by 32 is undefined, so a full width returns the bits unmasked.
uint32_t BitsInWidth(uint32_t bits, int width) { return width >= 32 ? bits : bits & ((1U << width) - 1); }

// For bits 2, 3 and 6 in a width of 8, first is 2 and occupied 3; the runs are 2 and 1 long, and
// the only gap is 2.
KindRuns ScanKindRuns(uint32_t bits, int width)
{
    KindRuns runs;
    uint32_t rest = BitsInWidth(bits, width);
    if (rest == 0)
        return runs;
    runs.first = std::countr_zero(rest);
    runs.occupied = std::popcount(rest);
    // Dropping the clear bits before the first set one keeps them from being taken for a gap, and
    // lets each round start on a set bit.
    rest >>= runs.first;
    for (;;) {
        const int run = std::countr_one(rest);
        TakeLength(runs.shortestRun, runs.longestRun, run);
        // A run of 32 fills the whole word and cannot be shifted out in one step, hence the
        // explicit 0.
        rest = run >= 32 ? 0 : rest >> run;
        // Nothing set is left, so the clear bits above the last run are not counted as a gap.
        if (rest == 0)
            return runs;
        const int gap = std::countr_zero(rest);
        TakeLength(runs.shortestGap, runs.longestGap, gap);
        rest >>= gap;
    }
}

// The clear bits of all gaps: those between the first set bit and the last. Without a scan, as the
// workers measure the gaps of every day that a move changes.
int CountGapBits(uint32_t bits, int width)
{
    const uint32_t rest = BitsInWidth(bits, width);
    // With no bit set, the formula below would give -32.
    if (rest == 0)
        return 0;
    // The span from first to last set bit, less the set bits: for bits 2, 3 and 6 this is 32 - 25
    // - 2 - 3 = 2.
    return 32 - std::countl_zero(rest) - std::countr_zero(rest) - std::popcount(rest);
}

int CountDefinedBits(const CAutoBitPattern& pattern, int width)
{
    const uint32_t inWidth = width >= 32 ? 0xFFFFFFFFU : (1U << width) - 1;
    // A set bit counts only if it is also defined, and bits beyond the width are ignored.
    return std::popcount(pattern.m_bits & pattern.m_defined & inWidth);
}

// The days between two consecutive used days, 0 for adjacent ones.
int ShortestDayGap(const KindRuns& runs)
{
    // Fewer than two used days have no distance between them, which is no value rather than 0.
    if (runs.occupied < 2)
        return kNone;
    // A run of two or more contains adjacent days. Days 0, 1 and 4 give a shortest distance of 0
    // and a longest of 2.
    return runs.longestRun >= 2 ? 0 : runs.shortestGap;
}

int LongestDayGap(const KindRuns& runs)
{
    if (runs.occupied < 2)
        return kNone;
    // Two or more used days without a gap form a single run, so even their longest distance is 0.
    return runs.longestGap == kNone ? 0 : runs.longestGap;
}

// The kind's flag and memo, then its captions: the memo measures through the kind's own overrides.
void CompleteKind(CAutoConstraint& kind, bool noValue, const KindCaptions& captions, UINT itemCaption)
{
    kind.m_noValue = noValue;
    // The callers are the constructor bodies of the kinds, where a virtual call already reaches
    // the kind's override.
    kind.BuildValueMemo();
    kind.LoadCaptions(captions, itemCaption);
}

// Gives the kinds' constructors one common function type, so that they fit in a single table.
template <class Kind>
std::unique_ptr<CAutoConstraint> MakeCompiledKind(const CAutoSlotGrid* grid)
{
    return std::make_unique<Kind>(grid);
}

// Kinds are created in this order. CAutoConstraintCells is not among them and has to be
// constructed directly.
constexpr std::array kCompiledKinds{
    &MakeCompiledKind<CAutoConstraintWeeklyGaps>,       &MakeCompiledKind<CAutoConstraintDailyGaps>,
    &MakeCompiledKind<CAutoConstraintGapSizeMin>,       &MakeCompiledKind<CAutoConstraintGapSizeMax>,
    &MakeCompiledKind<CAutoConstraintWeeklyLateStarts>, &MakeCompiledKind<CAutoConstraintLateStartSize>,
    &MakeCompiledKind<CAutoConstraintLessonsPerDay>,    &MakeCompiledKind<CAutoConstraintLessonsPerWeek>,
    &MakeCompiledKind<CAutoConstraintAdjacencyMin>,     &MakeCompiledKind<CAutoConstraintAdjacencyMax>,
    &MakeCompiledKind<CAutoConstraintLessonRange>,      &MakeCompiledKind<CAutoConstraintLastLesson>,
    &MakeCompiledKind<CAutoConstraintFilledLessons>,    &MakeCompiledKind<CAutoConstraintFilledDays>,
    &MakeCompiledKind<CAutoConstraintGapOfDaysSizeMin>, &MakeCompiledKind<CAutoConstraintGapOfDaysSizeMax>,
};

}  // namespace

void CreateCompiledKinds(const CAutoSlotGrid* grid, const std::function<void(std::unique_ptr<CAutoConstraint>)>& add)
{
    // Stops the build when a kind is added to or taken from the table without adjusting the
    // declared count.
    static_assert(kCompiledKinds.size() == kCompiledKindCount);
    for (const auto make : kCompiledKinds)
        add(make(grid));
}

// Measures like CAutoConstraintLessonsPerWeek, one per used cell, but carries the scheduling type
// code.
CAutoConstraintCells::CAutoConstraintCells(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintScheduling, kScopeTotal, 0, 0)
{
    CompleteKind(*this, false, kCountCaptions, kNoItemCaption);
}

int CAutoConstraintCells::MeasureCell(int /*day*/, int /*period*/, int bit, int /*datum*/) const
{
    return bit != 0 ? 1 : 0;
}

CAutoConstraintWeeklyGaps::CAutoConstraintWeeklyGaps(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintWeeklyGaps, kScopeWeightedDays, 1, 0)
{
    // Without the no-value flag, a day that is not fully defined adds 0 to the week's weighted
    // sum.
    CompleteKind(*this, false, kWeeklyGapsCaptions, kNoItemCaption);
}

int CAutoConstraintWeeklyGaps::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    return CountGapBits(bits.m_bits, GetPatternWidth());
}

CAutoConstraintDailyGaps::CAutoConstraintDailyGaps(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintDailyGaps, kScopeDays, 1, 0)
{
    // The same measure as the weekly kind, kept per day. With the flag, a day not fully defined
    // has no value, while a fully defined empty day still measures 0.
    CompleteKind(*this, true, kDailyGapsCaptions, kDailyGapsItem);
}

int CAutoConstraintDailyGaps::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    return CountGapBits(bits.m_bits, GetPatternWidth());
}

CAutoConstraintGapSizeMin::CAutoConstraintGapSizeMin(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintGapSize, kScopeDays, 1, 1)
{
    CompleteKind(*this, true, kGapMinCaptions, kNoItemCaption);
}

int CAutoConstraintGapSizeMin::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // A day without a gap gives 32000, so a minimum gap size has nothing to be compared with
    // there.
    return ScanKindRuns(bits.m_bits, GetPatternWidth()).shortestGap;
}

CAutoConstraintGapSizeMax::CAutoConstraintGapSizeMax(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintGapSize, kScopeDays, 1, 2)
{
    CompleteKind(*this, true, kGapMaxCaptions, kNoItemCaption);
}

int CAutoConstraintGapSizeMax::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // Gaps of 1 and 3 on the same day give 3 here and 1 in the minimum kind.
    return ScanKindRuns(bits.m_bits, GetPatternWidth()).longestGap;
}

CAutoConstraintWeeklyLateStarts::CAutoConstraintWeeklyLateStarts(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintWeeklyLateStarts, kScopeWeightedDays, 1, 0)
{
    CompleteKind(*this, false, kLateStartsCaptions, kNoItemCaption);
}

int CAutoConstraintWeeklyLateStarts::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // Both a start at bit 0 and an empty day, where first is -1, count as no late start.
    return ScanKindRuns(bits.m_bits, GetPatternWidth()).first > 0 ? 1 : 0;
}

CAutoConstraintLateStartSize::CAutoConstraintLateStartSize(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintLateStartSize, kScopeDays, 1, 0)
{
    CompleteKind(*this, true, kLateStartSizeCaptions, kLateStartSizeItem);
}

int CAutoConstraintLateStartSize::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // The number of clear bits before the first lesson: a start at bit 2 gives 2, and the -1 of an
    // empty day is raised to 0.
    return std::max(ScanKindRuns(bits.m_bits, GetPatternWidth()).first, 0);
}

CAutoConstraintLessonsPerDay::CAutoConstraintLessonsPerDay(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintLessonsPerDay, kScopeDays, 0, 0)
{
    CompleteKind(*this, true, kLessonsPerDayCaptions, kLessonsPerDayItem);
}

int CAutoConstraintLessonsPerDay::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // An empty but fully defined day is a real 0 here, not a day without a value.
    return CountDefinedBits(bits, GetPatternWidth());
}

CAutoConstraintLessonsPerWeek::CAutoConstraintLessonsPerWeek(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintLessonsPerWeek, kScopeTotal, 0, 0)
{
    CompleteKind(*this, false, kCountCaptions, kNoItemCaption);
}

int CAutoConstraintLessonsPerWeek::MeasureCell(int /*day*/, int /*period*/, int bit, int /*datum*/) const
{
    // MeasureDayPart skips undefined cells and applies the day's weight, so this only has to tell
    // used from free.
    return bit != 0 ? 1 : 0;
}

CAutoConstraintAdjacencyMin::CAutoConstraintAdjacencyMin(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintAdjacency, kScopeDays, 0, 1)
{
    CompleteKind(*this, true, kAdjacencyMinCaptions, kNoItemCaption);
}

int CAutoConstraintAdjacencyMin::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // A day with bits 2, 3 and 6 gives 1, its single lesson; an empty day has no run and so no
    // value.
    return ScanKindRuns(bits.m_bits, GetPatternWidth()).shortestRun;
}

CAutoConstraintAdjacencyMax::CAutoConstraintAdjacencyMax(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintAdjacency, kScopeDays, 0, 2)
{
    CompleteKind(*this, true, kAdjacencyMaxCaptions, kNoItemCaption);
}

int CAutoConstraintAdjacencyMax::MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const
{
    // The same day gives 2, from the pair at bits 2 and 3.
    return ScanKindRuns(bits.m_bits, GetPatternWidth()).longestRun;
}

CAutoConstraintLessonRange::CAutoConstraintLessonRange(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintLessonRange, kScopeCells, 0, 0)
{
    CompleteKind(*this, true, kLessonRangeCaptions, kLessonRangeItem);
}

int CAutoConstraintLessonRange::MeasureCell(int /*day*/, int period, int bit, int /*datum*/) const
{
    // Lessons are numbered from 1, so period 0 gives 1. A free cell has no value, which keeps it
    // out of the recorded bounds.
    return bit != 0 ? period + 1 : kNone;
}

CAutoConstraintLastLesson::CAutoConstraintLastLesson(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintLastLesson, kScopeNone, 0, 0)
{
    // With kScopeNone no measure is ever called: the memo stays empty and GetLargestTotal gives 0.
    CompleteKind(*this, false, kNoCaptions, kNoItemCaption);
}

CAutoConstraintFilledLessons::CAutoConstraintFilledLessons(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintFilledLessons,
                      grid->GetSlotNameCount() > kMostMemoBits ? kScopeLessonPattern : kScopeSlotNamePattern, 0, 0)
{
    CompleteKind(*this, false, kNoCaptions, kNoItemCaption);
}

int CAutoConstraintFilledLessons::MeasurePeriodPattern(const CAutoBitPattern& pattern, int /*datum*/) const
{
    // Uses the pattern's own width, so the count is right for either scope.
    return CountDefinedBits(pattern, pattern.m_width);
}

CAutoConstraintFilledDays::CAutoConstraintFilledDays(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintFilledDays, kScopeDayPattern, 0, 0)
{
    CompleteKind(*this, false, kNoCaptions, kNoItemCaption);
}

int CAutoConstraintFilledDays::MeasureDayPattern(const CAutoBitPattern& pattern, int /*datum*/) const
{
    // One bit per day, so the count is the number of days in use.
    return CountDefinedBits(pattern, pattern.m_width);
}

CAutoConstraintGapOfDaysSizeMin::CAutoConstraintGapOfDaysSizeMin(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintGapOfDaysSize, kScopeDayPattern, 0, 1)
{
    CompleteKind(*this, true, kGapMinCaptions, kNoItemCaption);
}

int CAutoConstraintGapOfDaysSizeMin::MeasureDayPattern(const CAutoBitPattern& pattern, int /*datum*/) const
{
    // The runs are read over the days of the week instead of the lessons of a day; fewer than two
    // used days give no value.
    return ShortestDayGap(ScanKindRuns(pattern.m_bits, pattern.m_width));
}

CAutoConstraintGapOfDaysSizeMax::CAutoConstraintGapOfDaysSizeMax(const CAutoSlotGrid* grid)
    : CAutoConstraint(grid, kConstraintGapOfDaysSize, kScopeDayPattern, 0, 2)
{
    CompleteKind(*this, true, kGapMaxCaptions, kNoItemCaption);
}

int CAutoConstraintGapOfDaysSizeMax::MeasureDayPattern(const CAutoBitPattern& pattern, int /*datum*/) const
{
    // Used days 0, 2 and 6 leave gaps of 1 and 3, so this gives 3 where the minimum kind gives 1.
    return LongestDayGap(ScanKindRuns(pattern.m_bits, pattern.m_width));
}
