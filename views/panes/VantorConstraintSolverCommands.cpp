/*
 * Both commands start from the list's selected instances, grouped by variant, and return false
 * when every group is empty. Ignoring gathers the scores first and applies them inside a single
 * undo step. Targeting opens no undo step and narrows the engine's instances to those that match
 * the selection.
 */
#include "views/panes/VantorConstraintSolverCommands.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/constraints/ConstInstance.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/model/VantorConstraintEdit.h"
#include "views/panes/model/VantorIgnoreScores.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kIgnoreTitlePhrase = 2741;

}  // namespace

bool ToggleIgnoredConstraints(CVantorBarConstraints& pane, const RECT& rect)
{
    CVantorIgnoreScores scores;
    const auto selected = pane.GetList().GetSelectedInstances();
    for (int variant = 0; variant < CVantorBarConstraintsList::kVariants; ++variant)
        for (CConstInstance* const instance : selected[static_cast<size_t>(variant)])
            scores.Replace(variant, *instance, instance->UpdateStatus(variant, -1));
    if (scores.IsEmpty())
        return false;
    CVantorDoc* const document = pane.GetView().GetDoc();
    // True although nothing is applied, as when BeginStep refuses below: false is kept for a
    // selection without instances.
    if (document == nullptr)
        return true;
    CSchedUndo& journal = document->GetUndo();
    const CSchedBrowse browse = MakeConstraintStepBrowse(pane.GetFilterWord(), pane.GetScopeTab(), pane.GetScopeObjects());
    if (!journal.BeginStep(&browse, GetPhrase(kIgnoreTitlePhrase), CSchedUndoDepth().m_updateMask, rect))
        return true;
    scores.Apply();
    journal.EndStep(true);
    return true;
}

bool TargetSelectedConstraints(CVantorBarConstraints& pane, CAutoConstraints& engine)
{
    const auto selected = pane.GetList().GetSelectedInstances();
    if (std::ranges::all_of(selected, [](const auto& variant) { return variant.empty(); }))
        return false;
    // Runs after the empty check, so a false result leaves the engine's targets as they were. When
    // no engine instance matches, none is included and the result is still true.
    engine.ExcludeAll();
    // The index is tested against 0 and kVariants before it subscripts the array, since -1 cast to
    // size_t would lie far past the end.
    for (const auto& [id, instance] : engine.GetInstances())
        if (instance->m_pDocInstance != nullptr && instance->m_nIndex >= 0 &&
            instance->m_nIndex < CVantorBarConstraintsList::kVariants &&
            selected[static_cast<size_t>(instance->m_nIndex)].contains(instance->m_pDocInstance))
            engine.Include(instance.get());
    return true;
}
