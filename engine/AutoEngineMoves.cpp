#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoMove.h"

#include <utility>

void CAutoEngine::ApplyMove(CAutoMove* move)
{
    // Frozen while the move goes in, each touched group refreshes its instances once at the end.
    CAutoCellsDelAdd::AffectedGroups touched;
    CAutoCellsDelAdd::AffectedGroups groups;
    for (const auto& [key, changes] : move->GetSlots()) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        move->CollectAffectedGroups(slot, groups);
        for (CAutoGroup* group : groups) {
            group->SetFrozen(true);
            touched.insert(group);
            const CAutoSlotCell* own = group->m_cells.FindSlot(slot);
            CAutoMapIDCellEx cells;
            group->CollectCellsAt(slot, own ? &own->m_cells : nullptr, cells, move);
            group->SetCellsAt(slot, std::move(cells));
        }
    }
    // While bulk updating the groups stay frozen until the update ends.
    if (!m_bBulkUpdate) {
        for (CAutoGroup* group : touched)
            group->SetFrozen(false);
    }
    m_bWrittenBack = false;
}
