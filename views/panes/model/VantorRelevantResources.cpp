/*
 * Walks a chain of lessons and merges what each could use of one kind into a single result. Once a
 * lesson sets found, no later one clears it.
 */
#include "views/panes/model/VantorRelevantResources.h"

#include "model/ObjActivity.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

namespace {

bool IsPickedList(const CDataObjs& list)
{
    return (list.GetFlags() & (CDataObjs::kTagAny | CDataObjs::kTagCut)) != 0;
}

}  // namespace

CVantorRelevantResources ComputeRelevantResources(const CSchedCellPtr& cells, int kind)
{
    CVantorRelevantResources result;
    for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        CObjActivity* const activity = cell->GetActivity();
        if (activity == nullptr)
            continue;
        const CDataObjs& list = activity->GetRefs(kind);
        const bool open = activity->IsRefsOpen(kind);
        // Runs before any branch is chosen, because its answer decides between them and it is
        // handed the result's objects to write to.
        const bool collected = activity->CopyRefsIfFlagged(kind, result.objects, cell);
        // Alternatives among which each lesson chooses.
        const bool alternatives = !list.IsEmpty() && (list.GetFlags() & CDataObjs::kTagComma) != 0;
        // A closed list of alternatives goes to the next branch even when the call above returned
        // true, and is then added whole.
        if (collected && (open || !alternatives)) {
            result.found = true;
            result.explicitChoice = IsPickedList(list);
        } else if (alternatives) {
            result.found = true;
            result.objects.AddArray(list);
        } else if (list.IsEmpty() && cell->HasChoice(kind)) {
            // The lesson's own choice counts only when its activity names nothing of the kind.
            result.found = true;
            result.explicitChoice = true;
            result.objects.AddArray(cell->GetObjects(kind));
        }
        // A changed lesson may still use what the change took from it.
        if (result.found && activity->m_isChange)
            result.objects.AddArray(cell->GetRemovedObjects(kind));
    }
    return result;
}
