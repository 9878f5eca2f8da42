#include "engine/AutoConstraintKinds.h"
#include "engine/AutoEngine.h"
#include "foundation/threads/UtilProgress.h"

#include <array>
#include <memory>

namespace {

template <class Kind>
std::unique_ptr<CAutoConstraint> MakeCompiledKind(const CAutoSlotGrid* grid)
{
    return std::make_unique<Kind>(grid);
}

// In the order of creation; the scheduling kind comes with the records.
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

// The memos grow with 2 to the periods: only wide days are worth a step of the bar per kind.
int CompileStepSpan(int periods)
{
    if (periods > 15)
        return 15;
    if (periods > 14)
        return 10;
    if (periods > 12)
        return 5;
    return 0;
}

}  // namespace

void CAutoEngine::CompileConstraints()
{
    const int span = CompileStepSpan(m_nLessonsPerDay);
    if (span > 0)
        BeginProgressSteps(static_cast<int>(kCompiledKinds.size()), span, CString(), 0, 100);
    for (const auto make : kCompiledKinds) {
        m_constraints.AddConstraint(make(this));
        if (span > 0)
            StepProgress(CString());
    }
}
