#pragma once
// Constraint kinds of the tests' and the benchmark's own, simpler than the engine's seventeen: the
// lessons of a day (a day measure, which counts its calls), the occupied cells (a cell measure) and
// the occupied days (a days-pattern measure); and a run that stops when told.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/patterns/AutoRunControl.h"
#include "engine/constraints/Constraint.h"

#include <atomic>
#include <bit>
#include <cstdint>

namespace test {

inline int CountBits(const CAutoBitPattern& bits)
{
    const uint32_t mask = bits.m_width >= 32 ? 0xFFFFFFFFU : (1U << bits.m_width) - 1;
    return std::popcount(bits.m_bits & mask);
}

class TestLessonsPerDayKind final : public CAutoConstraint {
public:
    // An empty day has no value when the flag is set.
    TestLessonsPerDayKind(const CAutoSlotGrid* grid, int scope = kScopeDays, int side = 0, bool noValue = false)
        : CAutoConstraint(grid, kConstraintLessonsPerDay, scope, 0, side)
    {
        m_noValue = noValue;
        BuildValueMemo();
    }

    int MeasureDay(int /*day*/, const CAutoLesPattern& bits, int /*datum*/) const override
    {
        if (m_pMeasures)
            m_pMeasures->fetch_add(1, std::memory_order_relaxed);
        const int lessons = CountBits(bits);
        return m_noValue && lessons == 0 ? kNoValue : lessons;
    }

    // Counts the measures when set; a counter that every worker writes would time the counter.
    std::atomic<int>* m_pMeasures = nullptr;
};

class TestOccupancyKind final : public CAutoConstraint {
public:
    // Type code 0 makes it the scheduling kind.
    TestOccupancyKind(const CAutoSlotGrid* grid, int typeCode) : CAutoConstraint(grid, typeCode, kScopeTotal, 0, 0)
    {
        BuildValueMemo();
    }

    int MeasureCell(int /*day*/, int /*period*/, int bit, int /*datum*/) const override { return bit; }
};

class TestOccupiedDaysKind final : public CAutoConstraint {
public:
    explicit TestOccupiedDaysKind(const CAutoSlotGrid* grid)
        : CAutoConstraint(grid, kConstraintFilledDays, kScopeDayPattern, 0, 0)
    {
        BuildValueMemo();
    }

    int MeasureDayPattern(const CAutoBitPattern& days, int /*datum*/) const override { return CountBits(days); }
};

class TestRunControl final : public CAutoRunControl {
public:
    bool ContinueRun() const override { return !m_stop.load(std::memory_order_relaxed); }

    std::atomic<bool> m_stop{false};
};

}  // namespace test
