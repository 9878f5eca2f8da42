/*
 * Works in two passes: the selection is read into one map per variant, from instance to its
 * current score, and only then is an undo step opened and the ignored scores written. No ignored
 * score is set before BeginStep succeeds. False tells the caller that the selection held no
 * instance; the other ways out return true, even those that write nothing.
 */
#include "views/panes/VantorConstraintIgnore.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/constraints/ConstInstance.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/model/VantorConstraintEdit.h"
#include "vocabulary/PhraseLookup.h"

#include <array>
#include <map>

namespace {

constexpr UINT kIgnoreTitlePhrase = 2741;

}  // namespace

bool ToggleIgnoredConstraints(CVantorBarConstraints& pane, const RECT& rect)
{
    CVantorBarConstraintsList& list = pane.GetList();
    std::array<std::map<CConstInstance*, CAutoScore>, CVantorBarConstraintsList::kVariants> scores;
    for (const CGXRange& range : list.GetSelection()) {
        const CGXRange cells = range.AsCells(1, 1, list.GetRowCount(), list.GetColCount());
        for (int row = cells.m_bValid ? cells.m_nTop : 1; cells.m_bValid && row <= cells.m_nBottom; ++row)
            for (int col = list.GetMinColumn(); col <= list.GetDesColumn(); ++col)
                if (CConstInstance* const instance = list.GetInstanceAt(row, col)) {
                    const int variant = list.GetVariantAt(row, col);
                    // The map holds one entry per instance, so overlapping ranges or several cells
                    // of the same instance cannot toggle it twice, the second toggle undoing the
                    // first.
                    scores[static_cast<size_t>(variant)][instance] = instance->UpdateStatus(variant, -1);
                }
    }
    if (std::ranges::all_of(scores, [](const auto& variant) { return variant.empty(); }))
        return false;
    CVantorDoc* const document = pane.GetView().GetDoc();
    if (document == nullptr)
        return true;
    CSchedUndo& journal = document->GetUndo();
    const CSchedBrowse browse = MakeConstraintStepBrowse(pane.GetFilterWord(), pane.GetScopeTab(), pane.GetScopeObjects());
    if (!journal.BeginStep(&browse, GetPhrase(kIgnoreTitlePhrase), CSchedUndoDepth().m_updateMask, rect))
        return true;
    for (int variant = 0; variant < CVantorBarConstraintsList::kVariants; ++variant)
        for (const auto& [instance, score] : scores[static_cast<size_t>(variant)]) {
            // Ignored at 5, a score of 3 resets it to CAutoScore(), while a score of 7 becomes the
            // new ignored score.
            const bool ignored = score <= instance->GetValues(variant, -1).m_ignored;
            instance->SetIgnoredScore(variant, -1, ignored ? CAutoScore() : score);
        }
    journal.EndStep(true);
    return true;
}
