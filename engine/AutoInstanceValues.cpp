/*
 * Turns the document's value sets into bounds and plain sets, then measures how far a value lies
 * from them. Load has to run before the penalty methods: it replaces the markers by real values,
 * sets the bounds and notes whether the sets have holes. A penalty is the number of steps to the
 * nearer bound or, in a hole, to the nearest value of the set, with the weight applied on request.
 * The side is written only along with a penalty; on a return of 0 it keeps what the caller had in
 * it.
 */
#include "engine/AutoInstanceValues.h"

#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/constraints/InstanceValues.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace {

// The bounds of the set's values other than the markers, each clamped to [lowest, highest].
void BoundsOf(const CConstraintValueSet& set, int lowest, int highest, int& minimum, int& maximum)
{
    // kUnset doubles as the sign that no real value was seen. With 2, 5 and 9 in a range of 3 to 8
    // the bounds become 3 and 8.
    minimum = CAutoInstanceValues::kUnset;
    maximum = CAutoInstanceValues::kUnset;
    for (const int value : set) {
        if (value == kNoMaximumMarker || value == kNoMinimumMarker || value == kNoDesirableMarker)
            continue;
        if (minimum == CAutoInstanceValues::kUnset || value < minimum)
            minimum = std::max(value, lowest);
        if (maximum == CAutoInstanceValues::kUnset || value > maximum)
            maximum = std::min(value, highest);
    }
}

void InsertValues(CConstraintValueSet& set, int from, int to)
{
    for (int value = from; value <= to; ++value)
        set.insert(value);
}

} // namespace

void CAutoInstanceValues::Load(const CInstanceValues& values, int lowest, int highest)
{
    const CAutoConstraint& constraint = *m_pInstance->m_pConstraint;
    CConstraintValueFlags flags;
    values.BuildValueSets(constraint.GetDirection(), m_allowed, m_desirable, flags);
    m_belowMarked = flags.minMarked;
    m_aboveMarked = flags.maxMarked;
    m_belowCritical = flags.minCritical;
    m_aboveCritical = flags.maxCritical;
    m_desirableWeak = flags.desWeak;
    if (constraint.m_typeCode == 0) {
        m_aboveCritical = 1;
        const CAutoGroup* group = m_pInstance->m_pGroup;
        m_belowMarked = group && group->m_allExtracurricular ? m_belowMarked : 1;
    }

    BoundsOf(m_allowed, lowest, highest, m_minimum, m_maximum);
    // No real value, only markers or nothing at all: the whole range is allowed.
    if (m_minimum == kUnset && m_maximum == kUnset) {
        m_allowed.clear();
        InsertValues(m_allowed, lowest, highest);
        m_minimum = lowest;
        m_maximum = highest;
    } else {
        // A marker opens its end of the range, and the fill needs the old bound before it is
        // overwritten. With 4 and the no-minimum marker in a range of 0 to 6, the values 0 to 3
        // are added and the bounds become 0 and 4.
        if (m_allowed.erase(kNoMinimumMarker) != 0) {
            InsertValues(m_allowed, lowest, m_minimum - 1);
            m_minimum = lowest;
        }
        if (m_allowed.erase(kNoMaximumMarker) != 0) {
            InsertValues(m_allowed, m_maximum + 1, highest);
            m_maximum = highest;
        }
    }

    m_desirableMinimum = m_minimum;
    m_desirableMaximum = m_maximum;
    // Copied only now, when the allowed set has lost its markers and been filled up.
    if (m_desirable.contains(kNoDesirableMarker)) {
        m_desirable = m_allowed;
    } else if (!m_desirable.empty()) {
        BoundsOf(m_desirable, m_minimum, m_maximum, m_desirableMinimum, m_desirableMaximum);
    }
    m_allowedWhole = HoldsEveryValue(m_allowed, m_minimum, m_maximum);
    m_desirableWhole = HoldsEveryValue(m_desirable, m_desirableMinimum, m_desirableMaximum);
}

bool CAutoInstanceValues::HoldsEveryValue(const CConstraintValueSet& set, int minimum, int maximum)
{
    if (minimum > maximum)
        return false;
    const auto first = set.lower_bound(minimum);
    const auto end = set.upper_bound(maximum);
    // The set holds distinct values in order, so counting those between the bounds is enough: 3, 4
    // and 6 are three values where 3 to 6 needs four. The width is taken in 64 bits so that it
    // cannot overflow.
    return std::distance(first, end) == int64_t{maximum} - minimum + 1;
}

int CAutoInstanceValues::Weighted(int steps, bool weighted) const
{
    const int64_t product = int64_t{steps} * (weighted ? m_weight : 1);
    return static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
}

int CAutoInstanceValues::Distance(const CConstraintValueSet& set, int value, int n, bool up, bool down)
{
    // Looks one step further out each time: from 4 in a set of 2 and 7, step 1 finds nothing and
    // step 2 finds 2.
    for (int i = 1; i <= n; ++i) {
        if ((up && set.contains(value + i)) || (down && set.contains(value - i)))
            return i;
    }
    return n;
}

int CAutoInstanceValues::HardPenalty(int value, int& side, bool weighted) const
{
    if (value < m_minimum) {
        side = kBelow;
        return Weighted(m_minimum - value, weighted);
    }
    if (value > m_maximum) {
        side = kAbove;
        return Weighted(value - m_maximum, weighted);
    }
    if (m_allowedWhole || m_allowed.contains(value))
        return 0;
    side = kNotAllowed;
    // The distance to the farther bound limits the search, so both ends of the range are within
    // reach.
    return Weighted(Distance(m_allowed, value, std::max(m_maximum - value, value - m_minimum), true, true), weighted);
}

int CAutoInstanceValues::DesirablePenalty(int value, int& side, bool weighted) const
{
    // Direction 1 lets values above the desirable range pass and measures a hole downwards only;
    // direction 2 lets those below pass and measures upwards only. Any other direction penalises
    // both sides. For 4 in a desirable set of 2 and 5, direction 1 gives 2 steps and direction 2
    // gives 1.
    const int direction = m_pInstance->m_pConstraint->GetDirection();
    if (value < m_desirableMinimum) {
        if (direction == 2)
            return 0;
        side = kBelow;
        return Weighted(m_desirableMinimum - value, weighted);
    }
    if (value > m_desirableMaximum) {
        if (direction == 1)
            return 0;
        side = kAbove;
        return Weighted(value - m_desirableMaximum, weighted);
    }
    if (m_desirableWhole || m_desirable.contains(value))
        return 0;
    side = kNotAllowed;
    int n = direction != 2 ? value - m_desirableMinimum : 0;
    if (direction != 1)
        n = std::max(n, m_desirableMaximum - value);
    return Weighted(Distance(m_desirable, value, n, direction != 1, direction != 2), weighted);
}
