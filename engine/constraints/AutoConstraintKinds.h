#pragma once
// The seventeen compiled constraint kinds. Each fixes the parameters of its document kind (scope, day
// compression, side, no-value flag), loads its captions and measures one number off the bits of a
// cell, a day or the week; the measures are single passes over the bits and the grid's sizes, so
// that the memo the constructor builds over every pattern stays cheap.

#include "engine/constraints/AutoConstraint.h"

#include <functional>
#include <memory>

class CAutoConstraintCells final : public CAutoConstraint {
public:
    explicit CAutoConstraintCells(const CAutoSlotGrid* grid);
    int MeasureCell(int day, int period, int bit, int datum) const override;
};

class CAutoConstraintWeeklyGaps final : public CAutoConstraint {
public:
    explicit CAutoConstraintWeeklyGaps(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintDailyGaps final : public CAutoConstraint {
public:
    explicit CAutoConstraintDailyGaps(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintGapSizeMin final : public CAutoConstraint {
public:
    explicit CAutoConstraintGapSizeMin(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintGapSizeMax final : public CAutoConstraint {
public:
    explicit CAutoConstraintGapSizeMax(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintWeeklyLateStarts final : public CAutoConstraint {
public:
    explicit CAutoConstraintWeeklyLateStarts(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintLateStartSize final : public CAutoConstraint {
public:
    explicit CAutoConstraintLateStartSize(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintLessonsPerDay final : public CAutoConstraint {
public:
    explicit CAutoConstraintLessonsPerDay(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintLessonsPerWeek final : public CAutoConstraint {
public:
    explicit CAutoConstraintLessonsPerWeek(const CAutoSlotGrid* grid);
    int MeasureCell(int day, int period, int bit, int datum) const override;
};

class CAutoConstraintAdjacencyMin final : public CAutoConstraint {
public:
    explicit CAutoConstraintAdjacencyMin(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintAdjacencyMax final : public CAutoConstraint {
public:
    explicit CAutoConstraintAdjacencyMax(const CAutoSlotGrid* grid);
    int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const override;
};

class CAutoConstraintLessonRange final : public CAutoConstraint {
public:
    explicit CAutoConstraintLessonRange(const CAutoSlotGrid* grid);
    int MeasureCell(int day, int period, int bit, int datum) const override;
};

// No item and no tables: its values never produce a violation.
class CAutoConstraintLastLesson final : public CAutoConstraint {
public:
    explicit CAutoConstraintLastLesson(const CAutoSlotGrid* grid);
};

// Over the lesson times of the group's time scale, or over the period indices when there are more
// lesson times than a memo can cover.
class CAutoConstraintFilledLessons final : public CAutoConstraint {
public:
    explicit CAutoConstraintFilledLessons(const CAutoSlotGrid* grid);
    int MeasurePeriodPattern(const CAutoBitPattern& pattern, int datum) const override;
};

class CAutoConstraintFilledDays final : public CAutoConstraint {
public:
    explicit CAutoConstraintFilledDays(const CAutoSlotGrid* grid);
    int MeasureDayPattern(const CAutoBitPattern& pattern, int datum) const override;
};

class CAutoConstraintGapOfDaysSizeMin final : public CAutoConstraint {
public:
    explicit CAutoConstraintGapOfDaysSizeMin(const CAutoSlotGrid* grid);
    int MeasureDayPattern(const CAutoBitPattern& pattern, int datum) const override;
};

class CAutoConstraintGapOfDaysSizeMax final : public CAutoConstraint {
public:
    explicit CAutoConstraintGapOfDaysSizeMax(const CAutoSlotGrid* grid);
    int MeasureDayPattern(const CAutoBitPattern& pattern, int datum) const override;
};

// The sixteen kinds the compile step makes, each handed on as it is built, in their order; the
// scheduling kind comes with the records.
inline constexpr int kCompiledKindCount = 16;
void CreateCompiledKinds(const CAutoSlotGrid* grid, const std::function<void(std::unique_ptr<CAutoConstraint>)>& add);
