// Compiled constraint instances: their values loaded from the document's texts, the score of a
// measured value against them, and the evaluation of a group's pattern by a kind.

#include "engine/AutoConstraintInstance.h"
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/AutoDayScores.h"
#include "engine/AutoGroup.h"
#include "engine/AutoGroups.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/time/AutoTimeSlot.h"
#include "engine/patterns/AutoValueArray.h"
#include "engine/constraints/InstanceValues.h"
#include "tests/engine/TestConstraintKinds.h"
#include "tests/engine/TestEngineGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace test {
namespace {

// The periods of a week's lessons added up: a week without one has no value.
class TestPeriodTotalKind final : public CAutoConstraint {
public:
    // The total scope makes the kind give one value for the whole week, which is why no per-day
    // value is expected of it below.
    explicit TestPeriodTotalKind(const CAutoSlotGrid* grid)
        : CAutoConstraint(grid, kConstraintLessonsPerWeek, kScopeTotal, 0, 0)
    {
        // Set before the memo is built. The call stands in this constructor's body, where virtual
        // calls already reach this class's MeasureCell; from the base constructor they would not.
        m_noValue = true;
        BuildValueMemo();
    }

    // An occupied period counts by its place from 1, so that the first period is not worth 0:
    // lessons at periods 0 and 2 give 1 + 3 = 4. A free period gives no value rather than 0, which
    // lets a week without lessons be told from a small total.
    int MeasureCell(int /*day*/, int period, int bit, int /*datum*/) const override
    {
        return bit != 0 ? period + 1 : kNoValue;
    }
};

// Every test starts from an empty group of one record in a small engine, binds instances to it
// with Bind and places lessons with Occupy. The group is shared by all the instances of a test, so
// a loop that occupies it has to reset it before its next round.
class AutoConstraintInstanceTest : public EngineGroupsTest {
protected:
    // The groups are made from the engine's pointer, so m_engine has to stay declared before
    // m_groups: members are built in the order of declaration and destroyed in reverse.
    AutoConstraintInstanceTest() : m_engine(MakeEngine()), m_groups(m_engine.get())
    {
        m_record = AddRecord(*m_engine, 3);
        m_group = m_groups.FindOrCreate({m_record}, L"G", -1, {});
        m_group->CollectTimeScales();
    }
    // An instance of the kind on the group with the default values.
    std::unique_ptr<CAutoConstraintInstance> Bind(CAutoConstraint& kind, const CInstanceValues& values)
    {
        // The caller owns the instance alone; kind and group are held as plain pointers. A kind
        // therefore has to be declared before its instance, so that it is destroyed after it.
        auto instance = std::make_unique<CAutoConstraintInstance>(0);
        instance->m_pConstraint = &kind;
        instance->m_pGroup = m_group;
        // Key -1 holds the default values; other keys, such as a single day or cell, are added by
        // the tests that need them.
        instance->AddValues(-1, values);
        // Comes after the values are loaded. Tests that add a cell's values and then score call it
        // once more after adding them.
        instance->SetSkipUndefined(kind.m_noValue);
        return instance;
    }
    // Two lessons of the first day and one of the second, for bits to change.
    void OccupyTheFirstDays()
    {
        // Adds to what the group already holds, so a second call needs ResetOccupancy first. The
        // first day keeps period 1 free between its two lessons.
        Occupy(*m_group, m_record, CAutoTimeSlot(0, 0, 0));
        Occupy(*m_group, m_record, CAutoTimeSlot(2, 0, 0));
        Occupy(*m_group, m_record, CAutoTimeSlot(1, 1, 0));
    }
    // One change of the occupancy: Bit(3, 0, true) puts a lesson into the fourth period of the
    // first day, and Bit(0, 0, false) takes the one of its first period out.
    static CAutoGroup::LessonBit Bit(int lesson, int day, bool on)
    {
        return CAutoGroup::LessonBit{CAutoTimeSlot(lesson, day, 0).GetKey(), on};
    }

    // Declared first because the groups and the record depend on it; it is destroyed last.
    EnginePtr m_engine;
    CAutoGroups m_groups;
    CAutoIDInfo* m_record = nullptr;
    // Found or created by m_groups, so the tests do not delete it.
    CAutoGroup* m_group = nullptr;
};

// Checks the distance of a value from its limits and the place in the score where that distance
// lands. With a maximum of 4, the value 6 is 2 too large: unmarked it lands in the third place,
// with "!" in the second and with "!!" in the first.
TEST_F(AutoConstraintInstanceTest, AValueScoresByItsSideItsMarksAndWhetherItIsDetermined)
{
    const struct {
        const wchar_t* min;
        const wchar_t* max;
        const wchar_t* des;
        // 0 judges both directions, 1 only values that are too small, 2 only values that are too
        // large. With 3 desirable, the value 5 costs 2 for side 2 and nothing for side 1.
        int side;
        int value;
        // An undetermined value may still grow. Being too small is then not held against it, while
        // being too large already is: 1 under a minimum of 2 scores nothing, 6 over a maximum of 4
        // scores 2.
        bool undetermined;
        // Breaches of minimum, maximum and allowed values fill the first three places, by their
        // marks; misses of desirable values fill the fourth, or the fifth when marked with "?".
        CAutoScore score;
        // Both are true when the value lies in a hole of the list, with accepted values on either
        // side, as 3 does between 2 and 5.
        bool above, below;
    } cases[] = {
        {L"2", L"4", L"", 0, 6, false, {0, 0, 2, 0, 0}, true, false},
        {L"2", L"4!", L"", 0, 6, false, {0, 2, 0, 0, 0}, true, false},
        {L"2", L"4!!", L"", 0, 6, true, {2, 0, 0, 0, 0}, true, false},
        {L"2", L"4", L"", 0, 1, true, {}, false, false},
        {L"2", L"4", L"", 0, 1, false, {0, 0, 1, 0, 0}, false, true},
        {L"2!", L"4", L"", 0, 1, false, {0, 1, 0, 0, 0}, false, true},
        {L"2", L"4", L"", 0, 3, false, {}, false, false},
        // Allowed 0, 1, 2 and 5: 3 is one step from the nearest.
        {L"", L"2,5", L"", 0, 3, false, {0, 0, 1, 0, 0}, true, true},
        // Desirable 2 and 5 only: 3 is one step from 2, and the values between them are no holes.
        {L"", L"", L"2,5", 0, 3, false, {0, 0, 0, 1, 0}, true, true},
        {L"", L"", L"2,3,4,5", 0, 3, false, {}, false, false},
        {L"", L"", L"3", 2, 1, false, {}, false, false},
        {L"", L"", L"3", 2, 5, false, {0, 0, 0, 2, 0}, true, false},
        {L"", L"", L"3?", 2, 5, false, {0, 0, 0, 0, 2}, true, false},
        {L"", L"", L"3", 1, 5, false, {}, false, false},
        {L"", L"", L"3", 1, 1, false, {0, 0, 0, 2, 0}, false, true},
        {L"", L"", L"3", 1, 1, true, {}, false, false},
    };
    for (const auto& c : cases) {
        // The side is fixed when the kind is built, so each case needs a kind of its own.
        TestLessonsPerDayKind kind(m_engine.get(), CAutoConstraint::kScopeDays, c.side);
        const auto instance = Bind(kind, CInstanceValues(c.min, c.max, c.des));
        // Reset for each case, so that a flag raised by the case before cannot pass for this
        // one's.
        bool above = false;
        bool below = false;
        EXPECT_EQ(instance->ScoreOfValue(c.value, c.undetermined, above, below, -1, true), c.score)
            << c.min << " " << c.max << " " << c.des << " " << c.value;
        EXPECT_EQ(above, c.above) << c.min << " " << c.max << " " << c.des << " " << c.value;
        EXPECT_EQ(below, c.below) << c.min << " " << c.max << " " << c.des << " " << c.value;
    }
}

// Loading clips the texts to what the kind can measure and fills in what they leave open.
TEST_F(AutoConstraintInstanceTest, ValuesLoadWithinTheKindsRange)
{
    TestLessonsPerDayKind kind(m_engine.get());
    // The numbers expected below follow from this range of 0 to 6; if it changes, they have to
    // change with it.
    ASSERT_EQ(kind.GetSmallestValue(), 0);
    ASSERT_EQ(kind.GetLargestTotal(), 6);
    // The missing maximum becomes the kind's largest total, 6, and the desirable 9, which no day
    // can reach, is cut to 6 as well.
    const auto instance = Bind(kind, CInstanceValues(L"2", L"", L"3,9"));
    const CAutoInstanceValues& open = *instance->GetValues(-1);
    EXPECT_EQ(open.m_minimum, 2);
    EXPECT_EQ(open.m_maximum, 6);
    EXPECT_EQ(open.m_allowed, (CConstraintValueSet{2, 3, 4, 5, 6}));
    EXPECT_EQ(open.m_desirableMinimum, 3);
    EXPECT_EQ(open.m_desirableMaximum, 6);
    // A key without values of its own gives null, not the default values, so callers have to check
    // for it.
    EXPECT_EQ(instance->GetValues(4), nullptr);

    // With all three texts empty nothing is restricted: every value of the range is allowed, and
    // all that is allowed is desirable.
    instance->AddValues(1, CInstanceValues(L"", L"", L""));
    const CAutoInstanceValues& every = *instance->GetValues(1);
    EXPECT_EQ(every.m_allowed, (CConstraintValueSet{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(every.m_desirable, every.m_allowed);
    // A minimum kind sees no maximum.
    TestLessonsPerDayKind minimum(m_engine.get(), CAutoConstraint::kScopeDays, 1);
    // The maximum's text is dropped together with its mark, so the limit stays at 6 and no marked
    // limit is reported. The same texts on the two-sided kind below do report one.
    const auto least = Bind(minimum, CInstanceValues(L"1", L"2!", L""));
    EXPECT_EQ(least->GetValues(-1)->m_maximum, 6);
    EXPECT_FALSE(least->HasMarkedLimits(-1));
    EXPECT_TRUE(Bind(kind, CInstanceValues(L"1", L"2!", L""))->HasMarkedLimits(-1));
}

// The limit is inclusive: with 3 accepted, a score of 3 leaves the instance inactive and 4 makes
// it active.
TEST_F(AutoConstraintInstanceTest, AnAcceptedScoreMakesAnInstanceInactiveUpToIt)
{
    TestLessonsPerDayKind kind(m_engine.get());
    CInstanceValues values(L"", L"2", L"");
    // The accepted score travels with the values; AddValues hands it on to the instance, and
    // ClearValues takes it back.
    values.m_ignored = CAutoScore(0, 0, 3, 0, 0);
    const auto instance = Bind(kind, values);
    EXPECT_FALSE(instance->IsActive(CAutoScore(0, 0, 3, 0, 0)));
    EXPECT_TRUE(instance->IsActive(CAutoScore(0, 0, 4, 0, 0)));
    // An excluded instance stays inactive even for the score of 4 that counted just before.
    instance->Exclude();
    EXPECT_FALSE(instance->IsActive(CAutoScore(0, 0, 4, 0, 0)));
    instance->ClearValues();
    EXPECT_TRUE(instance->m_ignored.IsZero());
}

// Three lessons are wanted, two are placed and so one is missing, while the accepted score speaks
// of two. The state no longer matches what was accepted, and the miss moves from the second place
// of the score to the first.
TEST_F(AutoConstraintInstanceTest, FewerMissingLessonsThanAcceptedAreCritical)
{
    TestOccupancyKind scheduling(m_engine.get(), 0);
    CInstanceValues values(L"3", L"3", L"");
    values.m_ignored = CAutoScore(0, 2, 0, 0, 0);
    const auto instance = Bind(scheduling, values);
    Occupy(*m_group, m_record, CAutoTimeSlot(0, 0, 0));
    Occupy(*m_group, m_record, CAutoTimeSlot(1, 1, 0));
    EXPECT_EQ(instance->ComputeScore(nullptr), CAutoScore(1, 0, 0, 0, 0));
    EXPECT_EQ(instance->GetCategory(), CAutoConstraintInstance::kCategoryNotScheduled);
    // Without an accepted score, the missing lesson is a marked one.
    instance->m_ignored.Clear();
    // The missing lesson counts in the second place although the text "3" bears no mark, unlike
    // the limits of the lessons per day.
    EXPECT_EQ(instance->ComputeScore(nullptr), CAutoScore(0, 1, 0, 0, 0));
    Occupy(*m_group, m_record, CAutoTimeSlot(2, 1, 0));
    EXPECT_EQ(instance->GetCategory(), CAutoConstraintInstance::kCategoryScheduled);
}

// Follows one instance from the occupancy alone, through a move laid over it, to a real change of
// the occupancy, and checks the category at each standing.
TEST_F(AutoConstraintInstanceTest, EvaluationFollowsTheGroupUnderAMoveAndTheCategoryTheScore)
{
    // The last argument leaves an empty day without a value instead of giving it 0.
    TestLessonsPerDayKind kind(m_engine.get(), CAutoConstraint::kScopeDays, 0, true);
    const auto instance = Bind(kind, CInstanceValues(L"", L"1", L""));
    Occupy(*m_group, m_record, CAutoTimeSlot(0, 0, 0));
    CAutoValueArray values;
    instance->Evaluate(values, nullptr);
    // One value for each day. The second day has no lesson and hence no value, which must not
    // count as a breach of the maximum.
    ASSERT_EQ(values.GetSize(), 2);
    EXPECT_EQ(values.Get(0), 1);
    EXPECT_EQ(values.Get(1), CAutoConstraint::kNoValue);
    EXPECT_EQ(instance->GetCategory(), CAutoConstraintInstance::kCategoryMet);

    // The move lives beside the group: its two added lessons count only where it is passed to
    // ComputeScore. With the one placed, the first day then holds 3 lessons, 2 over the maximum of
    // 1.
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(CAutoTimeSlot(3, 0, 0), true)->m_addedRecords[m_record] = ByMove();
    move.GetOrCreateDelta(CAutoTimeSlot(4, 0, 0), true)->m_addedRecords[m_record] = ByMove();
    EXPECT_EQ(instance->ComputeScore(&move), CAutoScore(0, 0, 2, 0, 0));
    // The move changed nothing of the group.
    EXPECT_TRUE(instance->ComputeScore(nullptr).IsZero());

    // Now the occupancy itself breaks the maximum, with 2 lessons on the first day, and the
    // category changes without a move.
    Occupy(*m_group, m_record, CAutoTimeSlot(1, 0, 0));
    EXPECT_EQ(instance->GetCategory(), CAutoConstraintInstance::kCategoryViolated);
    // A marked breach alone is violated but not critical; a critical one is both.
    const auto marked = Bind(kind, CInstanceValues(L"", L"1!", L""));
    EXPECT_EQ(marked->GetCategory(), CAutoConstraintInstance::kCategoryViolated);
    const auto critical = Bind(kind, CInstanceValues(L"", L"1!!", L""));
    EXPECT_EQ(critical->GetCategory(), CAutoConstraintInstance::kCategoryCritical);
    // Exclusion outranks the breach, which still stands.
    marked->Exclude();
    EXPECT_EQ(marked->GetCategory(), CAutoConstraintInstance::kCategoryIgnored);
    // Per key: the first day's own, the second day's none.
    const CAutoInstanceStatus status = instance->MeasureStatus(0);
    EXPECT_EQ(status.weighted, CAutoScore(0, 0, 1, 0, 0));
    EXPECT_TRUE(status.aboveMaximum);
    EXPECT_TRUE(instance->MeasureStatus(1).weighted.IsZero());
    // A key past the two days gives an empty status rather than an error.
    EXPECT_TRUE(instance->MeasureStatus(7).weighted.IsZero());
}

// Scoring only the changed days has to give the same as building the whole lesson pattern and
// scoring that. Each kind runs through all sets of bits, against day scores fetched once before
// any of them.
TEST_F(AutoConstraintInstanceTest, ADayScoredInstanceMeasuresOnlyTheDaysThatItsLessonBitsChange)
{
    OccupyTheFirstDays();
    const std::vector<std::vector<CAutoGroup::LessonBit>> cases = {
        {},
        {Bit(3, 0, true)},
        {Bit(0, 0, false)},
        {Bit(0, 0, false), Bit(2, 0, false)},
        {Bit(1, 1, false)},
        {Bit(0, 0, false), Bit(4, 1, true), Bit(5, 1, true)},
        // A bit that sets what the occupancy holds.
        {Bit(1, 1, true)},
    };
    // The kinds differ in type, so each row carries a function that makes its kind when its turn
    // comes.
    const struct {
        std::function<std::unique_ptr<CAutoConstraint>()> make;
        const wchar_t* max;
        int weight;
    } kinds[] = {
        {[this] { return std::make_unique<TestLessonsPerDayKind>(m_engine.get()); }, L"1", 1},
        {[this] { return std::make_unique<TestLessonsPerDayKind>(m_engine.get(), CAutoConstraint::kScopeDays, 0, true); },
         L"1", 1},
        // Days whose scores saturate their sum, which then cannot give a day back.
        {[this] { return std::make_unique<TestLessonsPerDayKind>(m_engine.get()); }, L"0", 1 << 30},
        // A day of cells scores as its cells do, each an item of its own.
        {[this] { return std::make_unique<CAutoConstraintLessonRange>(m_engine.get()); }, L"3", 1},
    };
    for (const auto& [make, max, weight] : kinds) {
        const std::unique_ptr<CAutoConstraint> kind = make();
        const bool noValue = kind->m_noValue;
        const auto instance = Bind(*kind, CInstanceValues(L"", max, L""));
        // With a weight of 1 << 30 and a maximum of 0, the two lessons of the first day alone
        // would cost 2^31, just past the int range.
        instance->m_values.at(-1)->m_weight = weight;
        // Cells are keyed by day times periods plus period: 6 + 5 = 11 is the last one of the
        // second day. Its own maximum keeps that day from being scored like the first.
        if (kind->m_scope == CAutoConstraint::kScopeCells) {
            // The second day's last cell, an item of its own, allows a later lesson.
            instance->AddValues(m_engine->GetLessonsPerDay() + 5, CInstanceValues(L"", L"9", L""));
            instance->SetSkipUndefined(noValue);
        }
        // Kept scores are looked up by this id, so it is set before the first Get.
        instance->m_nID = 0;
        ASSERT_TRUE(instance->IsScoredByDays());
        CAutoDayScores kept;
        const CAutoDayScores::Days days = kept.Get(*instance);
        const CAutoScore occupancy = instance->ScoreOfLessons(m_group->m_occupancy);
        // A sum is offered only while it is exact. Once it has been capped, taking out a day's old
        // score would leave a wrong rest, so the days have to be added up again.
        EXPECT_EQ(days.sum != nullptr, weight == 1) << weight;
        // Guards against an empty proof: if no set of bits changed the score, returning the
        // occupancy's own score each time would pass as well.
        bool changes = false;
        for (const auto& bits : cases) {
            CAutoPattern lessons(m_engine.get());
            m_group->BuildLessonPattern(lessons, bits);
            std::vector<CAutoGroup::ChangedDay> changed;
            m_group->CollectChangedDays(bits, changed);
            // The changed days are those of the bits, in order, and their lessons the built pattern's.
            auto one = changed.begin();
            for (int day = 0; day < m_engine->GetDayCount(); ++day) {
                // A day counts as changed when a bit names it, even if the bit only repeats what
                // the day holds.
                const bool touched = std::ranges::any_of(bits, [day](const CAutoGroup::LessonBit& bit) {
                    return CAutoTimeSlot::FromKey(bit.m_key).m_day == day;
                });
                // The order of the checks matters: the end is tested before the element is read,
                // and a mismatch ends the test before the reads below.
                ASSERT_EQ(one != changed.end() && one->m_day == day, touched) << bits.size() << " " << day;
                if (touched) {
                    EXPECT_EQ(one->m_lessons, *lessons.GetDay(day)) << bits.size() << " " << day;
                    ++one;
                }
            }
            const CAutoScore whole = instance->ScoreOfLessons(lessons);
            EXPECT_EQ(kept.ScoreOfChangedDays(*instance, changed, days), whole)
                << bits.size() << " " << noValue << " " << weight;
            // The same day scores without their sum, which forces the other path, adding up every
            // day. Both have to agree with the whole pattern.
            EXPECT_EQ(kept.ScoreOfChangedDays(*instance, changed, {days.scores, nullptr, {}, nullptr}), whole)
                << bits.size() << " " << noValue << " " << weight;
            changes = changes || whole != occupancy;
        }
        EXPECT_TRUE(changes);
    }
    // A kind weighed over the week is not the sum of its days.
    TestLessonsPerDayKind weekly(m_engine.get(), CAutoConstraint::kScopeWeightedDays);
    EXPECT_FALSE(Bind(weekly, CInstanceValues(L"", L"1", L""))->IsScoredByDays());
}

// Here the score depends on the week as a whole, so a day's score cannot be kept, only its part of
// the value. The parts of the unchanged days and the new ones of the changed days have to combine
// into the score of the whole lessons.
TEST_F(AutoConstraintInstanceTest, AnInstanceValuedByDaysScoresItsChangedDaysPartsAsItsWholeLessons)
{
    // Unequal weights make a mix-up of the days visible. For the period total, the first lessons
    // give 1 + 3 on the first day and 3 * 2 on the second, 10 in all.
    m_engine->m_days[1].m_weight = 3;
    OccupyTheFirstDays();
    const std::vector<std::vector<CAutoGroup::LessonBit>> cases = {
        {},
        {Bit(3, 0, true)},
        {Bit(0, 0, false), Bit(2, 0, false)},
        {Bit(1, 1, false)},
        {Bit(0, 0, false), Bit(4, 1, true), Bit(5, 1, true)},
        {Bit(0, 0, false), Bit(2, 0, false), Bit(1, 1, false)},
    };
    const int weekly = CAutoConstraint::kScopeWeightedDays;
    const struct {
        std::function<std::unique_ptr<CAutoConstraint>()> make;
        // Used by the period total alone: the last set of bits empties the week, and the missing
        // value must not fall below this minimum.
        const wchar_t* min;
        const wchar_t* max;
    } kinds[] = {
        {[this, weekly] { return std::make_unique<TestLessonsPerDayKind>(m_engine.get(), weekly); }, L"", L"1"},
        {[this, weekly] { return std::make_unique<TestLessonsPerDayKind>(m_engine.get(), weekly, 0, true); },
         L"",
         L"1"},
        // Measured closed up.
        {[this] { return std::make_unique<CAutoConstraintWeeklyGaps>(m_engine.get()); }, L"", L"0"},
        {[this] { return std::make_unique<CAutoConstraintLessonsPerWeek>(m_engine.get()); }, L"", L"2"},
        // A week without lessons has no value, which is not too small.
        {[this] { return std::make_unique<TestPeriodTotalKind>(m_engine.get()); }, L"1", L"4"},
    };
    for (const auto& [make, min, max] : kinds) {
        const std::unique_ptr<CAutoConstraint> kind = make();
        const auto instance = Bind(*kind, CInstanceValues(min, max, L""));
        // The two ways exclude each other for these kinds: parts are kept, scores are not.
        ASSERT_TRUE(instance->IsValuedByDays());
        ASSERT_FALSE(instance->IsScoredByDays());
        CAutoDayScores kept;
        // Run once for each occupancy. A failing ASSERT in here leaves only the lambda, and the
        // test goes on with the next step.
        const auto expectWhole = [&](const char* when) {
            // Fetched anew on each run, since parts kept from the earlier occupancy would be
            // stale.
            const CAutoDayScores::Days days = kept.Get(*instance);
            ASSERT_EQ(days.parts.size(), static_cast<size_t>(m_engine->GetDayCount())) << when;
            EXPECT_TRUE(days.scores.empty()) << when;
            // With no changed day the kept parts alone have to give the group's present score.
            EXPECT_EQ(kept.ScoreOfChangedDays(*instance, {}, days), instance->ComputeScore(nullptr)) << when;
            bool changes = false;
            for (size_t c = 0; c < cases.size(); ++c) {
                CAutoPattern lessons(m_engine.get());
                m_group->BuildLessonPattern(lessons, cases[c]);
                std::vector<CAutoGroup::ChangedDay> changed;
                m_group->CollectChangedDays(cases[c], changed);
                const CAutoScore whole = instance->ScoreOfLessons(lessons);
                EXPECT_EQ(kept.ScoreOfChangedDays(*instance, changed, days), whole) << when << " " << c;
                changes = changes || whole != instance->ComputeScore(nullptr);
            }
            EXPECT_TRUE(changes) << when;
            // A day left partly undefined, and then the day again defined.
            for (const uint32_t defined : {0b11U, CAutoBitPattern().m_defined}) {
                CAutoPattern open(m_engine.get());
                open.CopyFrom(m_group->m_occupancy);
                open.GetDay(1)->m_defined = defined;
                // Made by hand, because a lesson bit can only switch a lesson on or off and has no
                // way to leave a period undefined.
                const std::vector<CAutoGroup::ChangedDay> changed = {{1, *open.GetDay(1)}};
                EXPECT_EQ(kept.ScoreOfChangedDays(*instance, changed, days), instance->ScoreOfLessons(open))
                    << when << " " << defined;
            }
        };
        expectWhole("first");
        Occupy(*m_group, m_record, CAutoTimeSlot(3, 1, 0));
        expectWhole("occupied");
        // The next kind has to start from the same three lessons, and the group is shared by all
        // rounds.
        m_group->ResetOccupancy();
        OccupyTheFirstDays();
    }
}

// One store lives through changes of the occupancy and of the instance's group, and each Get has
// to give scores that match the present state.
TEST_F(AutoConstraintInstanceTest, KeptDayScoresFollowTheGroupsOccupancy)
{
    TestLessonsPerDayKind kind(m_engine.get(), CAutoConstraint::kScopeDays, 0, true);
    const auto instance = Bind(kind, CInstanceValues(L"", L"1", L""));
    instance->m_nID = 0;
    CAutoDayScores kept;
    // Compares each kept day and the kept sum with scores computed directly from the occupancy.
    const auto expectFresh = [&](const char* when) {
        const CAutoDayScores::Days days = kept.Get(*instance);
        ASSERT_EQ(days.scores.size(), static_cast<size_t>(m_engine->GetDayCount())) << when;
        for (int day = 0; day < m_engine->GetDayCount(); ++day) {
            EXPECT_EQ(days.scores[static_cast<size_t>(day)],
                      instance->ScoreOfDay(day, m_group->m_occupancy.GetDay(day)))
                << when << " " << day;
        }
        ASSERT_NE(days.sum, nullptr) << when;
        EXPECT_EQ(*days.sum, instance->ScoreOfLessons(m_group->m_occupancy)) << when;
    };
    expectFresh("empty");
    Occupy(*m_group, m_record, CAutoTimeSlot(0, 1, 0));
    Occupy(*m_group, m_record, CAutoTimeSlot(1, 1, 0));
    // Makes sure that the second day's score has really moved away from zero, 2 lessons over a
    // maximum of 1; otherwise stale scores of the empty group would pass below.
    ASSERT_FALSE(instance->ScoreOfDay(1, m_group->m_occupancy.GetDay(1)).IsZero());
    expectFresh("occupied");
    m_group->ResetOccupancy();
    expectFresh("reset");
    // Another group's instance of the same id, as another engine's may be.
    CAutoIDInfo* other = AddRecord(*m_engine, 3);
    CAutoGroup* otherGroup = m_groups.FindOrCreate({other}, L"H", -1, {});
    otherGroup->CollectTimeScales();
    Occupy(*otherGroup, other, CAutoTimeSlot(0, 0, 0));
    Occupy(*otherGroup, other, CAutoTimeSlot(1, 0, 0));
    // Only the group changes, not the id. The first group is empty by now, so its first day would
    // score zero; a score other than zero shows that the store noticed the new group.
    instance->m_pGroup = otherGroup;
    const CAutoDayScores::Days days = kept.Get(*instance);
    EXPECT_FALSE(days.scores[0].IsZero());
}

// A kept score of a changed day may be reused only if instance, day, lessons and occupancy all
// match. Each comparison below would show a score taken over from an ask that differs in one of
// them.
TEST_F(AutoConstraintInstanceTest, AChangedDayKeepsItsScoreOnlyForItsInstanceDayLessonsAndOccupancy)
{
    OccupyTheFirstDays();
    // Each asked twice, the second time of the kept scores; the last gives the first two days the
    // same lessons, which the cells kind scores apart.
    const std::vector<std::vector<CAutoGroup::LessonBit>> cases = {
        {Bit(3, 0, true)},
        {Bit(0, 0, false), Bit(4, 1, true)},
        {Bit(1, 1, false)},
        {Bit(3, 0, true)},
        {Bit(0, 0, false), Bit(4, 1, true)},
        {Bit(1, 1, false)},
        {Bit(1, 0, true), Bit(2, 0, false), Bit(5, 0, true), Bit(0, 1, true), Bit(5, 1, true)},
    };
    TestLessonsPerDayKind perDay(m_engine.get());
    CAutoConstraintLessonRange range(m_engine.get());
    const auto one = Bind(perDay, CInstanceValues(L"", L"1", L""));
    // Its days saturate, so that its score adds up every day again.
    const auto heavy = Bind(perDay, CInstanceValues(L"", L"0", L""));
    // Two lessons over a maximum of 0 at this weight exceed the int range and cap the score.
    heavy->m_values.at(-1)->m_weight = 1 << 30;
    heavy->m_nID = 1;
    const auto cells = Bind(range, CInstanceValues(L"", L"3", L""));
    cells->AddValues(m_engine->GetLessonsPerDay() + 5, CInstanceValues(L"", L"9", L""));
    cells->SetSkipUndefined(range.m_noValue);
    cells->m_nID = 2;
    // Another group's instance of an id that the others use, with other values, as another engine's
    // may be; its group holds the first day as the others' does.
    CAutoIDInfo* other = AddRecord(*m_engine, 3);
    CAutoGroup* otherGroup = m_groups.FindOrCreate({other}, L"H", -1, {});
    otherGroup->CollectTimeScales();
    Occupy(*otherGroup, other, CAutoTimeSlot(0, 0, 0));
    Occupy(*otherGroup, other, CAutoTimeSlot(2, 0, 0));
    // Bind leaves its id as it is on the first instance, so the two share one and differ in group
    // and maximum.
    const auto stricter = Bind(perDay, CInstanceValues(L"", L"0", L""));
    stricter->m_pGroup = otherGroup;
    // The two that share an id stand side by side, so that they are asked directly after each
    // other.
    const std::vector<const CAutoConstraintInstance*> instances = {one.get(), stricter.get(), heavy.get(),
                                                                   cells.get()};
    // A table of one place keeps only the last score asked, which the next ask differs from in one
    // part of its key or another: asked case by case, the instance; instance by instance, the lessons.
    for (const size_t length : {CAutoDayScores::kChangedKept, size_t{1}}) {
        CAutoDayScores kept(length);
        const auto expect = [&](const CAutoConstraintInstance& instance, size_t c, const char* when) {
            CAutoPattern lessons(m_engine.get());
            // Built from the instance's own group, since one of the instances lies on another
            // group than the fixture's.
            instance.m_pGroup->BuildLessonPattern(lessons, cases[c]);
            std::vector<CAutoGroup::ChangedDay> changed;
            instance.m_pGroup->CollectChangedDays(cases[c], changed);
            EXPECT_EQ(kept.ScoreOfChangedDays(instance, changed, kept.Get(instance)), instance.ScoreOfLessons(lessons))
                << when << " " << length << " " << instance.m_nID << " " << c;
        };
        // Two orders of asking: the first changes the instance from one ask to the next, the
        // second changes the lessons.
        const auto expectWhole = [&](const char* when) {
            for (size_t c = 0; c < cases.size(); ++c) {
                for (const CAutoConstraintInstance* instance : instances)
                    expect(*instance, c, when);
            }
            for (const CAutoConstraintInstance* instance : instances) {
                for (size_t c = 0; c < cases.size(); ++c)
                    expect(*instance, c, when);
            }
        };
        expectWhole("first");
        // Under another occupancy the lessons kept score as before, the others anew.
        Occupy(*m_group, m_record, CAutoTimeSlot(4, 1, 0));
        expectWhole("occupied");
        // Restores the first lessons for the round with the other table length.
        m_group->ResetOccupancy();
        OccupyTheFirstDays();
    }
}

// Penalties are capped at INT_MAX, both when a distance is multiplied by its weight and when
// several values are added up; wrapping round would turn the worst score into a small or negative
// one.
TEST_F(AutoConstraintInstanceTest, APenaltyPastTheIntRangeSaturates)
{
    TestLessonsPerDayKind kind(m_engine.get());
    const auto instance = Bind(kind, CInstanceValues(L"", L"0", L""));
    CAutoInstanceValues& values = *instance->m_values.at(-1);
    values.m_weight = 1 << 20;
    // Starts as neither side, so that the check below shows the call has set it.
    int side = -1;
    // Unless it is skipped, a missing value is treated as a large number. Its distance from the
    // maximum of 0 is the number itself, and times 1 << 20 that passes the int range.
    EXPECT_EQ(values.HardPenalty(CAutoConstraint::kNoValue, side, true), INT_MAX);
    EXPECT_EQ(side, CAutoInstanceValues::kAbove);
    // The last argument decides whether the weight is applied; without it the plain distance comes
    // back.
    EXPECT_EQ(values.HardPenalty(CAutoConstraint::kNoValue, side, false), CAutoConstraint::kNoValue);
    CAutoValueArray two;
    // The value comes first and the index second.
    two.SetAt(CAutoConstraint::kNoValue, 0);
    two.SetAt(CAutoConstraint::kNoValue, 1);
    bool above = false;
    bool below = false;
    // Each of the two values already costs INT_MAX, and their sum has to stay there.
    EXPECT_EQ(instance->ScoreOfValues(two, above, below, -1, true), CAutoScore(0, 0, INT_MAX, 0, 0));
    // Unless no value is skipped.
    instance->SetSkipUndefined(true);
    EXPECT_TRUE(instance->ScoreOfValues(two, above, below, -1, true).IsZero());
}

// Runs kinds of different scopes on the same few lessons. The values array is reused throughout,
// so each ComputeValues has to replace what the one before left, including its size.
TEST_F(AutoConstraintInstanceTest, KindsComputeTheirValuesByScope)
{
    TestLessonsPerDayKind empty(m_engine.get(), CAutoConstraint::kScopeDays, 0, true);
    CAutoValueArray values;
    // A null pattern stands for no lessons: this kind then leaves each day without a value, the
    // next one gives 0.
    empty.ComputeValues(values, nullptr, 0);
    EXPECT_EQ(values.GetSize(), 2);
    EXPECT_EQ(values.Get(0), CAutoConstraint::kNoValue);
    TestLessonsPerDayKind zero(m_engine.get());
    zero.ComputeValues(values, nullptr, 0);
    EXPECT_EQ(values.Get(1), 0);

    // Per week, each day weighted; a day without a value stays without.
    m_engine->m_days[1].m_weight = 3;
    Occupy(*m_group, m_record, CAutoTimeSlot(0, 0, 0));
    Occupy(*m_group, m_record, CAutoTimeSlot(2, 0, 0));
    TestLessonsPerDayKind weekly(m_engine.get(), CAutoConstraint::kScopeWeightedDays, 0, true);
    CAutoPattern pattern(m_engine.get());
    m_group->BuildConstraintPattern(pattern, &weekly, nullptr);
    weekly.ComputeValues(values, &pattern, 0);
    EXPECT_EQ(values.Get(0), 2);
    EXPECT_EQ(values.Get(1), CAutoConstraint::kNoValue);
    Occupy(*m_group, m_record, CAutoTimeSlot(5, 1, 0));
    // The pattern does not follow the group, so it is built again after each change of the
    // occupancy.
    m_group->BuildConstraintPattern(pattern, &weekly, nullptr);
    weekly.ComputeValues(values, &pattern, 0);
    // One lesson on a day of weight 3; the first day's two lessons stay 2 at weight 1.
    EXPECT_EQ(values.Get(1), 3);
    TestOccupancyKind cells(m_engine.get(), 9);
    m_group->BuildConstraintPattern(pattern, &cells, nullptr);
    cells.ComputeValues(values, &pattern, 0);
    EXPECT_EQ(values.GetSize(), 1);
    // One value for the week, the weighted days added up: 2 * 1 + 1 * 3.
    EXPECT_EQ(values.Get(0), 2 + 3);

    // An undefined day cannot be measured yet.
    CAutoPattern open(m_engine.get());
    // The partial mask leaves the first day undetermined, while the mask of 0 on the second does
    // not.
    open.NewDay(0, CAutoPattern::kDays, 0)->m_defined = 0b11;
    open.NewDay(1, CAutoPattern::kDays, 0)->m_defined = 0;
    zero.ComputeValues(values, &open, 0);
    EXPECT_TRUE(values.IsUndetermined(0));
    EXPECT_FALSE(values.IsUndetermined(1));
    cells.ComputeValues(values, &open, 0);
    // One undetermined day is enough to leave the week's single value undetermined.
    EXPECT_TRUE(values.IsUndetermined(0));

    // A total of cells that measure none has none, not 0.
    TestPeriodTotalKind periods(m_engine.get());
    m_group->ResetOccupancy();
    m_group->BuildConstraintPattern(pattern, &periods, nullptr);
    periods.ComputeValues(values, &pattern, 0);
    EXPECT_EQ(values.Get(0), CAutoConstraint::kNoValue);
    Occupy(*m_group, m_record, CAutoTimeSlot(2, 1, 0));
    m_group->BuildConstraintPattern(pattern, &periods, nullptr);
    periods.ComputeValues(values, &pattern, 0);
    // Period 2 counts as 3, times the second day's weight of 3.
    EXPECT_EQ(values.Get(0), 3 * 3);

    // A kind without values scores nothing.
    CAutoConstraint last(m_engine.get(), 13, CAutoConstraint::kScopeNone, 0, 0);
    // The maximum of 0 would be broken by any lesson, and one is placed; but this scope yields no
    // values to hold against it.
    const auto instance = Bind(last, CInstanceValues(L"", L"0", L""));
    EXPECT_TRUE(instance->ComputeScore(nullptr).IsZero());
}

}  // namespace
}  // namespace test
