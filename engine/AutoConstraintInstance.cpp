/*
 * Scores how far a group's lessons stray from the limits of one constraint. The lessons become a
 * pattern, the constraint measures values from it, and ScoreOfValues passes these to ScoreOfValue,
 * which compares each with the limits held for its key, or with the defaults under key -1.
 * ComputeScore runs this whole path for a move, while the day methods measure and score single
 * days so that a caller can rescore only what changed; they have to agree with the full path.
 * Scoring moves shares one pattern and one value array per thread, so each such score overwrites
 * the last.
 */
#include "engine/AutoConstraintInstance.h"

#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoGroup.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/time/AutoSlotGrid.h"
#include "engine/AutoEngine.h"
#include "engine/containers/AutoThreadScratch.h"
#include "engine/patterns/AutoValueArray.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/InstanceValues.h"
#include "model/Obj.h"

#include <algorithm>

namespace {

// A thread's pattern and values for scoring lessons, kept so that a warm worker allocates nothing for
// the hundreds of instances it scores a move, nor for those whose scores a search starts from.
struct LessonScoring {
    // The grid the pattern was built for, compared by address only.
    const CAutoSlotGrid* grid = nullptr;
    CAutoPattern pattern{nullptr};
    CAutoValueArray values;
};

LessonScoring& ThreadScoring(const CAutoSlotGrid* grid)
{
    LessonScoring& scoring = CAutoThreadScratch<LessonScoring>::Get();
    // A pattern is tied to its grid, so it is rebuilt only when a thread turns to an instance of
    // another engine.
    if (scoring.grid != grid) {
        scoring.pattern = CAutoPattern(grid);
        scoring.grid = grid;
    }
    return scoring;
}

// Puts a penalty into one of the five parts and leaves the rest 0: part 2 with penalty 5 gives (0,
// 0, 5, 0, 0).
CAutoScore ScorePart(int part, int penalty)
{
    const auto at = [part, penalty](int i) { return part == i ? penalty : 0; };
    return CAutoScore(at(0), at(1), at(2), at(3), at(4));
}

} // namespace

CAutoConstraintInstance::~CAutoConstraintInstance()
{
    // The document's instance knows this one by its index, so it has to be told before the object
    // is gone.
    if (m_pDocInstance)
        m_pDocInstance->RemoveCompiledInstance(m_nIndex, this);
}

CAutoInstanceValues& CAutoConstraintInstance::AddValues(int key, const CInstanceValues& values)
{
    // A key loaded again reuses its record, so pointers handed out by GetValues stay valid until
    // ClearValues or destruction. The constraint must be set by now, as its bounds are passed to
    // Load.
    std::unique_ptr<CAutoInstanceValues>& record = m_values[key];
    if (!record)
        record = std::make_unique<CAutoInstanceValues>(this, key);
    record->Load(values, m_pConstraint->GetSmallestValue(), m_pConstraint->GetLargestTotal());
    // Only the defaults carry the accepted score; values for a single item leave it as it is.
    if (key == -1)
        m_ignored = values.m_ignored;
    return *record;
}

const CAutoInstanceValues* CAutoConstraintInstance::GetValues(int key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : found->second.get();
}

const CAutoInstanceValues* CAutoConstraintInstance::GetItemValues(int key) const
{
    // Most instances hold only the default values, which answer every key without a search.
    if (m_values.size() == 1 && m_values.begin()->first == -1)
        return m_values.begin()->second.get();
    // The item's own values win over the defaults. The result is null when there are neither,
    // which ScoreOfValue treats as nothing to violate.
    const CAutoInstanceValues* values = GetValues(key);
    return values ? values : GetValues(-1);
}

void CAutoConstraintInstance::ClearValues()
{
    m_values.clear();
    m_ignored.Clear();
}

void CAutoConstraintInstance::SetSkipUndefined(bool skip)
{
    // Reaches the records held now; one added afterwards is not touched.
    for (const auto& [key, values] : m_values)
        values->m_skipUndefined = skip ? 1 : 0;
}

bool CAutoConstraintInstance::HasMarkedLimits(int key) const
{
    // Looks at exactly this key, without falling back to the defaults as GetItemValues does.
    const CAutoInstanceValues* values = GetValues(key);
    return values && values->HasMarkedLimits();
}

bool CAutoConstraintInstance::ConcernsSelection(const CDataObjs& selection) const
{
    for (int i = 0; i < m_pGroup->m_objects.GetCount(); ++i) {
        CObj* object = m_pGroup->m_objects.GetAt(i).m_pObj;
        if (object && object->IsIn(selection))
            return true;
    }
    return false;
}

void CAutoConstraintInstance::Evaluate(CAutoValueArray& out, const CAutoCellsDelAdd* move) const
{
    CAutoPattern& pattern = ThreadScoring(m_pGroup->m_pEngine).pattern;
    m_pGroup->BuildConstraintPattern(pattern, m_pConstraint, move);
    m_pConstraint->ComputeValues(out, &pattern, m_datum);
}

// Hard penalties go to part 0 when critical, 1 when marked and 2 otherwise; desirable ones to part
// 3, or 4 when weak. A hard penalty of 3 above a marked limit that is not critical gives (0, 3, 0,
// 0, 0). The flags are only ever raised here, so they gather over several values and the caller
// has to clear them first.
CAutoScore CAutoConstraintInstance::ScoreOfValue(int value, bool undetermined, bool& above, bool& below, int key,
                                                 bool weighted) const
{
    CAutoScore score;
    const CAutoInstanceValues* values = GetItemValues(key);
    if (!values || (value == CAutoConstraint::kNoValue && values->m_skipUndefined))
        return score;
    // A value that may still grow is never too small, but may already be too large.
    const auto add = [&score, undetermined, &above, &below](int part, int penalty, int side) {
        if (side != CAutoInstanceValues::kAbove && undetermined)
            return;
        score.Add(ScorePart(part, penalty));
        // A side that is neither kAbove nor kBelow raises both flags.
        above = above || side != CAutoInstanceValues::kBelow;
        below = below || side != CAutoInstanceValues::kAbove;
    };
    int side = CAutoInstanceValues::kAbove;
    const int hard = values->HardPenalty(value, side, weighted);
    if (hard > 0) {
        const bool upper = side == CAutoInstanceValues::kAbove;
        const int critical = upper ? values->m_aboveCritical : values->m_belowCritical;
        const int marked = upper ? values->m_aboveMarked : values->m_belowMarked;
        add(critical ? 0 : marked ? 1 : 2, hard, side);
    } else {
        // Desirable limits are consulted only when no hard limit is broken, so one value is never
        // charged for both.
        const int desirable = values->DesirablePenalty(value, side, weighted);
        if (desirable > 0)
            add(values->m_desirableWeak ? 4 : 3, desirable, side);
    }
    // With 3 accepted as missing and 1 missing now, part 1 is cleared and part 0 becomes 2. This
    // also applies when nothing is missing, where part 0 becomes 3.
    if (m_pConstraint->m_typeCode == 0 && m_ignored.Get(1) != 0 && score.Get(1) < m_ignored.Get(1)) {
        // Fewer lessons missing than the user accepted as missing is itself critical.
        score = CAutoScore(m_ignored.Get(1) - score.Get(1), 0, score.Get(2), score.Get(3), score.Get(4));
        above = true;
    }
    return score;
}

CAutoScore CAutoConstraintInstance::ScoreOfValues(const CAutoValueArray& values, bool& above, bool& below, int index,
                                                  bool weighted) const
{
    above = false;
    below = false;
    CAutoScore score;
    switch (m_pConstraint->m_scope) {
    case CAutoConstraint::kScopeCells:
    case CAutoConstraint::kScopeDays: {
        // Index -1 covers all values. Otherwise the range holds one item, and an index past the
        // end gives an empty range and a zero score.
        const int first = index == -1 ? 0 : index;
        const int end = index == -1 ? values.GetSize() : std::min(index + 1, values.GetSize());
        for (int i = first; i < end; ++i)
            score.Add(ScoreOfValue(values.Get(i), values.IsUndetermined(i), above, below, i, weighted));
        break;
    }
    case CAutoConstraint::kScopeTotal:
    case CAutoConstraint::kScopeDayPattern:
    case CAutoConstraint::kScopeLessonPattern:
    case CAutoConstraint::kScopeSlotNamePattern:
        // These scopes yield a single value for the whole, so the index is ignored and the default
        // limits apply.
        score = ScoreOfValue(values.Get(0), values.IsUndetermined(0), above, below, -1, weighted);
        break;
    case CAutoConstraint::kScopeWeightedDays: {
        bool undetermined = false;
        // One day that may still grow makes the whole sum undetermined, which keeps the sum from
        // being judged too small.
        for (int i = 0; i < values.GetSize(); ++i)
            undetermined = undetermined || values.IsUndetermined(i);
        score = ScoreOfValue(values.Sum(), undetermined, above, below, -1, weighted);
        break;
    }
    default:
        break;
    }
    return score;
}

CAutoScore CAutoConstraintInstance::ComputeScore(const CAutoCellsDelAdd* move) const
{
    // Evaluate fetches the same thread scratch but uses only its pattern, so the two do not
    // disturb each other.
    CAutoValueArray& values = ThreadScoring(m_pGroup->m_pEngine).values;
    Evaluate(values, move);
    bool above = false;
    bool below = false;
    return ScoreOfValues(values, above, below, -1, true);
}

// Works from lessons already gathered instead of building the pattern from the group's cells. The
// pattern passed in must not be the thread's own, which receives the derived result.
CAutoScore CAutoConstraintInstance::ScoreOfLessons(const CAutoPattern& lessons) const
{
    LessonScoring& scoring = ThreadScoring(m_pGroup->m_pEngine);
    m_pGroup->DeriveConstraintPattern(scoring.pattern, *m_pConstraint, lessons);
    m_pConstraint->ComputeValues(scoring.values, &scoring.pattern, m_datum);
    bool above = false;
    bool below = false;
    return ScoreOfValues(scoring.values, above, below, -1, true);
}

// For these scopes ScoreOfValues adds up independent items, so a day's share can be scored alone.
// Check this before relying on ScoreOfDay.
bool CAutoConstraintInstance::IsScoredByDays() const
{
    const int scope = m_pConstraint->m_scope;
    return (scope == CAutoConstraint::kScopeDays || scope == CAutoConstraint::kScopeCells) &&
           m_pGroup->m_singleTimeScale >= 0;
}

CAutoLesPattern CAutoConstraintInstance::CompressDay(int day, const CAutoLesPattern& lessons) const
{
    CAutoLesPattern bits = lessons;
    // A day beyond the engine's day count is returned as it came, without compression.
    if (day < m_pGroup->m_pEngine->GetDayCount())
        m_pGroup->CompressDay(bits, day, *m_pConstraint);
    return bits;
}

// Null lessons stand for a day without a pattern, which is still scored, as a minimum may be
// broken there.
CAutoScore CAutoConstraintInstance::ScoreOfDay(int day, const CAutoLesPattern* lessons) const
{
    // As ScoreOfLessons derives, measures and scores each day.
    CAutoLesPattern bits;
    if (lessons)
        bits = CompressDay(day, *lessons);
    bool above = false;
    bool below = false;
    if (m_pConstraint->m_scope == CAutoConstraint::kScopeCells) {
        // The day's cells in their order, as ComputeValues measures them; their scores are never
        // negative, so the days' sums add up as the cells' scores do.
        const int periods = m_pConstraint->m_pGrid->GetLessonsPerDay();
        // What a cell outside the pattern counts as: no value, which may be skipped, or a plain 0
        // that is held against the limits.
        const int none = m_pConstraint->m_noValue ? CAutoConstraint::kNoValue : 0;
        CAutoScore score;
        for (int period = 0; period < periods; ++period) {
            const bool defined = lessons && ((bits.m_defined >> period) & 1U) != 0;
            const int bit = static_cast<int>((bits.m_bits >> period) & 1U);
            const int value = defined ? m_pConstraint->MeasureCell(day, period, bit, m_datum) : none;
            // The key is the cell's position in the week, as ScoreOfValues numbers cells: with 8
            // periods a day, day 2 and period 3 give 19.
            score.Add(ScoreOfValue(value, false, above, below, day * periods + period, true));
        }
        return score;
    }
    bool undetermined = false;
    const int value = m_pConstraint->MeasureDayValue(day, lessons ? &bits : nullptr, m_datum, undetermined);
    return ScoreOfValue(value, undetermined, above, below, day, true);
}

// Tells whether the constraint's value can be put together from day parts. MeasureDayPart then
// supplies the part of one day and ScoreOfDayParts scores the parts combined for the week.
bool CAutoConstraintInstance::IsValuedByDays() const
{
    return CAutoConstraint::IsDayPartScope(m_pConstraint->m_scope) && m_pGroup->m_singleTimeScale >= 0;
}

CAutoConstraint::DayPart CAutoConstraintInstance::MeasureDayPart(int day, const CAutoLesPattern* lessons) const
{
    // As ScoreOfLessons derives and measures each day.
    if (!lessons)
        return m_pConstraint->MeasureDayPart(day, nullptr, m_datum);
    const CAutoLesPattern bits = CompressDay(day, *lessons);
    return m_pConstraint->MeasureDayPart(day, &bits, m_datum);
}

CAutoScore CAutoConstraintInstance::ScoreOfDayParts(const CAutoConstraint::DayPart& week) const
{
    bool above = false;
    bool below = false;
    // The value belongs to the whole week, so it is held against the default limits under key -1.
    return ScoreOfValue(m_pConstraint->ValueOfDayParts(week), week.undetermined != 0, above, below, -1, true);
}

bool CAutoConstraintInstance::IsActive(const CAutoScore& score) const
{
    // The score must exceed what was accepted; an equal one is inactive. With nothing accepted
    // even a zero score is active, which lets GetCategory report a constraint as met.
    return m_excluded == 0 && (m_ignored.IsZero() || score > m_ignored);
}

CAutoScore CAutoConstraintInstance::ComputeViolation(bool weighted, bool& tooMany, bool& tooFew) const
{
    // Uses an array of its own rather than the thread's, though Evaluate still borrows the
    // thread's pattern. ScoreOfValues clears both flags before it scores.
    CAutoValueArray values;
    Evaluate(values, nullptr);
    return ScoreOfValues(values, tooMany, tooFew, -1, weighted);
}

int CAutoConstraintInstance::GetCategory() const
{
    bool tooMany = false;
    bool tooFew = false;
    // Activity is decided on the weighted score, as in Recompute, while the category below comes
    // from the unweighted one. Excluded instances end here, whatever their score.
    if (!IsActive(ComputeViolation(true, tooMany, tooFew)))
        return kCategoryIgnored;
    const CAutoScore score = ComputeViolation(false, tooMany, tooFew);
    const bool scheduling = m_pConstraint->m_typeCode == 0;
    if (score.IsZero())
        return scheduling ? kCategoryScheduled : kCategoryMet;
    // The scheduling kind has only two outcomes once active, so the critical part is not looked at
    // for it.
    if (scheduling)
        return kCategoryNotScheduled;
    return score.Get(0) > 0 ? kCategoryCritical : kCategoryViolated;
}

void CAutoConstraintInstance::Recompute()
{
    const CAutoScore score = ComputeScore(nullptr);
    // An inactive instance is still placed, with a zero score, so that a score from before does
    // not linger in the set.
    m_pSet->PlaceProblem(this, IsActive(score) ? score : CAutoScore());
}

CAutoInstanceStatus CAutoConstraintInstance::MeasureStatus(int key)
{
    CAutoInstanceStatus status;
    CAutoValueArray values;
    Evaluate(values, nullptr);
    // A key from the file that names no item of the kind measures nothing.
    if (key >= values.GetSize())
        return status;
    status.weighted = ScoreOfValues(values, status.aboveMaximum, status.belowMinimum, key, true);
    // The flags of the unweighted pass are dropped; the status keeps those of the weighted one.
    bool above = false;
    bool below = false;
    status.unweighted = ScoreOfValues(values, above, below, key, false);
    return status;
}
