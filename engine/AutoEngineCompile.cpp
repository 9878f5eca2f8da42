#include "engine/AutoConstraintKinds.h"
#include "engine/AutoEngine.h"
#include "foundation/threads/UtilProgress.h"

#include <memory>
#include <utility>

namespace {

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
        BeginProgressSteps(kCompiledKindCount, span, CString(), 0, 100);
    CreateCompiledKinds(this, [&](std::unique_ptr<CAutoConstraint> kind) {
        m_constraints.AddConstraint(std::move(kind));
        if (span > 0)
            StepProgress(CString());
    });
}
