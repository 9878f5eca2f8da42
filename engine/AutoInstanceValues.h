#pragma once
// The allowed and desirable values of a compiled instance for one item key (-1: the default), loaded
// from the document's values within the constraint's value range, and the penalty of a measured value
// against them. Penalties are multiplied by the weight when asked, in 64 bits, and saturate.

#include "engine/constraints/ConstraintValueTexts.h"

class CAutoConstraintInstance;
class CInstanceValues;

class CAutoInstanceValues {
public:
    // Where a penalised value lies.
    enum Side : int {
        kAbove = 0,
        kBelow = 1,
        kNotAllowed = 2,  // inside the range, in a hole of the set
    };
    static constexpr int kUnset = 32000;

    CAutoInstanceValues(const CAutoConstraintInstance* instance, int key) : m_pInstance(instance), m_nKey(key) {}

    void Load(const CInstanceValues& values, int lowest, int highest);
    int HardPenalty(int value, int& side, bool weighted) const;
    int DesirablePenalty(int value, int& side, bool weighted) const;
    bool HasMarkedLimits() const { return m_belowMarked || m_aboveMarked || m_belowCritical || m_aboveCritical; }

    const CAutoConstraintInstance* m_pInstance;
    int m_nKey;
    CConstraintValueSet m_allowed;
    CConstraintValueSet m_desirable;
    int m_minimum = kUnset;
    int m_maximum = kUnset;
    int m_desirableMinimum = kUnset;
    int m_desirableMaximum = kUnset;
    int m_belowMarked = 0;
    int m_aboveMarked = 0;
    int m_belowCritical = 0;
    int m_aboveCritical = 0;
    int m_desirableWeak = 0;
    int m_skipUndefined = 0;
    int m_weight = 1;

private:
    // Every value between the bounds is in the set, as Load left them: a penalty then needs no search.
    static bool HoldsEveryValue(const CConstraintValueSet& set, int minimum, int maximum);
    // The steps to the nearest value of the set (upwards, downwards or both) within n; n when none.
    static int Distance(const CConstraintValueSet& set, int value, int n, bool up, bool down);
    int Weighted(int steps, bool weighted) const;

    bool m_allowedWhole = false;
    bool m_desirableWhole = false;
};
